// Sound keys go to the sound layer's named sounds in the SOUND group.
#include "animation/anim_object.h"

#ifdef GAME_ANIM_SOUND
#include "sound/snd.h"

static void playNamedSound(const char* name, float pan) { sndPlaySound3(name, SND_GROUP_SOUND, -1.0f, pan, -1.0f); }
static AnimSoundPlayer s_player = playNamedSound;
#else
static AnimSoundPlayer s_player = nullptr;
#endif

void animSetSoundPlayer(AnimSoundPlayer player) { s_player = player; }
AnimSoundPlayer animGetSoundPlayer() { return s_player; }
