/*
 * Implements the world object's lifetime, its name lookups and sorts, scoring, the carried item,
 * level switching, the shown-target panel and the global trigger pass. Lookups binary-search
 * levels, targets and triggers by name. Those lists must therefore be re-sorted with SortLevels,
 * SortTargets and SortTriggers after they change. Actions, messages and sounds go to callbacks in
 * g_WorldServices and do nothing when the callback is not installed.
 */
#include "world/trigger_system.h"

#include "animation/anim_list.h"
#include "platform/strings.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/target.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/world_services.h"

CTriggerSystem* g_TriggerSystem = nullptr;

// Only the first world constructed becomes g_TriggerSystem, and the destructor resets it only
// while it still points at this world.
CTriggerSystem::CTriggerSystem() {
  clickTimes.Reserve(10);
  levelScores.Reserve(100);
  diaryPages.Reserve(30);
  animations = new C_AnimationList();
  map = new CMap();
  inventory = new CInventory();
  if (!g_TriggerSystem) g_TriggerSystem = this;
}

CTriggerSystem::~CTriggerSystem() {
  // Deviation: the destructor deletes what the world still owns, so a world dropped without the shutdown leaks nothing.
  Clear();
  delete map;
  map = nullptr;
  delete inventory;
  inventory = nullptr;
  delete snapshot;
  snapshot = nullptr;
  delete animations;
  animations = nullptr;
  if (g_TriggerSystem == this) g_TriggerSystem = nullptr;
}

// deleteAll hands each pointer to worldDelete with a service deleter, while deleteOwned uses plain
// delete; both then free the array.
template <class T>
static void deleteAll(CArray<T*>& list, void (*fn)(T*)) {
  for (T*& p : list) worldDelete(fn, p);
  list.Free();
}

template <class T>
static void deleteOwned(CArray<T*>& list) {
  for (T* p : list) delete p;
  list.Free();
}

// animations, map and inventory are only emptied here; only the destructor deletes them.
void CTriggerSystem::Clear() {
  if (animations) animations->Clear();
  nameFree(pendingComics);

  hintTimer = 0.0f;
  hintShowing = 0;
  hintValue = -1.0f;
  diaryOpen = 0;
  diaryFade = 0.0f;

  worldDelete(g_WorldServices.deleteEffect, levelWinEffect);
  textReveal = 0.0f;
  plasmatronReady = 0.0f;
  diaryWinMode = 0;
  diaryPage = 0;
  pageProgressPage = 0;
  pageProgressText = 0;
  mapEnabled = 1;
  plasmatronFilled = 0;
  // Both level indices become -1 before the levels they refer to are deleted below.
  currentLevel = -1;
  nextLevel = -1;
  // carriedItem only points into the inventory or at plasmatronItem, so it is dropped before
  // either is deleted or cleared.
  carriedItem = nullptr;

  delete plasmatronItem;
  plasmatronItem = nullptr;

  if (map) map->Clear();
  if (inventory) inventory->Clear();

  // shownTargets borrows its pointers from targets, so it is freed without deleting entries,
  // before targets is deleted.
  shownTargets.Free();
  diaryNextHover = diaryPrevHover = diaryCloseHover = 0;
  diaryRulesMode = 0;
  for (char16_t*& line : diaryRulesLines) wideFree(line);
  diaryRulesLines.Free();

  for (CPageDesc*& page : diaryPages) worldDelete(g_WorldServices.deletePage, page);
  diaryPages.Clear();

  deleteOwned(targets);
  deleteAll(hudButtons2, g_WorldServices.deleteButton);
  deleteAll(hudButtons, g_WorldServices.deleteButton);
  deleteAll(mapButtons, g_WorldServices.deleteButton);
  deleteOwned(levels);
  deleteOwned(triggers);
  deleteAll(effects, g_WorldServices.deleteEffect);
  deleteAll(textures, g_WorldServices.deleteTexture);
  deleteAll(fonts, g_WorldServices.releaseFont);
  deleteAll(bubbles, g_WorldServices.deleteBubble);
  deleteAll(texts, g_WorldServices.deleteText);
  deleteAll(masks, g_WorldServices.deleteMask);
  textIndex.Free();
  maskIndex.Free();
}

// Lookups.

template <class T, class NameOf>
static int searchList(const CArray<T*>& list, NameOf nameOf, const char* key) {
  // A null entry counts as a null name, and the search needs the order that the matching sort
  // produces.
  return nameBinarySearch(
      list.GetSize(), [&](int i) -> const char* { return list[i] ? nameOf(list[i]) : nullptr; }, key);
}

int CTriggerSystem::FindLevelIndex(const char* key) const {
  return searchList(levels, [](const CLevel* l) { return l->name; }, key);
}

CLevel* CTriggerSystem::FindLevel(const char* key) const { return GetLevel(FindLevelIndex(key)); }

