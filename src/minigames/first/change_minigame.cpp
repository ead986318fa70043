/*
 * Builds and runs a hidden-object round from a private copy of a design level. Build draws up to
 * kSlots distinct objects from one task by weighted chance, using the shared candidate table so
 * that rarely chosen objects come up more often, and it clones their descriptors. Update drives
 * the opening, playing, closing and fading-out states. While playing, StepScene advances scene
 * objects and launches a flyer toward a panel slot when an object enters the found state, and
 * StepPanel counts landed objects to trigger the win. Left clicks switch scene objects to their
 * click state.
 */
#include "minigames/first/change_minigame.h"

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/rand_seed.h"
#include "platform/cp1251.h"
#include "platform/math.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/state.h"
#include "scene/target.h"
#include "world/names.h"
#include "world/trigger_system.h"
#include "world/world_calls.h"
#ifdef GAME_HAVE_EFFECTS
#include "effects/hint_effect.h"
#endif

// objectIndex points into the task's object list, timesChosen only ever grows, and weight is
// rewritten on each Build.
TArray<ChangeMinigameEntry> g_ChangeMinigameCandidates;

const char* changeMinigameLevelName() {
  return "ChangeMinigame01";
}
const char* changeMinigameTargetName() {
  return CP1251("ЗаменаМиниигр01");
}

static const char* const kFoundState = "Idle04";

// Exact, case-sensitive equality of two names; never equal when either is missing.
static bool sameName(const char* a, const char* b) {
  return a && b && nameCmp(a, b) == 0;
}

CChangeMinigame::CChangeMinigame(const char* id) : CMinigame(id) {
  playMusicType = MUSIC_NURSERY;
  noScore = 1;
  rulesKey = "CHANGE_MINIGAME01_RULES";
  hintNameKey = "CHANGE_MINIGAME01_HINT_NAME";
  if (g_ChangeMinigameCandidates.capacity == 0) g_ChangeMinigameCandidates.Reserve(200);
}

CChangeMinigame::~CChangeMinigame() {
  Clear();
  objects.Free();
}

void CChangeMinigame::EndHint() {
  hintShown = 0;
  delete hintEffect;
  hintEffect = nullptr;
}

// The entries are clones made in Build, so deleting them frees only this round's copies and leaves
// the task's descriptors alone.
void CChangeMinigame::DeleteObjects() {
  for (int i = 0; i < objects.GetCount(); ++i) delete objects[i];
  objects.Clear();
}

void CChangeMinigame::Start() {
  if (state != kIdle) return;
  mgBeginFadeIn(*this);
}

void CChangeMinigame::Close() { mgBeginClosing(*this); }

int CChangeMinigame::Load() {
  randSeedAFromClock();
  Build();
  return 1;
}

