/*
 * Fills g_WorldServices so the world can create, start, update, draw, stop and delete effects
 * through the CEffect interface. It also builds the score texts, builds the hint rings and sets
 * the catalogue restart hook. Each wrapper that takes an effect does nothing on null.
 */
#include "effects/effect_services.h"

#include "effects/effect.h"
#include "effects/hint_effect.h"
#include "effects/score_effect.h"
#include "world/catalogues.h"
#include "world/world_services.h"

namespace {

CEffect* createEffect(const char* name, const float* pos, const void* params) {
  // The world passes a bare float pair; the Point2f built from it lives on the stack until
  // effectCreate returns.
  if (!pos) return effectCreate(name, nullptr, params);
  const Point2f at(pos[0], pos[1]);
  return effectCreate(name, &at, params);
}

CEffect* startScoreEffect(int kind, int amount, float x, float y) {
  const Point2f pos(x, y);
  CEffect* e = new CScoreEffect(kind, amount, &pos);
  // Score texts come back already started, whereas effectCreate's results are started by the
  // caller.
  e->Start();
  return e;
}

}  // namespace

void effectsInstallWorldServices() {
  WorldServices& s = g_WorldServices;
  s.createEffect = createEffect;
  s.startEffect = [](CEffect* e) -> uint32_t { return e ? e->Start() : 0; };
  s.updateEffect = [](CEffect* e, float dt) -> int {
    if (!e) return 0;
    e->Update(dt);
    // Answers 1 once the effect has set finished, which is the signal to delete it; Update's own
    // result is ignored.
    return e->finished ? 1 : 0;
  };
  s.drawEffect = [](CEffect* e, float alpha) {
    if (e) e->Draw(alpha);
  };
  s.stopEffect = [](CEffect* e) {
    if (e) e->Stop();
  };
  s.deleteEffect = [](CEffect* e) { delete e; };
  s.startScoreEffect = startScoreEffect;
  // The hint routine's rings: x, y, radius of the scene object, then of the inventory slot.
  s.createHintEffect = [](float x, float y, float radius) -> CEffect* {
    return new CHintObjectEffect(EFFECT_HINT_OBJECT, x, y, radius);
  };
  s.createInvHintEffect = [](float x1, float y1, float r1, float x2, float y2, float r2) -> CEffect* {
    return new CHintInvObjectEffect(EFFECT_HINT_INV_OBJECT, x1, y1, r1, x2, y2, r2);
  };
  g_CatalogueHooks.restartEffect = [](CEffect* e) {
    if (e) e->Start();
  };
}
