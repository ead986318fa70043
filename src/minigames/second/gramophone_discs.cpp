/*
 * Runs a records puzzle over four CSpiderStack objects: two spindles, a spare place and the hand.
 * Load creates the stacks, deals records 0–7 plain onto the left and red onto the right, shuffles
 * them by cross swaps, and loads the sprites and pixel masks. Mouse moves place the hand at the
 * cursor and fill hover with what a click would affect; OnKeyDown then lifts a run into the hand
 * or drops the hand onto a stack. Walk gives every record's position for hit tests and drawing
 * alike, and Play checks the win.
 */
#include "minigames/second/gramophone_discs.h"

#include <string>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/spider_stack.h"
#include "minigames/second/rand_seed_b.h"
#include "platform/strings.h"
#include "platform/timer.h"
#include "world/animation_mask.h"
#include "world/trigger_system.h"

namespace {

// kBlend is used for normal drawing; kDiscsAdd draws the grey-tinted glow overlays on top.
constexpr sMaterial kBlend{4, 4, 1, 30};
constexpr sMaterial kDiscsAdd{2, 4, 1, 31};
// Base points of the left, right and spare stacks; the hand has none and follows the mouse.
const float kStackPos[3][2] = {{193, 256}, {446, 256}, {310, 559}};

// Rounds to the nearest integer and clamps to 0..255; negatives and NaN give 0. 127.6 gives 128
// and 300 gives 255.
int nearestByte(float v) {
  if (!(v > 0.0f)) return 0;
  int n = int(v + 0.5f);
  return n > 255 ? 255 : n;
}

}  // namespace

CMinigameGramophoneDiscs::CMinigameGramophoneDiscs(const char* id) : CStagedMinigame(id) {
  fadeOutPastOne = 1;
  pickupSound = "mg10_2_pickup";
  successSound = "mg10_2_set";
  rulesKey = "LEVEL10_MINIGAME02_RULES";
  hintNameKey = "LEVEL10_MINIGAME02_HINT_NAME";
}

// Clear deletes the stacks and releases the sprites before both arrays are freed.
CMinigameGramophoneDiscs::~CMinigameGramophoneDiscs() {
  Clear();
  sprites.Free();
  masks.Free();
}

int CMinigameGramophoneDiscs::RecordOffset(int value) const {
  static const int kOffsets[kValues] = {9, 6, 7, 11, 2, 1, 0, 0};
  // Values outside 0..kValues-1 overlap by 0.
  return (value >= 0 && value < kValues) ? kOffsets[value] : 0;
}

CSprite* CMinigameGramophoneDiscs::RecordSprite(int value, int kind) const {
  if (value < 0 || value >= kValues) return nullptr;
  // Plain records take the odd slots and red ones the even slots: value 3 red is slot 8.
  return mgSprite(sprites, 1 + 2 * value + (kind ? 1 : 0));
}

template <class F>
int CMinigameGramophoneDiscs::Walk(const CSpiderStack& s, float baseX, float baseY, F f, int startY,
                                   int prevValue) const {
  // The sentinel 1<<30 means start at the stack base; a given startY continues an earlier walk, as
  // the drop preview does.
  int y = startY == (1 << 30) ? int(baseY) : startY;
  for (int k = 0; k < s.Count(); ++k) {
    const CSpiderElement& e = s.Entry(k);
    CSprite* sp = RecordSprite(e.value, e.kind);
    if (!sp) continue;  // a missing record takes no height
    // Each record rises by its height and then sinks onto the one below by that record's overlap.
    // With base 256 and two 40-pixel records over value 0, the tops are 216 and 216 − 40 + 9 =
    // 185.
    y -= sp->height;
    if (prevValue >= 0) y += prevValue < e.value ? RecordOffset(prevValue) : RecordOffsetOver(prevValue);
    // The returned y is the top of the last record, so a later walk can continue from it.
    f(k, e, int(baseX) - sp->width / 2, y, sp);
    prevValue = e.value;
  }
  return y;
}

