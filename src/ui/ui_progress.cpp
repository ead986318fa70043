/*
 * A slider or progress bar built on UISwitch. Children 0, 1 and 2 are the empty track, the filled
 * track and the thumb. Every input goes through SetValue, which clamps the value to 0..1. Key
 * presses, clicks and drags report each change to the parent. Held arrow keys keep stepping
 * through Update, using the signed repeat mark. Draw splits the tracks at the value: horizontally
 * at the thumb's position along the track, vertically at a share of the height measured from the
 * bottom.
 */
#include "ui/ui_progress.h"

#include <cmath>

#include "graphics/gr.h"
#include "platform/types.h"
#include "ui/ui_layout.h"
#include "ui/ui_wnd.h"

namespace {
// The material shared by every tinted draw of the horizontal bar.
constexpr sMaterial kTinted{4, 4, 1, 30};
int roundi(float v) {
  return int(std::lround(v));
}
}  // namespace

// The geometry comes from the filled track if it exists, otherwise the empty track, otherwise the
// widget itself.
UIWnd* UIProgress::Bar() {
  int n = CountChildren();
  if (n > 1) return children[1];
  if (n > 0) return children[0];
  return this;
}

UIWnd* UIProgress::Thumb() {
  return CountChildren() > 2 ? children[2] : nullptr;
}

// The track is inset by half the thumb's width at each end, so the thumb's centre stays inside the
// bar. A bar at x 100, 200 wide, with a thumb 20 wide, gives a start of 110 and a length of 180.
int UIProgress::TrackStart() {
  UIWnd* t = Thumb();
  return Bar()->x + (t ? t->xs / 2 : 0);
}

int UIProgress::TrackLength() {
  UIWnd* t = Thumb();
  return Bar()->xs - (t ? t->xs : 0);
}

void UIProgress::Load(const char* ini, const char* section) {
  UISwitch::Load(ini, section);
  vertical = uiReadInt(ini, section, "vertical", 0);
}

