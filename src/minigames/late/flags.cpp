/*
 * Runs a puzzle where flag k stands for digit k. Load lays out ten flag tiles in two rows at the
 * bottom and 32 places, eight per sum row, from kSums. Given places are fixed, and each '?' place
 * keeps the digit it needs. OnKeyDown takes a tile into the hand (heldTile, heldDigit and
 * heldPicture) and swaps the hand with a clicked open place. Play wins when every open place holds
 * its right digit; once all are filled but some are wrong, it returns the wrong ones to question
 * marks. Tiles stay in the tray, so one tile can fill several places.
 */
#include "minigames/late/flags.h"

#include <string>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"

namespace {

// Sprite entries.
enum { kFlagsBack = 0, kBottom, kEqual, kMinus, kPlus, kQmark, kFlag0, kDigit0 = kFlag0 + 10 };

// One row of a sum: per place, a code: 'F' with a digit (given flag), '?' with the right digit
// (a place to fill), '-' / '+' / '=' operators, ' ' an empty given place.
struct SumPlace {
  char kind;
  int digit;
};
// Each row reads operand, operator, operand, '=', result; row 1 is 15 + 32 = 47, and row 0 ends
// with an empty place after the one-digit result 6.
constexpr SumPlace kSums[4][8] = {
    {{'?', 8}, {'?', 9}, {'-', -1}, {'F', 8}, {'F', 3}, {'=', -1}, {'F', 6}, {' ', -1}},
    {{'F', 1}, {'F', 5}, {'+', -1}, {'?', 3}, {'?', 2}, {'=', -1}, {'F', 4}, {'F', 7}},
    {{'F', 2}, {'F', 7}, {'+', -1}, {'F', 4}, {'F', 9}, {'=', -1}, {'?', 7}, {'?', 6}},
    {{'?', 5}, {'?', 6}, {'-', -1}, {'F', 3}, {'F', 6}, {'=', -1}, {'F', 2}, {'F', 0}},
};
// The top y of each sum row.
constexpr int kRowY[4] = {35, 125, 205, 285};
// The x of each place column; the operator columns hold 0 because Load gives operators their own
// x.
constexpr int kDigitX[8] = {70, 152, 0, 251, 333, 0, 445, 525};

// Strictly inside the picture's rectangle at (x, y).
bool hit(const CSprite* s, int x, int y, int px, int py) {
  // A place or tile without a picture can never be clicked.
  return s && px > x && py > y && px < x + s->width && py < y + s->height;
}

}  // namespace

CMinigameFlags::CMinigameFlags(const char* identifier) : CStagedMinigame(identifier) {
  rulesKey = "LEVEL06_2_MINIGAME02_RULES";
  hintNameKey = "LEVEL06_2_MINIGAME02_HINT_NAME";
}

CMinigameFlags::~CMinigameFlags() {
  ReleaseSprites();
  sprites.SetSize(0);
}

int CMinigameFlags::Load() {
  const std::string dir = "data\\l6_2\\minigame02\\";
  // Names the first six entries; the loop below fills flags 6 to 15 and digits 16 to 25.
  std::string files[26] = {dir + "back.jpg",  dir + "bottom.jpg", dir + "equal.tga",
                           dir + "minus.tga", dir + "plus.tga",   dir + "Qmark.tga"};
  for (int k = 0; k < 10; ++k) {
    files[kFlag0 + k] = dir + "F" + std::to_string(k) + ".tga";
    files[kDigit0 + k] = dir + std::to_string(k) + ".tga";
  }
  const char* names[26];
  for (int i = 0; i < 26; ++i) names[i] = files[i].c_str();
  mgLoadSprites(sprites, names, 26);

  for (int k = 0; k < kTiles; ++k) {
    FlagTile& t = tiles[k];
    // Tile k sits at x 40 + 115 * (k % 5), with tiles 0 to 4 at y 445 and the rest at 510; tile 7
    // is at 270, 510.
    t.homeX = t.x = 40 + 115 * (k % 5);
    t.homeY = t.y = k < 5 ? 445 : 510;
    t.flag = mgSprite(sprites, kFlag0 + k);
    t.digitPicture = mgSprite(sprites, kDigit0 + k);
    t.digit = k;
  }
  for (int r = 0; r < 4; ++r) {
    for (int p = 0; p < 8; ++p) {
      FlagSlot& s = slots[r * 8 + p];
      const SumPlace& place = kSums[r][p];
      s.x = kDigitX[p];
      s.y = kRowY[r];
      // The defaults make a blank given place; the switch opens only '?' places.
      s.placed = -1;
      s.given = 1;
      s.digit = -1;
      s.picture = nullptr;
      switch (place.kind) {
        case 'F':
          s.picture = mgSprite(sprites, kFlag0 + place.digit);
          s.digit = place.digit;
          break;
        case '?':
          s.picture = mgSprite(sprites, kQmark);
          s.digit = place.digit;
          s.given = 0;
          break;
        case '-':
        case '+':
          // Operators share one x per column and sit 30 px below the row's digits.
          s.x = 234;
          s.y = kRowY[r] + 30;
          s.picture = mgSprite(sprites, place.kind == '-' ? kMinus : kPlus);
          break;
        case '=':
          s.x = 425;
          s.y = kRowY[r] + 30;
          s.picture = mgSprite(sprites, kEqual);
          break;
        default:
          break;
      }
    }
  }
  heldTile = -1;
  heldDigit = -1;
  heldPicture = nullptr;
  return 1;
}

