/*
 * Picks and plays background music by type: a request sets requestedType, and Update, given
 * elapsed milliseconds, switches currentType once the requested type may cut the current one
 * short, then replays, pauses or fades out according to that type's flags. Init builds one
 * description per type from kRows and the interrupt lists and reads the pause range from the music
 * script; pauses between tracks are drawn at random from that range. A custom track set by
 * SetTrack plays beside the typed music as its own sound and is reloaded only when its name
 * changes. Until Init runs, types is empty and no typed music plays.
 */
#include "sound/music_manager.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/ini.h"
#include "platform/strings.h"
#include "platform/timer.h"
#include "sound/snd.h"

CMusicManager* g_MusicManager = nullptr;

namespace {

constexpr const char* kMusicScript = "data\\music.ini";

// The game's one manager; it registers itself as g_MusicManager.
CMusicManager s_musicManager;

// Copies the terminator too; a failed allocation aborts.
char* copyText(const char* s) {
  size_t n = std::strlen(s) + 1;
  char* out = static_cast<char*>(std::malloc(n));
  if (!out) std::abort();
  std::memcpy(out, s, n);
  return out;
}

struct TypeRow {
  const char* slot;
  int alternative;
  int silent, pause, randomAlternative, once, noCrossFade;
  int interrupt;  // 0: all types; 1: kInGameList; 2: kFastList; 3: kDetectiveList
};

// One row per music type, in the order of the types.
const TypeRow kRows[CMusicManager::kTypeCount] = {
    {nullptr, 0, 1, 0, 0, 0, 0, 0},  // MUSIC_SILENCE
    {"menu_slot", 0, 0, 0, 0, 0, 0, 0},  // MUSIC_MENU
    {"ingame_slot", 0, 0, 1, 0, 0, 0, 1},  // MUSIC_INGAME
    {"ingame_lab_slot", MUSIC_INGAME, 0, 1, 1, 0, 0, 1},  // MUSIC_INGAME_LAB
    {"detective_slot", MUSIC_INGAME, 0, 1, 1, 0, 0, 1},  // MUSIC_DETECTIVE
    {"minigame_slow_slot", 0, 0, 0, 0, 0, 0, 1},  // MUSIC_MINIGAME_SLOW
    {"minigame_fast_slot", 0, 0, 0, 0, 0, 0, 2},  // MUSIC_MINIGAME_FAST
    {"detective_slot", 0, 0, 0, 0, 0, 0, 3},  // MUSIC_MINIGAME_DETECTIVE
    {"success_slot", 0, 0, 0, 0, 1, 1, 0},  // MUSIC_SUCCESS
    {"menu_slot", 0, 0, 0, 0, 1, 0, 0},  // MUSIC_MENU_ONCE
    {"nursery_slot", 0, 0, 0, 0, 0, 0, 0},  // MUSIC_NURSERY
    {"comics1_slot", 0, 0, 0, 0, 0, 0, 0},  // MUSIC_COMICS1
    {"comics3_slot", 0, 0, 0, 0, 0, 0, 0},  // MUSIC_COMICS3
    {"comics4_slot", 0, 0, 0, 0, 0, 0, 0},  // MUSIC_COMICS4
};

// The current types a request of these rows may cut short: the scene music and the slow
// minigame music leave out the scene types and the slow minigame music; the fast and the
// detective minigame music leave out only themselves. No list holds the success music or the
// one-time menu music, so these always play to their end.
const int kInGameList[] = {MUSIC_SILENCE, MUSIC_MENU,    MUSIC_MINIGAME_FAST, MUSIC_MINIGAME_DETECTIVE,
                           MUSIC_NURSERY, MUSIC_COMICS1, MUSIC_COMICS3,       MUSIC_COMICS4};
const int kFastList[] = {MUSIC_SILENCE,   MUSIC_MENU,          MUSIC_INGAME,             MUSIC_INGAME_LAB,
                         MUSIC_DETECTIVE, MUSIC_MINIGAME_SLOW, MUSIC_MINIGAME_DETECTIVE, MUSIC_NURSERY,
                         MUSIC_COMICS1,   MUSIC_COMICS3,       MUSIC_COMICS4};
const int kDetectiveList[] = {MUSIC_SILENCE,   MUSIC_MENU,          MUSIC_INGAME,        MUSIC_INGAME_LAB,
                              MUSIC_DETECTIVE, MUSIC_MINIGAME_SLOW, MUSIC_MINIGAME_FAST, MUSIC_NURSERY,
                              MUSIC_COMICS1,   MUSIC_COMICS3,       MUSIC_COMICS4};

}  // namespace

