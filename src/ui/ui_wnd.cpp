/*
 * The base widget. It loads the box, text, sounds, font and state sprites from an ini section, and
 * passes keys and other input to the current child. Commands are forwarded up the parent chain.
 * Children live in a null-terminated array, with one index marking the current child. SelectChild
 * and the hover helpers move that index and the ACTIVE and PRESS highlight between children,
 * playing state sounds through a replaceable hook. The draw helpers place the state sprite and
 * multi-line labels in the box.
 */
#include "ui/ui_wnd.h"

#include <cstdarg>
#include <cstdlib>

#include "graphics/font.h"
#include "graphics/gr.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "platform/strings.h"
#include "platform/types.h"
#if GAME_UI_SOUND
#include "sound/snd.h"
#endif
#include "ui/ui_layout.h"

int g_UIBoundsDebug = 0;

namespace {

void playSound(const char* name) {
#if GAME_UI_SOUND
  // Sound is compiled in only with GAME_UI_SOUND; otherwise the name is ignored.
  sndPlaySound(name, SND_GROUP_SOUND);
#else
  (void)name;
#endif
}

// Indexed by state value. Each entry names a sprite key and the prefix of its "_flip_x" and
// "_flip_y" keys.
const char* const kStateKeys[4] = {"ignore", "normal", "active", "press"};

int absi(int v) {
  return v < 0 ? -v : v;
}

}  // namespace

UIPlaySoundFn g_UIPlaySound = playSound;

sMaterial uiMaterial(uint32_t colour) {
  // Only the exact untinted white value picks the first material.
  return colour == 0xFFFFFFFFu ? sMaterial{2, 2, 1, 30} : sMaterial{4, 4, 1, 30};
}

void uiSetFont(UIWnd* w, CGraphFont* font) {
  if (!w) return;
  CGraphFont* old = w->font;
  // The new reference is taken before the old one is released, so passing a widget its own font
  // keeps that font alive. A null font leaves the widget without one.
  w->font = font ? static_cast<CGraphFont*>(grSpriteAddRef(font)) : nullptr;
  grReleaseFont(old);
}

UIWnd::UIWnd() = default;

UIWnd::~UIWnd() {
  for (CSprite*& s : sprites) {
    grReleaseSprite(s);
    s = nullptr;
  }
  while (children[0]) UIWnd::RemoveChild(children[0]);
  grReleaseFont(font);
  font = nullptr;
}

void UIWnd::Load(const char* ini, const char* section) {
  SetName(section);
  x = int16_t(uiReadInt(ini, section, "x", 0));
  y = int16_t(uiReadInt(ini, section, "y", 0));
  xs = int16_t(uiReadInt(ini, section, "xs", 0));
  ys = int16_t(uiReadInt(ini, section, "ys", 0));
  SetTextW(iniGetText(ini, section, "name"));
  select = uint8_t(uiReadInt(ini, section, "select", 0));
  xalign = int8_t(uiReadInt(ini, section, "xalign", 0));
  yalign = int8_t(uiReadInt(ini, section, "yalign", 0));
  uiReadString(ini, section, "sndNormalActive", sndNormalActive, sizeof sndNormalActive);
  uiReadString(ini, section, "sndActivePress", sndActivePress, sizeof sndActivePress);
  // A font that cannot be loaded leaves the inherited one in place.
  if (CGraphFont* f = uiReadFont(ini, section, "font")) {
    grReleaseFont(font);
    font = f;
  }
  for (int s = 0; s < 4; ++s) {
    if (CSprite* spr = uiReadSprite(ini, section, kStateKeys[s])) {
      grReleaseSprite(sprites[s]);
      sprites[s] = spr;
      char key[32];
      strFormat(key, sizeof key, "%s_flip_x", kStateKeys[s]);
      // A flip bit is set only for the value 1. Load never clears flip bits.
      if (uiReadInt(ini, section, key, 0) == 1) flip |= uint8_t(1 << s);
      strFormat(key, sizeof key, "%s_flip_y", kStateKeys[s]);
      if (uiReadInt(ini, section, key, 0) == 1) flip |= uint8_t(1 << (s + 4));
      // A zero size is taken from the first state sprite found. For example, with xs 0 and a
      // 64-wide normal sprite, xs becomes 64, and later sprites do not change it.
      if (xs == 0) xs = spr->width;
      if (ys == 0) ys = spr->height;
    }
  }
}

