// The gear train: picking and dropping gears, the chain passing rotation only through pins of
// the right size, the win on the last pin, the fixed life cycle and missing pictures.
#include <string>

#include "first_fixture.h"
#include "graphics/sprite.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/late/gears.h"
#include "minigames/register_all.h"
#include "platform/cp1251.h"

namespace {

class GearsTest : public FirstTest {
 protected:
  void Data(bool iniFile = true) {
    const std::string f = "data/l1_2/minigame02/";
    Picture(f + "back.jpg", 32, 32);
    Picture(f + "bottom.jpg", 32, 16);
    Picture(f + "pin.tga", 8, 8);
    const int sizes[4] = {200, 150, 122, 88};
    for (int s : sizes) {
      Picture(f + "gear" + std::to_string(s) + ".jpg", 16, 64);
      Picture(f + "_gear" + std::to_string(s) + ".tga", 16, 64);
    }
    if (iniFile) {
      writeFile(dir.file(f + "gears.ini"),
                "[gear200]\nframe=4\ntime=800\n[gear150]\nframe=2\ntime=400\n[gear122]\nframe=4\ntime=600\n"
                "[gear88]\nframe=1\n");
    }
  }
  // Clicks gear g up and drops it on pin p.
  static void Put(CMinigameGears& g, int gear, int pin) {
    const GearWheel& w = g.gears[gear];
    g.OnKeyDown(1, At(w.x, w.y));
    ASSERT_EQ(g.held, gear);
    g.OnMouseMove(0, At(g.pins[pin].x, g.pins[pin].y));
    g.OnKeyDown(1, At(g.pins[pin].x + 10, g.pins[pin].y + 10));
    ASSERT_EQ(g.held, -1);
    ASSERT_EQ(g.pins[pin].gear, gear);
  }
  // The right gears for pins 1 .. 6 (sizes 3, 1, 2, 1, 3, 2).
  static void Solve(CMinigameGears& g, int upToPin = 6) {
    const int gearOf[7] = {0, 5, 1, 3, 2, 6, 4};
    for (int p = 1; p <= upToPin; ++p) Put(g, gearOf[p], p);
  }
};

TEST_F(GearsTest, LoadSetsLayoutAndIniTimes) {
  Data();
  CMinigameGears g("gears");
  g.Load();
  ASSERT_EQ(g.sprites.GetSize(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_NE(g.sprites[i], nullptr) << i;
  EXPECT_EQ(g.pins[0].gear, 0);
  EXPECT_EQ(g.gears[0].turning, 1);
  EXPECT_EQ(g.pins[6].requiredSize, 2);
  EXPECT_EQ(g.gears[5].homeX, 340);
  EXPECT_EQ(g.gears[0].cycleTime, 800);
  EXPECT_EQ(g.gears[1].cycleTime, 400);
  EXPECT_EQ(g.gears[6].cycleTime, 1000);  // "time" missing for gear88: default 1000
  EXPECT_EQ(g.sprites[3]->height, 16);    // 4 frames of a 64-pixel strip
  EXPECT_EQ(g.sprites[6]->height, 64);
  EXPECT_EQ(g.gears[3].sprite, g.sprites[5]);
  EXPECT_STREQ(g.rulesKey, "LEVEL01_2_MINIGAME02_RULES");
}

TEST_F(GearsTest, FactoryRows) {
  Data();
  struct Row {
    const char* id;
    const char* track;
    int music;
  };
  const Row rows[] = {{CP1251("РасставитьШестеренки"), "ambient_director_dark", 2},
                      {CP1251("ТестоваяИгра"), nullptr, 5}};
  minigamesRegisterLateBatch();
  for (const Row& r : rows) {
    CMinigame* m = CreateMinigame(r.id);
    ASSERT_NE(dynamic_cast<CMinigameGears*>(m), nullptr) << r.music;
    if (r.track)
      EXPECT_STREQ(m->trackName, r.track);
    else
      EXPECT_EQ(m->trackName, nullptr);
    EXPECT_EQ(m->playMusicType, r.music);
    delete m;
  }
}

TEST_F(GearsTest, SolvingWinsAndEndsClosed) {
  Data();
  CMinigameGears g("gears");
  g.Load();
  StartPlay(g);
  Solve(g);
  g.Update(0.025f);
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(g.gears[g.pins[p].gear].turning, 1) << p;
  EXPECT_EQ(g.won, 1);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0], "MINIGAME_WIN");
  EXPECT_EQ(g.gears[g.pins[1].gear].direction, -1);
  Steps(g, 40);
  EXPECT_EQ(g.state, 3);
  Steps(g, 160);
  EXPECT_EQ(g.state, 4);
  Steps(g, 20);
  EXPECT_EQ(g.closed, 1);
  EXPECT_EQ(g.active, 0);
  EXPECT_EQ(g.state, 0);
}

TEST_F(GearsTest, ClickAfterWinFadesOut) {
  Data();
  CMinigameGears g("gears");
  g.Load();
  StartPlay(g);
  Solve(g);
  g.Update(0.025f);
  ASSERT_EQ(g.won, 1);
  g.OnKeyDown(2, At(0, 0));
  EXPECT_EQ(g.state, 4);
}

TEST_F(GearsTest, WrongSizeStopsTheChain) {
  Data();
  CMinigameGears g("gears");
  g.Load();
  StartPlay(g);
  Put(g, 5, 1);  // size 3: right
  Put(g, 3, 2);  // size 2 on a pin that needs 1: fits but never turns
  Put(g, 1, 3);  // size 1 on a pin that needs 2
  g.Update(0.025f);
  EXPECT_EQ(g.gears[5].turning, 1);
  EXPECT_EQ(g.gears[3].turning, 0);
  EXPECT_EQ(g.gears[1].turning, 0);
  EXPECT_EQ(g.pins[2].placedSize, 2);
}

TEST_F(GearsTest, TakingAGearOffStopsTheRest) {
  Data();
  CMinigameGears g("gears");
  g.Load();
  StartPlay(g);
  Solve(g, 4);
  g.Update(0.025f);
  EXPECT_EQ(g.gears[2].turning, 1);  // pin 4
  // Take the gear off pin 2.
  g.OnKeyDown(1, At(g.pins[2].x, g.pins[2].y));
  EXPECT_EQ(g.held, 1);
  EXPECT_EQ(g.pins[2].gear, -1);
  EXPECT_EQ(g.gears[1].pin, -1);
  EXPECT_EQ(g.gears[1].turning, 0);
  g.Update(0.025f);
  EXPECT_EQ(g.gears[3].turning, 0);
  EXPECT_EQ(g.gears[2].turning, 0);
  EXPECT_EQ(g.gears[5].turning, 1);
}

TEST_F(GearsTest, SecondLoadFreesThePinsOfTheGearsSentHome) {
  Data();
  CMinigameGears g("gears");
  g.Load();
  StartPlay(g);
  Solve(g, 3);
  g.Update(0.025f);
  ASSERT_EQ(g.gears[1].turning, 1);  // pin 2
  g.ReleaseSprites();
  g.Load();
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(g.pins[p].gear, -1) << p;
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(g.gears[k].pin, -1) << k;
    EXPECT_EQ(g.gears[k].turning, 0) << k;
  }
  EXPECT_EQ(g.pins[0].gear, 0);
  Put(g, 5, 1);  // the pin of a gear sent home takes a gear again
  g.Update(0.025f);
  EXPECT_EQ(g.gears[5].turning, 1);
}

