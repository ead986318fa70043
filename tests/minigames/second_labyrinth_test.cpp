// The labyrinths: the layouts of the three variants (the animal cages' targets from the icon
// sizes), picking up and putting down with the 20-pixel reach, occupied targets, any free
// home slot, the judgement only after the last item is put down, the restart after a wrong
// arrangement, Solve with an item held, and the closing sequence.
#include <string>

#include "first_fixture.h"
#include "minigames/second/labyrinth.h"
#include "world/trigger_system.h"

namespace {

class LabyrinthTest : public FirstTest {
 protected:
  void Data(const std::string& folder, const std::vector<std::string>& icons, int w = 40, int h = 30) {
    Picture(folder + "background.jpg", 64, 48);
    Picture(folder + "bottom.tga", 64, 16);
    Picture(folder + "blank_white.jpg", 16, 16, 0xFFFFFFFFu);
    for (const std::string& i : icons) Picture(folder + i, w, h);
  }
  void LogicData() {
    Data("data/l15/minigame1/", {"Tuba_icon.tga", "Clock_icon.tga", "Phone_icon.tga", "Scarf_icon.tga",
                                 "Spade_icon.tga", "Statue_icon.tga", "Teakettle_icon.tga"});
  }
  static void Click(CMinigameLabyrinth& g, int x, int y) {
    g.OnMouseMove(0, At(x, y));
    g.OnKeyDown(1, At(x, y));
  }
  // Picks item i up and puts it down at (x, y).
  static void Move(CMinigameLabyrinth& g, int i, int x, int y) {
    Click(g, g.items[i].x, g.items[i].y);
    ASSERT_EQ(g.held, i);
    Click(g, x, y);
  }
};

TEST_F(LabyrinthTest, LayoutsOfTheThreeVariants) {
  LogicData();
  Data("data/l12/minigame1/",
       {"belka.tga", "cherepaha.tga", "dikoobraz.tga", "enot.tga", "letuchaya.tga", "pingvin.tga", "popugai.tga",
        "zayats.tga", "potolok_kletki.tga"},
       41, 31);
  Data("data/l5_3/minigame03/",
       {"icon_0.tga", "icon_1.tga", "icon_2.tga", "icon_3.tga", "icon_4.tga", "icon_5.tga", "icon_6.tga", "icon_7.tga"});
  struct Case {
    CMinigameLabyrinth* game;
    int count;
    int home0[2], home7x;
    int target0[2], target7[2];
    int own[8];
    const char* lost;
  };
  CMinigameLabyrinth a("a");
  CMinigameLabyrinth2 b("b");
  CMinigameLabyrinth3 c("c");
  const Case cases[] = {
      {&a, 7, {94, 557}, 562, {502, 447}, {238, 422}, {0, 1, 2, 3, 4, 5, 6, 0}, "LEVEL15_MINIGAME01_LOST"},
      // Icons of 41 x 31: the cage corner plus (20, 15).
      {&b, 8, {570, 560}, 500, {600, 460}, {61, 453}, {0, 1, 2, 3, 4, 5, 6, 7}, "LEVEL12_MINIGAME01_LOST"},
      {&c, 8, {94, 557}, 559, {48, 475}, {634, 475}, {7, 3, 6, 0, 4, 2, 1, 5}, "LEVEL05_3_MINIGAME03_LOST"},
  };
  for (const Case& k : cases) {
    CMinigameLabyrinth& g = *k.game;
    EXPECT_EQ(g.active, 1);
    EXPECT_EQ(g.inputEnabled, 1);
    ASSERT_EQ(g.Load(), 1);
    ASSERT_EQ(g.ItemCount(), k.count);
    EXPECT_EQ(g.items[0].x, k.home0[0]);
    EXPECT_EQ(g.items[0].y, k.home0[1]);
    EXPECT_EQ(g.items[k.count - 1].homeX, k.home7x);
    EXPECT_EQ(g.targets[0].x, k.target0[0]);
    EXPECT_EQ(g.targets[0].y, k.target0[1]);
    EXPECT_EQ(g.targets[k.count - 1].x, k.target7[0]);
    EXPECT_EQ(g.targets[k.count - 1].y, k.target7[1]);
    for (int i = 0; i < k.count; ++i) EXPECT_EQ(g.items[i].ownTarget, k.own[i]);
    EXPECT_STREQ(g.lostTextKey, k.lost);
    EXPECT_FLOAT_EQ(g.fade, 1.0f);
    EXPECT_FLOAT_EQ(g.closingDuration, 4.5f);
    for (int i = 0; i < k.count; ++i) EXPECT_NE(g.Icon(i), nullptr) << i;
  }
}

TEST_F(LabyrinthTest, ReachOfTwentyPixels) {
  LogicData();
  struct Case {
    int dx, dy;
    bool takes;
  };
  // 12,16 is 20 exactly; 20,1 truncates to 20; 21 is out; 15,15 is 21.2 -> 21.
  const Case cases[] = {{12, 16, true}, {20, 1, true}, {21, 0, false}, {15, 15, false}, {0, -20, true}};
  for (const Case& c : cases) {
    CMinigameLabyrinth g("a");
    g.Load();
    Move(g, 0, 502 + c.dx, 447 + c.dy);
    EXPECT_EQ(g.held, c.takes ? -1 : 0) << c.dx << "," << c.dy;
    if (c.takes) {
      EXPECT_EQ(g.items[0].x, 502);
      EXPECT_EQ(g.items[0].y, 447);
    }
  }
  EXPECT_EQ(SoundCount("mg15_1_pickup"), 5);
  EXPECT_EQ(SoundCount("mg15_1_set"), 3);
}

TEST_F(LabyrinthTest, OccupiedTargetRefusesAndAnyFreeHomeSlotTakes) {
  LogicData();
  CMinigameLabyrinth g("a");
  g.Load();
  Move(g, 0, 502, 447);
  Move(g, 1, 502, 447);  // target 0 holds item 0
  EXPECT_EQ(g.held, 1);
  Click(g, 94, 557);  // item 0's home slot is free
  EXPECT_EQ(g.held, -1);
  EXPECT_EQ(g.items[1].x, 94);
  EXPECT_EQ(SoundCount("mg15_1_back"), 1);
  // Pick item 1 up and click on item 2's home slot, which item 2 still occupies: stays held.
  Move(g, 1, 250, 557);
  EXPECT_EQ(g.held, 1);
  // The held item itself does not occupy the slot it was picked from.
  Click(g, 94, 557);
  EXPECT_EQ(g.held, -1);
}

TEST_F(LabyrinthTest, SolvedByClicksThenClosesAfterTheSequence) {
  LogicData();
  AddText("LEVEL15_MINIGAME01_RULES", "rules");
  CMinigameLabyrinth g("a");
  g.Load();
  g.Start();
  ASSERT_EQ(bubbles, std::vector<std::string>{"rules"});
  for (int i = 0; i < 6; ++i) {
    Move(g, i, g.targets[i].x, g.targets[i].y);
    g.Update(0.025f);
    EXPECT_EQ(g.won, 0);
  }
  Move(g, 6, g.targets[6].x, g.targets[6].y);
  g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN"});
  for (int i = 0; i < 85; ++i) g.Update(0.025f);
  EXPECT_FLOAT_EQ(g.fade, 1.0f);
  for (int i = 0; i < 15; ++i) g.Update(0.025f);
  EXPECT_LT(g.fade, 1.0f);
  for (int i = 0; i < 75; ++i) g.Update(0.025f);
  EXPECT_EQ(g.closed, 0);
  for (int i = 0; i < 10; ++i) g.Update(0.025f);
  EXPECT_EQ(g.active, 0);
  EXPECT_EQ(g.closed, 1);
}

TEST_F(LabyrinthTest, JudgedOnlyAfterTheLastItemIsPutDown) {
  LogicData();
  CMinigameLabyrinth g("a");
  g.Load();
  for (int i = 0; i < 6; ++i) Move(g, i, g.targets[i].x, g.targets[i].y);
  Click(g, g.items[6].x, g.items[6].y);
  g.OnMouseMove(0, At(238 + 5, 422));
  g.Update(0.025f);  // snapped onto the last free target but still held
  EXPECT_EQ(g.items[6].x, 238);
  EXPECT_EQ(g.held, 6);
  g.Update(0.025f);
  EXPECT_EQ(g.won, 0);
  g.OnKeyDown(1, At(243, 422));
  g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
}

TEST_F(LabyrinthTest, WrongArrangementShowsTheLostTextOnceAndRestarts) {
  LogicData();
  AddText("LEVEL15_MINIGAME01_LOST", "lost");
  CMinigameLabyrinth g("a");
  g.Load();
  for (int i = 0; i < 7; ++i) {
    int t = i < 2 ? 1 - i : i;  // items 0 and 1 swapped
    Move(g, i, g.targets[t].x, g.targets[t].y);
  }
  g.Update(0.025f);
  EXPECT_EQ(bubbles, std::vector<std::string>{"lost"});
  EXPECT_EQ(g.won, 0);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(g.items[i].x, g.items[i].homeX);
    EXPECT_EQ(g.items[i].y, g.items[i].homeY);
  }
  EXPECT_NE(g.Icon(0), nullptr);  // pictures loaded again
  g.Update(0.025f);
  EXPECT_EQ(bubbles.size(), 1u);
}

