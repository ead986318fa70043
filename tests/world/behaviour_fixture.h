// Fixture of the world behaviour tests: the world's own action executors, and recording
// effects, tips, screens, cursor and unpanned sounds.
#pragma once

#include <string>
#include <vector>

#include "effects/effect.h"
#include "support/world_builder.h"

// An effect of the recording factory; owned by the fixture unless a scene object deletes it.
struct FakeEffect : CEffect {
  FakeEffect() : CEffect("fake") {}
  ~FakeEffect() override;
  std::string name;
  float x = 0.0f, y = 0.0f;
  int rect[4] = {0, 0, 0, 0};
  bool hasRect = false;
  int started = 0;
  int updates = 0;
  int finishAfter = -1;  // finished once it has had this many updates (-1 never)
  int drawn = 0;
};

struct BehaviourLog {
  std::vector<FakeEffect*> effects;  // every effect created, in order (owned by the test)
  std::vector<std::string> deletedEffects;
  std::vector<std::string> tips;  // "name:delay:scene"
  int tipsHidden = 0;
  int tipsClosed = 0;
  std::vector<int> screens;
  std::vector<std::string> cursors;  // "" for the default
  std::vector<std::string> cursorMarks;  // "name:left top right bottom"
  std::vector<std::string> scores;   // "amount@x,y"
  int hasCursor = 1;
  int finishNewEffectsAfter = -1;
};

extern BehaviourLog* g_behaviourLog;

class BehaviourTest : public WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The effects created with that name.
  std::vector<FakeEffect*> EffectsNamed(const std::string& name) const;
  // Level "L" added as the current level, shown and fully faded in.
  CLevel* AddShownLevel();

  BehaviourLog blog;
};
