// The piranhas of the aquarium minigames (also the flames of the oven): how they are made,
// balanced and shuffled, stepped and drawn. Random numbers come from g_RandSeedA.
#pragma once

#include "platform/array.h"

struct CSprite;

class CFish {
 public:
  // Draws x, speed, heading and swim phase from g_RandSeedA.
  explicit CFish(float y);
  virtual ~CFish() = default;

  // Ends a turn: flips the heading and draws a new speed of 150 .. 250 px/s.
  void CompleteTurn();

  float x = 0.0f, y = 0.0f;
  float speedX = 0.0f, speedY = 0.0f;
  int32_t biting = 0;
  float biteTimer = 0.0f;
  int32_t turning = 0;
  float turnTimer = 0.0f;
  float swimPhase = 0.0f;
  float swimRate = 0.0f;
  int32_t flipped = 0;
};

// A fraction 0 <= f < 1 from g_RandSeedA.
float fishFraction();

// Leaves count / 2 of the fish heading right by turning the next ones in array order, then
// swaps random pairs 100 times.
void fishBalanceAndShuffle(CArray<CFish*>& fish);
// Swaps random pairs of entries 100 times.
void fishShuffle(CArray<CFish*>& fish);
// One step of every fish: swimming, turning at the walls, bite and turn timers.
void fishStep(CArray<CFish*>& fish, float dt);
// Draws every fish with the swim, flip and bite animations at opacity a.
void fishDraw(const CArray<CFish*>& fish, CSprite* swim, CSprite* flip, CSprite* bite, float a);
// Deletes every fish and empties the array.
void fishDeleteAll(CArray<CFish*>& fish);
