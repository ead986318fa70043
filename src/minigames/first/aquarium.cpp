/*
 * The first minigame, a rod and magnet under water: the mouse steers the rod tip, OnKeyDown lowers
 * the magnet, and the magnet lifts the first visible item within 45 pixels while fish swim past.
 * Each frame AfterStage runs the rod state machine, then item falling, then the magnet drifting
 * toward the tip, then bubbles and fish, so their order decides what moves an item that frame. A
 * fish touching the lifted item drops it; lifting the last visible item to the top wins, and
 * lifting one while others remain fades it out. Build resets items and fish and loads the sprites
 * whose array order GetSprite indexes.
 */
#include "minigames/first/aquarium.h"

#include <cmath>

#include "graphics/sprite.h"
#include "minigames/first/bubble.h"
#include "minigames/first/fish.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/rand_seed.h"

// Loaded in this order, so the position here is the index GetSprite takes (0 background, 1 to 3
// the fish strips, 4 bubble, 6 magnet, 7 its light, 8 rod).
static const char* const kAquariumFiles[] = {
    "data\\l1\\minigame1\\1_mg_back.jpg",   "data\\l1\\minigame1\\swim.jpg",
    "data\\l1\\minigame1\\flip.jpg",        "data\\l1\\minigame1\\bite.jpg",
    "data\\l1\\minigame1\\1_mg_bubble.tga", "data\\l1\\minigame1\\1_mg_key.tga",
    "data\\l1\\minigame1\\1_mg_magnet.tga", "data\\l1\\minigame1\\1_mg_magnet_light.tga",
    "data\\l1\\minigame1\\1_mg_rod.tga",
};

// Item 0 starts at 331, straight under the magnet's starting x.
static const float kStartX[CMiniGameAquarium::kItems] = {331, 261, 451, 131, 571};

CMiniGameAquarium::CMiniGameAquarium(const char* id) : CStagedMinigame(id) {
  rulesKey = "LEVEL01_MINIGAME01_RULES";
  hintNameKey = "LEVEL01_MINIGAME01_HINT_NAME";
  successSound = "mg01_1_key_catch";
  failSound = "mg01_1_piranha_attack";
}

CMiniGameAquarium::~CMiniGameAquarium() {
  Clear();
  sprites.Free();
  bubbles.Free();
  fish.Free();
}

CSprite* CMiniGameAquarium::GetSprite(int i) const {
  return mgSprite(sprites, i);
}

CSprite* CMiniGameAquarium::ItemSprite(int i) const {
  return GetSprite(itemSprites[i]);
}

// Rod idle, nothing held, every item visible on the floor, magnet at the top.
void CMiniGameAquarium::ResetItems() {
  rodState = 0;
  for (int i = 0; i < kItems; ++i) {
    items[i][0] = kStartX[i];
    items[i][1] = floorY_;
    itemAlpha[i] = 1.0f;
  }
  itemCount = kItems;
  heldItem = -1;
  magnetX = 331.0f;
  magnetY = topY_;
  tipX = 331.0f;
  tipY = loadTipY_;
}

// Skips play: item 0 hangs from the magnet at the top and the rest are hidden, then the same win
// path as a real lift.
void CMiniGameAquarium::Solve() {
  if (won) return;
  heldItem = 0;
  items[0][0] = 331.0f;
  items[0][1] = topY_ + 13.0f;
  itemAlpha[0] = 1.0f;
  for (int i = 1; i < kItems; ++i) itemAlpha[i] = 0.0f;
  magnetX = 331.0f;
  magnetY = topY_;
  tipX = 331.0f;
  tipY = solveTipY_;
  winTimer = 0.0f;
  won = 1;
  Win();
}

// Only x is used, clamped to 71..579; for example x = 600 gives 579.
void CMiniGameAquarium::MoveTip(uint32_t pos) {
  int x = mgPosX(pos);
  tipX = float(x < 71 ? 71 : (x > 579 ? 579 : x));
}

int CMiniGameAquarium::OnMouseMove(uint32_t, uint32_t pos) {
  if (!won && state == kPlaying) MoveTip(pos);
  return 1;
}

// The magnet goes down only when the rod is idle and every visible item has landed on floorY_, so
// items still falling block a new cast.
int CMiniGameAquarium::OnKeyDown(uint32_t, uint32_t pos) {
  CheckWinEffectDone();
  if (won || state != kPlaying) return 1;
  MoveTip(pos);
  if (rodState != 0) return 1;
  for (int i = 0; i < itemCount; ++i) {
    if (itemAlpha[i] > 0.0f && items[i][1] < floorY_) return 1;
  }
  rodState = 1;
  mgPlaySoundPos("mg01_1_rod_down", tipX, tipY);
  return 1;
}

