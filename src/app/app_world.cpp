/*
 * Forwards the screens' requests to the current world. appWorld answers g_TriggerSystem, which may
 * be null, while appWorldInstance answers the address of g_World. Each wrapper first checks for a
 * world. It then calls either a CTriggerSystem member directly or a function pointer in
 * g_AppWorldHooks, and does nothing, or answers 0 or -1, when either one is missing. Some wrappers
 * change world fields before calling a hook, so the hook sees the new value.
 */
#include "app/app_world.h"

#include "animation/anim_list.h"
#include "scene/level.h"
#include "scene/map.h"
#include "world/trigger_system.h"

// Every hook starts null. Until the world fills them, the hook-based wrappers do nothing and the
// queries answer 0.
AppWorldHooks g_AppWorldHooks;

CTriggerSystem* appWorldInstance() {
  return &g_World;
}

CTriggerSystem* appWorld() {
  return g_TriggerSystem;
}

void appWorldUpdate(int ms) {
  if (CTriggerSystem* w = appWorld(); w && g_AppWorldHooks.update) g_AppWorldHooks.update(w, ms);
}

int appWorldKeyDown(int key, uint32_t pos) {
  CTriggerSystem* w = appWorld();
  // Answers 0, meaning not handled, without a world or hook.
  return w && g_AppWorldHooks.onKeyDown ? g_AppWorldHooks.onKeyDown(w, key, pos) : 0;
}

int appWorldKeyUp(int key, uint32_t pos) {
  CTriggerSystem* w = appWorld();
  return w && g_AppWorldHooks.onKeyUp ? g_AppWorldHooks.onKeyUp(w, key, pos) : 0;
}

int appWorldMouseMove(uint32_t flags, uint32_t pos) {
  CTriggerSystem* w = appWorld();
  return w && g_AppWorldHooks.onMouseMove ? g_AppWorldHooks.onMouseMove(w, flags, pos) : 0;
}

void appWorldCheatLevelUp() {
  if (CTriggerSystem* w = appWorld(); w && g_AppWorldHooks.cheatLevelUp) g_AppWorldHooks.cheatLevelUp(w);
}

void appWorldDraw(AppDrawPass pass) {
  if (CTriggerSystem* w = appWorld(); w && g_AppWorldHooks.draw) g_AppWorldHooks.draw(w, pass);
}

int appWorldIsMinigameActive() {
  CTriggerSystem* w = appWorld();
  return w && g_AppWorldHooks.isMinigameActive ? g_AppWorldHooks.isMinigameActive(w) : 0;
}

int appWorldCurrentLevel() {
  CTriggerSystem* w = appWorld();
  // Without a world this is -1. With a world, the stored field is answered as it is, and it can be
  // negative after appWorldActivateLevel is given an unknown name.
  return w ? w->currentLevel : -1;
}

int appWorldMapComicsPlaying() {
  CTriggerSystem* w = appWorld();
  // Answers 1 only when a world, its map and the map's comics all exist.
  return w && w->map && w->map->comics ? 1 : 0;
}

int appWorldMapEndOfGame() {
  CTriggerSystem* w = appWorld();
  return w && w->map && w->map->endOfGame ? 1 : 0;
}

void appWorldClearBubbles() {
  if (CTriggerSystem* w = appWorld(); w && g_AppWorldHooks.clearBubbles) g_AppWorldHooks.clearBubbles(w);
}

void appWorldCloseLevel() {
  if (CTriggerSystem* w = appWorld()) w->CloseLevel();
}

void appWorldRequestSkipMinigame() {
  CTriggerSystem* w = appWorld();
  // The index is checked before GetLevel. A current level of -1, or one equal to levels.size,
  // returns without a request.
  if (!w || w->currentLevel < 0 || w->currentLevel >= w->levels.size) return;
  CLevel* level = w->GetLevel(w->currentLevel);
  if (level && g_AppWorldHooks.requestChangeMinigame) g_AppWorldHooks.requestChangeMinigame(level);
}

int appWorldLevelIsCurrentAndShown(const char* sceneName) {
  CTriggerSystem* w = appWorld();
  if (!w || !sceneName) return 0;
  int i = w->FindLevelIndex(sceneName);
  // A matching name is not enough: its index must also be the current one. The level must then be
  // both shown and enabled.
  if (i < 0 || i != w->currentLevel) return 0;
  CLevel* level = w->GetLevel(i);
  return level && level->shown && level->enabled ? 1 : 0;
}

