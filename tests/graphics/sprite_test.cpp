// The sprite registry and loading: sharing by name with reference counts, the key flag,
// alpha planes from 32-bit images and from the default alpha image, frames, grey and
// mirrored copies, the ini-driven cache, and the load failures with their message boxes.
#include <gtest/gtest.h>

#include "gfx_files.h"
#include "gfx_test_util.h"
#include "graphics/font.h"
#include "platform/log.h"
#include "support/temp_dir.h"

namespace {

// Each test gets a fresh temporary directory. TearDown releases every sprite, so registry entries
// left by one test cannot satisfy lookups in the next.
class SpriteRegistry : public ::testing::Test {
 protected:
  void TearDown() override { releaseAllSprites(); }
  // Counts the occupied registry slots. Released slots can stay in the registry as null entries,
  // so the registry count alone is not the number of live sprites.
  int liveSprites() {
    int n = 0;
    for (int i = 0; i < grRegistryCount(); ++i) n += grRegistryAt(i) != nullptr;
    return n;
  }
  TempDir dir;
};

// Loading the same path twice returns one shared sprite, and it stays findable until both
// references are released.
TEST_F(SpriteRegistry, SameFileSharedUntilTheLastRelease) {
  ASSERT_TRUE(writeTga24(dir.file("a.tga"), 2, 2, {1, 2, 3, 4}));
  const std::string path = dir.file("a.tga");
  CSprite* a = grLoadSprite(path.c_str());
  CSprite* b = grLoadSprite(path.c_str());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->width, 2);
  // After two loads the value above the lowest flag bit is 2. PictureIsNotHandedOutAsAFont sees 1
  // after a single load.
  EXPECT_EQ(grSpriteObject(a)->flags >> 1, 2u);
  grReleaseSprite(a);
  // One release of two leaves the sprite registered.
  EXPECT_EQ(grFindSprite(path.c_str()), grSpriteObject(a));
  grReleaseSprite(b);
  EXPECT_EQ(grFindSprite(path.c_str()), nullptr);
  // A null or empty name returns null instead of a sprite, and releasing null is accepted without
  // effect.
  EXPECT_EQ(grLoadSprite(nullptr), nullptr);
  EXPECT_EQ(grLoadSprite(""), nullptr);
  grReleaseSprite(nullptr);
}

// One spelling uses forward slashes and mixed case, the other backslashes and different case. Both
// must resolve to the same registry entry.
TEST_F(SpriteRegistry, SpellingsDifferingInCaseOrSlashShareOneSprite) {
  makeDirs(dir.file("Data/Obj"));
  ASSERT_TRUE(writeTga24(dir.file("Data/Obj/Cup.tga"), 1, 1, {0xFFFFFF}));
  const std::string a = dir.path() + "/Data/Obj/Cup.tga";
  const std::string b = dir.path() + "\\data\\obj\\CUP.TGA";
  CSprite* s1 = grLoadSprite(a.c_str());
  CSprite* s2 = grLoadSprite(b.c_str());
  EXPECT_EQ(s1, s2);
  grReleaseSprite(s1);
  grReleaseSprite(s2);
}

// A slot freed by a release is taken by the next load, and the registry does not grow.
TEST_F(SpriteRegistry, ReleasedSlotIsReused) {
  ASSERT_TRUE(writeTga24(dir.file("a.tga"), 1, 1, {1}));
  ASSERT_TRUE(writeTga24(dir.file("b.tga"), 1, 1, {2}));
  CSprite* a = grLoadSprite(dir.file("a.tga").c_str());
  int slot = -1;
  for (int i = 0; i < grRegistryCount(); ++i)
    if (grRegistryAt(i) == grSpriteObject(a)) slot = i;
  const int count = grRegistryCount();
  grReleaseSprite(a);
  CSprite* b = grLoadSprite(dir.file("b.tga").c_str());
  EXPECT_EQ(grRegistryAt(slot), grSpriteObject(b));
  // An unchanged count proves that b went into the old slot instead of a new one at the end.
  EXPECT_EQ(grRegistryCount(), count);
  grReleaseSprite(b);
}