TEST_F(GearsTest, DropPlaces) {
  Data();
  struct Case {
    int x, y;
    int held;  // expected held gear after the drop
    bool home;
  };
  const Case cases[] = {
      {300, 436, -1, true},                            // tray: home
      {300, 600, -1, true},       {10, 10, 5, false},  // away from any pin: stays held
      {435 + 35, 171, -1, false},                      // pin 1 within 36
      {435 + 36, 171, 5, false},                       // 36 is too far
  };
  for (const Case& c : cases) {
    CMinigameGears g("gears");
    g.Load();
    g.OnKeyDown(1, At(340, 540));
    ASSERT_EQ(g.held, 5);
    g.OnMouseMove(0, At(c.x, c.y));
    g.OnKeyDown(1, At(c.x, c.y));
    EXPECT_EQ(g.held, c.held) << c.x << "," << c.y;
    if (c.home) {
      EXPECT_EQ(g.gears[5].x, 340);
      EXPECT_EQ(g.gears[5].y, 540);
    }
    g.ReleaseSprites();
  }
}

TEST_F(GearsTest, OverlappingPickTakesLowerIndex) {
  Data();
  CMinigameGears g("gears");
  g.Load();
  // Gear 6 moved onto gear 1: both pick circles hold the point.
  g.gears[6].x = 210;
  g.gears[6].y = 510;
  g.OnKeyDown(1, At(210, 510));
  EXPECT_EQ(g.held, 1);
  // The driving gear can never be picked up.
  CMinigameGears h("gears");
  h.Load();
  h.OnKeyDown(1, At(530, 280));
  EXPECT_EQ(h.held, -1);
}

TEST_F(GearsTest, MissingDataDoesNotCrash) {
  CMinigameGears g("gears");
  g.Load();
  ASSERT_EQ(g.sprites.GetSize(), 7);
  EXPECT_EQ(g.gears[0].cycleTime, 0);
  StartPlay(g);
  Steps(g, 10);
  g.Draw(1.0f);
  g.ReleaseSprites();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(g.sprites[i], nullptr);
}

TEST_F(GearsTest, CloseWithoutWin) {
  Data();
  CMinigameGears g("gears");
  g.Load();
  g.Close();
  EXPECT_EQ(g.state, 0);
  StartPlay(g);
  g.Close();
  EXPECT_EQ(g.state, 3);
  Steps(g, 160 + 20);
  EXPECT_EQ(g.closed, 1);
  EXPECT_EQ(g.won, 0);
}

}  // namespace