CMusicTypeDesc::CMusicTypeDesc() {
  // Init copies slot names into this zeroed 100-byte buffer with strCopyN, so the silence row
  // keeps an empty name.
  slot = static_cast<char*>(std::calloc(100, 1));
  if (!slot) std::abort();
  interruptible.Reserve(14);
}

CMusicTypeDesc::~CMusicTypeDesc() { std::free(slot); }

bool CMusicTypeDesc::IsInterruptible(int id) const {
  for (int i = 0; i < interruptible.count; ++i) {
    if (interruptible[i] == id) return true;
  }
  return false;
}

CMusicManager::CMusicManager() {
  types.Reserve(kTypeCount);
  // Only the first manager registers; the destructor unregisters only while it is still the
  // registered one.
  if (!g_MusicManager) g_MusicManager = this;
}

CMusicManager::~CMusicManager() {
  for (int i = 0; i < types.count; ++i) delete types[i];
  types.Free();
  std::free(customTrack);
  std::free(playingCustomTrack);
  if (g_MusicManager == this) g_MusicManager = nullptr;
}

namespace {

// Seconds from the music script as milliseconds, limited to the int range.
int pauseMs(int seconds) {
  // kMax is 2147483, so the product with 1000 stays in the int range, e.g. 5 gives 5000.
  constexpr int kMax = INT32_MAX / 1000;
  return (seconds < -kMax ? -kMax : seconds > kMax ? kMax : seconds) * 1000;
}

}  // namespace

int CMusicManager::Random() {
  // The unsigned state wraps modulo 2^32; bits 16 to 30 give a result from 0 to 32767.
  random_ = random_ * 214013u + 2531011u;
  return int((random_ >> 16) & 0x7fff);
}

void CMusicManager::DrawPause() {
  // e.g. pause1 2000, pause2 6000 and Random 16384 give 2000 + 16384 * 4000 / 32768 = 4000; a
  // reversed range gives pause1, and 64-bit math keeps the product from overflowing.
  int64_t range = int64_t(pause2) - pause1;
  if (range < 0) range = 0;
  pauseCountdown = int(pause1 + (int64_t(Random()) * range) / 32768);
}

void CMusicManager::StopCustom() {
  std::free(playingCustomTrack);
  playingCustomTrack = nullptr;
  sndRelease(customSound);
  customSound = nullptr;
}

void CMusicManager::Clear() {
  // The immediate stop comes first, then every type description is deleted, so types stays empty
  // until Init.
  Stop(1);
  std::free(customTrack);
  customTrack = nullptr;
  StopCustom();
  currentType = requestedType = 0;
  pause1 = pause2 = 0;
  playing = pauseCountdown = tracksStarted = fading = 0;
  for (int i = 0; i < types.count; ++i) delete types[i];
  types.Clear();
}

void CMusicManager::Init() {
  Clear();
  random_ = uint32_t(int64_t(timerGetTime()));
  // Deviation: pauses are limited to what fits in milliseconds (a damaged file would overflow).
  pause1 = pauseMs(iniGetInt(kMusicScript, "main", "pause1", 0));
  pause2 = pauseMs(iniGetInt(kMusicScript, "main", "pause2", 0));
  DrawPause();
  for (int id = 0; id < kTypeCount; ++id) {
    const TypeRow& row = kRows[id];
    auto* d = new CMusicTypeDesc();
    d->silent = row.silent;
    d->pause = row.pause;
    d->randomAlternative = row.randomAlternative;
    d->once = row.once;
    d->noCrossFade = row.noCrossFade;
    // A type follows itself, so its track repeats unless the random alternative is chosen.
    d->nextType = id;
    d->alternativeType = row.alternative;
    if (row.slot) strCopyN(d->slot, row.slot, 100);
    const int* list = nullptr;
    int n = 0;
    if (row.interrupt == 1) list = kInGameList, n = int(sizeof kInGameList / sizeof(int));
    if (row.interrupt == 2) list = kFastList, n = int(sizeof kFastList / sizeof(int));
    if (row.interrupt == 3) list = kDetectiveList, n = int(sizeof kDetectiveList / sizeof(int));
    if (list) {
      for (int i = 0; i < n; ++i) d->interruptible.Add(list[i]);
    } else {
      // Rows with interrupt 0 accept any current type, themselves included.
      for (int i = 0; i < kTypeCount; ++i) d->interruptible.Add(i);
    }
    types.Add(d);
  }
}