bool CMinigameGramophoneDiscs::HandCanDropOn(const CSpiderStack& s) const {
  const CSpiderStack* hand = stacks[kHand];
  // Dropping needs a non-empty hand, and either the stack accepts the hand's bottom value or the
  // stack's opened flag is set.
  return hand && hand->Count() > 0 && (s.CanPut(hand->Entry(0).value) || s.opened);
}

void CMinigameGramophoneDiscs::PickingTest(int x, int y) {
  CTriggerSystem* world = g_TriggerSystem;
  for (int i = 0; i < 3; ++i) {
    const CSpiderStack& s = *stacks[i];
    // The box test is followed by the record's pixel mask. Records are walked bottom-up, so the
    // highest takeable record under the cursor ends up in hover.
    Walk(s, s.x, s.y, [&](int k, const CSpiderElement& e, int left, int top, CSprite* sp) {
      if (!(left <= x && x < left + sp->width && top <= y && y < top + sp->height)) return;
      int m = (e.value >= 0 && e.value < masks.GetSize()) ? masks[e.value] : -1;
      const CAnimationMaskDesc* mask = (world && m >= 0) ? world->GetAnimationMask(m) : nullptr;
      if (!mask || !mask->HitTest(x - left, y - top, 0)) return;
      if (s.CanTakeFrom(k)) hover[i] = k;
    });
  }
}

void CMinigameGramophoneDiscs::DroppingTest(int x, int y) {
  for (int i = 0; i < 3; ++i) {
    const CSpiderStack& s = *stacks[i];
    // hover set to Count marks the slot the hand would fill, so Draw highlights only the preview
    // records.
    if (HandCanDropOn(s) && s.HitTest(x, y)) hover[i] = s.Count();
  }
}

int CMinigameGramophoneDiscs::OnMouseMove(uint32_t, uint32_t pos) {
  // hover is cleared on every move. The result is 0 when the game is won or there is no hand.
  hover[0] = hover[1] = hover[2] = -1;
  if (won || !stacks[kHand]) return 0;
  int x = mgPosX(pos), y = mgPosY(pos);
  stacks[kHand]->x = float(x);
  stacks[kHand]->y = float(y);
  if (stacks[kHand]->Count() == 0) {
    PickingTest(x, y);
  } else {
    DroppingTest(x, y);
  }
  return 1;
}

// Any key acts as a click.
int CMinigameGramophoneDiscs::OnKeyDown(uint32_t, uint32_t pos) {
  CheckWinEffectDone();
  hover[0] = hover[1] = hover[2] = -1;
  if (won || !stacks[kHand]) return 0;
  int x = mgPosX(pos), y = mgPosY(pos);
  CSpiderStack& hand = *stacks[kHand];
  hand.x = float(x);
  hand.y = float(y);
  if (hand.Count() == 0) {
    PickingTest(x, y);
    // Deviation: where two stacks offer a run under the cursor, only the first in order gives it up.
    // The hand would refuse a second run, and a refused run must not be lost.
    for (int i = 0; i < 3; ++i) {
      if (hover[i] < 0) continue;
      // SplitAt returns a separate stack: it is passed to hand.DropOnto and deleted here.
      CSpiderStack* run = stacks[i]->SplitAt(hover[i]);
      if (!run) continue;
      hand.DropOnto(run);
      delete run;
      mgPlaySoundPos(pickupSound, stacks[i]->x, stacks[i]->y - 125.0f);
      break;
    }
    hover[0] = hover[1] = hover[2] = -1;
  } else {
    // The loop stops once the hand is empty, so only the first accepting stack under the cursor
    // receives it. Every opened flag is cleared after a drop.
    for (int i = 0; i < 3 && hand.Count() > 0; ++i) {
      CSpiderStack& s = *stacks[i];
      if (!HandCanDropOn(s) || !s.HitTest(x, y)) continue;
      s.DropOnto(&hand);
      for (int j = 0; j < 3; ++j) stacks[j]->opened = 0;
      mgPlaySoundPos(successSound, s.x, s.y - 125.0f);
    }
  }
  return 1;
}

