// Node drawing into an off-screen target: rotated drawing, frame phases, text boxes, and the
// word wrap of node texts.
#include <gtest/gtest.h>

#include <string>

#include "anim_fixture.h"
#include "graphics/font.h"
#include "graphics/gr.h"
#include "platform/memory.h"

namespace {

// An unregistered sprite of one colour with an opaque alpha plane.
void fillSprite(CSpriteExt* s, int w, int frameH, int frames, const std::vector<uint16_t>& frameColours) {
  // frameH is the height of one frame; the frames are stacked in one pixel block, so the block
  // holds w x frameH x frames pixels.
  s->width = int16_t(w);
  s->height = int16_t(frameH);
  s->frameCount = uint16_t(frames);
  s->frameTime = 1000;
  s->pitch = uint16_t(2 * w);
  size_t n = size_t(w) * size_t(frameH) * size_t(frames);
  s->pixels = static_cast<uint16_t*>(memAlloc(n * 2));
  // Pixel i belongs to frame i / (w x frameH), and the colours repeat when there are fewer than
  // frames; with w = frameH = 8, pixel 64 is in frame 1 and gets the second colour.
  for (size_t i = 0; i < n; ++i) s->pixels[i] = frameColours[(i / size_t(w * frameH)) % frameColours.size()];
  s->ownsPixels = true;
  s->alpha = static_cast<uint8_t*>(memAlloc(n));
  // Every alpha byte is 255, so each pixel is fully opaque.
  std::memset(s->alpha, 255, n);
  s->flags = 2;
  s->clipX2 = int16_t(w);
  s->clipY2 = int16_t(frameH);
}

// Turns a square sprite, filled with colour 0, into the render target, so any nonzero pixel was
// painted by the draw under test; the destructor leaves no target set.
struct Target {
  CSpriteExt sprite;
  explicit Target(int size) {
    fillSprite(&sprite, size, size, 1, {0});
    grSetRenderTarget(grSpriteHandle(&sprite));
  }
  ~Target() { grSetRenderTarget(nullptr); }
  // The row stride is width because the pitch is two bytes per pixel.
  uint16_t at(int x, int y) const { return sprite.pixels[y * sprite.width + x]; }
  uint64_t hash() const {
    // This is an FNV-1a style hash over whole 16-bit pixels; equal images give equal hashes, so
    // tests compare images by hash.
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < sprite.width * sprite.height; ++i) h = (h ^ sprite.pixels[i]) * 1099511628211ull;
    return h;
  }
  // Bounding box of the painted pixels: x0, y0, x1, y1 (inclusive); x0 = -1 when empty.
  std::vector<int> box() const {
    // Rows are scanned top to bottom, so y0 is set once at the first painted row and y1 ends at
    // the last; x0 and x1 need a min and a max over all rows.
    int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    for (int y = 0; y < sprite.height; ++y)
      for (int x = 0; x < sprite.width; ++x)
        if (at(x, y)) {
          if (x0 < 0 || x < x0) x0 = x;
          if (y0 < 0) y0 = y;
          if (x > x1) x1 = x;
          y1 = y;
        }
    return {x0, y0, x1, y1};
  }
};

// A node drawing the sprite at (32, 32) in its own size, turned by the angle.
uint64_t drawTurned(CSpriteExt* sprite, float angle) {
  Target target(64);
  C_AnimationObject* n = visibleNode(32.0f, 32.0f, float(sprite->width), float(sprite->height));
  addFloat(n->rotation, 0.0f, angle);
  // The handle is cleared before the delete, so the node is deleted without it and the sprite
  // stays with the caller.
  n->sprite = grSpriteHandle(sprite);
  n->Draw(0.0f, 1.0f, 0.0f, 0.0f);
  n->sprite = nullptr;
  delete n;
  return target.hash();
}

// A font whose printable glyphs are 10-pixel white blocks, spaces 5 pixels, lines 10 high.
struct BlockFont {
  CGraphFont font;
  BlockFont() {
    fillSprite(&font, 10, 10, 1, {0xFFFF});
    font.clipX2 = 5;   // space advance
    font.clipY2 = 10;  // line height
    font.frameTime = 1;
    font.glyphCount = 256;
    font.glyphSource = new uint16_t[512]();
    font.glyphMetrics = new uint16_t[256]();
    for (int c = 33; c < 256; ++c) font.glyphMetrics[c] = 10;
  }
};

