/*
 * Shows the puzzle gallery: a paged grid of 12 cells, 4 across and 3 down, read from
 * puzzles_list.ini, with locks, a hover highlight and a fading title and description box.
 * BuildList loads each puzzle_N section until one has no name, and it picks the starting page from
 * an identifier. Hover and clicks map the mouse to a cell through GetCellCentre, and only unlocked
 * cells can be hovered or launched. A fade state machine drives the screen: the end of the fade-in
 * ends a replay, idle handles input, fade-out pops the gallery, and the action fade clears the
 * other screens and pushes the chosen puzzle.
 */
#include <initializer_list>

#include "app/menu_puzzles.h"

#include <cstring>

#include "app/app_root.h"
#include "app/app_world.h"
#include "app/game.h"
#include "app/game_screen.h"
#include "app/menu_fx.h"
#include "app/menu_main.h"
#include "graphics/font.h"
#include "graphics/gr.h"
#include "platform/ini.h"
#include "platform/settings.h"
#include "platform/strings.h"
#include "platform/types.h"
#include "sound/snd.h"
#include "ui/ui_wnd.h"

namespace {
const char* const kPuzzlesIni = "data/menu/puzzles.ini";
const char* const kList = "data/puzzles_list.ini";
const char* const kIconAlpha = "data/menu/puzzles/puzzles_icons/_minigames.tga";
const int kPuzzlesStars[8] = {621, 19, 189, 24, 552, 581, 253, 581};

void playSound(const char* name) {
  sndPlaySound(name, SND_GROUP_SOUND);
}

// Copies at most size-1 characters and always adds a terminator. A null source gives an empty
// string.
void copyWide(char16_t* out, const char16_t* in, int size) {
  int n = 0;
  if (in)
    for (; in[n] && n < size - 1; ++n) out[n] = in[n];
  out[n] = 0;
}
}  // namespace

UIMenuPuzzles::UIMenuPuzzles(const char* identifier) {
  SetName("MENU_PUZZLES");
  AddLayoutWidget(kPuzzlesIni, "background", UI_STATE_IGNORE);
  if (UIWnd* t = AddLayoutWidget(kPuzzlesIni, "title", UI_STATE_IGNORE)) t->select = 1;
  for (const char* s : {"arrow_l", "arrow_r", "back"}) AddLayoutWidget(kPuzzlesIni, s, UI_STATE_NORMAL);
  frameSprite = grLoadSprite("data/menu/puzzles/framework.tga", nullptr, 0);
  activeFrame = grLoadSprite("data/menu/puzzles/frameworkactiv.tga", nullptr, 0);
  lock = grLoadSprite("data/menu/puzzles/lock.tga", nullptr, 0);
  box[0] = grLoadSprite("data/2hint_back01.tga", nullptr, 0);
  box[1] = grLoadSprite("data/2hint_back02.TGA", nullptr, 0);
  box[2] = grLoadSprite("data/2hint_back03.tga", nullptr, 0);
  textFont = grLoadFont("data/font/textfont.jpg", nullptr);
  fade = MenuFade{};
  fade.fadeIn = 0.4f;
  fade.fadeOut = 0.4f;
  fade.actionTime = 0.5f;
  effects = appMakeStars(kPuzzlesStars);
  // BuildList comes last, after the arrow widgets exist, because UpdatePageButtons looks them up.
  BuildList(identifier);
}

UIMenuPuzzles::~UIMenuPuzzles() {
  // Each entry's icon is released before the entry is deleted.
  for (int i = 0; i < entries.count; ++i) {
    grReleaseSprite(entries.data[i]->icon);
    delete entries.data[i];
  }
  entries.Free();
  grReleaseSprite(frameSprite);
  grReleaseSprite(activeFrame);
  grReleaseSprite(lock);
  for (CSprite* b : box) grReleaseSprite(b);
  grReleaseFont(textFont);
  delete effects;
  // Leaving the gallery always leaves a main menu.
  if (parent && !parent->FindChild("MENU_MAIN")) parent->AddChild(new UIMenuMain());
}

