// Tips: text lines split at "<>", the click circle, the pending request that waits for its
// scene, the layout of short texts, and the clicks a tip holds back from the game.
#include "app/tips.h"

#include "app/app_services.h"
#include "app/app_world.h"
#include "app/game.h"
#include "app/game_screen.h"
#include "app_fixture.h"
#include "graphics/image.h"
#include "platform/ini.h"
#include "platform/types.h"
#include "scene/level.h"
#include "support/world_builder.h"
#include "world/action_exec.h"
#include "world/names.h"
#include "world/trigger_action.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

namespace {

constexpr int kFontH = 20;

// A font of glyphs 8 wide and kFontH high for the codes 32..127.
void writeFont(const std::string& tga) {
  const int count = 96, w = count * 8, h = kFontH;
  std::vector<uint32_t> px(size_t(w) * h, 0xFFFFFFFFu);
  cTGAImage img;
  ASSERT_EQ(img.Save(tga.c_str(), px.data(), 32, w, -h), 0);
  std::string fh = "0 " + std::to_string(kFontH) + " " + std::to_string(count) + "\n";
  for (int i = 0; i < count; ++i) fh += std::to_string(32 + i) + " " + std::to_string(i * 8) + " 0 8 0\n";
  writeFile(tga.substr(0, tga.size() - 3) + "fh", fh);
}

// A 10 x 10 white picture.
void writeSquare(const std::string& tga) {
  std::vector<uint32_t> px(100, 0xFFFFFFFFu);
  cTGAImage img;
  ASSERT_EQ(img.Save(tga.c_str(), px.data(), 32, 10, -10), 0);
}

class TipsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    makeDirs(dir.file("data"));
    writeFont(dir.file("data/tipfont.tga"));
    writeSquare(dir.file("data/corner.tga"));
    writeFile(dir.file("data/translation.ini"),
              "TIP_TWO=First line<>Second line\nTIP_THREE=One<>Two<>Three\n"
              "TIP_SIX=twenty characters...<>2<>3<>4<>5<>6\n[AllLevels]\n");
    writeFile(dir.file("data/tips.ini"),
              "[main]\nTipFont=data/tipfont.tga\nStartAlphaMes=0\nEndAlphaMes=255\nAlphaMesInc=32\n"
              "[nokey]\ntext=TIP_NOT_IN_THE_FILE\n"
              "[two]\ntext=TIP_TWO\n"
              "[three]\ntext=TIP_THREE\n"
              "[aim]\ntype=action\ntext=TIP_TWO\nTarx=100\nTary=100\nTarxs=100\nTarys=60\nCantSkip=1\n"
              "[hold]\ntype=message\ntext=TIP_TWO\nActionOnMouseUp=1\n"
              "[paused]\ntext=TIP_TWO\npause=1\n");
    iniCacheFree();
    tips.Load();
  }
  void TearDown() override {
    tips.Free();  // its sprites go before the display
    AppTest::TearDown();
  }
  cTips tips;
};

TEST_F(TipsTest, OneBreakGivesTwoLinesTheSecondOneFontHeightLower) {
  tips.Show("two", 0, nullptr);  // no world: opens at once
  ASSERT_EQ(tips.shown, 1);
  ASSERT_EQ(tips.LineCount(), 2);
  EXPECT_EQ(tips.Line(1)->x, tips.Line(0)->x);
  EXPECT_EQ(tips.Line(1)->y, tips.Line(0)->y + kFontH);
}

TEST_F(TipsTest, ThreeLinesOfATwentyPixelFontAreCentredInEightyPixels) {
  tips.Show("three", 0, nullptr);
  ASSERT_EQ(tips.LineCount(), 3);
  EXPECT_EQ(tips.textH, 0);
  // The first line would stand at WinY - 57 (no frame pictures); the block moves down by 10.
  EXPECT_EQ(tips.Line(0)->y, tips.winY - 57 + 10);
  EXPECT_EQ(tips.Line(2)->y, tips.winY - 57 + 10 + 2 * kFontH);
}

TEST_F(TipsTest, ZeroRadiusIsAQuarterOfTheTargetWidthAndTheEdgeOfTheCircleIsOutside) {
  tips.Show("aim", 0, nullptr);
  ASSERT_EQ(tips.shown, 1);
  EXPECT_EQ(tips.targetR, 25);
  EXPECT_EQ(tips.targetX, 50);  // the centre moved to the top-left corner
  EXPECT_EQ(tips.targetY, 70);
  EXPECT_EQ(tips.OnMouseDown(1, packPos(125, 100)), 0);  // on the edge: held, tip stays
  EXPECT_EQ(tips.shown, 1);
  EXPECT_EQ(tips.OnMouseDown(2, packPos(100, 100)), 0);  // other buttons are held
  EXPECT_EQ(tips.OnMouseDown(1, packPos(124, 100)), 1);  // inside: passes and closes
  EXPECT_EQ(tips.shown, 0);
}

