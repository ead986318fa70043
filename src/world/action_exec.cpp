// Execution of trigger actions: every filled section of an action, in a fixed order, for the
// level whose trigger fired (ExecuteAction) or for an explicit scene object (ExecuteActionOnObject).
#include "world/action_exec.h"

#include <cstring>

#include "minigames/framework/minigame.h"
#include "platform/strings.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/object.h"
#include "scene/state.h"
#include "scene/target.h"
#include "world/level_behaviour.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_action.h"
#include "world/trigger_system.h"
#include "world/world_calls.h"
#include "world/world_services.h"

namespace {

// The two helpers shorten the name checks used by every section.
bool set(const char* s) {
  return !nameEmpty(s);
}
bool is(const char* verb, const char* word) {
  return nameEq(verb, word);
}

// A parameter "a", or "a;x;y" with x 400 and y 300 when nothing follows their ';'.
struct ParamList {
  // The fields default to no ';', an empty first part, and 400 and 300 as the fallback point.
  bool hasSemicolon = false;
  char first[1024] = {};
  int x = 400;
  int y = 300;
};

// "10;120;50" gives first "10", x 120 and y 50. "10;120" keeps y at 300, "10;" keeps both
// defaults, and a first part longer than 1023 is cut.
ParamList splitParams(const char* param) {
  ParamList p;
  const char* semi = std::strchr(param, ';');
  if (!semi) {
    strCopyN(p.first, param, int(sizeof p.first));
    return p;
  }
  p.hasSemicolon = true;
  int n = int(semi - param);
  if (n >= int(sizeof p.first)) n = int(sizeof p.first) - 1;
  std::memcpy(p.first, param, size_t(n));
  p.first[n] = '\0';
  const char* rest = semi + 1;
  if (!*rest) return p;
  p.x = strToInt(rest);  // stops at the next ';'
  const char* semi2 = std::strchr(rest, ';');
  if (semi2 && semi2[1]) p.y = strToInt(semi2 + 1);
  return p;
}

// Centre and size of a scene object's current look.
struct ObjectBox {
  float cx = 0.0f, cy = 0.0f, w = 0.0f, h = 0.0f;
};

// The centre is the position plus half the size, so the position is the corner the size extends
// from. An object at (100, 40) sized 60 by 20 has its centre at (130, 50).
ObjectBox boxOf(const CObject* o) {
  ObjectBox b;
  Point2f p = o->GetPosition();
  b.w = o->GetWidth();
  b.h = o->GetHeight();
  b.cx = p.x + b.w / 2.0f;
  b.cy = p.y + b.h / 2.0f;
  return b;
}

// Returns the flyer sprite of the current state, or null when there is no object or no state.
const char* stateFlyer(const CObject* o) {
  const CState* s = o ? o->GetCurrentState() : nullptr;
  return s ? s->flyerSprite : nullptr;
}

void startGetEffect(CTriggerSystem* w, float px, float py, float hw, float hh) {
  float pos[2] = {px, py};
  // The rectangle spans the half sizes around the point. px 100 with hw 25 gives 75 to 125.
  int32_t rect[4] = {int32_t(px - hw), int32_t(py - hh), int32_t(px + hw), int32_t(py + hh)};
  w->AddEffect("GET_EFFECT", pos, rect);
}

// World section. object is the given object of ExecuteActionOnObject (null otherwise).
void worldSection(CTriggerSystem* w, const CTriggerAction* a, CLevel* level, const CObject* object, bool onObject) {
  const char* verb = a->worldVerb;
  const char* param = a->worldParam;
  // Exactly one world verb runs per action. Verbs that need a level are skipped when level is
  // null.
  if (!set(verb)) return;
  if (is(verb, "SET_WIN_GAME")) {
    w->winGame = 1;
  } else if (is(verb, "STOP_AMBIENT_SOUND")) {
    if (level) nameFree(level->ambientSound);
  } else if (is(verb, "SET_AMBIENT_SOUND")) {
    if (level) level->SetAmbientSound(param);
  } else if (is(verb, "ADD_SCORE")) {
    if (!param) return;
    ParamList p = splitParams(param);
    int x = p.x, y = p.y;
    // Explicit coordinates win. Without a ';' the object's centre is used when there is one,
    // otherwise 400 and 300.
    if (!p.hasSemicolon && object) {
      ObjectBox b = boxOf(object);
      x = int(b.cx);
      y = int(b.cy);
    }
    w->AddScore(strToInt(p.first), SCORE_OBJECT_FOUND, x, y);
  } else if (is(verb, "ADD_COMICS")) {
    if (param) w->SetPendingComics(param);
  } else if (is(verb, "PLAY_SOUND_POS")) {
    if (!param) return;
    ParamList p = splitParams(param);
    // A position after ';' wins, then the object's centre. With neither, the sound plays without a
    // position.
    if (p.hasSemicolon) {
      w->PlaySoundPos(p.first, float(p.x), float(p.y));
    } else if (object) {
      ObjectBox b = boxOf(object);
      w->PlaySoundPos(p.first, b.cx, b.cy);
    } else {
      w->PlaySound(p.first);
    }
  } else if (is(verb, "PLAY_SOUND")) {
    if (param) w->PlaySound(param);
  } else if (is(verb, "WIN_SHOW_PAGE")) {
    w->ShowWinPage();
  } else if (is(verb, "SET_PAGE_PROGRESS_PAGE")) {
    // In the object form a null parameter is ignored. In the trigger form it is passed on.
    if (param || !onObject) w->SetPageProgressPage(param);
  } else if (is(verb, "SET_PAGE_PROGRESS_TEXT")) {
    if (param || !onObject) w->SetPageProgressText(param);
  } else if (is(verb, "SET_PAGE_PROGRESS")) {
    w->UpdatePageProgress();
  } else if (is(verb, "SET_GAME_PROGRESS")) {
    // The parameter counts from 1. For example, "3" sets progress 2.
    if (param) w->SetGameProgress(strToInt(param) - 1);
  } else if (is(verb, "SET_HINT_TYPE")) {
    if (level) levelSetHintType(level, param);
  } else if (is(verb, "SET_HINT_OBJECT")) {
    if (level) levelSetHintObject(level, param);
  } else if (is(verb, "SET_HINT_TARGET")) {
    if (level) levelSetHintTarget(level, param);
  } else if (is(verb, "SET_HINT_INV_OBJECT")) {
    if (level) levelSetHintInvObject(level, param);
  } else if (is(verb, "SET_HINT_SEQ_TEXT")) {
    if (level) levelSetHintSeqText(level, param);
  } else if (is(verb, "SET_HINT_SEQ_TRIGGER")) {
    if (level) levelSetHintSeqTrigger(level, param);
  } else if (is(verb, "SET_HINT_COST")) {
    if (level) levelSetHintCost(level, param);
  } else if (is(verb, "CHANGE_LEVEL")) {
    w->ChangeLevel(param);
  } else if (is(verb, "EXIT_TO_PUZZLE_MENU")) {
    wsPushScreen(WORLD_SCREEN_RETURN_TO_PUZZLE_MENU);
  } else if (is(verb, "CLOSE_LEVEL")) {
    w->CloseLevel();
  } else if (is(verb, "SET_LEVEL_ENABLED")) {
    if (CLevel* l = w->FindLevel(param)) l->enabled = 1;
  } else if (is(verb, "SET_LEVEL_DISABLED")) {
    if (CLevel* l = w->FindLevel(param)) l->enabled = 0;
  } else if (is(verb, "SET_LEVEL_IS_DONE")) {
    if (CLevel* l = w->FindLevel(param)) l->done = 1;
  } else if (is(verb, "SET_CURRENT_BUILDING")) {
    if (w->map) w->map->currentBuilding = w->map->FindObjectIndex(param);
  } else if (is(verb, "SET_CUR_BUILDING_LOCKED") || is(verb, "SET_CUR_BUILDING_UNLOCKED") ||
             is(verb, "SET_CUR_BUILDING_LEVEL")) {
    // The current building is looked up once, then the verb picks the change. Without a map or a
    // current building, nothing happens.
    CMapObject* b = w->map ? w->map->GetCurrentObject() : nullptr;
    if (!b) return;
    if (is(verb, "SET_CUR_BUILDING_LOCKED")) {
      b->locked = 1;
    } else if (is(verb, "SET_CUR_BUILDING_UNLOCKED")) {
      b->locked = 0;
    } else {
      b->SetLevelName(param);
    }
  }
}

void applyObjectVerbs(CTriggerSystem* w, const CTriggerAction* a, CObject* o) {
  // The state is set before the verb, so ON_CLICK reads the state just set.
  if (set(a->objectState)) o->SetState(o->FindState(a->objectState));
  const char* verb = a->objectVerb;
  if (!set(verb)) return;
  if (is(verb, "ON_CLICK")) {
    const CState* s = o->GetCurrentState();
    // ON_CLICK acts only when the state names a click state. It then clears the recorded click
    // times.
    if (s && s->clickState) {
      o->SetStateByName(s->clickState);
      w->clickTimes.Clear();
    }
  } else if (is(verb, "HIGHLIGHT")) {
    o->investigateRequest = 1;
  } else if (is(verb, "HIGHLIGHT_FOR_PLASMATRON")) {
    o->highlightRequest = 1;
  }
}

void minigameSection(const CTriggerAction* a, CLevel* level) {
  // level must not be null. levelDependentSections only calls this with a level.
  if (!set(a->minigameName) || !set(a->minigameVerb)) return;
  CMinigame* m = level->minigame;
  if (is(a->minigameVerb, "OPEN")) {
    // A minigame with an empty identifier is left alone. Because level->minigame then stays set,
    // no new one is created.
    if (m && set(m->identifier)) {
      if (nameEq(m->identifier, a->minigameName)) {
        m->Start();
      } else {
        // The level's collected list must not keep the deleted minigame.
        for (CMinigame*& e : level->minigames) {
          // The slot of the deleted minigame in the level's list is cleared before the delete.
          if (e == m) e = nullptr;
        }
        delete m;
        level->minigame = nullptr;
      }
    }
    // A new minigame is created by name only when the slot is empty, and started only if creation
    // succeeded.
    if (!level->minigame) {
      level->SetMinigame(a->minigameName);
      if (level->minigame) level->minigame->Start();
    }
  } else if (is(a->minigameVerb, "CLOSE")) {
    if (m && set(m->identifier) && nameEq(m->identifier, a->minigameName)) m->Close();
  }
}

void levelSection(CTriggerSystem* w, const CTriggerAction* a, CLevel* level) {
  if (!set(a->levelName) || !set(a->levelVerb)) return;
  // With a level, the name is looked up through that level; otherwise among the world's levels.
  CLevel* l = level ? level->FindLevel(a->levelName) : w->FindLevel(a->levelName);
  if (!l) return;
  const char* verb = a->levelVerb;
  if (is(verb, "CLOSE")) {
    levelClose(l);
  } else if (is(verb, "OPEN")) {
    levelOpen(l);
  } else if (is(verb, "ENABLE")) {
    l->enabled = 1;
  } else if (is(verb, "DISABLE")) {
    l->enabled = 0;
  } else if (is(verb, "SET_IS_DONE")) {
    l->done = 1;
  } else if (level) {
    return;  // the remaining verbs act on the world's levels only
  } else if (is(verb, "SET_IS_FAILED")) {
    l->failed = 1;
  } else if (is(verb, "CREATE_CONTROL_POINT")) {
    w->CreateControlPoint();
  } else if (is(verb, "SET_CONTROL_POINT")) {
    // The control point is set by the index of the named level.
    w->SetControlPoint(w->FindLevelIndex(a->levelName));
  }
}

void triggerVerb(CTrigger* t, const char* verb, CLevel* level) {
  if (is(verb, "ENABLE")) {
    // Enabling is only flagged as pending, while disabling takes effect at once.
    t->pendingEnable = 1;
  } else if (is(verb, "DISABLE")) {
    t->enabled = 0;
  } else if (is(verb, "ACTIVATE")) {
    t->Check(level);
  }
}

void eventTriggerSection(const CTriggerAction* a, CLevel* level) {
  if (!set(a->eventTriggerName) || !set(a->eventTriggerVerb)) return;
  CTrigger* t = level->FindEventTrigger(a->eventTriggerName);
  if (!t) return;
  const char* verb = a->eventTriggerVerb;
  if (is(verb, "ENABLE")) {
    t->pendingEnable = 1;
  } else if (is(verb, "DISABLE")) {
    t->enabled = 0;
  } else if (is(verb, "ACTIVATE")) {
    // ACTIVATE fires only when the named event object is found. That object becomes the trigger's
    // subject.
    if (CObject* o = level->FindObjectByEvent(a->eventObjectName)) t->Fire(o, level);
  }
}

void levelDependentSections(CTriggerSystem* w, const CTriggerAction* a, CLevel* level) {
  // Without a level only the level and trigger sections run, and both use the world's lists.
  if (!level) {
    levelSection(w, a, nullptr);
    if (set(a->triggerName) && set(a->triggerVerb)) {
      if (CTrigger* t = w->FindTrigger(a->triggerName)) triggerVerb(t, a->triggerVerb, nullptr);
    }
    return;
  }
  minigameSection(a, level);
  levelSection(w, a, level);
  eventTriggerSection(a, level);
  if (set(a->triggerName) && set(a->triggerVerb)) {
    if (CTrigger* t = level->FindTrigger(a->triggerName)) triggerVerb(t, a->triggerVerb, level);
  }
}

void tipSection(const CTriggerAction* a, CLevel* level) {
  if (!set(a->tipName) || !set(a->tipVerb)) return;
  const char* scene = level ? level->name : nullptr;
  const char* verb = a->tipVerb;
  // A delay of -1 marks an unknown verb, which shows no tip.
  int delay = -1;
  if (is(verb, "CLOSE")) {
    const char* current = wsTipName();
    // Only the tip being shown, matched by name, is hidden.
    if (set(current) && nameEq(current, a->tipName) && g_WorldServices.hideTip) g_WorldServices.hideTip();
    return;
  }
  if (is(verb, "OPEN")) {
    delay = 0;
  } else if (is(verb, "OPEN_DELAY_500")) {
    delay = 500;
  } else if (is(verb, "OPEN_DELAY_1000")) {
    delay = 1000;
  } else if (is(verb, "OPEN_DELAY_2000")) {
    delay = 2000;
  }
  if (delay >= 0 && g_WorldServices.showTipDelayed) g_WorldServices.showTipDelayed(a->tipName, delay, scene);
}

// Target section with the found-object count; object is the object the count is about.
void targetSection(CTriggerSystem* w, const CTriggerAction* a, const CObject* object) {
  if (!set(a->targetName)) return;
  CTarget* t = w->FindTarget(a->targetName);
  if (!t) return;
  const char* verb = a->targetVerb;
  // The target verb is optional. The found-object part below runs on its own.
  if (set(verb)) {
    if (is(verb, "ACTIVATE")) {
      t->active = 1;
      t->Activate();
    } else if (is(verb, "DEACTIVATE")) {
      t->active = 0;
    } else if (is(verb, "CLOSE")) {
      t->Close();
    } else if (is(verb, "ACTIVATE_OBJECTS")) {
      t->ActivateObjects();
    }
  }
  if (!set(a->foundObjectName)) return;
  // Without an object the effect sits at the action's point with a zero-size rectangle. With an
  // object it takes the object's centre and size, and the state's flyer when the action names
  // none.
  float px = a->x, py = a->y, ww = 0.0f, hh = 0.0f;
  const char* flyer = a->flyerSprite;
  if (object) {
    ObjectBox b = boxOf(object);
    ww = b.w;
    hh = b.h;
    px = b.cx;
    py = b.cy;
    if (!flyer) flyer = stateFlyer(object);
  }
  int32_t rect[4] = {int32_t(px - ww / 2.0f), int32_t(py - hh / 2.0f), int32_t(px + ww / 2.0f),
                     int32_t(py + hh / 2.0f)};
  float pos[2] = {px, py};
  w->AddEffect("GET_EFFECT", pos, rect);
  w->PlaySoundPos("object_found", px, py);
  // With a flyer the found object flies to the target; otherwise it is counted in place.
  if (flyer) {
    t->CountFoundObjectFlying(a->foundObjectName, flyer, px, py, rect);
  } else {
    t->CountFoundObject(a->foundObjectName, px, py, rect);
  }
}

// Inventory section. onObject selects the object form (the given object, which may be null).
void inventorySection(CTriggerSystem* w, const CTriggerAction* a, const CObject* object, bool onObject) {
  const char* verb = a->itemVerb;
  if (!set(verb)) return;
  CInventory* inv = w->inventory;
  bool add = is(verb, "ADD"), transform = is(verb, "TRANSFORM"), plasmatron = is(verb, "ADD_PLASMATRON");
  // REMOVE plays its sound at the mouse, and only while some level is current.
  if (is(verb, "REMOVE")) {
    if (!set(a->oldItemName) || !inv) return;
    inv->RemoveObject(a->oldItemName);
    if (w->currentLevel >= 0) w->PlaySoundPos("inventory_success", float(w->mouseX), float(w->mouseY));
    return;
  }
  if (!add && !transform && !plasmatron) return;
  if (!set(a->itemName)) return;
  if (transform && !set(a->oldItemName)) return;
  // The checks run before any change. The plasmatron form is the only one that works without an
  // inventory.
  if ((add || transform) && !inv) return;

  // With an item target, the item comes from the target and no effect or sound is made.
  if (set(a->itemTargetName)) {
    CTarget* t = w->FindTarget(a->itemTargetName);
    if (!t) return;
    if (add) {
      inv->AddObject(a->itemName, t);
    } else if (transform) {
      inv->TransformObjectFromTarget(a->oldItemName, a->itemName, t);
    } else {
      w->SendTargetToPlasmatron(t);
    }
    return;
  }

  float px = a->x, py = a->y;
  const char* sprite = a->itemSprite;
  if (onObject) {
    // The flyer starts at the given object's centre, with its size as the effect's rectangle.
    float ww = 50.0f, hh = 50.0f;
    if (object) {
      ObjectBox b = boxOf(object);
      ww = b.w;
      hh = b.h;
      px = b.cx;
      py = b.cy;
      if (!sprite) sprite = stateFlyer(object);
    }
    startGetEffect(w, px, py, ww / 2.0f, hh / 2.0f);
    if (w->GetCurrentLevel()) w->PlaySoundPos("object_taken", px, py);
  }
  if (add) {
    inv->AddObjectAt(a->itemName, sprite, px, py);
  } else if (transform) {
    inv->TransformObject(a->oldItemName, a->itemName, sprite, px, py);
  } else {
    w->SendToPlasmatron(sprite, px, py);
  }
  // The trigger form makes its effect after the change, always 50 by 50 at the action's point.
  if (!onObject) {
    startGetEffect(w, px, py, 25.0f, 25.0f);
    if (w->currentLevel >= 0) w->PlaySoundPos("object_taken", px, py);
  }
}

void carriedSection(CTriggerSystem* w, const CTriggerAction* a) {
  if (!set(a->carriedItem)) return;
  // "NULL" clears the carried object; any other name sets it.
  w->SetCarriedObject(is(a->carriedItem, "NULL") ? nullptr : a->carriedItem);
}

}  // namespace

