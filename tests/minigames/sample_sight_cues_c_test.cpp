// The sample game's cues as a player sees them, drawn by the engine from the sample's own
// catalogue and pictures: the hint button's charge ring grows with the charge, the comics
// prompt's text stays on the flat of its band, the comics' captions fit their boxes and lie on
// an even panel, and the uncle's letter is written on its ruled lines, not through them.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "animation/anim_object.h"
#include "animation/animation.h"
#include "first_fixture.h"
#include "sample_sight_support.h"
#include "graphics/font.h"
#include "graphics/gr.h"
#include "graphics/sprite.h"
#include "minigames/first/uncle_letter.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "scene/bubble.h"
#include "scene/hint_box.h"
#include "scene/interface_button.h"
#include "world/trigger_system.h"

namespace {

uint32_t CuesAt(const std::vector<uint32_t>& shot, int x, int y) { return shot[size_t(y) * 800 + size_t(x)]; }

int CuesLuma(uint32_t c) { return (int((c >> 16) & 0xFF) * 3 + int((c >> 8) & 0xFF) * 6 + int(c & 0xFF)) / 10; }

class SampleStoryCuesTest : public SampleSightFixture {
 protected:
  // Enters the sample folder and loads the world's catalogues from it; false without a sample.
  bool EnterSampleWorld(const char* probe) {
    if (!EnterSample(probe)) return false;
    world->LoadResources();
    return true;
  }
  void LeaveSampleWorld() { LeaveSample(); }
};

// The hint button recharges for 20 s and draws its ring at the charge meanwhile: at a tenth,
// a half and nine tenths of the charge the bright arc covers about that share of the full
// ring, and each arc holds the one before it.
TEST_F(SampleStoryCuesTest, HintChargeRingGrowsWithTheCharge) {
  if (!EnterSampleWorld("data\\hud\\glow.tga")) GTEST_SKIP() << "no sample HUD";
  {
    CInterfaceButton hint(1);
    const int x0 = int(hint.x), y0 = int(hint.y), w = int(hint.width), h = int(hint.height);
    // The bright pixels of the ring drawn at charge t over a black screen.
    const auto arc = [&](float t) {
      ClearScreen();
      EXPECT_EQ(hint.DrawGlow(t), 1);
      const std::vector<uint32_t> shot = TakeSightShot().px;
      std::vector<bool> lit(size_t(w * h));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) lit[size_t(y * w + x)] = CuesLuma(CuesAt(shot, x0 + x, y0 + y)) > 120;
      return lit;
    };
    const auto count = [](const std::vector<bool>& v) { return int(std::count(v.begin(), v.end(), true)); };
    const std::vector<bool> full = arc(0.999f);
    ASSERT_GT(count(full), 200) << "no ring at the end of the charge";
    std::vector<bool> before(full.size(), false);
    for (float t : {0.1f, 0.5f, 0.9f}) {
      SCOPED_TRACE(t);
      const std::vector<bool> now = arc(t);
      const float share = float(count(now)) / float(count(full));
      EXPECT_NEAR(share, t, 0.1f) << "the ring does not show the charge";
      int lost = 0;
      for (size_t i = 0; i < now.size(); ++i) lost += before[i] && !now[i];
      EXPECT_EQ(lost, 0) << "the arc does not grow from the one before";
      EXPECT_GT(count(now), count(before));
      before = now;
    }
  }
  LeaveSampleWorld();
}

