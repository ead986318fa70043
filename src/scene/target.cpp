/*
 * Holds a find-objects goal: a CTarget owns a list of CTargetObjectToFindDesc entries, each
 * counting found against needed, plus the panel's slide and appearance values. Load and Save walk
 * the same order; runtime values are always read, but only a runtime reader applies them, so the
 * stream stays aligned for both kinds of reader. Objects still flying as flyers are folded into
 * found when saving or cloning, and the done queries differ in whether they count flyers and
 * require an active target.
 */
#include "scene/target.h"

#include "world/design_io.h"
#include "world/names.h"
#include "world/world_services.h"

CTargetObjectToFindDesc::~CTargetObjectToFindDesc() { Clear(); }

void CTargetObjectToFindDesc::Clear() {
  nameFree(name);
  nameFree(textKey);
  wideFree(text);
  nameFree(sceneObjectName);
  nameFree(arrivalEffect);
  nameFree(arrivalSound);
  nameFree(iconFile);
  nameFree(doneIconFile);
  nameFree(spareSpriteFile);
  worldReleaseSprite(icon);
  worldReleaseSprite(doneIcon);
  // Flyers are deleted through the world services' deleter before the list itself is freed.
  for (CFoundObject*& f : flyers) worldDelete(g_WorldServices.deleteFoundObject, f);
  flyers.Free();
  needed = 1;
  found = 0;
  appear = 0.0f;
  opacity = 0.0f;
}

void CTargetObjectToFindDesc::Load(CDesignReader& r) {
  Clear();
  sceneObjectName = r.ReadString();
  name = r.ReadString();
  textKey = r.ReadString();
  needed = r.ReadInt();
  // found is always read to keep the stream aligned, but only a runtime load keeps it; a design
  // load leaves it at 0.
  int32_t foundIn = r.ReadInt();
  if (r.runtime) found = foundIn;
  doneIconFile = r.ReadString();
  iconFile = r.ReadString();
  arrivalEffect = r.ReadString();
  arrivalSound = r.ReadString();
  spareSpriteFile = r.ReadString();
}

void CTargetObjectToFindDesc::Save(CDesignWriter& w) const {
  w.WriteString(sceneObjectName);
  w.WriteString(name);
  w.WriteString(textKey);
  w.WriteInt(needed);
  // Flyers are not saved, so objects still in flight count as found: found 2 with one flyer writes
  // 3.
  w.WriteInt(found + FlyerCount());
  w.WriteString(doneIconFile);
  w.WriteString(iconFile);
  w.WriteString(arrivalEffect);
  w.WriteString(arrivalSound);
  w.WriteString(spareSpriteFile);
}

CTargetObjectToFindDesc* CTargetObjectToFindDesc::Clone() const {
  CTargetObjectToFindDesc* c = new CTargetObjectToFindDesc();
  c->sceneObjectName = nameDup(sceneObjectName);
  c->name = nameDup(name);
  c->textKey = nameDup(textKey);
  c->needed = needed;
  // Same folding as Save; the clone starts with no flyers of its own.
  c->found = found + FlyerCount();
  c->doneIconFile = nameDup(doneIconFile);
  c->iconFile = nameDup(iconFile);
  c->arrivalEffect = nameDup(arrivalEffect);
  c->arrivalSound = nameDup(arrivalSound);
  c->spareSpriteFile = nameDup(spareSpriteFile);
  c->hoveredBefore = hoveredBefore;
  c->doneTimer = doneTimer;
  c->appear = appear;
  c->opacity = opacity;
  c->text = wideDup(text);
  if (icon) c->icon = worldLoadSprite(iconFile);
  if (doneIcon) c->doneIcon = worldLoadSprite(doneIconFile);
  return c;
}

CTarget::~CTarget() { Clear(); }

void CTarget::Clear() {
  appearance = appearanceSpeed = 0.0f;
  closed = 0;
  // singleSlot, doneTimer and shown are left untouched here.
  panelPos[0] = panelDest[0] = 678.0f;
  panelPos[1] = panelDest[1] = 557.0f;
  slideSpeed = 300.0f;
  slotIndex = -1;
  active = 0;
  slideAccel = slideMaxSpeed = 1000.0f;
  nameFree(nameKey);
  nameFree(textKey);
  nameFree(foundEffect);
  nameFree(foundSound);
  nameFree(closeEffect);
  nameFree(closeSound);
  wideFree(text);
  for (CTargetObjectToFindDesc* d : objects) delete d;
  objects.Free();
}

// One entry's Load reads ten values, eight strings and two ints, counted here at 4 bytes each as
// the per-entry minimum passed to ReadCount.
static constexpr int kObjectToFindMinBytes = 10 * 4;