TEST_F(TipsTest, MessageTipClosesOnAPressUnlessItWaitsForTheRelease) {
  tips.Show("two", 0, nullptr);
  EXPECT_EQ(tips.OnMouseDown(1, packPos(5, 5)), 1);
  EXPECT_EQ(tips.shown, 0);
  tips.Show("hold", 0, nullptr);
  EXPECT_EQ(tips.OnMouseDown(1, packPos(5, 5)), 0);
  EXPECT_EQ(tips.shown, 1);
}

TEST_F(TipsTest, RequestForALevelThatIsNotCurrentWaitsUntilItIsCurrentShownAndEnabled) {
  CTriggerSystem world;
  g_TriggerSystem = &world;
  CLevel* street = wbAddLevel(world, "Street", 0);
  world.currentLevel = -1;
  tips.Show("two", 0, "Street");
  EXPECT_EQ(tips.shown, 0);
  for (int i = 0; i < 20; ++i) tips.Update(25);
  EXPECT_EQ(tips.shown, 0);
  world.currentLevel = 0;
  street->shown = 1;
  tips.Update(25);
  EXPECT_EQ(tips.shown, 0);  // not enabled yet
  street->enabled = 1;
  tips.Update(25);
  EXPECT_EQ(tips.shown, 1);
  EXPECT_STREQ(tips.currentName, "two");
  g_TriggerSystem = nullptr;
}

TEST_F(TipsTest, DelayedRequestCountsDown) {
  tips.Show("two", 100, nullptr);
  tips.Update(25);
  tips.Update(25);
  tips.Update(25);
  EXPECT_EQ(tips.shown, 0);
  tips.Update(25);  // 100 ms have passed: below 1
  EXPECT_EQ(tips.shown, 1);
}

// A tip with "pause" holds a delayed request while it is shown; closing any tip, by input or
// by the world, leaves later requests free to open.
TEST_F(TipsTest, OnlyAShownPauseTipHoldsADelayedRequest) {
  tips.ParseTargetTip("paused");
  tips.Show("three", 50, nullptr);
  for (int i = 0; i < 10; ++i) tips.Update(25);
  EXPECT_STREQ(tips.currentName, "paused");  // held: the request does not count down
  tips.OnMouseDown(1, packPos(400, 300));
  for (int i = 0; i < 3; ++i) tips.Update(25);
  EXPECT_STREQ(tips.currentName, "three");
  tips.Close();
  for (const char* first : {"two", "paused"}) {
    for (bool byClick : {false, true}) {
      SCOPED_TRACE(std::string(first) + (byClick ? " closed by a click" : " closed by the world"));
      tips.ParseTargetTip(first);
      if (byClick)
        tips.OnMouseDown(1, packPos(400, 300));
      else
        tips.Close();
      ASSERT_EQ(tips.shown, 0);
      tips.Show("three", 50, nullptr);
      for (int i = 0; i < 3; ++i) tips.Update(25);
      EXPECT_EQ(tips.shown, 1);
      EXPECT_STREQ(tips.currentName, "three");
      tips.Close();
    }
  }
}

TEST_F(TipsTest, ClosingWithNoTipShownLeavesThePauseAndARequestStillCountsDown) {
  tips.Close();
  EXPECT_EQ(tips.pause, 0);
  tips.Show("two", 50, nullptr);
  tips.Update(25);
  tips.Update(25);
  EXPECT_EQ(tips.shown, 1);
}

// The shell's tips behind the world's services, over a world whose level "Street" is current
// and shown.
struct TipsInWorld {
  TipsInWorld() : saved(g_WorldServices) {
    appInstallWorldServices();
    g_TriggerSystem = &world;
    street = wbAddLevel(world, "Street");
    street->shown = 1;
    world.currentLevel = 0;
    g_Tips.Load();
  }
  ~TipsInWorld() {
    g_Tips.Free();
    g_TriggerSystem = nullptr;
    g_WorldServices = saved;
  }
  // Requests the tip "two" for Street, due in 50 ms: true when it is on screen 75 ms later.
  static bool DelayedTipOpensInTime() {
    g_Tips.Show("two", 50, "Street");
    for (int i = 0; i < 3; ++i) g_Tips.Update(25);
    return g_Tips.shown == 1 && g_Tips.currentName && std::string(g_Tips.currentName) == "two";
  }
  const WorldServices saved;
  CTriggerSystem world;
  CLevel* street = nullptr;
};

