// The host window: SDL input becomes window messages with the classic packing, the present
// shows exactly the given memory, and mouse positions arrive in screen coordinates.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/host_video.h"
#include "host/host_window.h"

namespace {

struct Msg {
  uint32_t message, wParam, lParam;
  bool operator==(const Msg& o) const { return message == o.message && wParam == o.wParam && lParam == o.lParam; }
};

void PrintTo(const Msg& m, std::ostream* os) {
  *os << std::hex << "{0x" << m.message << ", 0x" << m.wParam << ", 0x" << m.lParam << "}";
}

// Packs x into the low 16 bits and y into the high 16 bits, each through int16_t so negative
// values keep their two's-complement form. For example, pos(100, 200) is 0x00C80064.
constexpr uint32_t pos(int x, int y) { return uint32_t(uint16_t(int16_t(x))) | uint32_t(uint16_t(int16_t(y))) << 16; }

// Pulls every pending message until hostPeekMessage reports none. Tests use it to empty the queue
// between steps.
std::vector<Msg> drain() {
  std::vector<Msg> out;
  HostMessage m;
  while (hostPeekMessage(&m)) out.push_back({m.message, m.wParam, m.lParam});
  return out;
}

// Only the input messages (the window system may add activation and hit-test messages).
std::vector<Msg> drainInput() {
  std::vector<Msg> out;
  // The upper bound sits one past WM_MBUTTONDBLCLK so that the wheel messages expected by the
  // wheel case also pass the filter.
  for (const Msg& m : drain())
    if (m.message >= WM_KEYDOWN && m.message <= WM_MBUTTONDBLCLK + 1) out.push_back(m);
  return out;
}

class HostWindowTest : public ::testing::Test {
 protected:
  // Every fixture test gets an 800x600 windowed window at the origin. The first drain discards
  // whatever creating it queued, so each case sees only its own messages.
  void SetUp() override {
    ASSERT_TRUE(hostCreateWindow("Host test", 0, 0, 800, 600, 0));
    drain();
  }
  void TearDown() override { hostDestroyWindow(); }
};

struct EventCase {
  const char* name;
  std::function<void()> inject;
  std::vector<Msg> expected;
};

TEST_F(HostWindowTest, SdlInputBecomesWindowMessages) {
  // Key lParams use the classic layout: a repeat count of 1 in bits 0-15, the scan code in bits
  // 16-23, the extended flag in bit 24, the Alt context in bit 29, the previous state in bit 30
  // and the transition in bit 31. Mouse wParams give the buttons still held after the event, so a
  // release reports 0.
  const std::vector<EventCase> cases = {
      {"mouse move", [] { hostInjectMouseMove(100, 200); }, {{WM_MOUSEMOVE, 0, pos(100, 200)}}},
      {"left press and release",
       [] {
         hostInjectMouseButton(1, true, 5, 6);
         hostInjectMouseButton(1, false, 7, 8);
       },
       {{WM_LBUTTONDOWN, MK_LBUTTON, pos(5, 6)}, {WM_LBUTTONUP, 0, pos(7, 8)}}},
      {"right and middle",
       [] {
         hostInjectMouseButton(3, true, 1, 2);
         // The middle press while the right button is held reports both flags; releasing the
         // middle button leaves only MK_RBUTTON.
         hostInjectMouseButton(2, true, 3, 4);
         hostInjectMouseButton(2, false, 3, 4);
         hostInjectMouseButton(3, false, 1, 2);
       },
       {{WM_RBUTTONDOWN, MK_RBUTTON, pos(1, 2)},
        {WM_MBUTTONDOWN, MK_RBUTTON | MK_MBUTTON, pos(3, 4)},
        {WM_MBUTTONUP, MK_RBUTTON, pos(3, 4)},
        {WM_RBUTTONUP, 0, pos(1, 2)}}},
      {"double click",
       [] {
         // The fifth argument is the click count. A press with count 2 becomes WM_LBUTTONDBLCLK,
         // while the release stays a plain WM_LBUTTONUP.
         hostInjectMouseButton(1, true, 9, 9, 2);
         hostInjectMouseButton(1, false, 9, 9, 2);
       },
       {{WM_LBUTTONDBLCLK, MK_LBUTTON, pos(9, 9)}, {WM_LBUTTONUP, 0, pos(9, 9)}}},
      {"wheel at the last position",
       [] {
         hostInjectMouseMove(30, 40);
         // Wheel messages carry the last mouse position, 30,40. The delta sits in the high word at
         // 120 per notch, so -2 gives -240, which is 0xFF10.
         hostInjectWheel(1);
         hostInjectWheel(-2);
       },
       {{WM_MOUSEMOVE, 0, pos(30, 40)},
        {WM_MOUSEWHEEL, 120u << 16, pos(30, 40)},
        {WM_MOUSEWHEEL, uint32_t(uint16_t(-240)) << 16, pos(30, 40)}}},
      {"letter down, repeat, up",
       [] {
         hostInjectKey("A", true);
         // The third argument marks an auto-repeat, which sets bit 30: 0x001E0001 becomes
         // 0x401E0001. The release sets bits 30 and 31, giving 0xC01E0001.
         hostInjectKey("A", true, true);
         hostInjectKey("A", false);
       },
       {{WM_KEYDOWN, 'A', 0x001E0001}, {WM_KEYDOWN, 'A', 0x401E0001}, {WM_KEYUP, 'A', 0xC01E0001}}},
      {"digit and function key",
       [] {
         hostInjectKey("7", true);
         hostInjectKey("F1", true);
         hostInjectKey("F12", true);
       },
       {{WM_KEYDOWN, '7', 0x00080001}, {WM_KEYDOWN, 0x70, 0x003B0001}, {WM_KEYDOWN, 0x7B, 0x00580001}}},
      {"extended keys",
       [] {
         hostInjectKey("Left", true);
         // These navigation keys set the extended bit 0x01000000, while Pause and Space in the
         // next case do not.
         hostInjectKey("Home", true);
         hostInjectKey("Delete", true);
         hostInjectKey("PageDown", true);
         hostInjectKey("Insert", true);
       },
       {{WM_KEYDOWN, VK_LEFT, 0x014B0001},
        {WM_KEYDOWN, VK_HOME, 0x01470001},
        {WM_KEYDOWN, VK_DELETE, 0x01530001},
        {WM_KEYDOWN, VK_NEXT, 0x01510001},
        {WM_KEYDOWN, VK_INSERT, 0x01520001}}},
      {"pause, space, page up, end, arrows",
       [] {
         hostInjectKey("Pause", true);
         hostInjectKey("Space", true);
         hostInjectKey("PageUp", true);
         hostInjectKey("End", true);
         hostInjectKey("Up", true);
         hostInjectKey("Down", true);
         hostInjectKey("Right", true);
       },
       {{WM_KEYDOWN, VK_PAUSE, 0x00450001},
        {WM_KEYDOWN, VK_SPACE, 0x00390001},
        {WM_KEYDOWN, VK_PRIOR, 0x01490001},
        {WM_KEYDOWN, VK_END, 0x014F0001},
        {WM_KEYDOWN, VK_UP, 0x01480001},
        {WM_KEYDOWN, VK_DOWN, 0x01500001},
        {WM_KEYDOWN, VK_RIGHT, 0x014D0001}}},
      {"keys that type control characters",
       [] {
         // Each of these keys yields a WM_KEYDOWN followed by a WM_CHAR with the control code (13,
         // 27, 8, 9) and the same lParam.
         hostInjectKey("Return", true);
         hostInjectKey("Escape", true);
         hostInjectKey("Backspace", true);
         hostInjectKey("Tab", true);
       },
       {{WM_KEYDOWN, VK_RETURN, 0x001C0001},
        {WM_CHAR, 13, 0x001C0001},
        {WM_KEYDOWN, VK_ESCAPE, 0x00010001},
        {WM_CHAR, 27, 0x00010001},
        {WM_KEYDOWN, VK_BACK, 0x000E0001},
        {WM_CHAR, 8, 0x000E0001},
        {WM_KEYDOWN, VK_TAB, 0x000F0001},
        {WM_CHAR, 9, 0x000F0001}}},
      {"shift and control are generic and show in mouse flags",
       [] {
         // Left and right modifiers map to the generic VK_SHIFT and VK_CONTROL. Right Ctrl still
         // carries the extended bit (0x011D0001). The held modifiers appear in the mouse move's
         // wParam.
         hostInjectKey("Left Shift", true);
         hostInjectKey("Right Ctrl", true);
         hostInjectMouseMove(1, 1);
         hostInjectKey("Right Ctrl", false);
         hostInjectKey("Left Shift", false);
       },
       {{WM_KEYDOWN, VK_SHIFT, 0x002A0001},
        {WM_KEYDOWN, VK_CONTROL, 0x011D0001},
        {WM_MOUSEMOVE, MK_SHIFT | MK_CONTROL, pos(1, 1)},
        {WM_KEYUP, VK_CONTROL, 0xC11D0001},
        {WM_KEYUP, VK_SHIFT, 0xC02A0001}}},
      {"alt makes system keys",
       [] {
         // While Alt is down, keys arrive as WM_SYSKEYDOWN or WM_SYSKEYUP with bit 29 set.
         // Releases add bits 30 and 31, turning 0x20 into 0xE0 in the top byte.
         hostInjectKey("Left Alt", true);
         hostInjectKey("F4", true);
         hostInjectKey("F4", false);
         hostInjectKey("Left Alt", false);
       },
       {{WM_SYSKEYDOWN, VK_MENU, 0x20380001},
        {WM_SYSKEYDOWN, VK_F4, 0x203E0001},
        {WM_SYSKEYUP, VK_F4, 0xE03E0001},
        {WM_SYSKEYUP, VK_MENU, 0xE0380001}}},
      {"typed text in code page 1251",
       [] {
         // Text goes through the code page 1251 conversion and yields one WM_CHAR per output byte
         // with lParam 1. "\xD1\x91z" therefore gives two messages, the Euro sign becomes 0x88,
         // and the CJK character produces nothing.
         hostInjectText("a");
         hostInjectText("\xD0\x96");      // CYRILLIC CAPITAL LETTER ZHE
         hostInjectText("\xD1\x91z");     // CYRILLIC SMALL LETTER IO, then z
         hostInjectText("\xE2\x82\xAC");  // EURO SIGN
         hostInjectText("\xE6\x97\xA5");  // a CJK character: dropped
       },
       {{WM_CHAR, 'a', 1}, {WM_CHAR, 0xC6, 1}, {WM_CHAR, 0xB8, 1}, {WM_CHAR, 'z', 1}, {WM_CHAR, 0x88, 1}}},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.inject();
    EXPECT_EQ(drainInput(), c.expected);
  }
}

TEST_F(HostWindowTest, WindowEventsBecomeActivationSizeAndClose) {
  struct Case {
    const char* name;
    std::function<void()> inject;
    Msg expected;
  };
  // Restoring packs the 800x600 client size into lParam the way pos() does.
  const std::vector<Case> cases = {
      {"focus lost", [] { hostInjectFocus(false); }, {WM_ACTIVATEAPP, 0, 0}},
      {"focus gained", [] { hostInjectFocus(true); }, {WM_ACTIVATEAPP, 1, 0}},
      {"minimised", [] { hostInjectMinimized(true); }, {WM_SIZE, SIZE_MINIMIZED, 0}},
      {"restored", [] { hostInjectMinimized(false); }, {WM_SIZE, SIZE_RESTORED, pos(800, 600)}},
      {"close button", [] { hostInjectCloseRequest(); }, {WM_CLOSE, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.inject();
    std::vector<Msg> got = drain();
    ASSERT_FALSE(got.empty());
    // Only the last message is compared, because the window system may queue others before it.
    EXPECT_EQ(got.back(), c.expected);
  }
}

// Losing focus forgets the held Shift and left button, so a later move reports wParam 0 instead of
// MK_SHIFT | MK_LBUTTON.
TEST_F(HostWindowTest, FocusLossForgetsHeldKeysAndButtons) {
  hostInjectKey("Left Shift", true);
  hostInjectMouseButton(1, true, 0, 0);
  hostInjectFocus(false);
  drain();
  hostInjectMouseMove(2, 3);
  EXPECT_EQ(drainInput(), (std::vector<Msg>{{WM_MOUSEMOVE, 0, pos(2, 3)}}));
}

// The WM_QUIT posted after the mouse move is still returned first.
TEST_F(HostWindowTest, PostedMessagesComeBeforeInput) {
  hostInjectMouseMove(1, 1);
  hostPostMessage(WM_QUIT, 0, 0);
  HostMessage m;
  ASSERT_TRUE(hostPeekMessage(&m));
  EXPECT_EQ(m.message, uint32_t(WM_QUIT));
}

// An unknown key name returns false and queues nothing.
TEST_F(HostWindowTest, UnknownKeyNameIsRefused) {
  EXPECT_FALSE(hostInjectKey("NoSuchKey", true));
  EXPECT_TRUE(drainInput().empty());
}

// The value x*31 + y*2047 + seed, truncated to 16 bits, differs between neighbouring pixels and
// between seeds. This way a shifted, clipped or stale copy shows up as a mismatch.
std::vector<uint16_t> pattern(int w, int h, uint16_t seed) {
  std::vector<uint16_t> px(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[size_t(y) * size_t(w) + size_t(x)] = uint16_t(x * 31 + y * 2047 + seed);
  return px;
}

TEST_F(HostWindowTest, PresentShowsExactlyTheGivenMemory) {
  const int w = 800, h = 600;
  std::vector<uint16_t> shown(size_t(w) * h);
  // Before any present, reading back fails.
  EXPECT_FALSE(hostReadPresented(shown.data(), w, h));  // nothing presented yet

  std::vector<uint16_t> frame = pattern(w, h, 7);
  // The pitch is given in bytes, two per 16-bit pixel, so an 800-pixel row is 1600 bytes.
  hostPresent(frame.data(), w * 2, 0, 0, w, h);
  ASSERT_TRUE(hostReadPresented(shown.data(), w, h));
  EXPECT_EQ(shown, frame);

  // A later present of a rectangle changes only that rectangle.
  std::vector<uint16_t> next = pattern(w, h, 999);
  // The rectangle at 100,50 of size 30x20 covers x 100..129 and y 50..69. Every other pixel must
  // keep the first frame.
  hostPresent(next.data(), w * 2, 100, 50, 30, 20);
  ASSERT_TRUE(hostReadPresented(shown.data(), w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool inside = x >= 100 && x < 130 && y >= 50 && y < 70;
      size_t i = size_t(y) * w + size_t(x);
      ASSERT_EQ(shown[i], inside ? next[i] : frame[i]) << x << "," << y;
    }
}

TEST_F(HostWindowTest, PresentClipsARectangleOutsideTheScreen) {
  const int w = 800, h = 600;
  std::vector<uint16_t> frame = pattern(w, h, 3);
  hostPresent(frame.data(), w * 2, 0, 0, w, h);
  // Larger than the screen: only the screen's part is read.
  std::vector<uint16_t> big(size_t(w + 10) * (h + 10), 0xFFFF);
  // The source is 810x610 with a 1620-byte pitch. Only its top-left 800x600 lands on the screen,
  // so every shown pixel is 0xFFFF.
  hostPresent(big.data(), (w + 10) * 2, 0, 0, w + 10, h + 10);
  std::vector<uint16_t> shown(size_t(w) * h);
  ASSERT_TRUE(hostReadPresented(shown.data(), w, h));
  EXPECT_EQ(shown, std::vector<uint16_t>(size_t(w) * h, 0xFFFF));
}

TEST_F(HostWindowTest, ScaledFullScreenKeepsScreenCoordinates) {
  int sw = 0, sh = 0;
  hostGetScreenSize(&sw, &sh);
  // In full screen the window takes the desktop's size, yet the client size still reports the
  // 800x600 screen the game draws into.
  hostSetWindowMode(800, 600, 1);
  EXPECT_EQ(hostIsFullScreen(), 1);
  int cw = 0, ch = 0;
  hostGetClientSize(&cw, &ch);
  EXPECT_EQ(cw, 800);
  EXPECT_EQ(ch, 600);
  drain();
  // The centre of the desktop-sized window is the centre of the screen.
  hostInjectMouseMove(sw / 2, sh / 2);
  std::vector<Msg> got = drainInput();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, uint32_t(WM_MOUSEMOVE));
  // The int16_t casts read the packed words as signed. The ±1 tolerance allows for rounding when
  // desktop pixels are scaled back to 800x600.
  EXPECT_NEAR(int16_t(got[0].lParam & 0xFFFF), 400, 1);
  EXPECT_NEAR(int16_t(got[0].lParam >> 16), 300, 1);

  // The present still reads back at the screen's size, one to one.
  std::vector<uint16_t> frame = pattern(800, 600, 11), shown(800 * 600);
  hostPresent(frame.data(), 1600, 0, 0, 800, 600);
  ASSERT_TRUE(hostReadPresented(shown.data(), 800, 600));
  EXPECT_EQ(shown, frame);

  hostSetWindowMode(800, 600, 0);
  EXPECT_EQ(hostIsFullScreen(), 0);
}

// Full screen where nothing resized the window (an X server without a window manager): SDL
// takes the window for the desktop's size, but the picture and the mouse follow the size the
// client area really has.
TEST_F(HostWindowTest, FullScreenFollowsTheClientSizeTheWindowReallyHas) {
  // With a client 1000 wide, the 800-wide screen is centred and starts at (1000 - 800) / 2 = 100.
  // With an exact 800x600 client it starts at 0.
  const struct {
    int clientW, clientH;
    int left;  // where the 800x600 screen shows, one to one
  } cases[] = {{800, 600, 0}, {1000, 600, 100}};
  const std::vector<uint16_t> frame = pattern(800, 600, 5);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.clientW) + "x" + std::to_string(c.clientH));
    // This replaces the client size the window reports. The call with 0,0 at the end switches the
    // override off for later tests.
    hostFakeClientSize(c.clientW, c.clientH);
    hostSetWindowMode(800, 600, 1);
    drain();
    hostInjectMouseMove(c.left, 0);
    hostInjectMouseMove(c.left + 400, 300);
    hostInjectMouseMove(c.left + 799, 599);
    // Pointer positions are shifted by left: client x 100 becomes screen x 0 and x 899 becomes
    // 799, with no scaling.
    EXPECT_EQ(drainInput(), (std::vector<Msg>{{WM_MOUSEMOVE, 0, pos(0, 0)},
                                              {WM_MOUSEMOVE, 0, pos(400, 300)},
                                              {WM_MOUSEMOVE, 0, pos(799, 599)}}));
    // What the client area shows: the screen one to one at its place.
    hostPresent(frame.data(), 1600, 0, 0, 800, 600);
    std::vector<uint16_t> shown(800 * 600);
    const SDL_Rect area{c.left, 0, 800, 600};
    // Pixels are read straight from the renderer at the screen's place in the client area, in
    // RGB565 with a 1600-byte pitch, bypassing hostReadPresented.
    ASSERT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(static_cast<SDL_Window*>(hostWindowHandle())), &area,
                                   SDL_PIXELFORMAT_RGB565, shown.data(), 1600),
              0)
        << SDL_GetError();
    EXPECT_TRUE(shown == frame) << "the client area does not show the screen one to one";
    hostSetWindowMode(800, 600, 0);
  }
  hostFakeClientSize(0, 0);
}

