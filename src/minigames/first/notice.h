// A notice over the scene (the placeholder picture, the uncle's letter): it fades in over
// 0.5 s, stays until a click closes it as won and vanishes over 0.1 s.
#pragma once

#include <cstdint>

#include "minigames/framework/minigame.h"

class CMinigameNotice : public CMinigame {
 public:
  // The notice fades in while opening and is shown while playing.
  enum { kIdle = 0, kOpening = 1, kPlaying = 2, kClosing = 3 };

  explicit CMinigameNotice(const char* identifier) : CMinigame(identifier) {}

  // From idle only: fades the notice in.
  void Start() override;
  // While shown: vanishes.
  void Close() override;
  // A click while shown closes the notice as won.
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int Update(float dt) override;

  int32_t state = kIdle;
  float stateTimer = 0.0f;
  float opacity = 0.0f;

 protected:
  // Start calls it before the fade-in begins.
  virtual void Opening() {}

  int32_t shownInput = 1;  // the input flag while shown
};