// Applying the game progress closes the tip through the world's service, with none on screen:
// a tip requested afterwards still opens when its delay has run out.
TEST_F(TipsTest, ARequestAfterTheGameProgressIsAppliedOpensInTime) {
  TipsInWorld w;
  w.world.ApplyGameProgress(0);
  EXPECT_TRUE(TipsInWorld::DelayedTipOpensInTime());
}

// A trigger's CLOSE verb closes the "pause" tip on screen through the world's service: a tip
// requested afterwards opens when its delay has run out instead of waiting for good.
TEST_F(TipsTest, APauseTipClosedByATriggerLetsADelayedRequestOpen) {
  TipsInWorld w;
  g_Tips.ParseTargetTip("paused");
  ASSERT_EQ(g_Tips.shown, 1);
  CTriggerAction close;
  close.tipName = nameDup("paused");
  close.tipVerb = nameDup("CLOSE");
  worldExecuteAction(&w.world, &close, w.street);
  EXPECT_EQ(g_Tips.shown, 0);
  EXPECT_TRUE(TipsInWorld::DelayedTipOpensInTime());
}

TEST_F(TipsTest, AKeyMissingFromTheTranslationFileGivesNoText) {
  tips.Show("nokey", 0, nullptr);
  ASSERT_EQ(tips.shown, 1);
  EXPECT_EQ(tips.LineCount(), 0);
}

// A frame of a 10 x 10 corner at the text area's top-left and a 10-pixel edge along its top,
// around a text area of six lines (40 pixels high) at (110, 110). A press inside the text area
// is held and keeps the tip; a press on the frame closes it.
TEST_F(TipsTest, TheFrameHitTestTakesCornersAndEdgesButNotTheTextArea) {
  writeFile(dir.file("data/tips.ini"),
            "[main]\nTipFont=data/tipfont.tga\nLeftUp=data/corner.tga\nSideUp=data/corner.tga\n"
            "[six]\ntype=action\ntext=TIP_SIX\nWinX=100\nWinY=100\nTarx=600\nTary=500\nTarxs=40\nTarys=40\n");
  iniCacheFree();
  tips.Load();
  tips.Show("six", 0, nullptr);
  ASSERT_EQ(tips.LineCount(), 6);
  ASSERT_EQ(tips.textH, 40);
  const int right = 110 + tips.textW, bottom = 110 + tips.textH;
  ASSERT_GT(right, 120);
  const struct {
    int x, y;
    bool hit;
  } cases[] = {{100, 100, true},
               {109, 109, true},
               {110, 100, true},
               {right - 1, 109, true},
               {110, 110, false},
               {right - 1, bottom - 1, false},
               {(110 + right) / 2, 130, false},
               {right, 100, false},
               {99, 100, false}};
  for (const auto& c : cases) EXPECT_EQ(tips.HitFrame(c.x, c.y), c.hit) << c.x << "," << c.y;
  EXPECT_EQ(tips.OnMouseDown(1, packPos(115, 130)), 0);
  EXPECT_EQ(tips.shown, 1);
  EXPECT_EQ(tips.OnMouseDown(1, packPos(105, 105)), 1);
  EXPECT_EQ(tips.shown, 0);
}

TEST_F(TipsTest, WindowAlphaRisesByItsStepUpToTheEnd) {
  tips.Show("two", 0, nullptr);
  EXPECT_EQ(tips.winAlpha, 0);
  tips.Update(25);
  EXPECT_EQ(tips.winAlpha, 32);
  for (int i = 0; i < 20; ++i) tips.Update(25);
  EXPECT_EQ(tips.winAlpha, 255);
}

TEST_F(TipsTest, TipHoldingInputSendsMouseButtonsToTheWorldAtTheNoHitPoint) {
  CTriggerSystem world;
  g_TriggerSystem = &world;
  static std::vector<std::pair<int, uint32_t>> seen;
  seen.clear();
  g_AppWorldHooks.onKeyDown = [](CTriggerSystem*, int key, uint32_t pos) {
    seen.push_back({key, pos});
    return 1;
  };
  g_Tips.Load();
  UIGame* game = new UIGame();
  push(game);
  g_Tips.Show("aim", 0, nullptr);  // opens at once: no level of that scene, but no scene given
  g_Tips.ParseTargetTip("aim");
  ASSERT_EQ(g_Tips.shown, 1);
  g_AppRoot->OnKeyDown(1, packPos(300, 300));  // outside the circle: held
  g_AppRoot->OnKeyDown(65, packPos(300, 300));  // a key: held, reaches nobody
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, 1);
  EXPECT_EQ(seen[0].second, APP_NO_POSITION);
  g_Tips.Free();
  g_TriggerSystem = nullptr;
}

}  // namespace
