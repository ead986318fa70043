/*
 * A software cursor. CCursor keeps a list of CCursorDesc entries, each owning copies of its file
 * names and the sprites loaded from them. A cursor is selected by name, and its phase advances in
 * [0,1) by its period. The image is drawn at the mouse position less the hot spot, with optional
 * arrow sprites bobbing on up to four sides. The free functions manage a single global g_Cursor:
 * the system cursor is hidden while it exists and restored according to its visibility when it is
 * destroyed.
 */
#include "app/cursor.h"

#include <cstdlib>
#include <cstring>

#include "app/game.h"
#include "graphics/gr.h"
#include "platform/syswindow.h"
#include "platform/types.h"

namespace {
char* copyOrNull(const char* s) {
  // Null and empty strings both become null, so an empty arrow name means that entry has no arrow.
  if (!s || !s[0]) return nullptr;
  size_t n = std::strlen(s) + 1;
  char* p = static_cast<char*>(std::malloc(n));
  std::memcpy(p, s, n);
  return p;
}
}  // namespace

CCursorDesc::CCursorDesc(const char* n, const char* img, const char* a1, const char* a2, float per, int fr, float hx,
                         float hy)
    : hotX(hx), hotY(hy), period(per), frames(fr) {
  imageFile = copyOrNull(img);
  arrowFile1 = copyOrNull(a1);
  arrowFile2 = copyOrNull(a2);
  name = copyOrNull(n);
}

CCursorDesc::~CCursorDesc() {
  // Sprites are released before the names are freed.
  ReleaseSprites();
  std::free(imageFile);
  std::free(arrowFile1);
  std::free(arrowFile2);
  std::free(name);
}

void CCursorDesc::LoadSprites() {
  // Each sprite is loaded only when it is not already present, so calling this again reloads only
  // what was released.
  if (imageFile && !image) {
    image = grLoadSprite(imageFile, nullptr, 0);
    if (image) {
      // The clamp keeps invPeriod finite. A period of 0 becomes 0.00001, which gives an invPeriod
      // of 100000. The frame timing is in milliseconds, so a period of 1.0 gives 1000.
      if (period < 0.00001f) period = 0.00001f;
      invPeriod = 1.0f / period;
      if (frames > 1) grSpriteSetFrames(image, uint16_t(period * 1000.0f), frames);
    }
  }
  if (arrowFile1 && !arrow1) arrow1 = grLoadSprite(arrowFile1, nullptr, 0);
  if (arrowFile2 && !arrow2) arrow2 = grLoadSprite(arrowFile2, nullptr, 0);
}

void CCursorDesc::ReleaseSprites() {
  grReleaseSprite(image);
  grReleaseSprite(arrow1);
  grReleaseSprite(arrow2);
  // The pointers are nulled, so a later LoadSprites loads them again.
  image = arrow1 = arrow2 = nullptr;
}

CCursor::CCursor() {
  const char* left = "data\\cursor\\arrow_left.tga";
  const char* top = "data\\cursor\\arrow_top.tga";
  // Entries are added in this order, so DEFAULT_CURSOR is index 0, which is both the default and
  // the starting index. The two hand-move entries share the same pair of arrow sprites.
  AddCursor("DEFAULT_CURSOR", "data\\cursor\\cursor.tga", nullptr, nullptr, 1.0f, 1, 2, 1);
  AddCursor("MOUSE_HAND_MOVE", "data\\cursor\\cursor_transfer.tga", left, top, 1.0f, 1, 10, 17);
  AddCursor("MOUSE_HAND", "data\\cursor\\cursor_click.tga", nullptr, nullptr, 1.0f, 1, 12, 2);
  AddCursor("MOUSE_QUESTION", "data\\cursor\\cursor3.tga", nullptr, nullptr, 1.0f, 1, 2, 1);
  AddCursor("MOUSE_DOOR", "data\\cursor\\cursor_door.tga", nullptr, nullptr, 1.0f, 1, 2, 1);
  AddCursor("MOUSE_HAND_MOVING", "data\\cursor\\cursor_compressed.tga", left, top, 1.0f, 1, 10, 17);
  AddCursor("MOUSE_PLASMATRON", "data\\cursor\\cursor5.tga", nullptr, nullptr, 1.0f, 1, 10, 5);
  defaultIndex = 0;
  currentIndex = 0;
  LoadSprites();
}

CCursor::~CCursor() {
  // Deleting each entry also releases its sprites.
  for (int i = 0; i < descs.size; ++i) delete descs.data[i];
  descs.SetSize(0);
}

void CCursor::SetPosition(uint32_t, uint32_t lParam) {
  mouseX = float(packedX(lParam));
  // y is the high half read as signed through the arithmetic shift, so 0xFFFF0010 gives a y of -1.
  mouseY = float(int32_t(lParam) >> 16);
}

CCursorDesc* CCursor::FindByName(const char* n) {
  // Null, empty and "NULL" never match any entry.
  if (!n || !n[0] || std::strcmp(n, "NULL") == 0) return nullptr;
  for (int i = 0; i < descs.size; ++i)
    if (descs.data[i]->name && std::strcmp(descs.data[i]->name, n) == 0) return descs.data[i];
  return nullptr;
}

