// The sample's tips as the game lays them out: every frame lies on the screen, and every line
// of every tip and its portrait inside its frame. The engine places the text by the sizes of the frame pieces (it starts left of and
// above the top left piece's inner corner), so pieces of the wrong size put it outside.
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "app/game.h"
#include "app/tips.h"
#include "e2e_fixture.h"
#include "graphics/font.h"
#include "graphics/sprite.h"
#include "support/temp_dir.h"

namespace {

int width(const CSprite* s) { return s ? s->width : 0; }
int height(const CSprite* s) { return s ? s->height : 0; }

// The section names of data/tips.ini other than [main]: the tips.
std::set<std::string> tipNames(const std::string& text) {
  std::set<std::string> names;
  size_t at = 0;
  while ((at = text.find('[', at)) != std::string::npos) {
    const size_t end = text.find(']', at);
    if (end == std::string::npos) break;
    if (at == 0 || text[at - 1] == '\n') {
      const std::string name = text.substr(at + 1, end - at - 1);
      if (name != "main") names.insert(name);
    }
    at = end;
  }
  return names;
}

class SampleTips : public SamplePlaythrough {};

TEST_F(SampleTips, EveryLineLiesInsideItsFrameOnTheScreen) {
  ASSERT_EQ(start(), 1);
  ASSERT_TRUE(framesUntil("FirstScreen", 400));
  const std::set<std::string> names = tipNames(readFile("data/tips.ini"));
  ASSERT_FALSE(names.empty());
  cTips& tips = g_Tips;
  ASSERT_NE(tips.font, nullptr);
  const int fontH = CGraphFont::GetHeight(tips.font);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    tips.ParseTargetTip(name.c_str());
    ASSERT_GT(tips.LineCount(), 0);
    CSprite* const* s = tips.sprites;
    const int left = tips.winX, top = tips.winY;
    const int ax = left + width(s[cTips::LEFT_UP]), ay = top + height(s[cTips::LEFT_UP]);
    const int right = ax + tips.textW + width(s[cTips::RIGHT_UP]);
    const int bottom = ay + tips.textH + height(s[cTips::LEFT_DOWN]);
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(right, 800) << "the frame reaches past the screen";
    EXPECT_LE(bottom, 600) << "the frame reaches past the screen";
    // The portrait stands 105 pixels above the text area's bottom, at its right end.
    ASSERT_NE(tips.portrait, nullptr);
    const int px = ax + tips.textW - 48, py = ay + tips.textH - 105;
    EXPECT_GE(py, top) << "the portrait sticks out above the frame";
    EXPECT_LE(py + height(tips.portrait), bottom) << "the portrait sticks out below the frame";
    EXPECT_GE(px, left);
    EXPECT_LE(px + width(tips.portrait), right) << "the portrait sticks out right of the frame";
    for (int i = 0; i < tips.LineCount(); ++i) {
      const cTipText* line = tips.Line(i);
      const int w = CGraphFont::TextWidth(tips.font, line->text, 0xFFFFFFF);
      EXPECT_GE(line->x, left) << "line " << i;
      EXPECT_GE(line->y, top) << "line " << i;
      EXPECT_LE(line->x + w, right) << "line " << i;
      EXPECT_LE(line->y + fontH, bottom) << "line " << i;
    }
    tips.Close();
  }
}

// The column of a sprite's first frame with the most drawn (non-key) pixels.
int tallestColumn(CSprite* sprite) {
  CSpriteExt* s = grSpriteObject(sprite);
  int best = -1, bestCount = 0;
  for (int x = 0; x < s->width; ++x) {
    int count = 0;
    for (int y = 0; y < s->height; ++y)
      count += reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch)[x] != 0;
    if (count > bestCount) best = x, bestCount = count;
  }
  return best;
}

// An action tip's arrow, drawn beside its target (mirrored on the left), has its head, the
// tallest column of the picture, nearer the target than the picture's middle: it points at it.
TEST_F(SampleTips, EveryArrowPointsAtItsTarget) {
  ASSERT_EQ(start(), 1);
  ASSERT_TRUE(framesUntil("FirstScreen", 400));
  cTips& tips = g_Tips;
  CSprite* arrow = tips.sprites[cTips::ARROW];
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(grSpriteObject(arrow)->pixels, nullptr);
  const int w = arrow->width, head = tallestColumn(arrow);
  ASSERT_GE(head, 0);
  int actionTips = 0;
  for (const std::string& name : tipNames(readFile("data/tips.ini"))) {
    SCOPED_TRACE(name);
    tips.ParseTargetTip(name.c_str());
    if (tips.type == TIP_ACTION) {
      ++actionTips;
      const bool left = tips.arrowAlign == -1;
      const int x0 = left ? tips.targetX + tips.arrowDX - w : tips.targetX + tips.arrowDX + tips.targetW;
      const float headX = float(x0 + (left ? w - 1 - head : head)), middleX = float(x0) + float(w) / 2.0f;
      const float target = float(tips.targetX) + float(tips.targetW) / 2.0f;
      EXPECT_LT(std::abs(headX - target), std::abs(middleX - target)) << "the arrow points away from its target";
    }
    tips.Close();
  }
  EXPECT_GT(actionTips, 0);
}

}  // namespace
