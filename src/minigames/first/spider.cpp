/*
 * Runs a plate-sorting puzzle with three piles and a hand that follows the mouse. Load fills pile0
 * and pile1 with one set of six plate values each, swaps random plates between them, and loads the
 * pictures and per-value click masks. With an empty hand, a click lifts a run from the first
 * hovered pile into the hand. With plates in hand, a click drops them on the first accepting pile
 * under the pointer. Play declares the win once the hand and the bottom pile are empty and both
 * top piles are sorted.
 */
#include "minigames/first/spider.h"

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/rand_seed.h"
#include "platform/strings.h"
#include "world/animation_mask.h"
#include "world/trigger_system.h"

static const char kFolder[] = "data\\l2\\minigame2\\";

CMinigameSpider::CMinigameSpider(const char* id) : CStagedMinigame(id) {
  rulesKey = "LEVEL02_MINIGAME01_RULES";
  hintNameKey = "LEVEL02_MINIGAME01_HINT_NAME";
  pickupSound = "mg02_2_plate_pickup";
  successSound = "lvl02_bottle_drop";
}

CMinigameSpider::~CMinigameSpider() {
  Clear();
  sprites.Free();
  masks.Free();
}

int CMinigameSpider::GetNestDepth(int below) const {
  // The table is indexed by the value of the plate below. For example, a plate of higher value
  // resting on a value-3 plate sinks 11 pixels; values outside 0 to 5 give 0.
  static const int kDepth[6] = {15, 14, 13, 11, 10, 9};
  return (below >= 0 && below < 6) ? kDepth[below] : 0;
}

int CMinigameSpider::GetFlatDepth(int) const {
  return 2;
}

CAnimationMaskDesc* CMinigameSpider::GetPlateMask(int value) const {
  if (value < 0 || value >= masks.size || !g_TriggerSystem) return nullptr;
  return g_TriggerSystem->GetAnimationMask(masks[value]);
}

// Sprites run backdrop first, then two per value, so a plate is sprite 1 + 2 * value + kind; value
// 3 of kind 1 is sprite 8, the plate-3r picture.
CSprite* CMinigameSpider::PlateSprite(const CSpiderElement& e) const {
  return mgSprite(sprites, 1 + 2 * e.value + e.kind);
}

bool CMinigameSpider::Accepts(const CSpiderStack& pile) const {
  // SplitAt sets opened on the pile a run was lifted from, so that pile takes the hand back even
  // when the size rule would refuse.
  return hand && hand->Count() > 0 && (pile.CanPut(hand->Entry(0).value) || pile.opened);
}

bool CMinigameSpider::PlateRect(const CSpiderStack& pile, int j, int& x0, int& y0, int& w, int& h) const {
  // Layout climbs from the pile's base: each plate moves y up by its height and then down by its
  // sink into the plate below. A plate whose picture is missing adds no height.
  float y = pile.y;
  for (int i = 0; i <= j; ++i) {
    CSprite* s = PlateSprite(pile.Entry(i));
    if (!s) {
      if (i == j) return false;
      continue;
    }
    y -= float(s->height);
    if (i > 0) {
      int below = pile.Entry(i - 1).value;
      // A lower value below means the plate nests by GetNestDepth; an equal or higher value below
      // gives only GetFlatDepth, 2 pixels.
      y += float(below < pile.Entry(i).value ? GetNestDepth(below) : GetFlatDepth(below));
    }
    if (i == j) {
      w = s->width;
      h = s->height;
      x0 = int(pile.x - float(w / 2));
      y0 = int(y);
    }
  }
  return true;
}

