/*
 * Turns the rod machinery into the oven. The constructor swaps in the oven's heights, sounds and
 * text keys and moves the items down to the oven floor. Build replaces the fish with six flames,
 * one per burner row, and splits them three each way. StepCreatures runs the bite test before it
 * moves the flames, and Draw paints the burner lines, the flames, the hand on its line and the
 * pies. A flame bite lasts one second, and during it the flame is drawn larger and redder.
 */
#include "minigames/first/aquarium3.h"

#include "graphics/sprite.h"
#include "minigames/first/fish.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/rand_seed.h"

// Positions in this table are the sprite indices GetSprite uses; positions 3, 4 and 7 have no file
// here.
static const char* const kOvenFiles[] = {
    "data\\2_5\\mg01\\2_5_1_mg_back.jpg",
    "data\\2_5\\mg01\\flame.jpg",
    "data\\2_5\\mg01\\Fire_CheapAltetrnate.jpg",
    nullptr,
    nullptr,
    "data\\2_5\\mg01\\2_5_1_mg_cake_1.tga",
    "data\\2_5\\mg01\\2_5_1_mg_hand.tga",
    nullptr,
    "data\\2_5\\mg01\\2_5_1_mg_fier_line.tga",
    "data\\2_5\\mg01\\2_5_1_mg_cake_2.tga",
    "data\\2_5\\mg01\\2_5_1_mg_cake_3.tga",
    "data\\2_5\\mg01\\2_5_1_mg_cake_4.tga",
    "data\\2_5\\mg01\\2_5_1_mg_cake_5.tga",
};

CMiniGameAquarium3::CMiniGameAquarium3(const char* id) : CMiniGameAquarium(id) {
  rulesKey = "LEVEL02_5_MINIGAME01_RULES";
  hintNameKey = "LEVEL02_5_MINIGAME01_HINT_NAME";
  successSound = "mg26_1_pickup";
  failSound = "mg02_6_fire_attack";
  floorY_ = 478.0f;
  lowY_ = 455.0f;
  topY_ = 50.0f;
  winY_ = 64.0f;
  zoneY_ = 255.0f;
  loadTipY_ = 0.0f;
  solveTipY_ = 0.0f;
  landSound_ = "mg26_1_cake_drop";
  hasBubbles_ = 0;
  for (int i = 0; i < kItems; ++i) {
    itemSprites[i] = -1;
    // The base default height is 523, so each item is moved onto this floor.
    items[i][1] = floorY_;
  }
  // The hand and tip start at the oven's heights instead of the base defaults of 166 and 52.
  magnetY = topY_;
  tipY = loadTipY_;
}

void CMiniGameAquarium3::Build() {
  Clear();
  ResetItems();
  static const float kFlameY[] = {130, 178, 226, 274, 322, 370};
  for (float y : kFlameY) *fish.At(fish.GetSize()) = new CFish(y);
  for (int i = 0; i < fish.GetSize(); ++i) {
    CFish* f = fish[i];
    // Random phases and rates keep the six flames from animating in step; swimRate is 1 plus half
    // a fishFraction.
    f->swimPhase = fishFraction();
    f->turnTimer = fishFraction();
    f->swimRate = 1.0f + fishFraction() * 0.5f;
  }
  // Three flames run each way; a flame changes its heading by its speed alone.
  int right = 0;
  // Example: with five flames heading right, the first loop does nothing and the second turns the
  // first two rightward flames, leaving three each way.
  for (int i = 0; i < fish.GetSize(); ++i) right += fish[i]->speedX > 0.0f ? 1 : 0;
  for (int i = 0; i < fish.GetSize() && right < 3; ++i) {
    if (fish[i]->speedX < 0.0f) {
      fish[i]->speedX = -fish[i]->speedX;
      ++right;
    }
  }
  for (int i = 0; i < fish.GetSize() && right > 3; ++i) {
    if (fish[i]->speedX > 0.0f) {
      fish[i]->speedX = -fish[i]->speedX;
      --right;
    }
  }
  fishShuffle(fish);
  mgLoadSprites(sprites, kOvenFiles, 13);
  SetAnimationFrames();
  static const int32_t kPieSprites[kItems] = {5, 9, 10, 11, 12};
  for (int i = 0; i < kItems; ++i) itemSprites[i] = kPieSprites[i];
}

void CMiniGameAquarium3::SetAnimationFrames() {
  grSpriteSetFrames(GetSprite(1), 1000, 6);
  grSpriteSetFrames(GetSprite(2), 1000, 4);
}

void CMiniGameAquarium3::StepBites() {
  CSprite* flame = GetSprite(1);
  // Bites count only while the rod pulls a pie up, only before the win, and only with a valid held
  // item.
  if (rodState != 2 || won || !flame || heldItem < 0 || heldItem >= itemCount) return;
  CSprite* pie = ItemSprite(heldItem);
  if (!pie) return;
  // The pie's box is 70% of its picture and is centred on the item: a 60 by 40 pie gives a 42 by
  // 28 box that reaches 21 left of the centre and 14 above it.
  float bw = 0.7f * float(pie->width), bh = 0.7f * float(pie->height);
  float bx = items[heldItem][0] - bw / 2.0f, by = items[heldItem][1] - bh / 2.0f;
  int hw = flame->width / 2, hh = flame->height / 2;
  for (int i = 0; i < fish.GetSize(); ++i) {
    CFish* f = fish[i];
    // A flame hurts only through a 23 by 33 box, set 6 and 46 pixels inside the top-left corner of
    // its centred picture.
    float left = f->x - float(hw) + 6.0f, top = f->y - float(hh) + 46.0f;
    // A flame that is already biting is skipped, so one touch starts at most one bite per flame.
    if (!aquariumBoxesTouch(left, top, 23.0f, 33.0f, bx, by, bw, bh) || f->biting) continue;
    f->biting = 1;
    f->biteTimer = 0.0f;
    // Rising empty drops the pie. When several flames touch in one step, each starts biting, but
    // the state changes on the first.
    if (rodState == 2) rodState = 3;
    mgPlaySoundPos(failSound, f->x + float(flame->width) / 2.0f, f->y + float(flame->height) / 2.0f);
  }
}

