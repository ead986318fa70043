// The placeholder picture shown for an identifier that names no minigame: one full-screen
// picture that fades in and closes as won at the first click.
#pragma once

#include "minigames/first/notice.h"
#include "platform/array.h"

struct CSprite;

class CMinigameFake : public CMinigameNotice {
 public:
  explicit CMinigameFake(const char* identifier);
  ~CMinigameFake() override;

  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  CSprite* GetSprite(int i) const;

  CArray<CSprite*> sprites;
};