void CMinigameSpider::HoverTest(int mx, int my) {
  for (int p = 0; p < 3; ++p) {
    CSpiderStack* pile = Pile(p);
    if (!pile) continue;
    // Plates are tried from the top down, so a plate drawn over another wins the hit.
    for (int j = pile->Count() - 1; j >= 0; --j) {
      int x0 = 0, y0 = 0, w = 0, h = 0;
      if (!PlateRect(*pile, j, x0, y0, w, h)) continue;
      if (mx < x0 || mx >= x0 + w || my < y0 || my >= y0 + h) continue;
      CAnimationMaskDesc* mask = GetPlateMask(pile->Entry(j).value);
      // The mask is looked up by value and tested at the point relative to the plate's top-left,
      // so areas of the rectangle that the mask does not cover do not count as hits.
      if (!mask || !mask->HitTest(mx - x0, my - y0, 0)) continue;
      // A plate can be lifted only when its run up to the top is strictly increasing in value; a
      // hit on a blocked plate moves on to the plates beneath.
      if (!pile->CanTakeFrom(j)) continue;
      hover[p] = j;
      break;
    }
  }
}

void CMinigameSpider::DropTest(int mx, int my) {
  for (int p = 0; p < 3; ++p) {
    CSpiderStack* pile = Pile(p);
    // hover[p] = Count marks the drop slot just past the top. Draw uses it to light the preview
    // run, whose indices start at Count.
    if (pile && Accepts(*pile) && pile->HitTest(mx, my)) hover[p] = pile->Count();
  }
}

void CMinigameSpider::Solve() {
  // Lays out the solved state: pile0 holds kind 0 plates of values 0 to 5 and pile1 holds kind 1
  // plates in the same order, and Play then sees the win.
  if (won || !pile0 || !pile1 || !hand || !bottom) return;
  pile0->Clear();
  pile1->Clear();
  hand->Clear();
  bottom->Clear();
  for (int v = 0; v < platesPerSet; ++v) {
    pile0->Push(v, 0);
    pile1->Push(v, 1);
  }
}

int CMinigameSpider::OnMouseMove(uint32_t, uint32_t pos) {
  hover[0] = hover[1] = hover[2] = -1;
  // Returns 0 once the game is won or before Load has made the hand.
  if (won || !hand) return 0;
  int mx = mgPosX(pos), my = mgPosY(pos);
  // The hand is drawn upward from this point, so it follows the pointer.
  hand->x = float(mx);
  hand->y = float(my);
  if (hand->Count() == 0) {
    HoverTest(mx, my);
  } else {
    DropTest(mx, my);
  }
  return 1;
}

int CMinigameSpider::OnKeyDown(uint32_t, uint32_t pos) {
  CheckWinEffectDone();
  hover[0] = hover[1] = hover[2] = -1;
  if (won || !hand) return 0;
  int mx = mgPosX(pos), my = mgPosY(pos);
  hand->x = float(mx);
  hand->y = float(my);
  if (hand->Count() == 0) {
    HoverTest(mx, my);
    // Where two piles offer a run under the mouse, the first in pile order gives it up.
    for (int p = 0; p < 3; ++p) {
      CSpiderStack* pile = Pile(p);
      if (!pile || hover[p] < 0) continue;
      // SplitAt rechecks the run and returns a new stack. DropOnto copies it into the empty hand
      // and clears it, and the emptied stack object is deleted here.
      CSpiderStack* run = pile->SplitAt(hover[p]);
      if (!run) continue;
      hand->DropOnto(run);
      delete run;
      mgPlaySoundPos(pickupSound, pile->x + float(pile->boxLeft + pile->boxRight) * 0.5f,
                     pile->y + float(pile->boxTop + pile->boxBottom) * 0.5f);
      break;
    }
  } else {
    // The loop stops as soon as the hand is empty, so the plates land on only one pile.
    for (int p = 0; p < 3 && hand->Count() > 0; ++p) {
      CSpiderStack* pile = Pile(p);
      if (!pile || !Accepts(*pile) || !pile->HitTest(mx, my)) continue;
      if (!pile->DropOnto(hand)) continue;
      // A successful drop clears every pile's opened flag, so only a pile that was just lifted
      // from can take a run back against the size rule.
      pile0->opened = pile1->opened = bottom->opened = 0;
      mgPlaySoundPos(successSound, pile->x + float(pile->boxLeft + pile->boxRight) * 0.5f,
                     pile->y + float(pile->boxTop + pile->boxBottom) * 0.5f);
    }
  }
  hover[0] = hover[1] = hover[2] = -1;
  return 1;
}