void CChangeMinigame::Build() {
  // Any previous round is torn down first, so Build can run again on the same instance without
  // leaking the scene, the clones or a running hint.
  EndHint();
  hintTimer = 0.0f;
  DeleteObjects();
  delete scene;
  scene = nullptr;
  CTriggerSystem* world = g_TriggerSystem;
  if (!world) return;
  if (CLevel* level = world->FindLevel(changeMinigameLevelName())) scene = level->Clone(nullptr);

  TArray<ChangeMinigameEntry> local;
  int most = 0;
  // Works on a copy so that chosen entries can be removed without touching the shared table; most
  // ends as the highest timesChosen.
  for (int i = 0; i < g_ChangeMinigameCandidates.GetCount(); ++i) {
    local.Add(g_ChangeMinigameCandidates[i]);
    if (g_ChangeMinigameCandidates[i].timesChosen > most) most = g_ChangeMinigameCandidates[i].timesChosen;
  }
  CTarget* target = world->FindTarget(changeMinigameTargetName());
  if (!scene || !target) return;

  int available = target->objects.GetSize();
  // On the very first build the table is empty, so one zero-count entry per task object is added
  // to both lists.
  if (local.GetCount() == 0) {
    for (int i = 0; i < available; ++i) {
      ChangeMinigameEntry e{i, 0, 0.0f};
      local.Add(e);
      g_ChangeMinigameCandidates.Add(e);
    }
  }
  // Each time an object was chosen less often than the most-chosen one makes it ten times likelier.
  float total = 0.0f;
  for (ChangeMinigameEntry& e : local) {
    e.weight = powTenDiff(e.timesChosen, most);
    total += e.weight;
  }
  // Deviation: each slot shows another object; a task with fewer than eight fills only as many slots.
  for (int draw = 0; draw < kSlots && local.GetCount() > 0; ++draw) {
    // Roulette draw: r is a point along the running sum of weights, and the first entry whose
    // cumulative weight reaches it wins. With weights 10, 1, 1 and r 11, subtracting leaves 1 and
    // then 0, so entry 1 is chosen.
    float r = total * float(g_RandSeedA.randNext()) / 32768.0f;
    int chosen = local.GetCount() - 1;  // where rounding leaves r above 0 to the end
    for (int i = 0; i < local.GetCount(); ++i) {
      r -= local[i].weight;
      if (r <= 0.0f) {
        chosen = i;
        break;
      }
    }
    // Removing the winner and its weight from total means each later draw picks an object not yet
    // drawn this round.
    total -= local[chosen].weight;
    int index = local[chosen].objectIndex;
    local.RemoveAt(chosen);
    // Counting the choice in the shared table lowers this object's weight in later rounds.
    for (ChangeMinigameEntry& e : g_ChangeMinigameCandidates) {
      if (e.objectIndex == index) ++e.timesChosen;
    }
    // A task without objects to find offers nothing to show.
    if (index >= 0 && index < available && target->objects[index]) objects.Add(target->objects[index]);
  }
  // Until they are replaced here, the pointers still refer to the task's descriptors; after
  // cloning, found counts and flyers live only on this round's copies.
  for (int i = 0; i < objects.GetCount(); ++i) {
    objects[i] = objects[i]->Clone();
    if (!objects[i]) continue;
    if (CObject* o = scene->FindObjectByEvent(objects[i]->sceneObjectName)) o->SetStateByName("Idle02");
  }
  local.Free();
}

// Counts the hint down and then steps each scene object; when a state's transform ends and names a
// next state, the object moves to that state.
void CChangeMinigame::StepScene(float dt) {
  CTriggerSystem* world = g_TriggerSystem;
  if (hintEffect) hintEffect->Update(dt);
  if (hintShown) {
    hintTimer -= dt;
    if (hintTimer <= 0.0f) EndHint();
  }
  for (int i = 0; i < scene->objects.GetSize(); ++i) {
    CObject* o = scene->objects[i];
    if (!o) continue;
    o->Update(dt);
    CState* st = o->GetCurrentState();
    if (!st || !st->IsTransformDone() || nameEmpty(st->NextStateName())) continue;
    // This is read before SetStateByName because, after the switch, st may no longer be the
    // object's current state.
    bool found = sameName(st->NextStateName(), kFoundState);
    o->SetStateByName(st->NextStateName());
    if (!found || nameEmpty(o->name)) continue;
    for (int k = 0; k < objects.GetCount(); ++k) {
      CTargetObjectToFindDesc* d = objects[k];
      // Counting flyers still in the air stops a quick second find of the same object from sending
      // more flyers than needed.
      if (!d || !sameName(d->sceneObjectName, o->name) || d->found + d->FlyerCount() >= d->needed) continue;
      Point2f pos = o->GetPosition();
      float w = o->GetWidth(), h = o->GetHeight();
      float cx = pos.x + w / 2.0f, cy = pos.y + h / 2.0f;
      if (world) {
        // The box is the object's own bounds: position (100, 200) with width 40 and height 20
        // gives centre (120, 210) and rect {100, 200, 140, 220}.
        int32_t rect[4] = {int32_t(cx - w / 2.0f), int32_t(cy - h / 2.0f), int32_t(cx + w / 2.0f),
                           int32_t(cy + h / 2.0f)};
        float centre[2] = {cx, cy};
        world->AddEffect("GET_EFFECT", centre, rect);
        world->PlaySoundPos("object_found", cx, cy);
        world->AddScoreEvent(0, int(cx), int(cy));
        world->ResetClickTimes();
      }
      CState* now = o->GetCurrentState();
      d->LaunchFoundObject(now ? now->flyerSprite : nullptr, cx, cy, SlotX(k), kSlotY);
      if (world) world->idleTimer = 0.0f;
      break;
    }
  }
  if (wsHasCursor()) {
    const char* cursor = nullptr;
    if (world && world->carriedItem && sameName(world->carriedItem->name, "Plasmatron")) cursor = "MOUSE_PLASMATRON";
    if (world && (world->bubbles.GetSize() > 0 || world->diaryFade > 0.0f)) cursor = nullptr;
    wsSetCursor(cursor);
  }
}

