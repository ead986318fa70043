// The library door: six keys in the door, each in one of four turn positions; a click turns
// a fixed group of keys a quarter turn, and the door opens when every key stands at its target.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"

struct CSprite;

class CMinigameLibraryDoor : public CStagedMinigame {
 public:
  static constexpr int kKeys = 6;

  explicit CMinigameLibraryDoor(const char* identifier);
  ~CMinigameLibraryDoor() override;

  void Solve() override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  void Restart() override;
  void BeforeStage(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  CSprite* GetSprite(int i) const;
  // Screen centre of key k.
  float KeyX(int k) const { return doorX + keyPoints[k][0]; }
  float KeyY(int k) const { return doorY + keyPoints[k][1]; }

  float hitRadius = 30.0f;
  int32_t busy = 0;
  int32_t targets[kKeys] = {2, 0, 1, 3, 0, 1};
  int32_t positions[kKeys] = {1, 1, 3, 2, 1, 3};
  float keyPoints[kKeys][2] = {{146, 69}, {58, 183}, {146, 183}, {235, 183}, {93, 279}, {208, 279}};
  float turnProgress[kKeys] = {};
  int32_t turnRequests[kKeys] = {};
  float doorX = 196.0f, doorY = 95.0f;
  CArray<CSprite*> sprites;
};
