// What the widgets put on the screen: label lines and word wrap, sprite placement and
// mirroring, the three-piece button, the slider, the edit cursor's blink and the bounds frame.
#include <string>

#include "graphics/font.h"
#include "graphics/image.h"
#include "platform/ini.h"
#include "ui_fixture.h"

namespace {

// ARGB colours for the test images.
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;
// The same colours as the 16-bit screen holds them, for comparing with pixel(). Magenta is the
// colour the bounds frame is expected to have.
constexpr uint16_t kRed565 = 0xF800, kGreen565 = 0x07E0, kBlue565 = 0x001F, kMagenta565 = 0xF81F;

// Each test starts with the test font loaded and a black screen.
class DrawTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    writeTestFont("font.tga");
    font = grLoadFont("font.tga");
    // Black fills as 0 in RGB565, so any non-zero pixel was drawn by the test.
    clearScreen();
  }
  void TearDown() override {
    // The font is released before the base TearDown shuts the display down.
    grReleaseFont(font);
    UiTest::TearDown();
  }
  // Rows [y0, y1) of columns [x0, x1) that hold any lit pixel.
  std::vector<int> litRows(int x0, int x1, int y0, int y1) {
    std::vector<int> rows;
    for (int yy = y0; yy < y1; ++yy)
      for (int xx = x0; xx < x1; ++xx)
        if (pixel(xx, yy)) {
          rows.push_back(yy);
          // Stops at the first lit pixel, so each row is listed once, in ascending order.
          break;
        }
    return rows;
  }
  // The rightmost lit column in the rows [y0, y1), -1 when none.
  int lastLitColumn(int y0, int y1) {
    // Starts at column 799, the right edge of the 800-wide screen, and walks left, so the first
    // hit is the rightmost lit column.
    for (int xx = 799; xx >= 0; --xx)
      for (int yy = y0; yy < y1; ++yy)
        if (pixel(xx, yy)) return xx;
    return -1;
  }
  CGraphFont* font = nullptr;
};

TEST_F(DrawTest, LabelLinesBreakAtTheMarkTwoFontHeightsApart) {
  UIWndSprite w;
  uiSetFont(&w, font);
  w.x = 100;
  w.y = 100;
  w.xalign = -1;
  w.yalign = -1;
  w.SetTextA("AB<>CD");
  w.Draw();
  // Columns 100..111 cover exactly two 6-pixel glyphs.
  std::vector<int> rows = litRows(100, 112, 90, 140);
  ASSERT_FALSE(rows.empty());
  EXPECT_GE(rows.front(), 100);
  EXPECT_LT(rows.back(), 100 + 3 * kLineH);
  EXPECT_TRUE(litRows(100, 112, 100, 100 + kLineH).size() > 0);
  // The empty band between the two text bands shows the second line starting two line heights
  // down.
  EXPECT_TRUE(litRows(100, 112, 100 + kLineH, 100 + 2 * kLineH).empty());
  EXPECT_TRUE(litRows(100, 112, 100 + 2 * kLineH, 100 + 3 * kLineH).size() > 0);
  // The mark itself is not drawn: each line is two glyphs wide.
  EXPECT_EQ(lastLitColumn(100, 100 + kLineH), 100 + 2 * kGlyphW - 2);
  EXPECT_EQ(lastLitColumn(100 + 2 * kLineH, 100 + 3 * kLineH), 100 + 2 * kGlyphW - 2);
}

TEST_F(DrawTest, LabelAnchorsFollowTheAlignments) {
  // With a 60 x 20 box and "MM" 12 x 8, centring gives left 200 + (60-12)/2 = 224 and top 200 +
  // (20-8)/2 = 206. Right alignment gives 248 and 212.
  struct Case {
    int xalign, yalign;
    int wantLeft, wantTop;
  } cases[] = {
      {-1, -1, 200, 200},
      {0, 0, 200 + 30 - 6, 200 + 10 - 4},
      {1, 1, 200 + 60 - 12, 200 + 20 - 8},
  };
  for (const Case& c : cases) {
    clearScreen();
    UIWndSprite w;
    uiSetFont(&w, font);
    w.x = 200;
    w.y = 200;
    w.xs = 60;
    w.ys = 20;
    w.xalign = int8_t(c.xalign);
    w.yalign = int8_t(c.yalign);
    w.SetTextA("MM");
    w.Draw();
    std::vector<int> rows = litRows(150, 300, 150, 260);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.front(), c.wantTop) << c.xalign;
    EXPECT_LT(rows.back(), c.wantTop + kLineH) << c.xalign;
    int left = -1;
    // Finds the leftmost lit column. The outer condition ends the scan once one is found.
    for (int xx = 150; xx < 300 && left < 0; ++xx)
      for (int yy = 150; yy < 260; ++yy)
        if (pixel(xx, yy)) {
          left = xx;
          break;
        }
    EXPECT_EQ(left, c.wantLeft) << c.xalign;
  }
}

