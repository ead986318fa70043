// The behaviour of a state while it is current: its tweens, the fall of a mobile state between
// its limit lines, its texts, sprites and progress record.
#include <cmath>

#include "graphics/gr.h"
#include "platform/ini.h"
#include "scene/level_effects.h"
#include "scene/state.h"
#include "world/design_io.h"
#include "world/names.h"
#include "world/translation_text.h"
#include "world/trigger_system.h"

// Adds speed*dt and caps the result at 1, so a finished tween holds its end value; progress 0.9,
// speed 2 and dt 0.1 give 1.1, stored as 1.
static float advance(float progress, float speed, float dt) {
  progress += speed * dt;
  return progress > 1.0f ? 1.0f : progress;
}

static float lerp(float from, float to, float t) { return from + (to - from) * t; }

// Each channel interpolated on its own; the step truncated toward zero before it is added.
static uint32_t lerpColour(uint32_t from, uint32_t to, float t) {
  // shift takes the values 0, 8, 16 and 24, one byte channel each; from 255 to 0 at t 0.5 gives
  // 255 + int(-127.5) = 128, while 0 to 255 gives 127.
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int a = int((from >> shift) & 0xFF);
    int b = int((to >> shift) & 0xFF);
    int c = a + int(float(b - a) * t);
    if (c < 0) c = 0;
    if (c > 255) c = 255;
    out |= uint32_t(c) << shift;
  }
  return out;
}

int CState::Update(float dt) {
  transProgress = advance(transProgress, transSpeed, dt);
  posProgress = advance(posProgress, posSpeed, dt);
  // A mobile state ignores the position tween and falls with y growing downward, accelerating by
  // 400 per second up to 300; from rest with dt 0.5, fallSpeed becomes 200 and pos.y grows by 100.
  if (mobile) {
    float before = fallSpeed;
    fallSpeed += 400.0f * dt;
    if (fallSpeed > 300.0f) fallSpeed = 300.0f;
    pos.y += dt * fallSpeed;
    if (ClampToLimits()) {
      CTriggerSystem* world = g_TriggerSystem;
      // The check on before plays the drop sound only for a landing after a fall; a state resting
      // on its floor restarts from 0 each frame and lands silently. The sound is placed at the
      // mouse position.
      if (before > 0.0f && world) world->PlaySoundPos("mobile_object_drop", float(world->mouseX), float(world->mouseY));
      fallSpeed = 0.0f;
    }
  } else {
    pos.x = basePos.x + (targetPos.x - basePos.x) * posProgress;
    pos.y = basePos.y + (targetPos.y - basePos.y) * posProgress;
  }
  opacityProgress = advance(opacityProgress, opacitySpeed, dt);
  opacity = lerp(opacityFrom, opacityTo, opacityProgress);
  animProgress = advance(animProgress, animSpeed, dt);
  anim = lerp(animFrom, animTo, animProgress);
  scaleProgress = advance(scaleProgress, scaleSpeed, dt);
  scale = lerp(scaleFrom, scaleTo, scaleProgress);
  colorProgress = advance(colorProgress, colorSpeed, dt);
  color = lerpColour(colorFrom, colorTo, colorProgress);
  return 1;
}

static float clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

// y of the floor line under pos.x (points F1, F2 relative to basePos).
static float floorY(const CState& s) {
  const float* f = s.floorLine;
  float t = 1.0f;
  if (std::fabs(f[2] - f[0]) > 0.00001f) t = clamp01((s.pos.x - (s.basePos.x + f[0])) / (f[2] - f[0]));
  return s.basePos.y + f[1] + (f[3] - f[1]) * t;
}

// y of the ceiling line under pos.x (points C1, C2 relative to basePos).
static float ceilingY(const CState& s) {
  const float* c = s.ceilingLine;
  float t = 1.0f;
  // Here t is measured from the second point, so 0 gives y2 and 1 gives y1; a vertical line uses
  // y1.
  if (std::fabs(c[0] - c[2]) > 0.00001f) t = clamp01((s.pos.x - (s.basePos.x + c[2])) / (c[0] - c[2]));
  return s.basePos.y + c[3] + (c[1] - c[3]) * t;
}

int CState::ClampToLimits() {
  // The floor line's x values bound pos.x for both lines: above basePos.x+floorLine[0] it is
  // pulled back, below basePos.x+floorLine[2] it is raised.
  if (pos.x > basePos.x + floorLine[0]) {
    pos.x = basePos.x + floorLine[0];
  } else if (pos.x < basePos.x + floorLine[2]) {
    pos.x = basePos.x + floorLine[2];
  }
  int landed = 0;
  float fy = floorY(*this);
  if (pos.y > fy) {
    pos.y = fy;
    landed = 1;
  }
  // The ceiling clamp comes after the floor clamp, so where the ceiling lies lower than the floor,
  // pos ends on the ceiling while landed can still be 1.
  float cy = ceilingY(*this);
  if (pos.y < cy) pos.y = cy;
  return landed;
}

int CState::IsBelowLine() const { return pos.y > std::floor(ceilingY(*this)) ? 1 : 0; }

int CState::IsAboveLine() const { return pos.y < std::ceil(floorY(*this)) ? 1 : 0; }

int CState::IsRightOfRange() const { return pos.x > basePos.x + floorLine[2] ? 1 : 0; }

int CState::IsLeftOfRange() const { return pos.x < basePos.x + floorLine[0] ? 1 : 0; }

int CState::GetFrameTime() const { return frameCount > 1 ? int(anim * 1000.0f) : 0; }

void CState::SaveState(CDesignWriter& w) const { w.WriteString(soundName); }

void CState::LoadState(CDesignReader& r) {
  nameFree(soundName);
  soundName = r.ReadString();
}

void CState::LoadTexts(const char* section) {
  wideFree(messageText);
  messageText = translationLevelText(section, messageTextKey);
  wideFree(bubbleText);
  bubbleText = translationLevelText(section, bubbleTextKey);
  wideFree(text);
  text = translationLevelText(section, textKey);
}

int CState::LoadSprites() {
  // Every path returns 1, whether the sprite was loaded, already held, unnamed or failed; a failed
  // load leaves width, height and maskIndex as they were.
  if (!speakerSprite && !nameEmpty(speakerSpriteFile)) speakerSprite = sceneLoadSprite(speakerSpriteFile);
  if (sprite || nameEmpty(spriteFile)) return 1;
  sprite = sceneLoadSprite(spriteFile);
  if (!sprite) return 1;
  if (frameCount > 1) grSpriteSetFrames(sprite, 1000, frameCount);
  width = float(sprite->width);
  height = float(sprite->height);
  CTriggerSystem* world = g_TriggerSystem;
  // The mask is sized from the sprite just loaded; an existing mask for the same file is reused,
  // otherwise one is added.
  if (!nameEmpty(maskFile) && world) {
    maskIndex = world->FindMaskIndex(maskFile);
    if (maskIndex < 0) maskIndex = world->AddAnimationMask(maskFile, int(width), int(height), frameCount, 1000);
  }
  return 1;
}

int CState::ReleaseSprites() {
  sceneReleaseSprite(speakerSprite);
  if (sprite) {
    sceneReleaseSprite(sprite);
    // maskIndex goes back to -1 only when a main sprite was held, so the next LoadSprites looks
    // the mask up again.
    maskIndex = -1;
  }
  return 1;
}
