// What the screens use of the game world. Operations the world offers already are called
// directly; the world's step, input and draw passes and the other operations it does not offer
// yet are reached through hooks that the world installs (an empty hook does nothing).
#pragma once

#include <cstdint>

class CTriggerSystem;
class CLevel;

// The world's draw passes, in the order the game screen runs them.
enum AppDrawPass : int {
  APP_DRAW_SCENE,
  APP_DRAW_HUD_BACKGROUND,
  APP_DRAW_TARGETS,
  APP_DRAW_MINIGAME,
  APP_DRAW_HUD_CORNER,
  APP_DRAW_HUD_PANEL,
  APP_DRAW_HUD_BUTTONS,
  APP_DRAW_INVENTORY,
  APP_DRAW_MAP_HUD,
  APP_DRAW_OVERLAY,
  APP_DRAW_EFFECTS,
  APP_DRAW_LEVEL_EFFECT,
  APP_DRAW_BUBBLES,
  APP_DRAW_FADE,
  APP_DRAW_HUD,
  APP_DRAW_CARRIED_OBJECT,
  APP_DRAW_PASS_COUNT
};

struct AppWorldHooks {
  // One 25 ms step of the world.
  void (*update)(CTriggerSystem* world, int ms) = nullptr;
  // Input; the packed position has x in the low and y in the high 16 bits.
  int (*onKeyDown)(CTriggerSystem* world, int key, uint32_t pos) = nullptr;
  int (*onKeyUp)(CTriggerSystem* world, int key, uint32_t pos) = nullptr;
  int (*onMouseMove)(CTriggerSystem* world, uint32_t flags, uint32_t pos) = nullptr;
  void (*cheatLevelUp)(CTriggerSystem* world) = nullptr;
  void (*draw)(CTriggerSystem* world, AppDrawPass pass) = nullptr;
  int (*isMinigameActive)(CTriggerSystem* world) = nullptr;
  void (*clearBubbles)(CTriggerSystem* world) = nullptr;
  void (*resetHudButtons)(CTriggerSystem* world) = nullptr;
  void (*loadProfile)(CTriggerSystem* world) = nullptr;
  void (*replayMinigame)(CTriggerSystem* world, const char* identifier) = nullptr;
  // Makes the level current and activates it.
  void (*setCurrentLevel)(CTriggerSystem* world, int index) = nullptr;
  void (*loadDiaryPages)(CTriggerSystem* world) = nullptr;
  void (*createControlPoint)(CTriggerSystem* world) = nullptr;
  void (*releaseSprites)(CTriggerSystem* world) = nullptr;
  void (*shutdown)(CTriggerSystem* world) = nullptr;
  // The level swaps its minigame for the replacement game.
  void (*requestChangeMinigame)(CLevel* level) = nullptr;
  // Ends the replay level's minigame (deletes it and clears the level's minigame).
  void (*endReplayMinigame)(CLevel* level) = nullptr;
  // The catalogues (CTriggerSystem::LoadResources).
  void (*loadResources)(CTriggerSystem* world) = nullptr;
  // Sets the comics prompt drawer as the draw callback of a loaded comics animation.
  void (*setComicsPrompt)(void* animation) = nullptr;
};

extern AppWorldHooks g_AppWorldHooks;

// The game's own world (the program's one world instance).
CTriggerSystem* appWorldInstance();
// The current world, null while there is none.
CTriggerSystem* appWorld();

// Thin calls: each does nothing without a world (or without its hook).
void appWorldUpdate(int ms);
int appWorldKeyDown(int key, uint32_t pos);
int appWorldKeyUp(int key, uint32_t pos);
int appWorldMouseMove(uint32_t flags, uint32_t pos);
void appWorldCheatLevelUp();
void appWorldDraw(AppDrawPass pass);
int appWorldIsMinigameActive();
// The world's current level index; -1 without a world.
int appWorldCurrentLevel();
// The map plays its comics / is in its end-of-game mode; 0 without a world or map.
int appWorldMapComicsPlaying();
int appWorldMapEndOfGame();
void appWorldClearBubbles();
void appWorldCloseLevel();
// The skip-minigame request on the current level, when the index is valid and the level exists.
void appWorldRequestSkipMinigame();
// The world's level of that name is current, shown and enabled.
int appWorldLevelIsCurrentAndShown(const char* sceneName);
// Ends the minigame of "MinigameReplayLevel01" (the replay that led to the gallery).
void appWorldEndReplay();
// Start of the game screen: clears the replay flag, resets the HUD buttons, loads the profile.
void appWorldStartGame();
// Start of a replay: sets the replay flag and sets up the replay level.
void appWorldStartReplay(const char* identifier);
// Shutdown of the world: releases its sprites and shuts it down.
void appWorldRelease();

// The first screen's loading steps.
void appWorldClear();
void appWorldSetLoadRuntimeState();
void appWorldLoadScript(const char* file);
void appWorldLoadResources();
void appWorldLoadDiaryPages();
// Makes the named level current (fade state 1, activated) when it exists; answers its index.
int appWorldActivateLevel(const char* name);
void appWorldCreateControlPoint();
// Appends an animation file to the world's animation list; its index, -1 when none.
int appWorldAddAnimation(const char* file);
// Loads an added animation (file, resources, sound keys, stop list) and gives it the comics prompt.
void appWorldLoadComics(int index);
void appWorldSoundsOn();