TEST_F(DrawTest, StaticTextWrapsAtTheFirstSpacePastTheBox) {
  // "aaa bbb" is 40 pixels, wider than the box of 30: the line ends after it, one word over.
  UITextStatic t;
  uiSetFont(&t, font);
  t.x = 100;
  t.y = 100;
  t.xs = 30;
  t.xalign = -1;
  t.yalign = -1;
  t.SetTextA("aaa bbb ccc dd<>e");
  t.Draw();
  // The number of lit rows in each line-height band. A fourth band must stay empty because the
  // text makes three lines.
  int bands[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) bands[i] = int(litRows(100, 200, 100 + i * kLineH, 100 + (i + 1) * kLineH).size());
  EXPECT_GT(bands[0], 0);
  EXPECT_GT(bands[1], 0);
  EXPECT_GT(bands[2], 0);
  EXPECT_EQ(bands[3], 0);
  // 3*6 + 4 + 3*6 = 40 pixels. The sixth column of every glyph is clear, so the last lit column is
  // 2 before the end.
  EXPECT_EQ(lastLitColumn(100, 100 + kLineH), 100 + 40 - 2);               // "aaa bbb"
  // "ccc dd" is 18 + 4 + 12 = 34 pixels.
  EXPECT_EQ(lastLitColumn(100 + kLineH, 100 + 2 * kLineH), 100 + 34 - 2);  // "ccc dd" ends at the mark
  // A lone glyph lights columns 0..4.
  EXPECT_EQ(lastLitColumn(100 + 2 * kLineH, 100 + 3 * kLineH), 100 + 4);   // "e" after the mark
}

TEST_F(DrawTest, SpriteIsPlacedAndMirroredInItsBox) {
  // Left half red, right half green.
  std::vector<uint32_t> px(10 * 4);
  for (int yy = 0; yy < 4; ++yy)
    for (int xx = 0; xx < 10; ++xx) px[yy * 10 + xx] = xx < 5 ? kRed : kGreen;
  makeDirs("img");
  cTGAImage img;
  ASSERT_EQ(img.Save("img/half.tga", px.data(), 32, 10, -4), 0);
  struct Case {
    const char* keys;
    int probeX, probeY;
    uint16_t want;
  } cases[] = {
      {"x=200\ny=200\nxs=100\nys=50\n", 200, 200, kRed565},
      {"x=200\ny=200\nxs=100\nys=50\nxalignSpr=0\nyalignSpr=0\n", 245, 223, kRed565},
      {"x=200\ny=200\nxs=100\nys=50\nxalignSpr=0\nyalignSpr=0\n", 244, 223, 0},
      {"x=200\ny=200\nxs=100\nys=50\nxalignSpr=1\nyalignSpr=1\n", 299, 249, kGreen565},
      {"x=200\ny=200\nxs=100\nys=50\nxalignSpr=1\nyalignSpr=1\n", 290, 246, kRed565},
      {"x=200\ny=200\nxsSpr=20\nysSpr=8\n", 219, 207, kGreen565},
      {"x=200\ny=200\nxsSpr=20\nysSpr=8\nnormal_flip_x=1\n", 200, 200, kGreen565},
      {"x=200\ny=200\nxsSpr=20\nysSpr=8\nnormal_flip_x=1\n", 219, 200, kRed565},
  };
  for (const Case& c : cases) {
    clearScreen();
    // The same file name is rewritten with different keys in every round, so the cache is dropped
    // first.
    iniCacheFree();
    writeFile("s.ini", std::string("[w]\nnormal=img/half.tga\n") + c.keys);
    UIWndSprite w;
    w.Load("s.ini", "w");
    w.Draw();
    EXPECT_EQ(pixel(c.probeX, c.probeY), c.want) << c.keys << " at " << c.probeX << "," << c.probeY;
  }
  // The state sprite of the plain base is mirrored by its flip bit at the sprite's size.
  clearScreen();
  iniCacheFree();
  writeFile("s.ini", "[w]\nnormal=img/half.tga\nx=10\ny=10\nnormal_flip_x=1\n");
  UITextStatic t;
  t.Load("s.ini", "w");
  t.Draw();
  // Mirrored at its own 10 x 4 size, green starts the row at 10 and red ends it at 19.
  EXPECT_EQ(pixel(10, 10), kGreen565);
  EXPECT_EQ(pixel(19, 13), kRed565);
}

