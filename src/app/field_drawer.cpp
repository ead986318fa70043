/*
 * Loads a nine-piece panel from an ini section and draws it. The four corners are drawn at their
 * own size in the corners of the box x, y, xs, ys; the edges are stretched between the corners,
 * and the centre fills the inside, all tinted by fieldColour. LoadField may be called again: each
 * piece is replaced and the old one released. Draw shows nothing unless all nine pieces are
 * loaded.
 */
#include "app/field_drawer.h"

#include "graphics/gr.h"
#include "platform/ini.h"

namespace {
const char* const kKeys[cFieldDrawer::PIECES] = {"spr_top",         "spr_bottom",    "spr_left",
                                                 "spr_right",       "spr_top_left",  "spr_bottom_left",
                                                 "spr_top_right",   "spr_bottom_right", "spr_center"};

// Reads up to n comma-separated integers; false unless all n were read.
bool readInts(const char* s, int* out, int n) {
  // Spaces and one comma between numbers are skipped and a sign is allowed; any other character
  // where a digit is due fails. For example, "10, -20" with n 2 gives 10 and -20 and true, while
  // "10" with n 2 gives false; numbers beyond n are ignored.
  int got = 0;
  const char* p = s;
  while (got < n && p && *p) {
    while (*p == ' ') ++p;
    bool neg = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (*p < '0' || *p > '9') return false;
    long v = 0;
    while (*p >= '0' && *p <= '9' && v < 100000000) v = v * 10 + (*p++ - '0');
    out[got++] = int(neg ? -v : v);
    while (*p == ' ') ++p;
    if (*p == ',') ++p;
  }
  return got == n;
}
}  // namespace

cFieldDrawer::cFieldDrawer() {
  SetName("FIELD_DRAWER");
}

cFieldDrawer::~cFieldDrawer() {
  ReleaseSprites();
}

void cFieldDrawer::ReleaseSprites() {
  for (CSprite*& s : pieces) {
    grReleaseSprite(s);
    s = nullptr;
  }
  loaded = 0;
}

void cFieldDrawer::LoadField(const char* ini, const char* section) {
  int v[4];
  // Each key applies only when its full count of numbers reads, so a missing or short key keeps
  // the previous value.
  if (readInts(iniGetString(ini, section, "pos", ""), v, 2)) {
    x = int16_t(v[0]);
    y = int16_t(v[1]);
  }
  if (readInts(iniGetString(ini, section, "size", ""), v, 2)) {
    xs = int16_t(v[0]);
    ys = int16_t(v[1]);
  }
  if (readInts(iniGetString(ini, section, "color", ""), v, 4)) {
    // Each value is clamped to 0..255, and the section's R, G, B, A order is packed as ARGB: "255,
    // 128, 0, 200" gives 0xC8FF8000.
    for (int& c : v) c = c > 255 ? 255 : (c < 0 ? 0 : c);
    fieldColour = uint32_t(v[3]) << 24 | uint32_t(v[0]) << 16 | uint32_t(v[1]) << 8 | uint32_t(v[2]);
  }
  for (int i = 0; i < PIECES; ++i) {
    const char* file = iniGetString(ini, section, kKeys[i], "");
    // An empty key leaves the slot null, which makes Draw skip the whole panel.
    CSprite* s = file[0] ? grLoadSprite(file, nullptr, 0) : nullptr;
    grReleaseSprite(pieces[i]);
    pieces[i] = s;
  }
  loaded = 1;
}

int cFieldDrawer::Draw() {
  // A single missing piece makes Draw return without drawing anything.
  for (CSprite* s : pieces)
    if (!s) return 1;
  const sMaterial m{4, 4, 1, 30};
  auto piece = [&](CSprite* s, int px, int py, int w, int h) {
    grDrawRegion(m, px, py, w, h, s, 0, 0, s->width, s->height, fieldColour, 0);
  };
  CSprite *tl = pieces[TOP_LEFT], *tr = pieces[TOP_RIGHT], *bl = pieces[BOTTOM_LEFT], *br = pieces[BOTTOM_RIGHT];
  CSprite *t = pieces[TOP], *b = pieces[BOTTOM], *l = pieces[LEFT], *r = pieces[RIGHT], *ce = pieces[CENTER];
  piece(tl, x, y, tl->width, tl->height);
  piece(tr, x + xs - tr->width, y, tr->width, tr->height);
  piece(bl, x, y + ys - bl->height, bl->width, bl->height);
  piece(br, x + xs - br->width, y + ys - br->height, br->width, br->height);
  // Edge and centre sizes subtract the corner sizes: for a 300x200 box with 20x20 corners, the top
  // edge starts at x+20 and is 260 wide, the side edges are 160 high, and the centre is 260x160.
  piece(t, x + tl->width, y, xs - tl->width - tr->width, t->height);
  piece(b, x + bl->width, y + ys - b->height, xs - tl->width - tr->width, b->height);
  piece(l, x, y + tl->height, l->width, ys - tl->height - bl->height);
  piece(r, x + xs - r->width, y + tr->height, r->width, ys - tr->height - br->height);
  piece(ce, x + tl->width, y + tl->height, xs - tl->width - tr->width, ys - tl->height - bl->height);
  return 1;
}
