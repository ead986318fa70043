/*
 * Implements the dialog cycle shared by every dialog here. Build lays out the widgets, the frame
 * and the optional stars, and sets a 0.4 s fade-in and a 0.2 s fade-out. Update advances the fade
 * clock and updates the dialog's own widgets only while idle. Draw paints the screen beneath, the
 * veil, the frame, the stars and the widgets, all tinted by the fade factor. A confirm dialog's
 * "ok" or "cancel" sets answer and starts the fade-out; when it ends, OnClosed acts on answer and
 * the dialog pops itself.
 */
#include "app/dialogs.h"

#include <cstring>

#include "app/app_root.h"
#include "app/app_world.h"
#include "app/game.h"
#include "app/game_screen.h"
#include "app/menu_fx.h"
#include "app/menu_main.h"
#include "app/menu_puzzles.h"
#include "graphics/gr.h"
#include "platform/ini.h"
#include "platform/strings.h"
#include "sound/music_manager.h"

UIDialogBase::UIDialogBase() = default;

// Frees the star list the dialog owns; the frame member releases its own sprites in its own
// destructor.
UIDialogBase::~UIDialogBase() {
  delete effects;
  effects = nullptr;
}

void UIDialogBase::Build(const char* ini, const char* const* sections, int n, bool clearSelect,
                         const int (*stars)[8]) {
  // Each section becomes a widget in the normal state; with clearSelect its select field is
  // zeroed.
  for (int i = 0; i < n; ++i) {
    UIWnd* w = AddLayoutWidget(ini, sections[i], UI_STATE_NORMAL);
    if (w && clearSelect) w->select = 0;
  }
  frame.LoadField(ini, "table");
  // stars points to four x, y pairs, and appMakeStars makes one star at each pair.
  if (stars) effects = appMakeStars(*stars);
  // Replacing fade with a fresh MenuFade before setting its times means each Build restarts the
  // cycle from MenuFade's default state.
  fade = MenuFade{};
  fade.fadeIn = 0.4f;
  fade.fadeOut = 0.2f;
  answer = 0;
}

// Stars, music and the screen below keep running in every fade state; only the idle state reaches
// UIWnd::Update, so the dialog's widgets update only between fade-in and fade-out.
int UIDialogBase::Update(int ms) {
  if (effects) effects->UpdateAll(ms);
  appMenuMusic();
  if (updateBelow)
    if (UIWnd* below = appScreenBelow(this)) below->Update(ms);
  // The clock counts seconds: an ms of 25 adds 0.025.
  fade.clock += float(ms) * 0.001f;
  switch (fade.state) {
    case MENU_FADE_IN:
      if (fade.clock >= fade.fadeIn) fade.Start(MENU_FADE_IDLE);
      break;
    case MENU_FADE_IDLE:
      UIWnd::Update(ms);
      break;
    case MENU_FADE_OUT:
      if (fade.clock >= fade.fadeOut) {
        // In the last-frame mode the clock is pinned at fadeOut, so this Draw shows the fully
        // faded dialog and grFlip presents it before OnClosed acts and the pop happens.
        if (closeMode == DIALOG_CLOSE_WITH_LAST_FRAME) {
          fade.clock = fade.fadeOut;
          Draw();
          grFlip();
        } else {
          fade.clock = 0.0f;
        }
        // OnClosed must run before the pop, because it reads answer and other fields of the
        // dialog.
        OnClosed();
        UIAppRootPopScreen(this);
        return 1;  // deleted: nothing of the dialog is touched
      }
      break;
    default:
      break;
  }
  return 1;
}

int UIDialogBase::Draw() {
  // k tints both the veil and the dialog colour; the frame copies that colour so its sprites fade
  // together with the widgets.
  float k = fade.Factor();
  // The screen beneath is drawn first, so the dialog appears over it.
  if (UIWnd* below = appScreenBelow(this)) below->Draw();
  if (veil) appDrawVeil(k);
  SetColor(appFadeColour(k));
  frame.fieldColour = colour;
  frame.Draw();
  if (effects) effects->DrawAll();
  UIWndSprite::Draw();
  return 1;
}

void UIConfirmDialog::BuildConfirm(const char* ini, bool clearSelect, const int (*stars)[8]) {
  const char* sections[3] = {"text", "ok", "cancel"};
  Build(ini, sections, 3, clearSelect, stars);
}

// A null sender counts as an empty name, which matches no button and falls through to
// UIWnd::OnCommand; "escape" is handled like "cancel".
int UIConfirmDialog::OnCommand(UIWnd* sender) {
  const char* c = sender ? sender->name : "";
  if (std::strcmp(c, "ok") == 0) {
    OnOk();
    return 1;
  }
  if (std::strcmp(c, "cancel") == 0 || std::strcmp(c, "escape") == 0) {
    answer = 0;
    fade.Start(MENU_FADE_OUT);
    return 1;
  }
  return UIWnd::OnCommand(sender);
}

void UIConfirmDialog::OnOk() {
  answer = 1;
  fade.Start(MENU_FADE_OUT);
}