std::u16string widen(const char* s) {
  std::u16string out;
  for (; *s; ++s) out.push_back(char16_t(uint8_t(*s)));
  return out;
}

std::string narrow(const char16_t* s) {
  std::string out;
  for (; *s; ++s) out.push_back(char(*s));
  return out;
}

}  // namespace

TEST(AnimDraw, RotatedDrawingOnlyForPowerOfTwoSprites) {
  CSpriteExt pot, odd;
  fillSprite(&pot, 16, 8, 1, {0xFFFF});
  fillSprite(&odd, 12, 8, 1, {0xFFFF});
  // 16 x 8 has power-of-two sides and 12 x 8 does not.
  EXPECT_NE(drawTurned(&pot, 0.5f), drawTurned(&pot, 0.0f));
  EXPECT_EQ(drawTurned(&odd, 0.5f), drawTurned(&odd, 0.0f));  // drawn unrotated
  // This check shows that the odd sprite drew something, so the equality above is not just two
  // empty targets.
  EXPECT_NE(drawTurned(&odd, 0.0f), Target(64).hash());
}

TEST(AnimDraw, FramePhaseSelectsTheFrame) {
  CSpriteExt strip;
  fillSprite(&strip, 8, 8, 4, {0x001F, 0x07E0, 0xF800, 0xFFFF});
  struct Case {
    float phase;
    uint16_t colour;
  } cases[] = {{0.0f, 0x001F}, {0.3f, 0x07E0}, {0.5f, 0xF800}, {1.8f, 0xFFFF}, {-0.2f, 0xFFFF}};
  for (const Case& c : cases) {
    Target target(32);
    C_AnimationObject* n = visibleNode(16.0f, 16.0f, 8.0f, 8.0f);
    n->frameCount = 4;
    addFloat(n->framePhase, 0.0f, c.phase);
    n->sprite = grSpriteHandle(&strip);
    n->Draw(0.0f, 1.0f, 0.0f, 0.0f);
    n->sprite = nullptr;
    delete n;
    EXPECT_EQ(target.at(16, 16), c.colour) << c.phase;
  }
}

TEST(AnimDraw, NodeWithoutSizeKeysDrawsNoSpriteButItsChildren) {
  CSpriteExt block;
  fillSprite(&block, 4, 4, 1, {0xFFFF});
  Target target(32);
  C_AnimationObject* n = new C_AnimationObject();
  // The parent gets position, scale and alpha keys but no size key.
  addVec(n, n->position, 0.0f, 8.0f, 8.0f);
  addFloat(n->scale, 0.0f, 1.0f);
  addFloat(n->alpha, 0.0f, 1.0f);
  n->sprite = grSpriteHandle(&block);
  C_AnimationObject* child = visibleNode(10.0f, 10.0f, 4.0f, 4.0f);
  child->sprite = grSpriteHandle(&block);
  n->AddChild(child);
  n->Draw(0.0f, 1.0f, 0.0f, 0.0f);
  n->sprite = child->sprite = nullptr;
  delete n;
  // The child's position adds to the parent's: (8 + 10, 8 + 10) = (18, 18), and a 4-pixel sprite
  // centred there covers 16 .. 19.
  EXPECT_EQ(target.box(), (std::vector<int>{16, 16, 19, 19}));
}

