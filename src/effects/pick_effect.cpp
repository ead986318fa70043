/*
 * Builds the found-object burst and its reverse. The constructor sizes the burst from the larger
 * side of the rectangle, with a floor of 50, and derives the star count and lifetime from that
 * size. Start then aims every star from the centre at a random point on a ring around it. Update
 * only advances the clock. Draw moves each star along its straight path by the clock's fraction
 * and draws a glow that swells and fades. The drop effect owns one burst, halves its lifetime,
 * puts its clock just before the end and feeds it negative steps until the clock reaches zero.
 */
#include "effects/pick_effect.h"

#include <cmath>

#include "effects/effect_util.h"

CPickObjectEffect::CPickObjectEffect(const char* n, const Point2f* pos, const void* params) : CEffect(n) {
  // Deviation: a missing centre or rectangle counts as (0, 0) and an empty rectangle instead of reading through null.
  if (pos) {
    cx = pos->x;
    cy = pos->y;
  }
  int32_t r[4] = {0, 0, 0, 0};
  if (params)
    for (int i = 0; i < 4; ++i) r[i] = static_cast<const int32_t*>(params)[i];
  // The sides are subtracted in 64 bits so that far-apart int32 edges cannot overflow; e.g. left
  // 10, top 20, right 110, bottom 60 gives w 100 and h 40, so size becomes 100.
  const float h = float(int64_t(r[3]) - r[1]), w = float(int64_t(r[2]) - r[0]);
  size = h > w ? h : w;
  if (size < 50.0f) size = 50.0f;
  // Small bursts get extra stars: at size 50, extra = int(30 * 20 / 30) = 20; from size 80 up the
  // value is zero or negative and is dropped on the next line.
  const float extra = float(int((80.0f - size) * 20.0f / 30.0f));
  // At size 50 this passes 50 * 6.28 / 10 = 31.4 plus the extra 20, i.e. 51.4.
  const int count = fx::countOf(double(size * 6.28f / 10.0f + (extra > 0.0f ? extra : 0.0f)));
  // The smallest burst (size 50) lasts 0.5 s.
  lifetime = size * 0.01f;
  glowScale = 0.6f;
  elapsed = 0.0f;
  // Start fills only the stars that already exist, so the list must be sized first.
  stars.resize(size_t(count));
  Start();
}

CPickObjectEffect::~CPickObjectEffect() { CPickObjectEffect::Release(); }

uint32_t CPickObjectEffect::Start() {
  elapsed = 0.0f;
  finished = 0;
  for (Star& st : stars) {
    st.start = 0.0f;
    st.end = lifetime;
    st.fromX = cx;
    st.fromY = cy;
    // The target radius spreads around size by a random offset scaled by 25/32768 and shifted down
    // by 10.
    const float r = size + float(fx::rnd()) * 25.0f / 32768.0f - 10.0f;
    // A whole degree from 0 to 360, converted to radians.
    const float angle = float(crtRand() % 361) * 0.0174533f;
    st.toX = cx + r * std::cos(angle);
    st.toY = cy + r * std::sin(angle);
  }
  // Each star takes one of textures 36, 37 or 38, drawn in a pass after all the targets are set.
  for (Star& st : stars) st.texture = 36 + crtRand() % 3;
  return 1;
}

uint32_t CPickObjectEffect::Update(float dt) {
  if (finished) return 1;
  elapsed += dt;
  if (elapsed > lifetime) finished = 1;
  return 1;
}

uint32_t CPickObjectEffect::Draw(float) {
  if (finished) return 1;
  const float p = elapsed / lifetime;
  // The drop effect runs the clock backwards, so p is guarded below 0 as well as at 1.
  if (p < 0.0f || p >= 1.0f) return 1;
  const float T = elapsed;
  for (const Star& st : stars) {
    // Every star spans 0 .. lifetime, so q here equals p.
    const float q = (T - st.start) / (st.end - st.start);
    CSprite* s = fx::texture(st.texture);
    if (q < 0.0f || q >= 1.0f || !fx::usable(s)) continue;
    const float px = st.fromX + (st.toX - st.fromX) * q;
    const float py = st.fromY + (st.toY - st.fromY) * q;
    grDrawTinted(fx::MAT_ADD_TINT_OPAQUE, int(px - float(s->width / 2)), int(py - float(s->height / 2)), s, GR_WHITE,
                 int(q * 1000.0f));
  }
  CSprite* glow = fx::texture(PICK_GLOW_TEXTURE);
  if (fx::usable(glow)) {
    // The glow scale grows from 0.6 at p 0 to 1.8 at p 1; at p 0.5 it is 1.2.
    const float sc = (2.0f * p + 1.0f) * glowScale;
    // The alpha falls from 255 to 0 and is repeated into all four bytes of the colour below.
    const uint32_t a = fx::byteOf(255.0f - 255.0f * p);
    const int w = glow->width, h = glow->height;
    grDrawRegion(fx::MAT_ADD_TINT_OPAQUE, int(cx - float(w / 2) * sc), int(cy - float(h / 2) * sc), int(float(w) * sc),
                 int(float(h) * sc), glow, 0, 0, w, h, a * 0x01010101u, 0);
  }
  return 1;
}

uint32_t CPickObjectEffect::Stop() { return 1; }

uint32_t CPickObjectEffect::Release() {
  stars.clear();
  stars.shrink_to_fit();
  return 1;
}

CDropObjectEffect::CDropObjectEffect(const char* n, const Point2f* pos, const void* params) : CEffect(n) {
  inner = new CPickObjectEffect(n, pos, params);
  // Start runs again so that the stars' end times match the halved lifetime.
  inner->lifetime *= 0.5f;
  inner->Start();
  // The clock starts just short of the end, so the first Draw shows the burst almost at full
  // spread with p below 1.
  inner->elapsed = inner->lifetime - 0.01f;
}

CDropObjectEffect::~CDropObjectEffect() { CDropObjectEffect::Release(); }

uint32_t CDropObjectEffect::Update(float dt) {
  if (!inner) return 1;
  // A negative step makes the inner clock shrink, so the inner burst never finishes by itself;
  // this effect marks both as finished at zero.
  inner->Update(-dt);
  if (inner->elapsed <= 0.0f) {
    inner->finished = 1;
    finished = 1;
  }
  return 1;
}

uint32_t CDropObjectEffect::Draw(float alpha) {
  if (!inner) return 1;
  inner->Draw(alpha);
  return 1;
}

uint32_t CDropObjectEffect::Release() {
  delete inner;
  inner = nullptr;
  return 1;
}
