/*
 * Builds the two menus that share the animated backdrop, the title screen and the in-game menu,
 * and routes their button commands. BuildBackdrop loads the layout widgets, the four hair
 * animations and the tail sprite. Update scrolls the back_0/back_0_1 strip, advances the hair
 * timers and then updates the child widgets. Each menu's Draw paints the scenery widgets, the hair
 * and the tail in a fixed layering before its buttons. The main menu also applies the current
 * player's stored volumes when it is built, and each command either pushes a sub-menu, pops this
 * screen or falls through to UIWnd::OnCommand.
 */
#include "app/menu_main.h"

#include <initializer_list>

#include "app/app_root.h"
#include "app/app_world.h"
#include "app/dialogs.h"
#include "app/game.h"
#include "app/game_screen.h"
#include "app/menu_options.h"
#include "app/menu_player.h"
#include "app/menu_puzzles.h"
#include "app/menu_scores.h"
#include "graphics/gr.h"
#include "platform/settings.h"
#include "platform/strings.h"
#include "sound/snd.h"

namespace {
// UIMenuMain uses all four files; UIMenuGame passes its own file for hair 0 and takes hairs 1 to 3
// from here.
const char* const kHairFiles[4] = {"data/menu/HairsAnim/anim_cuts.tga", "data/menu/HairsAnim/anim_cuts1.tga",
                                   "data/menu/HairsAnim/anim_cuts2.tga", "data/menu/HairsAnim/anim_cuts3.tga"};
// Scenery drawn first by both menus, in this order. back_6 is left out because it is drawn between
// hair 0 and the other three hairs.
const char* const kBack[] = {"back_0", "back_0_1", "back_1", "back_2", "back_3", "back_4", "back_5"};
}  // namespace

// Only the sprites loaded in BuildBackdrop are released here, and their pointers are nulled.
UIMenuBackdrop::~UIMenuBackdrop() {
  grReleaseSprite(tail);
  for (CSprite*& h : hair) {
    grReleaseSprite(h);
    h = nullptr;
  }
  tail = nullptr;
}

void UIMenuBackdrop::BuildBackdrop(const char* ini, const char* firstHair, const char* const* sections,
                                   const int* states, int n) {
  // sections and states are parallel arrays of n entries, and each section of the ini becomes one
  // child widget with that state.
  for (int i = 0; i < n; ++i) AddLayoutWidget(ini, sections[i], states[i]);
  for (int i = 0; i < 4; ++i) {
    hair[i] = grLoadSprite(i == 0 ? firstHair : kHairFiles[i], nullptr, 0);
    grSpriteSetFrames(hair[i], 1000, 12);
    hairTimer[i] = 0;
  }
  tail = grLoadSprite("data/menu/munu_tail.tga", nullptr, 0);
  scroll = 0.0f;
}

int UIMenuBackdrop::Update(int ms) {
  appMenuMusic();
  // The strip moves left by 0.01 px per ms, which is 10 px a second; a 16 ms frame takes 0.16 from
  // scroll.
  scroll -= float(ms) * 0.01f;
  UIWnd* b0 = FindChild("back_0");
  UIWnd* b1 = FindChild("back_0_1");
  if (b0 && b1) {
    b0->x = int16_t(int(scroll));
    int w = b0->sprites[UI_STATE_IGNORE] ? b0->sprites[UI_STATE_IGNORE]->width : 0;
    // back_0 was already placed with the unwrapped value this frame. Wrapping by one tile width
    // keeps scroll within (-w, 0]: with w=800 a scroll of -800.3 becomes -0.3.
    if (scroll <= float(-w)) scroll += float(w);
    // back_0_1 follows straight after back_0, so the two tiles cover the screen without a gap as
    // they scroll.
    b1->x = int16_t(b0->x + w);
  }
  for (int i = 0; i < 4; ++i) {
    hairTimer[i] += ms;
    int ft = grSpriteGetFrameTime(hair[i]);
    // The timer is passed to the draw calls as the animation time. Taking it modulo the frame time
    // keeps it bounded: ft=1000 and a timer of 1016 give 16. The ft > 0 test avoids dividing by
    // zero.
    if (ft > 0 && hairTimer[i] > ft) hairTimer[i] %= ft;
  }
  UIWnd::Update(ms);
  return 1;
}

