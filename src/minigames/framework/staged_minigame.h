// The life cycle most minigames share: idle (0), fading in over 0.5 s (1), playing (2),
// holding the finished board for 4 s (3) and fading out over 0.5 s (4), after which the
// minigame is inactive and closed. A subclass supplies its play step and the few places where
// its cycle differs; the state word, its timer, the fade and the win timer live here.
#pragma once

#include <cstdint>

#include "minigames/framework/minigame.h"

class CStagedMinigame : public CMinigame {
 public:
  enum { kIdle = 0, kFadingIn = 1, kPlaying = 2, kHolding = 3, kFadingOut = 4 };

  explicit CStagedMinigame(const char* identifier) : CMinigame(identifier) {}

  // From idle only: clears the timers and flags, makes the minigame active and fades it in.
  void Start() override;
  // From play only: holds the board, then fades it out.
  void Close() override;
  // Default cursor, BeforeStage, the stage step, AfterStage, then the running effect.
  int Update(float dt) override;

  int32_t state = kIdle;
  float stateTimer = 0.0f;
  float fade = 0.0f;  // 0 .. 1, multiplied into the draw alpha
  float winTimer = 0.0f;

 protected:
  // One step of the stages; the playing stage sets the fade and the input flag, then calls Play.
  void StepStage(float dt);
  // Counts the time since the win (dt x rate); once it reaches `seconds` shows the won text
  // (when there is one) and closes; with `holdAtEnd` the timer then stays at `seconds`.
  void HoldWin(float dt, float seconds, float rate = 1.0f, bool holdAtEnd = false);

  // Clears the subclass's own fields; Start and the idle stage call it.
  virtual void Restart() {}
  virtual void BeforeStage(float) {}
  // One step of play.
  virtual void Play(float) {}
  virtual void AfterStage(float) {}

  // Where a minigame's cycle differs, its constructor says so.
  int32_t playInput = 1;           // the input flag while playing
  int32_t closingKeepsInput = 0;   // holding and fading out leave the input flag as play left it
  int32_t fadeInPastOne = 0;       // the fade-in ends once its timer is above 1, not at 1
  int32_t fadeOutPastOne = 0;      // likewise the fade-out
  int32_t winTimerKept = 0;        // Start and idle leave the win timer as the last game left it
};
