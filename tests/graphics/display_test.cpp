// The display core headless: the screen sprite as registry entry 0 and render target, mode
// toggles, grDone freeing every sprite, the error names, the registry dump and debug text.
#include <gtest/gtest.h>

#include "gfx_files.h"
#include "gfx_test_util.h"
#include "platform/log.h"
#include "support/temp_dir.h"

namespace {

class Display : public ::testing::Test {
 protected:
  void SetUp() override {
    logClose();
    // The capture is created before grInit so the message box shown by a headless init is
    // recorded.
    boxes = std::make_unique<MessageCapture>();
    grInit(800, 600, 16, 0);
  }
  void TearDown() override {
    grDone();
    boxes.reset();
    logClose();
  }
  // dir is declared before home, so it exists before ScopedUserHome points at it. The gerr.log
  // read by the tests is in dir.
  TempDir dir{true};
  ScopedUserHome home{dir.path()};
  std::unique_ptr<MessageCapture> boxes;
};

TEST_F(Display, InitCreatesTheScreenSprite) {
  EXPECT_TRUE(grIsInited());
  EXPECT_TRUE(boxes->has("Window did't create!", "You should put GAME.INI into the projects directory"));
  CSprite* screen = grGetRenderTarget();
  ASSERT_NE(screen, nullptr);
  // The screen sprite must be registry entry 0.
  EXPECT_EQ(grRegistryAt(0), grSpriteObject(screen));
  EXPECT_EQ(screen->width, 800);
  EXPECT_EQ(screen->height, 600);
  int x1, y1, x2, y2;
  grGetClipRect(screen, x1, y1, x2, y2);
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(x2, 800);
  EXPECT_EQ(y2, 600);
  int w, h, bpp, fs;
  grGetMode(w, h, bpp, fs);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_EQ(bpp, 16);
  EXPECT_EQ(fs, 0);
  grFlip();  // no window: nothing to present, nothing breaks
}

TEST_F(Display, SecondInitTogglesOnlyTheMode) {
  ASSERT_TRUE(writeTga24(dir.file("a.tga"), 1, 1, {0xFFFFFF}));
  CSprite* a = grLoadSprite(dir.file("a.tga").c_str());
  CSprite* screen = grGetRenderTarget();
  const size_t before = boxes->count();
  // Identical arguments leave everything as it was, so no new message box appears.
  grInit(800, 600, 16, 0);
  EXPECT_EQ(boxes->count(), before);  // identical arguments: nothing happens
  // Changing only the full-screen flag keeps the render target and the loaded sprites.
  grInit(800, 600, 16, 1);
  int w, h, bpp, fs;
  grGetMode(w, h, bpp, fs);
  EXPECT_EQ(fs, 1);
  EXPECT_EQ(grGetRequestedFullScreen(), 1);
  EXPECT_EQ(grGetRenderTarget(), screen);
  EXPECT_EQ(grFindSprite(dir.file("a.tga").c_str()), grSpriteObject(a));
  EXPECT_EQ(a->width, 1);
}

TEST_F(Display, DoneFreesAndLogsEverySprite) {
  g_LogEnabled = 1;
  ASSERT_TRUE(writeTga24(dir.file("a.tga"), 1, 1, {0xFFFFFF}));
  CSprite* a = grLoadSprite(dir.file("a.tga").c_str());
  // A second load of the same file still gets freed by grDone.
  grLoadSprite(dir.file("a.tga").c_str());  // two references: still freed
  ASSERT_NE(a, nullptr);
  // TearDown calls grDone again, so a second call after this one must be harmless.
  grDone();
  g_LogEnabled = 0;
  EXPECT_FALSE(grIsInited());
  EXPECT_EQ(grGetRenderTarget(), nullptr);
  EXPECT_EQ(grRegistryCount(), 0);
  int w, h, bpp, fs;
  grGetMode(w, h, bpp, fs);
  EXPECT_EQ(w, 0);
  logClose();
  const std::string log = readFile(dir.file("gerr.log"));
  EXPECT_NE(log.find("grDone() : " + dir.file("a.tga")), std::string::npos);
}

TEST_F(Display, RegistryDump) {
  ASSERT_TRUE(writeTga24(dir.file("b.tga"), 3, 2, std::vector<uint32_t>(6, 0xFFFFFF)));
  grLoadSprite(dir.file("b.tga").c_str());
  grDBGOut();
  logClose();
  const std::string log = readFile(dir.file("gerr.log"));
  EXPECT_NE(log.find("\n---------------------- grDBGOut : START ----------------------\n"), std::string::npos);
  // The screen sprite has no file name, so only its size is listed.
  EXPECT_NE(log.find("Sprite[0]: 800x600 \n"), std::string::npos);
  EXPECT_NE(log.find("Sprite[1]: 3x2 " + dir.file("b.tga") + "\n"), std::string::npos);
  EXPECT_NE(log.find("---------------------- grDBGOut : FINISH ----------------------\n"), std::string::npos);
}

TEST_F(Display, DebugTextDrawsInItsColourAndClips) {
  CSpriteExt* screen = grSpriteObject(grGetRenderTarget());
  // An alpha of 0 still draws, in opaque red 0xF800.
  grDrawText(10, 10, "Hi 42", 0x00FF0000);
  int red = 0, other = 0;
  for (uint16_t p : pixelsOf(screen)) {
    red += p == 0xF800;
    other += p != 0 && p != 0xF800;
  }
  EXPECT_GT(red, 20);
  EXPECT_EQ(other, 0);
  // Text far outside the screen or running past its edge must only be clipped.
  grDrawText(-50000, 795, "clipped text far away", 0x00FFFFFF);
  grDrawText(795, 595, "WWWW", 0x00FFFFFF);
}

TEST(DisplayErrors, ErrorNames) {
  EXPECT_STREQ(grDDErrorName(0), "DD_OK");
  EXPECT_STREQ(grDDErrorName(E_FAIL), "DDERR_GENERIC");
  EXPECT_STREQ(grDDErrorName(E_INVALIDARG), "DDERR_INVALIDPARAMS");
  EXPECT_STREQ(grDDErrorName(int32_t(0x88760000u | 450)), "DDERR_SURFACELOST");
  EXPECT_STREQ(grDDErrorName(int32_t(0x88760000u | 699)), "DDERR_DEVICEDOESNTOWNSURFACE");
  // An unknown code gives "not found".
  EXPECT_STREQ(grDDErrorName(12345), "not found");
}

TEST(DisplayErrors, NothingBeforeInit) {
  int w = 1, h = 1, bpp = 1, fs = 1;
  grGetMode(w, h, bpp, fs);
  // Before grInit, grGetMode reports zero for all four values.
  EXPECT_EQ(w + h + bpp + fs, 0);
  EXPECT_FALSE(grIsInited());
  grFlip();
  grFillRect(0, 0, 10, 10, 0xFFFFFFFF);
  grDrawText(0, 0, "x", 0);
  EXPECT_FALSE(grSpriteIsLocked(nullptr));
}

}  // namespace
