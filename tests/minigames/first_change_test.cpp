// The replacement hidden-object round: the candidate table and its weighted draw, the scene
// copy with the chosen objects switched to "Idle02", clicks that lead an object to "Idle04",
// the flights into the panel and the win without score, the hint circle, the panel hover,
// the short task and the missing design data.
#include <algorithm>
#include <set>
#include <string>

#include "first_fixture.h"
#include "minigames/first/change_minigame.h"
#include "minigames/first/rand_seed.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/state.h"
#include "scene/target.h"
#include "support/world_builder.h"
#include "world/names.h"
#include "world/trigger_system.h"

namespace {

class ChangeTest : public FirstTest {
 protected:
  void SetUp() override {
    FirstTest::SetUp();
    g_ChangeMinigameCandidates.Free();
  }
  void TearDown() override {
    g_ChangeMinigameCandidates.Free();
    FirstTest::TearDown();
  }
  // The scene "ChangeMinigame01" with n objects "obj<i>" (40 x 40 at x = 20 + 60 i, y 100) that
  // go Idle01 -> click Idle02 -> Idle03 -> Idle04, and the task with one description each.
  CTarget* Design(int n, int needed = 1) {
    CLevel* level = wbAddLevel(*world, changeMinigameLevelName());
    for (int i = 0; i < n; ++i) {
      std::string name = "obj" + std::to_string(i);
      CObject* o = wbAddObject(level, name.c_str(), "Idle01");
      const char* states[] = {"Idle02", "Idle03", "Idle04"};
      for (const char* s : states) wbAddState(o, s);
      for (int k = 0; k < o->states.GetSize(); ++k) {
        CState* s = o->states[k];
        s->visible = 1;
        s->width = 40.0f;
        s->height = 40.0f;
        s->pos = s->basePos = s->targetPos = Point2f(20.0f + 60.0f * float(i), 100.0f);
      }
      o->states[1]->clickState = nameDup("Idle03");
      o->states[2]->partnerState = nameDup("Idle04");
      o->states[3]->flyerSprite = nameDup("data/fly.tga");
    }
    world->SortLevels();
    CTarget* t = wbAddTarget(*world, changeMinigameTargetName(), 1, std::vector<int>(size_t(n), needed));
    for (int i = 0; i < n; ++i) nameSet(t->objects[i]->sceneObjectName, ("obj" + std::to_string(i)).c_str());
    return t;
  }
  static std::vector<std::string> Chosen(const CChangeMinigame& game) {
    std::vector<std::string> out;
    for (int i = 0; i < game.objects.GetCount(); ++i) out.push_back(game.objects[i]->sceneObjectName);
    return out;
  }
  static CObject* SceneObject(const CChangeMinigame& game, const std::string& name) {
    return game.scene->FindObjectByEvent(name.c_str());
  }
  static const char* StateName(CObject* o) { return o->GetCurrentState()->name; }
  static uint32_t Centre(CObject* o) {
    Point2f p = o->GetPosition();
    return At(int(p.x) + 20, int(p.y) + 20);
  }
  void Build(CChangeMinigame& game, uint32_t seed) {
    g_RandSeedA.setSeed(seed);
    game.Build();
  }
};

TEST_F(ChangeTest, FirstRoundFillsTheTableAndSwitchesEightObjects) {
  Design(10);
  CChangeMinigame game("skipped");
  Build(game, 99);
  ASSERT_EQ(g_ChangeMinigameCandidates.GetCount(), 10);
  std::vector<std::string> chosen = Chosen(game);
  ASSERT_EQ(chosen.size(), 8u);
  EXPECT_EQ(std::set<std::string>(chosen.begin(), chosen.end()).size(), 8u);
  int chosenOnce = 0;
  for (const ChangeMinigameEntry& e : g_ChangeMinigameCandidates) chosenOnce += e.timesChosen;
  EXPECT_EQ(chosenOnce, 8);
  for (int i = 0; i < 10; ++i) {
    std::string name = "obj" + std::to_string(i);
    bool picked = std::find(chosen.begin(), chosen.end(), name) != chosen.end();
    EXPECT_STREQ(StateName(SceneObject(game, name)), picked ? "Idle02" : "Idle01") << name;
  }
  // The design data stay untouched: the round works on copies.
  CLevel* design = world->FindLevel(changeMinigameLevelName());
  EXPECT_STREQ(design->FindObjectByEvent("obj0")->GetCurrentState()->name, "Idle01");
  EXPECT_NE(game.objects[0], world->FindTarget(changeMinigameTargetName())->objects[0]);
  // The same word chooses the same objects.
  g_ChangeMinigameCandidates.Free();
  CChangeMinigame again("skipped");
  Build(again, 99);
  EXPECT_EQ(Chosen(again), chosen);
}

TEST_F(ChangeTest, LaterRoundsPreferObjectsChosenLessOften) {
  Design(10);
  int both = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    g_ChangeMinigameCandidates.Free();
    CChangeMinigame first("a");
    Build(first, seed);
    std::vector<std::string> a = Chosen(first);
    CChangeMinigame second("a");
    Build(second, seed * 7 + 3);
    std::vector<std::string> b = Chosen(second);
    int leftOut = 0, taken = 0;
    for (int i = 0; i < 10; ++i) {
      std::string name = "obj" + std::to_string(i);
      if (std::find(a.begin(), a.end(), name) != a.end()) continue;
      ++leftOut;
      taken += std::find(b.begin(), b.end(), name) != b.end();
    }
    ASSERT_EQ(leftOut, 2);
    both += taken == 2;
  }
  EXPECT_GE(both, 54);  // ten times likelier each: nearly always both come back
}