CLevel* CTriggerSystem::GetLevel(int i) const {
  if (i < 0 || i >= levels.GetSize()) return nullptr;
  return levels[i];
}

CLevel* CTriggerSystem::GetCurrentLevel() const { return GetLevel(currentLevel); }

CTarget* CTriggerSystem::FindTarget(const char* key) const {
  int i = searchList(targets, [](const CTarget* t) { return t->nameKey; }, key);
  return i < 0 ? nullptr : targets[i];
}

CTrigger* CTriggerSystem::FindTrigger(const char* key) const {
  int i = searchList(triggers, [](const CTrigger* t) { return t->name; }, key);
  return i < 0 ? nullptr : triggers[i];
}

CTexture* CTriggerSystem::GetTextureDesc(int i) const {
  if (i < 0 || i >= textures.GetSize()) return nullptr;
  return textures[i];
}

// Sorts.

template <class T, class NameOf, class OnSwap>
static void sortList(CArray<T*>& list, NameOf nameOf, OnSwap onSwap) {
  nameBubbleSort(
      list.GetSize(), [&](int i) -> const char* { return list[i] ? nameOf(list[i]) : nullptr; },
      [&](int a, int b) {
        T* t = list[a];
        list[a] = list[b];
        list[b] = t;
        onSwap(a, b);
      });
}

// Keeps an index on the same entry when entries a and b trade places.
static void followSwap(int32_t& index, int a, int b) {
  // Example: with currentLevel 2, swapping entries 2 and 5 moves it to 5, while any other index
  // stays put.
  if (index == a) {
    index = b;
  } else if (index == b) {
    index = a;
  }
}

void CTriggerSystem::SortLevels() {
  sortList(levels, [](const CLevel* l) { return l->name; },
           [&](int a, int b) {
             followSwap(currentLevel, a, b);
             followSwap(nextLevel, a, b);
           });
}

void CTriggerSystem::SortTargets() {
  sortList(targets, [](const CTarget* t) { return t->nameKey; }, [](int, int) {});
}

void CTriggerSystem::SortTriggers() {
  sortList(triggers, [](const CTrigger* t) { return t->name; }, [](int, int) {});
}

// Scores.

void CTriggerSystem::AddScore(int amount, int kind, int x, int y) {
  // score plus baseScore never drops below 0. With baseScore 50, score 30 and amount -100, the sum
  // would be -20, so score is clamped to -50.
  scoreDropped = 0;
  score = score + float(amount);
  if (score + float(baseScore) <= 0.0f) score = float(-baseScore);
  if (referenceScore > score) scoreDropped = 1;
  levelScore = score - referenceScore;
  // A won minigame changes only the numbers; only found-object and penalty events add a score
  // effect to effects.
  if (kind == SCORE_OBJECT_FOUND || kind == SCORE_PENALTY_SMALL || kind == SCORE_PENALTY_BIG) {
    if (g_WorldServices.startScoreEffect) {
      if (CEffect* e = g_WorldServices.startScoreEffect(kind, amount, float(x), float(y))) {
        *effects.At(effects.GetSize()) = e;
      }
    }
  }
}

void CTriggerSystem::AddScoreEvent(int kind, int x, int y) {
  switch (kind) {
    case SCORE_OBJECT_FOUND:
      AddScore(SCORE_AMOUNT_OBJECT_FOUND, kind, x, y);
      break;
    case SCORE_MINIGAME_WON:
      AddScore(SCORE_AMOUNT_MINIGAME_WON, kind, x, y);
      break;
    case SCORE_PENALTY_SMALL:
      AddScore(SCORE_AMOUNT_PENALTY_SMALL, kind, x, y);
      break;
    case SCORE_PENALTY_BIG:
      AddScore(SCORE_AMOUNT_PENALTY_BIG, kind, x, y);
      break;
    default:
      break;
  }
}

// The carried item.

void CTriggerSystem::SetCarriedObject(const char* name) {
  CInventoryObject* before = carriedItem;
  if (nameEmpty(name)) {
    carriedItem = nullptr;
  } else if (nameEq(name, "Plasmatron")) {
    carriedItem = plasmatronItem;
  } else {
    carriedItem = inventory ? inventory->FindObject(name) : nullptr;
  }
  // The pickup sound plays whenever a real item ends up carried, even the same item again. The
  // drop sound needs a previously carried real item that was replaced, and it stays silent while
  // inUpdate is set.
  if (carriedItem && carriedItem != plasmatronItem) {
    PlaySoundPos("inventory_pickup", float(mouseX), float(mouseY));
  }
  if (!inUpdate && before && before != carriedItem && before != plasmatronItem) {
    PlaySoundPos("inventory_drop", float(mouseX), float(mouseY));
  }
}

// Level changes.