void UIMenuBackdrop::DrawWidget(const char* name) {
  if (UIWnd* w = FindChild(name)) w->Draw();
}

// With menuColour the hair is drawn through grDrawRegion tinted by the menu's colour, so it
// follows the menu's fade. Otherwise it is drawn as a plain sprite.
void UIMenuBackdrop::DrawHair(int i, bool menuColour) {
  CSprite* s = hair[i];
  if (!s) return;
  if (menuColour)
    grDrawRegion(sMaterial{4, 2, 1, 30}, HAIR_X[i], HAIR_Y[i], s->width, s->height, s, 0, 0, s->width, s->height,
                 colour, hairTimer[i]);
  else
    grDrawSprite(HAIR_X[i], HAIR_Y[i], s, hairTimer[i]);
}

void UIMenuBackdrop::DrawTail(uint32_t c) {
  // The tail is stretched to 600 px tall at x=170, whatever height its own image has.
  if (tail) grDrawRegion(sMaterial{4, 2, 1, 30}, 170, 0, tail->width, 600, tail, 0, 0, tail->width, tail->height, c, 0);
}

UIMenuMain::UIMenuMain() {
  SetName("MENU_MAIN");
  const char* sections[] = {"back_0", "back_0_1", "back_1", "back_2", "back_3", "back_4",  "back_5",
                            "back_6", "logo",     "start",  "player", "options", "scores", "puzzles", "exit"};
  int states[15];
  // The first eight sections, back_0 to back_6, are scenery that takes no input. From the logo on,
  // the sections are normal here.
  for (int i = 0; i < 15; ++i) states[i] = i < 8 ? UI_STATE_IGNORE : UI_STATE_NORMAL;
  BuildBackdrop("data/menu/main.ini", kHairFiles[0], sections, states, 15);
  // The current player's volumes are restored, with the current master volume as the default and
  // the value held within 0 to 1.
  char player[256] = {};
  gameIniGetString("main", "cur_player", player, sizeof player);
  profileSetPlayer(player);
  float s = sndGetMasterVolume(SND_GROUP_SOUND), m = sndGetMasterVolume(SND_GROUP_MUSIC);
  profileGetFloat(player, "SoundVolume", &s, 0.0f, 1.0f, s);
  profileGetFloat(player, "MusicVolume", &m, 0.0f, 1.0f, m);
  sndSetMasterVolume(s, SND_GROUP_SOUND);
  sndSetMasterVolume(m, SND_GROUP_MUSIC);
  scroll = 0.0f;
}

// The sub-menus the main menu and the in-game menu both open: the player list, the options,
// the scores and the exit question. 1 when the command named one of them.
static int pushSharedMenu(const char* command) {
  UIWnd* menu = nullptr;
  // Names are compared without regard to case, so "Options" opens the options menu too.
  if (StrCmpNoCase(command, "player") == 0) menu = new UIMenuPlayer();
  else if (StrCmpNoCase(command, "options") == 0) menu = new UIMenuOptions();
  else if (StrCmpNoCase(command, "scores") == 0) menu = new UIMenuScores();
  else if (StrCmpNoCase(command, "exit") == 0) menu = new UIMenuExitConfirm();
  if (!menu) return 0;
  UIAppRootPushScreen(menu);
  return 1;
}