// The comics prompt: the band is stretched to the text's width less 50 with its caps outside,
// so the text reaches into the caps; the band stands full height (not rounded off) over every
// column of the text and a few pixels past it.
TEST_F(SampleStoryCuesTest, ComicsPromptTextStaysOnTheFlatOfItsBand) {
  if (!EnterSampleWorld("data\\hud\\prompt_l.tga")) GTEST_SKIP() << "no sample HUD";
  {
    C_Animation comic("data\\1-1.anm");
    const uint32_t fill = 0xFF00FF00u;  // a green no piece of the prompt has
    grFillRect(0, 0, 800, 600, fill);
    const std::vector<uint32_t> back = TakeSightShot().px;
    DrawComicsPrompt(1.0f, &comic);
    const std::vector<uint32_t> prompt = TakeSightShot().px;
    // The text alone, as the prompt draws it.
    grFillRect(0, 0, 800, 600, fill);
    const char16_t* text = world->GetTextByName("PRESS_ANY_KEY_FOR_COMICS");
    ASSERT_NE(text, nullptr);
    world->DrawText(3, text, 400.0f, 560.0f, 1.0f, HUD_MATERIAL_ALPHA, 0xFFFFFFFFu, 2, 0, 0);
    const std::vector<uint32_t> ink = TakeSightShot().px;
    int left = 800, right = -1, top = 600, bottom = -1;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if (SightDistance(CuesAt(ink, x, y), CuesAt(back, x, y)) > 40)
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_LE(left, right) << "the prompt's text draws nothing";
    EXPECT_GE(top, 535) << "the text stands above the band";
    EXPECT_LT(bottom, 585) << "the text hangs below the band";
    int open = 0, firstX = -1, firstY = -1;
    for (int x = left - 6; x <= right + 6; ++x)
      for (int y = 536; y < 584; ++y)
        if (SightDistance(CuesAt(prompt, x, y), CuesAt(back, x, y)) == 0 && open++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(open, 0) << "the band leaves the background open beside the text (" << left << ".." << right
                       << "), first at " << firstX << ", " << firstY;
  }
  LeaveSampleWorld();
}

// Every caption of the sample comics that stands on a panel: laid out, its lines fit the text
// box (no paragraph breaks into more lines than the box holds, nor into narrow ones), and drawn at the moment the
// comic waits for the player, every pixel of the text lies inside the panel's border and the
// panel's face around the text is one even colour (no band of the sky showing through).
TEST_F(SampleStoryCuesTest, ComicCaptionsFitTheirBoxesOnAnEvenPanel) {
  if (!EnterSampleWorld("data\\comics\\panel.tga")) GTEST_SKIP() << "no sample comics";
  const struct {
    const char* file;
    float waits;  // a time at which the caption panel is fully shown
  } comics[] = {{"data\\1-1.anm", 2.5f}, {"data\\3-1.anm", 3.0f}};
  for (const auto& c : comics) {
    SCOPED_TRACE(c.file);
    C_Animation comic(c.file);
    ASSERT_EQ(comic.Load(), S_OK);
    ASSERT_EQ(comic.LoadResources(), S_OK);
    int panels = 0;
    for (int r = 0; r < comic.GetRootCount(); ++r) {
      C_AnimationObject* panel = comic.GetRoot(r);
      if (!panel->sprite || panel->sprite->width >= 800) continue;  // the sky
      for (C_AnimationObject* caption : panel->children) {
        if (!caption->font || !caption->textKey) continue;
        ++panels;
        ASSERT_GT(caption->lines.count, 0) << caption->textKey << " has no text";
        const float lineHeight = FontLineHeight(caption->font) * caption->textScale;
        EXPECT_LE(float(caption->lines.count) * lineHeight, caption->textBoxHeight)
            << caption->textKey << " wraps into " << caption->lines.count << " lines, more than its box holds";
        // Each line fills at least half the box: no sentence is broken into narrow pieces.
        for (int i = 0; i < caption->lines.count; ++i) {
          const float width = FontTextWidth(caption->font, caption->lines[i]) * caption->textScale;
          EXPECT_LE(width, caption->textBoxWidth);
          EXPECT_GE(width * 2.0f, caption->textBoxWidth) << caption->textKey << " has a narrow line " << i;
        }

        // Drawn with and without its text over the comic's own sky.
        ClearScreen();
        comic.Draw(c.waits, 1.0f, 400.0f, 300.0f, 0);
        const std::vector<uint32_t> shown = TakeSightShot().px;
        CGraphFont* font = caption->font;
        caption->font = nullptr;
        ClearScreen();
        comic.Draw(c.waits, 1.0f, 400.0f, 300.0f, 0);
        caption->font = font;
        const std::vector<uint32_t> face = TakeSightShot().px;
        ASSERT_GT(panel->worldAlpha, 0.99f) << "the panel is not fully shown then";
        const Point2f centre = panel->GetWorldPosition(c.waits);
        // The panel's face: its picture's border scaled to the drawn size, and 2 pixels more.
        const float sx = panel->width / float(panel->sprite->width), sy = panel->height / float(panel->sprite->height);
        const int left = int(centre.x - panel->width / 2.0f + 5.0f * sx), right = int(centre.x + panel->width / 2.0f - 5.0f * sx);
        const int top = int(centre.y - panel->height / 2.0f + 5.0f * sy), bottom = int(centre.y + panel->height / 2.0f - 5.0f * sy);
        int outside = 0, text = 0, lo = 255, hi = 0;
        for (int y = 0; y < 600; ++y)
          for (int x = 0; x < 800; ++x) {
            const bool inside = x >= left && x < right && y >= top && y < bottom;
            if (SightDistance(CuesAt(shown, x, y), CuesAt(face, x, y)) > 24) {
              ++text;
              outside += !inside;
            } else if (inside) {
              lo = std::min(lo, CuesLuma(CuesAt(face, x, y)));
              hi = std::max(hi, CuesLuma(CuesAt(face, x, y)));
            }
          }
        EXPECT_GT(text, 200) << caption->textKey << " draws nothing";
        EXPECT_EQ(outside, 0) << caption->textKey << " runs off its panel's face";
        EXPECT_LE(hi - lo, 2) << "the panel's face under " << caption->textKey << " is uneven";
      }
    }
    EXPECT_GT(panels, 0) << "no caption on a panel";
  }
  LeaveSampleWorld();
}

// The uncle's letter is written in lines over ruled paper: no rule runs through the body of a
// line of the letter or of its signature, and a rule runs just under each.
TEST_F(SampleStoryCuesTest, LetterLinesStandOnTheRules) {
  if (!EnterSampleWorld("data\\l1\\paper.tga")) GTEST_SKIP() << "no sample letter";
  {
    CMinigameUncleLetter game("letter");
    game.Load();
    game.opacity = 1.0f;
    ASSERT_GT(game.lines.GetSize(), 1);
    std::vector<CSprite*> saved;
    for (int i = 0; i < game.sprites.GetSize(); ++i) saved.push_back(game.sprites[i]);
    // The writing alone, dark on white.
    for (int i = 0; i < game.sprites.GetSize(); ++i) game.sprites[i] = nullptr;
    grFillRect(0, 0, 800, 600, 0xFFFFFFFFu);
    game.Draw(1.0f);
    const std::vector<uint32_t> ink = TakeSightShot().px;
    // The sheet alone.
    game.sprites[2] = saved[2];
    game.letterColour = game.signColour = 0x00000000u;
    grFillRect(0, 0, 800, 600, 0xFFFFFFFFu);
    game.Draw(1.0f);
    const std::vector<uint32_t> sheet = TakeSightShot().px;
    for (int i = 0; i < game.sprites.GetSize(); ++i) game.sprites[i] = saved[size_t(i)];

    // Rows of the writing: its inked rows in runs; the body of a run is its rows with at least
    // a third of the run's fullest row (descenders and commas hang below it).
    std::vector<int> inked(600, 0);
    int left = 800, right = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if (CuesLuma(CuesAt(ink, x, y)) < 150) ++inked[size_t(y)], left = std::min(left, x), right = std::max(right, x);
    // Rule rows: rows where most of the written columns are darker than the sheet's face.
    const uint32_t paper = CuesAt(sheet, (left + right) / 2, 130);
    std::vector<bool> rule(600, false);
    for (int y = 0; y < 600; ++y) {
      int dark = 0;
      for (int x = left; x <= right; ++x) dark += CuesLuma(CuesAt(sheet, x, y)) + 12 < CuesLuma(paper);
      rule[size_t(y)] = dark * 2 > right - left;
    }
    ASSERT_GT(std::count(rule.begin(), rule.end(), true), 3) << "the sheet shows no rules";
    int lines = 0;
    for (int y = 0; y < 600;) {
      if (!inked[size_t(y)]) {
        ++y;
        continue;
      }
      int end = y, most = 0;
      while (end < 600 && inked[size_t(end)]) most = std::max(most, inked[size_t(end++)]);
      int bodyTop = -1, bodyBottom = -1;
      for (int r = y; r < end; ++r)
        if (inked[size_t(r)] * 3 >= most) bodyTop = bodyTop < 0 ? r : bodyTop, bodyBottom = r;
      ++lines;
      SCOPED_TRACE("writing rows " + std::to_string(bodyTop) + ".." + std::to_string(bodyBottom));
      for (int r = bodyTop; r <= bodyBottom; ++r) EXPECT_FALSE(rule[size_t(r)]) << "a rule runs through the line at " << r;
      bool under = false;
      for (int r = bodyBottom + 1; r <= bodyBottom + 4; ++r) under = under || rule[size_t(r)];
      EXPECT_TRUE(under) << "no rule under the line";
      y = end;
    }
    EXPECT_EQ(lines, game.lines.GetSize() + 1) << "the letter's lines and its signature are not told apart";
  }
  LeaveSampleWorld();
}

}  // namespace
