// The level's minigames: the current one installed by identifier, the swap of a skipped
// minigame for the replacement game behind a black cover, and the minigames prepared on
// activation.
#include <initializer_list>

#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_factory.h"
#include "scene/level.h"
#include "scene/level_effects.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_action.h"

// Releases sprites before deleting and nulls the caller's pointer. A null pointer is a no-op.
static void releaseAndDelete(CMinigame*& m) {
  if (!m) return;
  m->ReleaseSprites();
  delete m;
  m = nullptr;
}

void CLevel::EndHint() {
  hintTimer = 0.0f;
  hintShown = 0;
  sceneDeleteEffect(hintEffect);
}

// Keeps the current minigame when the identifier matches. Otherwise it replaces the game only if
// the factory creates a new one, so an unknown identifier leaves the old game in place. The hint
// ends whenever a minigame remains.
void CLevel::SetMinigame(const char* identifier) {
  if (nameEmpty(identifier)) return;
  bool same = minigame && !nameEmpty(minigame->identifier) && nameCmp(minigame->identifier, identifier) == 0;
  if (!same) {
    if (CMinigame* created = CreateMinigame(identifier)) {
      releaseAndDelete(minigame);
      minigame = created;
    }
  }
  if (minigame) EndHint();
}

// Only marks the swap as pending and restarts its timer, and ChangeMinigame performs the swap. A
// second request while one is pending is ignored.
void CLevel::RequestChangeMinigame() {
  if (!minigame || changePending) return;
  EndHint();
  changePending = 1;
  changeTimer = 0.0f;
}

// The replacement is loaded and started before the old game is freed. If the factory gives null,
// the current game stays.
void CLevel::ChangeMinigame() {
  if (!changePending || !minigame) return;
  CMinigame* replacement = g_CreateChangeMinigame ? g_CreateChangeMinigame(minigame->identifier) : nullptr;
  if (replacement) {
    replacement->Load();
    replacement->Start();
    releaseAndDelete(minigame);
    minigame = replacement;
  }
  EndHint();
}

int CLevel::IsMinigameActive() const { return (enabled && shown && minigame && minigame->active) ? 1 : 0; }

static bool prepared(const CArray<CMinigame*>& list, const char* identifier) {
  for (const CMinigame* m : list) {
    if (m && nameEq(m->identifier, identifier)) return true;
  }
  return false;
}

// Identifiers already asked for, also when the factory answered null.
static bool asked(const CArray<const char*>& names, const char* identifier) {
  for (const char* n : names) {
    if (nameEq(n, identifier)) return true;
  }
  return false;
}

// Rebuilds the prepared list from scratch, creating each minigame named by a then-action once, in
// trigger order. names records every requested identifier, so an identifier the factory answered
// with null is not asked for again.
void CLevel::CollectMinigames() {
  for (CMinigame*& m : minigames) releaseAndDelete(m);
  minigames.Free();
  CArray<const char*> names;
  for (CArray<CTrigger*>* list : {&triggers, &eventTriggers}) {
    for (CTrigger* t : *list) {
      if (!t) continue;
      for (CTriggerAction* a : t->thenActions) {
        if (!a || nameEmpty(a->minigameName)) continue;
        if (prepared(minigames, a->minigameName) || asked(names, a->minigameName)) continue;
        *names.At(names.GetSize()) = a->minigameName;
        *minigames.At(minigames.GetSize()) = CreateMinigame(a->minigameName);
      }
    }
  }
  names.Free();
}