void CMinigameGramophoneDiscs::BeforeStage(float dt) {
  // With hover 0 on all three stacks the pulse is held at 0.5, which Draw folds to full
  // brightness. Otherwise it cycles from 0 to 1 every second.
  if (hover[0] == 0 && hover[1] == 0 && hover[2] == 0) {
    hoverPulse = 0.5f;
  } else {
    hoverPulse += dt;
    if (hoverPulse >= 1.0f) hoverPulse -= 1.0f;
  }
}

void CMinigameGramophoneDiscs::Play(float dt) {
  if (!won) {
    // The game is won with the hand and spare empty and both spindles sorted.
    if (stacks[kHand] && stacks[kHand]->Count() == 0 && stacks[kSpare]->Count() == 0 && stacks[kLeft]->IsSorted() &&
        stacks[kRight]->IsSorted()) {
      Win();
      won = 1;
    }
    return;
  }
  hover[0] = hover[1] = hover[2] = -1;
  HoldWin(dt, 1.0f, 0.5f);
}

int CMinigameGramophoneDiscs::Draw(float alpha) {
  float F = fade * alpha;
  // Once fully faded, only the effect is drawn.
  if (F <= 0.0f) {
    DrawEffect(F);
    return 1;
  }
  mgDrawOwn(kBlend, mgSprite(sprites, 0), 0, 0, mgArgb(nearestByte(F * 255.0f), 255, 255, 255));
  // Folds the 0..1 cycle into a triangle wave: 0.25 and 0.75 give 0.5, and 0.5 gives 1.
  float pulse = 2.0f * hoverPulse;
  if (pulse > 1.0f) pulse = 2.0f - pulse;
  // The win glow uses the same fold on winTimer, clamped to 0..1.
  float g = 2.0f * winTimer;
  if (g > 1.0f) g = 2.0f - g;
  g = g < 0.0f ? 0.0f : (g > 1.0f ? 1.0f : g);
  const CSpiderStack* hand = stacks[kHand];
  // The loop stops at the first stack not yet created.
  for (int i = 0; i < 3 && stacks[i]; ++i) {
    const CSpiderStack& s = *stacks[i];
    auto drawRecord = [&](int k, int left, int top, CSprite* sp, float alphaFactor, float glowFactor) {
      mgDrawOwn(kBlend, sp, left, top, mgArgb(nearestByte(F * 255.0f * alphaFactor), 255, 255, 255));
      // Only the two spindles glow during the win.
      if (i < 2 && winTimer > 0.0f) {
        int v = nearestByte(glowFactor * g * F * 255.0f);
        mgDrawOwn(kDiscsAdd, sp, left, top, mgArgb(255, v, v, v));
      }
      // Highlights the hovered record and every record above it, that is, the run a click would
      // lift.
      if (hover[i] >= 0 && k >= hover[i]) {
        int v = nearestByte(glowFactor * pulse * F * 255.0f);
        mgDrawOwn(kDiscsAdd, sp, left, top, mgArgb(255, v, v, v));
      }
    };
    int lastValue = -1;
    int y = Walk(s, s.x, s.y, [&](int k, const CSpiderElement& e, int left, int top, CSprite* sp) {
      drawRecord(k, left, top, sp, 1.0f, 1.0f);
      lastValue = e.value;
    });
    // The hand's records are previewed on a stack that would accept them. They continue from that
    // stack's top and last value, at 40% alpha and 30% glow.
    if (hand && HandCanDropOn(s)) {
      int base = s.Count();
      Walk(
          *hand, s.x, s.y,
          [&](int k, const CSpiderElement&, int left, int top, CSprite* sp) {
            drawRecord(base + k, left, top, sp, 0.4f, 0.3f);
          },
          y, lastValue);
    }
  }
  // The hand is drawn at the cursor with a constant half-strength glow.
  if (hand) {
    Walk(*hand, hand->x, hand->y, [&](int, const CSpiderElement&, int left, int top, CSprite* sp) {
      mgDrawOwn(kBlend, sp, left, top, mgArgb(nearestByte(F * 255.0f), 255, 255, 255));
      int v = nearestByte(F * 255.0f * 0.5f);
      mgDrawOwn(kDiscsAdd, sp, left, top, mgArgb(255, v, v, v));
    });
  }
  DrawEffect(F);
  return 1;
}