void CChangeMinigame::StepPanel(float dt) {
  int shown = 0, done = 0, committed = 0;
  for (int k = 0; k < objects.GetCount(); ++k) {
    CTargetObjectToFindDesc* d = objects[k];
    if (!d) continue;
    ++shown;
    d->UpdateFlying(dt, SlotX(k), kSlotY);
    if (d->found >= d->needed) ++done;
    if (d->found + d->FlyerCount() >= d->needed) ++committed;
  }
  // Once every shown object has enough found or in flight, nothing is left to hint at, so help is
  // switched off.
  if (committed >= shown) helpEnabled = 0;
  // Deviation: won once every shown object has landed; a round with nothing to show is skipped at once.
  if (!won && done >= shown) {
    winTimer = 0.0f;
    won = 1;
    Win();
  }
}

// Opening and fading out advance stateTimer by 2 dt, so each lasts 0.5 s; a fade-out step that
// reaches stateTimer 0.2 gives opacity 0.8. After a win, the board stays in playing for 0.5 s of
// winTimer before Close.
int CChangeMinigame::Update(float dt) {
  switch (state) {
    case kIdle:
      // Idle clears the round's flags on every frame, so a later Start begins fresh.
      active = inputEnabled = won = closed = 0;
      stateTimer = 0.0f;
      opacity = 0.0f;
      break;
    case kOpening:
      inputEnabled = 1;
      opacity = 1.0f;
      stateTimer += 2.0f * dt;
      if (stateTimer >= 1.0f) {
        state = kPlaying;
        stateTimer = 0.0f;
        ShowRules();
      }
      break;
    case kPlaying:
      inputEnabled = 1;
      opacity = 1.0f;
      if (won) {
        winTimer += dt;
        if (winTimer >= 0.5f) Close();
      }
      break;
    case kClosing:
      inputEnabled = 0;
      opacity = 1.0f;
      stateTimer += dt;
      if (stateTimer >= 4.0f) {
        stateTimer = 0.0f;
        state = kFadingOut;
      }
      break;
    case kFadingOut:
      inputEnabled = 0;
      stateTimer += 2.0f * dt;
      opacity = 1.0f - stateTimer;
      if (stateTimer >= 1.0f) {
        opacity = 0.0f;
        state = kIdle;
        stateTimer = 0.0f;
        closed = 1;
        active = 0;
      }
      break;
    default:
      break;
  }
  if (state == kPlaying && scene) {
    StepScene(dt);
  } else {
    mgDefaultCursor();
  }
  if (state == kPlaying) StepPanel(dt);
  UpdateEffect(dt);
  return 1;
}

// hoveredBefore keeps each slot's flag from the previous call, so the toggle sound plays only for
// a hit slot whose flag was clear, once per entry.
void CChangeMinigame::HoverPanel(int key, uint32_t pos) {
  if (state != kPlaying || won) return;
  for (int k = 0; k < objects.GetCount(); ++k) {
    if (!objects[k]) continue;
    objects[k]->hoveredBefore = objects[k]->hovered;
    objects[k]->hovered = 0;
  }
  for (int k = 0; k < objects.GetCount(); ++k) {
    CTargetObjectToFindDesc* d = objects[k];
    if (!d || !d->HitTest(SlotX(k), kSlotY, key, pos)) continue;
    if (!d->hoveredBefore) mgPlaySoundPos("bottom_panel_toggle", SlotX(k), kSlotY);
    break;
  }
}

int CChangeMinigame::OnMouseMove(uint32_t flags, uint32_t pos) {
  HoverPanel(int(flags), pos);
  return 1;
}