// A task with fewer than eight objects fills only as many slots, each with another object, and
// the round is won once all of them have landed.
TEST_F(ChangeTest, FewerThanEightObjectsFillDistinctSlotsAndCanBeWon) {
  Design(3);
  CChangeMinigame game("a");
  Build(game, 5);
  std::vector<std::string> chosen = Chosen(game);
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_EQ(std::set<std::string>(chosen.begin(), chosen.end()).size(), 3u);
  for (const ChangeMinigameEntry& e : g_ChangeMinigameCandidates) EXPECT_EQ(e.timesChosen, 1) << e.objectIndex;
  StartPlay(game);
  for (int i = 0; i < 3; ++i) game.OnKeyDown(1, Centre(SceneObject(game, "obj" + std::to_string(i))));
  game.Update(0.025f);
  EXPECT_EQ(game.helpEnabled, 0);  // every shown object is on its way
  for (int i = 0; i < 400 && !game.won; ++i) game.Update(0.025f);
  EXPECT_EQ(game.won, 1);
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN_HP"});
}

// Without the scene or the task nothing is shown, and the round ends as won at once instead of
// leaving the player before an empty panel.
TEST_F(ChangeTest, WithoutTheSceneOrTheTaskTheRoundIsSkipped) {
  struct Case {
    const char* what;
    bool scene;
  } cases[] = {{"neither", false}, {"scene without task", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.scene) {
      wbAddLevel(*world, changeMinigameLevelName());
      world->SortLevels();
    }
    effects.clear();
    CChangeMinigame game("a");
    Build(game, 5);
    EXPECT_EQ(game.objects.GetCount(), 0);
    EXPECT_EQ(game.scene != nullptr, c.scene);
    StartPlay(game);
    game.Update(0.025f);
    EXPECT_EQ(game.won, 1);
    EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN_HP"});
    game.OnKeyDown(1, At(100, 100));
    game.ShowHint();
    EXPECT_EQ(game.hintShown, 0);
    game.Draw(1.0f);
    for (int i = 0; i < 400 && !game.closed; ++i) game.Update(0.025f);
    EXPECT_EQ(game.closed, 1);
    EXPECT_EQ(game.won, 1);
  }
}

TEST_F(ChangeTest, ClicksLeadObjectsToTheirFoundStateAndTheLastLandingWins) {
  AddText("CHANGE_MINIGAME01_RULES", "Find the objects");
  Design(8);
  CChangeMinigame game("skipped");
  Build(game, 11);
  game.Start();
  game.Update(0.025f);
  EXPECT_EQ(game.inputEnabled, 1);  // the scene copy replaces the level's picture at once
  EXPECT_FLOAT_EQ(game.opacity, 1.0f);
  Steps(game, 19);
  ASSERT_EQ(game.state, 2);
  ASSERT_EQ(bubbles.size(), 1u);
  EXPECT_EQ(bubbles[0], "Find the objects");

  // A click while an inventory object hangs on the mouse records the click but changes nothing.
  CObject* first = SceneObject(game, "obj0");
  world->carriedItem = wbHoldItem(*world, "Key");
  game.OnKeyDown(1, Centre(first));
  EXPECT_STREQ(StateName(first), "Idle02");
  world->carriedItem = nullptr;

  world->idleTimer = 9.0f;
  game.OnKeyDown(1, Centre(first));
  EXPECT_STREQ(StateName(first), "Idle03");
  game.Update(0.025f);
  EXPECT_STREQ(StateName(first), "Idle04");
  ASSERT_EQ(worldEffects.size(), 1u);
  EXPECT_EQ(worldEffects[0], "GET_EFFECT@40,120[20,100,60,140]");
  EXPECT_EQ(SoundCount("object_found"), 1);
  EXPECT_FLOAT_EQ(world->score, 100.0f);
  EXPECT_FLOAT_EQ(world->idleTimer, 0.0f);
  int slot = -1;
  for (int k = 0; k < 8; ++k) {
    if (std::string(game.objects[k]->sceneObjectName) == "obj0") slot = k;
  }
  ASSERT_GE(slot, 0);
  EXPECT_EQ(game.objects[slot]->FlyerCount(), 1);

  for (int i = 1; i < 8; ++i) game.OnKeyDown(1, Centre(SceneObject(game, "obj" + std::to_string(i))));
  game.Update(0.025f);
  EXPECT_EQ(game.helpEnabled, 0);  // every object is on its way
  EXPECT_EQ(game.won, 0);          // but not yet landed
  for (int i = 0; i < 400 && !game.won; ++i) game.Update(0.025f);
  ASSERT_EQ(game.won, 1);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(game.objects[k]->found, 1);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0], "MINIGAME_WIN_HP");
  EXPECT_FLOAT_EQ(world->score, 800.0f);  // no minigame score
  Steps(game, 20);
  EXPECT_EQ(game.state, 3);
}