namespace {
const int kAbortStars[8] = {188, 120, 618, 126, 185, 418, 613, 422};
const int kExitStars[8] = {628, 125, 613, 423, 189, 119, 189, 418};
const int kPuzzleStars[8] = {190, 124, 615, 124, 193, 422, 615, 409};
const int kSkipStars[8] = {614, 105, 187, 109, 181, 398, 611, 402};
}  // namespace

UIMenuAbortConfirm::UIMenuAbortConfirm() {
  closeMode = DIALOG_CLOSE_WITH_LAST_FRAME;
  BuildConfirm("data/menu/abort_confirm.ini", true, &kAbortStars);
}

void UIMenuAbortConfirm::OnClosed() {
  // Nothing happens on cancel. On confirm, the in-game menu is popped if present, then the game
  // screen (g_GameScreen is cleared before its pop), and the main menu is pushed.
  if (!answer) return;
  if (UIWnd* menu = appFindScreen("MENU_GAME")) UIAppRootPopScreen(menu);
  UIWnd* game = g_GameScreen;
  g_GameScreen = nullptr;
  UIAppRootPopScreen(game);
  UIAppRootPushScreen(new UIMenuMain());
}

UIMenuExitConfirm::UIMenuExitConfirm() {
  closeMode = DIALOG_CLOSE_AT_ONCE;
  BuildConfirm("data/menu/exit_confirm.ini", true, &kExitStars);
}

// This override starts no fade-out, so the MENU_FADE_OUT branch and OnClosed never run for this
// dialog; it removes the main menu and the game, pushes the end-game screen and pops itself last.
void UIMenuExitConfirm::OnOk() {
  // At once, without a fade-out.
  if (UIWnd* menu = appFindScreen("MENU_MAIN")) UIAppRootPopScreen(menu);
  UIWnd* game = g_GameScreen;
  g_GameScreen = nullptr;
  UIAppRootPopScreen(game);
  UIAppRootPushScreen(new UIMenuEndGameScreen());
  UIAppRootPopScreen(this);
}

UIMenuGOTOMapConfirm::UIMenuGOTOMapConfirm() {
  closeMode = DIALOG_CLOSE_AT_ONCE;
  BuildConfirm("data/menu/gotomap_confirm.ini", false, nullptr);
}

void UIMenuGOTOMapConfirm::OnClosed() {
  // The level closes only on confirm.
  if (answer) appWorldCloseLevel();
}

UIMenuPuzzleExitConfirm::UIMenuPuzzleExitConfirm(const char* name) {
  closeMode = DIALOG_CLOSE_WITH_LAST_FRAME;
  updateBelow = false;
  BuildConfirm("data/menu/puzzle_exit_confirm.ini", true, &kPuzzleStars);
  // A null name is stored as an empty string, and the copy is bounded by the 256-byte buffer.
  strCopyN(puzzle, name ? name : "", sizeof puzzle);
}

void UIMenuPuzzleExitConfirm::OnClosed() {
  // On confirm the main menu is pushed with colour 0x00FFFFFF, and then the puzzle gallery is
  // pushed over it, opened with the saved name.
  if (!answer) return;
  UIMenuMain* main = new UIMenuMain();
  UIAppRootPushScreen(main);
  main->SetColor(0x00FFFFFFu);
  UIAppRootPushScreen(new UIMenuPuzzles(puzzle));
}

UIMenuSkipMinigameConfirm::UIMenuSkipMinigameConfirm() {
  closeMode = DIALOG_CLOSE_WITH_LAST_FRAME;
  BuildConfirm("data/menu/minigame_skip.ini", false, &kSkipStars);
}

// The skip is requested at once, while the fade-out is still playing; there is no OnClosed
// override, so nothing more happens when the dialog closes.
void UIMenuSkipMinigameConfirm::OnOk() {
  fade.Start(MENU_FADE_OUT);
  answer = 1;
  appWorldRequestSkipMinigame();
}

UIMenuEndGameScreen::UIMenuEndGameScreen() {
  if (g_MusicManager) g_MusicManager->Stop(0);
  elapsed = 0;
  // duration is in milliseconds; when the key is missing it is 0, and the first Update then quits.
  duration = iniGetInt("data/splash.ini", "endgame", "time", 0);
  const char* file = iniGetString("data/splash.ini", "endgame", "spr", "");
  // An empty spr key leaves picture null, and Draw then skips it.
  picture = file[0] ? grLoadSprite(file, nullptr, 0) : nullptr;
}

UIMenuEndGameScreen::~UIMenuEndGameScreen() {
  grReleaseSprite(picture);
}

int UIMenuEndGameScreen::Update(int ms) {
  // The track is cleared and silence is set on every update, so music stays off for as long as the
  // screen lasts.
  if (g_MusicManager) {
    g_MusicManager->SetTrack(nullptr);
    g_MusicManager->SetMusicType(MUSIC_SILENCE);
  }
  elapsed += ms;
  if (elapsed < duration) {
    UIWnd::Update(ms);
  } else {
    // Once elapsed reaches duration, the screen pops itself and gameQuit sets the flag, so the
    // next gameFrame returns 1.
    UIAppRootPopScreen(this);
    gameQuit();
  }
  return 1;
}

int UIMenuEndGameScreen::Draw() {
  if (picture) grDrawSprite(0, 0, picture, 0);
  UIWndSprite::Draw();
  return 1;
}