// States: 0 idle, 1 dropping at 500 px/s, 2 lifting an item at 100 px/s, 3 rising empty at 500
// px/s, 4 rising while the held item fades.
void CMiniGameAquarium::StepRod(float dt) {
  switch (rodState) {
    case 1:
      heldItem = -1;
      magnetY += 500.0f * dt;
      if (magnetY >= lowY_) {
        magnetY = lowY_;
        rodState = 2;
        for (int i = 0; i < itemCount; ++i) {
          if (!(itemAlpha[i] > 0.0f)) continue;
          float dx = items[i][0] - magnetX, dy = items[i][1] - magnetY;
          // First match wins; dx = 30, dy = 30 gives about 42.4, which is close enough.
          if (std::sqrt(dx * dx + dy * dy) < 45.0f) {
            heldItem = i;
            break;
          }
        }
        if (heldItem >= 0) {
          items[heldItem][0] = magnetX;
          // A held item hangs 13 pixels below the magnet's centre.
          items[heldItem][1] = magnetY + 13.0f;
          mgPlaySoundPos(successSound, items[heldItem][0], items[heldItem][1]);
        } else {
          rodState = 3;
          mgPlaySoundPos("mg01_1_rod_up", tipX, tipY);
        }
      }
      break;
    case 2: {
      magnetY -= 100.0f * dt;
      bool top = magnetY <= topY_;
      if (top) {
        magnetY = topY_;
        rodState = 0;
      }
      // Reaching the top already set state 0 above; an invalid held index overrides that with an
      // empty rise.
      if (heldItem < 0 || heldItem >= itemCount) {
        rodState = 3;
        break;
      }
      float* item = items[heldItem];
      item[0] = magnetX;
      item[1] = magnetY + 13.0f;
      if (top) {
        mgPlaySoundPos("mg01_1_key_success", item[0], item[1]);
        bool others = false;
        // Any other item with alpha above zero counts as remaining.
        for (int i = 0; i < itemCount; ++i) others = others || (i != heldItem && itemAlpha[i] > 0.0f);
        if (others) {
          rodState = 4;
        } else {
          if (!won && item[1] <= winY_) {
            winTimer = 0.0f;
            won = 1;
            Win();
          }
          heldItem = -1;
        }
      }
      break;
    }
    case 3:
      heldItem = -1;
      magnetY -= 500.0f * dt;
      if (magnetY <= topY_) {
        magnetY = topY_;
        rodState = 0;
      }
      break;
    // Alpha falls 3 per second, so a fully visible item is gone in about a third of a second; the
    // rod then idles.
    case 4:
      magnetY -= 100.0f * dt;
      if (magnetY < topY_) magnetY = topY_;
      if (heldItem >= 0 && heldItem < itemCount) {
        items[heldItem][0] = magnetX;
        items[heldItem][1] = magnetY + 13.0f;
        itemAlpha[heldItem] -= 3.0f * dt;
        if (itemAlpha[heldItem] <= 0.0f) {
          itemAlpha[heldItem] = 0.0f;
          rodState = 0;
        }
      } else {
        rodState = 0;
      }
      break;
    default:
      break;
  }
}

// After a win every item sticks to the magnet. Otherwise items fall at 300 px/s only in states 0,
// 1 and 3, since StepRod places the held item in states 2 and 4; the landing sound plays only for
// a visible item that was above the floor.
void CMiniGameAquarium::StepItems(float dt) {
  if (won) {
    for (int i = 0; i < itemCount; ++i) {
      items[i][0] = magnetX;
      items[i][1] = magnetY + 13.0f;
    }
    return;
  }
  if (rodState != 0 && rodState != 1 && rodState != 3) return;
  for (int i = 0; i < itemCount; ++i) {
    bool above = items[i][1] < floorY_;
    items[i][1] += 300.0f * dt;
    if (items[i][1] >= floorY_) {
      items[i][1] = floorY_;
      if (above && itemAlpha[i] > 0.0f) mgPlaySoundPos(landSound_, items[i][0], items[i][1]);
    }
  }
}

// Speed is 150 plus 0.75 per pixel of distance, capped at 300; a 100-pixel gap gives 225. Above
// zoneY_ it is boosted further, up to 2.5 times at topY_.
void CMiniGameAquarium::StepFollow(float dt) {
  float diff = tipX - magnetX;
  float dist = std::fabs(diff);
  if (dist < 0.00001f) {
    tipX = magnetX;
    return;
  }
  float speed = 150.0f + dist * 150.0f / 200.0f;
  if (speed > 300.0f) speed = 300.0f;
  if (magnetY < zoneY_) speed *= 1.0f + 1.5f * (1.0f - (magnetY - topY_) / (zoneY_ - topY_));
  float step = speed * dt;
  if (step >= dist) {
    magnetX = tipX;
  } else {
    magnetX += diff > 0.0f ? step : -step;
  }
}

// Inclusive interval overlap on both axes, counting one box that contains the other.
bool aquariumBoxesTouch(float ax, float ay, float aw, float ah, float bx, float by, float bw, float bh) {
  auto axis = [](float a0, float a1, float b0, float b1) {
    return (a0 >= b0 && a0 <= b1) || (a1 >= b0 && a1 <= b1) || (a0 <= b0 && a1 >= b1);
  };
  return axis(ax, ax + aw, bx, bx + bw) && axis(ay, ay + ah, by, by + bh);
}