int UIMenuMain::OnCommand(UIWnd* sender) {
  // A null sender counts as an empty name, which matches no command and goes on to the base
  // handler.
  const char* c = sender ? sender->name : "";
  if (StrCmpNoCase(c, "start") == 0) {
    appWorldClearBubbles();
    // The menu pops itself before the game is built. top records what is on top afterwards, so the
    // check below can tell whether building the game changed the stack.
    UIAppRootPopScreen(this);
    UIWnd* top = appScreenFromTop(0);
    UIGame* game = new UIGame();
    // A finished game sends the player back to a new main menu while its screen is built,
    // before that screen is on the stack: it is not pushed over that menu.
    if (appScreenFromTop(0) != top) {
      delete game;
      return 1;
    }
    // g_GameScreen is set only for a game that is actually pushed.
    g_GameScreen = game;
    UIAppRootPushScreen(game);
    return 1;
  }
  if (StrCmpNoCase(c, "puzzles") == 0) {
    UIAppRootPushScreen(new UIMenuPuzzles(nullptr));
    return 1;
  }
  if (pushSharedMenu(c)) return 1;
  return UIWnd::OnCommand(sender);
}

int UIMenuMain::OnMouseMove(uint32_t wParam, uint32_t lParam) {
  // Hover follows the mouse, and the move is then passed to the child it made current.
  HoverChildAt(wParam, lParam);
  if (UIWnd* c = GetCurrentChild()) c->OnMouseMove(wParam, lParam);
  return 0;
}

int UIMenuMain::Draw() {
  // Layering runs from the scenery, through hair 0, back_6 and hairs 1 to 3, to the tail and
  // finally the buttons.
  for (const char* b : kBack) DrawWidget(b);
  DrawHair(0, true);
  DrawWidget("back_6");
  for (int i = 1; i < 4; ++i) DrawHair(i, true);
  // (colour>>24)/255 is integer division, so it is 1 only at full alpha. Alpha 255 gives a tail of
  // 0x60FFFFFF, while any alpha below 255, such as 200, gives a tail alpha of 0.
  DrawTail(((colour >> 24) / 255u) * 96u << 24 | 0x00FFFFFFu);
  for (const char* w : {"logo", "start", "player", "options", "scores", "puzzles", "exit"}) DrawWidget(w);
  return 1;
}

UIMenuGame::UIMenuGame() {
  SetName("MENU_GAME");
  const char* sections[] = {"back_0", "back_0_1", "back_1", "back_2",  "back_3", "back_4", "back_5",
                            "back_6", "logo",     "resume", "abort",   "options", "scores", "exit"};
  int states[14];
  // Nine sections are ignored here, so unlike in the main menu the logo takes no input either.
  for (int i = 0; i < 14; ++i) states[i] = i < 9 ? UI_STATE_IGNORE : UI_STATE_NORMAL;
  BuildBackdrop("data/menu/gamemenu.ini", "data/menu/HairsAnim/anim_cuts0.tga", sections, states, 14);
}

int UIMenuGame::OnCommand(UIWnd* sender) {
  const char* c = sender ? sender->name : "";
  if (StrCmpNoCase(c, "resume") == 0) {
    // resume only pops this menu, which uncovers the game beneath it.
    UIAppRootPopScreen(this);
    return 1;
  }
  if (StrCmpNoCase(c, "abort") == 0) {
    // abort asks first, and this menu stays underneath the question.
    UIAppRootPushScreen(new UIMenuAbortConfirm());
    return 1;
  }
  if (pushSharedMenu(c)) return 1;
  return UIWnd::OnCommand(sender);
}

int UIMenuGame::Draw() {
  for (const char* b : kBack) DrawWidget(b);
  // The hair is drawn without the menu tint here, so it does not follow the menu colour.
  DrawHair(0, false);
  DrawWidget("back_6");
  for (int i = 1; i < 4; ++i) DrawHair(i, false);
  // The tail gets a fixed alpha of 0x60, the same as the main menu's at full opacity.
  DrawTail(0x60FFFFFFu);
  for (const char* w : {"logo", "resume", "abort", "options", "scores", "exit"}) DrawWidget(w);
  return 1;
}
