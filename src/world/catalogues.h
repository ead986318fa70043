// Hooks of the catalogue (re)load into subsystems above the world: each is installed by the
// subsystem that owns the records; an empty hook is skipped.
#pragma once

#include "platform/random.h"

class CTriggerSystem;
class CLevel;
class CEffect;

struct CatalogueHooks {
  // Sprites of the scene records that are not loaded yet: the Plasmatron item, the map, the
  // inventory items, the queued text bubbles and the targets' objects to find.
  void (*loadSceneSprites)(CTriggerSystem* world) = nullptr;
  // Starts a running effect again so that it builds its sprites and texts anew.
  void (*restartEffect)(CEffect* effect) = nullptr;
  // Makes a level the shown one (objects' sprites, texts, minigames, ambient sound).
  void (*activateLevel)(CLevel* level) = nullptr;
  // Reads a level's start texts from the translation file again.
  void (*loadLevelStartTexts)(CLevel* level) = nullptr;
};

extern CatalogueHooks g_CatalogueHooks;

// The random generator of the world and level code; the resource load seeds it from the timer.
extern CRandom g_WorldRandom;

// The catalogue files.
constexpr const char* TEXTURE_LIST_FILE = "data\\texture_list.csv";
constexpr const char* FONT_LIST_FILE = "data\\font_list.csv";
constexpr const char* TEXT_LIST_FILE = "data\\text_list.csv";

// Deviation: frame counts of a texture row above this are refused.
constexpr int TEXTURE_MAX_FRAMES = 4096;

// HUD button types of the three lists, and the ones that start hidden.
constexpr int HUD_BUTTON_TYPES[] = {0, 1, 2, 13, 15};
constexpr int HUD_BUTTON2_TYPES[] = {4, 9, 12};
constexpr int MAP_BUTTON_TYPES[] = {5, 6, 7, 8, 14};
