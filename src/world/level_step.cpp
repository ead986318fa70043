// One logic step of a level: minigame change, scrolling layers and rain, the shared pulse
// phases, the fade state machine, the minigame, the objects and sub-levels, the trigger pass
// and the mouse cursor.
#include <initializer_list>

#include "minigames/framework/minigame.h"
#include "platform/random.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/state.h"
#include "world/catalogues.h"
#include "world/names.h"
#include "world/trigger_action.h"
#include "world/trigger_system.h"
#include "world/world_calls.h"

namespace {

// Phase units per second: phase 0 wraps every 2 s.
constexpr float kPulseRates[3] = {0.5f, 0.7f, 0.6f};
constexpr float kScreenHeight = 600.0f;

void releaseDragged(CLevel* l) {
  if (!l->carried) return;
  // The release sound needs a world, but the dragged object is cleared either way.
  if (CTriggerSystem* w = g_TriggerSystem) w->PlaySoundPos("mobile_object_release", float(w->mouseX), float(w->mouseY));
  l->carried = nullptr;
}

void stepRain(CLevel* l, float dt) {
  // 200 drops per second. For example, dt 0.016 adds 3.2, so three drops are spawned and 0.2 is
  // carried over to the next step.
  l->rainAccum += 200.0f * dt;
  if (l->rainAccum > 1.0f) {
    do {
      l->rainAccum -= 1.0f;
      l->AddRain();
    } while (l->rainAccum >= 1.0f);
  }
  CTriggerSystem* w = g_TriggerSystem;
  if (!w) return;
  float mx = float(w->mouseX), my = float(w->mouseY);
  for (int i = 0; i < l->rain.GetCount();) {
    CRain* r = l->rain[i];
    if (!r) {
      l->rain.RemoveAt(i);
      continue;
    }
    r->active = 1;
    r->pos.x += r->vel.x * dt;
    r->pos.y += r->vel.y * dt;
    // A drop counts as landed once it is more than 50 units below the bottom edge, that is at a y
    // above 650, and is then deleted.
    if (r->pos.y - 50.0f > kScreenHeight) r->landed = 1;
    // Drops in a band 146 wide centred on the mouse x, from 100 above the cursor downward, fade
    // out at 8 per second (0.125 s from full). Others fade back in at the same rate.
    if (!r->landed && r->pos.y >= my - 100.0f && r->pos.x >= mx - 73.0f && r->pos.x < mx + 73.0f) r->active = 0;
    if (r->active) {
      r->alpha += 8.0f * dt;
      if (r->alpha > 1.0f) r->alpha = 1.0f;
    } else {
      r->alpha -= 8.0f * dt;
      if (r->alpha < 0.0f) r->alpha = 0.0f;
    }
    if (r->landed) {
      delete r;
      l->rain.RemoveAt(i);
      continue;
    }
    ++i;
  }
  l->lightPos = Point2f(mx, my);
}

void stepPulses(float dt) {
  for (int i = 0; i < 3; ++i) {
    // A negative phase is unset and gets a random start in [0, 1) first.
    if (g_LevelPulse[i] < 0.0f) g_LevelPulse[i] = g_WorldRandom.randFloat(1.0f);
    g_LevelPulse[i] += kPulseRates[i] * dt;
    if (g_LevelPulse[i] >= 1.0f) g_LevelPulse[i] -= 1.0f;
  }
}

// The quick fade keeps opacity at 1 and ends in 1/3 s when fading in or 1/2 s when fading out. The
// normal fade takes 1 s with opacity following progress. Only the shown state, or the end of a
// fade in, sets shown. The hidden state clears the drag, hint flag and hint effect on every step.
void stepFade(CLevel* l, float dt) {
  switch (l->fadeState) {
    case LEVEL_FADE_HIDDEN:
      l->opacity = 0.0f;
      l->shown = 0;
      releaseDragged(l);
      l->hintShown = 0;
      worldDelete(g_WorldServices.deleteEffect, l->hintEffect);
      break;
    case LEVEL_FADE_IN:
      releaseDragged(l);
      l->shown = 0;
      if (l->quickFade) {
        l->opacity = 1.0f;
        l->fadeProgress += 3.0f * dt;
        if (l->fadeProgress >= 1.0f) {
          l->fadeState = LEVEL_FADE_SHOWN;
          l->shown = 1;
        }
      } else {
        l->fadeProgress += dt;
        l->opacity = l->fadeProgress;
        if (l->fadeProgress >= 1.0f) {
          l->fadeState = LEVEL_FADE_SHOWN;
          l->opacity = l->fadeProgress = 1.0f;
          l->shown = 1;
        }
      }
      break;
    case LEVEL_FADE_SHOWN:
      l->shown = 1;
      l->opacity = 1.0f;
      break;
    case LEVEL_FADE_OUT:
      releaseDragged(l);
      l->shown = 0;
      if (l->quickFade) {
        l->opacity = 1.0f;
        l->fadeProgress += 2.0f * dt;
        if (l->fadeProgress >= 1.0f) {
          l->fadeState = LEVEL_FADE_HIDDEN;
          l->opacity = 0.0f;
          l->fadeProgress = 1.0f;
          l->hintShown = 0;
          worldDelete(g_WorldServices.deleteEffect, l->hintEffect);
        }
      } else {
        l->fadeProgress += dt;
        l->opacity = 1.0f - l->fadeProgress;
        if (l->fadeProgress >= 1.0f) {
          l->fadeState = LEVEL_FADE_HIDDEN;
          l->opacity = 0.0f;
          l->fadeProgress = 1.0f;
        }
      }
      break;
    default:
      break;
  }
}

// The cursor of an object under the mouse: its visible, fully opaque state's cursor, else the
// cursor of the parent objects.
const char* objectCursor(const CObject* o) {
  if (!o) return nullptr;
  const CState* s = o->GetCurrentState();
  // An object in a hidden state or below full opacity gives no cursor. The first cursor set on the
  // object or its ancestors is used.
  if (!s || !s->visible || o->GetOpacity() < 1.0f) return nullptr;
  for (const CObject* p = o; p; p = p->parent) {
    const CState* ps = p->GetCurrentState();
    if (ps && !nameEmpty(ps->CursorName())) return ps->CursorName();
  }
  return nullptr;
}

}  // namespace

