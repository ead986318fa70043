// The hint button (a hint in a scene, the skip request in a minigame) and the penalty for
// random clicking: five scene clicks within 2 s cost 10 points.
#include "minigames/framework/minigame.h"
#include "platform/strings.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/state.h"
#include "scene/target.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_system.h"
#include "world/world_calls.h"

namespace {

constexpr float kHintDisplayTime = 5.0f;
// Each hint costs 100 points.
constexpr int kHintScore = -100;
// Hints are refused once a level's hintCost is above 1000.
constexpr int kHintCostLimit = 1000;
// Five clicks within a 2 s span cost 10 points.
constexpr int kFastClickWindow = 5;
constexpr float kFastClickSpan = 2.0f;
constexpr int kFastClickPenalty = -10;

enum HintType { HINT_NONE = 0, HINT_OBJECT = 1, HINT_TARGET = 2, HINT_INV_OBJECT = 3, HINT_SEQ = 4 };

bool stateIs(const CObject* o, const char* stateName) {
  const CState* s = o ? o->GetCurrentState() : nullptr;
  return s && nameEq(s->name, stateName);
}

// The first scene object of the target still to be found whose state is not "Idle04"; a
// counted description names its scene objects by its scene object name and "%02i" from 01.
CObject* targetHintObject(CLevel* level, const CTarget* target) {
  for (const CTargetObjectToFindDesc* d : target->objects) {
    // A description is skipped once found plus flying items reach the number needed. For example,
    // needed 3, found 2 and one flying means it is skipped.
    if (!d || d->found + d->FlyerCount() >= d->needed) continue;
    if (d->needed <= 1) {
      CObject* o = level->FindObjectByEvent(d->sceneObjectName);
      if (o && !stateIs(o, "Idle04")) return o;
      continue;
    }
    // A counted description looks up "Key01", "Key02" and so on (for a scene name "Key") up to 99,
    // stopping at the first missing name.
    for (int i = 1; i <= 99; ++i) {
      char name[512];
      strFormat(name, sizeof name, "%s%02i", d->sceneObjectName ? d->sceneObjectName : "", i);
      CObject* o = level->FindObjectByEvent(name);
      if (!o) break;
      if (!stateIs(o, "Idle04")) return o;
    }
  }
  return nullptr;
}

}  // namespace

// A hint already shown, or a won minigame, does nothing. In an active minigame the replacement
// hook may take the press; otherwise the skip confirmation screen is pushed. Outside a minigame
// the hint itself is used.
void CTriggerSystem::OnHintButton() {
  CLevel* level = GetCurrentLevel();
  if (!level || level->hintShown) return;
  CMinigame* m = level->minigame;
  if (m && m->active) {
    if (m->won) return;
    if (g_WorldServices.replacementRoundHint && g_WorldServices.replacementRoundHint(m)) return;
    wsPushScreen(WORLD_SCREEN_SKIP_MINIGAME_CONFIRM);
    return;
  }
  UseHint();
}

