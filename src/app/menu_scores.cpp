/*
 * Shows a ten-row high-score table over the screen that opened it, reading every row from the
 * "default" section of the scores store. The constructor builds the caption and back widgets, the
 * table frame and the row positions from the menu ini, loads the row font and star effects, reads
 * the rows, and sets a 0.4 s fade-in and a 0.2 s fade-out. Update keeps the screen below and the
 * effects running and advances the fade. "back" or "escape" starts the fade-out, and the screen
 * pops itself once that fade ends.
 */
#include <initializer_list>

#include "app/menu_scores.h"

#include "app/app_root.h"
#include "app/menu_fx.h"
#include "graphics/font.h"
#include "graphics/gr.h"
#include "platform/ini.h"
#include "platform/settings.h"
#include "platform/strings.h"

namespace {
const char* const kScoresIni = "data/menu/scores.ini";
const int kScoresStars[8] = {210, 49, 592, 63, 593, 529, 207, 535};
}  // namespace

UIMenuScores::UIMenuScores() {
  iniCacheFree();
  iniCacheInit();
  for (const char* s : {"strcaption", "back"})
    if (UIWnd* w = AddLayoutWidget(kScoresIni, s, UI_STATE_NORMAL)) w->select = 0;
  frame.LoadField(kScoresIni, "table");
  namesX = iniGetInt(kScoresIni, "additional", "names_x", 0);
  namesY = iniGetInt(kScoresIni, "additional", "names_y", 0);
  scoresX = iniGetInt(kScoresIni, "additional", "scores_x", 0);
  vSpace = iniGetInt(kScoresIni, "additional", "v_space", 0);
  const char* fontFile = iniGetString(kScoresIni, "additional", "scores_font", "");
  // An empty scores_font key leaves rowFont null, and the draw and release calls below still
  // receive it.
  rowFont = fontFile[0] ? grLoadFont(fontFile, nullptr) : nullptr;
  effects = appMakeStars(kScoresStars);
  ReadRows();
  fade = MenuFade{};
  fade.fadeIn = 0.4f;
  fade.fadeOut = 0.2f;
}

UIMenuScores::~UIMenuScores() {
  delete effects;
  grReleaseFont(rowFont);
}

void UIMenuScores::ReadRows() {
  for (int i = 1; i <= 10; ++i) {
    char key[32];
    strFormat(key, sizeof key, "scores_%d", i);
    // Each score is zeroed before the store is read, so every row starts from 0.
    scores[i - 1] = 0;
    scoresGetInt(section, key, &scores[i - 1]);
    strFormat(key, sizeof key, "name_%d", i);
    char name[1024] = {};
    scoresGetString(section, key, name, sizeof name);
    int n = 0;
    // Each byte goes through uint8_t before widening, so bytes 128–255 become U+0080–U+00FF
    // instead of negative values. A name is cut at 31 characters so the terminator fits the
    // 32-unit row.
    for (; name[n] && n < 31; ++n) names[i - 1][n] = char16_t(uint8_t(name[n]));
    names[i - 1][n] = 0;
  }
}

int UIMenuScores::OnCommand(UIWnd* sender) {
  const char* c = sender ? sender->name : "";
  if (StrCmpNoCase(c, "back") == 0 || StrCmpNoCase(c, "escape") == 0) {
    fade.Start(MENU_FADE_OUT);
    return 1;
  }
  return UIWnd::OnCommand(sender);
}

int UIMenuScores::Update(int ms) {
  // The screen below keeps animating and is drawn first in Draw, so this table appears as an
  // overlay.
  if (UIWnd* below = appScreenBelow(this)) below->Update(ms);
  if (effects) effects->UpdateAll(ms);
  appMenuMusic();
  fade.clock += float(ms) * 0.001f;
  UIWnd::Update(ms);
  // When the fade-in ends the menu goes idle. When the fade-out ends the menu removes itself from
  // the root.
  if (fade.state == MENU_FADE_IN && fade.clock >= fade.fadeIn) {
    fade.Start(MENU_FADE_IDLE);
  } else if (fade.state == MENU_FADE_OUT && fade.clock >= fade.fadeOut) {
    UIAppRootPopScreen(this);
  }
  return 1;
}

int UIMenuScores::Draw() {
  float k = fade.Factor();
  if (UIWnd* below = appScreenBelow(this)) below->Draw();
  appDrawVeil(k);
  SetColor(appFadeColour(k));
  frame.fieldColour = colour;
  frame.Draw();
  if (effects) effects->DrawAll();
  UIWndSprite::Draw();
  const sMaterial m{4, 4, 1, 30};
  for (int i = 0; i < 10; ++i) {
    // Rows are spaced evenly. For example, with namesY 100 and vSpace 30, the third row (i = 2)
    // sits at y 160 for both name and score.
    int y = namesY + vSpace * i;
    CGraphFont::DrawTextColor(m, rowFont, namesX, y, names[i], colour, 0, -1, 0);
    char num[32];
    strFormat(num, sizeof num, "%d", scores[i]);
    CGraphFont::DrawTextColorA(m, rowFont, scoresX, y, num, colour, 0, 1, 0);
  }
  return 1;
}