void CTriggerSystem::ChangeLevel(const char* name) {
  int i = FindLevelIndex(name);
  // An unknown name, or the level already current or queued, is ignored, so repeated calls do not
  // restart the fades.
  if (i < 0 || i == nextLevel || i == currentLevel) return;
  nextLevel = i;
  if (CLevel* cur = GetCurrentLevel()) {
    cur->fadeState = LEVEL_FADE_OUT;
    cur->fadeProgress = 0.0f;
  }
  // currentLevel is left unchanged; nextLevel records the level to show, which starts hidden at
  // opacity 0.
  CLevel* next = levels[i];
  if (next) {
    next->opacity = 0.0f;
    next->fadeState = LEVEL_FADE_HIDDEN;
    next->fadeProgress = 0.0f;
  }
}

void CTriggerSystem::CloseLevel() {
  // -1 means no level follows the fade-out.
  nextLevel = -1;
  if (CLevel* cur = GetCurrentLevel()) {
    cur->fadeState = LEVEL_FADE_OUT;
    cur->fadeProgress = 0.0f;
    if (map) map->MoveHeroToLevelObject(cur->name);
  }
}

// Shown targets.

static bool listHas(const CArray<CTarget*>& list, const CTarget* t) {
  for (const CTarget* e : list) {
    if (e == t) return true;
  }
  return false;
}

void CTriggerSystem::AddShownTarget(CTarget* target) {
  if (!target || listHas(shownTargets, target)) return;
  *shownTargets.At(shownTargets.GetSize()) = target;
}

void CTriggerSystem::RefreshShownTargets() {
  // Keeps the old order of shown targets that are still listed and active, then appends newly
  // active ones in the order of targets.
  int kept = 0;
  for (int i = 0; i < shownTargets.GetSize(); ++i) {
    CTarget* t = shownTargets[i];
    if (t && listHas(targets, t) && t->active) shownTargets[kept++] = t;
  }
  shownTargets.SetSize(kept);
  for (CTarget* t : targets) {
    if (t && t->active && !listHas(shownTargets, t)) *shownTargets.At(shownTargets.GetSize()) = t;
  }
  // A singleSlot target takes one slot, and any other target takes one per object. Example: A
  // (singleSlot, 3 objects) gets slot 0, and B (2 objects) gets slot 1, leaving slot 3 as the next
  // free one.
  int slots = 0;
  for (CTarget* t : shownTargets) {
    if (!t->active || t->objects.GetSize() < 1) continue;
    t->slotIndex = slots;
    slots += t->singleSlot ? 1 : t->objects.GetSize();
  }
}

// Progress setters.

void CTriggerSystem::SetPendingComics(const char* name) { nameSet(pendingComics, name); }

// The text is 1-based and stored 0-based, so "3" gives 2.
void CTriggerSystem::SetPageProgressPage(const char* text) { pageProgressPage = text ? strToInt(text) - 1 : 0; }

void CTriggerSystem::SetPageProgressText(const char* text) { pageProgressText = text ? strToInt(text) : 0; }

void CTriggerSystem::SetGameProgress(int n) {
  gameProgress = n;
  if (n > highestGameProgress) highestGameProgress = n;
}

// The global trigger pass.

void CTriggerSystem::UpdateGlobalTriggers() {
  // Every trigger is checked with a null level, which selects the global tests, before a second
  // loop calls PromotePendingEnable on each one.
  for (int i = 0; i < triggers.GetSize(); ++i) {
    if (triggers[i]) triggers[i]->Check(nullptr);
  }
  for (CTrigger* t : triggers) {
    if (t) t->PromotePendingEnable();
  }
}

// Services of other subsystems.

void CTriggerSystem::ExecuteAction(CTriggerAction* action, CLevel* level) {
  if (action && g_WorldServices.executeAction) g_WorldServices.executeAction(this, action, level);
}

void CTriggerSystem::ExecuteActionOnObject(CTriggerAction* action, CObject* object, CLevel* level) {
  if (action && g_WorldServices.executeActionOnObject) {
    g_WorldServices.executeActionOnObject(this, action, object, level);
  }
}

void CTriggerSystem::ShowBubbleText(const char* speaker, const char16_t* text) {
  if (text && g_WorldServices.showBubbleText) g_WorldServices.showBubbleText(this, speaker, text);
}

void CTriggerSystem::ShowMessage(const char16_t* text) {
  if (text && g_WorldServices.showMessage) g_WorldServices.showMessage(this, text);
}

void CTriggerSystem::PlaySound(const char* name) {
  if (!soundOn || nameEmpty(name)) return;
  // The no-pan callback is preferred; the panned one is the fallback, with pan 0.
  if (g_WorldServices.playSoundNoPan) {
    g_WorldServices.playSoundNoPan(name);
  } else if (g_WorldServices.playSound) {
    g_WorldServices.playSound(name, 0.0f);
  }
}

void CTriggerSystem::PlaySoundPos(const char* name, float x, float /*y*/) {
  if (!soundOn || nameEmpty(name) || !g_WorldServices.playSound) return;
  g_WorldServices.playSound(name, worldSoundPan(x));
}