void appWorldEndReplay() {
  CTriggerSystem* w = appWorld();
  if (!w) return;
  // Only this fixed level name is looked up. Nothing happens when the level is absent or has no
  // minigame.
  CLevel* level = w->FindLevel("MinigameReplayLevel01");
  if (level && level->minigame && g_AppWorldHooks.endReplayMinigame) g_AppWorldHooks.endReplayMinigame(level);
}

void appWorldStartGame() {
  CTriggerSystem* w = appWorld();
  if (!w) return;
  // The replay flag is cleared before the hooks run. The HUD buttons are then reset before the
  // profile loads.
  w->puzzleReplay = 0;
  if (g_AppWorldHooks.resetHudButtons) g_AppWorldHooks.resetHudButtons(w);
  if (g_AppWorldHooks.loadProfile) g_AppWorldHooks.loadProfile(w);
}

void appWorldStartReplay(const char* identifier) {
  CTriggerSystem* w = appWorld();
  if (!w) return;
  // The flag is set before the replay hook runs, so the hook already sees replay mode.
  w->puzzleReplay = 1;
  if (g_AppWorldHooks.replayMinigame) g_AppWorldHooks.replayMinigame(w, identifier);
}

void appWorldRelease() {
  CTriggerSystem* w = appWorld();
  if (!w) return;
  // Sprites are released before the shutdown hook. Each step is skipped on its own when its hook
  // is missing.
  if (g_AppWorldHooks.releaseSprites) g_AppWorldHooks.releaseSprites(w);
  if (g_AppWorldHooks.shutdown) g_AppWorldHooks.shutdown(w);
}

void appWorldClear() {
  if (CTriggerSystem* w = appWorld()) w->Clear();
}

void appWorldSetLoadRuntimeState() {
  if (CTriggerSystem* w = appWorld()) w->loadRuntimeState = 1;
}

void appWorldLoadScript(const char* file) {
  if (CTriggerSystem* w = appWorld()) w->LoadScript(file);
}

void appWorldLoadResources() {
  if (CTriggerSystem* w = appWorld(); w && g_AppWorldHooks.loadResources) g_AppWorldHooks.loadResources(w);
}

void appWorldLoadDiaryPages() {
  if (CTriggerSystem* w = appWorld(); w && g_AppWorldHooks.loadDiaryPages) g_AppWorldHooks.loadDiaryPages(w);
}

int appWorldActivateLevel(const char* name) {
  CTriggerSystem* w = appWorld();
  if (!w) return -1;
  int i = w->FindLevelIndex(name);
  // currentLevel is stored even when the name is not found. An unknown name therefore leaves a
  // negative current level and skips both the fade and the hook.
  w->currentLevel = i;
  if (i < 0) return i;
  // The fade state is set before setCurrentLevel, so the hook finds the level already fading in.
  if (CLevel* level = w->GetLevel(i)) level->fadeState = LEVEL_FADE_IN;
  if (g_AppWorldHooks.setCurrentLevel) g_AppWorldHooks.setCurrentLevel(w, i);
  return i;
}

void appWorldCreateControlPoint() {
  if (CTriggerSystem* w = appWorld(); w && g_AppWorldHooks.createControlPoint) g_AppWorldHooks.createControlPoint(w);
}

int appWorldAddAnimation(const char* file) {
  CTriggerSystem* w = appWorld();
  // Answers -1 without a world or animation list, and otherwise whatever Add answers.
  return w && w->animations ? w->animations->Add(file) : -1;
}

void appWorldLoadComics(int index) {
  CTriggerSystem* w = appWorld();
  // An index that GetAt cannot resolve makes this do nothing.
  C_Animation* a = w && w->animations ? w->animations->GetAt(index) : nullptr;
  if (!a) return;
  // The steps run in order: the file is loaded, then its resources, sound keys and stop list, and
  // only then is the prompt hook attached.
  a->Load();
  a->LoadResources();
  a->BuildSoundKeys();
  a->BuildStopList();
  if (g_AppWorldHooks.setComicsPrompt) g_AppWorldHooks.setComicsPrompt(a);
}

void appWorldSoundsOn() {
  if (CTriggerSystem* w = appWorld()) w->soundOn = 1;
}