int UIWnd::OnKeyDown(int key, uint32_t lParam) {
  UIWnd* c = GetCurrentChild();
  // With no current child the key is unhandled and 0 is returned.
  return c ? c->OnKeyDown(key, lParam) : 0;
}

int UIWnd::OnKeyUp(int key, uint32_t lParam) {
  UIWnd* c = GetCurrentChild();
  return c ? c->OnKeyUp(key, lParam) : 0;
}

int UIWnd::OnChar(int ch, uint32_t lParam) {
  UIWnd* c = GetCurrentChild();
  return c ? c->OnChar(ch, lParam) : 0;
}

int UIWnd::Move(int dx, int dy) {
  // The loop relies on the null slot after the last child. Children get the same offset, so they
  // keep their place relative to the box.
  for (int i = 0; children[i]; ++i) children[i]->Move(dx, dy);
  x = int16_t(x + dx);
  y = int16_t(y + dy);
  return 0;
}

int UIWnd::OnMouseMove(uint32_t wParam, uint32_t lParam) {
  if (UIWnd* c = GetCurrentChild()) c->OnMouseMove(wParam, lParam);
  return 0;
}

int UIWnd::OnEvent3(int a, int b, int c) {
  UIWnd* ch = GetCurrentChild();
  return ch ? ch->OnEvent3(a, b, c) : 0;
}

int UIWnd::OnCommand(UIWnd* sender) {
  return parent ? parent->OnCommand(sender) : 0;
}

void UIWnd::OnFocusChanged() {
  for (int i = 0; children[i]; ++i) children[i]->OnFocusChanged();
}

int UIWnd::Update(int ms) {
  timer += ms;
  // Children run from last to first. The first child returning nonzero stops the rest and makes
  // this return 1.
  for (int i = CountChildren() - 1; i >= 0; --i)
    if (children[i]->Update(ms)) return 1;
  return 0;
}

int UIWnd::Draw() {
  DrawBounds();
  // Drawing goes from the last child to the first, so earlier children are drawn over later ones.
  for (int i = CountChildren() - 1; i >= 0; --i)
    if (children[i]->Draw()) return 1;
  return 0;
}

UIWnd* UIWnd::AddChild(UIWnd* child) {
  if (!child) return nullptr;
  int n = CountChildren();
  // Deviation: a full child array refuses the child with a log line; it stays the caller's.
  // (The last slot ends the list.)
  if (n >= UI_MAX_CHILDREN - 1) {
    logPrintf("ui: %s: child list full, \"%s\" not added\n", name, child->name);
    return nullptr;
  }
  children[n] = child;
  children[n + 1] = nullptr;
  // The new child becomes current and is given this widget's font in place of its own.
  current = int8_t(n);
  child->parent = this;
  uiSetFont(child, font);
  return child;
}

void UIWnd::RemoveChild(UIWnd* child) {
  UIWnd* before = GetCurrentChild();
  int n = CountChildren();
  for (int i = 0; i < n; ++i) {
    if (children[i] != child) continue;
    for (int j = i; j < n; ++j) children[j] = children[j + 1];
    --n;
    break;
  }
  // The current index is clamped to the new end. With 3 children and current 2, removing one gives
  // current 1, and removing the only child gives -1. OnFocusChanged runs only if the current child
  // pointer changed.
  if (current > n - 1) {
    current = int8_t(n - 1);
    if (GetCurrentChild() != before) OnFocusChanged();
  }
  delete child;
}