TEST_F(DrawTest, ButtonDrawsLeftStretchedMiddleAndRightPieces) {
  makeDirs("img");
  writeSolidTga("img/l.tga", 4, 6, kRed);
  writeSolidTga("img/m.tga", 2, 6, kGreen);
  writeSolidTga("img/r.tga", 4, 6, kBlue);
  writeFile("b.ini", "[b]\nx=300\ny=300\nxs=30\nnormal=img/m.tga\nleftnormal=img/l.tga\nrightnormal=img/r.tga\n");
  UIWndButtonIE b;
  b.Load("b.ini", "b");
  b.Draw();
  // The 4-pixel left piece covers 300..303 and the 4-pixel right piece covers 326..329. The
  // 2-pixel middle is stretched over the 22 columns between, which is 30 - 8.
  struct Probe {
    int px;
    uint16_t want;
  } probes[] = {{299, 0},         {300, kRed565},  {303, kRed565},  {304, kGreen565},
                {325, kGreen565}, {326, kBlue565}, {329, kBlue565}, {330, 0}};
  for (const Probe& p : probes) EXPECT_EQ(pixel(p.px, 303), p.want) << p.px;
  // The pieces are 6 rows tall, rows 300..305, so row 306 stays black.
  EXPECT_EQ(pixel(310, 306), 0);
  // Without a piece for the state, nothing of it is drawn.
  clearScreen();
  // The ini names no pieces for state 2.
  b.state = 2;
  b.Draw();
  EXPECT_EQ(pixel(300, 303), 0);
}

TEST_F(DrawTest, SliderDrawsFilledTrackEmptyTrackAndThumb) {
  makeDirs("img");
  writeSolidTga("img/empty.tga", 200, 10, 0xFF808080u);
  writeSolidTga("img/filled.tga", 200, 10, kGreen);
  writeSolidTga("img/thumb.tga", 10, 10, kBlue);
  writeFile("p.ini",
            "[bar]\nx=100\ny=300\nys=10\n0=empty\n1=filled\n2=thumb\n"
            "[empty]\nnormal=img/empty.tga\n[filled]\nnormal=img/filled.tga\n[thumb]\nnormal=img/thumb.tga\n"
            "[vbar]\nx=10\ny=100\nxs=10\nys=100\nvertical=1\n0=vempty\n1=vfilled\n"
            "[vempty]\nnormal=img/empty.tga\n[vfilled]\nnormal=img/filled.tga\n");
  UIProgress p;
  p.Load("p.ini", "bar");
  p.SetValue(0.5f);  // thumb at 105 + 95 = 200
  p.Draw();
  // Tinted drawing may scale the channels slightly: compare by channel ranges.
  auto channels = [](uint16_t v, int& r, int& g, int& b) {
    r = v >> 11;
    g = (v >> 5) & 63;
    b = v & 31;
  };
  auto green = [&](uint16_t v) {
    int r, g, b;
    channels(v, r, g, b);
    return r == 0 && b == 0 && g > 50;
  };
  auto blue = [&](uint16_t v) {
    int r, g, b;
    channels(v, r, g, b);
    return r == 0 && g == 0 && b > 25;
  };
  // 0x808080 is about 16, 32 and 16 in these fields. The ranges leave room for tinting.
  auto grey = [&](uint16_t v) {
    int r, g, b;
    channels(v, r, g, b);
    return r >= 12 && r <= 17 && g >= 26 && g <= 33 && b >= 12 && b <= 17;
  };
  // The thumb covers 195..204. The filled track is left of it and the empty track right of it, up
  // to the track's end at 299.
  EXPECT_TRUE(green(pixel(100, 305)));
  EXPECT_TRUE(green(pixel(194, 305)));
  EXPECT_TRUE(blue(pixel(195, 305)));
  EXPECT_TRUE(blue(pixel(204, 305)));
  EXPECT_TRUE(grey(pixel(205, 305)));
  EXPECT_TRUE(grey(pixel(299, 305)));
  EXPECT_EQ(pixel(300, 305), 0);
  EXPECT_EQ(pixel(99, 305), 0);

  UIProgress v;
  v.Load("p.ini", "vbar");
  v.SetValue(0.25f);  // the bottom quarter filled
  v.Draw();
  // A quarter of the 100 rows is 25, so rows 175..199 are filled and 100..174 are empty. This bar
  // has no thumb.
  EXPECT_TRUE(grey(pixel(12, 100)));
  EXPECT_TRUE(grey(pixel(12, 174)));
  EXPECT_TRUE(green(pixel(12, 175)));
  EXPECT_TRUE(green(pixel(12, 199)));
  EXPECT_EQ(pixel(12, 200), 0);
}

