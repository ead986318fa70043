/*
 * Implements the tutorial tip popups. Load reads the frame sprites, font, fade values and window
 * origin from TIPS_INI. Show and ShowTarget either open a tip at once or store it as the single
 * pending request. Update counts that request down, opens it, and fades the open tip in. ParseTip
 * reads the tip's section, splits its translated text into lines and sizes the frame. The mouse
 * handlers close the tip by its type and flags. Draw darkens the screen, leaving a box around the
 * target of action and show tips, then draws the frame, portrait and text. Nothing shows until
 * Load has set enabled.
 */
#include "app/tips.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/app_world.h"
#include "graphics/font.h"
#include "graphics/gr.h"
#include "platform/ini.h"
#include "platform/strings.h"
#include "platform/types.h"
#include "ui/ui_wnd.h"

namespace {

// Entry i is the [main] key for sprites[i], so the order must follow the sprite index constants,
// from LEFT_UP first to ARROW last.
const char* const kSpriteKeys[cTips::SPRITES] = {"LeftUp",   "LeftDown",      "RightUp",      "RightDown",
                                                 "SideLeft", "SideRight",     "SideUp",       "SideDown",
                                                 "CheckBox", "CheckBoxEmpty", "ShadowTarget", "ShadowTargetAdd",
                                                 "Center",   "Arrow"};

// Deviation: the tips file's numbers (and target boxes) are limited, so window sums and fades cannot overflow.
int tipInt(const char* file, const char* section, const char* key, int def) {
  // For example, a stored 5000000 is read as 1048576.
  constexpr int kLimit = 1 << 20;
  const int v = iniGetInt(file, section, key, def);
  return v < -kLimit ? -kLimit : (v > kLimit ? kLimit : v);
}

// The copy is made with malloc, and its owners release it with std::free. A null input gives null.
char* copyStr(const char* s) {
  if (!s) return nullptr;
  size_t n = std::strlen(s) + 1;
  char* p = static_cast<char*>(std::malloc(n));
  std::memcpy(p, s, n);
  return p;
}

// Copies exactly n units and then terminates, so it can take one piece out of a longer string, as
// the text splitter does.
char16_t* copyWide(const char16_t* s, int n) {
  char16_t* p = static_cast<char16_t*>(std::malloc(sizeof(char16_t) * size_t(n + 1)));
  for (int i = 0; i < n; ++i) p[i] = s[i];
  p[n] = 0;
  return p;
}

// A missing sprite counts as size 0, so a frame piece that failed to load takes no room.
int spriteW(const CSprite* s) {
  return s ? s->width : 0;
}
int spriteH(const CSprite* s) {
  return s ? s->height : 0;
}

// Keeps fade values within a colour's alpha byte.
int clampByte(int v) {
  return v < 0 ? 0 : (v > 255 ? 255 : v);
}

struct Rect {
  int x, y, w, h;
  // The right and bottom edges are excluded.
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

}  // namespace

cTipText::~cTipText() {
  std::free(text);
}

cTipParam::~cTipParam() {
  std::free(scene);
  std::free(name);
}

cTips::cTips() {
  // A request object exists from construction. Free deletes it and Load makes it again.
  request = new cTipParam();
}

cTips::~cTips() {
  Free();
}

void cTips::Load() {
  // Free runs first, so calling Load again releases every earlier sprite, font and text.
  Free();
  if (!request) request = new cTipParam();
  const char* f = TIPS_INI;
  for (int i = 0; i < SPRITES; ++i) {
    const char* file = iniGetString(f, "main", kSpriteKeys[i], "");
    sprites[i] = file[0] ? grLoadSprite(file, nullptr, 0) : nullptr;
  }
  int arrFrames = tipInt(f, "main", "ArrLenght", 0);
  int arrTime = tipInt(f, "main", "ArrTime", 0);
  // The arrow is animated only when ArrLenght gives more than one frame.
  if (sprites[ARROW] && arrFrames > 1) grSpriteSetFrames(sprites[ARROW], uint16_t(arrTime), arrFrames);
  const char* fontFile = iniGetString(f, "main", "TipFont", "");
  font = fontFile[0] ? grLoadFont(fontFile, nullptr) : nullptr;
  startAlphaFon = tipInt(f, "main", "StartAlphaFon", 0);
  startAlphaMes = tipInt(f, "main", "StartAlphaMes", 0);
  endAlphaFon = tipInt(f, "main", "EndAlphaFon", 0);
  endAlphaMes = tipInt(f, "main", "EndAlphaMes", 0);
  alphaFonInc = tipInt(f, "main", "AlphaFonInc", 0);
  alphaMesInc = tipInt(f, "main", "AlphaMesInc", 0);
  winX = tipInt(f, "main", "WinX", 0);
  winY = tipInt(f, "main", "WinY", 0);
  portrait = grLoadSprite("data\\tips\\kelo.tga", nullptr, 0);
  darken = grLoadSprite("data\\tips\\fon.tga", nullptr, 0);
  if (const char16_t* t = iniLookupTranslation("data\\translation.ini", "TIPS_DO_NOT_SHOW_TIPS"))
    doNotShowText = copyWide(t, wstrLen(t));
  // White text. Draw replaces the alpha with the window fade.
  textColour = 0xFFFFFFFFu;
  shown = 0;
  pause = 0;
  enabled = 1;
}

void cTips::Free() {
  cantSkip = 0;
  checkBox = 0;
  delete request;
  request = nullptr;
  std::free(doNotShowText);
  doNotShowText = nullptr;
  std::free(currentName);
  currentName = nullptr;
  ClearLines();
  for (CSprite*& s : sprites) {
    grReleaseSprite(s);
    s = nullptr;
  }
  grReleaseSprite(portrait);
  grReleaseSprite(darken);
  portrait = darken = nullptr;
  grReleaseFont(font);
  font = nullptr;
  shown = 0;
  // With enabled at 0, ParseTip returns before showing anything until Load runs again.
  enabled = 0;
}

void cTips::ClearLines() {
  for (int i = 0; i < lineCount; ++i) delete lines[i];
  std::free(lines);
  lines = nullptr;
  lineCount = 0;
}

// The pending request (made when there is none) renewed for the name and scene, due after
// delay steps; the caller sets whether it points at an area.
static cTipParam* renewRequest(cTipParam*& request, const char* name, int delay, const char* scene) {
  if (!request) request = new cTipParam();
  std::free(request->scene);
  std::free(request->name);
  request->scene = copyStr(scene);
  request->name = copyStr(name);
  request->delay = delay;
  request->done = 0;
  return request;
}

void cTips::Show(const char* name, int delay, const char* scene) {
  if (!name) return;
  // A tip with no delay opens at once when there is no world or its scene is current and shown.
  // Otherwise it waits with delay 10, which Update holds at 10 until the scene is shown.
  if (delay < 1) {
    if (!appWorld() || appWorldLevelIsCurrentAndShown(scene)) {
      ParseTargetTip(name);
      return;
    }
    delay = 10;
  }
  // Without a target, the box is read later from the tip's Tarx, Tary, Tarxs and Tarys keys.
  renewRequest(request, name, delay, scene)->hasTarget = 0;
}

void cTips::ShowTarget(int x, int y, int width, int height, const char* name, int delay, const char* scene) {
  if (!name) return;
  if (delay < 1) {
    if (!appWorld() || appWorldLevelIsCurrentAndShown(scene)) {
      ParseTip(x, y, width, height, name);
      return;
    }
    delay = 10;
  }
  cTipParam* r = renewRequest(request, name, delay, scene);
  r->x = x;
  r->y = y;
  r->width = width;
  r->height = height;
  r->hasTarget = 1;
}

void cTips::ParseTargetTip(const char* name) {
  const char* f = TIPS_INI;
  // The name may be the pending request's own: read the target before anything is freed.
  char section[256];
  strCopyN(section, name ? name : "", sizeof section);
  ParseTip(tipInt(f, section, "Tarx", 0), tipInt(f, section, "Tary", 0), tipInt(f, section, "Tarxs", 0),
           tipInt(f, section, "Tarys", 0), section);
}

void cTips::ParseTip(int tx, int ty, int tw, int th, const char* nameIn) {
  char name[256];
  strCopyN(name, nameIn ? nameIn : "", sizeof name);
  // Target boxes are limited like the file's numbers.
  constexpr int kLimit = 1 << 20;
  auto limit = [](int v) { return v < -kLimit ? -kLimit : (v > kLimit ? kLimit : v); };
  tx = limit(tx);
  ty = limit(ty);
  tw = limit(tw);
  th = limit(th);
  // shown and currentName are cleared even when tips are disabled, so a disabled call still hides
  // the previous tip.
  shown = 0;
  std::free(currentName);
  currentName = nullptr;
  if (!enabled) return;
  currentName = copyStr(name);
  ClearLines();
  winAlpha = startAlphaMes;
  fonAlpha = startAlphaFon;
  timeOpen = 0;
  shown = 1;

  const char* f = TIPS_INI;
  const char* typeText = iniGetString(f, name, "type", "");
  // "action" and "show" match case-insensitively, and any other type, including none, is a message
  // tip.
  type = StrCmpNoCase(typeText, "action") == 0 ? TIP_ACTION : (StrCmpNoCase(typeText, "show") == 0 ? TIP_SHOW : TIP_MESSAGE);
  cantSkip = tipInt(f, name, "CantSkip", 0);
  // The check box is on unless DontShowCheckBox is non-zero.
  checkBox = tipInt(f, name, "DontShowCheckBox", 0) ? 0 : 1;
  actionOnMouseUp = tipInt(f, name, "ActionOnMouseUp", 0);
  arrowAlign = tipInt(f, name, "ArrowAlign", 0);
  // A missing or zero ArrowAlign becomes 1, which places the arrow right of the box in Draw.
  if (arrowAlign == 0) arrowAlign = 1;
  arrowDX = tipInt(f, name, "CurDispX", 0);
  arrowDY = tipInt(f, name, "CurDispY", 0);
  pause = tipInt(f, name, "pause", 0);
  winX = tipInt(f, name, "WinX", 0);
  winY = tipInt(f, name, "WinY", 0);
  useAddCircle = tipInt(f, name, "UseAddCircle", 0);
  targetR = tipInt(f, name, "TarR", 0);
  targetX = tx;
  targetY = ty;
  targetW = tw;
  targetH = th;
  // The box arrives as a centre and size and is stored as its top-left corner. For example, tx 400
  // and tw 100 give targetX 350, and with no TarR the radius is 25.
  if (targetR == 0) targetR = targetW / 4;
  targetX -= targetW / 2;
  targetY -= targetH / 2;

  // The text, split at every "<>"; empty pieces give no line.
  char16_t buffer[2048];
  {
    const char* key = iniGetString(f, name, "text", "");
    char keyCopy[256];
    strCopyN(keyCopy, key, sizeof keyCopy);
    // The key names a text of data\translation.ini; a key it lacks gives no text.
    const char16_t* t = keyCopy[0] ? iniLookupTranslation("data\\translation.ini", keyCopy) : nullptr;
    int n = 0;
    if (t)
      for (; t[n] && n < 2047; ++n) buffer[n] = t[n];
    buffer[n] = 0;
  }
  int fh = CGraphFont::GetHeight(font);
  // The first line starts from the corner sprite and the window origin. Each later line keeps the
  // previous line's x and sits one font height lower.
  int lx = spriteW(sprites[LEFT_UP]) + winX - 65;
  int ly = spriteH(sprites[LEFT_UP]) + winY - 57;
  int widest = 0;
  const char16_t* p = buffer;
  for (;;) {
    int n = 0;
    while (p[n] && !(p[n] == u'<' && p[n + 1] == u'>')) ++n;
    if (n > 0) {
      cTipText* line = new cTipText();
      line->text = copyWide(p, n);
      line->x = lx;
      line->y = ly;
      if (lineCount > 0) {
        line->x = lines[lineCount - 1]->x;
        line->y = lines[lineCount - 1]->y + fh;
      }
      lines = static_cast<cTipText**>(std::realloc(lines, sizeof(cTipText*) * size_t(lineCount + 1)));
      lines[lineCount++] = line;
      int w = CGraphFont::TextWidth(font, line->text, 0xFFFFFFF);
      if (w > widest) widest = w;
    }
    if (!p[n]) break;
    // Skips the piece and its two-character "<>".
    p += n + 2;
  }
  // The inner frame is 20 narrower than the widest line and 80 shorter than the text block, with
  // neither below 0.
  textW = widest - 20 > 0 ? widest - 20 : 0;
  int block = fh * lineCount;
  textH = block - 80 > 0 ? block - 80 : 0;
  // A short block is centred in the 80 units. For example, two 20-high lines give a block of 40
  // and textH 0, and each line moves down 20.
  if (block <= 80)
    for (int i = 0; i < lineCount; ++i) lines[i]->y += (80 - block) / 2;
}

void cTips::CloseShown() {
  shown = 0;
  // Deviation: closing releases a "pause" tip's hold (1 becomes 0, as an inversion would) but never sets one: inverting a tip without the key would hold every later delayed tip for good.
  pause = 0;
}

void cTips::Close() {
  // Deviation: with no tip on screen the pause is left alone, so a tip requested after a progress load counts down.
  if (shown) CloseShown();
  // Marking the request done also keeps a delayed tip that has not opened yet from opening.
  if (request) request->done = 1;
}

bool cTips::InsideCircle(int px, int py) const {
  // The circle is centred on the target box and the test is strict. With the box at 350 and width
  // 100 the centre is 400, so x 420 with radius 25 gives 400 < 625, which is inside.
  float cx = float(targetX) + float(targetW) / 2.0f, cy = float(targetY) + float(targetH) / 2.0f;
  float dx = float(px) - cx, dy = float(py) - cy;
  return dx * dx + dy * dy < float(targetR) * float(targetR);
}

bool cTips::HitFrame(int px, int py) const {
  // These are the eight border pieces that Draw places around the text area. The area itself is
  // not included, so a click on the text hits nothing.
  int ax = winX + spriteW(sprites[LEFT_UP]), ay = winY + spriteH(sprites[LEFT_UP]);
  const CSprite* const* s = sprites;
  Rect rects[] = {
      {ax - spriteW(s[LEFT_UP]), ay - spriteH(s[LEFT_UP]), spriteW(s[LEFT_UP]), spriteH(s[LEFT_UP])},
      {ax - spriteW(s[LEFT_DOWN]), ay + textH, spriteW(s[LEFT_DOWN]), spriteH(s[LEFT_DOWN])},
      {ax + textW, ay - spriteH(s[RIGHT_UP]), spriteW(s[RIGHT_UP]), spriteH(s[RIGHT_UP])},
      {ax + textW, ay + textH, spriteW(s[RIGHT_DOWN]), spriteH(s[RIGHT_DOWN])},
      {ax, ay - spriteH(s[SIDE_UP]), textW, spriteH(s[SIDE_UP])},
      {ax, ay + textH, textW, spriteH(s[SIDE_DOWN])},
      {ax - spriteW(s[SIDE_LEFT]), ay, spriteW(s[SIDE_LEFT]), textH},
      {ax + textW, ay, spriteW(s[SIDE_RIGHT]), textH},
  };
  for (const Rect& r : rects)
    if (r.contains(px, py)) return true;
  return false;
}

int cTips::OnMouseDown(int key, uint32_t pos) {
  if (!shown) return 1;
  if (key != UI_KEY_MOUSE_LEFT) return 0;
  int px = packedX(pos), py = packedY(pos);
  // An action tip closes on a press inside its circle, unless it waits for the release. A press on
  // its frame closes it only when it neither waits for the release nor is marked CantSkip.
  if (type == TIP_ACTION) {
    if (InsideCircle(px, py)) {
      if (!actionOnMouseUp) CloseShown();
      return 1;
    }
    if (!actionOnMouseUp && !cantSkip && HitFrame(px, py)) {
      CloseShown();
      return 1;
    }
    return 0;
  }
  // Other tip types close on any left press, unless they wait for the release, in which case only
  // a release on the frame closes them.
  if (actionOnMouseUp) return 0;
  CloseShown();
  return 1;
}

int cTips::OnMouseUp(int key, uint32_t pos) {
  if (!shown) return 1;
  if (key != UI_KEY_MOUSE_LEFT) return 0;
  int px = packedX(pos), py = packedY(pos);
  // With ActionOnMouseUp set, a release inside an action tip's circle closes it. A release on the
  // frame closes any tip type that is not CantSkip.
  if (type == TIP_ACTION && InsideCircle(px, py)) {
    if (actionOnMouseUp) {
      CloseShown();
      return 1;
    }
    return 0;
  }
  if (actionOnMouseUp && !cantSkip && HitFrame(px, py)) {
    CloseShown();
    return 1;
  }
  return 0;
}

int cTips::Update(int ms) {
  if (request && request->delay >= 1) {
    // A pause tip on screen stops the countdown. While the request's scene is not shown, the delay
    // is held at 10.
    if (!pause) request->delay -= ms;
    if (appWorld() && !appWorldLevelIsCurrentAndShown(request->scene)) request->delay = 10;
  }
  // done ensures a request opens only once, even though its name stays stored.
  if (request && request->name && request->delay < 1 && !request->done && pause == 0) {
    request->done = 1;
    if (request->hasTarget)
      ParseTip(request->x, request->y, request->width, request->height, request->name);
    else
      ParseTargetTip(request->name);
  }
  if (shown) {
    // Each fade rises by its increment until it reaches its end, so it can pass the end by less
    // than one step. For example, start 0, increment 40 and end 100 give 0, 40, 80, 120.
    if (winAlpha < endAlphaMes) winAlpha = clampByte(winAlpha + alphaMesInc);
    if (fonAlpha < endAlphaFon) fonAlpha = clampByte(fonAlpha + alphaFonInc);
    timeOpen += ms;
    // pulse swings between 0 and 30 at 8 radians per second.
    pulse = 15.0f + 15.0f * std::sin(8.0f * float(timeOpen) / 1000.0f);
  }
  // Returns 0 while a pause tip holds the game.
  return pause == 0 ? 1 : 0;
}

void cTips::Draw() {
  if (!shown) return;
  // The frame is assumed to be 800 × 600 when there is no render target.
  int sw = 800, sh = 600;
  if (CSprite* rt = grGetRenderTarget()) {
    sw = rt->width;
    sh = rt->height;
  }
  const sMaterial m{4, 4, 1, 30};
  uint32_t dark = uint32_t(clampByte(fonAlpha)) << 24 | 0x040404u;
  uint32_t win = uint32_t(clampByte(winAlpha)) << 24 | 0xFFFFFFu;
  auto stretch = [&](CSprite* s, int x, int y, int w, int h, uint32_t c, sMaterial mat, int time = 0) {
    if (s) grDrawRegion(mat, x, y, w, h, s, 0, 0, s->width, s->height, c, time);
  };
  if (type == TIP_MESSAGE) {
    stretch(darken, 0, 0, sw, sh, dark, m);
  } else {
    // Four strips darken everything outside the target box. Inside it only the shadow sprite is
    // drawn.
    int tx = targetX, ty = targetY, tw = targetW, th = targetH;
    stretch(sprites[SHADOW_TARGET], tx, ty, tw, th, dark, m);
    stretch(darken, 0, 0, tx, sh, dark, m);
    stretch(darken, tx + tw, 0, sw - tx - tw, sh, dark, m);
    stretch(darken, tx, 0, tw, ty, dark, m);
    stretch(darken, tx, ty + th, tw, sh - ty - th, dark, m);
    if (type == TIP_ACTION && sprites[ARROW]) {
      CSprite* a = sprites[ARROW];
      int ay = ty + th / 2 + arrowDY - 20;
      // With ArrowAlign -1 the arrow goes left of the box and is drawn with a negative width.
      if (arrowAlign == -1)
        stretch(a, tx + arrowDX - a->width, ay, -a->width, a->height, win, m, timeOpen);
      else
        stretch(a, tx + arrowDX + tw, ay, a->width, a->height, win, m, timeOpen);
    }
    if (useAddCircle) {
      // The glow follows the fade, scaled from 0.3 to 1.0 by the pulse. For example, fonAlpha 200
      // and pulse 15 give 130.
      int g = int(float(fonAlpha) * (0.3f + 0.7f * pulse / 30.0f));
      g = clampByte(g);
      stretch(sprites[SHADOW_TARGET_ADD], tx, ty, tw, th, 0xFF000000u | uint32_t(g) << 16 | uint32_t(g) << 8 | uint32_t(g),
              sMaterial{2, 4, 1, 31});
    }
  }
  // ax and ay are the top-left corner of the text area, just inside the left-up corner sprite.
  // HitFrame uses the same origin.
  int ax = winX + spriteW(sprites[LEFT_UP]), ay = winY + spriteH(sprites[LEFT_UP]);
  CSprite* const* s = sprites;
  auto own = [&](CSprite* sp, int x, int y) { stretch(sp, x, y, spriteW(sp), spriteH(sp), win, m); };
  own(s[LEFT_UP], ax - spriteW(s[LEFT_UP]), ay - spriteH(s[LEFT_UP]));
  own(s[LEFT_DOWN], ax - spriteW(s[LEFT_DOWN]), ay + textH);
  own(s[RIGHT_UP], ax + textW, ay - spriteH(s[RIGHT_UP]));
  own(s[RIGHT_DOWN], ax + textW, ay + textH);
  if (textW > 0) {
    stretch(s[SIDE_UP], ax, ay - spriteH(s[SIDE_UP]), textW, spriteH(s[SIDE_UP]), win, m);
    stretch(s[SIDE_DOWN], ax, ay + textH, textW, spriteH(s[SIDE_DOWN]), win, m);
  }
  if (textH >= 1) {
    stretch(s[SIDE_LEFT], ax - spriteW(s[SIDE_LEFT]), ay, spriteW(s[SIDE_LEFT]), textH, win, m);
    stretch(s[SIDE_RIGHT], ax + textW, ay, spriteW(s[SIDE_RIGHT]), textH, win, m);
  }
  stretch(s[CENTER], ax, ay, textW, textH, win, m);
  // The portrait is anchored to the bottom-right of the text area.
  own(portrait, ax + textW - 48, ay + textH - 105);
  // The text keeps its own colour but takes its alpha from the window fade.
  uint32_t tc = (textColour & 0x00FFFFFFu) | uint32_t(clampByte(winAlpha)) << 24;
  for (int i = 0; i < lineCount; ++i)
    CGraphFont::DrawTextColor(m, font, lines[i]->x, lines[i]->y, lines[i]->text, tc, 0, -1, -1);
}
