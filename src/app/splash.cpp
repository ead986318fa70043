/*
 * Runs the start of each session. The splash pictures listed in data/splash.ini show one after
 * another, each for its own time. The first screen then loads all world data inside a single
 * Update call, redrawing the whole screen stack at each progress step. After loading it waits for
 * a key, or 7 seconds, before replacing itself with the main menu, with player creation pushed on
 * top when no player exists. Default high scores are seeded before the world data loads.
 */
#include "app/splash.h"

#include "app/app_root.h"
#include "app/app_world.h"
#include "app/game.h"
#include "app/menu_main.h"
#include "app/menu_player.h"
#include "graphics/gr.h"
#include "platform/ini.h"
#include "platform/settings.h"
#include "platform/syswindow.h"
#include "platform/strings.h"
#include "sound/music_manager.h"
#include "sound/snd.h"

// When set, the hook receives each progress value right after the bar gets it.
void (*g_FirstScreenProgressHook)(float value) = nullptr;

namespace {
constexpr const char* kSplashIni = "data/splash.ini";
constexpr const char* kFirstIni = "data/menu/first.ini";
}  // namespace

UIMenuSplashScreen::UIMenuSplashScreen() {
  count = iniGetInt(kSplashIni, "splash", "num", 0);
  NextSplash();
}

UIMenuSplashScreen::~UIMenuSplashScreen() {
  grReleaseSprite(picture);
}

// Reads the splash<next>_time and splash<next>_spr keys, releases the previous picture, then
// advances next. Once next reaches count the call does nothing.
void UIMenuSplashScreen::NextSplash() {
  if (next >= count) return;
  char key[32];
  elapsed = 0;
  strFormat(key, sizeof key, "splash%d_time", next);
  time = iniGetInt(kSplashIni, "splash", key, 0);
  grReleaseSprite(picture);
  picture = nullptr;
  strFormat(key, sizeof key, "splash%d_spr", next);
  const char* file = iniGetString(kSplashIni, "splash", key, "");
  picture = file[0] ? grLoadSprite(file, nullptr, 0) : nullptr;
  ++next;
}

// elapsed is compared before it grows. A 3000 ms splash at 16 ms frames therefore advances on the
// first frame after elapsed reaches 3008. With num 0 the first call goes straight to the first
// screen.
int UIMenuSplashScreen::Update(int ms) {
  if (elapsed < time) {
    elapsed += ms;
  } else if (next < count) {
    NextSplash();
  } else {
    done = 1;
    UIAppRootPopScreen(this);
    UIAppRootPushScreen(new UIFirstScreen());
    // The root's current index is set to its last child.
    if (g_AppRoot) g_AppRoot->current = int8_t(g_AppRoot->CountChildren() - 1);
  }
  return 1;
}

int UIMenuSplashScreen::Draw() {
  if (picture) grDrawSprite(0, 0, picture, 0);
  return 1;
}

UIFirstScreen::UIFirstScreen() {
  const char* sections[4] = {"Loading", "PressAnyKey", "Progress", "Fon"};
  const int states[4] = {UI_STATE_NORMAL, UI_STATE_NORMAL, UI_STATE_IGNORE, UI_STATE_IGNORE};
  for (int i = 0; i < 4; ++i) AddLayoutWidget(kFirstIni, sections[i], states[i]);
  // "PressAnyKey" stays disabled until loading has finished.
  if (UIWnd* w = FindChild("PressAnyKey")) w->disabled = 1;

  // The game-wide volumes are applied first. The current player's profile values, read with these
  // as their defaults, are applied afterwards.
  float sound = iniGetFloat("game.ini", "main", "SoundVolume", 0.0f);
  float music = iniGetFloat("game.ini", "main", "MusicVolume", 0.0f);
  sndSetMasterVolume(sound, SND_GROUP_SOUND);
  sndSetMasterVolume(music, SND_GROUP_MUSIC);
  char player[256] = {};
  gameIniGetString("main", "cur_player", player, sizeof player);
  profileSetPlayer(player);
  float s = sound, m = music;
  profileGetFloat(player, "SoundVolume", &s, 0.0f, 1.0f, sound);
  profileGetFloat(player, "MusicVolume", &m, 0.0f, 1.0f, music);
  sndSetMasterVolume(s, SND_GROUP_SOUND);
  sndSetMasterVolume(m, SND_GROUP_MUSIC);
  finished = 0;
  sinceFinished = 0;
}