// Sections run in a fixed order: world, object, level-dependent, tip, target, inventory, carried.
// The object comes from objectName in the level and is also the subject of the found-object count.
void worldExecuteAction(CTriggerSystem* w, CTriggerAction* a, CLevel* level) {
  if (!w || !a) return;
  worldSection(w, a, level, nullptr, false);
  CObject* found = nullptr;
  if (level && set(a->objectName)) {
    found = level->FindObjectByEvent(a->objectName);
    if (found) applyObjectVerbs(w, a, found);
  }
  levelDependentSections(w, a, level);
  tipSection(a, level);
  targetSection(w, a, found);
  inventorySection(w, a, nullptr, false);
  carriedSection(w, a);
}

// Here the tip section runs before the level-dependent ones. The given object is used by every
// section that takes one.
void worldExecuteActionOnObject(CTriggerSystem* w, CTriggerAction* a, CObject* object, CLevel* level) {
  if (!w || !a) return;
  worldSection(w, a, level, object, true);
  if (object) applyObjectVerbs(w, a, object);
  tipSection(a, level);
  levelDependentSections(w, a, level);
  targetSection(w, a, object);
  inventorySection(w, a, object, true);
  carriedSection(w, a);
}

// Level operations of the action verbs.

void levelOpen(CLevel* l) {
  // Only a hidden level that is enabled, not done and not failed opens. Its hint is reset and its
  // hint effect deleted, and a fade-in starts from full transparency.
  if (!l || !l->enabled || l->done || l->failed || l->fadeState != LEVEL_FADE_HIDDEN) return;
  l->hintShown = 0;
  worldDelete(g_WorldServices.deleteEffect, l->hintEffect);
  l->fadeState = LEVEL_FADE_IN;
  l->opacity = 0.0f;
  l->fadeProgress = 0.0f;
}

