/*
 * Sets up the pair-tiles game with footprint pictures through one constant table of folder, file
 * patterns, text keys and sound names. The base class keeps a reference to this table, and as a
 * static constant it outlives every game.
 */
#include "minigames/late/imprints.h"

// The %.2i patterns name the tile files print01.tga .. print19.tga and the ini sections print01 ..
// print20. The hover sound is not placed at the mouse (false).
const PairTilesConfig CMinigameImprints::kConfig = {"data\\l2_3\\minigame02\\",
                                                    "print_a.tga",
                                                    "print_add.tga",
                                                    "print%.2i.tga",
                                                    "print%.2i",
                                                    "LEVEL02_3_MINIGAME02_RULES",
                                                    "LEVEL02_3_MINIGAME02_HINT_NAME",
                                                    "LEVEL02_3_MINIGAME02_MISTAKE",
                                                    "LEVEL02_3_MINIGAME02_RESULT_%i_5",
                                                    "mg02_3_toggle",
                                                    false,
                                                    "mg02_3_push",
                                                    "mg02_3_success",
                                                    "mg02_3_error"};

CMinigameImprints::CMinigameImprints(const char* identifier) : CMinigamePairTiles(identifier, kConfig) {}
