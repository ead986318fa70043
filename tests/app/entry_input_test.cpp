// The window procedure: window input becomes game events, typed characters feed the debug
// words, and activation decides whether frames run.
#include <functional>

#include "entry_fixture.h"
#include "host/host_video.h"
#include "host/host_window.h"
#include "platform/syswindow.h"
#include "ui/ui_wnd.h"

namespace {

// Joins expected event lists, as in chars("dbgbound") + chars("x").
std::vector<GameEvent> operator+(std::vector<GameEvent> a, const std::vector<GameEvent>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct InputCase {
  const char* name;
  std::function<void()> inject;
  std::vector<GameEvent> expected;
};

TEST_F(EntryTest, SdlInputReachesTheGameAsEvents) {
  ASSERT_EQ(start(gameIni()), 1);
  // The cases run in order on one program, so state carries over: the double click leaves the left
  // button down at 5,5, which is why the wheel reports 5,5 with 1 in its low word and why the key
  // case first releases that button.
  const std::vector<InputCase> cases = {
      {"mouse move", [] { hostInjectMouseMove(100, 200); }, {{512, 0, packed(100, 200)}}},
      {"left button",
       [] {
         hostInjectMouseButton(1, true, 10, 20);
         hostInjectMouseButton(1, false, 11, 21);
       },
       {{256, 1, packed(10, 20)}, {257, 1, packed(11, 21)}}},
      {"right button", [] { hostInjectMouseButton(3, true, 1, 2); hostInjectMouseButton(3, false, 1, 2); },
       {{256, 2, packed(1, 2)}, {257, 2, packed(1, 2)}}},
      {"middle button", [] { hostInjectMouseButton(2, true, 3, 4); hostInjectMouseButton(2, false, 3, 4); },
       {{256, 4, packed(3, 4)}, {257, 4, packed(3, 4)}}},
      {"double click is a press", [] { hostInjectMouseButton(1, true, 5, 5, 2); }, {{256, 1, packed(5, 5)}}},
      {"wheel", [] { hostInjectWheel(1); }, {{522, 120u << 16 | 1u, packed(5, 5)}}},
      {"key down and up",
       [] {
         hostInjectMouseButton(1, false, 5, 5);
         hostInjectKey("A", true);
         hostInjectKey("A", false);
       },
       {{257, 1, packed(5, 5)}, {256, 'A', 0x001E0001}, {257, 'A', 0xC01E0001}}},
      {"enter types a carriage return", [] { hostInjectKey("Return", true); hostInjectKey("Return", false); },
       {{256, 13, 0x001C0001}, {258, 13, 0x001C0001}, {257, 13, 0xC01C0001}}},
      {"alt alone", [] { hostInjectKey("Left Alt", true); hostInjectKey("Left Alt", false); },
       {{256, 18, 0x20380001}, {257, 18, 0xE0380001}}},
      {"characters, Cyrillic in code page 1251", [] { hostInjectText("z\xD0\x96"); },
       {{258, 'z', 1}, {258, 0xC6, 1}}},
      {"activation", [] { hostInjectFocus(false); hostInjectFocus(true); }, {{0x1C, 0, 0}, {0x1C, 1, 0}}},
  };
  // Each case's events are pumped and checked on their own, so leftovers from one case cannot show
  // up in the next.
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.inject();
    EXPECT_EQ(pumpEvents(), c.expected);
  }
}

TEST_F(EntryTest, MousePositionsStayInScreenCoordinatesInFullScreen) {
  ASSERT_EQ(start(gameIni()), 1);
  // Desktop full screen scales the 800x600 screen to the desktop (1024x768 here at most).
  hostSetWindowMode(800, 600, 1);
  int sw = 0, sh = 0;
  hostGetScreenSize(&sw, &sh);
  // Pumped and cleared after the mode change, so events caused by the switch itself are not
  // counted.
  harnessPump();
  events.clear();
  hostInjectMouseMove(sw / 2, sh / 2);
  std::vector<GameEvent> got = pumpEvents();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back().code, 512u);
  // The int16_t casts undo packed(), giving back signed coordinates; the centre of the scaled
  // desktop maps to 400,300 give or take a pixel of rounding.
  EXPECT_NEAR(int16_t(got.back().extra & 0xFFFF), 400, 1);
  EXPECT_NEAR(int16_t(got.back().extra >> 16), 300, 1);
}

// Types text one character at a time, as a keyboard does.
void type(const std::string& text) {
  // One call per character, so the typed-word check runs after each one, as with real typing.
  for (char c : text) hostInjectText(std::string(1, c).c_str());
}

