// effectCreate: the effect classes by name, matched in table order, exact bytes.
#include <cstring>
#include <new>

#include "effects/brush_effect.h"
#include "effects/effect.h"
#include "effects/effect_services.h"
#include "effects/flying_star_effect.h"
#include "effects/lose_effect.h"
#include "effects/match3_effect.h"
#include "effects/pick_effect.h"
#include "effects/rect_highlight_effect.h"
#include "effects/spline_effect.h"
#include "effects/win_effect.h"
#include "platform/cp1251.h"

// The macro yields the name's code page 1251 bytes, and effectCreate compares bytes, so a caller
// must pass the name in that same encoding.
const char* effectBrushName() { return CP1251("ПодместиМусор"); }

CEffect* effectCreate(const char* name, const Point2f* pos, const void* params) {
  // Reseeding comes before the name check, so even a null, empty or unknown name resets
  // g_EffectRandom from the clock.
  effectReseedFromClock();
  if (!name || !name[0]) return nullptr;
  // Names are tested in the order below with strcmp and the first exact match wins; FLY gets no
  // params whatever the caller passes.
  auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
  // An allocation failure answers null.
  if (is(EFFECT_FLY)) return new (std::nothrow) CFlyingStarEffect(name, pos, nullptr);
  if (is(EFFECT_GET)) return new (std::nothrow) CPickObjectEffect(name, pos, params);
  if (is(EFFECT_PUT)) return new (std::nothrow) CDropObjectEffect(name, pos, params);
  if (is(EFFECT_TEST)) return new (std::nothrow) CStarsAlongSplineEffect(name, pos, params);
  if (is(EFFECT_MATCH3)) return new (std::nothrow) CMiniGameMatch3Effect(name, pos, params);
  if (is(effectBrushName())) return new (std::nothrow) CBrushEffect(name, pos, params);
  // Both minigame win names build the same class; the last argument is 0 for the HP name and 1 for
  // the plain one.
  if (is(EFFECT_MINIGAME_WIN_HP)) return new (std::nothrow) CMiniGameWinEffect(name, pos, params, 0);
  if (is(EFFECT_MINIGAME_WIN)) return new (std::nothrow) CMiniGameWinEffect(name, pos, params, 1);
  if (is(EFFECT_MINIGAME_LOST)) return new (std::nothrow) CMiniGameLoseEffect(name, pos, params);
  if (is(EFFECT_LEVEL_WIN)) return new (std::nothrow) CLevelWinEffect(name, pos, params);
  if (is(EFFECT_RECT_HL)) return new (std::nothrow) CRectHighLightEffect(name, pos, params);
  return nullptr;
}

// Whatever links the factory gets the world's effect services installed before main().
static const bool kInstalled = [] {
  // The lambda runs during this file's static initialisation, so the world services are in place
  // before main whenever the factory is linked.
  effectsInstallWorldServices();
  return true;
}();
