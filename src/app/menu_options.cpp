/*
 * Builds the options dialog from options.ini and applies each control change as soon as it is
 * made. The constructor loads the widgets, the frame and the stars, then shows the current
 * player's stored volumes, the display mode and the tips setting. OnCommand writes each slider or
 * switch straight to the profile and to the sound or graphics system. Update re-reads the display
 * mode only when the root's full-screen toggle count has moved. ShowItem is the one place that
 * changes which item a two-position switch shows.
 */
#include "app/menu_options.h"

#include "app/app_root.h"
#include "app/game.h"
#include "app/menu_fx.h"
#include "graphics/gr.h"
#include "platform/ini.h"
#include "platform/settings.h"
#include "platform/strings.h"
#include "sound/snd.h"

namespace {
const int kOptionsStars[8] = {223, 54, 585, 47, 577, 543, 228, 531};
const char* const kOptionsIni = "data/menu/options.ini";

void currentPlayer(char* out, int size) {
  gameIniGetString("main", "cur_player", out, size);
}
}  // namespace

UIMenuOptions::UIMenuOptions() {
  closeMode = DIALOG_CLOSE_AT_ONCE;
  iniCacheFree();
  iniCacheInit();
  const char* sections[] = {"strcaption", "strsound", "sound", "strmusic", "music", "screenmode", "tips", "ok"};
  for (int i = 0; i < 8; ++i) {
    // Only the caption ignores input, and select is cleared on every widget.
    UIWnd* w = AddLayoutWidget(kOptionsIni, sections[i], i == 0 ? UI_STATE_IGNORE : UI_STATE_NORMAL);
    if (w) w->select = 0;
  }
  frame.LoadField(kOptionsIni, "table");
  effects = appMakeStars(kOptionsStars);

  char player[256] = {};
  currentPlayer(player, sizeof player);
  profileSetPlayer(player);
  // The sliders start at the stored volumes, or at the current master volume when none is stored.
  // Unlike the main menu, the sound system is not changed here.
  float s = sndGetMasterVolume(SND_GROUP_SOUND), m = sndGetMasterVolume(SND_GROUP_MUSIC);
  profileGetFloat(player, "SoundVolume", &s, 0.0f, 1.0f, s);
  profileGetFloat(player, "MusicVolume", &m, 0.0f, 1.0f, m);
  if (UIWnd* w = FindChild("sound")) w->SetValue(s);
  if (UIWnd* w = FindChild("music")) w->SetValue(m);
  ShowScreenMode();
  // Starting from the root's current count means Update reacts only to toggles made later.
  if (g_AppRoot) togglesShown = g_AppRoot->fullScreenToggles;
  profileSetPlayer(player);
  int t = 1;
  // Tips defaults to 1. A value of 1 shows item 0 of the switch and a value of 0 shows item 1.
  profileGetInt(player, "Tips", &t, 0, 1, 1);
  ShowItem(FindChild("tips"), t ? 0 : 1);
  fade = MenuFade{};
}

int UIMenuOptions::OnCommand(UIWnd* sender) {
  const char* c = sender ? sender->name : "";
  char player[256] = {};
  if (StrCmpNoCase(c, "sound") == 0 || StrCmpNoCase(c, "music") == 0) {
    bool sound = StrCmpNoCase(c, "sound") == 0;
    currentPlayer(player, sizeof player);
    profileSetPlayer(player);
    float v = sender->GetValue();
    // The profile and the master volume get the same value in one step, so nothing is left to save
    // when the menu closes.
    profileSetFloat(player, sound ? "SoundVolume" : "MusicVolume", v);
    sndSetMasterVolume(v, sound ? SND_GROUP_SOUND : SND_GROUP_MUSIC);
    return 1;
  }
  if (StrCmpNoCase(c, "screenmode") == 0) {
    int gw = 0, gh = 0, bpp = 0, fs = 0;
    grGetMode(gw, gh, bpp, fs);
    // Graphics are re-initialised at the same size and depth with the full-screen flag inverted:
    // fs=1 passes 0 and fs=0 passes 1. The switch item is not touched and keeps the position the
    // click gave it.
    grInit(gw, gh, bpp, fs ? 0 : 1, nullptr);
    return 1;
  }
  if (StrCmpNoCase(c, "tips") == 0) {
    currentPlayer(player, sizeof player);
    profileSetPlayer(player);
    int t = 1;
    profileGetInt(player, "Tips", &t, 0, 1, 1);
    // The stored value is flipped, so 1 becomes 0 and 0 becomes 1; it is read back first with a
    // default of 1.
    profileSetInt(player, "Tips", t == 0 ? 1 : 0);
    return 1;
  }
  if (StrCmpNoCase(c, "ok") == 0 || StrCmpNoCase(c, "escape") == 0) {
    // Nothing is saved on closing, because every change was stored when it was made.
    fade.Start(MENU_FADE_OUT);
    return 1;
  }
  // back is consumed without any effect.
  if (StrCmpNoCase(c, "back") == 0) return 1;
  return UIWnd::OnCommand(sender);
}

int UIMenuOptions::Update(int ms) {
  // Deviation: the screen-mode switch follows Alt+Enter toggles made while the menu is open (the display's mode).
  if (g_AppRoot && g_AppRoot->fullScreenToggles != togglesShown) {
    togglesShown = g_AppRoot->fullScreenToggles;
    ShowScreenMode();
  }
  return UIDialogBase::Update(ms);
}

void UIMenuOptions::ShowScreenMode() {
  int gw = 0, gh = 0, bpp = 0, fs = 0;
  grGetMode(gw, gh, bpp, fs);
  // The first item is full screen, the second the window.
  const int item = fs ? 0 : 1;
  UIWnd* w = FindChild("screenmode");
  // The item is changed only when it differs, so a switch that already shows the right item keeps
  // its look.
  if (w && w->current != item) ShowItem(w, item);
}

void UIMenuOptions::ShowItem(UIWnd* w, int item) {
  if (!w) return;
  // Items left pressed or lit by an earlier click would be passed over by the selection.
  for (int i = 0; w->children[i]; ++i) w->children[i]->state = UI_STATE_NORMAL;
  w->SelectChild(item, 0);
  // Selecting lights the item; the label keeps the look the mouse gave the switch.
  if (UIWnd* label = w->GetCurrentChild()) label->state = w->state;
}