void CMiniGameAquarium3::StepCreatures(float dt) {
  StepBites();
  for (int i = 0; i < fish.GetSize(); ++i) {
    CFish* f = fish[i];
    f->x += f->speedX * dt;
    f->y += f->speedY * dt;
    // At either wall the flame is pinned, and only if it still heads outward does it get a new
    // inward speed of 150 plus 100 times fishFraction, so it turns once. Example: x 80 with speed
    // -200 becomes x 87 with a rightward speed.
    if (f->x <= 87.0f) {
      f->x = 87.0f;
      if (f->speedX < 0.0f) f->speedX = 150.0f + fishFraction() * 100.0f;
    } else if (f->x >= 559.0f) {
      f->x = 559.0f;
      if (f->speedX > 0.0f) f->speedX = -(150.0f + fishFraction() * 100.0f);
    }
    f->swimPhase += f->swimRate * dt;
    if (f->swimPhase >= 1.0f) f->swimPhase -= 1.0f;
    // Both phases wrap into [0, 1): swimPhase picks the flame frame and turnTimer, advancing twice
    // per second, picks the second layer's frame in Draw.
    f->turnTimer += 2.0f * dt;
    if (f->turnTimer >= 1.0f) f->turnTimer -= 1.0f;
    if (f->biting) {
      f->biteTimer += dt;
      // A bite ends after one second, which lets the flame bite again.
      if (f->biteTimer >= 1.0f) {
        f->biting = 0;
        f->biteTimer = 0.0f;
      }
    }
  }
}

int CMiniGameAquarium3::Draw(float alpha) {
  float a = fade * alpha;
  if (a > 0.0f) {
    uint32_t white = mgWhite(a);
    if (CSprite* s = GetSprite(0)) mgDraw(MG_BLEND, s, 0, 0, 678, 600, white);
    if (CSprite* s = GetSprite(8)) {
      for (int i = 0; i < fish.GetSize(); ++i) mgDrawOwn(MG_BLEND, s, 61, int(fish[i]->y + 40.0f), white);
    }
    CSprite* flame = GetSprite(1);
    CSprite* layer = GetSprite(2);
    for (int i = 0; i < fish.GetSize(); ++i) {
      const CFish* f = fish[i];
      float q = 0.0f;
      // q rises from 0 to 1 over the first half of the bite and falls back over the second. At
      // biteTimer 0.25, q is 0.5, so the flame is drawn 1.25 times its size and green and blue
      // drop from 255 to 177.5 before alpha.
      if (f->biting) q = f->biteTimer <= 0.5f ? 2.0f * f->biteTimer : 2.0f - 2.0f * f->biteTimer;
      float s = 1.0f + 0.5f * q;
      if (flame) {
        int w = flame->width, h = flame->height;
        // Additive draw, scaled about the flame's centre, with the frame chosen from swimPhase
        // times 1000.
        grDrawRegion(
            MG_ADD, int(f->x - float(w / 2) * s), int(f->y - float(h / 2) * s), int(float(w) * s), int(float(h) * s),
            flame, 0, 0, w, h,
            mgArgb(255, mgByte(255.0f * a), mgByte((255.0f - 155.0f * q) * a), mgByte((255.0f - 155.0f * q) * a)),
            int(1000.0f * f->swimPhase));
      }
      if (layer) {
        int w = layer->width, h = layer->height;
        int gb = mgByte(0.6f * (255.0f - 155.0f * q) * a);
        // The second layer sits 15 scaled pixels lower at 60% brightness and animates from
        // turnTimer.
        grDrawRegion(MG_ADD, int(f->x - float(w / 2) * s), int(f->y - float(h / 2) * s + 15.0f * s), int(float(w) * s),
                     int(float(h) * s), layer, 0, 0, w, h, mgArgb(255, mgByte(0.6f * 255.0f * a), gb, gb),
                     int(1000.0f * f->turnTimer));
      }
    }
    // The hand's line runs from the rod tip to 9 pixels above the hand's centre.
    grDrawLine(int(tipX), int(tipY), int(magnetX), int(magnetY - 9.0f), mgArgb(mgByte(255.0f * a), 0x7B, 0x61, 0x5A));
    if (CSprite* s = GetSprite(6)) {
      mgDrawOwn(MG_BLEND, s, int(magnetX - float(s->width / 2)), int(magnetY - float(s->height / 2)), white);
    }
    for (int i = 0; i < itemCount; ++i) {
      CSprite* s = ItemSprite(i);
      if (!s) continue;
      // Each pie fades with its own itemAlpha as well as with the scene alpha.
      mgDrawOwn(MG_BLEND, s, int(items[i][0] - float(s->width / 2)), int(items[i][1] - float(s->height / 2)),
                mgWhiteByte(255.0f * a * itemAlpha[i]));
    }
  }
  DrawEffect(a);
  return 1;
}