int CCursor::SetCursor(const char* n) {
  // Names that are unknown fall back to the default cursor. The phase restarts only when the
  // cursor actually changes, so repeating the same name keeps its animation running.
  int index = defaultIndex;
  if (CCursorDesc* d = FindByName(n))
    for (int i = 0; i < descs.size; ++i)
      if (descs.data[i] == d) index = i;
  if (index != currentIndex) {
    currentIndex = index;
    phase = 0.0f;
  }
  return currentIndex;
}

int CCursor::AddCursor(const char* n, const char* image, const char* a1, const char* a2, float period, int frames,
                       float hx, float hy) {
  // A null name or image adds nothing and answers -1.
  if (!n || !image) return -1;
  int i = descs.size;
  descs.SetSize(i + 1);
  descs.data[i] = new CCursorDesc(n, image, a1, a2, period, frames, hx, hy);
  return i;
}

void CCursor::LoadSprites() {
  for (int i = 0; i < descs.size; ++i) descs.data[i]->LoadSprites();
}

void CCursor::ReleaseSprites() {
  for (int i = 0; i < descs.size; ++i) descs.data[i]->ReleaseSprites();
}

void CCursor::Update(float dt) {
  // A hidden cursor does not animate. An index out of range snaps back to the default and skips
  // this step.
  if (!visible) return;
  if (currentIndex < 0 || currentIndex >= descs.size) {
    currentIndex = defaultIndex;
    return;
  }
  phase += dt * descs.data[currentIndex]->invPeriod;
  // Only one period is subtracted. With invPeriod 1 and a phase of 0.8, a dt of 0.3 gives 1.1,
  // which becomes 0.1.
  if (phase >= 1.0f) phase -= 1.0f;
}

float CCursor::BobDistance() const {
  float p2 = 2.0f * phase;
  // This is a triangle wave from 0 up to 5 and back. A phase of 0.25 gives 2.5, 0.5 gives 5, and
  // 0.75 gives 2.5 again.
  return p2 <= 1.0f ? 5.0f * p2 : 5.0f * (2.0f - p2);
}

void CCursor::Draw() {
  if (!visible || currentIndex < 0 || currentIndex >= descs.size) return;
  CCursorDesc* c = descs.data[currentIndex];
  CSprite* img = c->image;
  if (!img) return;
  const sMaterial m{4, 4, 1, 30};
  // The animation time in milliseconds within the period: a period of 1 at phase 0.5 gives 500. A
  // single-frame image always uses 0.
  int time = c->frames > 1 ? int(c->period * 1000.0f * phase) : 0;
  float w = img->width, h = img->height;
  float left = mouseX - c->hotX, top = mouseY - c->hotY;
  float d = BobDistance();
  // The first arrow is centred vertically beside the image and pushed out by the bob distance. The
  // right-hand copy reuses the same sprite with a negative width.
  if (CSprite* a = c->arrow1) {
    float w1 = a->width, h1 = a->height;
    float ay = top + (h - h1) / 2.0f;
    if (c->drawLeft) grDrawRegion(m, int(left - w1 - d), int(ay), int(w1), int(h1), a, 0, 0, a->width, a->height, GR_WHITE, 0);
    if (c->drawRight)
      grDrawRegion(m, int(left + w + d), int(ay), -int(w1), int(h1), a, 0, 0, a->width, a->height, GR_WHITE, 0);
  }
  // The second arrow is centred horizontally above and below the image. The bottom copy reuses the
  // same sprite with a negative height.
  if (CSprite* a = c->arrow2) {
    float w2 = a->width, h2 = a->height;
    float ax = left + (w - w2) / 2.0f;
    if (c->drawTop) grDrawRegion(m, int(ax), int(top - h2 - d), int(w2), int(h2), a, 0, 0, a->width, a->height, GR_WHITE, 0);
    if (c->drawBottom)
      grDrawRegion(m, int(ax), int(top + h + d), int(w2), -int(h2), a, 0, 0, a->width, a->height, GR_WHITE, 0);
  }
  // The image is drawn last, over its arrows.
  grDrawRegion(m, int(left), int(top), img->width, img->height, img, 0, 0, img->width, img->height, GR_WHITE, time);
}

void cursorCreate() {
  // A second call does nothing while a cursor exists.
  if (g_Cursor) return;
  sysShowCursor(0);
  g_Cursor = new CCursor();
}

void cursorDestroy() {
  if (!g_Cursor) return;
  // The system cursor is shown again only if the game cursor was visible.
  sysShowCursor(g_Cursor->visible);
  delete g_Cursor;
  g_Cursor = nullptr;
}

void cursorShow(int show) {
  // Without a game cursor, the request goes to the system cursor instead.
  if (g_Cursor)
    g_Cursor->visible = show;
  else
    sysShowCursor(show);
}

void cursorStep(float dt) {
  if (g_Cursor) g_Cursor->Update(dt);
}

void cursorDraw() {
  if (g_Cursor) g_Cursor->Draw();
}