void UIProgress::SetValue(float v) {
  // Deviation: a value that is not a number (a zero-length track) leaves the old one.
  if (std::isnan(v)) return;
  // For example, 1.05 becomes 1 and -0.2 becomes 0.
  value = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

float UIProgress::GetValue() {
  return value;
}

void UIProgress::SetFromPoint(uint32_t lParam) {
  int px = packedX(lParam), py = packedY(lParam);
  if (vertical) {
    // A bar without height has no point to read a value from.
    if (ys != 0) SetValue(1.0f - float(py - y) / float(ys));
  } else {
    int len = TrackLength();
    // With the track above, a point at px 200 gives (200-110)/180 = 0.5.
    if (len != 0) SetValue(float(px - TrackStart()) / float(len));
  }
}

int UIProgress::OnKeyDown(int key, uint32_t lParam) {
  // Keys act only in the active state.
  if (state != UI_STATE_ACTIVE) return 0;
  if (key == UI_KEY_RIGHT) {
    SetValue(value + 0.1f);
    // The timer marks the last step; the sign records the direction.
    repeat = timer;
  } else if (key == UI_KEY_LEFT) {
    SetValue(value - 0.1f);
    repeat = -timer;
  } else if (key == UI_KEY_LBUTTON) {
    // A click outside the widget is consumed but changes nothing.
    if (!HitTest(packedX(lParam), packedY(lParam))) return 1;
    SetFromPoint(lParam);
  } else {
    return 0;
  }
  if (parent) parent->OnCommand(this);
  // The pressed state lets later drags in OnMouseMove set the value.
  SetState(UI_STATE_PRESS);
  return 1;
}

int UIProgress::OnKeyUp(int key, uint32_t lParam) {
  if (key == UI_KEY_LEFT || key == UI_KEY_RIGHT) repeat = 0;
  return UISwitch::OnKeyUp(key, lParam);
}

int UIProgress::OnMouseMove(uint32_t wParam, uint32_t lParam) {
  // A move without the left button is consumed and changes nothing.
  if (wParam != UI_MOVE_LBUTTON) return 1;
  if (state == UI_STATE_IGNORE) return 0;
  // The value follows the point only while pressed, yet the parent is told in every state except
  // ignore.
  if (state == UI_STATE_PRESS) SetFromPoint(lParam);
  if (parent) parent->OnCommand(this);
  return 1;
}

int UIProgress::Update(int ms) {
  if (repeat != 0) {
    // Each whole 200 units held gives one 0.1 step. After 450 units held, n is 2 and the value
    // rises 0.2; the mark then resets to now, so the remaining 50 are dropped.
    int held = timer - (repeat < 0 ? -repeat : repeat);
    int n = held / 200;
    if (repeat < 0) n = -n;
    if (n != 0) {
      SetValue(GetValue() + float(n) * 0.1f);
      repeat = repeat < 0 ? -timer : timer;
      // This change goes to the widget's own OnCommand, not the parent's.
      OnCommand(this);
    }
  }
  return UISwitch::Update(ms);
}

int UIProgress::Draw() {
  if (disabled) return 0;
  // The state sprite is drawn first, under the tracks.
  DrawStateSprite();
  int n = CountChildren();
  UIWnd* empty = n > 0 ? children[0] : nullptr;
  UIWnd* filled = n > 1 ? children[1] : nullptr;
  UIWnd* thumb = Thumb();
  int st = state & 3;
  if (vertical) {
    if (empty && empty->sprites[st]) {
      CSprite* s = empty->sprites[st];
      // For the vertical bar, f is screen pixels and g is source rows. With ys 100 and a value of
      // 0.3, the empty track covers the top 70 pixels and the filled track the bottom 30. No thumb
      // or debug frame is drawn.
      int f = roundi(float(ys) * value), g = roundi(float(s->height) * value);
      grDrawRegion(uiMaterial(colour), x, y, xs, ys - f, s, 0, 0, s->width, s->height - g, colour, 0);
    }
    if (filled && filled->sprites[st]) {
      CSprite* s = filled->sprites[st];
      int f = roundi(float(ys) * value), g = roundi(float(s->height) * value);
      grDrawRegion(uiMaterial(colour), x, y + ys - f, xs, f, s, 0, s->height - g, s->width, g, colour, 0);
    }
    return 0;
  }
  UIWnd* bar = Bar();
  int start = TrackStart(), len = TrackLength();
  // The thumb's centre: with a start of 110, a length of 180 and a value of 0.5, this is 200.
  int thumbX = start + roundi(float(len) * value);
  // The filled track runs from the bar's left edge to the thumb. The empty track runs on to the
  // right edge, and its source starts at the same offset so the texture lines up. Each track is
  // centred vertically on the widget.
  if (filled && filled->sprites[st]) {
    CSprite* s = filled->sprites[st];
    grDrawPartTinted(kTinted, bar->x, filled->y + ys / 2 - filled->ys / 2, thumbX - bar->x, s->height, s, 0, 0, colour,
                     0);
  }
  if (empty && empty->sprites[st]) {
    CSprite* s = empty->sprites[st];
    grDrawPartTinted(kTinted, thumbX, empty->y + ys / 2 - empty->ys / 2, bar->x + bar->xs - thumbX, s->height, s,
                     thumbX - bar->x, 0, colour, 0);
  }
  int tx = 0, ty = 0;
  CSprite* ts = thumb ? thumb->sprites[st] : nullptr;
  if (ts) {
    // Keeps the thumb's layout offset from the bar and centres the thumb on thumbX.
    tx = thumb->x - thumb->xs / 2 - bar->x + thumbX;
    ty = thumb->y + ys / 2 - thumb->ys / 2;
    grDrawTinted(kTinted, tx, ty, ts, colour, 0);
  }
  // The debug frame goes around the thumb, or around the track when there is no thumb sprite.
  if (g_UIBoundsDebug) {
    if (ts)
      grDrawRect(tx, ty, tx + ts->width, ty + ts->height, UI_BOUNDS_COLOUR, 0);
    else
      grDrawRect(start, y, start + len, y + ys, UI_BOUNDS_COLOUR, 0);
  }
  return 0;
}