int CLevel::Update(float dt) {
  // A disabled level does nothing and still reports 1.
  if (!enabled) return 1;

  if (changePending) {
    float before = changeTimer;
    changeTimer += dt;
    // ChangeMinigame runs once, in the step where the timer crosses 0.5 s, and the change ends at
    // 1 s. For example, 0.48 plus 0.05 gives 0.53 and triggers it.
    if (before <= 0.5f && changeTimer > 0.5f) ChangeMinigame();
    if (changeTimer >= 1.0f) {
      changePending = 0;
      changeTimer = 0.0f;
    }
  }

  if (scrollLayers) {
    scrollA += 10.0f * dt;
    // Both offsets wrap at 100, with A at 10 units per second and B at 15.
    if (scrollA >= 100.0f) scrollA -= 100.0f;
    scrollB += 15.0f * dt;
    if (scrollB >= 100.0f) scrollB -= 100.0f;
  }

  if (rainOn) stepRain(this, dt);
  stepPulses(dt);
  stepFade(this, dt);
  // A level that is hidden or fading stops here, so its objects, triggers and cursor are not
  // stepped.
  if (!shown) return 1;

  wsUpdateEffect(hintEffect, dt);
  if (minigame && !minigame->closed) {
    int r = minigame->Update(dt);
    // An active minigame owns the step: its result is returned and the objects and triggers wait.
    // The pointer is checked again after the minigame's own update.
    if (minigame && minigame->active) return r;
  }

  busy = 0;
  for (int i = 0; i < objects.GetSize(); ++i) {
    CObject* o = objects[i];
    if (!o) continue;
    o->Update(dt);
    CState* s = o->GetCurrentState();
    if (!s) continue;
    if (s->IsBusy()) busy = 1;
    if (s->IsTransformDone()) {
      // A sub-level queues its finish triggers on its parent, so activations gather on the level
      // that runs them.
      if (!nameEmpty(s->FinishTriggerName())) (parent ? parent : this)->QueueActivation(s->FinishTriggerName(), o);
      if (!nameEmpty(s->NextStateName())) o->SetStateByName(s->NextStateName());
    }
  }
  for (CLevel* sub : subLevels) {
    if (!sub) continue;
    sub->Update(dt);
    if (sub->busy) busy = 1;
  }

  CTriggerSystem* world = g_TriggerSystem;
  const char* cursor = nullptr;
  // A carried item yields the Plasmatron cursor only for the Plasmatron, and null for any other
  // item. Without one, the hover objects are tried in this order of priority.
  if (world && world->carriedItem) {
    if (nameEq(world->carriedItem->name, "Plasmatron")) cursor = "MOUSE_PLASMATRON";
  } else {
    for (const CObject* o : {hoverMobile, hoverObj, hoverHl, hoverHlfp}) {
      cursor = objectCursor(o);
      if (cursor) break;
    }
  }
  if (carried) {
    // The dragged object follows the mouse with its grab offset and marks the level busy, which
    // holds the triggers.
    if (world) carried->MoveTo(float(world->mouseX) + grabOffset.x, float(world->mouseY) + grabOffset.y);
    cursor = "MOUSE_HAND_MOVING";
    // The arrows show the directions the object can still move in within its limits.
    wsSetCursorMarks(cursor, carried->IsRightOfRange(), carried->IsBelowLine(), carried->IsLeftOfRange(),
                     carried->IsAboveLine());
    busy = 1;
  }

  // Triggers run and queued activations are cleared only in a step where no object, sub-level or
  // drag is busy, so activations wait until then.
  if (!busy) {
    UpdateTriggers();
    ClearActivations();
  }

  if (wsHasCursor()) {
    // While a bubble is queued or the diary is fading, the cursor is set to null.
    if (world && (world->bubbles.GetSize() > 0 || world->diaryFade > 0.0f)) cursor = nullptr;
    wsSetCursor(cursor);
  }
  return 1;
}
