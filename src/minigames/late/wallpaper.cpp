/*
 * Runs the wallpaper game. Load scatters the 25 pieces at random tray positions, builds the 5 x 5
 * slot grid from the ini file and seats four pieces in their own slots. Clicks pick up the topmost
 * loose piece, drop it into a free slot or release it in a band, while Update moves the held piece
 * with the cursor and finishes once progress passes 21. The order array is both draw order and hit
 * order: its last entry is drawn last and tried first. Piece p belongs in slot p, and a seated
 * piece and its slot point at each other through link.
 */
#include "minigames/late/wallpaper.h"

#include <cmath>
#include <string>

#include "minigames/first/mg_util.h"
#include "minigames/late/layout_ini.h"
#include "minigames/late/sprite_extender.h"
#include "platform/ini.h"
#include "platform/strings.h"
#include "platform/timer.h"

namespace {

constexpr const char* kWallpaperDir = "data\\l9_2\\minigame1\\";
constexpr const char* kWallpaperIni = "data\\l9_2\\minigame1\\cut.ini";

// An extender of a picture named in the ini file, null when the name is empty.
SpriteExtender* namedExtender(const char* section) {
  const char* name = iniGetString(kWallpaperIni, section, "name", "");
  if (!name || !*name) return nullptr;
  return new SpriteExtender((std::string(kWallpaperDir) + name).c_str(), 0);
}

// A linear congruential step that returns bits 16 to 30 of the new state, so values lie in
// 0..32767.
int randStep(uint32_t& state) {
  state = state * 214013u + 2531011u;
  return int((state >> 16) & 0x7FFFu);
}

bool inside(const WallPaperCell& c, int x, int y) {
  return x > c.x && x < c.x + c.width && y > c.y && y < c.y + c.height;
}

}  // namespace

CAnimalWallPaperMinigame::CAnimalWallPaperMinigame(const char* identifier) : CMinigame(identifier) {}

CAnimalWallPaperMinigame::~CAnimalWallPaperMinigame() {
  ReleaseSprites();
  order.Free();
}

int CAnimalWallPaperMinigame::Load() {
  rulesKey = "LEVEL9_2_MINIGAME01_RULES";
  hintNameKey = nullptr;
  held = -1;
  // Deviation: a second Load scatters the pieces anew, so the count of rightly placed ones starts again.
  progress = 0;
  timer = 0.0f;
  // Deviation: a second Load replaces the pictures rather than leaking them.
  ReleaseSprites();

  background = new SpriteExtender((std::string(kWallpaperDir) + "back.jpg").c_str(), 0);
  background->PieceReset();
  tray = new SpriteExtender((std::string(kWallpaperDir) + "bottom.jpg").c_str(), 0);
  tray->homeX = lateIniCoord(kWallpaperIni, "bottom", "x");
  tray->homeY = lateIniCoord(kWallpaperIni, "bottom", "y");
  tray->PieceReset();

  // Deviation: the seed is rounded through 64 bits and wrapped; past 32 minutes the product no longer fits 32 bits.
  randState = uint32_t(int64_t(std::lrint(double(timerGetTime()) * 1123.0)));

  char section[32];
  for (int k = 1; k <= 5; ++k) {
    strFormat(section, sizeof section, "back%.2i", k);
    backings[k - 1] = namedExtender(section);
  }
  const int w = lateIniCoord(kWallpaperIni, "slot", "w"), h = lateIniCoord(kWallpaperIni, "slot", "h");
  // Deviation: a second Load starts the drawing order anew rather than appending 25 more entries.
  order.count = 0;
  order.Reserve(kPieces);
  for (int i = 0; i < kPieces; ++i) {
    order.Add(i);
    strFormat(section, sizeof section, "piece%.2i", i + 1);
    pictures[i] = namedExtender(section);
    int rx = randStep(randState);
    int ry = randStep(randState);
    WallPaperCell& c = pieces[i];
    // A draw r maps to 15 + r*535/32768, so r 16384 gives 282 and the range is 15..549; y likewise
    // falls in 433..532.
    c.startX = c.x = 15 + ((rx * 535) >> 15);
    c.startY = c.y = 433 + ((ry * 100) >> 15);
    c.width = w;
    c.height = h;
    c.number = i;
    c.group = i % 5;
    c.link = -1;
    c.reserved[0] = c.reserved[1] = 0;
  }
  const int sx = lateIniCoord(kWallpaperIni, "slot", "x"), sy = lateIniCoord(kWallpaperIni, "slot", "y");
  const int dx = lateIniCoord(kWallpaperIni, "slot", "dx"), dy = lateIniCoord(kWallpaperIni, "slot", "dy");
  for (int r = 0; r < 5; ++r) {
    for (int col = 0; col < 5; ++col) {
      // The slot index is 5 x row + column: slot 12 sits at row 2, column 2, at sx + 2 dx and sy +
      // 2 dy.
      WallPaperCell& s = slots[5 * r + col];
      s = WallPaperCell{};
      s.startX = s.x = sx + col * dx;
      s.startY = s.y = sy + r * dy;
      s.width = w;
      s.height = h;
    }
  }
  // These four start seated and, being in their own slots, can never be picked up. They do not add
  // to progress, so 21 right drops take it from 1 to 22.
  for (int i : {5, 12, 18, 21}) {
    pieces[i].startX = pieces[i].x = slots[i].x;
    pieces[i].startY = pieces[i].y = slots[i].y;
    pieces[i].link = i;
    slots[i].link = i;
  }
  return 1;
}

