// Tips: the tutorial pop-ups. A framed text window with a portrait, optionally darkening the
// screen around a target area with an arrow and a pulsing highlight. Requested by name for a
// scene; opens when that scene is current and shown; holds back or lets through clicks.
// Layout and texts come from data/tips.ini and data\translation.ini.
#pragma once

#include <cstdint>

struct CSprite;
class CGraphFont;

class cTipText {
 public:
  virtual ~cTipText();
  char16_t* text = nullptr;
  int x = 0, y = 0;
  int reserved1 = 0, reserved2 = 0;
  int xalign = -1, yalign = -1;
};

class cTipParam {
 public:
  virtual ~cTipParam();
  char* scene = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  char* name = nullptr;
  int hasTarget = 0;
  int delay = 0;
  int done = 0;
};

enum : int { TIP_MESSAGE = 0, TIP_ACTION = 1, TIP_SHOW = 2 };

constexpr const char* TIPS_INI = "data/tips.ini";

class cTips {
 public:
  cTips();
  virtual ~cTips();
  cTips(const cTips&) = delete;
  cTips& operator=(const cTips&) = delete;

  void Load();
  void Free();
  void Show(const char* name, int delay, const char* scene);
  void ShowTarget(int x, int y, int width, int height, const char* name, int delay, const char* scene);
  void Close();
  // 1 when the event may go on to the game, 0 when the tip holds it.
  int OnMouseDown(int key, uint32_t pos);
  int OnMouseUp(int key, uint32_t pos);
  int Update(int ms);
  void Draw();

  void ParseTargetTip(const char* name);
  void ParseTip(int x, int y, int width, int height, const char* name);
  // The point lies on the window frame: its corners or its edges (not the text area).
  bool HitFrame(int px, int py) const;
  int LineCount() const { return lineCount; }
  const cTipText* Line(int i) const { return i >= 0 && i < lineCount ? lines[i] : nullptr; }

  enum { LEFT_UP, LEFT_DOWN, RIGHT_UP, RIGHT_DOWN, SIDE_LEFT, SIDE_RIGHT, SIDE_UP, SIDE_DOWN, CHECK_BOX,
         CHECK_BOX_EMPTY, SHADOW_TARGET, SHADOW_TARGET_ADD, CENTER, ARROW, SPRITES };

  int useAddCircle = 0;
  int checkBox = 0;
  int actionOnMouseUp = 0;
  uint32_t textColour = 0xFFFFFFFFu;
  char* currentName = nullptr;
  char16_t* doNotShowText = nullptr;
  CGraphFont* font = nullptr;
  CSprite* sprites[SPRITES] = {};
  CSprite* portrait = nullptr;
  CSprite* darken = nullptr;
  int targetX = 0, targetY = 0, targetW = 0, targetH = 0, targetR = 0;
  int textW = 0, textH = 0;
  int arrowDX = 0, arrowDY = 0;
  uint8_t shown = 0;
  float pulse = 0.0f;
  int arrowAlign = 1;
  int winAlpha = 0, fonAlpha = 0;
  int cantSkip = 0;
  int startAlphaFon = 0, startAlphaMes = 0, endAlphaFon = 0, endAlphaMes = 0, alphaFonInc = 0, alphaMesInc = 0;
  int timeOpen = 0;
  int type = TIP_MESSAGE;
  int pause = 0;
  cTipText** lines = nullptr;
  int lineCount = 0;
  cTipParam* request = nullptr;
  int winX = 0, winY = 0;
  int enabled = 0;

 private:
  void ClearLines();
  void CloseShown();
  bool InsideCircle(int px, int py) const;
};
