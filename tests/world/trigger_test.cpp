// Triggers: Check and Fire, once-only triggers, fire counts, texts, the level pass with its
// queued activations and pending enables, and the global pass.
#include <gtest/gtest.h>

#include "platform/ini.h"
#include "scene/level.h"
#include "scene/object.h"
#include "support/temp_dir.h"
#include "support/world_builder.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_action.h"
#include "world/trigger_condition.h"

namespace {

using TriggerTest = WorldTest;

// A condition that holds while the named target exists.
CTriggerCondition* whenTarget(const char* name) {
  // The tests below rely on this condition failing until a target with this name has been added to
  // the world, so it ties a trigger to wbAddTarget.
  CTriggerCondition* c = new CTriggerCondition();
  nameSet(c->targetName, name);
  return c;
}

// Check returns 0 and runs the else list while the condition fails, leaving fireCount alone. Once
// the condition holds, it returns 1 and runs the then list in the order the actions were added. A
// trigger that is not once-only fires again on every Check, counting each fire.
TEST_F(TriggerTest, CheckRunsThenOrElseActionsAndCountsFires) {
  CLevel* l = wbAddLevel(*world, "L");
  CTrigger* t = wbAddTrigger(l, "T", whenTarget("Goal"));
  wbAddAction(t, "THEN1");
  wbAddAction(t, "THEN2");
  wbAddAction(t, "ELSE", true);

  // Goal does not exist yet, so only the ELSE action is logged and fireCount stays at 0.
  EXPECT_EQ(t->Check(l), 0);
  EXPECT_EQ(t->fireCount, 0);
  wbAddTarget(*world, "Goal", 1, {});
  EXPECT_EQ(t->Check(l), 1);
  EXPECT_EQ(t->Check(l), 1);
  EXPECT_EQ(t->fireCount, 2);
  // The single ELSE run comes first, followed by two full passes of the then list.
  EXPECT_EQ(log.actions, (std::vector<std::string>{"ELSE", "THEN1", "THEN2", "THEN1", "THEN2"}));
}

TEST_F(TriggerTest, DisabledOnceOnlyAndConditionlessTriggers) {
  CLevel* l = wbAddLevel(*world, "L");
  wbAddTarget(*world, "Goal", 1, {});
  // A disabled trigger runs neither list. A once-only trigger that has already fired runs neither
  // list either, unlike a failing condition, which runs the else list. A trigger without a
  // condition returns 0 and logs nothing.
  struct Case {
    const char* name;
    int enabled;
    int onceOnly;
    int fires;
    bool condition;
    int expectCheck;
    std::vector<std::string> expectActions;
  } cases[] = {
      {"disabled", 0, 0, 0, true, 0, {}},
      {"once only, not yet fired", 1, 1, 0, true, 1, {"THEN"}},
      {"once only, fired: no else either", 1, 1, 1, true, 0, {}},
      {"no condition runs nothing", 1, 0, 0, false, 0, {}},
  };
  // Each case builds a fresh trigger on the same level, with Goal already present. Only enabled,
  // onceOnly, the starting fireCount and whether there is a condition decide the outcome.
  for (const Case& c : cases) {
    // The log is shared by every case, so it is cleared first to compare only this case's actions.
    log.actions.clear();
    CTrigger* t = wbAddTrigger(l, c.name, c.condition ? whenTarget("Goal") : nullptr);
    t->enabled = c.enabled;
    t->onceOnly = c.onceOnly;
    t->fireCount = c.fires;
    wbAddAction(t, "THEN");
    wbAddAction(t, "ELSE", true);
    EXPECT_EQ(t->Check(l), c.expectCheck) << c.name;
    EXPECT_EQ(log.actions, c.expectActions) << c.name;
  }
}

TEST_F(TriggerTest, FireRunsThenActionsOnTheObjectWithoutTheCondition) {
  CLevel* l = wbAddLevel(*world, "L");
  CObject* o = wbAddObject(l, "Door", "Idle01");
  CTrigger* t = wbAddTrigger(l, "E", nullptr, true);
  wbAddAction(t, "OPEN");
  wbAddAction(t, "ELSE", true);
  // Fire ignores the missing condition and runs only the then list. The action is logged with the
  // object name prefixed, the else action never runs, and fireCount rises to 1.
  t->Fire(o, l);
  EXPECT_EQ(log.actions, std::vector<std::string>{"Door:OPEN"});
  EXPECT_EQ(t->fireCount, 1);
  // With onceOnly set and fireCount already 1, a second Fire is refused.
  t->onceOnly = 1;
  t->Fire(o, l);
  EXPECT_EQ(t->fireCount, 1);
  // Clearing onceOnly while disabling the trigger still blocks Fire, so either flag alone stops
  // it.
  t->enabled = 0;
  t->onceOnly = 0;
  t->Fire(o, l);
  EXPECT_EQ(t->fireCount, 1);
}

TEST_F(TriggerTest, HoldingTriggerQueuesItsBubbleAndMessage) {
  CLevel* l = wbAddLevel(*world, "L");
  // A condition with nothing set holds, so Check runs the trigger. The speaker's bubble is queued
  // before the message, logged as speaker|text and msg|text.
  CTrigger* t = wbAddTrigger(l, "T", new CTriggerCondition());
  t->speakerName = nameDup("hero.tga");
  t->bubbleText = wideDup(u"Hi");
  t->messageText = wideDup(u"Note");
  t->Check(l);
  EXPECT_EQ(log.bubbles, (std::vector<std::string>{"hero.tga|Hi", "msg|Note"}));
}

TEST_F(TriggerTest, LevelPassFiresActivationsChecksAndPromotesPendingEnables) {
  CLevel* l = wbAddLevel(*world, "L");
  CObject* o = wbAddObject(l, "Box", "Idle01");
  CTrigger* ev = wbAddTrigger(l, "OnOpen", nullptr, true);
  wbAddAction(ev, "EV");
  CTrigger* a = wbAddTrigger(l, "A", new CTriggerCondition());
  wbAddAction(a, "A");
  CTrigger* b = wbAddTrigger(l, "B", new CTriggerCondition());
  wbAddAction(b, "B");
  b->enabled = 0;
  b->pendingEnable = 1;
  ev->enabled = 0;
  ev->pendingEnable = 1;
  // An activation naming no trigger is queued as well; neither pass logs anything for it.
  l->QueueActivation("Missing", o);
  l->QueueActivation("OnOpen", o);

  l->UpdateTriggers();
  // The event trigger was still disabled during this pass; B was not tested yet.
  EXPECT_EQ(log.actions, std::vector<std::string>{"A"});
  // Promotion happens after the pass has run its checks: pendingEnable moves into enabled and is
  // cleared.
  EXPECT_EQ(b->enabled, 1);
  EXPECT_EQ(b->pendingEnable, 0);
  EXPECT_EQ(ev->enabled, 1);

  log.actions.clear();
  l->UpdateTriggers();  // the level step deletes the queue only after its pass
  // The queued activation runs on Box before the condition checks, and the checks follow trigger
  // order: A, then B.
  EXPECT_EQ(log.actions, (std::vector<std::string>{"Box:EV", "A", "B"}));
  // UpdateTriggers left the queue in place, so it is emptied here.
  l->ClearActivations();
}

TEST_F(TriggerTest, APressIsSeenByExactlyOnePass) {
  CLevel* l = wbAddLevel(*world, "L");
  CObject* o = wbAddObject(l, "Cup", "Idle01");
  CTriggerCondition* c = new CTriggerCondition();
  nameSet(c->objectRef, "MDOWN_OBJ");
  nameSet(c->objectName, "Cup");
  CTrigger* t = wbAddTrigger(l, "Take", c);
  wbAddAction(t, "TAKE");
  // All three press records point at the cup, so the condition that refers to the pressed object
  // by name holds for the first pass.
  l->pressObj = o;
  l->pressHl = o;
  l->pressHlfp = o;
  l->hoverObj = o;
  l->UpdateTriggers();
  // The first pass consumes the press, so the second pass sees none and TAKE is logged only once.
  l->UpdateTriggers();
  EXPECT_EQ(log.actions, std::vector<std::string>{"TAKE"});
  EXPECT_EQ(l->pressObj, nullptr);
  EXPECT_EQ(l->pressHl, nullptr);
  EXPECT_EQ(l->pressHlfp, nullptr);
  EXPECT_EQ(l->hoverObj, o);  // mouse-move records stay
}

TEST_F(TriggerTest, GlobalPassChecksWithoutLevelThenPromotes) {
  CTriggerCondition* c = new CTriggerCondition();
  nameSet(c->objectRef, "Nothing");  // ignored without a level
  CTrigger* g = wbAddGlobalTrigger(*world, "G", c);
  wbAddAction(g, "G");
  CTrigger* later = wbAddGlobalTrigger(*world, "H", new CTriggerCondition());
  wbAddAction(later, "H");
  later->enabled = 0;
  later->pendingEnable = 1;
  // G runs because its object reference is not checked without a level. H is still disabled during
  // this pass and is only promoted after it.
  world->UpdateGlobalTriggers();
  EXPECT_EQ(log.actions, std::vector<std::string>{"G"});
  // G is not once-only, so it fires again, and H now runs after it in list order.
  world->UpdateGlobalTriggers();
  EXPECT_EQ(log.actions, (std::vector<std::string>{"G", "G", "H"}));
}

TEST_F(TriggerTest, CloneCopiesStateButNotThePendingEnable) {
  CLevel* l = wbAddLevel(*world, "L");
  CTrigger* t = wbAddTrigger(l, "T", whenTarget("Goal"));
  t->onceOnly = 1;
  t->fireCount = 2;
  t->pendingEnable = 1;
  t->bubbleKey = nameDup("K");
  t->messageText = wideDup(u"M");
  wbAddAction(t, "X")->x = 4.0f;
  // Clone carries over name, enabled, onceOnly, fireCount, the text keys, the action list and the
  // condition, but resets pendingEnable to 0.
  CTrigger* c = t->Clone();
  EXPECT_STREQ(c->name, "T");
  EXPECT_EQ(c->enabled, 1);
  EXPECT_EQ(c->onceOnly, 1);
  EXPECT_EQ(c->fireCount, 2);
  EXPECT_EQ(c->pendingEnable, 0);
  EXPECT_STREQ(c->bubbleKey, "K");
  ASSERT_EQ(c->thenActions.GetSize(), 1);
  // A different pointer holding the same x shows that the action was copied rather than shared.
  EXPECT_NE(c->thenActions[0], t->thenActions[0]);
  EXPECT_FLOAT_EQ(c->thenActions[0]->x, 4.0f);
  EXPECT_STREQ(c->condition->targetName, "Goal");
  delete c;
}

TEST_F(TriggerTest, LoadTextsUsesTheLevelSectionThenAllLevels) {
  TempDir dir(true);
  makeDirs(dir.file("data"));
  // Scene's empty key has an empty value, so the lookup falls through to the Fallback value in
  // AllLevels. msg exists only in AllLevels, and a null section reads AllLevels alone.
  writeFile(dir.file("data/translation.ini"),
            "[Scene]\nbubble=From scene\nempty=\n[AllLevels]\nbubble=From all\nmsg=Shared\nempty=Fallback\n");
  // Any cached ini content is dropped so the file just written is read. It is dropped again at the
  // end so the cache does not outlive this test.
  iniCacheFree();
  struct Case {
    const char* section;
    const char* bubbleKey;
    const char* messageKey;
    std::u16string bubble;
    std::u16string message;
  } cases[] = {
      {"Scene", "bubble", "msg", u"From scene", u"Shared"},
      {nullptr, "bubble", "msg", u"From all", u"Shared"},
      {"Scene", "empty", "missing", u"Fallback", u""},
      {"Scene", nullptr, nullptr, u"", u""},
  };
  for (const Case& c : cases) {
    // Each case starts a fresh trigger with a stale bubble text. The expectations show LoadTexts
    // replaces that text, and with null or unknown keys leaves it empty.
    CTrigger t;
    t.bubbleKey = nameDup(c.bubbleKey);
    t.messageKey = nameDup(c.messageKey);
    t.bubbleText = wideDup(u"old");
    t.LoadTexts(c.section);
    // A null text compares as the empty string, so a missing key may leave either null or an empty
    // text.
    EXPECT_EQ(std::u16string(t.bubbleText ? t.bubbleText : u""), c.bubble) << c.bubbleKey;
    EXPECT_EQ(std::u16string(t.messageText ? t.messageText : u""), c.message) << c.bubbleKey;
  }
  iniCacheFree();
}

}  // namespace
