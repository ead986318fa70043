// Text bubbles, control points, the switch to a level, named sounds and the shutdown.
#include <gtest/gtest.h>

#include <string>

#include "behaviour_fixture.h"
#include "scene/bubble.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/target.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_condition.h"

namespace {

using ControlPointTest = BehaviourTest;

// The cases fit x / 400 - 1 clamped to [-1, 1]: 200 gives -0.5, 600 gives 0.5, and -200 and 1200
// are clamped to -1 and 1.
TEST(WorldSound, PanFollowsScreenX) {
  struct Case {
    float x;
    float pan;
  } cases[] = {{-200.0f, -1.0f}, {0.0f, -1.0f},  {200.0f, -0.5f}, {400.0f, 0.0f},
               {600.0f, 0.5f},   {800.0f, 1.0f}, {1200.0f, 1.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(worldSoundPan(c.x), c.pan) << c.x;
}

// The values fit 2 s plus 0.08 s per character with a 4 s floor: 30 characters give 2 + 2.4 = 4.4,
// 100 give 10, and 10 give 2.8, which is raised to 4.
TEST(WorldBubble, DisplayTimeGrowsWithTheText) {
  EXPECT_FLOAT_EQ(bubbleDisplayTime(nullptr), 4.0f);
  EXPECT_FLOAT_EQ(bubbleDisplayTime(u"0123456789"), 4.0f);
  std::u16string hundred(100, u'x');
  EXPECT_FLOAT_EQ(bubbleDisplayTime(hundred.c_str()), 10.0f);
  std::u16string thirty(30, u'x');
  EXPECT_FLOAT_EQ(bubbleDisplayTime(thirty.c_str()), 4.4f);
}

TEST_F(ControlPointTest, SoundsAreSilentWhileSoundIsOff) {
  // While sound is off, every play call records nothing and the start calls return null.
  world->soundOn = 0;
  world->PlaySound("a");
  world->PlaySoundPos("b", 0.0f, 0.0f);
  EXPECT_TRUE(log.sounds.empty());
  EXPECT_EQ(world->StartSound("c"), nullptr);
  EXPECT_EQ(world->StartSoundPos("c", 10.0f), nullptr);
  world->StopSound(nullptr);  // ignored
  EXPECT_EQ(world->IsSoundPlaying(nullptr), 0);
  world->soundOn = 1;
  world->PlaySoundPos("b", 1200.0f, 5.0f);
  // A null or empty name is ignored even when sound is on, so the positioned sound is the only
  // entry.
  world->PlaySound(nullptr);
  world->PlaySound("");
  EXPECT_EQ(log.sounds, std::vector<std::string>{"b@1.00"});
}

TEST_F(ControlPointTest, BubbleQueueKeepsOneCopyOfEachText) {
  // The queue keeps one bubble per text: the first speaker wins, and the later "Hello" from
  // another speaker and from ShowText are both dropped.
  world->QueueBubbleText("face.tga", u"Hello");
  world->QueueBubbleText("other.tga", u"Hello");
  world->ShowText(u"Hello");
  world->ShowText(u"Bye");
  // A null text queues nothing.
  world->QueueBubbleText(nullptr, nullptr);
  world->ShowText(nullptr);
  // An empty text queues nothing, with or without a speaker.
  world->ShowText(u"");
  world->QueueBubbleText("face.tga", u"");
  ASSERT_EQ(world->bubbles.GetSize(), 2);
  EXPECT_EQ(std::u16string(world->bubbles[0]->fullText), u"Hello");
  EXPECT_STREQ(world->bubbles[0]->speakerSpriteFile, "face.tga");
  EXPECT_EQ(world->bubbles[1]->mirrored, 1);  // the text bubble has no speaker
  // ClearBubbles empties the queue and also resets the timer.
  world->bubbleTimer = 0.7f;
  world->ClearBubbles();
  EXPECT_EQ(world->bubbles.GetSize(), 0);
  EXPECT_FLOAT_EQ(world->bubbleTimer, 0.0f);
}

TEST_F(ControlPointTest, TriggerTextsReachTheQueueThroughTheInstalledServices) {
  // These services connect trigger actions to this world's bubble queue; without them, firing the
  // trigger would queue nothing here.
  worldInstallActionServices();
  CTrigger* t = wbAddGlobalTrigger(*world, "Speak", new CTriggerCondition());
  t->bubbleText = wideDup(u"Look!");
  t->speakerName = nameDup("face.tga");
  t->messageText = wideDup(u"A message");
  // Checking with a default condition fires the trigger; the bubble text is queued ahead of the
  // message text.
  t->Check(nullptr);
  ASSERT_EQ(world->bubbles.GetSize(), 2);
  EXPECT_EQ(std::u16string(world->bubbles[0]->fullText), u"Look!");
  EXPECT_EQ(std::u16string(world->bubbles[1]->fullText), u"A message");
}

TEST_F(ControlPointTest, SnapshotIsAnIndependentCopy) {
  CLevel* l = wbAddLevel(*world, "A");
  wbAddObject(l, "Obj", "Idle01");
  wbAddTarget(*world, "T", 1, {2});
  CTrigger* g = wbAddGlobalTrigger(*world, "G", new CTriggerCondition());
  wbHoldItem(*world, "Key");
  world->plasmatronFilled = 1;
  world->hintValue = 0.25f;
  // CreateControlPoint makes a deep copy: the copied levels are new objects (s->levels[0] != l),
  // and the inventory is copied with its items.
  world->CreateControlPoint();
  ASSERT_NE(world->snapshot, nullptr);
  EXPECT_EQ(g_TriggerSystem, world);  // the copy does not become the current world
  CTriggerSystem* s = world->snapshot;
  ASSERT_EQ(s->levels.GetSize(), 1);
  EXPECT_NE(s->levels[0], l);
  EXPECT_EQ(s->plasmatronFilled, 1);
  EXPECT_FLOAT_EQ(s->hintValue, 0.25f);
  ASSERT_NE(s->inventory->FindObject("Key"), nullptr);

  // Changes to the world after the copy do not reach it.
  l->done = 1;
  g->fireCount = 3;
  world->FindTarget("T")->objects[0]->found = 2;
  world->plasmatronFilled = 0;
  EXPECT_EQ(s->levels[0]->done, 0);
  EXPECT_EQ(s->triggers[0]->fireCount, 0);
  EXPECT_EQ(s->targets[0]->objects[0]->found, 0);

  // A restore brings the copy back and leaves the copy as it was.
  world->carriedItem = world->inventory->FindObject("Key");
  // -1 restores every level as well as the other copied state.
  world->SetControlPoint(-1);
  EXPECT_EQ(world->FindLevel("A")->done, 0);
  EXPECT_EQ(world->FindTrigger("G")->fireCount, 0);
  EXPECT_EQ(world->FindTarget("T")->objects[0]->found, 0);
  EXPECT_EQ(world->plasmatronFilled, 1);
  EXPECT_EQ(world->carriedItem, nullptr);
  // A restore builds fresh objects from the copy and does not hand out the copy's own, so the copy
  // stays intact and can be restored again.
  EXPECT_NE(world->FindLevel("A"), s->levels[0]);
  world->FindLevel("A")->done = 1;
  EXPECT_EQ(s->levels[0]->done, 0);
  world->SetControlPoint(-1);
  EXPECT_EQ(world->FindLevel("A")->done, 0);
}

TEST_F(ControlPointTest, RestoringOneLevel) {
  CLevel* a = wbAddLevel(*world, "A");
  CLevel* b = wbAddLevel(*world, "B");
  world->CreateControlPoint();
  a->done = 1;
  b->done = 1;
  world->hintTimer = 9.0f;
  // Index 1 restores only that level as a new object; level 0 keeps its pointer and its done flag,
  // and the hint timer is reset.
  world->SetControlPoint(1);
  EXPECT_EQ(world->levels[0], a);
  EXPECT_EQ(a->done, 1);
  EXPECT_EQ(world->levels[1]->done, 0);
  EXPECT_FLOAT_EQ(world->hintTimer, 0.0f);
  // An index the copy lacks changes only the map, inventory, six values and carried item.
  wbAddLevel(*world, "C")->done = 1;
  world->hintTimer = 3.0f;
  // Level 2 is missing from the copy, so level C keeps done = 1.
  world->SetControlPoint(2);
  EXPECT_EQ(world->levels[2]->done, 1);
  EXPECT_EQ(world->levels[0], a);
  EXPECT_FLOAT_EQ(world->hintTimer, 0.0f);
}

TEST_F(ControlPointTest, RestoreWithoutACopyDoesNothing) {
  CLevel* a = wbAddLevel(*world, "A");
  a->done = 1;
  world->plasmatronFilled = 1;
  // With no snapshot, SetControlPoint returns without touching the levels or plasmatronFilled.
  world->SetControlPoint(-1);
  EXPECT_EQ(world->levels[0], a);
  EXPECT_EQ(world->plasmatronFilled, 1);
}

TEST_F(ControlPointTest, PlasmatronItemFollowsItsDescription) {
  // Without a "Plasmatron" item description there is no item to track.
  world->SyncPlasmatronItem();
  EXPECT_EQ(world->plasmatronItem, nullptr);
  wbAddItemDesc(*world, "Plasmatron");
  world->SyncPlasmatronItem();
  ASSERT_NE(world->plasmatronItem, nullptr);
  // The item created for the description is placed in slot 100.
  EXPECT_EQ(world->plasmatronItem->slot, 100);
  CInventoryObject* item = world->plasmatronItem;
  // Syncing again keeps the same object instead of creating another.
  world->SyncPlasmatronItem();
  EXPECT_EQ(world->plasmatronItem, item);
  world->carriedItem = item;
  world->inventory->Clear();
  // Once the inventory no longer holds the item, both the tracked pointer and the carried item
  // that pointed at it are cleared.
  world->SyncPlasmatronItem();
  EXPECT_EQ(world->plasmatronItem, nullptr);
  EXPECT_EQ(world->carriedItem, nullptr);
}

TEST_F(ControlPointTest, SetCurrentLevelResetsTheLevelTimer) {
  wbAddLevel(*world, "A");
  world->levelTimer = 30.0f;
  // A missing level still returns 1 and still resets the level timer.
  EXPECT_EQ(world->SetCurrentLevel(5), 1);  // no such level
  EXPECT_FLOAT_EQ(world->levelTimer, 0.0f);
}

TEST_F(ControlPointTest, ShutdownDropsTheCopyMapAndInventory) {
  wbAddLevel(*world, "A");
  world->CreateControlPoint();
  world->ShowText(u"x");
  world->ReleaseSprites();
  // Shutdown clears the snapshot, the map, the inventory, the levels and the queued bubbles; here
  // it follows ReleaseSprites.
  world->Shutdown();
  EXPECT_EQ(world->snapshot, nullptr);
  EXPECT_EQ(world->map, nullptr);
  EXPECT_EQ(world->inventory, nullptr);
  EXPECT_EQ(world->levels.GetSize(), 0);
  EXPECT_EQ(world->bubbles.GetSize(), 0);
}

}  // namespace