int CChangeMinigame::OnKeyDown(uint32_t key, uint32_t pos) {
  CheckWinEffectDone();
  if (state != kPlaying || won) return 1;
  int x = mgPosX(pos), y = mgPosY(pos);
  // A click inside the hint circle dismisses the hint, and the same click still goes on to the
  // scene below.
  if (hintShown) {
    float dx = float(x) - hintX, dy = float(y) - hintY;
    if (dx * dx + dy * dy <= hintRadius * hintRadius) EndHint();
  }
  CTriggerSystem* world = g_TriggerSystem;
  if (key == UI_KEY_MOUSE_LEFT && scene) {
    if (world) world->RecordClickTime();
    CObject* picked = scene->PickObject(x, y, nullptr, nullptr, nullptr, nullptr);
    // While the world carries an item, clicks do not change object states.
    if (picked && !(world && world->carriedItem)) {
      CState* st = picked->GetCurrentState();
      if (st && !nameEmpty(st->clickState)) picked->SetStateByName(st->clickState);
    }
  }
  HoverPanel(int(key), pos);
  return 1;
}

int CChangeMinigame::OnKeyUp(uint32_t, uint32_t) {
  CheckWinEffectDone();
  return 1;
}

void CChangeMinigame::ShowHint() {
  // Help is cleared first so that every early return leaves it off; it is enabled again only once
  // a hint starts.
  helpEnabled = 0;
  if (hintShown || hintEffect || !scene) return;
  CObject* target = nullptr;
  for (int k = 0; k < objects.GetCount() && !target; ++k) {
    CTargetObjectToFindDesc* d = objects[k];
    if (!d || d->found + d->FlyerCount() >= d->needed) continue;
    target = scene->FindObjectByEvent(d->sceneObjectName);
  }
  if (!target) return;
  hintShown = 1;
  hintTimer = 5.0f;
  Point2f pos = target->GetPosition();
  float w = target->GetWidth(), h = target->GetHeight();
  hintX = pos.x + w / 2.0f;
  hintY = pos.y + h / 2.0f;
  // The circle radius is the larger half-size, so width 60 and height 40 give radius 30; the 5 s
  // hintTimer counts down in StepScene.
  hintRadius = w / 2.0f > h / 2.0f ? w / 2.0f : h / 2.0f;
#ifdef GAME_HAVE_EFFECTS
  hintEffect = new CHintObjectEffect("OBJECT_EFFECT", hintX, hintY, hintRadius);
#endif
  if (CTriggerSystem* world = g_TriggerSystem) {
    world->PlaySoundPos("help_found", hintX, hintY);
    world->AddScoreEvent(3, 673, 145);
  }
  skipTimer = 0.0f;
  skipTimerRunning = 1;
  helpEnabled = 1;
}

// Draws from back to front: scene objects, the panel texture with its bottom at y 600, slot icons
// and shine, flyers, slot text, then the hint circle.
int CChangeMinigame::Draw(float alpha) {
  float a = opacity * alpha;
  CTriggerSystem* world = g_TriggerSystem;
  if (world && a > 0.0f) {
    if (scene) {
      for (int i = 0; i < scene->objects.GetSize(); ++i) {
        if (scene->objects[i]) scene->objects[i]->Draw(a);
      }
    }
    if (CSprite* panel = world->GetTexture(4))
      mgDrawOwn(MG_BLEND, panel, 0, int(600.0f - float(panel->height)), mgWhite(a));
    for (int k = 0; k < objects.GetCount(); ++k) {
      if (!objects[k]) continue;
      objects[k]->Draw(SlotX(k), kSlotY, a, 0);
      objects[k]->DrawShine(SlotX(k), kSlotY, a);
    }
    for (int k = 0; k < objects.GetCount(); ++k) {
      if (objects[k]) objects[k]->DrawFlying(a * alpha);
    }
    for (int k = 0; k < objects.GetCount(); ++k) {
      if (objects[k]) objects[k]->DrawText(SlotX(k), kSlotY, a);
    }
    if (hintEffect) hintEffect->Draw(a);
  }
  DrawEffect(a);
  return 1;
}

void CChangeMinigame::Clear() {
  ReleaseSprites();
  DeleteObjects();
  delete scene;
  scene = nullptr;
  EndHint();
  hintTimer = 0.0f;
}

int CChangeMinigame::ReleaseSprites() {
  if (hintEffect) hintEffect->Stop();
  return 1;
}
