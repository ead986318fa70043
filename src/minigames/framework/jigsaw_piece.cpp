/*
 * Holds the random source shared by the jigsaw engine; each new piece draws its turn from it.
 */
#include "minigames/framework/jigsaw_piece.h"

CRandom g_JigsawRandom;

CMiniGamePuzzleElement::CMiniGamePuzzleElement() { rotation = (g_JigsawRandom.randNext() * 4) >> 15; }