TEST_F(LabyrinthTest, SolveKeepsTheHeldItemAndJudgesAfterItIsPutDown) {
  LogicData();
  CMinigameLabyrinth g("a");
  g.Load();
  Click(g, g.items[3].x, g.items[3].y);
  g.Solve();
  EXPECT_EQ(g.held, 3);
  g.Update(0.025f);
  EXPECT_EQ(g.won, 0);
  // The held item followed the mouse off its target; put it back.
  Click(g, g.targets[3].x, g.targets[3].y);
  g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
}

TEST_F(LabyrinthTest, ButtonPressAfterHalfASecondOfWinEffectEnds) {
  LogicData();
  CMinigameLabyrinth g("a");
  g.Load();
  g.Solve();
  g.Update(0.025f);
  ASSERT_EQ(g.won, 1);
  for (int i = 0; i < 10; ++i) g.Update(0.025f);
  g.OnKeyDown(2, At(0, 0));
  EXPECT_EQ(g.closed, 0);
  for (int i = 0; i < 15; ++i) g.Update(0.025f);
  g.OnKeyDown(2, At(0, 0));
  EXPECT_EQ(g.closed, 1);
  EXPECT_EQ(g.active, 0);
}

TEST_F(LabyrinthTest, MissingPicturesDrawWithoutCrashing) {
  CMinigameLabyrinth2 g("b");  // no data at all: zero-sized icons, targets at the corners
  ASSERT_EQ(g.Load(), 1);
  EXPECT_EQ(g.targets[0].x, 580);
  g.Draw(1.0f);
  g.Solve();
  g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  g.Draw(1.0f);
}

}  // namespace