void UIMenuPuzzles::BuildList(const char* identifier) {
  page = 0;
  // The loop stops at the first section with no name, so a gap in the numbering ends the list.
  for (int i = 0;; ++i) {
    char section[32];
    strFormat(section, sizeof section, "puzzle_%d", i);
    const char* name = iniGetString(kList, section, "name", "");
    if (!name[0]) break;
    PuzzleEntry* e = new PuzzleEntry();
    strCopyN(e->name, name, sizeof e->name);
    char icon[1024];
    strCopyN(icon, iniGetString(kList, section, "icon", ""), sizeof icon);
    e->icon = icon[0] ? grLoadSprite(icon, kIconAlpha, 0) : nullptr;
    char key[32];
    strFormat(key, sizeof key, "TITLE_%d", i);
    // The title and description are cut to 255 characters, and a missing text gives an empty
    // string.
    copyWide(e->title, iniGetText("data/translation.ini", "puzzles_list", key), 256);
    strFormat(key, sizeof key, "DESCRIPTION_%d", i);
    copyWide(e->description, iniGetText("data/translation.ini", "puzzles_list", key), 256);
    entries.Add(e);
  }
  // This is a rounded-up division by 12: 25 entries give 3 pages, 24 give 2 and 0 give 0.
  pageCount = entries.count / 12 + (entries.count % 12 ? 1 : 0);
  if (identifier)
    for (int i = 0; i < entries.count; ++i)
      if (std::strcmp(entries.data[i]->name, identifier) == 0) page = i / 12;
  UpdatePageButtons();
}

void UIMenuPuzzles::UpdatePageButtons() {
  if (UIWnd* l = FindChild("arrow_l")) {
    // The left arrow takes no input on the first page. It is restored only from the ignored state,
    // so a hovered or pressed look is kept.
    if (page == 0)
      l->SetState(UI_STATE_IGNORE);
    else if (l->state == UI_STATE_IGNORE)
      l->SetState(UI_STATE_NORMAL);
  }
  if (UIWnd* r = FindChild("arrow_r")) {
    // With pageCount 0 the test 1 < 0 fails, so the right arrow is ignored as well.
    if (page + 1 < pageCount) {
      if (r->state == UI_STATE_IGNORE) r->SetState(UI_STATE_NORMAL);
    } else {
      r->SetState(UI_STATE_IGNORE);
    }
  }
}

bool UIMenuPuzzles::IsUnlocked(int index) {
  char player[256] = {};
  gameIniGetString("main", "cur_player", player, sizeof player);
  profileSetPlayer(player);
  int count = 0;
  // The count is read within 0 to 54 with a default of 0, so a profile without it has every cell
  // locked. A count of 3 unlocks indices 0, 1 and 2.
  profileGetInt(player, "MinigameCount", &count, 0, 54, 0);
  return index < count;
}

// Cells are 161 px apart across and 148 px apart down. Cell 5, in row 1 and column 1, with a
// 120x120 frame has its centre at (161+60+75, 148+60+80), which is (296, 288).
void UIMenuPuzzles::GetCellCentre(int cell, int* cx, int* cy) const {
  int fw = frameSprite ? frameSprite->width : 0, fh = frameSprite ? frameSprite->height : 0;
  *cx = (cell % 4) * 161 + fw / 2 + 75;
  *cy = (cell / 4) * 148 + fh / 2 + 80;
}

int UIMenuPuzzles::OnMouseMove(uint32_t wParam, uint32_t lParam) {
  int px = packedX(lParam), py = packedY(lParam);
  int fw = frameSprite ? frameSprite->width : 0, fh = frameSprite ? frameSprite->height : 0;
  int cell = -1;
  for (int c = 0; c < 12; ++c) {
    int cx, cy;
    GetCellCentre(c, &cx, &cy);
    int left = cx - fw / 2, top = cy - fh / 2;
    // The hit test includes the edges, so the first cell whose frame rectangle holds the point
    // wins.
    if (px >= left && px <= left + fw && py >= top && py <= top + fh) {
      cell = c;
      break;
    }
  }
  // A locked cell, or a point outside every cell, clears the hover. The sound plays and hoverTime
  // resets only when the mouse moves onto a different unlocked cell, which restarts the box fade.
  if (cell < 0 || !IsUnlocked(page * 12 + cell)) {
    hovered = -1;
  } else if (cell != hovered) {
    playSound("menu_toggle");
    hoverTime = 0;
    hovered = cell;
  }
  UIBaseMenu::OnMouseMove(wParam, lParam);
  return 0;
}

int UIMenuPuzzles::OnKeyDown(int key, uint32_t lParam) {
  // A click launches a puzzle only when the hovered cell holds an entry on this page.
  if (key == UI_KEY_MOUSE_LEFT && hovered >= 0 && page * 12 + hovered < entries.count) {
    selectedEntry = page * 12 + hovered;
    playSound("menu_click");
    fade.Start(MENU_FADE_ACTION);
  }
  return UIBaseMenu::OnKeyDown(key, lParam);
}