int CAnimalWallPaperMinigame::ReleaseSprites() {
  delete background;
  background = nullptr;
  delete tray;
  tray = nullptr;
  for (SpriteExtender*& e : pictures) {
    delete e;
    e = nullptr;
  }
  for (SpriteExtender*& e : backings) {
    delete e;
    e = nullptr;
  }
  return 1;
}

void CAnimalWallPaperMinigame::Clear() {
  ReleaseSprites();
}

void CAnimalWallPaperMinigame::Start() {
  state = kPlaying;
  won = 0;
  active = 1;
}

void CAnimalWallPaperMinigame::Close() {
  won = 1;
  closed = 1;
  active = 0;
}

void CAnimalWallPaperMinigame::Solve() {
  state = kSolved;
  won = 1;
}

int CAnimalWallPaperMinigame::OnMouseMove(uint32_t, uint32_t packedPos) {
  mouseX = mgPosX(packedPos);
  mouseY = mgPosY(packedPos);
  return 1;
}

void CAnimalWallPaperMinigame::ToTop(int piece) {
  // Removes the first occurrence and appends, so each piece stays in the order exactly once.
  for (int i = 0; i < order.count; ++i) {
    if (order[i] == piece) {
      order.RemoveAt(i);
      break;
    }
  }
  order.Add(piece);
}

int CAnimalWallPaperMinigame::OnKeyDown(uint32_t key, uint32_t packedPos) {
  if (won) CheckWinEffectDone();
  if (active) mgDropCarriedObject();
  if (state >= kSolved) return 1;
  mouseX = mgPosX(packedPos);
  mouseY = mgPosY(packedPos);
  if (key != UI_KEY_MOUSE_LEFT) return 1;
  const int x = mouseX, y = mouseY;
  if (held < 0) {
    // Scans from the top of the order. Pieces seated in their own slot are skipped, and pieces in
    // a wrong slot are lifted out of it.
    for (int i = order.count - 1; i >= 0; --i) {
      int p = order[i];
      WallPaperCell& c = pieces[p];
      if (c.link == p || !inside(c, x, y)) continue;
      if (c.link >= 0) slots[c.link].link = -1;
      c.link = -1;
      held = p;
      ToTop(p);
      mgPlaySound("mg09_4_pickup");
      break;
    }
    return 1;
  }
  // A click with y from 478 to 566 releases the held piece where it lies, on top of the others.
  if (y > 477 && y < 567) {
    ToTop(held);
    mgPlaySound("mg09_4_drop");
    held = -1;
    return 1;
  }
  for (int s = 0; s < kPieces; ++s) {
    WallPaperCell& slot = slots[s];
    // Only a free slot takes the piece, and a click elsewhere keeps it held. A wrong slot still
    // seats it, plays the fail sound and does not count.
    if (slot.link != -1 || !inside(slot, x, y)) continue;
    WallPaperCell& c = pieces[held];
    c.x = slot.x;
    c.y = slot.y;
    c.link = s;
    slot.link = held;
    if (s == held) {
      mgPlaySound("mg09_4_success");
      ++progress;
    } else {
      mgPlaySound("mg09_4_fail");
    }
    held = -1;
    break;
  }
  return 1;
}

int CAnimalWallPaperMinigame::Update(float dt) {
  mgDefaultCursor();
  // The held piece follows the cursor, offset 43 left and 37 up.
  if (!won && progress != 0 && held >= 0) {
    pieces[held].x = mouseX - 43;
    pieces[held].y = mouseY - 37;
  }
  if (!won && progress == 0) {
    mgShowText(rulesKey);
    progress = 1;
  }
  if (progress > 21) {
    if (!won) {
      Win();
      timer = 0.0f;
      won = 1;
    }
    timer += dt;
    // One second after the win the won text shows and Close marks the game closed.
    if (timer >= 1.0f) {
      mgShowText(wonTextKey);
      Close();
    }
  }
  UpdateEffect(dt);
  return 1;
}

void CAnimalWallPaperMinigame::DrawPiece(int p, float alpha) {
  // Pieces share five backing pictures by number modulo 5, so pieces 0, 5, 10, 15 and 20 use the
  // first.
  SpriteExtender* back = backings[p % 5];
  SpriteExtender* pic = pictures[p];
  if (!back || !pic || !back->sprite || !pic->sprite) return;
  const WallPaperCell& c = pieces[p];
  // A piece seated in its own slot draws at 0.6 of alpha until the game is solved; the held piece
  // always draws at full strength.
  float factor = (p != held && state < kSolved && c.link == p) ? 0.6f : 1.0f;
  back->homeX = c.x;
  back->homeY = c.y;
  back->PieceReset();
  back->Draw(factor * alpha);
  // The picture sits 13 right and 11 down on its backing.
  pic->homeX = c.x + 13;
  pic->homeY = c.y + 11;
  pic->PieceReset();
  pic->Draw(factor * alpha);
}

int CAnimalWallPaperMinigame::Draw(float alpha) {
  if (background) background->Draw(alpha);
  if (tray) tray->Draw(alpha);
  for (int i = 0; i < order.count; ++i) {
    if (order[i] != held) DrawPiece(order[i], alpha);
  }
  if (held >= 0) DrawPiece(held, alpha);
  DrawEffect(alpha);
  return 1;
}