TEST_F(ChangeTest, ADescriptionNeedingSeveralObjectsKeepsTheRoundGoing) {
  Design(8);
  CChangeMinigame game("a");
  Build(game, 17);
  StartPlay(game);
  game.objects[3]->needed = 2;
  for (int i = 0; i < 8; ++i) game.OnKeyDown(1, Centre(SceneObject(game, "obj" + std::to_string(i))));
  Steps(game, 400);
  EXPECT_EQ(game.won, 0);
  EXPECT_EQ(game.helpEnabled, 1);  // not everything is on its way yet
  EXPECT_EQ(game.objects[3]->found, 1);
  game.objects[3]->found = 2;
  game.Update(0.025f);
  EXPECT_EQ(game.won, 1);
}

TEST_F(ChangeTest, HintCircleEndsOnAPressInsideOrAfterFiveSeconds) {
  Design(8);
  CChangeMinigame game("a");
  Build(game, 3);
  StartPlay(game);
  game.skipTimer = 12.0f;
  world->score = 500.0f;
  game.ShowHint();
  ASSERT_EQ(game.hintShown, 1);
  EXPECT_FLOAT_EQ(game.hintTimer, 5.0f);
  EXPECT_FLOAT_EQ(game.hintRadius, 20.0f);
  EXPECT_EQ(SoundCount("help_found"), 1);
  EXPECT_FLOAT_EQ(world->score, 400.0f);
  EXPECT_FLOAT_EQ(game.skipTimer, 0.0f);
  EXPECT_EQ(game.helpEnabled, 1);
  game.ShowHint();  // already showing: nothing more
  EXPECT_EQ(SoundCount("help_found"), 1);
  // The hint stands on the first object of the panel still to find.
  CObject* hinted = SceneObject(game, game.objects[0]->sceneObjectName);
  Point2f p = hinted->GetPosition();
  EXPECT_FLOAT_EQ(game.hintX, p.x + 20.0f);
  game.OnKeyDown(2, At(int(game.hintX) + 25, int(game.hintY)));  // outside
  EXPECT_EQ(game.hintShown, 1);
  game.OnKeyDown(2, At(int(game.hintX) + 20, int(game.hintY)));  // on the circle
  EXPECT_EQ(game.hintShown, 0);
  EXPECT_EQ(game.hintEffect, nullptr);

  game.ShowHint();
  Steps(game, 199);
  EXPECT_EQ(game.hintShown, 1);
  Steps(game, 2);
  EXPECT_EQ(game.hintShown, 0);
}

TEST_F(ChangeTest, PanelHoverPlaysOncePerSlotEntered) {
  Design(8);
  CChangeMinigame game("a");
  Build(game, 3);
  StartPlay(game);
  game.OnMouseMove(0, At(51, 557));
  game.OnMouseMove(0, At(60, 560));
  EXPECT_EQ(SoundCount("bottom_panel_toggle"), 1);
  game.OnMouseMove(0, At(130, 557));  // slot 1
  EXPECT_EQ(SoundCount("bottom_panel_toggle"), 2);
  game.OnMouseMove(0, At(300, 300));
  game.OnMouseMove(0, At(130, 557));
  EXPECT_EQ(SoundCount("bottom_panel_toggle"), 3);
  EXPECT_EQ(game.objects[1]->hovered, 1);
  EXPECT_EQ(game.objects[0]->hovered, 0);
}

}  // namespace