// Only while lifting: each fish's 37x21 mouth box, placed by its flip, is tested against the held
// item's box. Every touching fish not yet biting starts biting, and the first one drops the item
// by switching to the empty rise.
void CMiniGameAquarium::StepBites() {
  CSprite* swim = GetSprite(1);
  if (rodState != 2 || won || !swim || heldItem < 0 || heldItem >= itemCount) return;
  CSprite* item = ItemSprite(heldItem);
  if (!item) return;
  int kw = item->width, kh = item->height;
  float kx = items[heldItem][0] - float(kw / 2), ky = items[heldItem][1] - float(kh / 2);
  int hw = swim->width / 2, hh = swim->height / 2;
  for (int i = 0; i < fish.GetSize(); ++i) {
    CFish* f = fish[i];
    float left = f->flipped ? f->x + float(hw) - 73.0f : f->x - float(hw) + 36.0f;
    float top = f->y - float(hh) + 20.0f;
    if (!aquariumBoxesTouch(left, top, 37.0f, 21.0f, kx, ky, float(kw), float(kh))) continue;
    if (f->biting) continue;
    f->biting = 1;
    f->biteTimer = 0.0f;
    if (rodState == 2) rodState = 3;
    mgPlaySoundPos(failSound, f->x + float(swim->width) / 2.0f, f->y + float(swim->height) / 2.0f);
  }
}

void CMiniGameAquarium::StepCreatures(float dt) {
  StepBites();
  fishStep(fish, dt);
}

void CMiniGameAquarium::Play(float dt) {
  HoldWin(dt, 1.0f, 2.0f);
}

// Rod before items: a pick-up switches to state 2 first, so StepItems does not pull the caught
// item back down that frame.
void CMiniGameAquarium::AfterStage(float dt) {
  StepRod(dt);
  StepItems(dt);
  StepFollow(dt);
  if (hasBubbles_) bubbleStep(bubbles, &bubbleTimer, dt);
  StepCreatures(dt);
}

// Drawn back to front: background, bubbles, fish, magnet light, the line from the tip to 9 pixels
// above the magnet, magnet, rod, then items at their own alpha.
int CMiniGameAquarium::Draw(float alpha) {
  float a = fade * alpha;
  if (a > 0.0f) {
    uint32_t white = mgWhite(a);
    if (CSprite* s = GetSprite(0)) mgDraw(MG_BLEND, s, 0, 0, 678, 600, white);
    bubbleDraw(bubbles, GetSprite(4), a);
    fishDraw(fish, GetSprite(1), GetSprite(2), GetSprite(3), a);
    auto centred = [&](CSprite* s, float x, float y, uint32_t colour) {
      if (s) mgDrawOwn(MG_BLEND, s, int(x - float(s->width / 2)), int(y - float(s->height / 2)), colour);
    };
    centred(GetSprite(7), magnetX, magnetY, white);
    grDrawLine(int(tipX), int(tipY), int(magnetX), int(magnetY - 9.0f), mgArgb(mgByte(255.0f * a), 0x84, 0xDB, 0xF9));
    centred(GetSprite(6), magnetX, magnetY, white);
    if (CSprite* s = GetSprite(8)) mgDrawOwn(MG_BLEND, s, int(tipX - 10.0f), int(tipY - 3.0f), white);
    for (int i = 0; i < itemCount; ++i) {
      centred(ItemSprite(i), items[i][0], items[i][1], mgWhiteByte(255.0f * a * itemAlpha[i]));
    }
  }
  DrawEffect(a);
  return 1;
}

void CMiniGameAquarium::Clear() {
  fishDeleteAll(fish);
  bubbleDeleteAll(bubbles);
  ReleaseSprites();
}

// Seeds the random source from the clock before Build so fish placement differs per load.
int CMiniGameAquarium::Load() {
  randSeedAFromClock();
  Build();
  return 1;
}

// Five fish at fixed depths 50 pixels apart, then balanced and shuffled.
void CMiniGameAquarium::Build() {
  Clear();
  ResetItems();
  bubbleTimer = 0.0f;
  static const float kFishY[] = {220, 270, 320, 370, 420};
  for (float y : kFishY) *fish.At(fish.GetSize()) = new CFish(y);
  fishBalanceAndShuffle(fish);
  mgLoadSprites(sprites, kAquariumFiles, 9);
  SetAnimationFrames();
}

void CMiniGameAquarium::SetAnimationFrames() {
  // Swimming, turning and biting are strips of frames stacked vertically.
  grSpriteSetFrames(GetSprite(1), 1000, 25);
  grSpriteSetFrames(GetSprite(2), 1000, 6);
  grSpriteSetFrames(GetSprite(3), 1000, 14);
}

int CMiniGameAquarium::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}
