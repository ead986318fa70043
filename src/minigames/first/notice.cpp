#include "minigames/first/notice.h"

#include "minigames/first/mg_util.h"

void CMinigameNotice::Start() {
  if (state != 0) return;
  Opening();
  mgBeginFadeIn(*this);
}

void CMinigameNotice::Close() { mgBeginClosing(*this); }

int CMinigameNotice::OnKeyDown(uint32_t, uint32_t) {
  if (state == 2) {
    won = 1;
    Close();
  }
  return 1;
}

int CMinigameNotice::Update(float dt) {
  mgDefaultCursor();
  switch (state) {
    case 0:
      active = inputEnabled = won = closed = 0;
      stateTimer = 0.0f;
      opacity = 0.0f;
      break;
    case 1:
      inputEnabled = 0;
      stateTimer += 2.0f * dt;
      opacity = stateTimer;
      if (stateTimer >= 1.0f) {
        stateTimer = 0.0f;
        state = 2;
        opacity = 1.0f;
      }
      break;
    case 2:
      opacity = 1.0f;
      inputEnabled = shownInput;
      break;
    case 3:
      inputEnabled = 0;
      opacity = 1.0f;
      stateTimer += 10.0f * dt;
      if (stateTimer >= 1.0f) {
        active = 0;
        state = 0;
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