int UIMenuPuzzles::OnCommand(UIWnd* sender) {
  // Page and back commands act only while idle, but the base handler runs in every state.
  if (fade.state == MENU_FADE_IDLE) {
    const char* c = sender ? sender->name : "";
    if (StrCmpNoCase(c, "back") == 0 || StrCmpNoCase(c, "escape") == 0) {
      fade.Start(MENU_FADE_OUT);
    } else if (StrCmpNoCase(c, "arrow_r") == 0) {
      if (page + 1 < pageCount) ++page;
      UpdatePageButtons();
    } else if (StrCmpNoCase(c, "arrow_l") == 0) {
      if (page > 0) --page;
      UpdatePageButtons();
    }
  }
  return UIWnd::OnCommand(sender);
}

int UIMenuPuzzles::Update(int ms) {
  if (effects) effects->UpdateAll(ms);
  appMenuMusic();
  fade.clock += float(ms) * 0.001f;
  switch (fade.state) {
    case MENU_FADE_IN:
      if (fade.clock >= fade.fadeIn) {
        // Any replay is ended only once the fade-in is complete.
        appWorldEndReplay();
        fade.Start(MENU_FADE_IDLE);
        // Every main menu on the stack, not only the first: leaving a replay pushes one
        // invisible under this gallery while an older, visible one may still lie deeper.
        for (int i = 0; g_AppRoot && g_AppRoot->children[i]; ++i)
          if (StrCmpNoCase(g_AppRoot->children[i]->name, "MENU_MAIN") == 0) g_AppRoot->children[i]->SetColor(0xFFFFFFFFu);
      }
      break;
    case MENU_FADE_IDLE:
      // hoverTime advances only while idle, so the description box does not fade in during a
      // transition.
      hoverTime += ms;
      UIWnd::Update(ms);
      break;
    case MENU_FADE_OUT:
      if (fade.clock >= fade.fadeOut) {
        // The clock is pinned to the end value, and the final faded frame is drawn and flipped
        // before the pop.
        fade.clock = fade.fadeOut;
        Draw();
        grFlip();
        UIAppRootPopScreen(this);
        return 1;
      }
      break;
    case MENU_FADE_ACTION:
      if (fade.clock >= fade.actionTime) {
        fade.clock = fade.actionTime;
        Draw();
        grFlip();
        // The clock is reset before the launch, which replaces the screens around the gallery.
        fade.clock = 0.0f;
        LaunchSelected();
        return 1;
      }
      break;
    default:
      break;
  }
  return 1;
}

void UIMenuPuzzles::LaunchSelected() {
  if (selectedEntry < 0 || selectedEntry >= entries.count) return;
  // Every root child except this gallery is popped, from the top down, so that removing one does
  // not shift the children still to be visited.
  if (g_AppRoot)
    for (int i = g_AppRoot->CountChildren() - 1; i >= 0; --i)
      if (g_AppRoot->children[i] != this) UIAppRootPopScreen(g_AppRoot->children[i]);
  OpenPuzzleScreen(entries.data[selectedEntry]->name);
}

void UIMenuPuzzles::OpenPuzzleScreen(const char* name) {
  UIAppRootPushScreen(new UIGamePuzzle(name));
}

int UIMenuPuzzles::DescriptionBoxX(int cell, int w) const {
  int cx, cy;
  GetCellCentre(cell, &cx, &cy);
  // The box centre is clamped so the box stays between x=40 and x=760. With w=300 and cx=700, cx
  // becomes 610.
  if (cx + w / 2 > 760) cx = 760 - w / 2;
  if (cx - w / 2 < 40) cx = 40 + w / 2;
  return cx;
}

