// The police exam of level 5: a word search. Twelve lines of capital letters; eight hide one
// phrase each among random filler letters, and the player marks each phrase by dragging along
// it. Finding all eight wins.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"

struct CSprite;

class CMinigamePoliceExamLeter {
 public:
  virtual ~CMinigamePoliceExamLeter() = default;

  char16_t text[2] = {0, 0};  // the character as a one-character wide text
  int32_t active = 1;         // 0 once the letter belongs to a found phrase
  float x = 0.0f, y = 0.0f;   // left edge and the line's middle
  float width = 0.0f, height = 0.0f;
  int32_t phraseLength = -1;  // on a phrase's first letter: its character count
};

class CMinigamePoliceExamLine {
 public:
  CMinigamePoliceExamLine() = default;
  CMinigamePoliceExamLine(const CMinigamePoliceExamLine&) = delete;
  CMinigamePoliceExamLine& operator=(const CMinigamePoliceExamLine&) = delete;
  virtual ~CMinigamePoliceExamLine();

  void Append(CMinigamePoliceExamLeter* l);
  void Prepend(CMinigamePoliceExamLeter* l);
  int Count() const { return letters.GetSize(); }
  CMinigamePoliceExamLeter* At(int i) const { return letters[i]; }

  CArray<CMinigamePoliceExamLeter*> letters;  // left to right
};

class CMinigamePoliceExam : public CStagedMinigame {
 public:
  static constexpr int kLines = 12;
  static constexpr int kPhrases = 8;

  explicit CMinigamePoliceExam(const char* identifier);
  ~CMinigamePoliceExam() override;

  void Solve() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int OnKeyUp(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  void AfterStage(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  // The line under a screen y, -1 none.
  int LineAt(int y) const;
  // The index of the last letter a drag from the selection start to mouse x covers.
  int SelectionEnd(int mouseX) const;
  // Phrases whose first letter is inactive.
  int FoundCount() const;
  CMinigamePoliceExamLine* GetLine(int i) const { return (i < 0 || i >= lines.GetSize()) ? nullptr : lines[i]; }

  const char* effectName = "GET_EFFECT";
  const char* successName = "mg05_2_success";
  int32_t selLength = 0, selStart = -1, selLine = -1;
  CArray<CMinigamePoliceExamLine*> lines;
  CArray<CSprite*> sprites;

 private:
  void DeleteLines();
  void ClearSelection();
  static bool InSpan(const CMinigamePoliceExamLeter& l, int mouseX);
};
