// Pies in the oven: the rod machinery of the aquarium as a hand reaching for five pies while
// flames run along six burner rows; a flame touching the lifted pie burns the hand and the pie
// drops back. No bubbles, no rod picture, no magnet glow.
#pragma once

#include "minigames/first/aquarium.h"

class CMiniGameAquarium3 : public CMiniGameAquarium {
 public:
  explicit CMiniGameAquarium3(const char* identifier);

  int Draw(float alpha) override;
  void Build() override;

 protected:
  void SetAnimationFrames() override;
  void StepBites() override;
  void StepCreatures(float dt) override;
};
