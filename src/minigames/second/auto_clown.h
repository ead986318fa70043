// The figure builders: each stage shows a target; the player steps each of five parts through
// its variants with arrow buttons and presses OK; all five parts at the target's variant pass
// the stage, anything else is an error. After the last stage the minigame is won. The photo
// robot is the same game with its own data, a face that can be clicked part by part and
// three or four stages.
#pragma once

#include "minigames/framework/minigame.h"

struct CSprite;
class CGraphFont;

struct FigureLayout {
  const char* folder;
  int variants;
  const char* families[6];  // target first, then parts 1 .. 5 (printf patterns of the number)
  const char* okPicture;    // label picture, or null for the translated label
  const char* rulesKey;
  const char* hintKey;
  int rightX, leftX;
  int target[2];
  int parts[5][2];
  int drawOrder[5];
  int counter[2];
  bool faceClicks;
};

class CMinigameAutoClown : public CMinigame {
 public:
  static constexpr int kMaxVariants = 10;
  // The success and error states show the OK press's result before play goes on.
  enum { kIdle = 0, kFadingIn = 1, kPlaying = 2, kSuccess = 3, kError = 4, kWon = 5, kFadingOut = 6 };

  explicit CMinigameAutoClown(const char* identifier);
  ~CMinigameAutoClown() override;

  void Solve() override;
  void Start() override;
  void Close() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int OnKeyUp(uint32_t, uint32_t) override { return 1; }
  int OnChar(uint32_t, uint32_t) override { return 1; }
  int Update(float dt) override;
  int Draw(float alpha) override;
  void Clear() override {}
  int Load() override;
  int ReleaseSprites() override;

  bool AllEqual() const;
  // Steps part p (1 .. 5) forward or backward.
  void StepPart(int p, bool forward);
  void SetUpStage();
  int Variants() const { return layout->variants; }
  // Where this variant draws its target and parts, and in which order.
  const FigureLayout& Layout() const { return *layout; }

  int32_t state = kIdle;
  float stateTimer = 0.0f;
  float fadeInTime = 0.0f, fadeOutTime = 0.0f, resultTime = 0.0f, wonTime = 0.0f;
  float pulse = 0.0f;
  CSprite* background = nullptr;
  CSprite* arrow = nullptr;
  CSprite* okButton = nullptr;
  CSprite* okGlow = nullptr;
  CSprite* okLabel = nullptr;
  CGraphFont* font = nullptr;
  char16_t okText[64] = {};
  CSprite* parts[6][kMaxVariants] = {};
  int32_t targetOrder[kMaxVariants] = {};
  int32_t values[6] = {};
  int32_t stage = 0;
  int32_t stages = 0;
  int32_t mouseX = 0, mouseY = 0;

 protected:
  const FigureLayout* layout;
};

class CMinigamePhotoRobot : public CMinigameAutoClown {
 public:
  explicit CMinigamePhotoRobot(const char* identifier);
};