TEST(AnimDraw, TextBoxAlignments) {
  struct Case {
    int alignX, alignY;
    int left, top;
  } cases[] = {{-1, -1, 50, 80}, {1, -1, 130, 80}, {0, -1, 90, 80}, {0, 1, 90, 110}, {0, 0, 90, 95}, {7, 7, 90, 95}};
  BlockFont bf;
  for (const Case& c : cases) {
    Target target(200);
    C_AnimationObject* n = visibleNode(100.0f, 100.0f);
    n->font = &bf.font;
    n->SetTextKey("TEXT");
    n->textBoxWidth = 100.0f;
    n->textBoxHeight = 40.0f;
    n->textAlignX = c.alignX;
    n->textAlignY = c.alignY;
    n->lines.Add(new char16_t[3]{u'a', u'a', 0});
    n->Draw(0.0f, 1.0f, 0.0f, 0.0f);
    n->font = nullptr;
    delete n;
    EXPECT_EQ(target.box(), (std::vector<int>{c.left, c.top, c.left + 19, c.top + 9}))
        << c.alignX << "," << c.alignY;
  }
}

TEST(AnimDraw, TextScalesWithTheNode) {
  BlockFont bf;
  Target target(200);
  // The node's scale of 2 times the text scale of 0.5 draws the glyphs at their own size.
  C_AnimationObject* n = visibleNode(100.0f, 100.0f);
  n->scale[0]->value = 2.0f;
  n->font = &bf.font;
  n->SetTextKey("TEXT");
  n->textScale = 0.5f;
  n->textAlignX = -1;
  n->textAlignY = -1;
  n->lines.Add(new char16_t[2]{u'a', 0});
  n->lines.Add(new char16_t[2]{u'a', 0});
  n->Draw(0.0f, 1.0f, 0.0f, 0.0f);
  n->font = nullptr;
  delete n;
  // Box 200 x 20 at scale 2 from (0, 90); text scale 1: two 10 x 10 lines.
  EXPECT_EQ(target.box(), (std::vector<int>{0, 90, 9, 109}));
}

TEST(AnimDraw, WordWrapTable) {
  struct Case {
    const char* what;
    const char* text;
    float bw, bh;
    std::vector<std::string> lines;
    float scale;
  } cases[] = {
      {"fits on one line", "aaaa bbbb cccc", 200, 40, {"aaaa bbbb cccc"}, 1.0f},
      {"balanced over two lines", "aaaa bbbb cccc", 100, 40, {"aaaa ", "bbbb cccc"}, 1.0f},
      {"too little height: laid out again smaller", "aaaa bbbb cccc", 50, 10, {"aaaa ", "bbbb cccc"}, 0.5f},
      {"paragraphs", "aaaa<>bbbb cccc", 100, 40, {"aaaa", "bbbb ", "cccc"}, 1.0f},
      {"runs of spaces", "aa   bb", 200, 40, {"aa bb"}, 1.0f},
      {"one long word shrinks", "abcdefghijklmnopqrst", 100, 40, {"abcdefghijklmnopqrst"}, 0.5f},
  };
  BlockFont bf;
  for (const Case& c : cases) {
    TArray<char16_t*> lines;
    float scale = 1.0f;
    std::u16string text = widen(c.text);
    // scale is in and out: it comes back as the factor the layout needed.
    animWrapText(lines, scale, &bf.font, text.c_str(), c.bw, c.bh, 1.0f);
    std::vector<std::string> got;
    for (char16_t* l : lines) got.push_back(narrow(l));
    EXPECT_EQ(got, c.lines) << c.what;
    EXPECT_FLOAT_EQ(scale, c.scale) << c.what;
    animFreeLines(lines);
  }
}

TEST(AnimDraw, WordWrapWithoutFontOrBoxLeavesTheLines) {
  BlockFont bf;
  TArray<char16_t*> lines;
  lines.Add(new char16_t[2]{u'x', 0});
  float scale = 1.0f;
  animWrapText(lines, scale, nullptr, u"abc", 100, 40, 1.0f);
  animWrapText(lines, scale, &bf.font, u"abc", 0, 40, 1.0f);
  animWrapText(lines, scale, &bf.font, u"", 100, 40, 1.0f);
  // Without a font, without a box width or without text, the existing lines stay as they are.
  EXPECT_EQ(lines.count, 1);
  bf.font.clipY2 = 0;  // a font without metrics has no line height
  animWrapText(lines, scale, &bf.font, u"abc def", 100, 40, 1.0f);
  // A zero line height clears the list instead.
  EXPECT_EQ(lines.count, 0);
  animFreeLines(lines);
}
