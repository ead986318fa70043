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
#include "ui_fixture.h"

namespace {

// FNV-1a over the 800 x 600 RGB565 screen, row by row.
uint64_t screenHash() {
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  grLockSurface(s);
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < s->height; ++y) {
    const uint16_t* row = s->pixels + size_t(y) * (s->pitch / 2);
    for (int x = 0; x < s->width; ++x) {
      h = (h ^ (row[x] & 0xFF)) * 1099511628211ull;
      h = (h ^ (row[x] >> 8)) * 1099511628211ull;
    }
  }
  return h;
}

std::string besideTheProgram(const char* file) {
  std::vector<char> buf(4096, 0);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  std::string exe = n > 0 ? std::string(buf.data(), size_t(n)) : std::string("./x");
  return exe.substr(0, exe.rfind('/') + 1) + file;
}

void writeScreenTga(const std::string& path) {
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  grLockSurface(s);
  contentSaveScreenTga(path, s);
}

constexpr uint64_t kSampleMenuHash = 0x6bc40f6ca91a1627ull;

TEST_F(UiTest, SampleWidgetMenuMatchesItsGoldenPicture) {
  // The sample folder of this build: from the environment, else <build>/sample beside
  // <build>/tests/ui where the program lives.
  const char* env = std::getenv("GAME_SAMPLE_DIR");
  std::string sample = env && env[0] ? env : besideTheProgram("../../sample");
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
  uint64_t h = screenHash();
  if (h != kSampleMenuHash) {
    std::string out = besideTheProgram("ui_sample_menu_actual.tga");
    writeScreenTga(out);
    ADD_FAILURE() << "screen hash 0x" << std::hex << h << " differs from 0x" << kSampleMenuHash
                  << "; actual picture written to " << out;
  }
  delete root;
  EXPECT_EQ(liveSprites(), 0);
  EXPECT_EQ(logText().find("ui:"), std::string::npos) << logText();
}

TEST_F(UiTest, SampleFirstScreenLayoutLoadsItsFourWidgets) {
  const char* env = std::getenv("GAME_SAMPLE_DIR");
  std::string sample = env && env[0] ? env : besideTheProgram("../../sample");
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
