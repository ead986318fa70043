/*
 * Animates the menu stars. Each star plays its ten-frame rotation once, stays hidden for a random
 * wait, then replays at a new random scale. cMenuFxList holds effects and updates or draws each
 * one, and appMakeStars builds a list of four stars from four x, y pairs.
 */
#include "app/menu_fx.h"

#include <cstdlib>

#include "graphics/gr.h"

namespace {
int animLength(CSprite* s) {
  // Without a sprite a length of 1000 is used, so the timing still cycles.
  return s ? grSpriteGetFrameTime(s) : 1000;
}
}  // namespace

cMenuFx_Star::cMenuFx_Star(int px, int py) : x(px), y(py) {
  sprite = grLoadSprite("data/fx/Star_rotate.tga", nullptr, 0);
  grSpriteSetFrames(sprite, 1000, 10);
  // Starting at the animation length keeps the star hidden at first; it appears after the first
  // random wait of 0..2000 ms.
  time = animLength(sprite);
  wait = std::rand() % 2001;
  scale = 1.0f;
}

cMenuFx_Star::~cMenuFx_Star() {
  grReleaseSprite(sprite);
}

void cMenuFx_Star::Update(int dt) {
  time += dt;
  // The star is visible while time is below the length and hidden for wait after that. With a
  // length of 1000 and a wait of 3000, it shows for 1000 ms and restarts at 4000 with a new wait
  // of 2000..6000 and a scale of 0.6..1.0.
  if (time > wait + animLength(sprite)) {
    time = 0;
    wait = 2000 + std::rand() % 4001;
    scale = 0.6f + float(std::rand() % 41) * 0.01f;
  }
}

void cMenuFx_Star::Draw() {
  if (!sprite || time >= animLength(sprite)) return;
  // The scaled size is centred on x, y.
  float w = scale * float(sprite->width), h = scale * float(sprite->height);
  grDrawRegion(sMaterial{2, 4, 1, 31}, int(float(x) - w / 2.0f), int(float(y) - h / 2.0f), int(w), int(h), sprite, 0, 0,
               sprite->width, sprite->height, GR_WHITE, time);
}

void cMenuFxList::AddEffect(cMenuFx* effect) {
  if (effect) effects.Add(effect);
}

void cMenuFxList::UpdateAll(int dt) {
  for (int i = 0; i < effects.count; ++i)
    if (effects.data[i]) effects.data[i]->Update(dt);
}

void cMenuFxList::DrawAll() {
  for (int i = 0; i < effects.count; ++i)
    if (effects.data[i]) effects.data[i]->Draw();
}

void cMenuFxList::Clear() {
  // Clear deletes each effect, so the list owns whatever AddEffect accepted; null effects are
  // never added.
  for (int i = 0; i < effects.count; ++i) delete effects.data[i];
  effects.Free();
}

cMenuFxList* appMakeStars(const int (&p)[8]) {
  cMenuFxList* list = new cMenuFxList();
  for (int i = 0; i < 4; ++i) list->AddEffect(new cMenuFx_Star(p[2 * i], p[2 * i + 1]));
  return list;
}