// The key flag is set when a TGA, 24-bit or 16-bit, contains a zero pixel. A JPEG never gets the
// flag, even when all of its pixels are black.
TEST_F(SpriteRegistry, KeyFlagFromZeroPixelsButNeverForJpeg) {
  ASSERT_TRUE(writeTga24(dir.file("k.tga"), 2, 1, {0x000000, 0xFFFFFF}));
  ASSERT_TRUE(writeTga(dir.file("k16.tga"), 1, 1, 16, {0, 0}));
  std::vector<uint8_t> rgb(4 * 4 * 3, 0);
  // The JPEG is 4 x 4 and all zero, so it would be keyed if JPEGs were treated like TGAs.
  writeFile(dir.file("k.jpg"), encodeJpeg(4, 4, 3, rgb));
  CSprite* k = grLoadSprite(dir.file("k.tga").c_str());
  CSprite* k16 = grLoadSprite(dir.file("k16.tga").c_str());
  CSprite* j = grLoadSprite(dir.file("k.jpg").c_str());
  EXPECT_TRUE(grSpriteObject(k)->flags & SPRITE_FLAG_KEY);
  EXPECT_TRUE(grSpriteObject(k16)->flags & SPRITE_FLAG_KEY);
  EXPECT_FALSE(grSpriteObject(j)->flags & SPRITE_FLAG_KEY);
  EXPECT_EQ(j->width, 4);
  // A key pixel is transparent; the black JPEG is drawn opaque.
  SpritePtr t = makeTarget(4, 4, 0x1234);
  grDrawSprite(0, 0, k, 0);
  // The zero pixel of the keyed sprite leaves 0x1234 in place, while its white pixel lands as
  // 0xFFFF.
  EXPECT_EQ(pixelAt(t.get(), 0, 0), 0x1234);
  EXPECT_EQ(pixelAt(t.get(), 1, 0), 0xFFFF);
  grDrawSprite(0, 0, j, 0);
  // The black JPEG overwrites the same pixel with 0x0000.
  EXPECT_EQ(pixelAt(t.get(), 0, 0), 0x0000);
}

// The 32-bit image p keeps its own alpha bytes (0x40, 0xFF) even though a _p.tga exists with 7s.
// The 24-bit q takes its plane from _q.tga.
TEST_F(SpriteRegistry, ThirtyTwoBitKeepsItsAlphaOthersTakeTheDefaultAlphaImage) {
  ASSERT_TRUE(writeTga32(dir.file("p.tga"), 2, 1, {0x40FF0000, 0xFF00FF00}));
  ASSERT_TRUE(writeTga8(dir.file("_p.tga"), 2, 1, {7, 7}));
  ASSERT_TRUE(writeTga24(dir.file("q.tga"), 2, 1, {0xFF0000, 0x00FF00}));
  ASSERT_TRUE(writeTga8(dir.file("_q.tga"), 2, 1, {100, 200}));
  CSprite* p = grLoadSprite(dir.file("p.tga").c_str());
  CSprite* q = grLoadSprite(dir.file("q.tga").c_str());
  ASSERT_NE(grSpriteObject(p)->alpha, nullptr);
  EXPECT_EQ(grSpriteObject(p)->alpha[0], 0x40);
  EXPECT_EQ(grSpriteObject(p)->alpha[1], 0xFF);
  // The path of the alpha file used is kept on the sprite, next to the image it belongs to.
  EXPECT_EQ(std::string(grSpriteObject(q)->alphaFile), dir.path() + "/_q.tga");
  ASSERT_NE(grSpriteObject(q)->alpha, nullptr);
  EXPECT_EQ(grSpriteObject(q)->alpha[0], 100);
  EXPECT_EQ(grSpriteObject(q)->alpha[1], 200);
}

// The default alpha name prefixes the base name with an underscore and gives it a .tga extension,
// joined to the directory with '/'. The second call shows that backslashes earlier in the path are
// kept.
TEST_F(SpriteRegistry, DefaultAlphaName) {
  char out[256];
  grDefaultAlphaName("data/obj/cup.jpg", out, sizeof out);
  EXPECT_STREQ(out, "data/obj/_cup.tga");
  grDefaultAlphaName("data\\obj\\cup", out, sizeof out);
  EXPECT_STREQ(out, "data\\obj/_cup.tga");
}

