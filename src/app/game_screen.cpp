/*
 * Routes input to the two world screens and draws their layers. Key-down, key-up and mouse-move go
 * through a fixed chain: tips first, then the desktop root, then the world, all skipped while the
 * screen has a child window. Update advances the tips, the desktop and the world by a fixed 25 on
 * each call. UIGame registers itself in g_GameScreen and handles Escape; UIGamePuzzle registers in
 * g_PuzzleScreen and asks for confirmation before leaving.
 */
#include "app/game_screen.h"

#include "app/app_root.h"
#include "app/app_world.h"
#include "app/dialogs.h"
#include "app/game.h"
#include "app/menu_main.h"
#include "app/menu_puzzles.h"
#include "app/tips.h"
#include "platform/settings.h"
#include "platform/strings.h"
#include "platform/syswindow.h"
#include "sound/snd.h"
#include "ui/ui_wnd.h"

namespace {

void applyPlayerVolumes() {
  // Reads the current player from main/cur_player, makes it the profile player, and applies its
  // sound and music volumes to the two groups, each starting from 1.
  char player[256] = {};
  gameIniGetString("main", "cur_player", player, sizeof player);
  profileSetPlayer(player);
  float s = 1.0f, m = 1.0f;
  profileGetFloat(player, "SoundVolume", &s, 0.0f, 1.0f, 1.0f);
  profileGetFloat(player, "MusicVolume", &m, 0.0f, 1.0f, 1.0f);
  sndSetMasterVolume(s, SND_GROUP_SOUND);
  sndSetMasterVolume(m, SND_GROUP_MUSIC);
}

bool hasChild(const UIWnd* w) {
  // Only the first child slot is checked.
  return w->children[0] != nullptr;
}

}  // namespace

UIGame::UIGame() {
  applyPlayerVolumes();
}

void UIGame::Open() {
  UIGame* game = new UIGame();
  g_GameScreen = game;
  UIAppRootPushScreen(game);
  // The game starts on the stack: a finished game's profile replaces this screen by the main
  // menu at once.
  appWorldStartGame();
  // game is only compared as a pointer; it is used only if it is still the registered game screen.
  if (g_GameScreen == game && g_AppRoot) g_AppRoot->RefreshWorldHover(game);
}

UIGame::~UIGame() {
  if (g_GameScreen == this) g_GameScreen = nullptr;
}

void UIGameScreenBase::RouteKeyDown(int key, uint32_t lParam) {
  // The tips see each key first. When they pass it on (nonzero), the desktop gets it, and the
  // world gets it if the desktop does not. When a tip keeps it, a mouse button still reaches the
  // world, but at APP_NO_POSITION so it hits nothing; other keys stop here.
  if (g_Tips.OnMouseDown(key, lParam)) {
    if (!(g_Desktop && g_Desktop->OnKeyDown(key, lParam))) appWorldKeyDown(key, lParam);
  } else if (key == UI_KEY_MOUSE_LEFT || key == UI_KEY_MOUSE_RIGHT) {
    appWorldKeyDown(key, APP_NO_POSITION);
  }
}

int UIGame::OnKeyDown(int key, uint32_t lParam) {
  if (hasChild(this)) return 1;
  // During the map's comics Escape opens nothing; at the end of the game it replaces the game
  // screen by the main menu; otherwise it pushes the in-game menu.
  if (key == APP_KEY_ESCAPE) {
    if (appWorld() && appWorldMapComicsPlaying()) {
      // No menu over the map's comics.
    } else if (appWorld() && appWorldMapEndOfGame()) {
      UIWnd* game = g_GameScreen;
      g_GameScreen = nullptr;
      UIAppRootPopScreen(game);
      UIAppRootPushScreen(new UIMenuMain());
    } else {
      UIAppRootPushScreen(new UIMenuGame());
    }
  }
  // The screen may be gone now: nothing of it is touched below.
  RouteKeyDown(key, lParam);
  return 1;
}

int UIGameScreenBase::OnKeyUp(int key, uint32_t lParam) {
  if (hasChild(this)) return 1;
  if (g_Tips.OnMouseUp(key, lParam)) {
    if (!(g_Desktop && g_Desktop->OnKeyUp(key, lParam))) appWorldKeyUp(key, lParam);
  } else if (key == UI_KEY_MOUSE_LEFT || key == UI_KEY_MOUSE_RIGHT) {
    appWorldKeyUp(key, APP_NO_POSITION);
  }
  return 1;
}

int UIGame::OnChar(int ch, uint32_t lParam) {
  if (hasChild(this)) return 1;
  if (g_Desktop) g_Desktop->OnChar(ch, lParam);
  // Every character goes to the desktop. Once the typed word matches the developer word and a
  // world exists, the level-up cheat runs.
  if (sysTypedWordMatch(APP_DEVELOPER_WORD) && appWorld()) appWorldCheatLevelUp();
  return 1;
}

int UIGameScreenBase::OnMouseMove(uint32_t wParam, uint32_t lParam) {
  if (hasChild(this)) return 1;
  // The world receives 0 in place of wParam, with only the packed position in lParam.
  if (!(g_Desktop && g_Desktop->OnMouseMove(wParam, lParam))) appWorldMouseMove(0, lParam);
  return 1;
}

