// The level's minigame host: installing by identifier, the skip swap behind the cover, the
// minigames prepared on activation, and the minigame conditions seen by triggers.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_factory.h"
#include "scene/level.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_action.h"
#include "world/trigger_condition.h"

namespace {

int g_loads = 0;
int g_starts = 0;
int g_released = 0;
int g_deleted = 0;

struct HostedGame : CMinigame {
  explicit HostedGame(const char* id) : CMinigame(id) {}
  ~HostedGame() override { ++g_deleted; }
  int Load() override {
    ++g_loads;
    return 1;
  }
  void Start() override {
    ++g_starts;
    active = 1;
  }
  int ReleaseSprites() override {
    ++g_released;
    return 1;
  }
};

// The replacement round of a skipped minigame.
struct Replacement : HostedGame {
  explicit Replacement(const char* id) : HostedGame(id) { noScore = 1; }
};

class LevelMinigameTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    g_loads = g_starts = g_released = g_deleted = 0;
    static const MinigameFactoryEntry rows[] = {
        {"Gears", [](const char* id) -> CMinigame* { return new HostedGame(id); }, nullptr, -1, 0},
        {"Keys", [](const char* id) -> CMinigame* { return new HostedGame(id); }, nullptr, -1, 0},
    };
    minigameRegister(rows, 2);
    g_CreateFakeMinigame = [](const char* id) -> CMinigame* { return new HostedGame(id); };
    g_CreateChangeMinigame = [](const char* id) -> CMinigame* { return new Replacement(id); };
  }
  void TearDown() override {
    minigameClearRegistry();
    g_CreateFakeMinigame = nullptr;
    g_CreateChangeMinigame = nullptr;
    SceneTest::TearDown();
  }
};

void giveHint(CLevel* l) {
  l->hintShown = 1;
  l->hintTimer = 3.0f;
}

TEST_F(LevelMinigameTest, OpeningTheCurrentMinigameAgainCreatesNothingButEndsTheHint) {
  CLevel* l = addShownLevel(*world, "L");
  l->SetMinigame("Gears");
  CMinigame* first = l->minigame;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(g_loads, 1);
  giveHint(l);
  l->SetMinigame("Gears");
  EXPECT_EQ(l->minigame, first);
  EXPECT_EQ(g_loads, 1);
  EXPECT_EQ(l->hintShown, 0);
  EXPECT_FLOAT_EQ(l->hintTimer, 0.0f);
  // Another identifier replaces it, releasing the old one first.
  l->SetMinigame("Keys");
  EXPECT_STREQ(l->minigame->identifier, "Keys");
  EXPECT_EQ(g_released, 1);
  EXPECT_EQ(g_deleted, 1);
  // An identifier no class matches gets the placeholder with that identifier.
  l->SetMinigame("Unknown");
  EXPECT_STREQ(l->minigame->identifier, "Unknown");
  // Null and empty create nothing and keep the hint.
  giveHint(l);
  l->SetMinigame("");
  l->SetMinigame(nullptr);
  EXPECT_EQ(l->hintShown, 1);
  EXPECT_STREQ(l->minigame->identifier, "Unknown");
}

TEST_F(LevelMinigameTest, WithoutAClassForTheIdentifierTheCurrentMinigameStays) {
  g_CreateFakeMinigame = nullptr;
  CLevel* l = addShownLevel(*world, "L");
  l->SetMinigame("Nothing");
  EXPECT_EQ(l->minigame, nullptr);
  l->SetMinigame("Gears");
  l->SetMinigame("Nothing");
  EXPECT_STREQ(l->minigame->identifier, "Gears");
}

TEST_F(LevelMinigameTest, SkipSwapsInTheReplacementOnceHalfWay) {
  CLevel* l = addShownLevel(*world, "L");
  l->RequestChangeMinigame();  // nothing to swap
  EXPECT_EQ(l->changePending, 0);
  l->SetMinigame("Gears");
  l->minigame->Start();
  giveHint(l);
  l->RequestChangeMinigame();
  EXPECT_EQ(l->changePending, 1);
  EXPECT_EQ(l->hintShown, 0);
  l->changeTimer = 0.3f;
  l->RequestChangeMinigame();  // a second request while pending is ignored
  EXPECT_FLOAT_EQ(l->changeTimer, 0.3f);
  l->ChangeMinigame();
  ASSERT_NE(l->minigame, nullptr);
  EXPECT_EQ(l->minigame->noScore, 1);
  EXPECT_STREQ(l->minigame->identifier, "Gears");
  EXPECT_EQ(l->minigame->active, 1);
  EXPECT_EQ(g_deleted, 1);
  // Winning the replacement meets the conditions on the old identifier.
  CTriggerCondition c;
  c.minigameName = nameDup("Gears");
  c.minigameState = nameDup("IS_DONE");
  EXPECT_EQ(c.Evaluate(l), 0);
  l->minigame->won = 1;
  EXPECT_EQ(c.Evaluate(l), 1);
  // Without a pending swap nothing changes.
  l->changePending = 0;
  CMinigame* current = l->minigame;
  l->ChangeMinigame();
  EXPECT_EQ(l->minigame, current);
}

TEST_F(LevelMinigameTest, ActivationPreparesEachIdentifierOnce) {
  CLevel* l = addShownLevel(*world, "L");
  for (const char* name : {"A", "B"}) {
    CTrigger* t = wbAddTrigger(l, name, nullptr);
    CTriggerAction* a = new CTriggerAction();
    a->minigameName = nameDup("Gears");
    *t->thenActions.At(t->thenActions.GetSize()) = a;
  }
  CTrigger* e = wbAddTrigger(l, "E", nullptr, true);
  CTriggerAction* a = new CTriggerAction();
  a->minigameName = nameDup("Keys");
  *e->thenActions.At(0) = a;
  l->Activate();
  ASSERT_EQ(l->minigames.GetSize(), 2);
  EXPECT_STREQ(l->minigames[0]->identifier, "Gears");
  EXPECT_STREQ(l->minigames[1]->identifier, "Keys");
  l->Activate();  // rebuilt: the old ones released and deleted
  EXPECT_EQ(g_deleted, 2);
  EXPECT_EQ(l->minigames.GetSize(), 2);
  l->ReleaseSprites();
  EXPECT_EQ(l->minigames.GetSize(), 0);
  EXPECT_EQ(g_deleted, 4);
}

}  // namespace
