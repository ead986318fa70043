// Repeat-the-tune on a carved instrument with seven keys: the game plays the first notes of a
// fixed tune, the player repeats them; each stage adds two notes (3 .. 11). A wrong key shows a
// warning and the stage is played again.
#pragma once

#include "minigames/framework/minigame.h"

class SpriteExtender;

class CFortepianoMinigame : public CMinigame {
 public:
  static constexpr int kKeys = 7;
  static constexpr int kTuneLength = 11;
  // Won: the last note is played; two seconds later the won text is shown, two more and the game
  // closes, solved.
  enum { kIdle = 0, kWon = 1, kPlaying = 2, kSolved = 3, kWonTextShown = 4 };
  // The game plays the tune to the player, or the player repeats it.
  enum { kPhaseRepeat = 1, kPhaseTune = 2 };

  explicit CFortepianoMinigame(const char* identifier);
  ~CFortepianoMinigame() override;

  void Solve() override;
  void Start() override;
  void Close() override {}
  int OnMouseMove(uint32_t, uint32_t) override { return 1; }
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int OnKeyUp(uint32_t, uint32_t) override { return 1; }
  int OnChar(uint32_t, uint32_t) override { return 1; }
  int Update(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  // Notes the player repeats in the current stage.
  int StageNotes() const { return 2 * stage + 1; }

  SpriteExtender* background = nullptr;
  SpriteExtender* frame = nullptr;
  SpriteExtender* keyRest[kKeys] = {};
  SpriteExtender* keyPressed[kKeys] = {};
  int32_t masks[kKeys] = {-1, -1, -1, -1, -1, -1, -1};
  SpriteExtender* signs[kKeys] = {};
  SpriteExtender* flowers[5] = {};
  SpriteExtender* flowerGlows[5] = {};
  SpriteExtender* carvings[2] = {};
  SpriteExtender* pinions[2] = {};
  int32_t state = kIdle;
  float winTimer = 0.0f;
  int32_t phase = 0;
  int32_t drumPlayed = 0;
  int32_t keySoundPlayed = 0;
  int32_t wrongKey = 0;
  const char* lostKey = "LEVEL10_1_MINIGAME01_LOST";
  const char* attentionKey = "LEVEL10_1_MINIGAME01_ATTENTION";
  int32_t stage = 0;
  int32_t tune[kTuneLength] = {};
  int32_t currentKey = -1;
  int32_t playPosition = -1;
  int32_t pressedCount = 0;
  float keyTimer = 0.0f;
  float pressedTime = 0.0f;
  float pause = 0.0f;
  float pauseTime = 0.0f;

 private:
  void KeyAnimation();
  void PlayKeySound(int key, const char* name);
};