void CMinigameSpider::BeforeStage(float dt) {
  pulse += dt;
  if (pulse >= 1.0f) pulse -= 1.0f;
}

void CMinigameSpider::Play(float dt) {
  // The bottom pile must be empty too. IsSorted allows equal neighbours, and with strict 0 from
  // Load it ignores kind.
  if (!won && hand && bottom && pile0 && pile1 && hand->Count() == 0 && bottom->Count() == 0 && pile0->IsSorted() &&
      pile1->IsSorted()) {
    Win();
    won = 1;
  }
  if (won) {
    hover[0] = hover[1] = hover[2] = -1;
    HoldWin(dt, 1.0f, 0.5f);
  }
}

// Opaque grey of that level, for the additive glows.
void CMinigameSpider::DrawRun(const CSpiderStack& run, float px, float py, int below, int firstIndex, int hoverFrom,
                              float a, float f, float k) const {
  float y = py;
  // Uses the same layout as PlateRect, but starts from below so that a preview nests into the
  // pile's top plate.
  int prev = below;
  float g = mgTriangle(winTimer);
  // The win glow is clamped to [0, 1].
  if (g < 0.0f) g = 0.0f;
  if (g > 1.0f) g = 1.0f;
  float p = mgTriangle(pulse);
  for (int i = 0; i < run.Count(); ++i) {
    const CSpiderElement& e = run.Entry(i);
    CSprite* s = PlateSprite(e);
    if (s) {
      y -= float(s->height);
      if (prev >= 0) y += float(prev < e.value ? GetNestDepth(prev) : GetFlatDepth(prev));
      int x0 = int(px - float(s->width / 2)), y0 = int(y);
      mgDrawOwn(MG_BLEND, s, x0, y0, mgWhiteByte(255.0f * a * f));
      if (winTimer > 0.0f) mgDrawOwn(MG_ADD, s, x0, y0, mgGlow(255.0f * a * g * k));
      // firstIndex + i is the plate's index in the pile, so the glow covers the hovered plate and
      // every plate above it.
      if (hoverFrom >= 0 && firstIndex + i >= hoverFrom) mgDrawOwn(MG_ADD, s, x0, y0, mgGlow(255.0f * a * p * k));
    }
    prev = e.value;
  }
}

int CMinigameSpider::Draw(float alpha) {
  float a = fade * alpha;
  if (a > 0.0f) {
    if (CSprite* s = mgSprite(sprites, 0)) mgDrawOwn(MG_BLEND, s, 0, 0, mgWhite(a));
    for (int p = 0; p < 3; ++p) {
      CSpiderStack* pile = Pile(p);
      if (!pile) continue;
      DrawRun(*pile, pile->x, pile->y, -1, 0, hover[p], a, 1.0f, 1.0f);
      // Every pile that would take the hand shows a faint preview of the hand's plates, at 0.4
      // alpha and 0.3 glow, including the pile they came from.
      if (!Accepts(*pile)) continue;
      // The preview continues the pile's layout from the top of its last drawn plate.
      float y = pile->y;
      int prev = -1;
      // This repeats the layout to find the top y and the top value prev, which the preview's
      // DrawRun continues from.
      for (int i = 0; i < pile->Count(); ++i) {
        const CSpiderElement& e = pile->Entry(i);
        if (CSprite* s = PlateSprite(e)) {
          y -= float(s->height);
          if (prev >= 0) y += float(prev < e.value ? GetNestDepth(prev) : GetFlatDepth(prev));
        }
        prev = e.value;
      }
      DrawRun(*hand, pile->x, y, prev, pile->Count(), hover[p], a, 0.4f, 0.3f);
    }
    if (hand) {
      int prev = -1;
      // The hand is drawn last, upward from the pointer, at full alpha with a fixed half glow.
      float y = hand->y;
      for (int i = 0; i < hand->Count(); ++i) {
        const CSpiderElement& e = hand->Entry(i);
        if (CSprite* s = PlateSprite(e)) {
          y -= float(s->height);
          if (prev >= 0) y += float(prev < e.value ? GetNestDepth(prev) : GetFlatDepth(prev));
          int x0 = int(hand->x - float(s->width / 2)), y0 = int(y);
          mgDrawOwn(MG_BLEND, s, x0, y0, mgWhite(a));
          mgDrawOwn(MG_ADD, s, x0, y0, mgGlow(255.0f * a * 0.5f));
        }
        prev = e.value;
      }
    }
  }
  DrawEffect(a);
  return 1;
}

