// The saucepans: the ring-drop engine with three rings that must land in three saucepans left
// to right; a ring in the wrong saucepan or off the board comes back and is not used up, and a
// filled saucepan closes its cover before the win.
#pragma once

#include "minigames/second/drop_circle.h"

class CMinigameSaucepans : public CMinigameDropCircle {
 public:
  explicit CMinigameSaucepans(const char* identifier);

  void Start() override;
  int Draw(float alpha) override;
  int Load() override;

 protected:
  void Catch() override;
  void PegSound(int peg) override;
  void Fallen() override;
  void StepCatchers(float dt) override;
  bool RingWaiting() const override { return ringsLeft >= 1; }
};