int UIGameScreenBase::Update(int) {
  if (hasChild(this)) return 1;
  // The ms argument is ignored: tips, desktop and world always advance by 25, the step length
  // gameFrame uses.
  g_Tips.Update(25);
  if (g_Desktop) g_Desktop->Update(25);
  appWorldUpdate(25);
  return 1;
}

int UIGame::Draw() {
  if (g_Desktop) g_Desktop->Draw();
  // Layers are drawn bottom to top. In a level with a minigame, the targets go under it and the
  // corner HUD is skipped; without one, the targets and the corner go above it. Outside a level (a
  // current level below 0) only the map HUD is drawn.
  if (appWorld()) {
    appWorldDraw(APP_DRAW_SCENE);
    if (appWorldCurrentLevel() >= 0) {
      appWorldDraw(APP_DRAW_HUD_BACKGROUND);
      bool minigame = appWorldIsMinigameActive() != 0;
      if (minigame) appWorldDraw(APP_DRAW_TARGETS);
      appWorldDraw(APP_DRAW_MINIGAME);
      if (!minigame) {
        appWorldDraw(APP_DRAW_TARGETS);
        appWorldDraw(APP_DRAW_HUD_CORNER);
      }
      appWorldDraw(APP_DRAW_HUD_PANEL);
      appWorldDraw(APP_DRAW_HUD_BUTTONS);
      appWorldDraw(APP_DRAW_INVENTORY);
    } else {
      appWorldDraw(APP_DRAW_MAP_HUD);
    }
  }
  // These layers are drawn whether or not a world exists.
  appWorldDraw(APP_DRAW_OVERLAY);
  appWorldDraw(APP_DRAW_EFFECTS);
  appWorldDraw(APP_DRAW_LEVEL_EFFECT);
  appWorldDraw(APP_DRAW_BUBBLES);
  g_Tips.Draw();
  appWorldDraw(APP_DRAW_FADE);
  appWorldDraw(APP_DRAW_HUD);
  appWorldDraw(APP_DRAW_CARRIED_OBJECT);
  return 1;
}

UIGamePuzzle::UIGamePuzzle(const char* id) {
  strCopyN(identifier, id ? id : "", sizeof identifier);
  appWorldStartReplay(identifier);
  // Only the first puzzle screen registers; one created while another is registered does not
  // replace it.
  if (!g_PuzzleScreen) g_PuzzleScreen = this;
}

UIGamePuzzle::~UIGamePuzzle() {
  if (g_PuzzleScreen == this) g_PuzzleScreen = nullptr;
}

int UIGamePuzzle::OnKeyDown(int key, uint32_t lParam) {
  if (hasChild(this)) return 1;
  if (key == APP_KEY_ESCAPE) UIAppRootPushScreen(new UIMenuPuzzleExitConfirm(identifier));
  RouteKeyDown(key, lParam);
  return 1;
}

int UIGamePuzzle::OnChar(int ch, uint32_t lParam) {
  if (hasChild(this)) return 1;
  if (g_Desktop) g_Desktop->OnChar(ch, lParam);
  return 1;
}

// Draws fewer layers than UIGame: there is no HUD background, targets, corner, inventory, map HUD
// or APP_DRAW_HUD.
int UIGamePuzzle::Draw() {
  if (g_Desktop) g_Desktop->Draw();
  if (appWorld()) {
    appWorldDraw(APP_DRAW_SCENE);
    if (appWorldCurrentLevel() >= 0) {
      appWorldDraw(APP_DRAW_MINIGAME);
      appWorldDraw(APP_DRAW_HUD_PANEL);
      appWorldDraw(APP_DRAW_HUD_BUTTONS);
    }
  }
  appWorldDraw(APP_DRAW_OVERLAY);
  appWorldDraw(APP_DRAW_EFFECTS);
  appWorldDraw(APP_DRAW_LEVEL_EFFECT);
  appWorldDraw(APP_DRAW_BUBBLES);
  g_Tips.Draw();
  appWorldDraw(APP_DRAW_FADE);
  appWorldDraw(APP_DRAW_CARRIED_OBJECT);
  return 1;
}

void UIGamePuzzle::AskExit() {
  // Acts on the registered puzzle screen, not on a chosen instance, and does nothing when none is
  // registered.
  if (g_PuzzleScreen) UIAppRootPushScreen(new UIMenuPuzzleExitConfirm(g_PuzzleScreen->identifier));
}

void UIGamePuzzle::ReturnToPuzzleMenu() {
  if (!g_PuzzleScreen) return;
  char id[256];
  // The identifier is copied into a local buffer before the menus are pushed, and that copy is
  // what the gallery receives.
  strCopyN(id, g_PuzzleScreen->identifier, sizeof id);
  UIMenuMain* main = new UIMenuMain();
  UIAppRootPushScreen(main);
  main->SetColor(0x00FFFFFFu);
  UIAppRootPushScreen(new UIMenuPuzzles(id));
}
