// Placing objects: both games' data, pick-up from the panel, the truncated snap distance,
// drops over the panel and the right button, one object at a time, the hint fading in and out,
// Solve with the placing fade, the win and the close.
#include <string>

#include "first_fixture.h"
#include "minigames/second/magnate_office.h"
#include "world/trigger_system.h"

namespace {

// PlaceTest drives the placing games. Panel icons are 70 wide from x = 50 + 70k, and start at y =
// 525; that y is asserted for icon 3.
class PlaceTest : public FirstTest {
 protected:
  // For each of the eight objects: a 30 by 30 object, a 70 by 70 panel icon and a 100 by 60 hint
  // picture.
  void OfficeData() {
    const std::string f = "data/l9_2/minigame2/";
    Picture(f + "back.jpg", 32, 32);
    Picture(f + "bottom.tga", 32, 16);
    for (int k = 0; k < 8; ++k) {
      Picture(f + "obj_" + std::to_string(k) + ".tga", 30, 30);
      Picture(f + "icon_" + std::to_string(k) + ".tga", 70, 70);
      Picture(f + "hint_" + std::to_string(k) + ".tga", 100, 60);
    }
  }
  void Play(CMinigameMagnateOffice& g) {
    g.Load();
    g.Start();
    // Steps until state 2, the state that takes clicks, within 1.5 s.
    for (int i = 0; i < 60 && g.state != 2; ++i) g.Update(0.025f);
    ASSERT_EQ(g.state, 2);
  }
  // The key defaults to 1; button 2 returns a carried object to the panel.
  static void Click(CMinigameMagnateOffice& g, int x, int y, uint32_t key = 1) {
    g.OnMouseMove(0, At(x, y));
    g.OnKeyDown(key, At(x, y));
  }
  // Clicks the centre of icon k. For k = 3, x is 295, inside the icon's 260 to 330, and y = 560 is
  // inside 525 to 595.
  static void Pick(CMinigameMagnateOffice& g, int k) { Click(g, 50 + 70 * k + 35, 560); }
};

TEST_F(PlaceTest, BothGamesData) {
  OfficeData();
  const std::string f = "data/l6/minigame2/";
  Picture(f + "rope_ico.tga", 70, 70);
  CMinigameMagnateOffice a("a");
  CMinigameSeaWolfExamination b("b");
  EXPECT_EQ(a.Load(), 0);
  EXPECT_EQ(b.Load(), 0);
  EXPECT_FLOAT_EQ(a.snapDistance, 35.0f);
  EXPECT_FLOAT_EQ(b.snapDistance, 45.0f);
  ASSERT_EQ(a.objects.count, 8);
  ASSERT_EQ(b.objects.count, 8);
  EXPECT_EQ(a.objects[7].targetX, 611);
  EXPECT_EQ(b.objects[7].targetX, 547);
  EXPECT_EQ(b.objects[0].pictureX, 106);
  EXPECT_EQ(a.objects[3].iconX, 260);
  EXPECT_EQ(a.objects[3].iconY, 525);
  EXPECT_NE(a.objects[0].icon, nullptr);
  EXPECT_NE(b.objects[0].icon, nullptr);  // rope_ico.tga
  EXPECT_STREQ(b.rulesKey, "LEVEL06_MINIGAME02_RULES");
  EXPECT_EQ(a.active, 1);
  a.Load();  // again: still eight records
  EXPECT_EQ(a.objects.count, 8);
}

TEST_F(PlaceTest, SnapDistanceIsTruncated) {
  OfficeData();
  struct Case {
    int dx, dy;
    bool placed;
  };
  // 35 exactly; 35.9 truncates to 35; 36 is out; (21, 28) is 35.
  const Case cases[] = {{35, 0, true}, {0, -35, true}, {21, 28, true}, {25, 25, true}, {36, 0, false}, {26, 25, false}};
  for (const Case& c : cases) {
    CMinigameMagnateOffice g("a");
    Play(g);
    Pick(g, 0);
    ASSERT_EQ(g.carried, 0);
    // Object 0's target is (609, 269), the first entry of the target table in
    // PlacingAllWinsThenCloses.
    Click(g, 609 + c.dx, 269 + c.dy);
    // State 3 is placed; state 2 is still carried.
    EXPECT_EQ(g.objects[0].state, c.placed ? 3 : 2) << c.dx << "," << c.dy;
    EXPECT_EQ(g.carried, c.placed ? -1 : 0);
  }
  // The four placed cases each play object_found. All six picks play inventory_pickup.
  EXPECT_EQ(SoundCount("object_found"), 4);
  EXPECT_EQ(SoundCount("inventory_pickup"), 6);
}

TEST_F(PlaceTest, PanelDropRightButtonAndOneAtATime) {
  OfficeData();
  CMinigameMagnateOffice g("a");
  Play(g);
  Pick(g, 2);
  Pick(g, 3);  // over the panel: the carried object goes back, nothing else is taken
  EXPECT_EQ(g.carried, -1);
  EXPECT_EQ(g.objects[2].state, 1);
  EXPECT_EQ(g.objects[3].state, 1);
  // Only the return plays a drop sound.
  EXPECT_EQ(SoundCount("inventory_drop"), 1);
  Pick(g, 2);
  Click(g, 300, 100);  // far and above the panel: stays carried
  EXPECT_EQ(g.carried, 2);
  // The right button puts the object back on the panel (state 1) from anywhere.
  Click(g, 300, 100, 2);
  EXPECT_EQ(g.carried, -1);
  EXPECT_EQ(g.objects[2].state, 1);
  g.Draw(1.0f);
}

TEST_F(PlaceTest, HintFadesInAndOut) {
  OfficeData();
  CMinigameMagnateOffice g("a");
  Play(g);
  g.OnMouseMove(0, At(50 + 70 * 4 + 35, 525 + 70));  // icon 4, bottom edge included
  g.Update(0.025f);
  // The hint goes from state 2 (appearing) to 4 (shown) within 0.5 s, and on leaving from 3 to 1
  // (hidden).
  EXPECT_EQ(g.objects[4].hintState, 2);
  EXPECT_EQ(SoundCount("bottom_panel_toggle"), 1);
  for (int i = 0; i < 20; ++i) g.Update(0.025f);
  EXPECT_EQ(g.objects[4].hintState, 4);
  g.Draw(1.0f);
  g.OnMouseMove(0, At(300, 100));
  g.Update(0.025f);
  EXPECT_EQ(g.objects[4].hintState, 3);
  for (int i = 0; i < 20; ++i) g.Update(0.025f);
  EXPECT_EQ(g.objects[4].hintState, 1);
  // No hint while carrying.
  Pick(g, 1);
  // While object 1 is carried, hovering icon 4 shows no hint and plays no toggle.
  g.OnMouseMove(0, At(50 + 70 * 4 + 35, 560));
  g.Update(0.025f);
  EXPECT_EQ(g.objects[4].hintState, 1);
  EXPECT_EQ(SoundCount("bottom_panel_toggle"), 1);
}

TEST_F(PlaceTest, PlacingAllWinsThenCloses) {
  OfficeData();
  const int targets[8][2] = {{609, 269}, {445, 337}, {254, 293}, {583, 166},
                             {45, 390},  {200, 434}, {48, 190},  {611, 49}};
  CMinigameMagnateOffice g("a");
  Play(g);
  for (int k = 0; k < 8; ++k) {
    Pick(g, k);
    Click(g, targets[k][0], targets[k][1]);
    EXPECT_EQ(g.objects[k].state, 3);
  }
  // Twenty steps take every placed object from state 3 to state 4.
  for (int i = 0; i < 20; ++i) g.Update(0.025f);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(g.objects[k].state, 4);
  EXPECT_EQ(g.state, 2);
  // The win comes only on the Update after all eight objects reach state 4.
  g.Update(0.025f);
  EXPECT_EQ(g.state, 3);
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN"});
  for (int i = 0; i < 182 && g.state == 3; ++i) g.Update(0.025f);
  EXPECT_EQ(g.state, 4);
  for (int i = 0; i < 42 && !g.closed; ++i) g.Update(0.025f);
  EXPECT_EQ(g.closed, 1);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(g.active, 0);
}

TEST_F(PlaceTest, SolvePlacesEveryObjectWithItsFade) {
  CMinigameSeaWolfExamination g("b");  // no pictures: nothing drawn, nothing faults
  Play(g);
  g.Solve();
  g.Draw(1.0f);
  for (int i = 0; i < 20; ++i) g.Update(0.025f);
  EXPECT_EQ(g.state, 2);
  g.Update(0.025f);
  EXPECT_EQ(g.state, 3);
  // Releasing the sprites also empties the object records.
  g.ReleaseSprites();
  EXPECT_EQ(g.objects.count, 0);
}

}  // namespace
