/*
 * Design actions hold two floats and 26 owned strings. Two tables of pointers to members let copy,
 * clear, load and save walk every string in one loop. kMemoryOrder serves copying and freeing,
 * while kRecordOrder alone fixes the order in the record. The list helpers free, load and save
 * arrays of actions.
 */
#include "world/trigger_action.h"

#include "world/design_io.h"
#include "world/names.h"

using A = CTriggerAction;

const A::StringField A::kMemoryOrder[A::STRING_COUNT] = {
    &A::tipName,          &A::tipVerb,         &A::objectName,       &A::objectState,
    &A::objectVerb,       &A::worldVerb,       &A::worldParam,       &A::carriedItem,
    &A::targetName,       &A::targetVerb,      &A::minigameName,     &A::minigameVerb,
    &A::levelName,        &A::levelVerb,       &A::triggerName,      &A::triggerVerb,
    &A::eventTriggerName, &A::eventTriggerVerb, &A::eventObjectName, &A::foundObjectName,
    &A::flyerSprite,      &A::itemName,        &A::oldItemName,      &A::itemTargetName,
    &A::itemSprite,       &A::itemVerb,
};

// The record puts objectName before the tip strings and flyerSprite last.
const A::StringField A::kRecordOrder[A::STRING_COUNT] = {
    &A::objectName,       &A::tipName,          &A::tipVerb,         &A::objectState,
    &A::objectVerb,       &A::worldVerb,        &A::worldParam,      &A::carriedItem,
    &A::targetName,       &A::targetVerb,       &A::minigameName,    &A::minigameVerb,
    &A::levelName,        &A::levelVerb,        &A::triggerName,     &A::triggerVerb,
    &A::eventTriggerName, &A::eventTriggerVerb, &A::eventObjectName, &A::foundObjectName,
    &A::itemName,         &A::oldItemName,      &A::itemTargetName,  &A::itemSprite,
    &A::itemVerb,         &A::flyerSprite,
};

// Every string is duplicated, so the copy owns its own buffers and both actions can be freed
// independently.
CTriggerAction::CTriggerAction(const CTriggerAction& other) : x(other.x), y(other.y) {
  for (StringField f : kMemoryOrder) this->*f = nameDup(other.*f);
}

CTriggerAction::~CTriggerAction() { Clear(); }

void CTriggerAction::Clear() {
  for (StringField f : kMemoryOrder) nameFree(this->*f);
}

void CTriggerAction::Load(CDesignReader& r) {
  // Old strings are freed first, so loading over a used action does not leak.
  Clear();
  x = r.ReadFloat();
  y = r.ReadFloat();
  for (StringField f : kRecordOrder) this->*f = r.ReadString();
}

void CTriggerAction::Save(CDesignWriter& w) const {
  w.WriteFloat(x);
  w.WriteFloat(y);
  for (StringField f : kRecordOrder) w.WriteString(this->*f);
}

CTemplateActionDesc::CTemplateActionDesc(const char* name, CObject* obj)
    : triggerName(nameDup(name)), object(obj) {}

CTemplateActionDesc::~CTemplateActionDesc() { nameFree(triggerName); }

// Smallest action record: two floats and 26 empty strings.
static constexpr int kActionMinBytes = 8 + 4 * CTriggerAction::STRING_COUNT;

void designDeleteActions(CArray<CTriggerAction*>& list) {
  for (CTriggerAction* a : list) delete a;
  list.Free();
}

void designLoadActions(CDesignReader& r, CArray<CTriggerAction*>& list) {
  designDeleteActions(list);
  // The previous actions are deleted first. Loading stops once the reader fails, and slots not
  // reached keep whatever SetSize left in them.
  int n = r.ReadCount(kActionMinBytes);
  list.SetSize(n);
  for (int i = 0; i < n && r.Ok(); ++i) {
    list[i] = new CTriggerAction();
    list[i]->Load(r);
  }
}

void designSaveActions(CDesignWriter& w, const CArray<CTriggerAction*>& list) {
  w.WriteInt(list.GetSize());
  for (const CTriggerAction* a : list) {
    if (a) {
      a->Save(w);
    } else {
      // An empty slot is written as a default-constructed action, so the written count matches the
      // records that follow and a reader stays aligned.
      CTriggerAction().Save(w);
    }
  }
}
