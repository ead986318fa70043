/*
 * A hint ring is a set of stars sharing a centre and base radius. Start spreads them evenly by
 * angle and gives each a random spin speed, animation offset and colour. Update spins them and
 * tracks the largest pulsing radius. Draw places each star on its circle and fades it in and out
 * over the lifetime. The inventory hint owns two rings and a spline link: the second ring sleeps
 * until the first has run 0.7 s, and the link's ends follow the rings' edges.
 */
#include "effects/hint_effect.h"

#include <cmath>

#include "effects/effect_util.h"
#include "effects/spline_effect.h"

namespace {

constexpr int kStarTexture = 55;

// Blends from base toward the target channel by f in [0, 1), rounded and clamped; base 81, target
// 0, f 0.25 gives 60.75, which rounds to 61.
uint32_t roundChannel(float base, float f, uint32_t target) {
  long v = std::lrint(base + f * (float(target) - base));
  if (v < 0) v = 0;
  if (v > 255) v = 255;
  return uint32_t(v);
}

}  // namespace

CHintObjectEffect::CHintObjectEffect(const char* n, float x, float y, float r) : CEffect(n) {
  // The radius is at least 30, so a ring has at least 90 stars; radius 50 gives 150, limited by
  // countOf.
  if (r < 30.0f) r = 30.0f;
  radius = r;
  cx = x;
  cy = y;
  const int count = fx::countOf(double(r * 3.0f));
  stars.resize(size_t(count));
  // Starting here fills every star, so a new ring can be drawn at once.
  Start();
}

CHintObjectEffect::~CHintObjectEffect() { CHintObjectEffect::Release(); }

uint32_t CHintObjectEffect::Start() {
  elapsed = 0.0f;
  texture = kStarTexture;
  finished = 0;
  const int n = int(stars.size());
  for (int i = 0; i < n; ++i) {
    Star& st = stars[size_t(i)];
    st.texture = kStarTexture;
    // Even spacing: with 90 stars each sits 4 degrees from the next.
    st.angle = float(i) * 360.0f / float(n);
    st.cx = cx;
    st.cy = cy;
    st.start = 0.0f;
    st.end = lifetime;
    st.radius = radius;
    // 0 to 1.69 times the scale, so 0 to 253.5 degrees per second with the default 150.
    st.angularSpeed = float(crtRand() % 170) / 100.0f * angularSpeedScale;
    st.timeOffset = float(crtRand() % 1001) / 1000.0f * timeOffsetScale;
    st.pulse = pulse;
    st.lifetime = lifetime;
    float br, bg, bb;
    // crtRand() % 4 < 2 picks either base tint with equal odds, and a fraction drawn from
    // g_EffectRandom then moves it toward the ring colour.
    if (crtRand() % 4 < 2) {
      br = 81.0f, bg = 22.0f, bb = 131.0f;
    } else {
      br = 22.0f, bg = 50.0f, bb = 131.0f;
    }
    const float f = float(fx::rnd()) / 32768.0f;
    // The alpha is kept from the star's current colour, 0xFF from its default.
    st.colour = fx::argb(st.colour >> 24, roundChannel(br, f, fx::chanR(colour)), roundChannel(bg, f, fx::chanG(colour)),
                         roundChannel(bb, f, fx::chanB(colour)));
  }
  return 1;
}

uint32_t CHintObjectEffect::Update(float dt) {
  if (finished) return 1;
  elapsed += dt;
  // The Update that passes the lifetime sets finished but still moves the stars.
  if (elapsed > lifetime) finished = 1;
  float largest = -1.0f;
  for (Star& st : stars) {
    st.angle += st.angularSpeed * dt;
    if (st.angle > 360.0f) st.angle -= 360.0f;
    // The radius swings by 20% at pulse cycles per second; with pulse 0.7 one cycle takes about
    // 1.4 s.
    const float r = st.radius + st.radius * 0.2f * std::sin(elapsed * 6.283f * st.pulse);
    const float q = (elapsed - st.start) / (st.end - st.start);
    if (q >= 0.0f && q <= 1.0f && r > largest) largest = r;
  }
  // This becomes -1 when no star is inside its window; the inventory hint reads it to place the
  // link's upper end.
  radius = largest;
  return 1;
}