int CMinigameFlags::ReleaseSprites() {
  mgReleaseSprites(sprites);
  // The tiles and places point into the table: forget the released pictures.
  for (FlagTile& t : tiles) t.flag = t.digitPicture = nullptr;
  for (FlagSlot& s : slots) s.picture = nullptr;
  heldPicture = nullptr;
  return 1;
}

void CMinigameFlags::Clear() {
  ReleaseSprites();
}

int CMinigameFlags::OnMouseMove(uint32_t, uint32_t packedPos) {
  // The cursor is tracked only while something is held, because only the held picture follows it.
  if (!won && heldTile >= 0) {
    mouseX = mgPosX(packedPos);
    mouseY = mgPosY(packedPos);
  }
  return 1;
}

int CMinigameFlags::OnKeyDown(uint32_t key, uint32_t packedPos) {
  CheckWinEffectDone();
  if (won || key != UI_KEY_MOUSE_LEFT) return 1;
  int x = mgPosX(packedPos), y = mgPosY(packedPos);
  // Below y 430 is the tile tray. Any click there empties the hand first, so clicking between
  // tiles drops the held flag.
  if (y > 430) {
    heldTile = -1;
    heldDigit = -1;
    heldPicture = nullptr;
    for (int k = 0; k < kTiles; ++k) {
      if (!hit(tiles[k].flag, tiles[k].x, tiles[k].y, x, y)) continue;
      heldTile = k;
      heldDigit = tiles[k].digit;
      heldPicture = tiles[k].flag;
      mouseX = x;
      mouseY = y;
      mgPlaySound("mg06_3_pickup");
      break;
    }
    return 1;
  }
  // Only open places respond.
  for (FlagSlot& s : slots) {
    if (s.given || !hit(s.picture, s.x, s.y, x, y)) continue;
    // An empty place clicked with an empty hand would lose its question mark and its hit box.
    if (s.placed < 0 && heldTile < 0) break;
    // The hand and the place exchange contents. An empty place with a flag in hand takes it and
    // the hand empties. A filled place with a flag in hand swaps the two. A filled place with an
    // empty hand gives its flag back and shows the question mark again.
    int before = s.placed;
    s.picture = heldPicture;
    s.placed = heldTile;
    heldTile = before;
    if (before < 0) {
      mgPlaySound("mg06_3_set");
      heldTile = -1;
      heldDigit = -1;
      heldPicture = nullptr;
    } else {
      heldDigit = tiles[before].digit;
      heldPicture = tiles[before].flag;
      mouseX = x;
      mouseY = y;
      if (s.placed >= 0) {
        mgPlaySound("mg06_3_change");
      } else {
        mgPlaySound("mg06_3_pickup");
        s.picture = mgSprite(sprites, kQmark);
      }
    }
    break;
  }
  return 1;
}

// Runs every frame, also after the win; then solved stays true, so Win is not repeated.
void CMinigameFlags::Play(float dt) {
  bool solved = true, someEmpty = false;
  for (const FlagSlot& s : slots) {
    if (s.given) continue;
    if (s.placed < 0) someEmpty = true;
    if (s.placed < 0 || tiles[s.placed].digit != s.digit) solved = false;
  }
  if (solved && !won) {
    Win();
    won = 1;
    winTimer = 0.0f;
  } else if (!solved && !someEmpty) {
    for (FlagSlot& s : slots) {
      // When no place is empty every open place has placed >= 0, so the tile lookup stays in
      // range; only wrong places are reset.
      if (s.given || tiles[s.placed].digit == s.digit) continue;
      s.placed = -1;
      s.picture = mgSprite(sprites, kQmark);
    }
  }
  HoldWin(dt, 1.0f);
}

int CMinigameFlags::Draw(float alpha) {
  float a = fade * alpha;
  if (a > 0.0f) {
    uint32_t c = mgWhite(a);
    mgDrawOwn(MG_BLEND, mgSprite(sprites, kFlagsBack), 0, 0, c);
    mgDrawOwn(MG_BLEND, mgSprite(sprites, kBottom), 0, 420, c);
    for (const FlagTile& t : tiles) {
      mgDrawOwn(MG_BLEND, t.flag, t.x, t.y, c);
      // The digit legend is drawn 91 px right of and 29 px below its flag.
      mgDrawOwn(MG_BLEND, t.digitPicture, t.x + 91, t.y + 29, c);
    }
    for (const FlagSlot& s : slots) mgDrawOwn(MG_BLEND, s.picture, s.x, s.y, c);
    // The held flag is drawn last and centred on the cursor.
    if (heldPicture)
      mgDrawOwn(MG_BLEND, heldPicture, mouseX - heldPicture->width / 2, mouseY - heldPicture->height / 2, c);
  }
  DrawEffect(a);
  return 1;
}