void CMinigameSpider::Clear() {
  delete pile0;
  delete pile1;
  delete hand;
  delete bottom;
  // Nulling the pointers makes the next Load create fresh piles.
  pile0 = pile1 = hand = bottom = nullptr;
  ReleaseSprites();
}

int CMinigameSpider::Load() {
  randSeedAFromClock();
  pulse = 0.0f;
  hover[0] = hover[1] = hover[2] = -1;
  CSpiderStack** piles[4] = {&pile0, &pile1, &hand, &bottom};
  const float px[4] = {kPileX[0], kPileX[1], 0.0f, kPileX[2]};
  const float py[4] = {kPileY[0], kPileY[1], 0.0f, kPileY[2]};
  for (int i = 0; i < 4; ++i) {
    // Existing piles are emptied and reused. New ones are created with strict 0 at the base
    // points, with the hand at 0, 0.
    if (*piles[i]) {
      (*piles[i])->Clear();
    } else {
      *piles[i] = new CSpiderStack(px[i], py[i], 0);
    }
  }
  for (int v = 0; v < platesPerSet; ++v) {
    pile0->Push(v, 0);
    pile1->Push(v, 1);
  }
  // The shuffle only swaps entries between the two piles, so each keeps six plates. randNext *
  // Count / 32768 picks an index from 0 to Count - 1 as long as randNext stays below 32768.
  for (int swap = 0; swap < 100; ++swap) {
    int ia = int(int64_t(g_RandSeedA.randNext()) * pile0->Count() / 32768);
    int ib = int(int64_t(g_RandSeedA.randNext()) * pile1->Count() / 32768);
    CSpiderElement t = pile0->entries[ia];
    pile0->entries[ia] = pile1->entries[ib];
    pile1->entries[ib] = t;
  }

  // files[0] is the backdrop, followed by two names per value, the plate and its r variant,
  // matching PlateSprite's 1 + 2 * value + kind.
  char files[13][160];
  const char* names[13];
  strFormat(files[0], sizeof files[0], "%s2_mg_PLATES_back.jpg", kFolder);
  for (int v = 0; v < 6; ++v) {
    strFormat(files[1 + 2 * v], sizeof files[0], "%s2_mg_PLATES_plate-%i.tga", kFolder, v);
    strFormat(files[2 + 2 * v], sizeof files[0], "%s2_mg_PLATES_plate-%ir.tga", kFolder, v);
  }
  for (int i = 0; i < 13; ++i) names[i] = files[i];
  mgLoadSprites(sprites, names, 13);

  // masks is not freed by Clear, so only new slots are set to -1, and a value already registered
  // keeps its index across reloads.
  int old = masks.size;
  if (old < 6) {
    masks.SetSize(6);
    for (int i = old; i < 6; ++i) masks[i] = -1;
  }
  for (int v = 0; v < 6; ++v) {
    CSprite* s = sprites[1 + 2 * v];
    if (!s || masks[v] >= 0 || !g_TriggerSystem) continue;
    char mask[160];
    strFormat(mask, sizeof mask, "%s2_mg_PLATES_plate-%i.raw", kFolder, v);
    int index = g_TriggerSystem->FindMaskIndex(mask);
    // An already known mask for that file is reused; otherwise one is added at the size of the
    // value's kind 0 picture.
    if (index < 0) index = g_TriggerSystem->AddAnimationMask(mask, s->width, s->height, 1, 1000);
    masks[v] = index;
  }
  return 1;
}

int CMinigameSpider::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}
