// Fixture of the scene behaviour tests: a current world with recording services (sounds,
// bubbles, scores) plus a record of the effects the scene starts, the real minigame, flight
// and sprite services, a temporary working folder, and helpers that build objects and states
// with a given rectangle.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"
#include "scene/level_effects.h"
#include "support/temp_dir.h"
#include "support/world_builder.h"

class CLevel;
class CObject;
class CState;

class SceneTest : public WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An object of the level with one current state covering (x, y, w, h), visible, with the
  // given event flags.
  CObject* AddBox(CLevel* level, const char* name, float x, float y, float w, float h, int objEvent = 1,
                  int hlEvent = 0, int highlightable = 0);
  // Sounds recorded so far with that name.
  int SoundCount(const std::string& name) const;

  TempDir dir{true};
  SceneEffectHooks savedEffects;

 public:
  // "name@x,y" of every effect started through the world.
  static std::vector<std::string> effects;
};

// A level that takes input: enabled and shown.
CLevel* addShownLevel(CTriggerSystem& world, const char* name);

#include <cstdint>
#include <functional>

// A 32-bit TGA of w x h whose pixel (x, y) has colour(x, y) (0xAARRGGBB).
void writeTga(const std::string& path, int w, int h, const std::function<uint32_t(int, int)>& colour);
// Puts a catalogue texture with that picture at the index (the list grows as needed).
void setTexture(CTriggerSystem& world, int index, const std::string& path);

// SceneTest with an 800 x 600 headless display cleared to black.
class SceneDrawTest : public SceneTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The screen pixel as 0xRRGGBB (expanded from RGB565).
  uint32_t Pixel(int x, int y);
  void Clear(uint32_t colour = 0xFF000000u);
};
