// The text-bubble queue, control points (a second world holding a copy of the state), the
// switch to a level, the release of sprites and the shutdown of the world.
#include "platform/file.h"
#include "platform/strings.h"
#include "scene/bubble.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/target.h"
#include "world/animation_mask.h"
#include "world/catalogue_records.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

// Display time of a bubble in seconds: 2 s plus 0.08 s per character, never under 4 s. For
// example, 50 characters give 2 + 4 = 6 s, while 20 characters give 3.6 s and so 4 s. A null text
// counts as length zero and gets 4 s.
float bubbleDisplayTime(const char16_t* text) {
  float t = 2.0f + 0.08f * float(text ? wstrLen(text) : 0);
  return t > 4.0f ? t : 4.0f;
}

// Text bubbles.

// Deviation: a null or empty text queues no bubble, which would only dim the screen and hold every click.
// (Until a key closed it.) Any other text is queued once.
static bool bubbleRefused(const CArray<CBubbleText*>& queue, const char16_t* text) {
  if (!text || !text[0]) return true;
  for (const CBubbleText* b : queue) {
    // Queued bubbles with a null or empty full text never match, so only real texts block a
    // duplicate.
    if (b && b->fullText && b->fullText[0] && wstrCmp(b->fullText, text) == 0) return true;
  }
  return false;
}

// The bubble is written one past the current end, so it joins the back of the queue behind any
// bubble still waiting.
void CTriggerSystem::QueueBubbleText(const char* speaker, const char16_t* text) {
  if (bubbleRefused(bubbles, text)) return;
  *bubbles.At(bubbles.GetSize()) = CreateSpeechBubble(speaker, text);
}

void CTriggerSystem::ShowText(const char16_t* text) {
  if (bubbleRefused(bubbles, text)) return;
  *bubbles.At(bubbles.GetSize()) = CreateTextBubble(text);
}

// Each sprite is released before its bubble is deleted, and the timer is reset so the next queued
// bubble starts from zero.
void CTriggerSystem::ClearBubbles() {
  for (CBubbleText*& b : bubbles) {
    if (b) b->ReleaseSprite();
    delete b;
    b = nullptr;
  }
  bubbles.Free();
  bubbleTimer = 0.0f;
}

// Control points.

template <class T, class CloneFn>
static void cloneList(CArray<T*>& to, const CArray<T*>& from, CloneFn clone) {
  // The target list is resized to the source size and each slot overwritten, so callers must have
  // emptied it first or its old pointers are lost. Null source entries stay null.
  to.SetSize(from.GetSize());
  for (int i = 0; i < from.GetSize(); ++i) to[i] = from[i] ? clone(from[i]) : nullptr;
}

template <class T>
static void deleteList(CArray<T*>& list) {
  for (T*& p : list) {
    delete p;
    p = nullptr;
  }
  list.Free();
}

// The copy is made as a root (null parent), and the parent links of its objects are then set again
// so they point into the copy rather than the source.
static CLevel* cloneRootLevel(const CLevel* l) {
  CLevel* c = l->Clone(nullptr);
  if (c) c->LinkObjectParents();
  return c;
}

// Any earlier snapshot is replaced. The flags and hint state are copied by value. The map,
// inventory, targets, levels and triggers are deep-copied, and a missing map or inventory becomes
// a fresh empty one. The new world's own map and inventory are deleted before being replaced.
void CTriggerSystem::CreateControlPoint() {
  delete snapshot;
  snapshot = new CTriggerSystem();
  CTriggerSystem* s = snapshot;
  s->mapEnabled = mapEnabled;
  s->plasmatronFilled = plasmatronFilled;
  s->plasmatronReady = plasmatronReady;
  s->hintTimer = hintTimer;
  s->hintShowing = hintShowing;
  s->hintValue = hintValue;
  delete s->map;
  s->map = map ? map->Clone() : new CMap();
  delete s->inventory;
  s->inventory = inventory ? inventory->Clone() : new CInventory();
  cloneList(s->targets, targets, [](const CTarget* t) { return t->Clone(); });
  cloneList(s->levels, levels, cloneRootLevel);
  cloneList(s->triggers, triggers, [](const CTrigger* t) { return t->Clone(); });
}

