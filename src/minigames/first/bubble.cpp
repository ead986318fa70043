/*
 * Spawns, moves, fades and draws the bubbles kept in a caller-owned array of heap-allocated
 * CBubble pointers. The caller also keeps the spawn timer between calls. In the shown code,
 * bubbleStep is where bubbles are created and deleted during play, bubbleDraw only reads them, and
 * bubbleDeleteAll frees whatever is left.
 */
#include "minigames/first/bubble.h"

#include "graphics/sprite.h"
#include "minigames/first/fish.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/rand_seed.h"

CBubble::CBubble() {
  x = 119.0f + float(g_RandSeedA.randInt(4));
  y = 406.0f;
  scale = 0.6f + fishFraction() * 0.4f;
  alpha = 0.0f;
  speedY = -150.0f - fishFraction() * 100.0f;
  wobblePhase = 0.0f;
  wobbleRate = 2.0f + fishFraction() * 5.0f;
}

float bubbleAlphaAt(float y) {
  if (y > 406.0f) return 0.0f;
  if (y > 366.0f) return (406.0f - y) / 40.0f;
  if (y > 200.0f) return 1.0f;
  if (y > 150.0f) return 1.0f - (200.0f - y) / 50.0f;
  return 0.0f;
}

void bubbleStep(CArray<CBubble*>& bubbles, float* timer, float dt) {
  *timer += 6.0f * dt;
  if (*timer >= 1.0f) {
    *timer = 0.0f;
    for (int i = 0; i < 3; ++i) *bubbles.At(bubbles.GetSize()) = new CBubble();
  }
  int i = 0;
  while (i < bubbles.GetSize()) {
    CBubble* b = bubbles[i];
    b->wobblePhase += b->wobbleRate * dt;
    if (b->wobblePhase >= 1.0f) {
      b->wobblePhase -= 1.0f;
      b->wobbleRate = 2.0f + fishFraction() * 5.0f;
      int r1 = g_RandSeedA.randInt(2);
      int r2 = g_RandSeedA.randInt(3);
      b->x += r1 == 0 ? -float(r2 + 1) : float(r2 + 1);
    }
    b->y += b->speedY * dt;
    b->alpha = bubbleAlphaAt(b->y);
    if (b->y < 150.0f) {
      delete b;
      int n = bubbles.GetSize();
      // Removal shifts the tail down one place and skips ++i, so the bubble moved into slot i is
      // still stepped this frame.
      for (int j = i; j + 1 < n; ++j) bubbles[j] = bubbles[j + 1];
      bubbles.SetSize(n - 1);
      continue;
    }
    ++i;
  }
}

void bubbleDraw(const CArray<CBubble*>& bubbles, CSprite* sprite, float a) {
  if (!sprite) return;
  int w = sprite->width, h = sprite->height;
  for (int i = 0; i < bubbles.GetSize(); ++i) {
    const CBubble* b = bubbles[i];
    if (!(b->alpha > 0.0f)) continue;
    grDrawRegion(MG_BLEND, int(b->x - float(w / 2) * b->scale), int(b->y - float(h / 2) * b->scale),
                 int(float(w) * b->scale), int(float(h) * b->scale), sprite, 0, 0, w, h,
                 mgWhiteByte(255.0f * a * b->alpha), 0);
  }
}

void bubbleDeleteAll(CArray<CBubble*>& bubbles) {
  for (int i = 0; i < bubbles.GetSize(); ++i) delete bubbles[i];
  bubbles.SetSize(0);
}
