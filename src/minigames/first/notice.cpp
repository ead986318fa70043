/*
 * Moves a notice through idle, opening, playing and closing. Start leaves idle, Update advances
 * the timer each frame, and a key press while playing marks it won and calls Close.
 */
#include "minigames/first/notice.h"

#include "minigames/first/mg_util.h"

void CMinigameNotice::Start() {
  if (state != kIdle) return;
  Opening();
  mgBeginFadeIn(*this);
}

void CMinigameNotice::Close() { mgBeginClosing(*this); }

int CMinigameNotice::OnKeyDown(uint32_t, uint32_t) {
  if (state == kPlaying) {
    won = 1;
    Close();
  }
  return 1;
}

int CMinigameNotice::Update(float dt) {
  mgDefaultCursor();
  switch (state) {
    case kIdle:
      active = inputEnabled = won = closed = 0;
      stateTimer = 0.0f;
      opacity = 0.0f;
      break;
    case kOpening:
      inputEnabled = 0;
      // Timer and opacity rise together at 2 per second, so the fade-in takes 0.5 s.
      stateTimer += 2.0f * dt;
      opacity = stateTimer;
      if (stateTimer >= 1.0f) {
        stateTimer = 0.0f;
        state = kPlaying;
        opacity = 1.0f;
      }
      break;
    case kPlaying:
      opacity = 1.0f;
      inputEnabled = shownInput;
      break;
    case kClosing:
      inputEnabled = 0;
      opacity = 1.0f;
      // Opacity stays full while the timer runs at 10 per second; after 0.1 s it drops to 0 at
      // once and closed is set.
      stateTimer += 10.0f * dt;
      if (stateTimer >= 1.0f) {
        active = 0;
        state = kIdle;
        opacity = 0.0f;
        stateTimer = 0.0f;
        closed = 1;
      }
      break;
    default:
      break;
  }
  return 1;
}
