// The uncle's letter: opening sound, the input flag that stays 0, the click that wins, the
// word wrap of the letter and the fitting of the signature, the layout of the lines and the
// reload after ReleaseSprites.
#include "first_fixture.h"
#include "graphics/gr.h"
#include "minigames/first/uncle_letter.h"
#include "world/catalogue_records.h"
#include "world/trigger_system.h"

namespace {

class LetterTest : public FirstTest {
 protected:
  void SetUp() override {
    FirstTest::SetUp();
    Picture("data/black01.tga", 4, 4);
    Picture("data/minigame_glow.jpg", 8, 8, 0xFF102030u);
    Picture("data/l1/paper.tga", 20, 15, 0xFFF0E0C0u);
  }
};

TEST_F(LetterTest, OpensWithItsSoundAndAClickInPlayWinsButNotDuringTheFade) {
  CMinigameUncleLetter game("letter");
  game.Load();
  EXPECT_EQ(game.helpEnabled, 0);  // no skip, no music of its own
  game.Start();
  EXPECT_EQ(SoundCount("letter_open"), 1);
  Steps(game, 5);
  game.OnKeyDown(1, At(300, 300));
  EXPECT_EQ(game.won, 0);
  EXPECT_EQ(game.state, 1);
  Steps(game, 15);
  EXPECT_EQ(game.state, 2);
  Steps(game, 2);
  EXPECT_EQ(game.inputEnabled, 0);  // the level keeps drawing its scene underneath
  game.OnKeyDown(1, At(300, 300));
  EXPECT_EQ(game.won, 1);
  Steps(game, 4);
  EXPECT_EQ(game.closed, 1);
  EXPECT_EQ(game.active, 0);
}

TEST_F(LetterTest, SignatureIsFittedToItsBox) {
  struct Case {
    int lineHeight;
    const char* sign;  // 'A' advances by 80 pixels
    float scale;
  };
  const Case cases[] = {
      {20, "AA", 1.0f},        // 160 x 20: fits
      {40, "AAAAA", 0.7975f},  // 400 wide: to exactly 319, then 31.9 high
      {80, "AAAAA", 0.4f},     // 400 wide, then 63.8 high: to exactly 32
  };
  for (const Case& c : cases) {
    AddFont(c.lineHeight);
    AddText("LEVEL01_LETTER_SIGN", c.sign);
    CMinigameUncleLetter game("letter");
    game.Load();
    EXPECT_NEAR(game.signScale, c.scale, 1e-5f) << c.lineHeight;
    float width = world->GetTextWidth(0, world->GetTextByName("LEVEL01_LETTER_SIGN")) * game.signScale;
    float height = world->GetFontHeight(0) * game.signScale;
    EXPECT_LE(width, 319.0001f);
    EXPECT_LE(height, 32.0001f);
    grReleaseFont(world->fonts[0]);
    world->fonts[0] = nullptr;
    for (int i = 0; i < world->texts.GetSize(); ++i) delete world->texts[i];
    world->texts.SetSize(0);
    translation = "[GlobalText]\n";
  }
}

TEST_F(LetterTest, LetterIsWrappedWithForcedBreaksAndLaidOutAgainOnReload) {
  AddFont(20);
  AddText("LEVEL01_LETTER_TEXT", "Dear<>nephew");
  CMinigameUncleLetter game("letter");
  game.Load();
  ASSERT_EQ(game.lines.GetSize(), 2);
  EXPECT_EQ(std::u16string(game.lines[0]), u"Dear");
  EXPECT_EQ(std::u16string(game.lines[1]), u"nephew");
  EXPECT_FLOAT_EQ(game.letterScale, 1.0f);
  game.ReleaseSprites();
  EXPECT_EQ(game.GetSprite(2), nullptr);
  game.Load();
  EXPECT_EQ(game.lines.GetSize(), 2);
  EXPECT_NE(game.GetSprite(0), nullptr);
  EXPECT_NE(game.GetSprite(1), nullptr);
  EXPECT_NE(game.GetSprite(2), nullptr);
}

TEST_F(LetterTest, WithoutWorldOnlyThePicturesAreLoadedAndDrawn) {
  CTriggerSystem* saved = g_TriggerSystem;
  g_TriggerSystem = nullptr;
  {
    CMinigameUncleLetter game("letter");
    game.Load();
    EXPECT_EQ(game.lines.GetSize(), 0);
    EXPECT_NE(game.GetSprite(2), nullptr);
    game.Start();
    Steps(game, 20);
    game.Draw(1.0f);
    EXPECT_NE(Pixel(200, 200), 0u);  // the sheet
  }
  g_TriggerSystem = saved;
  EXPECT_EQ(SoundCount("letter_open"), 0);
}

}  // namespace