TEST_F(DrawTest, EditCursorBlinksEvery512msOfItsOwnTimer) {
  UIEditIE e;
  uiSetFont(&e, font);
  e.x = 100;
  e.y = 100;
  e.xs = 200;
  e.ys = 20;
  e.xalign = -1;
  e.yalign = -1;  // the label above the cursor's lower rows
  e.cursorColour = kRed;
  e.SetTextA("abcd");
  e.cursor = 2;
  e.state = 2;
  struct Case {
    int timer;
    int state;
    bool shown;
  } cases[] = {{0, 2, false},    {511, 2, false}, {512, 2, true},  {1023, 3, true},
               {1024, 2, false}, {1536, 2, true}, {512, 1, false}, {512, 0, false}};
  const int cx = 100 + 2 * kGlyphW;  // after the first two characters
  for (const Case& c : cases) {
    clearScreen();
    e.timer = c.timer;
    e.state = uint8_t(c.state);
    e.Draw();
    // Row 110 lies below the text's rows 100..107, so only the cursor can light it.
    EXPECT_EQ(pixel(cx + 1, 110), c.shown ? kRed565 : 0) << c.timer << " state " << c.state;
    if (c.shown) {
      // The cursor is at most 3 columns wide and spans rows 106..113.
      EXPECT_EQ(pixel(cx + 3, 110), 0);
      EXPECT_EQ(pixel(cx, 106), kRed565);
      EXPECT_EQ(pixel(cx, 113), kRed565);
      EXPECT_EQ(pixel(cx, 114), 0);
    }
  }
  // Centred text moves the cursor by half of what the text leaves free.
  clearScreen();
  e.xalign = 0;
  e.timer = 512;
  e.state = 2;
  e.Draw();
  // Four glyphs take 24 of the 200 pixels. Half of the 176 left over moves the cursor 88 right.
  EXPECT_EQ(pixel(cx + (200 - 4 * kGlyphW) / 2, 110), kRed565);
}

TEST_F(DrawTest, BoundsAreFramedOnlyInDebugMode) {
  UIWnd w;
  w.x = 50;
  w.y = 60;
  w.xs = 20;
  w.ys = 10;
  w.Draw();
  EXPECT_EQ(pixel(50, 60), 0);
  g_UIBoundsDebug = 1;
  w.Draw();
  // The frame outlines the 20 x 10 box: the top edge (60, 60) and left edge (50, 65) are lit, but
  // the inside point (60, 65) is not.
  EXPECT_EQ(pixel(50, 60), kMagenta565);
  EXPECT_EQ(pixel(60, 60), kMagenta565);
  EXPECT_EQ(pixel(50, 65), kMagenta565);
  EXPECT_EQ(pixel(60, 65), 0);
  // A disabled sprite widget draws neither itself nor its frame.
  clearScreen();
  UIWndSprite s;
  s.x = 50;
  s.y = 60;
  s.xs = 20;
  s.ys = 10;
  // No flag reset is needed between parts, because the fixture's TearDown sets g_UIBoundsDebug
  // back to 0.
  s.disabled = 1;
  s.Draw();
  EXPECT_EQ(pixel(50, 60), 0);
  s.disabled = 0;
  s.Draw();
  EXPECT_EQ(pixel(50, 60), kMagenta565);
}

}  // namespace
