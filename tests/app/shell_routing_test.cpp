// The shell's input routing and its quit flag, on a screen stack without the program around it.
#include "app/cursor.h"
#include "app/game.h"
#include "app_fixture.h"
#include "platform/types.h"

namespace {

// Records key-ups, chars and mouse moves, each answering its own value (2, 3, 4), so a result
// shows which handler ran. Key-downs go to the counting base class, which answers 1 in the table
// below.
class Recorder : public CountingScreen {
 public:
  Recorder() : CountingScreen("REC") {}
  int OnKeyUp(int key, uint32_t) override {
    log.push_back("up " + std::to_string(key));
    return 2;
  }
  int OnChar(int ch, uint32_t) override {
    log.push_back("char " + std::to_string(ch));
    return 3;
  }
  int OnMouseMove(uint32_t, uint32_t lParam) override {
    // The coordinates are unpacked as signed values: packPos(-7, 610) comes back as -7,610.
    log.push_back("move " + std::to_string(packedX(lParam)) + "," + std::to_string(packedY(lParam)));
    return 4;
  }
  std::vector<std::string> log;
};

// Key-down, key-up, char and mouse move reach the top screen and return its answer. The messages
// 522, 0x1C and 0 reach no handler and give 0. The move also places the cursor at (-7, 610)
// without clamping.
TEST_F(AppTest, MessagesAreRoutedToTheTopScreenAndOthersIgnored) {
  auto* r = static_cast<Recorder*>(push(new Recorder()));
  cursorCreate();
  struct Case {
    uint32_t msg, wParam, lParam;
    int result;
  };
  const Case cases[] = {{GAME_MSG_KEYDOWN, 65, 0, 1},        {GAME_MSG_KEYUP, 65, 0, 2},
                        {GAME_MSG_CHAR, 97, 0, 3},           {GAME_MSG_MOUSEMOVE, 0, packPos(-7, 610), 4},
                        {522, 1, 0, 0},                      {0x1C, 1, 0, 0},
                        {0, 0, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(gameInput(c.msg, c.wParam, c.lParam), c.result) << c.msg;
  EXPECT_EQ(r->keys, 1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"up 65", "char 97", "move -7,610"}));
  EXPECT_EQ(g_Cursor->mouseX, -7.0f);
  EXPECT_EQ(g_Cursor->mouseY, 610.0f);
  cursorDestroy();
}

// With no screen, a move returns 0 but still sets the cursor position.
TEST_F(AppTest, MouseMovesMoveTheCursorEvenWithoutAScreen) {
  cursorCreate();
  EXPECT_EQ(gameInput(GAME_MSG_MOUSEMOVE, 0, packPos(33, 44)), 0);
  EXPECT_EQ(g_Cursor->mouseX, 33.0f);
  EXPECT_EQ(g_Cursor->mouseY, 44.0f);
  cursorDestroy();
}

TEST_F(AppTest, AfterAQuitRequestTheFrameReportsItWithoutUpdatingOrDrawing) {
  auto* s = static_cast<CountingScreen*>(push(new CountingScreen("S")));
  // gameFrame is checked only once the game counts as initialised. The flag is reset at the end so
  // later tests start uninitialised.
  g_GameInitialised = 1;
  gameQuit();
  EXPECT_EQ(gameFrame(), 1);
  EXPECT_EQ(gameFrame(), 1);
  EXPECT_EQ(s->updates, 0);
  EXPECT_EQ(s->draws, 0);
  g_GameInitialised = 0;
}

// desktopSetWindow makes a the only child. Swapping deletes a and puts b in its slot. Setting null
// deletes b and leaves no children.
TEST_F(AppTest, DesktopSetAndSwapReplaceItsWindows) {
  int deleted = 0;
  UIWnd* a = new CountingScreen("A", &deleted);
  EXPECT_EQ(desktopSetWindow(a), 1);
  EXPECT_EQ(g_Desktop->CountChildren(), 1);
  UIWnd* b = new CountingScreen("B", &deleted);
  EXPECT_EQ(desktopSwapWindow(a, b), 1);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(g_Desktop->children[0], b);
  desktopSetWindow(nullptr);
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(g_Desktop->CountChildren(), 0);
}

}  // namespace