// An alpha image whose size does not match (3 x 1 for a 2 x 2 picture) is dropped without a plane,
// and the picture still loads at its own size. A 24-bit alpha image raises a message box but still
// supplies a plane.
TEST_F(SpriteRegistry, AlphaImageOfAnotherSizeOrNotGreyIsHandled) {
  ASSERT_TRUE(writeTga24(dir.file("r.tga"), 2, 2, {1, 2, 3, 4}));
  ASSERT_TRUE(writeTga8(dir.file("_r.tga"), 3, 1, {1, 2, 3}));
  ASSERT_TRUE(writeTga24(dir.file("s.tga"), 1, 1, {1}));
  ASSERT_TRUE(writeTga24(dir.file("_s.tga"), 1, 1, {0x0000FF}));
  MessageCapture boxes;
  CSprite* r = grLoadSprite(dir.file("r.tga").c_str());
  EXPECT_EQ(grSpriteObject(r)->alpha, nullptr);  // a plane of another size is not used
  EXPECT_EQ(r->width, 2);
  EXPECT_EQ(r->height, 2);
  CSprite* s = grLoadSprite(dir.file("s.tga").c_str());
  EXPECT_TRUE(boxes.has(dir.file("_s.tga"), "Error : alpha format must be gray scale"));
  ASSERT_NE(grSpriteObject(s)->alpha, nullptr);
  EXPECT_EQ(grSpriteObject(s)->alpha[0], 0xFF);  // the first byte of each 24-bit pixel
}

// A 64 x 256 strip split into 4 frames reports a height of 256 / 4 = 64, a frame count of 4 and a
// frame time of 100.
TEST_F(SpriteRegistry, SetFramesDividesTheImage) {
  std::vector<uint32_t> rgb(64 * 256, 0x808080);
  ASSERT_TRUE(writeTga24(dir.file("f.tga"), 64, 256, rgb));
  CSprite* f = grLoadSprite(dir.file("f.tga").c_str());
  EXPECT_EQ(grSpriteGetFrameCount(f), 1);
  EXPECT_EQ(grSpriteGetFrameTime(f), 1);
  grSpriteSetFrames(f, 100, 4);
  EXPECT_EQ(f->height, 64);
  EXPECT_EQ(grSpriteGetFrameCount(f), 4);
  EXPECT_EQ(grSpriteGetFrameTime(f), 100);
  grSpriteSetFrames(f, 100, 0);  // refused count: one frame of the whole image
  EXPECT_EQ(f->height, 256);
  // Null sprites answer 0 or null instead of failing.
  EXPECT_EQ(grSpriteGetFrameCount(nullptr), 0);
  EXPECT_EQ(grSpriteGetFrameTime(nullptr), 0);
  EXPECT_EQ(grSpriteGetName(nullptr), nullptr);
}

// Every load failure shows a message box naming the file, but still returns a registered sprite of
// width 0. Every draw of that sprite leaves the target untouched.
TEST_F(SpriteRegistry, LoadFailuresShowTheirMessageAndLeaveAnEmptySprite) {
  // An 18-byte uncompressed true-colour TGA header declaring a 4 x 4, 24-bit image, followed by
  // only 3 of the 48 pixel bytes it needs.
  std::vector<uint8_t> truncated = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 24, 0, 1, 2, 3};
  writeFile(dir.file("t.tga"), truncated);
  writeFile(dir.file("x.png"), std::string("not an image"));
  // Starts with the JPEG start-of-image and APP0 markers so that it is taken for a JPEG, then
  // breaks off.
  writeFile(dir.file("c.jpg"), std::string("\xFF\xD8\xFF\xE0 broken", 12));
  TempDir logDir(true);
  // The log is closed before the loads and again before it is read, and the read expects gerr.log
  // in logDir.
  logClose();
  MessageCapture boxes;
  struct Case {
    const char* file;
    const char* caption;
  };
  // The truncated TGA and the broken JPEG are expected to show the same caption.
  const Case cases[] = {{"missing.tga", "file not found"},
                        {"x.png", "unknown file format"},
                        {"t.tga", "JPEG have progressive package"},
                        {"c.jpg", "JPEG have progressive package"}};
  // Filled with 0x4321, so any pixel written by the draws below would show in the final check.
  SpritePtr t = makeTarget(4, 4, 0x4321);
  for (const Case& c : cases) {
    const std::string path = dir.file(c.file);
    CSprite* s = grLoadSprite(path.c_str());
    ASSERT_NE(s, nullptr) << c.file;
    EXPECT_TRUE(boxes.has(path, c.caption)) << c.file;
    EXPECT_EQ(s->width, 0) << c.file;
    // The failed load still occupies a registry entry under its path.
    EXPECT_EQ(grFindSprite(path.c_str()), grSpriteObject(s));
    grDrawSprite(0, 0, s, 0);
    grDrawRegion(GR_MATERIAL_DEFAULT, 0, 0, 4, 4, s, 0, 0, 1, 1, GR_WHITE, 0);
    // Each draw entry point, whether sprite, region or triangle, is exercised on the empty sprite.
    SpriteBlt(GR_MATERIAL_DEFAULT, 0, 0, 4, 0, 4, 4, s, 0, 0, 1, 0, 1, 1, GR_WHITE, 0);
  }
  for (uint16_t p : pixelsOf(t.get())) ASSERT_EQ(p, 0x4321);
  logClose();
  // The log gets a more specific reason than the message box, together with the file's path.
  const std::string log = readFile(logDir.file("gerr.log"));
  EXPECT_NE(log.find(dir.file("t.tga")), std::string::npos);
  EXPECT_NE(log.find("truncated pixel data"), std::string::npos);
}

