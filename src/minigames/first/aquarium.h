// The magnet-rod aquarium: a press lowers a magnet on a line; at the bottom it catches a key
// within reach and pulls it up slowly; a piranha touching the rising key bites and the key
// falls back. Every key brought to the top fades away; the last one wins. The letters
// aquarium and the oven (CMiniGameAquarium2, CMiniGameAquarium3) reuse the rod machinery.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"

struct CSprite;
class CFish;
class CBubble;

class CMiniGameAquarium : public CStagedMinigame {
 public:
  static constexpr int kItems = 5;

  explicit CMiniGameAquarium(const char* identifier);
  ~CMiniGameAquarium() override;

  void Solve() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  void AfterStage(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  // Reseeds g_RandSeedA from the clock, then Build.
  int Load() override;
  int ReleaseSprites() override;

  // Everything Load does after reseeding: items, rod, fish and pictures.
  virtual void Build();
  CSprite* GetSprite(int i) const;
  // The picture of item i; null when it has none.
  CSprite* ItemSprite(int i) const;

  float bubbleTimer = 0.0f;
  CArray<CFish*> fish;
  CArray<CBubble*> bubbles;
  int32_t rodState = 0;  // 0 resting, 1 descending, 2 pulling up, 3 rising empty, 4 fading an item
  float magnetX = 331.0f, magnetY = 166.0f;
  int32_t itemSprites[kItems] = {5, 5, 5, 5, 5};
  float items[kItems][2] = {{331, 523}, {261, 523}, {451, 523}, {131, 523}, {571, 523}};
  float itemAlpha[kItems] = {1, 1, 1, 1, 1};
  int32_t itemCount = kItems;
  int32_t heldItem = -1;
  float tipX = 331.0f, tipY = 52.0f;
  CArray<CSprite*> sprites;

 protected:
  // Geometry of the rod: item floor, lowest and top magnet heights, the win height of an item
  // at the top, the height below which the sideways move speeds up, rod tip heights at Load
  // and Solve.
  float floorY_ = 523.0f;
  float lowY_ = 500.0f;
  float topY_ = 166.0f;
  float winY_ = 180.0f;
  float zoneY_ = 300.0f;
  float loadTipY_ = 0.0f;
  float solveTipY_ = 52.0f;
  const char* landSound_ = "mg01_1_key_drop";
  int hasBubbles_ = 1;

  void ResetItems();
  // Sets the frame counts of the animated pictures.
  virtual void SetAnimationFrames();
  void StepRod(float dt);
  void StepItems(float dt);
  void StepFollow(float dt);
  void MoveTip(uint32_t packedPos);
  // The bite test of the lifted item and the creatures' step.
  virtual void StepBites();
  virtual void StepCreatures(float dt);
};

// True when the boxes (left, top, width, height) touch: per axis an edge of the first lies
// within the second's closed span, or the first spans the second.
bool aquariumBoxesTouch(float ax, float ay, float aw, float ah, float bx, float by, float bw, float bh);
