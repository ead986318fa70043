/*
 * Runs design triggers. CheckForced tests the condition; on success it counts a fire, shows the
 * bubble and message texts and runs the then-actions through the global trigger system, otherwise
 * it runs the else-actions. Check adds the enabled gate, and Fire skips the condition. Load and
 * Save use one fixed field order, and LoadTexts resolves the text keys into owned texts. Clear
 * frees every owned string, the condition and the actions, and Load calls it first.
 */
#include "world/trigger.h"

#include "platform/ini.h"
#include "world/design_io.h"
#include "world/names.h"
#include "world/translation_text.h"
#include "world/trigger_action.h"
#include "world/trigger_condition.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

CTrigger::~CTrigger() { Clear(); }

void CTrigger::Clear() {
  ReleaseSprite();
  enabled = 0;
  onceOnly = 0;
  fireCount = 0;
  designDeleteActions(thenActions);
  designDeleteActions(elseActions);
  delete condition;
  condition = nullptr;
  nameFree(speakerName);
  nameFree(bubbleKey);
  nameFree(name);
  nameFree(messageKey);
  wideFree(bubbleText);
  wideFree(messageText);
}

int CTrigger::LoadSprite() {
  // The sprite is loaded by speaker name only when none is held. The result is always 1.
  if (!sprite && !nameEmpty(speakerName)) sprite = worldLoadSprite(speakerName);
  return 1;
}

int CTrigger::ReleaseSprite() {
  worldReleaseSprite(sprite);
  return 1;
}

// Enabling can be deferred through pendingEnable. It takes effect only here, which Save calls
// before writing.
void CTrigger::PromotePendingEnable() {
  if (!pendingEnable) return;
  pendingEnable = 0;
  enabled = 1;
}

void CTrigger::ShowTexts() {
  CTriggerSystem* world = g_TriggerSystem;
  if (!world) return;
  if (bubbleText) world->ShowBubbleText(speakerName, bubbleText);
  if (messageText) world->ShowMessage(messageText);
}

int CTrigger::Check(CLevel* level) {
  if (!enabled) return 0;
  return CheckForced(level);
}

int CTrigger::CheckForced(CLevel* level) {
  // The once-only test comes before the condition, so a fired once-only trigger runs neither its
  // then-actions nor its else-actions.
  if (onceOnly && fireCount > 0) return 0;
  if (!condition) return 0;
  CTriggerSystem* world = g_TriggerSystem;
  if (condition->Evaluate(level)) {
    ++fireCount;
    ShowTexts();
    for (int i = 0; i < thenActions.GetSize(); ++i) {
      if (world && thenActions[i]) world->ExecuteAction(thenActions[i], level);
    }
    return 1;
  }
  // The else-actions run on every failed test. Without a world they are skipped, yet 0 is still
  // returned.
  for (int i = 0; i < elseActions.GetSize(); ++i) {
    if (world && elseActions[i]) world->ExecuteAction(elseActions[i], level);
  }
  return 0;
}

// The fire is counted and the texts are shown even when no world is set. Only the actions need
// one.
void CTrigger::Fire(CObject* object, CLevel* level) {
  if (!enabled) return;
  if (onceOnly && fireCount > 0) return;
  ++fireCount;
  ShowTexts();
  CTriggerSystem* world = g_TriggerSystem;
  for (int i = 0; i < thenActions.GetSize(); ++i) {
    if (world && thenActions[i]) world->ExecuteActionOnObject(thenActions[i], object, level);
  }
}

void CTrigger::LoadTexts(const char* section) {
  wideFree(bubbleText);
  wideFree(messageText);
  bubbleText = translationLevelText(section, bubbleKey);
  messageText = translationLevelText(section, messageKey);
}

CTrigger* CTrigger::Clone() const {
  CTrigger* c = new CTrigger();
  c->name = nameDup(name);
  c->speakerName = nameDup(speakerName);
  c->bubbleKey = nameDup(bubbleKey);
  c->messageKey = nameDup(messageKey);
  c->bubbleText = wideDup(bubbleText);
  c->messageText = wideDup(messageText);
  c->enabled = enabled;
  c->onceOnly = onceOnly;
  // fireCount is copied but pendingEnable is not. The copy loads its own sprite by speaker name
  // rather than taking this pointer.
  c->fireCount = fireCount;
  c->condition = condition ? condition->Clone() : nullptr;
  c->thenActions.SetSize(thenActions.GetSize());
  for (int i = 0; i < thenActions.GetSize(); ++i) {
    c->thenActions[i] = thenActions[i] ? new CTriggerAction(*thenActions[i]) : nullptr;
  }
  c->elseActions.SetSize(elseActions.GetSize());
  for (int i = 0; i < elseActions.GetSize(); ++i) {
    c->elseActions[i] = elseActions[i] ? new CTriggerAction(*elseActions[i]) : nullptr;
  }
  if (sprite) c->LoadSprite();
  return c;
}

void CTrigger::Load(CDesignReader& r) {
  Clear();
  enabled = r.ReadInt();
  name = r.ReadString();
  onceOnly = r.ReadInt();
  int32_t fires = r.ReadInt();
  // The fire count is always read, so the stream stays in step, but it is kept only from a
  // run-time reader. Otherwise it stays at the 0 left by Clear.
  if (r.runtime) fireCount = fires;
  speakerName = r.ReadString();
  bubbleKey = r.ReadString();
  messageKey = r.ReadString();
  // The presence flag is matched by Save. The condition is not parsed once the reader has failed.
  if (r.ReadInt() != 0 && r.Ok()) {
    condition = new CTriggerCondition();
    condition->Load(r);
  }
  designLoadActions(r, thenActions);
  designLoadActions(r, elseActions);
}

void CTrigger::Save(CDesignWriter& w) {
  PromotePendingEnable();
  w.WriteInt(enabled);
  w.WriteString(name);
  w.WriteInt(onceOnly);
  w.WriteInt(fireCount);
  w.WriteString(speakerName);
  w.WriteString(bubbleKey);
  w.WriteString(messageKey);
  w.WriteInt(condition ? 1 : 0);
  if (condition) condition->Save(w);
  designSaveActions(w, thenActions);
  designSaveActions(w, elseActions);
}