// A created sprite has the requested size, is locked, and has a clip rectangle ending at its width
// and height. Switching the render target to it and back lets grFillRect fill it.
TEST_F(SpriteRegistry, CreatedSpriteIsAnEmptySurface) {
  CSprite* s = grCreateSprite(8, 4, "scratch");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width, 8);
  EXPECT_EQ(s->height, 4);
  EXPECT_TRUE(grSpriteIsLocked(s));
  int x1, y1, x2, y2;
  grGetClipRect(s, x1, y1, x2, y2);
  EXPECT_EQ(x2, 8);
  EXPECT_EQ(y2, 4);
  CSprite* saved = grGetRenderTarget();
  grSetRenderTarget(s);
  grFillRect(0, 0, 8, 4, 0xFFFFFFFF);
  grSetRenderTarget(saved);
  EXPECT_EQ(pixelAt(grSpriteObject(s), 7, 3), 0xFFFF);
  grReleaseSprite(s);
}

// Flipping moves the alpha plane along with the pixels. The 24-bit colours load as 565 words: red
// 0xF800, green 0x07E0, blue 0x001F, white 0xFFFF.
TEST_F(SpriteRegistry, GreyAndFlippedCopies) {
  ASSERT_TRUE(writeTga24(dir.file("g.tga"), 2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
  ASSERT_TRUE(writeTga8(dir.file("_g.tga"), 2, 2, {1, 2, 3, 4}));
  CSprite* g = grLoadSprite(dir.file("g.tga").c_str());
  CSpriteExt* e = grSpriteObject(g);
  // -1 on x swaps the columns: row 0 becomes green, red, and alpha[0] takes the 2 from the old
  // second column.
  grSpriteFlip(g, -1, 0);
  EXPECT_EQ(pixelsOf(e), (std::vector<uint16_t>{0x07E0, 0xF800, 0xFFFF, 0x001F}));
  EXPECT_EQ(e->alpha[0], 2);
  // -1 on y then swaps the rows, bringing white, blue to the top and alpha 4 to index 0.
  grSpriteFlip(g, 0, -1);
  EXPECT_EQ(pixelsOf(e), (std::vector<uint16_t>{0xFFFF, 0x001F, 0x07E0, 0xF800}));
  EXPECT_EQ(e->alpha[0], 4);
  grSpriteToGray(g, 1, 2);  // second row only
  // The first row is outside the greyed range and keeps its white.
  EXPECT_EQ(pixelAt(e, 0, 0), 0xFFFF);
  // Grey 82 packs as red 82 >> 3 = 10, green 82 >> 2 = 20, blue 10, which gives 0x5000 + 0x0280 +
  // 0x000A = 0x528A.
  EXPECT_EQ(pixelAt(e, 1, 1), 0x528A);  // red: (248 + 0 + 0) / 3 = 82
}

// Fonts share registry entries like sprites do. Two loads and one grSpriteAddRef make three
// references, and only the third release removes the entry.
TEST_F(SpriteRegistry, FontsShareThroughTheRegistry) {
  ASSERT_TRUE(writeTga24(dir.file("f.tga"), 4, 4, std::vector<uint32_t>(16, 0xFFFFFF)));
  CGraphFont* a = grLoadFont(dir.file("f.tga").c_str());
  CGraphFont* b = grLoadFont(dir.file("f.tga").c_str());
  EXPECT_EQ(a, b);
  EXPECT_EQ(grSpriteAddRef(a), a);
  grReleaseFont(a);
  grReleaseFont(a);
  EXPECT_NE(grFindSprite(dir.file("f.tga").c_str()), nullptr);
  grReleaseFont(a);
  EXPECT_EQ(grFindSprite(dir.file("f.tga").c_str()), nullptr);
  grReleaseFont(nullptr);
}

// A 200-character name is refused by both loading and creating, which return null.
TEST_F(SpriteRegistry, TooLongNamesAreRefused) {
  std::string name(200, 'a');
  EXPECT_EQ(grLoadSprite(name.c_str()), nullptr);
  EXPECT_EQ(grCreateSprite(2, 2, name.c_str()), nullptr);
}

}  // namespace

namespace {

// Each ini section registers a sprite under the section's name. font=1 loads the image as a font
// together with its .fh file, and length and time split a 4 x 16 strip into 4 frames of height 4
// lasting 400.
TEST(SpriteCache, IniNamesSpritesFontsAndFrames) {
  TempDir dir;
  ASSERT_TRUE(writeTga24(dir.file("ball.tga"), 2, 2, {1, 2, 3, 4}));
  ASSERT_TRUE(writeTga24(dir.file("strip.tga"), 4, 16, std::vector<uint32_t>(64, 0x808080)));
  ASSERT_TRUE(writeTga24(dir.file("f.tga"), 8, 8, std::vector<uint32_t>(64, 0xFFFFFF)));
  writeFile(dir.file("f.fh"), std::string("0 8 1\n65 0 0 4 5\n"));
  const std::string ini = "[ball]\nname=" + dir.file("ball.tga") + "\n[text]\nname=" + dir.file("f.tga") +
                          "\nfont=1\n[anim]\nname=" + dir.file("strip.tga") + "\nlength=4\ntime=400\n";
  writeFile(dir.file("cache.ini"), ini);
  const std::string iniPath = dir.file("cache.ini");
  grCacheSprites(iniPath.c_str());
  CSpriteExt* ball = grFindSprite("ball");
  // The section is [text], so this lookup in capitals shows that cached names match regardless of
  // case.
  CSpriteExt* text = grFindSprite("TEXT");
  CSpriteExt* anim = grFindSprite("anim");
  ASSERT_NE(ball, nullptr);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(ball->width, 2);
  EXPECT_EQ(CGraphFont::GetHeight(static_cast<CGraphFont*>(text)), 8);
  EXPECT_EQ(anim->height, 4);
  EXPECT_EQ(anim->frameTime, 400);
  // A later load by the section name finds the cached sprite.
  CSprite* again = grLoadSprite("ball");
  EXPECT_EQ(grSpriteObject(again), ball);
  // Uncaching drops the references that the ini took. anim and text go away, while ball survives
  // on the reference added by grLoadSprite.
  grUncacheSprites(iniPath.c_str());
  EXPECT_EQ(grFindSprite("ball"), ball);  // still held by the later load
  EXPECT_EQ(grFindSprite("anim"), nullptr);
  EXPECT_EQ(grFindSprite("text"), nullptr);
  grReleaseSprite(again);
  EXPECT_EQ(grFindSprite("ball"), nullptr);
}

}  // namespace

namespace {

// A path already loaded as a picture is not returned by grLoadFont. The count of 1 shows that the
// refused font load took no reference.
TEST(SpriteCache, PictureIsNotHandedOutAsAFont) {
  TempDir dir;
  ASSERT_TRUE(writeTga24(dir.file("p.tga"), 2, 2, {1, 2, 3, 4}));
  CSprite* p = grLoadSprite(dir.file("p.tga").c_str());
  EXPECT_EQ(grLoadFont(dir.file("p.tga").c_str()), nullptr);
  EXPECT_EQ(grSpriteObject(p)->flags >> 1, 1u);
  grReleaseSprite(p);
}

}  // namespace
