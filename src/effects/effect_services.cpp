#include "effects/effect_services.h"

#include "effects/effect.h"
#include "effects/score_effect.h"
#include "world/catalogues.h"
#include "world/world_services.h"

namespace {

void deleteEffect(CEffect* e) { delete e; }

CEffect* startScoreEffect(int kind, int amount, float x, float y) {
  const Point2f pos(x, y);
  CEffect* e = new CScoreEffect(kind, amount, &pos);
  e->Start();
  return e;
}

void restartEffect(CEffect* e) {
  if (e) e->Start();
}

}  // namespace

void effectsInstallWorldServices() {
  g_WorldServices.deleteEffect = deleteEffect;
  g_WorldServices.startScoreEffect = startScoreEffect;
  g_CatalogueHooks.restartEffect = restartEffect;
}
