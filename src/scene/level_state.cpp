// The level's progress record, its deep copy, its texts, sprite release and the highlight of
// every object.
#include "minigames/framework/minigame.h"
#include "platform/ini.h"
#include "scene/level.h"
#include "scene/level_effects.h"
#include "scene/object.h"
#include "scene/state.h"
#include "world/design_io.h"
#include "world/names.h"
#include "world/translation_text.h"
#include "world/trigger.h"

// Writes the object count, then each object's name followed by its state. A null slot writes a
// null name and a default object's state, so the record keeps the shape LoadState reads.
void CLevel::SaveState(CDesignWriter& w) const {
  w.WriteInt(objects.GetSize());
  for (const CObject* o : objects) {
    w.WriteString(o ? o->name : nullptr);
    if (o) {
      o->SaveState(w);
    } else {
      CObject().SaveState(w);
    }
  }
}

void CLevel::LoadState(CDesignReader& r) {
  // Objects are matched by name rather than by position, and the loop stops as soon as the reader
  // reports an error.
  int n = r.ReadCount(8);
  for (int i = 0; i < n && r.Ok(); ++i) {
    char* objectName = r.ReadString();
    CObject* o = FindObjectByEvent(objectName);
    nameFree(objectName);
    if (o) {
      o->LoadState(r);
    } else {
      // An unknown name still has its state read into a scratch object, so the reader stays
      // aligned with the next record.
      CObject scratch;
      scratch.LoadState(r);
    }
  }
}

static void cloneTriggers(const CArray<CTrigger*>& from, CArray<CTrigger*>& to) {
  to.SetSize(from.GetSize());
  for (int i = 0; i < from.GetSize(); ++i) to[i] = from[i] ? from[i]->Clone() : nullptr;
}

// Deep copy: strings are duplicated, while rain drops, the hint effect, triggers, objects and
// sub-levels are cloned. Sub-levels get the copy as their parent. Neither the current nor the
// prepared minigames are copied.
CLevel* CLevel::Clone(CLevel* newParent) const {
  CLevel* c = new CLevel(name, newParent);
  c->scrollLayers = scrollLayers;
  c->scrollA = scrollA;
  c->scrollB = scrollB;
  c->rainOn = rainOn;
  c->hintType = hintType;
  for (const CRain* d : rain) {
    if (d) c->rain.Add(d->Clone());
  }
  c->hintObject = nameDup(hintObject);
  c->hintTarget = nameDup(hintTarget);
  c->hintInvObject = nameDup(hintInvObject);
  c->hintSeqText = nameDup(hintSeqText);
  c->hintSeqTrigger = nameDup(hintSeqTrigger);
  c->hintCost = hintCost;
  c->hintShown = hintShown;
  c->hintRadius = hintRadius;
  c->hintPos = hintPos;
  for (int i = 0; i < 3; ++i) c->hintExtra[i] = hintExtra[i];
  // A null hint effect gives null. Without effects compiled in and without a clone hook, the copy
  // has no hint effect.
  c->hintEffect = sceneCloneEffect(hintEffect);
  c->hintTimer = hintTimer;
  c->fadeState = fadeState;
  c->enabled = enabled;
  c->done = done;
  c->failed = failed;
  c->shown = shown;
  c->reserved = reserved;
  c->titleKey = nameDup(titleKey);
  c->title = wideDup(title);
  c->startTime = wideDup(startTime);
  c->startLocation = wideDup(startLocation);
  c->startText = wideDup(startText);
  c->opacity = opacity;
  c->fadeProgress = fadeProgress;
  cloneTriggers(triggers, c->triggers);
  cloneTriggers(eventTriggers, c->eventTriggers);
  c->objects.SetSize(objects.GetSize());
  for (int i = 0; i < objects.GetSize(); ++i) c->objects[i] = objects[i] ? objects[i]->Clone() : nullptr;
  c->objectIndex.SetSize(objectIndex.GetSize());
  // objectIndex entries are copied element by element rather than cloned.
  for (int i = 0; i < objectIndex.GetSize(); ++i) c->objectIndex[i] = objectIndex[i];
  c->subLevels.SetSize(subLevels.GetSize());
  for (int i = 0; i < subLevels.GetSize(); ++i) c->subLevels[i] = subLevels[i] ? subLevels[i]->Clone(c) : nullptr;
  return c;
}

// Objects and triggers load their texts with this level's name as the section, while sub-levels
// use their own names.
void CLevel::LoadTexts() {
  for (CObject* o : objects) {
    if (o) o->LoadTexts(name);
  }
  for (CTrigger* t : triggers) {
    if (t) t->LoadTexts(name);
  }
  for (CTrigger* t : eventTriggers) {
    if (t) t->LoadTexts(name);
  }
  for (CLevel* sub : subLevels) {
    if (sub) sub->LoadTexts();
  }
}

// Frees the previous strings before reading new ones. The title is read only when titleKey is set.
void CLevel::LoadStartTexts() {
  wideFree(startTime);
  wideFree(startLocation);
  wideFree(startText);
  wideFree(title);
  if (!nameEmpty(titleKey)) title = translationSectionText(name, titleKey);
  startTime = translationSectionText(name, "START_TIME");
  startLocation = translationSectionText(name, "START_LOCATION");
  startText = translationSectionText(name, "START_TEXT");
}

// Stops the hint effect without deleting it. The current minigame only releases its sprites and
// stays, while the prepared minigames are deleted and the list emptied. Returns 1.
int CLevel::ReleaseSprites() {
  sceneStopEffect(hintEffect);
  if (minigame) minigame->ReleaseSprites();
  for (CMinigame*& m : minigames) {
    if (!m) continue;
    m->ReleaseSprites();
    delete m;
    m = nullptr;
  }
  minigames.Free();
  for (CObject* o : objects) {
    if (o) o->ReleaseSprites();
  }
  for (CTrigger* t : triggers) {
    if (t) t->ReleaseSprite();
  }
  for (CTrigger* t : eventTriggers) {
    if (t) t->ReleaseSprite();
  }
  for (CLevel* sub : subLevels) {
    if (sub) sub->ReleaseSprites();
  }
  return 1;
}

// Gives full highlight to objects whose current state is visible and highlightable. Other objects
// keep their level.
void CLevel::HighlightAll() {
  for (CObject* o : objects) {
    if (!o) continue;
    CState* s = o->GetCurrentState();
    if (s && s->visible && s->highlightable) o->highlightLevel = 1.0f;
  }
}
