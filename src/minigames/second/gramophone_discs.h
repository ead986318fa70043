// The gramophone records: sixteen records, eight plain and eight red, dealt over two spindles;
// the player lifts rising runs into the hand and drops them on a spindle or the spare place.
// Both spindles in order with the spare place and the hand empty wins.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"

struct CSprite;
class CSpiderStack;

class CMinigameGramophoneDiscs : public CStagedMinigame {
 public:
  static constexpr int kValues = 8;
  enum { kLeft = 0, kRight = 1, kSpare = 2, kHand = 3 };

  explicit CMinigameGramophoneDiscs(const char* identifier);
  ~CMinigameGramophoneDiscs() override;

  void Solve() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  void BeforeStage(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  // How far the next record sits down onto a record of that value.
  virtual int RecordOffset(int value) const;
  virtual int RecordOffsetOver(int value) const { return RecordOffset(value); }

  // The sprite of a record (null when missing).
  CSprite* RecordSprite(int value, int kind) const;
  // Top y of record k of a stack whose base is at y (the stack geometry).
  int RecordTop(const CSpiderStack& s, float baseY, int k, int startY) const;
  // The stack the index names (0 left, 1 right, 2 spare, 3 hand).
  CSpiderStack* Stack(int i) const { return stacks[i]; }
  bool HandCanDropOn(const CSpiderStack& s) const;
  void PickingTest(int x, int y);
  void DroppingTest(int x, int y);

  float hoverPulse = 0.0f;
  int32_t hover[3] = {-1, -1, -1};
  int32_t recordValues = kValues;
  CSpiderStack* stacks[4] = {};
  CArray<CSprite*> sprites;
  CArray<int32_t> masks;

 private:
  // Walks the records of a stack from the bottom; calls f(k, value, kind, left, top, sprite).
  template <class F>
  int Walk(const CSpiderStack& s, float baseX, float baseY, F f, int startY = 1 << 30, int prevValue = -1) const;
};
