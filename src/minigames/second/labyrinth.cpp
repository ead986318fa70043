/*
 * Runs a place-each-icon puzzle whose data comes from one of three LabyrinthLayout tables, chosen
 * by the constructor. Load builds the sprite list and puts each item at its home on a shared row.
 * A click picks up an item within 25 px, and the next click drops it on a free target or free home
 * within 20 px. Update keeps the held item on the mouse and checks the board: all items on targets
 * and none held wins if each is on its own target, and otherwise shows the lost text and reloads.
 * After a win, Update drives the closing fade that Draw reads.
 */
#include "minigames/second/labyrinth.h"

#include <cmath>
#include <string>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"

namespace {

// Load reads only the first count entries of each per-item array, so the eighth slots of this
// seven-item layout are never used.
const LabyrinthLayout kLogic = {
    "data/l15/minigame1/",
    "LEVEL15_MINIGAME01_RULES",
    "LEVEL15_MINIGAME01_WIN",
    "LEVEL15_MINIGAME01_LOST",
    "LEVEL15_MINIGAME01_HINT_NAME",
    7,
    {"Tuba_icon.tga", "Clock_icon.tga", "Phone_icon.tga", "Scarf_icon.tga", "Spade_icon.tga", "Statue_icon.tga",
     "Teakettle_icon.tga", nullptr},
    {94, 172, 250, 328, 406, 484, 562, 0},
    557,
    {{502, 447}, {153, 447}, {588, 472}, {65, 472}, {414, 422}, {329, 395}, {238, 422}, {0, 0}},
    false,
    {0, 1, 2, 3, 4, 5, 6, 0},
    nullptr,
};

// computeTargets is set here, so Load moves each corner by half the icon size to get the target
// centre. The extra sprite is drawn eight times at kRoofX/kRoofY.
const LabyrinthLayout kAnimals = {
    "data/l12/minigame1/",
    "LEVEL12_MINIGAME01_RULES",
    "LEVEL12_MINIGAME01_WIN",
    "LEVEL12_MINIGAME01_LOST",
    "LEVEL12_MINIGAME01_HINT_NAME",
    8,
    {"belka.tga", "cherepaha.tga", "dikoobraz.tga", "enot.tga", "letuchaya.tga", "pingvin.tga", "popugai.tga",
     "zayats.tga"},
    {570, 150, 220, 80, 360, 430, 290, 500},
    560,
    // Corners of the cages; the target is the icon's centre placed there.
    {{580, 445}, {412, 465}, {113, 459}, {495, 446}, {180, 444}, {337, 436}, {276, 456}, {41, 438}},
    true,
    {0, 1, 2, 3, 4, 5, 6, 7},
    "potolok_kletki.tga",
};

// ownTarget maps items to targets: item 0 belongs to target 7 and item 1 to target 3.
const LabyrinthLayout kPaths = {
    "data/l5_3/minigame03/",
    "LEVEL05_3_MINIGAME03_RULES",
    "LEVEL05_3_MINIGAME03_WIN",
    "LEVEL05_3_MINIGAME03_LOST",
    "LEVEL05_3_MINIGAME03_HINT_NAME",
    8,
    {"icon_0.tga", "icon_1.tga", "icon_2.tga", "icon_3.tga", "icon_4.tga", "icon_5.tga", "icon_6.tga", "icon_7.tga"},
    {94, 160, 227, 293, 360, 426, 493, 559},
    557,
    {{48, 475}, {131, 449}, {215, 425}, {300, 414}, {383, 414}, {467, 423}, {550, 449}, {634, 475}},
    false,
    {7, 3, 6, 0, 4, 2, 1, 5},
    nullptr,
};

const int kRoofX[8] = {25, 100, 176, 253, 328, 404, 481, 555};
const int kRoofY[8] = {426, 439, 427, 437, 427, 438, 427, 437};

constexpr sMaterial kFlash{4, 4, 1, 31};

// Distance as the square root of the integer sum of squares, truncated.
int pointDistance(int ax, int ay, int bx, int by) {
  // (3, 4) gives 5; (1, 1) gives 1 after truncation.
  int dx = ax - bx, dy = ay - by;
  return int(sqrt(double(dx * dx + dy * dy)));
}

// A square box, not a circle: both axes within 25 px.
bool near25(int mx, int my, const LabyrinthItem& it) { return std::abs(mx - it.x) <= 25 && std::abs(my - it.y) <= 25; }

// Scales around the centre: width 40 at factor 1.2 is drawn 48 wide, starting at cx − 24.
void drawScaled(sMaterial m, CSprite* s, int cx, int cy, float factor, uint32_t colour) {
  if (!s) return;
  int w = int(float(s->width) * factor), h = int(float(s->height) * factor);
  grDrawRegion(m, int(float(cx) - float(w) * 0.5f), int(float(cy) - float(h) * 0.5f), w, h, s, 0, 0, s->width,
               s->height, colour, 0);
}

}  // namespace

// The layout must be set before Load runs, and the derived constructors replace it before then.
CMinigameLabyrinth::CMinigameLabyrinth(const char* id) : CMinigame(id), layout(&kLogic) {
  inputEnabled = 1;
  active = 1;
  won = 0;
  closed = 0;
}

