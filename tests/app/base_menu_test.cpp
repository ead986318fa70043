// The menu base: keys are swallowed until the first update, the arrow, Home and End keys move
// the selection cyclically over the buttons that can be chosen, and the fade factor.
#include "app/base_menu.h"
#include "app_fixture.h"
#include "platform/ini.h"

namespace {

class Menu : public UIBaseMenu {
 public:
  int OnCommand(UIWnd* sender) override {
    commands.push_back(sender->name);
    return 1;
  }
  std::vector<std::string> commands;
};

class BaseMenuTest : public AppTest {
 protected:
  // A menu of buttons a, b, c, d; the states give which can be chosen.
  Menu* make(std::vector<int> states) {
    std::string ini;
    const char* names[] = {"a", "b", "c", "d"};
    for (size_t i = 0; i < states.size(); ++i)
      ini += std::string("[") + names[i] + "]\ntype=sprite\nx=0\ny=" + std::to_string(40 * i) + "\nxs=100\nys=30\n";
    writeFile(dir.file("menu.ini"), ini);
    iniCacheFree();
    Menu* m = new Menu();
    for (size_t i = 0; i < states.size(); ++i) m->AddLayoutWidget("menu.ini", names[i], states[i]);
    m->current = -1;
    push(m);
    steps(1);
    return m;
  }
  std::string currentName(Menu* m) { return m->GetCurrentChild() ? m->GetCurrentChild()->name : "(none)"; }
  void key(int k) {
    g_AppRoot->OnKeyDown(k, 0);
    g_AppRoot->OnKeyUp(k, 0);
  }
};

TEST_F(BaseMenuTest, UpOnTheFirstButtonWrapsToTheLastAndDisabledButtonsAreSkipped) {
  Menu* m = make({1, 1, 1, 0});
  key(UI_KEY_HOME);
  EXPECT_EQ(currentName(m), "a");
  key(APP_KEY_UP);
  EXPECT_EQ(currentName(m), "c");  // d cannot be chosen
  key(APP_KEY_DOWN);
  EXPECT_EQ(currentName(m), "a");
  key(UI_KEY_END);
  EXPECT_EQ(currentName(m), "c");
  EXPECT_EQ(m->FindChild("a")->state, UI_STATE_NORMAL);
  EXPECT_EQ(m->FindChild("c")->state, UI_STATE_ACTIVE);
}

TEST_F(BaseMenuTest, WithEveryButtonDisabledHomeAndEndLeaveNoCurrentChild) {
  Menu* m = make({0, 0, 0});
  key(UI_KEY_HOME);
  EXPECT_EQ(currentName(m), "(none)");
  key(UI_KEY_END);
  EXPECT_EQ(currentName(m), "(none)");
}

TEST_F(BaseMenuTest, TheEnterThatOpenedAMenuDoesNotFireItsButton) {
  Menu* m = make({1, 1});
  key(UI_KEY_HOME);
  // A new menu pushed by the Enter key-down: its key-up arrives before the first update.
  Menu* next = new Menu();
  writeFile(dir.file("next.ini"), "[ok]\ntype=sprite\nx=0\ny=0\nxs=50\nys=20\n");
  iniCacheFree();
  next->AddLayoutWidget("next.ini", "ok", UI_STATE_ACTIVE);
  next->FindChild("ok")->state = UI_STATE_PRESS;  // a release would fire it
  push(next);
  g_AppRoot->OnKeyUp(UI_KEY_ENTER, 0);
  EXPECT_TRUE(next->commands.empty());
  EXPECT_TRUE(m->commands.empty());
  steps(1);
  key(UI_KEY_ENTER);
  EXPECT_EQ(next->commands, (std::vector<std::string>{"ok"}));
}

TEST(MenuFadeTest, FactorRisesInFadeInFallsInFadeOutAndIsOneOtherwise) {
  MenuFade f;
  f.clock = 0.1f;
  EXPECT_FLOAT_EQ(f.Factor(), 0.25f);
  f.state = MENU_FADE_OUT;
  EXPECT_FLOAT_EQ(f.Factor(), 0.5f);
  f.state = MENU_FADE_IDLE;
  EXPECT_FLOAT_EQ(f.Factor(), 1.0f);
  f.state = MENU_FADE_ACTION;
  EXPECT_FLOAT_EQ(f.Factor(), 1.0f);
  EXPECT_EQ(appFadeColour(0.5f), 0x7FFFFFFFu);
  EXPECT_EQ(appFadeColour(1.2f), 0xFFFFFFFFu);
}

}  // namespace
