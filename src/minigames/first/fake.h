// The placeholder picture shown for an identifier that names no minigame: one full-screen
// picture that fades in and closes as won at the first click.
#pragma once

#include "minigames/framework/minigame.h"
#include "platform/array.h"

struct CSprite;

class CMinigameFake : public CMinigame {
 public:
  explicit CMinigameFake(const char* identifier);
  ~CMinigameFake() override;

  void Start() override;
  void Close() override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int Update(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  CSprite* GetSprite(int i) const;

  int32_t state = 0;  // 0 idle, 1 fading in, 2 shown, 3 closing
  float stateTimer = 0.0f;
  float opacity = 0.0f;
  CArray<CSprite*> sprites;
};
