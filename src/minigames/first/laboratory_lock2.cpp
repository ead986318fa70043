/*
 * Defines the second lock board for CMinigameLaboratoryLock2, which reuses all of
 * CMinigameLaboratoryLock's logic through the protected layout constructor.
 */
#include "minigames/first/laboratory_lock2.h"

// The board has seven lamps, matching lampCount.
static const float kLamps2[][2] = {{201, 396}, {421, 396}, {507, 264}, {507, 132}, {289, 92}, {115, 176}, {115, 308}};

// This table holds 8 x 6 = 48 stair numbers, one per cell row by row.
static const int kStairs2[] = {
    1,  9,  4, 6, 1,  9,  7,  9,   //
    12, 3,  5, 2, 3,  5,  7,  12,  //
    11, 7,  2, 1, 8,  6,  1,  2,   //
    3,  7,  9, 5, 9,  12, 6,  1,   //
    4,  1,  5, 2, 11, 5,  5,  12,  //
    3,  12, 3, 7, 10, 2,  11, 2,
};

// kHLines2 has 7 lines of 8 characters and kVRows2 has 6 lines of 9 characters, sized for an 8 x 6
// board.
static const char* const kHLines2[] = {"...X....", "XXXXXX.X", "X.X..X.X", "X..X.XX.",
                                       "..XXXXXX", "XXX.XXXX", ".X....X."};
static const char* const kVRows2[] = {".XX..XXXX", "X.XX.XXX.", ".XX.X..X.", ".XXXXX..X", "X.XX.XXX.", ".X.XXX.X."};

static const LaboratoryLockLayout kLayout2 = {
    .columns = 8,
    .rows = 6,
    .originX = 163.0f,
    .originY = 140.0f,
    .fixedCell = 20,
    .rulesKey = "LEVEL12_MINIGAME02_RULES",
    .hintNameKey = "LEVEL12_MINIGAME02_HINT_NAME",
    .panelFile = "data\\l8\\mini_game\\lindicatorpanel.tga",
    .panelX = 125.0f,
    .panelY = 95.0f,
    .lampCount = 7,
    .lamps = kLamps2,
    .stairs = kStairs2,
    .hLines = kHLines2,
    .vRows = kVRows2,
};

CMinigameLaboratoryLock2::CMinigameLaboratoryLock2(const char* id) : CMinigameLaboratoryLock(id, kLayout2) {}
