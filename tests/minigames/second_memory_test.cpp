// The memory cards: the fixed layout and partners, a right pair staying face up, a wrong pair
// turning back, the first card and face-up cards not hoverable, a third click while two turn,
// the hover-sound spacing, the flip drawn and judged, Solve and the end.
#include <string>

#include "first_fixture.h"
#include "minigames/second/memory.h"
#include "world/trigger_system.h"

namespace {

// MemoryTest drives CMinigameMemory through its states. Every card picture is 80 by 100, so
// CardPos, at the card corner plus (40, 50), is the card's centre.
class MemoryTest : public FirstTest {
 protected:
  // The back picture is 32 by 32 and every named picture is 80 by 100, under data/l9/minigame1/.
  void Data() {
    const std::string f = "data/l9/minigame1/";
    Picture(f + "back.jpg", 32, 32);
    for (const char* n : {"rev1.tga", "rev2.tga", "rev_add.tga", "savanna.tga", "ice.tga", "coral.tga", "nest.tga",
                          "bamboo.tga", "desert.tga", "log.tga", "mountain.tga", "hive.tga", "palm.tga", "monkey.tga",
                          "bird.tga", "elephant.tga", "wbear.tga", "bee.tga", "goat.tga", "panda.tga", "camel.tga",
                          "fish.tga", "beaver.tga"})
      Picture(f + n, 80, 100);
  }
  // Steps of 25 ms until state 2, the state in which cards take clicks. Sixty steps bound the wait
  // to 1.5 s, and the assertion stops the test if the state is never reached.
  void Play(CMinigameMemory& g) {
    g.Load();
    g.Start();
    for (int i = 0; i < 60 && g.state != 2; ++i) g.Update(0.025f);
    ASSERT_EQ(g.state, 2);
  }
  static uint32_t CardPos(const CMinigameMemory& g, int c) { return At(g.cardX[c] + 40, g.cardY[c] + 50); }
  // The mouse moves before the press, so the card is hovered as it would be for a player. Button 1
  // is the one that turns cards.
  static void ClickCard(CMinigameMemory& g, int c) {
    g.OnMouseMove(0, CardPos(g, c));
    g.OnKeyDown(1, CardPos(g, c));
  }
};

TEST_F(MemoryTest, LayoutAndPartnersAreAPairing) {
  Data();
  AddText("LEVEL09_MINIGAME01_RULES", "rules");
  CMinigameMemory g("mem");
  EXPECT_EQ(g.active, 1);
  // With every picture present, Load still returns 0. The test relies on that value.
  EXPECT_EQ(g.Load(), 0);
  for (int c = 0; c < 20; ++c) {
    // The pairing goes both ways: the case {0, 12} below matches, so partner[0] is 12 and
    // partner[12] is 0.
    EXPECT_EQ(g.partner[g.partner[c]], c) << c;
    EXPECT_NE(c < 10, g.partner[c] < 10) << c;  // a habitat pairs with an animal
    EXPECT_EQ(g.CardAt(float(g.cardX[c] + 40), float(g.cardY[c] + 50)), c);
  }
  // Card 0 has its corner at (24, 183). x = 104 and y = 283 still count as inside, and x = 105
  // does not.
  EXPECT_EQ(g.CardAt(24 + 80, 183 + 100), 0);  // edges included
  EXPECT_EQ(g.CardAt(24 + 81, 183), -1);
  g.Draw(1.0f);  // state 0 draws nothing
  // The first Update after Load moves state 0 to 1 and shows the rules bubble.
  g.Update(0.025f);
  EXPECT_EQ(g.state, 1);
  EXPECT_EQ(bubbles, std::vector<std::string>{"rules"});
}

TEST_F(MemoryTest, PairsJudgedAfterTheFlip) {
  Data();
  struct Case {
    int a, b;
    bool match;
  };
  // Both click orders of one pair are checked. Cards 9 and 10 lie on either side of the split
  // between habitats and animals.
  const Case cases[] = {{0, 12, true}, {12, 0, true}, {0, 13, false}, {9, 10, true}, {10, 11, false}};
  for (const Case& k : cases) {
    CMinigameMemory g("mem");
    Play(g);
    // Clears the sounds from Play, so the counts below cover only this pair.
    sounds.clear();
    ClickCard(g, k.a);
    EXPECT_EQ(g.first, k.a);
    EXPECT_EQ(g.state, 3);
    for (int i = 0; i < 13; ++i) g.Update(0.025f);  // the hover sound may play again after 0.3 s
    ClickCard(g, k.b);
    EXPECT_EQ(g.second, k.b);
    // Still in state 3 at 0.575 s after the second click, and judged by 0.625 s. Draw runs in
    // between.
    for (int i = 0; i < 23; ++i) g.Update(0.025f);
    EXPECT_EQ(g.state, 3);
    g.Draw(1.0f);
    for (int i = 0; i < 2; ++i) g.Update(0.025f);
    EXPECT_EQ(g.state, 2);
    EXPECT_EQ(g.first, -1);
    EXPECT_EQ(g.faceUp[k.a], k.match ? 1 : 0);
    EXPECT_EQ(g.faceUp[k.b], k.match ? 1 : 0);
    EXPECT_EQ(SoundCount("mg09_1_success"), k.match ? 1 : 0);
    EXPECT_EQ(SoundCount("mg09_1_turn"), k.match ? 0 : 1);
    // One push sound for each clicked card.
    EXPECT_EQ(SoundCount("mg09_1_push"), 2);
  }
}

TEST_F(MemoryTest, RightPairIsShownFaceUpOnceTheFlipPassesFourFifths) {
  Data();
  CMinigameMemory g("mem");
  Play(g);
  ClickCard(g, 3);
  ClickCard(g, 11);
  for (int i = 0; i < 20; ++i) g.Update(0.025f);  // 0.5 s > 0.48 s
  EXPECT_EQ(g.faceUp[3], 0);
  // The matched pair turns face up in Draw, not in Update: after 0.5 s of steps card 3 is still
  // down.
  g.Draw(1.0f);
  EXPECT_EQ(g.faceUp[3], 1);
  EXPECT_EQ(g.faceUp[11], 1);
}

TEST_F(MemoryTest, FirstCardFaceUpCardsAndAThirdClick) {
  Data();
  CMinigameMemory g("mem");
  Play(g);
  // Cards marked face up by hand can be neither hovered nor taken as the first card.
  g.faceUp[5] = g.faceUp[17] = 1;
  g.OnMouseMove(0, CardPos(g, 5));
  EXPECT_EQ(g.hoveredCard, -1);
  g.OnKeyDown(1, CardPos(g, 5));
  EXPECT_EQ(g.first, -1);
  ClickCard(g, 0);
  ASSERT_EQ(g.first, 0);
  ClickCard(g, 0);  // the first card again
  EXPECT_EQ(g.second, -1);
  ClickCard(g, 1);
  ASSERT_EQ(g.second, 1);
  g.OnMouseMove(0, CardPos(g, 2));
  EXPECT_EQ(g.hoveredCard, 2);
  // A third click while two cards are turning clears the hover, keeps first and second, and plays
  // no push sound.
  g.OnKeyDown(1, CardPos(g, 2));
  EXPECT_EQ(g.hoveredCard, -1);
  EXPECT_EQ(g.first, 0);
  EXPECT_EQ(g.second, 1);
  EXPECT_EQ(SoundCount("mg09_1_push"), 2);
  g.OnKeyDown(2, CardPos(g, 2));  // the right button does nothing
}

TEST_F(MemoryTest, HoverSoundAtMostEveryThreeTenths) {
  Data();
  CMinigameMemory g("mem");
  Play(g);  // more than 0.3 s since Load
  g.OnMouseMove(0, CardPos(g, 0));
  // Two cards hovered within 0.3 s give one toggle sound.
  g.OnMouseMove(0, CardPos(g, 1));
  EXPECT_EQ(SoundCount("mg09_1_toggle"), 1);
  // Thirteen steps are 0.325 s, just past the spacing.
  for (int i = 0; i < 13; ++i) g.Update(0.025f);
  g.OnMouseMove(0, CardPos(g, 1));  // the same card
  EXPECT_EQ(SoundCount("mg09_1_toggle"), 1);
  g.OnMouseMove(0, CardPos(g, 2));
  EXPECT_EQ(SoundCount("mg09_1_toggle"), 2);
}

TEST_F(MemoryTest, SolveWithOneCardTurnedStillWins) {
  Data();
  CMinigameMemory g("mem");
  Play(g);
  ClickCard(g, 0);
  ASSERT_EQ(g.state, 3);
  ASSERT_EQ(g.first, 0);
  g.Solve();
  g.Update(0.025f);
  EXPECT_EQ(g.state, 4);
  EXPECT_EQ(g.won, 1);
}

TEST_F(MemoryTest, SolveWinsInTheNextStepThenCloses) {
  Data();
  CMinigameMemory g("mem");
  Play(g);
  g.Solve();
  g.Update(0.025f);
  EXPECT_EQ(g.state, 4);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN"});
  // The bound of 182 steps is about 4.55 s in state 4. Forty-six steps are about 1.15 s for the
  // close.
  for (int i = 0; i < 182 && g.state == 4; ++i) g.Update(0.025f);
  EXPECT_EQ(g.state, 5);
  for (int i = 0; i < 46 && !g.closed; ++i) g.Update(0.025f);
  EXPECT_EQ(g.closed, 1);
  EXPECT_EQ(g.active, 0);
}

}  // namespace
