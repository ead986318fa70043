// The coffee machine: the chains that move each group's lit lamp, wrong presses switching the
// group off, latched buttons, clicks ignored while lamps switch, the win by reaching the target,
// the OK button's refusal text, Solve, and the cup filling.
#include "first_fixture.h"
#include "minigames/first/coffee_machine.h"
#include "world/trigger_system.h"

namespace {

class CoffeeTest : public FirstTest {
 protected:
  void SetUp() override {
    FirstTest::SetUp();
    AddText("LEVEL05_MINIGAME01_RULES", "Make coffee");
    AddText("LEVEL05_MINIGAME01_RULES2", "Not like that");
    AddText("LEVEL05_MINIGAME01_ButtonText09", "OK");
    AddFont(20);
    const char* files[] = {"5_mg_back.jpg",
                           "5_mg_lamp_on.tga",
                           "5_mg_butt_a.tga",
                           "5_mg_butt_sugar-min_a.tga",
                           "5_mg_butt_sugar-plus_a.tga",
                           "5_mg_butt_ok-a.tga",
                           "5_mg_cup-0.tga",
                           "5_mg_cup-1.tga",
                           "5_mg_cup-2.tga",
                           "5_mg_cup-3.tga",
                           "5_mg_tap.tga"};
    for (const char* f : files) Picture(std::string("data/l5/minigame1/") + f, 20, 20);
    Picture("data/l5/minigame1/coffee.tga", 10, 40);
    Picture("data/l5/minigame1/5_mg_back.jpg", 20, 20, 0xFF000000u);
  }
  // Presses button b and lets its lamps finish switching.
  static void Press(CMinigameCoffeeMachine& g, int b) {
    const CCoffeeButton* e = g.elements[b];
    g.OnKeyDown(1, At(e->x + 5, e->y + 5));
    for (int i = 0; i < 30 && g.AnySwitching(); ++i) g.Update(0.025f);
  }
  static std::string Lit(const CMinigameCoffeeMachine& g) {
    std::string s;
    for (int i = 0; i < 13; ++i) s += char('0' + g.lamps[i]);
    return s;
  }
};

TEST_F(CoffeeTest, ChainsAndResets) {
  struct Case {
    std::vector<int> presses;
    const char* lamps;
  };
  const Case cases[] = {
      {{2, 1, 0, 3}, "1000000000000"},     // the left chain
      {{5, 7, 6, 4}, "0000001000000"},     // the right chain
      {{8, 9, 9, 8, 9}, "0000000000100"},  // minus, plus, plus, minus, plus
      {{2, 1, 3}, "0000000000000"},        // a wrong link switches the group off
      {{2, 1, 0, 3, 2}, "1000000000000"},  // latched buttons take no press
      {{2, 5, 1}, "0010000100000"},        // groups are independent
      {{9}, "0000000000000"},              // plus from dark does nothing
      {{8, 8}, "0000000010000"},           // minus twice: minus is latched, nothing happens
      {{8, 9, 9, 8}, "0000000001000"},     // minus on 12 moves the mark to 9
      {{2, 1, 5, 7, 6, 4, 0, 3, 8, 9, 9, 8, 9}, "1000001000100"},
  };
  for (const Case& c : cases) {
    CMinigameCoffeeMachine g("coffee");
    g.Load();
    StartPlay(g);
    for (int b : c.presses) Press(g, b);
    EXPECT_EQ(Lit(g), c.lamps) << c.presses.size() << " presses from " << c.presses[0];
  }
}

TEST_F(CoffeeTest, LatchesAndClicksWhileSwitching) {
  CMinigameCoffeeMachine g("coffee");
  g.Load();
  StartPlay(g);
  Press(g, 2);
  EXPECT_EQ(g.elements[2]->latched, 1);
  Press(g, 2);  // latched: not pressed again
  EXPECT_EQ(Lit(g), "0001000000000");
  Press(g, 3);  // wrong: the group goes dark and button 2 is free again
  EXPECT_EQ(g.elements[2]->latched, 0);
  EXPECT_EQ(Lit(g), "0000000000000");
  // A click while a lamp switches is ignored.
  g.OnKeyDown(1, At(342 + 5, 225 + 5));  // button 5
  g.Update(0.025f);
  g.OnKeyDown(1, At(342 + 5, 327 + 5));  // button 7 too early
  int steps = 1;
  while (g.AnySwitching() && steps < 100) g.Update(0.025f), ++steps;
  EXPECT_EQ(steps, 14);  // a third of a second
  EXPECT_EQ(Lit(g), "0000000100000");
  EXPECT_EQ(SoundCount("mg04_1_lamp"), 3);   // lamp 3 on and off, lamp 7 on
  EXPECT_EQ(SoundCount("mg04_1_click"), 3);  // neither the latched button nor the early click
  // Labels only click; the right button does nothing.
  g.OnKeyDown(1, At(240, 160));
  EXPECT_EQ(SoundCount("mg04_1_click"), 4);
  g.OnKeyDown(2, At(342 + 5, 327 + 5));
  EXPECT_EQ(SoundCount("mg04_1_click"), 4);
}

TEST_F(CoffeeTest, TargetWinsByItselfAndOkRefusesWrongLamps) {
  CMinigameCoffeeMachine g("coffee");
  g.Load();
  StartPlay(g);
  Press(g, 10);
  EXPECT_EQ(bubbles.back(), "Not like that");
  EXPECT_EQ(g.won, 0);
  for (int b : {2, 1, 0, 3, 5, 7, 6, 4, 8, 9, 9, 8}) Press(g, b);
  EXPECT_EQ(g.won, 0);
  g.OnKeyDown(1, At(422 + 5, 117 + 5));  // the last plus
  int steps = 0;
  while (!g.won && steps < 100) g.Update(0.025f), ++steps;
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(SoundCount("mg04_1_coffee"), 1);
  EXPECT_TRUE(effects.empty());  // the win effect comes when the cup is full
  int n = 0;
  while (g.state == 2 && n < 200) g.Update(0.025f), ++n;
  EXPECT_NEAR(n, 80, 1);
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN"});
  EXPECT_EQ(g.state, 3);
}

TEST_F(CoffeeTest, SolveAndDrawing) {
  CMinigameCoffeeMachine g("coffee");
  g.Load();
  StartPlay(g);
  g.OnKeyDown(1, At(141 + 5, 276 + 5));
  g.Solve();
  EXPECT_FALSE(g.AnySwitching());
  EXPECT_EQ(Lit(g), "1000001000100");
  g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  Steps(g, 20);
  ClearScreen();
  g.Draw(1.0f);
  EXPECT_NE(Pixel(101 + 5, 177 + 5), 0u);  // lamp 0 lit
  EXPECT_EQ(Pixel(101 + 5, 224 + 5), 0u);  // lamp 1 dark
  EXPECT_NE(Pixel(287 + 5, 438 + 5), 0u);  // the cup
  // A replay starts dark.
  g.ReleaseSprites();
  g.Load();
  EXPECT_EQ(Lit(g), "0000000000000");
  EXPECT_EQ(g.elements[2]->latched, 0);
}

using CoffeeMissingTest = FirstTest;

TEST_F(CoffeeMissingTest, NoPicturesNoWorldNoCrash) {
  g_TriggerSystem = nullptr;
  CMinigameCoffeeMachine g("coffee");
  g.Load();
  g.Start();
  Steps(g, 30);
  g.OnKeyDown(1, At(141 + 5, 276 + 5));
  EXPECT_TRUE(g.AnySwitching());
  g.Draw(1.0f);
  g_TriggerSystem = world;
}

}  // namespace