// The screen moves and changes scale under the pointer at a mode switch: the game hears where
// the pointer now is, as a move to that place would tell it.
TEST_F(HostWindowTest, AModeSwitchTellsTheGameWhereThePointerNowIs) {
  hostInjectMouseMove(400, 300);
  drain();
  for (int full : {1, 0}) {
    SCOPED_TRACE(full ? "entering full screen" : "leaving full screen");
    // Whatever input the switch itself queues must equal a single fresh move to the same window
    // position, 400,300.
    hostSetWindowMode(800, 600, full);
    const std::vector<Msg> told = drainInput();
    hostInjectMouseMove(400, 300);  // the pointer's place in the window
    const std::vector<Msg> moved = drainInput();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(told, moved);
  }
  // A pointer that left the window is not over anything of the game.
  hostInjectMouseMove(400, 300);
  // A synthetic SDL leave event for this window tells the host the pointer is outside. The next
  // mode switch must then report no input at all.
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(hostWindowHandle()));
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  SDL_PushEvent(&leave);
  drain();
  hostSetWindowMode(800, 600, 1);
  EXPECT_EQ(drainInput(), std::vector<Msg>{});
}

// The window starts at 0,0 from SetUp. Changing the windowed size to 640x480 must keep that corner
// and give the new client size.
TEST_F(HostWindowTest, WindowedResizeKeepsTheCorner) {
  hostSetWindowMode(800, 600, 0);
  int x = -1, y = -1;
  hostGetWindowPos(&x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  hostSetWindowMode(640, 480, 0);
  hostGetWindowPos(&x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  int cw = 0, ch = 0;
  hostGetClientSize(&cw, &ch);
  EXPECT_EQ(cw, 640);
  EXPECT_EQ(ch, 480);
}

// Leaving full screen puts the window with its frame in the middle of the screen, wherever it
// stood before and wherever it was made.
TEST(HostWindowFrame, LeavingFullScreenCentresTheWindowFrameIncluded) {
  // With a frame, centring counts the border on both sides and the title bar plus one border
  // vertically. On a 1920x1080 screen with border 1 and title 20, x is (1920 - 642) / 2 = 639 and
  // y is (1080 - 501) / 2 = 289.
  const struct {
    const char* name;
    int left, top;  // the fake frame; -1: none
    int madeFull;
  } cases[] = {
      {"no frame", -1, 0, 0},
      {"1 pixel border and 20 pixel title bar", 1, 20, 0},
      {"made full screen", 1, 20, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hostFakeWindowFrame(c.left, c.top);
    ASSERT_TRUE(hostCreateWindow("Host test", 100, 50, 640, 480, c.madeFull));
    int sw = 0, sh = 0;
    hostGetScreenSize(&sw, &sh);
    const int border = c.left < 0 ? 0 : c.left, title = c.left < 0 ? 0 : c.top;
    // Two rounds check that repeated switches still centre the window and do not drift.
    for (int round = 0; round < 2; ++round) {
      hostSetWindowMode(640, 480, 1);
      hostSetWindowMode(640, 480, 0);
      int x = -1, y = -1;
      hostGetWindowPos(&x, &y);
      EXPECT_EQ(x, (sw - (640 + 2 * border)) / 2) << "round " << round;
      EXPECT_EQ(y, (sh - (480 + title + border)) / 2) << "round " << round;
    }
    hostDestroyWindow();
  }
  // This restores the state with no fake frame, so other tests see no frame.
  hostFakeWindowFrame(-1, 0);
}

TEST_F(HostWindowTest, SoftwarePresentsNeverCountAsPacedByTheDisplay) {
  // The software renderer accepts vsync but its presents return at once: a loop that trusted
  // them to wait would draw without pause.
  if (std::string(hostRendererName()) != "software") GTEST_SKIP() << "renderer " << hostRendererName();
  hostSetVsync(true);
  EXPECT_FALSE(hostVsyncActive());
  hostSetVsync(false);
  EXPECT_FALSE(hostVsyncActive());
}

// Names of OpenGL renderers that run on the processor count as software. Hardware names, including
// one that mentions LLVM, do not, and empty or null names are false.
TEST(HostRenderer, OpenGlRenderersRunningOnTheProcessorAreRecognised) {
  const struct {
    const char* renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI Intel(R) HD Graphics (Software Rasterizer)", true},
      {"SWR (LLVM 11.0.1, 256 bits)", true},
      {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", true},
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (ANGLE (NVIDIA, Vulkan 1.3))", false},
      {"", false},
      {nullptr, false},
  };
  for (const auto& c : cases) EXPECT_EQ(hostIsSoftwareRasteriser(c.renderer), c.software) << (c.renderer ? c.renderer : "null");
}

// Across three create-and-exit runs, the position read back is fed to the next creation. It must
// stay 100,50 each time, not grow by the frame.
TEST(HostWindowFrame, AWindowMadeAtTheCornerItReportsStaysInPlace) {
  // A window manager draws a 1 pixel border and a 20 pixel title bar around the client area.
  hostFakeWindowFrame(1, 20);
  int x = 100, y = 50;
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(hostCreateWindow("Host test", x, y, 640, 480, 0));
    hostGetWindowPos(&x, &y);  // what the program writes back at exit
    hostDestroyWindow();
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
  }
  hostFakeWindowFrame(-1, 0);
}

// With no window, a present is ignored, reading back fails and the client size is 0x0.
TEST(HostWindowNone, FunctionsWithoutAWindowDoNothing) {
  EXPECT_FALSE(hostHasWindow());
  uint16_t px[4] = {1, 2, 3, 4};
  hostPresent(px, 4, 0, 0, 2, 2);
  uint16_t out[4];
  EXPECT_FALSE(hostReadPresented(out, 2, 2));
  int w = -1, h = -1;
  hostGetClientSize(&w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}


// Headless, there is no display refresh: presents must never wait for one, whatever the
// settings ask (SDL would otherwise pause in every present, even unasked).
TEST(HostWindowHeadless, PresentsNeverWaitForARefresh) {
  // Presents must not wait whether vsync was requested at creation or switched on afterwards.
  for (bool vsync : {false, true}) {
    SCOPED_TRACE(vsync ? "made with vsync" : "made without vsync");
    hostSetVsync(vsync);
    ASSERT_TRUE(hostCreateWindow("Host test", 0, 0, 800, 600, 0));
    EXPECT_FALSE(hostPresentsWait());
    EXPECT_FALSE(hostVsyncActive());
    hostSetVsync(true);
    EXPECT_FALSE(hostPresentsWait());
    EXPECT_FALSE(hostVsyncActive());
    hostDestroyWindow();
  }
  // Vsync is left off for the tests that follow.
  hostSetVsync(false);
}

}  // namespace
