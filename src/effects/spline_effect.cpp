/*
 * Builds a stream of stars along an S-shaped curve made of two quadratic Bezier pieces that meet
 * at the midpoint of the ends. The constructor sets the ends from the rectangle, sizes the star
 * list from the measured length, then starts. Start queues the stars at negative positions so they
 * enter one after another. Update moves each star along the curve at its own speed. Draw fades the
 * whole stream in over the first fifth of the lifetime and out over the last fifth, tinting each
 * star between the two colours by its position.
 */
#include "effects/spline_effect.h"

#include "effects/effect_util.h"

namespace {

Point2f bezier(const Point2f& a, const Point2f& c, const Point2f& b, float t) {
  const float u = 1.0f - t;
  // At t 0 the result is a and at t 1 it is b; c pulls the middle of the piece towards itself.
  return a * (u * u) + c * (2.0f * t * u) + b * (t * t);
}

}  // namespace

float splineEffectLength(const CStarsAlongSplineEffect& e) {
  float len = 0.0f;
  for (int k = 0; k <= 10; ++k) len += (bezier(e.p0, e.c1, e.m, float(k) * 0.1f) - e.p0).Length();
  return len;
}

CStarsAlongSplineEffect::CStarsAlongSplineEffect(const char* n, const Point2f*, const void* params) : CEffect(n) {
  int32_t q[4] = {0, 0, 0, 0};
  // Deviation: no rectangle gives a curve of length 0 instead of reading through null.
  if (params)
    for (int i = 0; i < 4; ++i) q[i] = static_cast<const int32_t*>(params)[i];
  // The start is (q[2], q[1]) and the end (q[0], q[3]); e.g. 0, 0, 100, 100 runs from (100, 0) to
  // (0, 100).
  SetEnds(Point2f(float(q[2]), float(q[1])), Point2f(float(q[0]), float(q[3])));
  // There is one star per two units of measured length; a length of 0 leaves the list empty.
  const int count = fx::countOf(double(splineEffectLength(*this) * 0.5f));
  if (count > 0) stars.resize(size_t(count));
  Start();
}

CStarsAlongSplineEffect::~CStarsAlongSplineEffect() { CStarsAlongSplineEffect::Release(); }

void CStarsAlongSplineEffect::SetEnds(Point2f a, Point2f b) {
  p0 = a;
  p2 = b;
  m = Point2f((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f);
  // Each control point sits off the middle of its half by half that half's length.
  const float h = (m - p0).Length() * 0.5f;
  Point2f n1(-(m.y - p0.y), m.x - p0.x);
  n1.SetLength(h);
  // This normal is taken from the end back towards the middle, so it points the other way from n1;
  // the two bulges fall on opposite sides and give the S shape.
  Point2f n2(-(m.y - p2.y), m.x - p2.x);
  n2.SetLength(h);
  c1 = (p0 + m) * 0.5f + n1;
  c2 = (m + p2) * 0.5f + n2;
}

Point2f CStarsAlongSplineEffect::PointAt(float s) const {
  // The first half of s maps onto the first piece and the rest onto the second; s 0.75 is t 0.5 of
  // the second piece.
  if (s <= 0.5f) return bezier(p0, c1, m, 2.0f * s);
  return bezier(m, c2, p2, (s - 0.5f) * 2.0f);
}

uint32_t CStarsAlongSplineEffect::Start() {
  elapsed = 0.0f;
  finished = 0;
  texture = 55;
  CSprite* sprite = fx::texture(texture);
  const int T = sprite ? grSpriteGetFrameTime(sprite) : 0;
  const int n = int(stars.size());
  for (int i = 0; i < n; ++i) {
    Star& st = stars[size_t(i)];
    // A random start within one animation cycle, in seconds; a frame time of 0 gives 0, since the
    // modulus is then 1.
    st.timeOffset = float(crtRand() % (T + 1)) / 1000.0f;
    // Stars wait behind the start in a queue spaced 5/n apart, and each enters once its s climbs
    // past 0.
    st.s = -float(i) * 5.0f / float(n);
    // Each star moves 0.7 to 1.3 curve lengths per second.
    st.speed = float(crtRand() % 61) / 100.0f + 0.7f;
    // The star keeps its own alpha byte and takes colour1's red, green and blue.
    st.colour = (st.colour & 0xFF000000u) | (colour1 & 0x00FFFFFFu);
  }
  return 1;
}

uint32_t CStarsAlongSplineEffect::Update(float dt) {
  if (finished) return 1;
  elapsed += dt;
  if (elapsed > lifetime) {
    finished = 1;
    return 1;
  }
  if (elapsed >= 0.0f)
    for (Star& st : stars) st.s += st.speed * dt;
  return 1;
}

uint32_t CStarsAlongSplineEffect::Draw(float) {
  CSprite* sprite = fx::texture(texture);
  if (finished || elapsed < 0.0f || !fx::usable(sprite)) return 1;
  const float f = elapsed / lifetime;
  // k ramps from 0 to 1 over f 0 .. 0.2, holds at 1, then falls back to 0 over 0.8 .. 1; at f 0.1
  // and at f 0.9 it is 0.5.
  const float k = f < 0.2f ? 5.0f * f : (f < 0.8f ? 1.0f : 5.0f * (1.0f - f));
  const int w = sprite->width, h = sprite->height;
  const int T = grSpriteGetFrameTime(sprite);
  for (const Star& st : stars) {
    // Only stars currently on the curve are drawn; queued stars and stars past the end are
    // skipped.
    if (st.s < 0.0f || st.s > 1.0f) continue;
    const Point2f pt = PointAt(st.s);
    // A frame time of 0 has no cycle: the first frame is drawn.
    const int time = T > 0 ? int((st.timeOffset + elapsed) * 1000.0f) % T : 0;
    // Each channel is interpolated from colour1 to colour2 by s; below, it is also multiplied by
    // k, so the additive draw dims together with the alpha.
    const int r = int(float(fx::chanR(colour1)) + float(int(fx::chanR(colour2)) - int(fx::chanR(colour1))) * st.s);
    const int g = int(float(fx::chanG(colour1)) + float(int(fx::chanG(colour2)) - int(fx::chanG(colour1))) * st.s);
    const int b = int(float(fx::chanB(colour1)) + float(int(fx::chanB(colour2)) - int(fx::chanB(colour1))) * st.s);
    const uint32_t c = fx::argb(fx::byteOf(255.0f * k), fx::byteOf(float(r) * k), fx::byteOf(float(g) * k),
                                fx::byteOf(float(b) * k));
    // The offset uses half the full sprite size, while the drawn size is 80 % of it.
    grDrawRegion(fx::MAT_ADD_TINT, int(pt.x - float(w / 2)), int(pt.y - float(h / 2)), int(float(w) * 0.8f),
                 int(float(h) * 0.8f), sprite, 0, 0, w, h, c, time);
  }
  return 1;
}

uint32_t CStarsAlongSplineEffect::Release() {
  // The memory is released as well; the destructor calls this.
  stars.clear();
  stars.shrink_to_fit();
  return 1;
}
