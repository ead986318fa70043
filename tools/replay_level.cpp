#include "replay_level.h"

#include "common/content_paths.h"
#include "common/content_picture.h"
#include "platform/cp1251.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/state.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_action.h"
#include "world/trigger_condition.h"
#include "world/trigger_system.h"

namespace {

const char* const kBackdrop = "data\\replay\\dark.tga";

// A trigger of the replay level with an always-true condition: it fires on the first trigger
// pass after it is enabled. The gallery sets the minigame of the first action of the first
// two triggers.
CTrigger* replayTrigger(CLevel* level, const char* name, int enabled) {
  CTrigger* t = new CTrigger();
  *level->triggers.At(level->triggers.GetSize()) = t;
  t->name = nameDup(name);
  t->enabled = enabled;
  t->onceOnly = 1;
  t->condition = new CTriggerCondition();
  return t;
}

CTriggerAction* addReplayAction(CTrigger* t) {
  CTriggerAction* a = new CTriggerAction();
  *t->thenActions.At(t->thenActions.GetSize()) = a;
  return a;
}

void enable(CTrigger* t, const char* other) {
  CTriggerAction* a = addReplayAction(t);
  a->triggerName = nameDup(other);
  a->triggerVerb = nameDup("ENABLE");
}

void minigameVerb(CTrigger* t, const char* verb) {
  CTriggerAction* a = addReplayAction(t);
  a->minigameName = nameDup("MinigameReplay");
  a->minigameVerb = nameDup(verb);
}

// The backdrop: a deep blue-black vignette under the minigame.
bool writeBackdrop() {
  ContentPicture p(800, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const int dx = (x - 400) / 8, dy = (y - 300) / 6;
      const int v = 40 - (dx * dx + dy * dy) / 60;
      const int c = v > 4 ? v : 4;
      p.set(x, y, c / 2, c / 2, c);
    }
  contentMakeParentDirs(contentPath(kBackdrop));
  return p.save(kBackdrop);
}

}  // namespace

bool addReplayLevel(CTriggerSystem& world) {
  CLevel* level = new CLevel("MinigameReplayLevel01", nullptr);
  *world.levels.At(world.levels.GetSize()) = level;

  CObject* dark = new CObject(nullptr);
  *level->objects.At(level->objects.GetSize()) = dark;
  dark->name = nameDup(CP1251("Темнота"));
  dark->defaultState = nameDup("Idle01");
  CState* s = new CState();
  *dark->states.At(dark->states.GetSize()) = s;
  s->name = nameDup("Idle01");
  s->spriteFile = nameDup(kBackdrop);
  s->visible = 1;

  // The gallery re-arms the chain for each replay: 03 fires first and enables 01, which opens
  // the minigame. While the minigame is active the level's triggers rest; once it has closed,
  // 02 closes it and 04 returns to the gallery.
  CTrigger* open = replayTrigger(level, "MinigameReplayTrigger01", 0);
  minigameVerb(open, "OPEN");
  enable(open, "MinigameReplayTrigger02");
  CTrigger* close = replayTrigger(level, "MinigameReplayTrigger02", 0);
  minigameVerb(close, "CLOSE");
  enable(close, "MinigameReplayTrigger04");
  enable(replayTrigger(level, "MinigameReplayTrigger03", 1), "MinigameReplayTrigger01");
  CTriggerAction* back = addReplayAction(replayTrigger(level, "MinigameReplayTrigger04", 0));
  back->worldVerb = nameDup("EXIT_TO_PUZZLE_MENU");
  return writeBackdrop();
}
