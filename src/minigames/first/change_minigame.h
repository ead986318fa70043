// The hidden-object round that replaces a skipped minigame: a private copy of one design
// scene, up to eight distinct objects of one design task to find in a bottom panel, won when
// all of them have landed in the panel. It carries the skipped minigame's identifier, so its
// win answers the same trigger conditions.
#pragma once

#include "minigames/framework/minigame.h"
#include "platform/array.h"

class CEffect;
class CLevel;
class CTargetObjectToFindDesc;

// One candidate of the task's objects to find, with how often it has been chosen.
struct ChangeMinigameEntry {
  int32_t objectIndex;
  int32_t timesChosen;
  float weight;
};

// The candidate table, shared by every replacement round until the game exits.
extern TArray<ChangeMinigameEntry> g_ChangeMinigameCandidates;

class CChangeMinigame : public CMinigame {
 public:
  static constexpr int kSlots = 8;
  // Closing holds the found board for 4 s before the fade-out.
  enum { kIdle = 0, kOpening = 1, kPlaying = 2, kClosing = 3, kFadingOut = 4 };

  explicit CChangeMinigame(const char* identifier);
  ~CChangeMinigame() override;

  void Solve() override {}
  void Start() override;
  void Close() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int OnKeyUp(uint32_t key, uint32_t packedPos) override;
  int Update(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  // Reseeds g_RandSeedA from the clock, then Build.
  int Load() override;
  int ReleaseSprites() override;

  // Copies the scene, chooses up to eight distinct objects to find and switches them to "Idle02".
  void Build();
  // The world's hint: a circle on the first object still to find.
  void ShowHint();

  static float SlotX(int i) { return 51.0f + 79.0f * float(i); }
  static constexpr float kSlotY = 557.0f;

  int32_t hintShown = 0;
  float hintX = 0.0f, hintY = 0.0f;
  float hintRadius = 0.0f;
  float winTimer = 0.0f;
  int32_t state = kIdle;
  float stateTimer = 0.0f;
  float opacity = 0.0f;
  CEffect* hintEffect = nullptr;
  float hintTimer = 0.0f;
  CLevel* scene = nullptr;
  TArray<CTargetObjectToFindDesc*> objects;

 private:
  void EndHint();
  void DeleteObjects();
  void HoverPanel(int key, uint32_t packedPos);
  void StepScene(float dt);
  // Flights into the panel, and the win once every shown object has landed.
  void StepPanel(float dt);
};

// The level and the task the round is built from.
const char* changeMinigameLevelName();
const char* changeMinigameTargetName();
