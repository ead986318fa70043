/*
 * Flies a found object's sprite from where it was picked up to a target along a curve, and can
 * pulse a glow on it. The constructor fixes the flight rate and the side the curve bends to.
 * Update is called each frame with the current target point and moves pos, spawning trail effects
 * along the way and a put effect just before arrival. Draw renders the sprite and its glow at pos.
 */
#include "scene/found_object.h"

#include <cmath>

#include "graphics/gr.h"
#include "graphics/sprite.h"
#include "scene/level_effects.h"
#include "world/names.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

// The owners (task slots, inventory items) delete their flights through the world's service.
void foundObjectInstallWorldServices() {
  g_WorldServices.deleteFoundObject = [](CFoundObject* f) { delete f; };
}

// Registers the delete service during static initialization; the constructor refers to this flag
// to tie the two together.
static const bool kDeleteService = [] {
  foundObjectInstallWorldServices();
  return true;
}();

CFoundObject::CFoundObject(const char* file, float fromX, float fromY, float toX, float toY, int horizontal)
    : start(fromX, fromY), sprite(nullptr), spriteFile(nameDup(file)), pos(fromX, fromY) {
  (void)kDeleteService;
  float dx = toX - fromX;
  float dy = toY - fromY;
  float length = std::sqrt(dx * dx + dy * dy);
  // sqrt(1.64) is about 1.28, so a 700-pixel flight takes about 1.28 seconds; rate is progress per
  // second, and a zero length is clamped so the flight ends at once.
  float seconds = std::sqrt(1.64f) * length / 700.0f;
  rate = 1.0f / (seconds > 0.00001f ? seconds : 0.00001f);
  // bend becomes -1 for downward moves when not horizontal and for leftward moves when horizontal,
  // flipping the side of the curve.
  if ((!horizontal && toY > fromY) || (horizontal && toX < fromX)) bend = -1.0f;
  LoadSprite();
}

CFoundObject::~CFoundObject() { Release(); }

int CFoundObject::LoadSprite() {
  if (!sprite && !nameEmpty(spriteFile)) sprite = sceneLoadSprite(spriteFile);
  return 1;
}

int CFoundObject::ReleaseSprite() {
  sceneReleaseSprite(sprite);
  return 1;
}

int CFoundObject::Release() {
  ReleaseSprite();
  nameFree(spriteFile);
  return 1;
}

int CFoundObject::Update(float dt, float tx, float ty) {
  // While glowPulses is at least 1 the flight is frozen and glow runs from 0 to 1 and back; each
  // return to 0 uses up one pulse.
  bool glowing = glowPulses >= 1;
  if (glowing) {
    glow += dt * glowSpeed;
    if (glow >= 1.0f && glowSpeed > 0.0f) {
      glow = 1.0f;
      glowSpeed = -glowSpeed;
    } else if (glow <= 0.0f && glowSpeed < 0.0f) {
      glow = 0.0f;
      --glowPulses;
      glowSpeed = -glowSpeed;
    }
  } else {
    float old = progress;
    progress += rate * dt;
    float k = rate * 0.2f;
    k = k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
    // The put effect fires once, when progress first crosses 1 - rate * 0.2, about 0.2 seconds
    // before arrival, e.g. rate 0.5 gives 0.9.
    float threshold = 1.0f - k;
    if (threshold <= 0.0f) threshold = 0.01f;
    if (old < threshold && threshold <= progress) {
      // The effect rectangle is centred on the target and is at least 80x80.
      int w = sprite && sprite->width > 80 ? sprite->width : 80;
      int h = sprite && sprite->height > 80 ? sprite->height : 80;
      int32_t rect[4] = {int32_t(tx - float(w) / 2.0f), int32_t(ty - float(h) / 2.0f), int32_t(tx + float(w) / 2.0f),
                         int32_t(ty + float(h) / 2.0f)};
      sceneAddEffect("PUT_EFFECT", tx, ty, rect);
    }
    if (progress < 1.0f) {
      float dx = tx - start.x;
      float dy = ty - start.y;
      float len = std::sqrt(dx * dx + dy * dy);
      float px = dy;
      float py = -dx;
      if (len > 0.00001f) {
        px /= len;
        py /= len;
      }
      // The control point is the midpoint pushed along the perpendicular by 0.4 of the distance
      // times bend, giving a quadratic Bezier curve from start to the target.
      float cx = start.x + dx * 0.5f + px * len * bend * 0.4f;
      float cy = start.y + dy * 0.5f + py * len * bend * 0.4f;
      float t = progress;
      float u = 1.0f - t;
      pos.x = u * u * start.x + 2.0f * u * t * cx + t * t * tx;
      pos.y = u * u * start.y + 2.0f * u * t * cy + t * t * ty;
    } else {
      // Arrival snaps to the target and sets arrived, which stops the trail.
      progress = 1.0f;
      pos = Point2f(tx, ty);
      arrived = 1;
    }
  }
  if (!arrived && !glowing) {
    // A trail effect is emitted each time trailTimer fills to 1, e.g. every 0.25 seconds with a
    // trailRate of 4.
    trailTimer += trailRate * dt;
    if (trailTimer >= 1.0f) {
      trailTimer = 0.0f;
      sceneAddEffect("FLY_EFFECT", pos.x, pos.y, nullptr);
    }
  }
  return 1;
}

int CFoundObject::Draw(float alpha) {
  if (!sprite) return 1;
  int w = sprite->width;
  int h = sprite->height;
  int x = int(pos.x - float(w) / 2.0f);
  int y = int(pos.y - float(h) / 2.0f);
  int a = int(alpha * 255.0f);
  a = a < 0 ? 0 : (a > 255 ? 255 : a);
  grDrawRegion(sMaterial{4, 4, 1, 30}, x, y, w, h, sprite, 0, 0, w, h, (uint32_t(a) << 24) | 0xFFFFFFu, 0);
  if (glow > 0.0f) {
    int g = int(255.0f * glow);
    g = g > 255 ? 255 : g;
    // The glow pass redraws the same rectangle with another material and the glow level in all
    // four channels, e.g. glow 0.5 gives 0x7F7F7F7F.
    grDrawRegion(sMaterial{2, 4, 1, 31}, x, y, w, h, sprite, 0, 0, w, h, uint32_t(g) * 0x01010101u, 0);
  }
  return 1;
}
