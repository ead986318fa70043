// The music manager: turns a requested music type into music. Each type names a slot (a
// music sound of data\music.ini); the manager starts it, chooses what follows a track,
// waits random pauses, refuses to cut some types short and fades out for silence. It can
// also play one custom track by name beside the music. Runs in the 25 ms logic step.
#pragma once

#include <cstdint>

#include "platform/array.h"

struct SndSound;

// The music types, by their row in the manager's table (Init builds them in this order).
// Minigames, the factory's rows, the map's comics, the menus and the world ask for them.
enum : int32_t {
  MUSIC_SILENCE = 0,             // fades out, plays nothing
  MUSIC_MENU = 1,
  MUSIC_INGAME = 2,              // a scene; pauses between tracks
  MUSIC_INGAME_LAB = 3,          // the laboratory scenes; at random the in-game music instead
  MUSIC_DETECTIVE = 4,           // the detective scenes; at random the in-game music instead
  MUSIC_MINIGAME_SLOW = 5,       // a minigame's music unless its row says otherwise
  MUSIC_MINIGAME_FAST = 6,
  MUSIC_MINIGAME_DETECTIVE = 7,  // the detective slot as a minigame's music
  MUSIC_SUCCESS = 8,             // once, without a cross-fade: a won minigame or diary page
  MUSIC_MENU_ONCE = 9,
  MUSIC_NURSERY = 10,            // the hidden-object round that replaces a skipped minigame
  MUSIC_COMICS1 = 11,            // the comics of the first, third and fourth chapters
  MUSIC_COMICS3 = 12,
  MUSIC_COMICS4 = 13,
};

class CMusicTypeDesc {
 public:
  CMusicTypeDesc();
  virtual ~CMusicTypeDesc();
  CMusicTypeDesc(const CMusicTypeDesc&) = delete;
  CMusicTypeDesc& operator=(const CMusicTypeDesc&) = delete;

  bool IsInterruptible(int id) const;

  int32_t noCrossFade = 0;
  int32_t silent = 0;
  int32_t pause = 0;              // wait a random pause before the next track
  int32_t randomAlternative = 0;  // follow with the alternative type at random
  int32_t once = 0;               // no following track
  int32_t nextType = 0;
  int32_t alternativeType = 0;
  char* slot = nullptr;            // 100-byte heap buffer
  TArray<int32_t> interruptible;  // the types this type may cut short
};

class CMusicManager {
 public:
  static constexpr int kTypeCount = 14;

  CMusicManager();
  virtual ~CMusicManager();
  CMusicManager(const CMusicManager&) = delete;
  CMusicManager& operator=(const CMusicManager&) = delete;

  void Init();
  void Done() { Clear(); }
  void Clear();
  void SetMusicType(int id) { requestedType = id; }
  void SetTrack(const char* file);
  int Update(int ms);
  void Stop(int immediately);
  CMusicTypeDesc* GetTypeDesc(int i);

  TArray<CMusicTypeDesc*> types;
  int32_t currentType = 0;
  int32_t requestedType = 0;
  int32_t pause1 = 0, pause2 = 0;  // pause range in milliseconds
  int32_t playing = 0;
  int32_t pauseCountdown = 0;
  int32_t tracksStarted = 0;
  int32_t fading = 0;
  char* customTrack = nullptr;
  char* playingCustomTrack = nullptr;
  SndSound* customSound = nullptr;

 private:
  int Random();
  void DrawPause();
  void ApplyRequest();
  void PlayType(int i);
  void StopCustom();

  uint32_t random_ = 125423;
};

// The music manager, null while there is none.
extern CMusicManager* g_MusicManager;
