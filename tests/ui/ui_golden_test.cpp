// The sample widget menu drawn headless: the screen memory is hashed and compared with the
// known picture; on a mismatch the actual screen is written as a TGA beside the test program.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include "common/content_picture.h"
#include "graphics/font.h"
#include "graphics/image.h"
#include "platform/file.h"
#include "support/golden_screen.h"
#include "ui_fixture.h"

namespace {

// The render target, locked so that its pixels can be read.
CSpriteExt* lockedScreen() {
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  grLockSurface(s);
  return s;
}

constexpr uint64_t kSampleMenuHash = 0x6bc40f6ca91a1627ull;

TEST_F(UiTest, SampleWidgetMenuMatchesItsGoldenPicture) {
  // The sample folder of this build: from the environment, else <build>/sample beside
  // <build>/tests/ui where the program lives.
  std::string sample = goldenSampleDir();
  ASSERT_EQ(symlink((sample + "/data").c_str(), "data"), 0);
  ASSERT_TRUE(fileExists("data\\menu\\ui\\font.tga")) << "the sample content is not generated";

  auto* root = new UIWnd;
  root->font = grLoadFont("data\\menu\\ui\\font.tga");
  ASSERT_EQ(uiLoadLayout(root, "data\\menu\\widgets.ini", 1), 12);
  // A fixed moment: the mouse over "Play" (its prompt shown), a name typed with the cursor
  // lit, the second level chosen, the slider at 0.6 and the star halfway across.
  root->HoverChildAt(0, at(500, 90));
  ASSERT_STREQ(root->GetCurrentChild()->name, "Play");
  UIWnd* name = root->FindChild("Name");
  name->SetTextA("Detective");
  name->SetValue(9.0f);
  name->state = UI_STATE_ACTIVE;
  name->timer = 512;
  root->FindChild("Level")->current = 1;
  root->FindChild("Volume")->SetValue(0.6f);
  UIWnd* star = root->FindChild("Star");
  star->timer = 1000;
  star->Update(0);
  ASSERT_EQ(star->x, 388);

  clearScreen();
  root->Draw();
  uint64_t h = goldenScreenHash(lockedScreen());
  if (h != kSampleMenuHash) {
    std::string out = besideTheProgram("ui_sample_menu_actual.tga");
    contentSaveScreenTga(out, lockedScreen());
    ADD_FAILURE() << "screen hash 0x" << std::hex << h << " differs from 0x" << kSampleMenuHash
                  << "; actual picture written to " << out;
  }
  delete root;
  EXPECT_EQ(liveSprites(), 0);
  EXPECT_EQ(logText().find("ui:"), std::string::npos) << logText();
}

TEST_F(UiTest, SampleFirstScreenLayoutLoadsItsFourWidgets) {
  std::string sample = goldenSampleDir();
  ASSERT_EQ(symlink((sample + "/data").c_str(), "data"), 0);
  struct Case {
    const char* section;
    int state;
    bool (*is)(UIWnd*);
  } cases[] = {
      {"Loading", 1, [](UIWnd* w) { return dynamic_cast<UITextStatic*>(w) != nullptr; }},
      {"PressAnyKey", 1, [](UIWnd* w) { return dynamic_cast<UITextStatic*>(w) != nullptr; }},
      {"Progress", 0, [](UIWnd* w) { return dynamic_cast<UIProgress*>(w) != nullptr; }},
      {"Fon", 0, [](UIWnd* w) { return typeid(*w) == typeid(UIWndSprite); }},
  };
  auto* screen = new UIWnd;
  for (const Case& c : cases) {
    UIWnd* w = uiCreateChild(screen, "data\\menu\\first.ini", c.section, c.state);
    ASSERT_NE(w, nullptr) << c.section;
    EXPECT_TRUE(c.is(w)) << c.section;
  }
  // The decorations show their pictures in the ignore state.
  UIWnd* progress = screen->FindChild("Progress");
  ASSERT_EQ(progress->CountChildren(), 2);
  EXPECT_NE(progress->children[1]->sprites[0], nullptr);
  EXPECT_NE(screen->FindChild("Fon")->sprites[0], nullptr);
  EXPECT_NE(screen->FindChild("Loading")->font, nullptr);
  progress->SetValue(0.5f);
  clearScreen();
  screen->Draw();
  EXPECT_NE(pixel(300, 458), pixel(500, 458));  // the filled and the empty half
  delete screen;
  EXPECT_EQ(liveSprites(), 0);
  EXPECT_EQ(logText().find("ui:"), std::string::npos) << logText();
}

}  // namespace
