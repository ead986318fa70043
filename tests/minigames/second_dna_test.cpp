// The DNA comparison: the deal from the batch's random word and coords.ini, the toggle
// buttons' ten-step cycle, checks that fail and succeed, new deals keeping the count, the win
// after three matches, a check clicked during a result, inclusive hover boxes, Solve, and a
// board without pictures.
#include <string>

#include "first_fixture.h"
#include "minigames/second/dna.h"
#include "minigames/second/rand_seed_b.h"
#include "world/trigger_system.h"

namespace {

class DnaTest : public FirstTest {
 protected:
  // Builds the pictures and a coords.ini with sections Lb01..Lb32 and Rb01..Rb32. Left ball i
  // stands at (100 + i, 200 + i) and right ball i at (500 + i, 200 + i); names below 10 get a
  // leading zero.
  void Data() {
    const std::string f = "data/l5_4/minigame02/";
    Picture(f + "back.jpg", 64, 48);
    Picture(f + "button_toggle.tga", 40, 20);
    Picture(f + "button_toggle_a.tga", 40, 20);
    Picture(f + "button_check.tga", 100, 30);
    for (const char* n : {"ball_glow.tga", "ball_red.tga", "ball_blue.tga", "ball_green.tga", "ball_yellow.tga"})
      Picture(f + n, 10, 10);
    Picture(f + "check_anim.tga", 16, 64);
    Picture(f + "blank_white.jpg", 16, 16, 0xFFFFFFFFu);
    std::string ini;
    for (int i = 1; i <= 32; ++i) {
      ini += "[Lb" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "]\ncenter_x=" + std::to_string(100 + i) +
             "\ncenter_y=" + std::to_string(200 + i) + "\n";
      if (i != 7)  // right ball 7 has no section: it stands at 0, 0
        ini += "[Rb" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "]\ncenter_x=" + std::to_string(500 + i) +
               "\ncenter_y=" + std::to_string(200 + i) + "\n";
    }
    writeFile(dir.file(f + "coords.ini"), ini);
  }
  // The five toggle buttons are at fixed heights, and a point at x 300, 5 pixels below the top,
  // falls inside each 40 x 20 button.
  static uint32_t ButtonPos(int b) {
    const int y[5] = {138, 197, 255, 314, 374};
    return At(300, y[b] + 5);
  }
  // The pointer moves first so the button is hovered, then key 1 is pressed the given number of
  // times at the same spot.
  static void Press(CMinigameDNA& g, uint32_t pos, int times = 1) {
    g.OnMouseMove(0, pos);
    for (int i = 0; i < times; ++i) g.OnKeyDown(1, pos);
  }
  static void Align(CMinigameDNA& g) {
    // Each click adds 1 to the group's shift modulo 10, so (10 - shift) % 10 clicks bring it to 0.
    // For example shift 3 takes 7 clicks (3 + 7 = 10), and shift 0 takes none.
    for (int b = 0; b < 5; ++b) Press(g, ButtonPos(b), (10 - g.balls[CMinigameDNA::GroupFirst(b)]->shift) % 10);
    ASSERT_TRUE(g.Aligned());
  }
  // The check button is clicked at (210, 500), inside its box 206..306 by 495..525.
  static void Check(CMinigameDNA& g) { Press(g, At(210, 500)); }
  void Play(CMinigameDNA& g) {
    g.Load();
    g.Start();
    // The deal may take up to 100 frames (2.5 s) to reach play.
    for (int i = 0; i < 100 && g.state != 2; ++i) g.Update(0.025f);
    ASSERT_EQ(g.state, 2);
  }
};

TEST_F(DnaTest, DealFromTheRandomWordAndTheCoordinates) {
  Data();
  g_RandSeedB.setSeed(4242);
  CRandom copy;
  // A second generator with the same seed replays the draws in the order Load makes them: colours
  // first, then the five group shifts.
  copy.setSeed(4242);
  CMinigameDNA g("dna");
  ASSERT_EQ(g.Load(), 1);
  ASSERT_EQ(g.balls.count, 64);
  for (int i = 0; i < 32; ++i) {
    // Each colour is (r * 4) >> 15 for a draw r in 0..32767, giving 0..3. For example r = 20000
    // gives 80000 >> 15 = 2.
    for (int c = 0; c < 10; ++c) EXPECT_EQ(g.balls[i]->colours[c], (copy.randNext() * 4) >> 15) << i << "/" << c;
    EXPECT_EQ(g.balls[i]->x, 101 + i);
    EXPECT_EQ(g.balls[i]->y, 201 + i);
  }
  for (int grp = 0; grp < 5; ++grp) {
    // A shift is r * 9 / 32768 + 1, in 1..9 and never 0, which is why a fresh deal is never
    // aligned. For example r = 32767 gives 9.
    int s = copy.randNext() * 9 / 32768 + 1;
    for (int i = CMinigameDNA::GroupFirst(grp); i <= CMinigameDNA::GroupLast(grp); ++i) EXPECT_EQ(g.balls[i]->shift, s);
  }
  // Balls 32..63 are the right side: they copy their left partner's colours and keep shift 0.
  for (int i = 0; i < 32; ++i) {
    const DnaBall* r = g.balls[32 + i];
    EXPECT_EQ(r->shift, 0);
    for (int c = 0; c < 10; ++c) EXPECT_EQ(r->colours[c], g.balls[i]->colours[c]);
  }
  // Index 32 + 6 is Rb07, the ball left out of coords.ini.
  EXPECT_EQ(g.balls[32 + 6]->x, 0);
  EXPECT_EQ(g.balls[32 + 6]->y, 0);
  EXPECT_FALSE(g.Aligned());
  EXPECT_EQ(g.buttons.count, 5);
}

// The label buffer holds 32 characters: text of up to 31 is kept whole, and anything longer, 32 or
// 45, is cut to 31 so a terminator still fits.
TEST_F(DnaTest, CheckLabelIsCutToItsBuffer) {
  Data();
  struct Case {
    std::string text;
    size_t kept;
  };
  const Case cases[] = {{"CHECK", 5}, {std::string(31, 'B'), 31}, {std::string(32, 'C'), 31}, {std::string(45, 'D'), 31}};
  for (const Case& c : cases) {
    // The translation is reset for each case so that only this key's text is present.
    translation = "[GlobalText]\n";
    AddText("LEVEL05_4_MINIGAME02_STRCHECK", c.text.c_str());
    CMinigameDNA g("dna");
    g.Load();
    size_t n = 0;
    while (n < 32 && g.checkLabel[n]) ++n;
    EXPECT_EQ(n, c.kept) << c.text.size();
    // The first character is kept as the same code widened to char16_t.
    EXPECT_EQ(g.checkLabel[0], char16_t(c.text[0]));
  }
}

TEST_F(DnaTest, TenClicksBringAGroupBackAndHoverLightsBothSides) {
  Data();
  CMinigameDNA g("dna");
  Play(g);
  int before[64];
  for (int i = 0; i < 64; ++i) before[i] = g.balls[i]->shift;
  // Button 2 drives the group of balls 12..18. Hovering it lights the group on both sides, here
  // left 12 and right 32 + 18, but not ball 11 just outside the group.
  Press(g, ButtonPos(2));
  EXPECT_EQ(SoundCount("mg05_3_toggle"), 1);
  EXPECT_EQ(g.balls[12]->highlighted, 1);
  EXPECT_EQ(g.balls[32 + 18]->highlighted, 1);
  EXPECT_EQ(g.balls[11]->highlighted, 0);
  for (int i = 0; i < 64; ++i) {
    bool inGroup = i >= 12 && i <= 18;
    EXPECT_EQ(g.balls[i]->shift, inGroup ? (before[i] + 1) % 10 : before[i]) << i;
  }
  // Nine more clicks without moving the pointer make ten in all, which cycles the group back to
  // its shifts (10 mod 10 = 0).
  for (int k = 0; k < 9; ++k) g.OnKeyDown(1, ButtonPos(2));
  for (int i = 0; i < 64; ++i) EXPECT_EQ(g.balls[i]->shift, before[i]);
  // The push sound plays on every click, while the toggle sound plays only when the pointer enters
  // a button.
  EXPECT_EQ(SoundCount("mg05_3_push"), 10);
  EXPECT_EQ(SoundCount("mg05_3_toggle"), 1);  // only on entering
  g.Draw(1.0f);
}

TEST_F(DnaTest, HoverBoxesIncludeTheirEdges) {
  Data();
  CMinigameDNA g("dna");
  Play(g);
  struct Case {
    int x, y;
    bool toggle0, check;
  };
  // Boxes include both edges. Toggle 0 spans x 292..332 and y 138..158 (292 + 40, 138 + 20), and
  // the check button spans 206..306 by 495..525, so one pixel past either far edge is outside.
  const Case cases[] = {{292, 138, true, false}, {332, 158, true, false}, {333, 158, false, false},
                        {292, 159, false, false}, {206, 495, false, true}, {306, 525, false, true},
                        {307, 525, false, false}};
  for (const Case& c : cases) {
    g.OnMouseMove(0, At(c.x, c.y));
    EXPECT_EQ(g.buttons[0].hovered, c.toggle0 ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(g.checkHovered, c.check ? 1 : 0) << c.x << "," << c.y;
  }
}

TEST_F(DnaTest, FailedCheckShowsTheLostTextAndKeepsTheBoard) {
  Data();
  AddText("LEVEL05_4_MINIGAME02_LOST", "lost");
  CMinigameDNA g("dna");
  Play(g);
  // The shift is saved to show that a failed check leaves the board as it was.
  int shift0 = g.balls[0]->shift;
  // Colours that match while the shift does not still fail.
  for (int c = 0; c < 10; ++c) g.balls[0]->colours[c] = g.balls[32]->colours[c] = 1;
  // The click only sets checkPending; the check itself runs on the next Update.
  Check(g);
  EXPECT_EQ(g.checkPending, 1);
  g.Update(0.025f);
  EXPECT_EQ(g.state, 4);
  EXPECT_EQ(SoundCount("mg05_3_error"), 1);
  g.Draw(1.0f);
  // The result display returns to play within 41 frames, and then the lost text is shown.
  for (int i = 0; i < 41 && g.state == 4; ++i) g.Update(0.025f);
  EXPECT_EQ(g.state, 2);
  EXPECT_EQ(bubbles, std::vector<std::string>{"lost"});
  EXPECT_EQ(g.balls[0]->shift, shift0);
  EXPECT_EQ(g.matchesMade, 0);
}

TEST_F(DnaTest, ThreeMatchesWinWithNewDeals) {
  Data();
  CMinigameDNA g("dna");
  Play(g);
  for (int m = 1; m <= 3; ++m) {
    // After aligning, one Update is needed before the aligned flag is set.
    Align(g);
    g.Update(0.025f);
    EXPECT_EQ(g.aligned, 1);
    Check(g);
    g.Update(0.025f);
    EXPECT_EQ(g.state, 3);
    EXPECT_EQ(g.matchesMade, m);
    g.Draw(1.0f);
    // After each of the first two matches a new deal follows. It keeps matchesMade and the 64
    // balls but is no longer aligned.
    for (int i = 0; i < 41 && g.state == 3; ++i) g.Update(0.025f);
    if (m < 3) {
      EXPECT_EQ(g.state, 2);
      EXPECT_EQ(g.matchesMade, m);  // kept through the new deal
      EXPECT_FALSE(g.Aligned());
      EXPECT_EQ(g.balls.count, 64);
    }
  }
  EXPECT_EQ(g.state, 5);
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN"});
  EXPECT_EQ(SoundCount("mg05_3_match"), 3);
  // State 5 lasts at most 150 frames, and state 6 at most 50 more. State 7 ends the game won,
  // inactive and closed.
  for (int i = 0; i < 150 && g.state == 5; ++i) g.Update(0.025f);
  EXPECT_EQ(g.state, 6);
  for (int i = 0; i < 50 && g.state == 6; ++i) g.Update(0.025f);
  EXPECT_EQ(g.state, 7);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(g.active, 0);
  EXPECT_EQ(g.closed, 1);
}

TEST_F(DnaTest, CheckDuringAResultResolvesBackInPlay) {
  Data();
  CMinigameDNA g("dna");
  Play(g);
  // A check on the unaligned starting board fails and enters state 4.
  Check(g);
  g.Update(0.025f);
  ASSERT_EQ(g.state, 4);
  // A click during the result display is queued, not run. It resolves on the first Update back in
  // play, which fails again and plays the second error sound.
  g.OnKeyDown(1, At(210, 500));
  EXPECT_EQ(g.checkPending, 1);
  for (int i = 0; i < 41 && g.state == 4; ++i) g.Update(0.025f);
  ASSERT_EQ(g.state, 2);
  EXPECT_EQ(SoundCount("mg05_3_error"), 1);
  g.Update(0.025f);
  EXPECT_EQ(g.state, 4);
  EXPECT_EQ(SoundCount("mg05_3_error"), 2);
}

TEST_F(DnaTest, SolveDoesNothingAndMissingPicturesNeverHover) {
  CMinigameDNA g("dna");
  g.Load();  // no data: balls at 0, 0 and no pictures
  EXPECT_EQ(g.balls.count, 64);
  // On this board Solve leaves the shifts unaligned.
  g.Solve();
  EXPECT_FALSE(g.Aligned());
  g.Start();
  g.OnMouseMove(0, At(210, 500));  // zero-sized pictures: nothing to hover
  EXPECT_EQ(g.checkHovered, 0);
  // With nothing hovered, the click queues no check.
  g.OnKeyDown(1, At(210, 500));
  EXPECT_EQ(g.checkPending, 0);
  g.Update(0.025f);
  g.Draw(1.0f);
}

}  // namespace