void CTriggerSystem::UseHint() {
  CLevel* level = GetCurrentLevel();
  if (!level || level->hintShown || level->hintCost > kHintCostLimit) return;
  // An active minigame is solved directly and returns before AddScore, so no points are taken.
  if (level->minigame && level->minigame->active) {
    level->minigame->Solve();
    return;
  }
  // Set before the type is examined, so a type whose object cannot be found returns with these set
  // but without an effect or a score change.
  hintTimer = 0.0f;
  hintShowing = 1;

  CObject* object = nullptr;
  CInventoryObject* item = nullptr;
  switch (level->hintType) {
    // The sequence hint only enables its trigger; with no object there is no effect, but the score
    // is still charged.
    case HINT_SEQ:
      if (CTrigger* t = level->FindTrigger(level->hintSeqTrigger)) t->enabled = 1;
      PlaySound("help_found");
      break;
    case HINT_OBJECT:
      object = level->FindObjectByEvent(level->hintObject);
      if (!object) return;
      break;
    case HINT_TARGET: {
      const CTarget* target = FindTarget(level->hintTarget);
      object = target ? targetHintObject(level, target) : nullptr;
      if (!object) return;
      break;
    }
    case HINT_INV_OBJECT:
      item = inventory ? inventory->FindObject(level->hintInvObject) : nullptr;
      object = item ? level->FindObjectByEvent(item->hoverObject) : nullptr;
      if (!object) return;
      break;
    default:
      return;
  }

  if (object) {
    worldDelete(g_WorldServices.deleteEffect, level->hintEffect);
    level->hintShown = 1;
    level->hintTimer = kHintDisplayTime;
    Point2f pos = object->GetPosition();
    float w = object->GetWidth();
    float h = object->GetHeight();
    float cx = pos.x + w / 2.0f;
    float cy = pos.y + h / 2.0f;
    // The radius is the larger half side. For example, an 80x40 object at (100,200) gives a centre
    // of (140,220) and a radius of 40.
    float radius = w / 2.0f > h / 2.0f ? w / 2.0f : h / 2.0f;
    // An inventory hint points at the item's slot with a fixed radius of 30, and keeps the scene
    // object's circle in hintExtra for the effect that joins the two.
    if (item) {
      Point2f slot = item->GetSlotPos();
      level->hintPos = slot;
      level->hintRadius = 30.0f;
      level->hintExtra[0] = cx;
      level->hintExtra[1] = cy;
      level->hintExtra[2] = radius;
      if (g_WorldServices.createInvHintEffect) {
        level->hintEffect = g_WorldServices.createInvHintEffect(cx, cy, radius, slot.x, slot.y, 30.0f);
      }
    } else {
      level->hintPos = Point2f{cx, cy};
      level->hintRadius = radius;
      if (g_WorldServices.createHintEffect) level->hintEffect = g_WorldServices.createHintEffect(cx, cy, radius);
    }
    PlaySoundPos("help_found", cx, cy);
  }
  // The charge appears as a big penalty at (673,145).
  AddScore(kHintScore, SCORE_PENALTY_BIG, 673, 145);
}

void CTriggerSystem::RecordClickTime() {
  clickTimes.Add(worldTime);
}

void CTriggerSystem::ResetClickTimes() {
  clickTimes.Clear();
}

void CTriggerSystem::CheckFastClicks() {
  // Clicks made during a puzzle replay are discarded and never counted.
  if (puzzleReplay) clickTimes.Clear();
  // The five oldest clicks are tested. If they span more than 2 s the oldest is dropped and the
  // test repeats. For example, 0, 1, 2, 2.5 and 3 drop the 0 and leave four, so there is no
  // penalty. Times 0, 0.5, 1, 1.5 and 1.9 span 1.9 s and are charged.
  while (clickTimes.GetCount() >= kFastClickWindow) {
    if (clickTimes[kFastClickWindow - 1] - clickTimes[0] > kFastClickSpan) {
      clickTimes.RemoveAt(0);
      continue;
    }
    PlaySoundPos("penalty", float(mouseX), float(mouseY));
    scoreDropped = 0;
    score += float(kFastClickPenalty);
    // The score never goes below the negative base score. For example, with baseScore 5 and a
    // score of -2, the result -12 is clamped to -5.
    if (score + float(baseScore) < 0.0f) score = float(-baseScore);
    if (referenceScore > score) scoreDropped = 1;
    levelScore = score - referenceScore;
    if (g_WorldServices.startScoreEffect) {
      if (CEffect* e =
              g_WorldServices.startScoreEffect(SCORE_PENALTY_SMALL, kFastClickPenalty, float(mouseX), float(mouseY))) {
        *effects.At(effects.GetSize()) = e;
      }
    }
    // Cleared so the same clicks are not charged again.
    clickTimes.Clear();
    break;
  }
}