void UIMenuPuzzles::DrawEntries(int cell) {
  // The box fades in over 300 ms of hover, so a hoverTime of 150 gives f=0.5.
  float f = float(hoverTime) / 300.0f;
  if (f > 1.0f) f = 1.0f;
  if (f <= 0.0f || cell < 0) return;
  int index = page * 12 + cell;
  if (index >= entries.count) return;
  PuzzleEntry* e = entries.data[index];
  int cx, cy;
  GetCellCentre(cell, &cx, &cy);
  // The box sits 90 px below the cell centre.
  int by = cy + 90;
  int tw = CGraphFont::TextWidth(textFont, e->title, 0xFFFFFFF);
  int dw = CGraphFont::TextWidth(textFont, e->description, 0xFFFFFFF);
  int w = tw > dw ? tw : dw;
  // The box is at least 150 px wide, even for short texts.
  if (w < 150) w = 150;
  int x = DescriptionBoxX(cell, w);
  // f scales the alpha: 0.5 gives 127, over white.
  uint32_t c = uint32_t(int(f * 255.0f)) << 24 | 0x00FFFFFFu;
  const sMaterial m{4, 2, 1, 30};
  // The left cap ends at the box's left edge, the middle piece is stretched to w, and the right
  // cap starts at the right edge.
  if (CSprite* l = box[0]) grDrawRegion(m, x - w / 2 - l->width, by - l->height / 2, l->width, l->height, l, 0, 0, l->width, l->height, c, 0);
  if (CSprite* mid = box[1]) grDrawRegion(m, x - w / 2, by - mid->height / 2, w, mid->height, mid, 0, 0, mid->width, mid->height, c, 0);
  if (CSprite* r = box[2]) grDrawRegion(m, x + w / 2, by - r->height / 2, r->width, r->height, r, 0, 0, r->width, r->height, c, 0);
  int fh = CGraphFont::GetHeight(textFont);
  // The text is black with the same alpha as the box.
  uint32_t tc = uint32_t(int(f * 255.0f)) << 24;
  // The title sits 0.4 font heights above the box's centre line and the description 0.4 below it.
  CGraphFont::DrawTextColor(sMaterial{4, 4, 1, 30}, textFont, x, int(float(by) - 0.4f * float(fh)), e->title, tc, 0, 0, 0);
  CGraphFont::DrawTextColor(sMaterial{4, 4, 1, 30}, textFont, x, int(float(by) + 0.4f * float(fh)), e->description, tc, 0, 0, 0);
}

int UIMenuPuzzles::Draw() {
  float a = fade.Factor();
  // The screen beneath and the veil are drawn only while fading. When idle, the gallery alone
  // fills the screen.
  if (fade.state != MENU_FADE_IDLE) {
    if (UIWnd* below = appScreenBelow(this)) below->Draw();
    appDrawVeil(a);
  }
  SetColor(appFadeColour(a));
  UIWndSprite::Draw();
  // The alpha of the faded colour is applied to every frame, icon and lock.
  uint32_t alpha = colour & 0xFF000000u;
  for (int cell = 0; cell < 12; ++cell) {
    int index = page * 12 + cell;
    // The last page may be partly filled, so drawing stops at the first cell with no entry.
    if (index >= entries.count) break;
    int cx, cy;
    GetCellCentre(cell, &cx, &cy);
    if (CSprite* f = frameSprite)
      grDrawRegion(sMaterial{4, 2, 1, 30}, cx - f->width / 2, cy - f->height / 2, f->width, f->height, f, 0, 0, f->width,
                   f->height, alpha | 0xFFFFFFu, 0);
    if (CSprite* ic = entries.data[index]->icon) {
      int ix = cx - ic->width / 2, iy = cy - ic->height / 2;
      // Icons that are not hovered are dimmed to 0xC4 grey, and the hovered icon is drawn at full
      // white.
      uint32_t c = alpha | (cell == hovered ? 0xFFFFFFu : 0xC4C4C4u);
      grDrawRegion(sMaterial{4, 4, 1, 30}, ix, iy, ic->width, ic->height, ic, 0, 0, ic->width, ic->height, c, 0);
      if (cell == hovered)
        grDrawRegion(sMaterial{1, 4, 1, 31}, ix, iy, ic->width, ic->height, ic, 0, 0, ic->width, ic->height, 0xFF202020u, 0);
    }
    if (cell == hovered && activeFrame)
      grDrawRegion(sMaterial{4, 2, 1, 30}, cx - activeFrame->width / 2, cy - activeFrame->height / 2, activeFrame->width,
                   activeFrame->height, activeFrame, 0, 0, activeFrame->width, activeFrame->height, alpha | 0xFFFFFFu, 0);
    // The lock is drawn over every cell whose index is not below the player's MinigameCount.
    if (!IsUnlocked(index) && lock)
      grDrawRegion(sMaterial{4, 4, 1, 30}, cx - lock->width / 2, cy - lock->height / 2, lock->width, lock->height, lock, 0,
                   0, lock->width, lock->height, alpha | 0xFFFFFFu, 0);
  }
  DrawEntries(hovered);
  if (effects) effects->DrawAll();
  if (fade.state == MENU_FADE_ACTION) {
    // A black fill grows over 0.5 s, matching actionTime: a clock of 0.25 gives an alpha of 127.
    int b = int(fade.clock * 255.0f / 0.5f);
    if (b > 255) b = 255;
    if (b > 0) grFillRect(0, 0, 800, 600, uint32_t(b) << 24);
  }
  return 1;
}
