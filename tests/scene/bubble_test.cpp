// Text bubbles: the fade timings, the reading time, the prompt, the two bubble layouts, the
// mirrored balloon and the comics prompt's width.
#include <gtest/gtest.h>

#include "button_fixture.h"
#include "scene/bubble.h"

namespace {

using BubbleTest = HudTest;

// The fade runs at 4.0 per second, so with steps of 1/16 s each step moves alpha by 0.25. Three
// steps give 0.75, and the fourth reaches 1.0 and moves state 1 to 2. Fading out is the same in
// reverse: state 3 falls to 0.25 after three steps, then reaches 0.0 and sets done.
TEST_F(BubbleTest, FadesInAndOutInAQuarterSecond) {
  CBubbleText b;
  b.timer = 5.0f;
  // In state 0 an update leaves alpha at 0.0, even with a positive timer set.
  b.UpdateFade(0.0625f);
  EXPECT_EQ(b.state, 0);
  EXPECT_EQ(b.alpha, 0.0f);
  b.Show();
  EXPECT_EQ(b.state, 1);
  EXPECT_EQ(b.started, 1);
  // 3 × 0.0625 × 4.0 = 0.75, one step short of fully shown.
  for (int i = 0; i < 3; ++i) b.UpdateFade(0.0625f);
  EXPECT_EQ(b.state, 1);
  EXPECT_EQ(b.alpha, 0.75f);
  b.UpdateFade(0.0625f);
  EXPECT_EQ(b.state, 2);
  EXPECT_EQ(b.alpha, 1.0f);
  // A positive timer keeps it shown; it is not counted down here.
  for (int i = 0; i < 100; ++i) b.UpdateFade(0.025f);
  EXPECT_EQ(b.state, 2);
  EXPECT_EQ(b.timer, 5.0f);
  // Show is tried again in state 2 to show that it changes nothing there.
  b.Show();  // only from hidden
  EXPECT_EQ(b.state, 2);
  b.Hide();
  EXPECT_EQ(b.state, 3);
  // Fading out from 1.0: 3 × 0.25 leaves 0.25, and done stays 0 until alpha reaches 0.0.
  for (int i = 0; i < 3; ++i) b.UpdateFade(0.0625f);
  EXPECT_EQ(b.done, 0);
  EXPECT_EQ(b.alpha, 0.25f);
  b.UpdateFade(0.0625f);
  EXPECT_EQ(b.done, 1);
  EXPECT_EQ(b.alpha, 0.0f);
  b.Hide();  // only from shown
  EXPECT_EQ(b.state, 3);
}

// A timer that is zero or below in state 2 switches to state 3 and clamps the timer to 0. Alpha
// stays 1.0 on that same step.
TEST_F(BubbleTest, AnElapsedTimerStartsTheFadeOut) {
  CBubbleText b;
  b.state = 2;
  b.timer = -1.0f;
  b.UpdateFade(0.025f);
  EXPECT_EQ(b.state, 3);
  EXPECT_EQ(b.timer, 0.0f);
  EXPECT_EQ(b.alpha, 1.0f);
  b.state = 7;  // states above 3 do nothing
  b.alpha = 0.5f;
  b.UpdateFade(0.025f);
  EXPECT_EQ(b.alpha, 0.5f);
}

// The reading time is checked at three lengths: 5 and 25 characters both give 4.0 s, and 50
// characters give 6.0 s. Each text must also be kept in fullText.
TEST_F(BubbleTest, ReadingTimeFollowsTheLength) {
  // One text and the timer it should produce.
  struct Case {
    const char16_t* text;
    float timer;
  } cases[] = {{u"Short", 4.0f}, {u"0123456789012345678901234", 4.0f}, {u"01234567890123456789012345678901234567890123456789", 6.0f}};
  for (const Case& c : cases) {
    CBubbleText b;
    b.SetWrappedText(c.text);
    EXPECT_FLOAT_EQ(b.timer, c.timer);
    ASSERT_NE(b.fullText, nullptr);
    EXPECT_EQ(std::u16string(b.fullText), c.text);
  }
  CBubbleText b;
  b.SetWrappedText(u"Kept");
  // A null text leaves the previous fullText in place.
  b.SetWrappedText(nullptr);
  EXPECT_EQ(std::u16string(b.fullText), u"Kept");
}

// An empty prompt text clears prompt to null and leaves promptScale as it was. A non-empty one
// stores the text and resets promptScale to 1.0.
TEST_F(BubbleTest, PromptText) {
  CBubbleText b;
  b.promptScale = 0.5f;
  b.SetText(u"");
  EXPECT_EQ(b.prompt, nullptr);
  EXPECT_EQ(b.promptScale, 0.5f);
  b.SetText(u"Press a key");
  EXPECT_EQ(std::u16string(b.prompt), u"Press a key");
  EXPECT_EQ(b.promptScale, 1.0f);
}

// Both factory bubbles share the vertical positions and sizes of the text, prompt and box. They
// differ only in x. The speech bubble's text starts at 40 and its box at 106, and it carries a
// portrait. The text bubble's text starts at 21 and its box at 177, and it is mirrored. In both,
// the prompt sits 20 to the right of the text.
TEST_F(BubbleTest, SpeechAndTextLayouts) {
  // The catalogue text is added before the bubbles are created, because each bubble's prompt is
  // expected to hold it.
  AddText("PRESS_ANY_KEY_FOR_TEXT_BUBBLE", u"Any key");
  std::unique_ptr<CBubbleText> speech(CreateSpeechBubble("data\\hero.tga", u"Hello there"));
  std::unique_ptr<CBubbleText> text(CreateTextBubble(u"Narration"));
  // The expected x values, mirroring and portrait of one bubble.
  struct Case {
    CBubbleText* b;
    float textX, promptX, boxX;
    int mirrored;
    bool portrait;
  } cases[] = {{speech.get(), 40, 60, 106, 0, true}, {text.get(), 21, 41, 177, 1, false}};
  for (const Case& c : cases) {
    const CBubbleText& b = *c.b;
    EXPECT_EQ(b.textRect[0], c.textX);
    EXPECT_EQ(b.textRect[1], 19.0f);
    EXPECT_EQ(b.textRect[2], 436.0f);
    EXPECT_EQ(b.textRect[3], 105.0f);
    EXPECT_EQ(b.textFont, 0);
    EXPECT_EQ(b.promptRect[0], c.promptX);
    EXPECT_EQ(b.promptRect[1], 126.0f);
    EXPECT_EQ(b.promptRect[2], 406.0f);
    EXPECT_EQ(b.promptRect[3], 17.0f);
    EXPECT_EQ(b.hasPrompt, 1);
    EXPECT_EQ(std::u16string(b.prompt), u"Any key");
    EXPECT_EQ(b.box[0], c.boxX);
    EXPECT_EQ(b.box[1], 50.0f);
    EXPECT_EQ(b.box[2], 495.0f);
    EXPECT_EQ(b.box[3], 166.0f);
    EXPECT_EQ(b.mirrored, c.mirrored);
    EXPECT_EQ(b.speakerSprite != nullptr, c.portrait);
    EXPECT_EQ(b.state, 0);
    EXPECT_EQ(b.textColor.Word(), 0xFF1E2932u);
    EXPECT_EQ(b.promptColor.Word(), 0xFF51120Cu);
  }
  EXPECT_STREQ(speech->speakerSpriteFile, "data\\hero.tga");
  // An empty sprite name clears both the picture and the stored file name.
  speech->SetSprite("");
  EXPECT_EQ(speech->speakerSprite, nullptr);
  EXPECT_EQ(speech->speakerSpriteFile, nullptr);
}

// BubblePiece is checked on pieces 0 to 21 of a 495 × 166 box at x 177. Each piece has a picture
// index from 42 to 53 and lies inside the box. The mirrored piece has the same index, y and height
// and a negated width, and its offset is reflected. Piece 4 at x 377, width 119, gives (377 − 177)
// + (mx − 177) + 119 = 495, so mx is 353.
TEST_F(BubbleTest, AMirroredBalloonFillsTheSameBox) {
  const float box[4] = {177.0f, 50.0f, 495.0f, 166.0f};
  for (int i = 0; i < 22; ++i) {
    int x, y, w, h, mx, my, mw, mh;
    // The fourth argument selects mirrored (1) or plain (0).
    int t = BubblePiece(i, box, 0, &x, &y, &w, &h);
    int mt = BubblePiece(i, box, 1, &mx, &my, &mw, &mh);
    EXPECT_EQ(t, mt);
    EXPECT_GE(t, 42);
    EXPECT_LE(t, 53);
    EXPECT_EQ(my, y);
    EXPECT_EQ(mh, h);
    EXPECT_EQ(mw, -w);
    // Mirrored about the box's vertical centre line.
    EXPECT_EQ((x - 177) + (mx - 177) + w, 495) << i;
    EXPECT_GE(x, 177);
    EXPECT_LE(x + w, 177 + 495);
  }
  int x, y, w, h;
  EXPECT_EQ(BubblePiece(4, box, 0, &x, &y, &w, &h), 44);
  EXPECT_EQ(x, 377);
  EXPECT_EQ(y, 50);
  EXPECT_EQ(w, 119);
  // Index 22 is past the last piece and returns −1.
  EXPECT_EQ(BubblePiece(22, box, 0, &x, &y, &w, &h), -1);
}

// Every value shown fits width minus 50 with a floor of 1: 300 gives 250 and 52 gives 2, while 51,
// 50 and 0 all give 1.
TEST_F(BubbleTest, ComicsPromptMiddle) {
  EXPECT_EQ(ComicsPromptMiddleWidth(0), 1);
  EXPECT_EQ(ComicsPromptMiddleWidth(50), 1);
  EXPECT_EQ(ComicsPromptMiddleWidth(51), 1);
  EXPECT_EQ(ComicsPromptMiddleWidth(52), 2);
  EXPECT_EQ(ComicsPromptMiddleWidth(300), 250);
}

// No sprites are loaded here. Draw and DrawShade still return 1, and DrawComicsPrompt is called
// with a null argument.
TEST_F(BubbleTest, DrawingWithoutPicturesIsSafe) {
  CBubbleText b;
  b.alpha = 1.0f;
  b.hasPrompt = 1;
  b.SetText(u"x");
  EXPECT_EQ(b.Draw(1.0f), 1);
  EXPECT_EQ(b.DrawShade(1.0f), 1);
  DrawComicsPrompt(1.0f, nullptr);
}

}  // namespace