int UIWnd::OnEvent0() {
  UIWnd* c = GetCurrentChild();
  return c ? c->OnEvent0() : 0;
}

int UIWnd::HitTest(int px, int py) {
  if (disabled) return 0;
  // Sizes are taken as absolute values, so mirrored boxes with negative sizes still hit. A
  // disabled widget never hits.
  return px >= x && px < x + absi(xs) && py >= y && py < y + absi(ys);
}

void UIWnd::SetValue(float) {}

float UIWnd::GetValue() {
  return 0.0f;
}

void UIWnd::SetState(int s) {
  // A current child that becomes ignored drops its parent's focus.
  if (s == UI_STATE_IGNORE && parent && parent->GetCurrentChild() == this) parent->current = -1;
  // The sound is chosen before the state is written, so the transition from the old state is
  // known.
  SetStateSound(state, s);
  state = uint8_t(s);
}

void UIWnd::OnEvent1(int) {}

void UIWnd::SetColor(uint32_t c) {
  colour = c;
  for (int i = 0; children[i]; ++i) children[i]->SetColor(c);
}

void UIWnd::SetTextF(const char* format, ...) {
  char buf[256];
  va_list args;
  va_start(args, format);
  strFormatV(buf, sizeof buf, format, args);
  va_end(args);
  SetTextA(buf);
}

void UIWnd::SetTextA(const char* s) {
  int n = 0;
  if (s)
    for (; s[n] && n < UI_TEXT_SIZE - 1; ++n) text[n] = char16_t(uint8_t(s[n]));
  text[n] = 0;
}

void UIWnd::SetTextW(const char16_t* s) {
  int n = 0;
  if (s)
    for (; s[n] && n < UI_TEXT_SIZE - 1; ++n) text[n] = s[n];
  text[n] = 0;
}

int UIWnd::GetTextA(char* buffer, int size) const {
  if (!buffer || size <= 0) return 0;
  int n = 0;
  for (; text[n] && n < size - 1; ++n) buffer[n] = char(text[n] & 0xFF);
  buffer[n] = 0;
  return n;
}

void UIWnd::SetName(const char* s) {
  strCopyN(name, s ? s : "", UI_NAME_SIZE);
}

UIWnd* UIWnd::FindChild(const char* s) {
  if (!s) return nullptr;
  // Names longer than the field are stored cut, so the wanted name is cut the same way.
  char wanted[UI_NAME_SIZE];
  strCopyN(wanted, s, UI_NAME_SIZE);
  for (int i = 0; children[i]; ++i)
    if (StrCmpNoCase(children[i]->name, wanted) == 0) return children[i];
  return nullptr;
}

int UIWnd::CountChildren() const {
  int n = 0;
  while (n < UI_MAX_CHILDREN && children[n]) ++n;
  return n;
}

int UIWnd::SelectChild(int index, int step) {
  int count = CountChildren();
  if (count == 0) {
    current = -1;
    return -1;
  }
  if (UIWnd* cur = GetCurrentChild()) {
    // Choosing the current child again only raises it from normal to active. Choosing another
    // child first drops the old one's highlight.
    if (index == current) {
      if (cur->state == UI_STATE_NORMAL) cur->SetState(UI_STATE_ACTIVE);
      return current;
    }
    if (cur->state == UI_STATE_ACTIVE || cur->state == UI_STATE_PRESS) cur->SetState(UI_STATE_NORMAL);
  }
  // A step of 0 takes its direction from index compared with current.
  if (step == 0) step = index > current ? 1 : (index < current ? -1 : 0);
  // Candidates from index on by step, each taken modulo the count (also when negative).
  int k = ((index % count) + count) % count;
  for (int tried = 0; tried < count; ++tried) {
    if (children[k]->state == UI_STATE_NORMAL) {
      current = int8_t(k);
      children[k]->SetState(UI_STATE_ACTIVE);
      OnFocusChanged();
      return current;
    }
    k = (((k + step) % count) + count) % count;
  }
  current = -1;
  return -1;
}