uint32_t CHintObjectEffect::Draw(float) {
  if (finished) return 1;
  const float T = elapsed;
  for (const Star& st : stars) {
    const float r = st.radius + st.radius * 0.2f * std::sin(T * 6.283f * st.pulse);
    const float a = st.angle * 0.0174533f;
    const float px = st.cx + std::cos(a) * r;
    const float py = st.cy + std::sin(a) * r;
    CSprite* s = fx::texture(st.texture);
    if (!fx::usable(s)) continue;
    const int w = s->width, h = s->height;
    const int F = grSpriteGetFrameTime(s);
    const float q = (T - st.start) / (st.end - st.start);
    // The first fifth of the window ramps up (q 0.1 gives k 0.5), the last fifth ramps down, and
    // outside the window k stays 0, so the star is drawn fully transparent.
    float k = 0.0f;
    if (q < 0.0f)
      k = 0.0f;
    else if (q <= 0.2f)
      k = 5.0f * q;
    else if (q <= 0.8f)
      k = 1.0f;
    else if (q <= 1.0f)
      k = 5.0f * (1.0f - q);
    const uint32_t c = fx::argb(fx::byteOf(255.0f * k), fx::byteOf(float(fx::chanR(st.colour)) * k),
                                fx::byteOf(float(fx::chanG(st.colour)) * k), fx::byteOf(float(fx::chanB(st.colour)) * k));
    // Each star plays from its own offset, wrapped into the sprite's frame time; a zero frame time
    // shows frame 0.
    const int time = F > 0 ? int((st.timeOffset + T) * 1000.0f) % F : 0;
    grDrawRegion(fx::MAT_ADD_TINT, int(px - float(w / 2)), int(py - float(h / 2)), w, h, s, 0, 0, w, h, c, time);
  }
  return 1;
}

uint32_t CHintObjectEffect::Release() {
  stars.clear();
  stars.shrink_to_fit();
  return 1;
}

CEffect* CHintObjectEffect::Clone() {
  // The constructor rebuilds and restarts the stars from the current radius, and a radius of -1
  // becomes 30 there; only angles and radii are copied back, over the smaller star count.
  CHintObjectEffect* c = new CHintObjectEffect(name, cx, cy, radius);
  c->elapsed = elapsed;
  const size_t n = stars.size() < c->stars.size() ? stars.size() : c->stars.size();
  for (size_t i = 0; i < n; ++i) {
    c->stars[i].angle = stars[i].angle;
    c->stars[i].radius = stars[i].radius;
  }
  return c;
}

CHintInvObjectEffect::CHintInvObjectEffect(const char* n, float ax, float ay, float as, float bx, float by, float bs)
    : CEffect(n), x1(ax), y1(ay), size1(as), x2(bx), y2(by), size2(bs) {
  first = new CHintObjectEffect("bla-bla-1", x1, y1, size1);
  // The first ring spins the opposite way.
  for (CHintObjectEffect::Star& st : first->stars) st.angularSpeed = -st.angularSpeed;
  second = new CHintObjectEffect("bla-bla-2", x2, y2, size2);
  second->colour = 0xFF003C66u;  // red 0, green 60, blue 102
  second->Start();
  // Started, then marked finished, so it neither updates nor draws until it is woken.
  second->finished = 1;
  // The spline params are x2, the top of the first ring, x1 and the bottom of the second ring.
  const int32_t params[4] = {int32_t(x2), int32_t(y1 - first->radius), int32_t(x1), int32_t(second->radius + y2)};
  link = new CStarsAlongSplineEffect("bla-bla-3", nullptr, params);
  link->colour1 = first->colour;
  link->colour2 = second->colour;
  link->Start();
}

CHintInvObjectEffect::~CHintInvObjectEffect() { CHintInvObjectEffect::Release(); }

uint32_t CHintInvObjectEffect::Update(float dt) {
  if (!first || !second || !link) return 1;
  first->Update(dt);
  // While the second ring is finished, the link's lower end stays where it is; otherwise it
  // follows that ring's pulsing bottom.
  const float endY = !second->finished ? second->radius + y2 : link->p2.y;
  link->SetEnds(Point2f(link->p0.x, y1 - first->radius), Point2f(link->p2.x, endY));
  link->Update(dt);
  // Restarting the link whenever it finishes keeps the stream running as long as the hint lives.
  if (link->finished) link->Start();
  // Waking cuts the second ring's lifetime and each star's window by the delay, so with the
  // default 5 s both rings end together: 0.7 + 4.3.
  if (first->elapsed > HINT_SECOND_RING_DELAY && second->finished && !secondWoken) {
    secondWoken = true;
    second->finished = 0;
    second->elapsed = 0.0f;
    second->lifetime -= HINT_SECOND_RING_DELAY;
    for (CHintObjectEffect::Star& st : second->stars) {
      st.end -= HINT_SECOND_RING_DELAY;
      st.lifetime -= HINT_SECOND_RING_DELAY;
    }
  }
  if (!second->finished) second->Update(dt);
  return 1;
}

uint32_t CHintInvObjectEffect::Draw(float alpha) {
  if (finished) return 1;
  if (first && !first->finished) first->Draw(alpha);
  if (second && !second->finished) second->Draw(alpha);
  if (link && !link->finished) link->Draw(alpha);
  return 1;
}

uint32_t CHintInvObjectEffect::Release() {
  delete first;
  first = nullptr;
  delete second;
  second = nullptr;
  delete link;
  link = nullptr;
  return 1;
}

CEffect* CHintInvObjectEffect::Clone() { return new CHintInvObjectEffect(name, x1, y1, size1, x2, y2, size2); }