std::vector<GameEvent> chars(const std::string& text) {
  std::vector<GameEvent> out;
  // The byte is taken as unsigned so that characters above 0x7F are not sign-extended; extra is
  // always 1.
  for (char c : text) out.push_back({258, uint32_t(uint8_t(c)), 1});
  return out;
}

TEST_F(EntryTest, DebugWordsMatchAtTheEndAndSwallowTheirLastLetter) {
  ASSERT_EQ(start(gameIni()), 1);
  ASSERT_EQ(g_UIBoundsDebug, 0);
  type("hello dbgbounds");
  // The "s" that completes the word is swallowed, so no event for it is expected.
  EXPECT_EQ(pumpEvents(), chars("hello dbgbound"));
  EXPECT_EQ(g_UIBoundsDebug, 1);

  // Case does not matter; the word flips the switch back.
  type("DbgBounds");
  EXPECT_EQ(pumpEvents(), chars("DbgBound"));
  EXPECT_EQ(g_UIBoundsDebug, 0);

  // A word followed by another character no longer matches.
  type("dbgboundsx");
  // The "s" is still swallowed as it completes the word; only the "x" that follows gets through,
  // and the switch has flipped to 1 once more.
  EXPECT_EQ(pumpEvents(), chars("dbgbound") + chars("x"));
  EXPECT_EQ(g_UIBoundsDebug, 1);
  // Reset, so later tests start with the bounds switch off.
  g_UIBoundsDebug = 0;

  // The cursor word flips the system cursor.
  uint8_t cursor = g_SystemCursorVisible;
  type("dbgcursor");
  pumpEvents();
  EXPECT_EQ(g_SystemCursorVisible, uint8_t(!cursor));
  type("dbgcursor");
  pumpEvents();
  EXPECT_EQ(g_SystemCursorVisible, cursor);

  // The list words write their lists to the log.
  type("dbgsprites");
  type("dbgsounds");
  type("dbgfiles");
  std::vector<GameEvent> got = pumpEvents();
  // Each word loses its last letter; only the sprite and sound lists are looked for in the log.
  EXPECT_EQ(got, chars("dbgsprite") + chars("dbgsound") + chars("dbgfile"));
  std::string log = readFile(dir.file("gerr.log"));
  EXPECT_NE(log.find("grDBGOut : START"), std::string::npos) << log;
  EXPECT_NE(log.find("sndDBGOut() - START"), std::string::npos) << log;
}

TEST_F(EntryTest, TypedBufferKeepsTheLast31Characters) {
  sysTypedReset();
  // 40 characters go in; the last 31 begin at index 9, so the buffer reads "9012...789".
  for (char c : std::string("0123456789012345678901234567890123456789")) sysTypedCharPush(c);
  EXPECT_STREQ(g_typedText, "9012345678901234567890123456789");
  // A word matches only at the end of the buffer: "6789" ends it, while "678" does not.
  EXPECT_EQ(sysTypedWordMatch("6789"), 1);
  EXPECT_EQ(sysTypedWordMatch("678"), 0);
  EXPECT_EQ(sysTypedWordMatch(""), 0);
  EXPECT_EQ(sysTypedWordMatch(nullptr), 0);
  EXPECT_EQ(sysTypedWordMatch("01234567890123456789012345678901"), 0);  // longer than the buffer
  sysTypedReset();
  sysTypedCharPush('a');
  EXPECT_EQ(sysTypedWordMatch("A"), 1);
  EXPECT_EQ(sysTypedWordMatch("xa"), 0);
}

TEST_F(EntryTest, CharacterFFFFIsAnsweredAndIgnored) {
  ASSERT_EQ(start(gameIni()), 1);
  // Snapshots the whole array, bytes past the terminator included, so any write at all would show.
  std::string before(g_typedText, sizeof g_typedText);
  EXPECT_EQ(sysWndProc(g_hWnd, WM_CHAR, 0xFFFF, 0), 1u);
  EXPECT_TRUE(pumpEvents().empty());
  EXPECT_EQ(std::string(g_typedText, sizeof g_typedText), before);
}

TEST_F(EntryTest, NothingReachesTheGameBeforeInputIsReady) {
  ASSERT_EQ(start(gameIni()), 1);
  // With input not ready, the calls below produce no game events; it is set back before the check.
  g_InputReady = 0;
  sysWndProc(g_hWnd, WM_KEYDOWN, 'A', 0x001E0001);
  sysWndProc(g_hWnd, WM_MOUSEMOVE, 0, packed(1, 1));
  for (char c : std::string("dbgbound")) sysWndProc(g_hWnd, WM_CHAR, uint32_t(c), 1);
  EXPECT_EQ(g_UIBoundsDebug, 0);
  sysWndProc(g_hWnd, WM_CHAR, 's', 1);
  g_InputReady = 1;
  // Read directly rather than through pumpEvents, since nothing was pumped.
  EXPECT_TRUE(events.empty());
  // The typed buffer was fed and the word matched all the same.
  EXPECT_EQ(g_UIBoundsDebug, 1);
  g_UIBoundsDebug = 0;
}