void UIWnd::HoverChildAt(uint32_t, uint32_t lParam) {
  int px = packedX(lParam), py = packedY(lParam);
  for (int i = 0; children[i]; ++i) {
    // The first non-ignored child under the point, in array order, is selected.
    if (children[i]->state != UI_STATE_IGNORE && children[i]->HitTest(px, py)) {
      SelectChild(i, 1);
      break;
    }
  }
  UIWnd* c = GetCurrentChild();
  // A press held while the pointer leaves the child falls back to active. The state is written
  // directly, so no sound plays.
  if (c && !c->HitTest(px, py) && c->state == UI_STATE_PRESS) c->state = UI_STATE_ACTIVE;
}

void UIWnd::RefreshHoverAt(uint32_t lParam) {
  // The release and the moves went to the window on top: a press is over, a highlight stays
  // only where the mouse still is.
  bool dropped = false;
  if (UIWnd* c = GetCurrentChild()) {
    // A leftover press becomes active through SetState. The highlight is then dropped if the
    // pointer is no longer over the child.
    if (c->state == UI_STATE_PRESS) c->SetState(UI_STATE_ACTIVE);
    if (c->state == UI_STATE_ACTIVE && !c->HitTest(packedX(lParam), packedY(lParam))) {
      c->SetState(UI_STATE_NORMAL);
      dropped = true;
    }
  }
  HoverChildAt(0, lParam);
  // A prompt shown for the dropped child hides.
  if (dropped) OnFocusChanged();
}

void UIWnd::SetStateSound(int oldState, int newState) {
  const char* sound = nullptr;
  // Only normal to active and active to press play a sound, and only when a name was loaded and a
  // hook is set.
  if (oldState == UI_STATE_NORMAL && newState == UI_STATE_ACTIVE) sound = sndNormalActive;
  if (oldState == UI_STATE_ACTIVE && newState == UI_STATE_PRESS) sound = sndActivePress;
  if (sound && sound[0] && g_UIPlaySound) g_UIPlaySound(sound);
}

void UIWnd::DrawBounds() {
  if (g_UIBoundsDebug) grDrawRect(x, y, x + xs, y + ys, UI_BOUNDS_COLOUR, 0);
}

void UIWnd::DrawStateSprite() {
  CSprite* s = state < 4 ? sprites[state] : nullptr;
  if (s) {
    // A negative size is drawn as given. Otherwise the sprite's own size is used, and a flip bit
    // then negates the width or height.
    int w = xs < 0 ? xs : s->width;
    int h = ys < 0 ? ys : s->height;
    if (flip & (1 << state)) w = -w;
    if (flip & (1 << (state + 4))) h = -h;
    grDrawRegion(uiMaterial(colour), x, y, w, h, s, 0, 0, s->width, s->height, colour, 0);
  }
  DrawBounds();
}

void UIWnd::DrawLabel() {
  if (!text[0] || !font) return;
  // A positive align anchors at the far edge, 0 at the middle and a negative one at the near edge.
  int ay = yalign > 0 ? y + absi(ys) : (yalign == 0 ? y + absi(ys) / 2 : y);
  int ax = xalign > 0 ? x + absi(xs) : (xalign == 0 ? x + absi(xs) / 2 : x);
  sMaterial m = uiMaterial(colour);
  int row = (select + state) % 4;
  char16_t line[UI_TEXT_SIZE];
  const char16_t* p = text;
  for (;;) {
    int n = 0;
    // Lines split at "<>", and each line is placed two font heights below the previous one. For
    // example, "A<>B" draws B two heights under A.
    while (p[n] && !(p[n] == u'<' && p[n + 1] == u'>')) {
      line[n] = p[n];
      ++n;
    }
    line[n] = 0;
    CGraphFont::DrawTextColor(m, font, ax, ay, line, colour, row, xalign, yalign);
    ay += 2 * CGraphFont::GetHeight(font);
    if (!p[n]) break;
    p += n + 2;
  }
}