void CTarget::Load(CDesignReader& r) {
  Clear();
  active = r.ReadInt();
  singleSlot = r.ReadInt();
  nameKey = r.ReadString();
  textKey = r.ReadString();
  foundEffect = r.ReadString();
  foundSound = r.ReadString();
  int n = r.ReadCount(kObjectToFindMinBytes);
  objects.SetSize(n);
  // The loop stops once the reader fails, leaving later slots without a new entry; the queries
  // below skip null entries.
  for (int i = 0; i < n && r.Ok(); ++i) {
    objects[i] = new CTargetObjectToFindDesc();
    objects[i]->Load(r);
  }
  int32_t closedIn = r.ReadInt();
  float f[9];
  for (float& v : f) v = r.ReadFloat();
  // The nine floats follow Save's order and are applied only for a runtime reader.
  if (r.runtime) {
    closed = closedIn;
    appearance = f[0];
    appearanceSpeed = f[1];
    panelPos[0] = f[2];
    panelPos[1] = f[3];
    panelDest[0] = f[4];
    panelDest[1] = f[5];
    slideSpeed = f[6];
    slideAccel = f[7];
    slideMaxSpeed = f[8];
  }
  closeEffect = r.ReadString();
  closeSound = r.ReadString();
  int32_t slot = r.ReadInt();
  if (r.runtime) slotIndex = slot;
}

void CTarget::Save(CDesignWriter& w) const {
  w.WriteInt(active);
  w.WriteInt(singleSlot);
  w.WriteString(nameKey);
  w.WriteString(textKey);
  w.WriteString(foundEffect);
  w.WriteString(foundSound);
  w.WriteInt(objects.GetSize());
  for (const CTargetObjectToFindDesc* d : objects) {
    if (d) {
      d->Save(w);
    } else {
      // A null entry is written as a default one, so the count written above still matches the
      // entries Load reads back.
      CTargetObjectToFindDesc().Save(w);
    }
  }
  w.WriteInt(closed);
  for (float v : {appearance, appearanceSpeed, panelPos[0], panelPos[1], panelDest[0], panelDest[1],
                  slideSpeed, slideAccel, slideMaxSpeed}) {
    w.WriteFloat(v);
  }
  w.WriteString(closeEffect);
  w.WriteString(closeSound);
  w.WriteInt(slotIndex);
}

CTarget* CTarget::Clone() const {
  CTarget* c = new CTarget();
  c->doneTimer = doneTimer;
  c->shown = shown;
  c->singleSlot = singleSlot;
  c->active = active;
  c->closed = closed;
  c->slotIndex = slotIndex;
  c->nameKey = nameDup(nameKey);
  c->textKey = nameDup(textKey);
  c->text = wideDup(text);
  c->foundEffect = nameDup(foundEffect);
  c->foundSound = nameDup(foundSound);
  c->closeEffect = nameDup(closeEffect);
  c->closeSound = nameDup(closeSound);
  c->appearance = appearance;
  c->appearanceSpeed = appearanceSpeed;
  for (int i = 0; i < 2; ++i) {
    c->panelPos[i] = panelPos[i];
    c->panelDest[i] = panelDest[i];
  }
  c->slideSpeed = slideSpeed;
  c->slideAccel = slideAccel;
  c->slideMaxSpeed = slideMaxSpeed;
  c->objects.SetSize(objects.GetSize());
  for (int i = 0; i < objects.GetSize(); ++i) c->objects[i] = objects[i] ? objects[i]->Clone() : nullptr;
  return c;
}

CTargetObjectToFindDesc* CTarget::FindObjectToFind(const char* key) const {
  // An empty key matches nothing; otherwise the first entry whose name equals key is returned.
  if (nameEmpty(key)) return nullptr;
  for (CTargetObjectToFindDesc* d : objects) {
    if (d && nameEq(d->name, key)) return d;
  }
  return nullptr;
}

int CTarget::AllObjectsFound() const {
  // An inactive target is never complete; an active one whose entries are all null, or that has
  // none, is.
  if (!active) return 0;
  for (const CTargetObjectToFindDesc* d : objects) {
    if (d && d->found < d->needed) return 0;
  }
  return 1;
}

int CTarget::IsDone() const { return active && !closed && AllObjectsFound(); }

// Counts flyers as found and ignores active and closed: needed 3, found 2 and one flyer in flight
// already returns 1.
int CTarget::IsDoneForTrigger() const {
  for (const CTargetObjectToFindDesc* d : objects) {
    if (d && d->found + d->FlyerCount() < d->needed) return 0;
  }
  return 1;
}

// True once every entry is found and appearance has fallen to 0 or below, whether or not the
// target is closed.
int CTarget::IsDisappearing() const { return active && appearance <= 0.0f && AllObjectsFound(); }