void levelClose(CLevel* l) {
  // Only a fully shown level closes, fading out from full opacity.
  if (!l || l->fadeState != LEVEL_FADE_SHOWN) return;
  l->fadeState = LEVEL_FADE_OUT;
  l->opacity = 1.0f;
  l->fadeProgress = 0.0f;
}

void levelSetHintType(CLevel* l, const char* text) {
  static const char* const kTypes[] = {"HINT_OBJECT", "HINT_TARGET", "HINT_INV_OBJECT", "HINT_SEQ"};
  l->hintType = 0;
  for (int i = 0; i < 4; ++i) {
    // Unknown text leaves the type at 0. The matches give 1 to 4 in list order, so "HINT_TARGET"
    // gives 2.
    if (nameEq(text, kTypes[i])) l->hintType = i + 1;
  }
}

void levelSetHintObject(CLevel* l, const char* text) {
  nameSet(l->hintObject, text);
}
void levelSetHintTarget(CLevel* l, const char* text) {
  nameSet(l->hintTarget, text);
}
void levelSetHintInvObject(CLevel* l, const char* text) {
  nameSet(l->hintInvObject, text);
}
void levelSetHintSeqText(CLevel* l, const char* text) {
  nameSet(l->hintSeqText, text);
}
void levelSetHintSeqTrigger(CLevel* l, const char* text) {
  nameSet(l->hintSeqTrigger, text);
}
void levelSetHintCost(CLevel* l, const char* text) {
  // A null text sets the cost to 1.
  l->hintCost = text ? strToInt(text) : 1;
}