TEST_F(EntryTest, AltAloneIsSwallowedAndAltF4Closes) {
  ASSERT_EQ(start(gameIni()), 1);
  // The window procedure answers 0 for Alt, yet a key-down still reaches the game.
  EXPECT_EQ(sysWndProc(g_hWnd, WM_SYSKEYDOWN, VK_MENU, 0x20380001), 0u);
  EXPECT_EQ(pumpEvents(), (std::vector<GameEvent>{{256, 18, 0x20380001}}));
  hostInjectKey("Left Alt", true);
  hostInjectKey("F4", true);
  std::vector<GameEvent> got = pumpEvents();
  EXPECT_EQ(got, (std::vector<GameEvent>{{256, 18, 0x20380001}, {256, VK_F4, 0x203E0001}}));
  // The posted close destroys the window and ends the loop.
  EXPECT_FALSE(harnessPump());
  EXPECT_FALSE(hostHasWindow());
}

struct ActivityCase {
  const char* name;
  int alwaysActive, minimize;
  int framesWhileInactive;  // harnessFrame's result while inactive
  int modeWhileInactive;
};

TEST_F(EntryTest, DeactivationStopsFramesUnlessAlwaysActive) {
  const ActivityCase cases[] = {
      {"default", 0, 0, 0, 0},
      {"always active keeps stepping", 1, 0, 1, 0},
      {"minimise on deactivation", 0, 1, 0, -1},
  };
  // Each case starts and stops its own program because its game.ini differs.
  for (const ActivityCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(start(gameIni("AlwaysActive=" + std::to_string(c.alwaysActive) + "\nMinimize=" +
                            std::to_string(c.minimize) + "\n")),
              1);
    EXPECT_EQ(harnessFrame(), 1);
    hostInjectFocus(false);
    EXPECT_EQ(harnessFrame(), c.framesWhileInactive);
    EXPECT_EQ(g_AppActive, 0);
    // Minimising on deactivation shows as mode -1, and reactivation sets the mode back to the
    // ini's value.
    EXPECT_EQ(g_MinimizeMode, c.modeWhileInactive);
    hostInjectFocus(true);
    EXPECT_EQ(harnessFrame(), 1);
    EXPECT_EQ(g_AppActive, 1);
    EXPECT_EQ(g_MinimizeMode, c.minimize);
    stop();
  }
}

TEST_F(EntryTest, MinimisingDeactivatesAndRestoringReactivates) {
  ASSERT_EQ(start(gameIni()), 1);
  hostInjectMinimized(true);
  EXPECT_EQ(harnessFrame(), 0);
  EXPECT_EQ(g_AppActive, 0);
  hostInjectMinimized(false);
  EXPECT_EQ(harnessFrame(), 1);
  EXPECT_EQ(g_AppActive, 1);
  // Size changes reach the game as no event.
  for (const GameEvent& e : events) EXPECT_NE(e.code, 0x1Cu);
}

}  // namespace

namespace {

TEST_F(EntryTest, SystemCursorShowsOverTheFrameAndHidesBackInside) {
  ASSERT_EQ(start(gameIni()), 1);
  // Hiding the cursor records {0, 3, 0}; extra gives the visibility in each of these events.
  sysShowCursor(0);
  ASSERT_EQ(g_SystemCursorVisible, 0);
  // The pointer over the frame shows the hidden cursor; back inside it is hidden again.
  sysWndProc(g_hWnd, WM_NCMOUSEMOVE, 0, 0);
  EXPECT_EQ(g_SystemCursorVisible, 1);
  sysWndProc(g_hWnd, WM_NCHITTEST, 0, 0);
  EXPECT_EQ(g_SystemCursorVisible, 0);
  // A cursor the game showed itself stays when the pointer comes back.
  sysShowCursor(1);
  sysWndProc(g_hWnd, WM_NCMOUSEMOVE, 0, 0);
  sysWndProc(g_hWnd, WM_NCHITTEST, 0, 0);
  EXPECT_EQ(g_SystemCursorVisible, 1);
  // Hide, frame show, hide on return, and the game's own show make four events; the second pair of
  // moves records none, since the game's cursor stays shown.
  EXPECT_EQ(events, (std::vector<GameEvent>{{0, 3, 0}, {0, 3, 1}, {0, 3, 0}, {0, 3, 1}}));
}

}  // namespace
