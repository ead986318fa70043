// Drawing, sound keys and hit tests of one animation node.
#include <cmath>

#include "animation/anim_mask.h"
#include "animation/anim_object.h"
#include "graphics/font.h"
#include "graphics/gr.h"

// Used when the node's spriteBlend or textBlend flag is nonzero; kBlendAdd below is used when the
// flag is zero.
static constexpr sMaterial kBlendOver{4, 4, 1, 30};
static constexpr sMaterial kBlendAdd{2, 4, 1, 31};

// Truncation toward zero.
// Deviation: values from a hostile file (NaN, huge) are clamped before the conversion, which would overflow.
static int truncInt(float v) {
  // NaN is the only value unequal to itself, so it becomes 0; the bounds keep int(v) inside int's
  // range, e.g. 2.7 gives 2 and -2.7 gives -2.
  if (!(v == v)) return 0;
  if (v > 1.0e9f) return 1000000000;
  if (v < -1.0e9f) return -1000000000;
  return int(v);
}

static Point2f transformDrawPoint(const Matrix3f& m, float x, float y) {
  Point2f in(x, y), out;
  Matrix3fTransformPoint(&out, &in, &m);
  return out;
}

HRESULT C_AnimationObject::Draw(float t, float alphaIn, float x, float y) {
  // Kept from before Evaluate(t) so the sound keys between the previous evaluation and t can be
  // played at the end.
  float from = evaluatedTime;
  offsetX = x;
  offsetY = y;
  Evaluate(t);
  float A = worldAlpha * alphaIn;
  // A node at almost zero alpha skips its sprite, text and children, but its sound keys still
  // play.
  if (A > 0.00001f) {
    float a255 = A * 255.0f;
    // Alpha is clamped to 255 and replaces the top byte of colour; e.g. A = 0.5 gives 127.5,
    // truncated to 127 (0x7F).
    uint32_t alphaByte = a255 >= 255.0f ? 255u : uint32_t(a255);
    uint32_t drawColour = (colour & 0x00FFFFFFu) | alphaByte << 24;
    Point2f centre = GetWorldPosition(t);
    float angle = GetWorldAngle(t);
    if (sprite) {
      sMaterial m = spriteBlend ? kBlendOver : kBlendAdd;
      int frameTime = GetFrameTime(t);
      int sw = sprite->width, sh = sprite->height;
      // Rotation is used only for a nonzero angle and sprite sides that are positive powers of
      // two; otherwise the sprite is drawn unrotated. grDrawRotated takes the centre, so only
      // grDrawRegion subtracts half the size.
      if (fabsF(angle) > 0.00001f && sw > 0 && sh > 0 && IsPowerOfTwo(uint32_t(sw)) && IsPowerOfTwo(uint32_t(sh))) {
        grDrawRotated(m, truncInt(centre.x), truncInt(centre.y), truncInt(width), truncInt(height), sprite, 0, 0, sw, sh,
                      drawColour, frameTime, angle);
      } else {
        grDrawRegion(m, truncInt(centre.x - width / 2.0f), truncInt(centre.y - height / 2.0f), truncInt(width),
                     truncInt(height), sprite, 0, 0, sw, sh, drawColour, frameTime);
      }
    }
    if (font && textKey) drawText(centre.x, centre.y, drawColour);
    // Children get the same alphaIn and a zero offset, and are drawn after this node's sprite and
    // text.
    for (C_AnimationObject* child : children) child->Draw(t, alphaIn, 0.0f, 0.0f);
  }
  // The pan comes from x, the offset given to this call, not from the node's world position.
  PlaySoundKeys(from, t, x);
  return S_OK;
}