// The Plasmatron's flights.

void CTriggerSystem::SendToPlasmatron(const char* picture, float x, float y) {
  // The flag is set even when there is no plasmatron item to launch into.
  plasmatronFilled = 1;
  if (plasmatronItem && !nameEmpty(picture)) plasmatronItem->LaunchFoundObject(picture, x, y, 1);
}

void CTriggerSystem::SendTargetToPlasmatron(CTarget* target) {
  plasmatronFilled = 1;
  if (!plasmatronItem || !target) return;
  for (int i = 0; i < target->objects.GetSize(); ++i) {
    const CTargetObjectToFindDesc* d = target->objects[i];
    if (!d || nameEmpty(d->spareSpriteFile)) continue;
    float x = target->panelPos[0], y = target->panelPos[1];
    // Unless the target has a single slot, the i-th object starts TARGET_SLOT_STEP times i to the
    // right of the panel position. Skipped entries still keep their slot spacing.
    if (!target->singleSlot) x += float(i * TARGET_SLOT_STEP);
    plasmatronItem->LaunchFoundObject(d->spareSpriteFile, x, y, 0);
  }
}

void worldInstallActionExecutors() {
  // Links the two entry points into the world services hooks that callers use to run actions.
  g_WorldServices.executeAction = worldExecuteAction;
  g_WorldServices.executeActionOnObject = worldExecuteActionOnObject;
}