// Keys are ignored until loading finishes. The first key after that swaps this screen for the main
// menu.
int UIFirstScreen::OnKeyDown(int, uint32_t) {
  if (!finished) return 1;
  UIAppRootPopScreen(this);
  UIAppRootPushScreen(new UIMenuMain());
  if (profileCountPlayers() == 0) UIAppRootPushScreen(new UIMenuPlayerCreate());
  return 1;
}

// Update blocks until the whole load ends, so each step draws and flips the frame itself.
// Otherwise the bar would never be seen moving.
void UIFirstScreen::ShowProgress(float p) {
  if (UIWnd* bar = FindChild("Progress")) bar->SetValue(p);
  if (g_FirstScreenProgressHook) g_FirstScreenProgressHook(p);
  if (g_AppRoot)
    g_AppRoot->Draw();
  else
    Draw();
  grFlip();
}

// The first call performs the entire load. Without a world only 0.0 and 1.0 are shown. Later calls
// only count time toward the automatic continue.
int UIFirstScreen::Update(int ms) {
  if (!finished) {
    ShowProgress(0.0f);
    SeedDefaultScores();
    if (appWorld()) {
      appWorldClear();
      ShowProgress(0.1f);
      sndLoadScriptFile("data\\music.ini");
      sndLoadScriptFile("data\\sound.ini");
      if (g_MusicManager) g_MusicManager->Init();
      appWorldSetLoadRuntimeState();
      ShowProgress(0.2f);
      appWorldLoadScript("data\\test.tsf");
      ShowProgress(0.3f);
      appWorldLoadResources();
      ShowProgress(0.4f);
      appWorldLoadDiaryPages();
      ShowProgress(0.5f);
      char start[256];
      strCopyN(start, iniGetString("game.ini", "main", "StartLevelName", ""), sizeof start);
      appWorldActivateLevel(start);
      ShowProgress(0.6f);
      appWorldActivateLevel("ChangeMinigame01");
      // The replacement round's scene is activated for its pictures only: the current level
      // goes back to the start level (none by default), or a new game would open inside it.
      appWorldActivateLevel(start);
      appWorldCreateControlPoint();
      appWorldAddAnimation("data\\2-1.anm");
      appWorldAddAnimation("data\\3-1.anm");
      appWorldAddAnimation("data\\4-1.anm");
      appWorldAddAnimation("data\\5-1.anm");
      ShowProgress(0.7f);
      // The animation that data\1-1.anm adds is passed on for the comics.
      appWorldLoadComics(appWorldAddAnimation("data\\1-1.anm"));
      ShowProgress(0.8f);
      appWorldSoundsOn();
      ShowProgress(0.9f);
    }
    ShowProgress(1.0f);
    // Deviation: a key pressed during the blocking load is dropped; only one after it opens the main menu.
    sysDropPendingInput();
    finished = 1;
    if (UIWnd* w = FindChild("PressAnyKey")) w->disabled = 0;
    if (UIWnd* w = FindChild("Loading")) w->disabled = 1;
    return 1;
  }
  sinceFinished += ms;
  // After 7000 ms the screen continues as if a key had been pressed.
  if (sinceFinished >= 7000) OnKeyDown(1, 0);
  return 1;
}

int UIFirstScreen::Draw() {
  UIWnd::Draw();
  return 1;
}

// Seeding happens only while name_1 is empty. Then all ten scores and names are copied from
// [dflt_scores], and a missing default key gives 0 or an empty name.
void SeedDefaultScores() {
  char name[1024] = {};
  scoresGetString("default", "name_1", name, sizeof name);
  if (name[0]) return;
  for (int i = 1; i <= 10; ++i) {
    char key[32];
    strFormat(key, sizeof key, "scores_%d", i);
    scoresSetInt("default", key, iniGetInt("data/menu/scores.ini", "dflt_scores", key, 0));
    strFormat(key, sizeof key, "name_%d", i);
    char value[256];
    strCopyN(value, iniGetString("data/menu/scores.ini", "dflt_scores", key, ""), sizeof value);
    scoresSetString("default", key, value);
  }
}