CMusicTypeDesc* CMusicManager::GetTypeDesc(int i) { return i >= 0 && i < types.count ? types[i] : nullptr; }

void CMusicManager::SetTrack(const char* file) {
  std::free(customTrack);
  customTrack = file && *file ? copyText(file) : nullptr;
}

void CMusicManager::PlayType(int i) {
  CMusicTypeDesc* d = GetTypeDesc(i);
  if (!d) return;
  if (!d->silent) {
    ++tracksStarted;
    fading = 0;
    // Types without cross-fade start without SND_FADE_IN.
    musicPlay(d->slot, d->noCrossFade ? SND_FADE_OUT_END : SND_FADE_IN | SND_FADE_OUT_END, 0, nullptr);
  } else if (playing && !fading) {
    musicFadeOut(SND_FADE_TIMED);
    fading = 1;
  }
}

void CMusicManager::ApplyRequest() {
  CMusicTypeDesc* requested = GetTypeDesc(requestedType);
  // A request that may not cut the current type short is retried every Update, since currentType
  // still differs from requestedType, and applies once the track ends.
  if (requested && playing && !requested->IsInterruptible(currentType)) return;  // waits for the track to end
  DrawPause();
  // Each switch draws a new pause and restarts the track count.
  tracksStarted = 0;
  currentType = requestedType;
  if (requested && !requested->silent) {
    PlayType(currentType);
  } else if (requested && playing && !fading) {
    musicFadeOut(SND_FADE_TIMED);
    fading = 1;
  }
  // playing is refreshed right away, so the same Update sees a track just started.
  playing = musicIsPlaying() ? 1 : 0;
}

int CMusicManager::Update(int ms) {
  playing = musicIsPlaying() ? 1 : 0;
  if (currentType != requestedType) ApplyRequest();
  if (CMusicTypeDesc* d = GetTypeDesc(currentType)) {
    if (d->silent) {
      if (playing && !fading) {
        musicFadeOut(SND_FADE_TIMED);
        fading = 1;
      }
    } else if (!playing && !d->once) {
      bool go = true;
      if (d->pause) {
        // The countdown runs in milliseconds; when it expires a new pause is drawn for the next
        // gap.
        pauseCountdown -= ms;
        if (pauseCountdown > 0) go = false;
        else DrawPause();
      }
      if (go) {
        int following = d->nextType;
        // (Random() * 2) >> 15 is 0 for results below 16384, so about half the time the
        // alternative type plays, e.g. 20000 gives 1 and keeps nextType.
        if (d->randomAlternative && (Random() * 2) >> 15 == 0) following = d->alternativeType;
        PlayType(following);
      }
    }
  }
  // An empty or cleared custom track stops the custom sound.
  if (!customTrack || !*customTrack) {
    StopCustom();
  } else if (!playingCustomTrack || std::strcmp(playingCustomTrack, customTrack) != 0) {
    StopCustom();
    playingCustomTrack = copyText(customTrack);
    customSound = sndLoad(playingCustomTrack, 0);
    if (customSound) sndPlay(customSound, 1);
  }
  return 1;
}

void CMusicManager::Stop(int immediately) {
  if (!immediately) {
    // A gentle stop requests silence and lets Update fade the music; silence accepts every current
    // type, so it applies at once.
    requestedType = 0;
    Update(0);
    return;
  }
  // An immediate stop fades out with no time and resets type, pause and flags.
  musicFadeOut(0);
  DrawPause();
  tracksStarted = 0;
  currentType = requestedType = 0;
  playing = fading = 0;
}
