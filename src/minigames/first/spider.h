// The bar's plate stacks: twelve plates of six sizes in two sets lie shuffled on two piles; the
// player lifts runs of plates and puts them down until both piles run from the largest plate at
// the bottom to the smallest on top, with the spare pile and the hand empty.
#pragma once

#include "minigames/first/spider_stack.h"
#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"

struct CSprite;
class CAnimationMaskDesc;

class CMinigameSpider : public CStagedMinigame {
 public:
  // The base points of pile 0, pile 1 and the bottom pile; the backdrop shows a mat under each.
  static constexpr float kPileX[3] = {193.0f, 445.0f, 326.0f};
  static constexpr float kPileY[3] = {277.0f, 277.0f, 571.0f};

  explicit CMinigameSpider(const char* identifier);
  ~CMinigameSpider() override;

  void Solve() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  // Every button does the same.
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  void BeforeStage(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;
  // How far a plate sinks into a larger plate of that value below it.
  virtual int GetNestDepth(int valueBelow) const;
  // How far a plate sinks into a plate below it that is not larger.
  virtual int GetFlatDepth(int valueBelow) const;

  CAnimationMaskDesc* GetPlateMask(int value) const;
  CSprite* PlateSprite(const CSpiderElement& e) const;
  // Pile 0, pile 1 and the bottom pile for i = 0, 1, 2.
  CSpiderStack* Pile(int i) const { return i == 0 ? pile0 : i == 1 ? pile1 : i == 2 ? bottom : nullptr; }
  // Screen rectangle of plate j of the pile (layout from the pile's base upward); false when
  // its picture is missing.
  bool PlateRect(const CSpiderStack& pile, int j, int& x0, int& y0, int& w, int& h) const;
  // True when the pile would take the hand's plates.
  bool Accepts(const CSpiderStack& pile) const;

  float pulse = 0.0f;
  int32_t hover[3] = {-1, -1, -1};
  int32_t platesPerSet = 6;
  CSpiderStack* pile0 = nullptr;
  CSpiderStack* pile1 = nullptr;
  CSpiderStack* hand = nullptr;
  CSpiderStack* bottom = nullptr;
  CArray<CSprite*> sprites;
  CArray<int32_t> masks;

 private:
  void HoverTest(int mx, int my);
  void DropTest(int mx, int my);
  // Plates drawn from (px, py) upward; `below` is the value under the first one (-1 none).
  void DrawRun(const CSpiderStack& run, float px, float py, int below, int firstIndex, int hoverFrom, float a, float f,
               float k) const;
};
