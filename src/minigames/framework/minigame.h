// The base of every minigame: the virtual interface the level and the world drive, the flags
// they read (active, won, closed, inputEnabled), the win effect and its end, and the music and
// skip-timer fields the world applies while the minigame is active.
#pragma once

#include <cstdint>

#include "sound/music_manager.h"
#include "ui/ui_wnd.h"

class CEffect;

class CMinigame {
 public:
  // The identifier is copied; null or empty leaves none.
  explicit CMinigame(const char* identifier);
  CMinigame(const CMinigame&) = delete;
  CMinigame& operator=(const CMinigame&) = delete;

  // Starts the win effect and adds the win score once.
  virtual void Win();
  // Deletes the running effect.
  virtual void DropEffect();
  virtual void UpdateEffect(float dt);
  virtual void DrawEffect(float alpha);
  // Once the effect has run 0.5 s: ends the minigame as won and closed.
  virtual void CheckWinEffectDone();
  // Shows the rules text (rulesKey in the world's text catalogue) in a bubble.
  virtual void ShowRules();
  virtual void Solve() {}
  virtual void Start() {}
  virtual void Close() {}
  virtual int OnMouseMove(uint32_t flags, uint32_t packedPos);
  // Mouse buttons come as the keys UI_KEY_MOUSE_LEFT and UI_KEY_MOUSE_RIGHT.
  virtual int OnKeyDown(uint32_t key, uint32_t packedPos);
  virtual int OnKeyUp(uint32_t key, uint32_t packedPos);
  virtual int OnChar(uint32_t code, uint32_t packedPos);
  virtual int Update(float dt);
  virtual int Draw(float alpha);
  virtual void Clear() {}
  virtual int Load() { return 1; }
  virtual int ReleaseSprites() { return 1; }
  virtual ~CMinigame();

  // Requests the minigame's music and track from the music manager (the world calls it each
  // step while the minigame is active).
  void ApplyMusic();

  int32_t noTrack = 0;
  const char* trackName = nullptr;  // constant string, not owned
  int32_t playMusicType = MUSIC_MINIGAME_SLOW;
  int32_t wonMusicType = MUSIC_SUCCESS;
  int32_t noScore = 0;
  int32_t scoreGiven = 0;
  CEffect* effect = nullptr;
  float effectTime = 0.0f;
  char* identifier = nullptr;
  int32_t inputEnabled = 0;
  int32_t active = 0;
  int32_t won = 0;
  int32_t closed = 0;
  int32_t helpEnabled = 1;
  float skipTimer = 0.0f;
  int32_t skipTimerRunning = 1;
  const char* pickupEffect = nullptr;
  const char* pickupSound = nullptr;
  const char* successEffect = nullptr;
  const char* successSound = nullptr;
  const char* failEffect = nullptr;
  const char* failSound = nullptr;
  const char* winEffect = nullptr;
  const char* winSound = nullptr;
  const char* wonTextKey = nullptr;
  const char* rulesKey = nullptr;
  const char* hintNameKey = nullptr;
  int32_t skipDelay = 20;
};

// Installs the world's services that delete, release and describe minigames (done at start-up).
void minigameInstallWorldServices();

// Seconds a win effect runs before the minigame ends.
constexpr float MINIGAME_WIN_EFFECT_END = 0.5f;
