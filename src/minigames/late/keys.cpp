#include "minigames/late/keys.h"

// Same layout as the footprint table. Here the hover sound is placed at the mouse (true), and the
// error sound is the one the footprint game uses.
const PairTilesConfig CMinigameKeys::kConfig = {"data\\l2_4\\minigame03\\",
                                                "key_a.tga",
                                                "key_add.tga",
                                                "key%.2i.tga",
                                                "key%.2i",
                                                "LEVEL02_4_MINIGAME03_RULES",
                                                "LEVEL02_4_MINIGAME03_HINT_NAME",
                                                "LEVEL02_4_MINIGAME03_MISTAKE",
                                                "LEVEL02_4_MINIGAME03_RESULT_%i_5",
                                                "mg21_2_toggle",
                                                true,
                                                "mg21_2_push",
                                                "mg21_2_success",
                                                "mg02_3_error"};

CMinigameKeys::CMinigameKeys(const char* identifier) : CMinigamePairTiles(identifier, kConfig) {}
