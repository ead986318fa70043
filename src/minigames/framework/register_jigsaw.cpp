#include "minigames/register_all.h"

#include "minigames/framework/minigame_factory.h"

// The factory rows of this batch (identifier, class, custom track, music type).
void minigamesRegisterJigsaw() {}