void CTriggerSystem::SetControlPoint(int levelIndex) {
  const CTriggerSystem* s = snapshot;
  if (!s) return;
  mapEnabled = s->mapEnabled;
  plasmatronFilled = s->plasmatronFilled;
  plasmatronReady = s->plasmatronReady;
  hintTimer = s->hintTimer;
  hintShowing = s->hintShowing;
  hintValue = s->hintValue;
  // The carried item is dropped before the inventory it came from is deleted and rebuilt.
  carriedItem = nullptr;
  delete map;
  map = s->map ? s->map->Clone() : new CMap();
  delete inventory;
  inventory = s->inventory ? s->inventory->Clone() : new CInventory();
  // Run after the new inventory is in place, so the Plasmatron item is created or removed to match
  // it.
  SyncPlasmatronItem();
  // A negative index restores every target, level and trigger. A non-negative one restores only
  // that level; the shared fields above are restored in both cases.
  if (levelIndex < 0) {
    // The shown list held pointers into the old targets: rebuilt from the new ones.
    shownTargets.Free();
    deleteList(targets);
    deleteList(levels);
    deleteList(triggers);
    cloneList(targets, s->targets, [](const CTarget* t) { return t->Clone(); });
    cloneList(levels, s->levels, cloneRootLevel);
    cloneList(triggers, s->triggers, [](const CTrigger* t) { return t->Clone(); });
    RefreshShownTargets();
    return;
  }
  // The level is restored only if the index exists in both lists. For example, index 3 with 5 live
  // and 4 saved levels replaces level 3, while index 4 changes no level.
  if (levelIndex < levels.GetSize() && levelIndex < s->levels.GetSize()) {
    delete levels[levelIndex];
    const CLevel* from = s->levels[levelIndex];
    levels[levelIndex] = from ? cloneRootLevel(from) : nullptr;
  }
}

// While the inventory holds a "Plasmatron" description, the item is created once and given slot
// 100. Otherwise it is deleted, and it stops being the carried item first if it was.
void CTriggerSystem::SyncPlasmatronItem() {
  const CInventoryObjectDesc* desc = inventory ? inventory->FindDesc("Plasmatron") : nullptr;
  if (desc) {
    if (!plasmatronItem) {
      plasmatronItem = desc->CreateObject();
      if (plasmatronItem) plasmatronItem->slot = 100;
    }
    return;
  }
  if (carriedItem && carriedItem == plasmatronItem) carriedItem = nullptr;
  delete plasmatronItem;
  plasmatronItem = nullptr;
}

// Switch to a level: activate it and load the pixel data of every hit mask still empty.

int CTriggerSystem::SetCurrentLevel(int index) {
  // The level timer restarts even for an invalid index. In every case each mask without pixel data
  // is loaded, and the result is always 1.
  levelTimer = 0.0f;
  if (CLevel* l = GetLevel(index)) l->Activate();
  for (CAnimationMaskDesc* m : masks) {
    if (m && !m->bytes) m->Load();
  }
  return 1;
}

// End of a game.

int CTriggerSystem::ReleaseSprites() {
  if (map) map->ReleaseSprites();
  if (inventory) {
    for (CInventoryObject* item : inventory->items) {
      if (item) item->ReleaseSprites();
    }
  }
  for (CBubbleText* b : bubbles) {
    if (b) b->ReleaseSprite();
  }
  for (CTarget* t : targets) {
    if (!t) continue;
    for (CTargetObjectToFindDesc* d : t->objects) {
      if (d) d->ReleaseSprites();
    }
  }
  for (CTrigger* t : triggers) {
    if (t) t->ReleaseSprite();
  }
  for (CLevel* l : levels) {
    if (l) l->ReleaseSprites();
  }
  for (CAnimationMaskDesc* m : masks) {
    if (m) m->Unload();
  }
  for (CEffect* e : effects) {
    if (e && g_WorldServices.stopEffect) g_WorldServices.stopEffect(e);
  }
  for (CTexture*& t : textures) {
    delete t;  // releases its sprite
    t = nullptr;
  }
  textures.Free();
  for (CGraphFont*& f : fonts) worldDelete(g_WorldServices.releaseFont, f);
  fonts.Free();
  return 1;
}

void CTriggerSystem::Shutdown() {
  // The snapshot, inventory and map are deleted and nulled before Clear runs.
  delete snapshot;
  snapshot = nullptr;
  delete inventory;
  inventory = nullptr;
  delete map;
  map = nullptr;
  Clear();
}