void CMinigameGramophoneDiscs::Solve() {
  if (won) return;
  // Solve lays out the solved position: all stacks emptied, 0–7 plain on the left and red on the
  // right.
  for (CSpiderStack* s : stacks)
    if (s) s->Clear();
  for (int v = 0; v < kValues; ++v) {
    stacks[kLeft]->Push(v, 0);
    stacks[kRight]->Push(v, 1);
  }
}

void CMinigameGramophoneDiscs::Clear() {
  for (CSpiderStack*& s : stacks) {
    delete s;
    s = nullptr;
  }
  ReleaseSprites();
}

int CMinigameGramophoneDiscs::Load() {
  // Seeds the shared generator from the timer so each load deals differently.
  g_RandSeedB.setSeed(uint32_t(int64_t(timerGetTime())));
  hoverPulse = 0.0f;
  hover[0] = hover[1] = hover[2] = -1;
  for (int i = 0; i < 4; ++i) {
    // Stacks are created once and only cleared on later loads. The hand gets position (0, 0) until
    // the mouse moves.
    if (!stacks[i]) {
      float x = i < 3 ? kStackPos[i][0] : 0.0f, y = i < 3 ? kStackPos[i][1] : 0.0f;
      stacks[i] = new CSpiderStack(x, y, 0);
    } else {
      stacks[i]->Clear();
    }
  }
  for (int v = 0; v < kValues; ++v) {
    stacks[kLeft]->Push(v, 0);
    stacks[kRight]->Push(v, 1);
  }
  // A hundred swaps exchange value and kind between random positions of the left and right stacks,
  // so each keeps eight records. randNext()·Count/32768 scales to an index: with Count 8, 20000
  // gives 4.
  for (int n = 0; n < 100; ++n) {
    int a = g_RandSeedB.randNext() * stacks[kLeft]->Count() / 32768;
    int b = g_RandSeedB.randNext() * stacks[kRight]->Count() / 32768;
    CSpiderElement& ea = stacks[kLeft]->entries[a];
    CSpiderElement& eb = stacks[kRight]->entries[b];
    std::swap(ea.value, eb.value);
    std::swap(ea.kind, eb.kind);
  }
  int old = sprites.GetSize();
  // The array is grown to 17 slots (background plus 16 records), and new slots start null.
  if (old < 17) {
    sprites.SetSize(17);
    for (int i = old; i < 17; ++i) sprites[i] = nullptr;
  }
  // Only null slots are loaded.
  if (!sprites[0]) sprites[0] = grLoadSprite("data\\l10\\minigame2\\back.jpg");
  for (int n = 1; n <= kValues; ++n) {
    char path[64];
    if (!sprites[2 * n - 1]) {
      // File numbers are two-digit and one-based: value 0 is plate_01.
      strFormat(path, sizeof path, "data\\l10\\minigame2\\plate_%.2i.tga", n);
      sprites[2 * n - 1] = grLoadSprite(path);
    }
    if (!sprites[2 * n]) {
      strFormat(path, sizeof path, "data\\l10\\minigame2\\plate_%.2i_red.tga", n);
      sprites[2 * n] = grLoadSprite(path);
    }
  }
  // Each value gets a hit mask, found by path or added with the plain sprite's size. -1, when the
  // sprite or trigger system is missing, makes PickingTest ignore that record.
  masks.SetSize(kValues);
  for (int v = 0; v < kValues; ++v) {
    masks[v] = -1;
    CSprite* plain = sprites[1 + 2 * v];
    CTriggerSystem* world = g_TriggerSystem;
    if (!plain || !world) continue;
    char path[64];
    strFormat(path, sizeof path, "data\\l10\\minigame2\\plate_%.2i.raw", v + 1);
    int m = world->FindAnimationMaskIndex(path);
    if (m < 0) m = world->AddAnimationMask(path, plain->width, plain->height, 1, 1000);
    masks[v] = m;
  }
  return 1;
}

int CMinigameGramophoneDiscs::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}