void C_AnimationObject::drawText(float cx, float cy, uint32_t drawColour) {
  sMaterial m = textBlend ? kBlendOver : kBlendAdd;
  // The box and the line height scale with worldScale; the glyphs scale by textScale on top of it.
  float S = worldScale;
  float T = S * textScale;
  float BW = textBoxWidth * S, BH = textBoxHeight * S;
  float LH = FontLineHeight(font) * T;
  float H = float(lines.count) * LH;
  float top;
  // -1 puts the first line at the box top, 1 puts the last line's bottom at the box bottom,
  // anything else centres the block on cy; e.g. cy 300, BH 100, H 40 gives top 250, 310 or 280.
  if (textAlignY == -1)
    top = cy - BH / 2.0f;
  else if (textAlignY == 1)
    top = cy - (H - BH / 2.0f);
  else
    top = cy - H / 2.0f;
  for (int i = 0; i < lines.count; ++i) {
    const char16_t* line = lines[i];
    float W = FontTextWidth(font, line) * T;
    float lx;
    // Same rule across: -1 starts at the box's left edge, 1 ends at its right edge, anything else
    // centres the line on cx.
    if (textAlignX == -1)
      lx = cx - BW / 2.0f;
    else if (textAlignX == 1)
      lx = cx + BW / 2.0f - W;
    else
      lx = cx - W / 2.0f;
    float ly = top + float(i) * LH;
    CGraphFont::DrawText(m, font, truncInt(lx), truncInt(ly), T, T, line, drawColour, 0, -1, -1);
  }
}

HRESULT C_AnimationObject::PlaySoundKeys(float from, float to, float x) {
  // Nothing plays unless time moved forward, so redrawing the same t or going back stays silent.
  if (from >= to) return S_OK;
  AnimSoundPlayer player = animGetSoundPlayer();
  if (!player) return S_OK;
  // A linear map clamped to [-1, 1]: x 100 gives -1, 400 gives 0, 700 gives 1.
  float pan = (x - 400.0f) / 300.0f;
  if (pan < -1.0f) pan = -1.0f;
  if (pan > 1.0f) pan = 1.0f;
  for (const C_SoundKey* key : soundKeys)
    if (key->soundName && from < key->time && key->time <= to) player(key->soundName, pan);
  return S_OK;
}

bool C_AnimationObject::HitTest(float t, float alphaIn, float px, float py, float x, float y) {
  // Only this node answers; its children are not tested here.
  if (!hitTest || !mask) return false;
  offsetX = x;
  offsetY = y;
  Evaluate(t);
  // Written negated so a NaN alpha misses too; more than half the alpha is needed to hit.
  if (!(worldAlpha * alphaIn > 0.5f)) return false;
  Point2f screen(px, py), local;
  if (Matrix3fTransformPoint(&local, &screen, &worldInverse) != S_OK) return false;
  // Deviation: the local point is measured in screen pixels, so a scaled node answers over what it draws.
  // (Times the transform's own scale, the box is the drawn width x height whatever the node and parent scales are.)
  Point2f origin = transformDrawPoint(world, 0.0f, 0.0f), axis = transformDrawPoint(world, 1.0f, 0.0f);
  // k is the length the world transform gives a unit x vector; e.g. at scale 2, k is 2 and local
  // (10, 0) becomes (20, 0).
  float k = Vec2Length(axis.x - origin.x, axis.y - origin.y);
  local *= k;
  float hw = width / 2.0f, hh = height / 2.0f;
  // A zero or negative size misses instead of dividing by zero below.
  if (!(hw > 0.00001f && hh > 0.00001f)) return false;
  if (!(local.x > -hw && local.x < hw && local.y > -hh && local.y < hh)) return false;
  // u and v run from 0 to 1 across the box from its left and top; e.g. hw 50 and local.x 25 give u
  // 0.75, which times the sprite width picks the mask column.
  float u = (local.x + hw) / (2.0f * hw), v = (local.y + hh) / (2.0f * hh);
  int sw, sh;
  GetSpriteSize(sw, sh);
  return mask->HitTest(truncInt(u * float(sw)), truncInt(v * float(sh)), GetFrameTime(t));
}