CMinigameLabyrinth2::CMinigameLabyrinth2(const char* id) : CMinigameLabyrinth(id) { layout = &kAnimals; }

CMinigameLabyrinth3::CMinigameLabyrinth3(const char* id) : CMinigameLabyrinth(id) { layout = &kPaths; }

CMinigameLabyrinth::~CMinigameLabyrinth() {
  mgReleaseSprites(sprites);
  sprites.Free();
  targets.SetSize(0);
  items.SetSize(0);
}

// Icons follow the four fixed slots (background, bottom, flash, extra).
CSprite* CMinigameLabyrinth::Icon(int i) const { return mgSprite(sprites, 4 + i); }

// Matching needs exact coordinates; except skips one item, normally the held one.
int CMinigameLabyrinth::ItemOn(int x, int y, int except) const {
  for (int i = 0; i < items.GetSize(); ++i) {
    if (i != except && items[i].x == x && items[i].y == y) return i;
  }
  return -1;
}

// Each item is placed on its own target, and the next Update finds the board right and wins.
void CMinigameLabyrinth::Solve() {
  for (int i = 0; i < items.GetSize(); ++i) {
    int t = items[i].ownTarget;
    if (t < 0 || t >= targets.GetSize()) continue;
    items[i].x = targets[t].x;
    items[i].y = targets[t].y;
  }
}

void CMinigameLabyrinth::Start() { mgShowText(rulesKey); }

int CMinigameLabyrinth::OnMouseMove(uint32_t, uint32_t pos) {
  mouseX = mgPosX(pos);
  mouseY = mgPosY(pos);
  hovered = -1;
  for (int i = 0; i < items.GetSize(); ++i) {
    // The first item in list order within the box becomes hovered.
    if (near25(mouseX, mouseY, items[i])) {
      hovered = i;
      break;
    }
  }
  return 0;
}

int CMinigameLabyrinth::OnKeyDown(uint32_t key, uint32_t) {
  CheckWinEffectDone();
  // Keys other than the left button are ignored.
  if (key != UI_KEY_MOUSE_LEFT) return 1;
  float mx = float(mouseX), my = float(mouseY);
  if (held < 0) {
    for (int i = 0; i < items.GetSize(); ++i) {
      if (near25(mouseX, mouseY, items[i])) {
        held = i;
        mgPlaySoundPos("mg15_1_pickup", mx, my);
        break;
      }
    }
    return 1;
  }
  // Targets are tried before homes, and a target already taken by another item is skipped. Any
  // free home, not only the item's own, is accepted. With no spot within 20 px the item stays
  // held.
  for (int t = 0; t < targets.GetSize(); ++t) {
    if (ItemOn(targets[t].x, targets[t].y, held) >= 0) continue;
    if (pointDistance(mouseX, mouseY, targets[t].x, targets[t].y) <= 20) {
      items[held].x = targets[t].x;
      items[held].y = targets[t].y;
      mgPlaySoundPos("mg15_1_set", mx, my);
      held = -1;
      return 1;
    }
  }
  for (int i = 0; i < items.GetSize(); ++i) {
    int hx = items[i].homeX, hy = items[i].homeY;
    if (ItemOn(hx, hy, held) >= 0) continue;
    if (pointDistance(mouseX, mouseY, hx, hy) <= 20) {
      items[held].x = hx;
      items[held].y = hy;
      mgPlaySoundPos("mg15_1_back", mx, my);
      held = -1;
      return 1;
    }
  }
  return 1;
}

int CMinigameLabyrinth::Update(float dt) {
  UpdateEffect(dt);
  if (won) {
    // Fade stays 1 for the first half and then falls linearly: with duration 4.5 it is 0.5 at
    // 3.375 s and 0 at 4.5 s.
    closingTimer += dt;
    float half = closingDuration * 0.5f;
    fade = closingTimer < half ? 1.0f : 1.0f - (closingTimer - half) / half;
    if (closingTimer >= closingDuration) {
      active = 0;
      closed = 1;
    }
    return 0;
  }
  int filled = 0;
  // Counts item and target pairs that coincide; the check below needs one pair per item.
  for (int i = 0; i < items.GetSize(); ++i) {
    for (int t = 0; t < targets.GetSize(); ++t) {
      if (items[i].x == targets[t].x && items[i].y == targets[t].y) ++filled;
    }
  }
  if (items.GetSize() > 0 && filled == items.GetSize() && held < 0) {
    bool right = true;
    for (int i = 0; i < items.GetSize(); ++i) {
      int t = items[i].ownTarget;
      right = right && items[i].x == targets[t].x && items[i].y == targets[t].y;
    }
    if (right) {
      Win();
      won = 1;
    } else {
      // A wrong arrangement shows the lost text and reloads, which sends every item home.
      mgShowText(lostTextKey);
      ReleaseSprites();
      Load();
    }
  }
  if (held >= 0) {
    // While held, the item follows the mouse, snapping to a free target within 20 px. A free home
    // within 20 px wins over a target.
    LabyrinthItem& it = items[held];
    it.x = mouseX;
    it.y = mouseY;
    for (int t = 0; t < targets.GetSize(); ++t) {
      if (ItemOn(targets[t].x, targets[t].y) >= 0) continue;
      if (pointDistance(mouseX, mouseY, targets[t].x, targets[t].y) <= 20) {
        it.x = targets[t].x;
        it.y = targets[t].y;
        break;
      }
    }
    for (int i = 0; i < items.GetSize(); ++i) {
      int hx = items[i].homeX, hy = items[i].homeY;
      if (ItemOn(hx, hy) >= 0) continue;
      if (pointDistance(mouseX, mouseY, hx, hy) <= 20) {
        it.x = hx;
        it.y = hy;
        return 1;
      }
    }
  }
  return 0;
}

int CMinigameLabyrinth::Draw(float alpha) {
  // Nothing is drawn once the closing time has passed, and input stops as soon as the fade starts.
  if (closingTimer > closingDuration) return 1;
  if (alpha * fade < 1.0f) inputEnabled = 0;
  uint32_t colour = mgWhiteByte(fade * 255.0f * alpha);
  mgDrawOwn(MG_PLAIN, mgSprite(sprites, 0), 0, 0, colour);
  mgDrawOwn(MG_PLAIN, mgSprite(sprites, 1), 0, 499, colour);
  for (int i = 0; i < items.GetSize(); ++i) {
    CSprite* s = Icon(i);
    if (!s) continue;
    mgDrawOwn(MG_PLAIN, s, items[i].x - s->width / 2, items[i].y - s->height / 2, colour);
  }
  // The held icon is drawn again at 1.2 times size over its normal image.
  if (held >= 0) drawScaled(MG_PLAIN, Icon(held), items[held].x, items[held].y, 1.2f, colour);
  if (hovered >= 0) {
    // The hover highlight is additive at half brightness and matches the enlarged size when it is
    // the held item.
    int v = mgByte(fade * 128.0f * alpha);
    drawScaled(MG_ADD, Icon(hovered), items[hovered].x, items[hovered].y, hovered == held ? 1.2f : 1.0f,
               mgArgb(255, v, v, v));
  }
  if (layout->extra) {
    for (int k = 0; k < 8; ++k) mgDrawOwn(MG_PLAIN, mgSprite(sprites, 3), kRoofX[k], kRoofY[k], colour);
  }
  if (closingTimer > 0.0f) {
    // The flash rises and falls over the first half of closing: with duration 4.5, 0.5 s gives v
    // 0.22 and c 28, 1.125 s gives the peak c 64, and from 2.25 s v is 0.
    float v = closingTimer / (closingDuration * 0.5f);
    if (v > 1.0f) v = 0.0f;
    if (v >= 0.5f) v = 1.0f - v;
    if (v > 0.01f) {
      int c = mgByte(v * 128.0f);
      mgDraw(kFlash, mgSprite(sprites, 2), 0, 0, 700, 600, mgArgb(255, c, c, c));
    }
  }
  DrawEffect(alpha);
  return 0;
}

void CMinigameLabyrinth::Clear() {
  targets.SetSize(0);
  items.SetSize(0);
}

int CMinigameLabyrinth::Load() {
  const LabyrinthLayout& L = *layout;
  closingDuration = 4.5f;
  closingTimer = 0.0f;
  rulesKey = L.rulesKey;
  wonTextKey = L.winKey;
  lostTextKey = L.lostKey;
  hintNameKey = L.hintKey;
  std::string dir = L.folder;
  std::string files[12];
  const char* names[12] = {};
  files[0] = dir + "background.jpg";
  files[1] = dir + "bottom.tga";
  files[2] = dir + "blank_white.jpg";
  // Without an extra, slot 3 stays empty and is passed as null.
  if (L.extra) files[3] = dir + L.extra;
  for (int i = 0; i < L.count; ++i) files[4 + i] = dir + L.icons[i];
  for (int i = 0; i < 4 + L.count; ++i) names[i] = files[i].empty() ? nullptr : files[i].c_str();
  mgLoadSprites(sprites, names, 4 + L.count);
  fade = 1.0f;
  held = -1;
  hovered = -1;
  targets.SetSize(L.count);
  items.SetSize(L.count);
  for (int i = 0; i < L.count; ++i) {
    int tx = L.targets[i][0], ty = L.targets[i][1];
    // Targets given as corners become icon centres, for example x + 20 for an icon 40 wide.
    if (L.computeTargets) {
      CSprite* s = Icon(i);
      tx += s ? s->width / 2 : 0;
      ty += s ? s->height / 2 : 0;
    }
    targets[i].x = tx;
    targets[i].y = ty;
    LabyrinthItem& it = items[i];
    it.homeX = L.homeX[i];
    it.homeY = L.homeY;
    it.x = it.homeX;
    it.y = it.homeY;
    it.ownTarget = L.ownTarget[i];
  }
  return 1;
}

int CMinigameLabyrinth::ReleaseSprites() {
  // CheckWinEffectDone runs before the sprites are released.
  CheckWinEffectDone();
  mgReleaseSprites(sprites);
  return 1;
}
