// The sample game's settings as a player meets them, through the event queue: the options'
// volume sliders and screen-mode switch, the saved volumes applied at the start, and the
// Alt+Enter full-screen toggle.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/app_root.h"
#include "e2e_fixture.h"
#include "entry/harness.h"
#include "graphics/gr.h"
#include "host/host_video.h"
#include "host/host_window.h"
#include "platform/settings.h"
#include "sound/snd.h"
#include "ui/ui_progress.h"

namespace {

class Settings : public SamplePlaythrough {
 protected:
  void TearDown() override {
    SamplePlaythrough::TearDown();
    for (int g : {SND_GROUP_SOUND, SND_GROUP_MUSIC}) sndSetMasterVolume(1.0f, g);
  }

  // From the main menu: the options, faded in.
  void openOptions() {
    clickWidget("options");
    ASSERT_TRUE(framesUntilTrue([&] { return appScreenFromTop(0)->FindChild("screenmode") != nullptr; }, 10));
    frames(20);
  }

  // Alt+Enter pressed and released between two frames.
  void tapAltEnter() { holdAltEnter(0); }

  // Alt+Enter held down while the keyboard repeats Enter the given number of times, a frame
  // apart, then released.
  void holdAltEnter(int repeats) {
    hostInjectKey("Left Alt", true);
    hostInjectKey("Return", true);
    for (int i = 0; i < repeats; ++i) {
      frames(1);
      hostInjectKey("Return", true, true);
    }
    hostInjectKey("Return", false);
    hostInjectKey("Left Alt", false);
    frames(1);
  }

  static int fullScreen() {
    int w = 0, h = 0, bpp = 0, fs = 0;
    grGetMode(w, h, bpp, fs);
    return fs;
  }

  // The item the options' screen-mode switch shows: 0 full screen, 1 window.
  static int switchShows() {
    UIWnd* w = appScreenFromTop(0)->FindChild("screenmode");
    return w ? w->current : -2;
  }
};

TEST_F(Settings, EachVolumeSliderSetsItsOwnGroupAndStoresItsOwnKey) {
  newPlayer("Ann");
  openOptions();
  const struct {
    const char* slider;
    int group, otherGroup;
    const char* key;
    float at;  // where on the track the click lands
  } cases[] = {
      {"sound", SND_GROUP_SOUND, SND_GROUP_MUSIC, "SoundVolume", 0.25f},
      {"music", SND_GROUP_MUSIC, SND_GROUP_SOUND, "MusicVolume", 0.75f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slider);
    auto* slider = dynamic_cast<UIProgress*>(appScreenFromTop(0)->FindChild(c.slider));
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(slider->children[0], nullptr);
    const UIWnd& track = *slider->children[0];
    const float before = slider->GetValue(), other = sndGetMasterVolume(c.otherGroup);
    click(track.x + int(float(track.xs) * c.at), slider->y + slider->ys / 2);
    EXPECT_GT(std::abs(slider->GetValue() - before), 0.1f) << "the click missed the slider";
    EXPECT_NEAR(sndGetMasterVolume(c.group), slider->GetValue(), 1e-5f);
    EXPECT_EQ(sndGetMasterVolume(c.otherGroup), other);
    float stored = -1.0f;
    profileGetFloat("Ann", c.key, &stored, 0.0f, 1.0f, -1.0f);
    EXPECT_NEAR(stored, slider->GetValue(), 1e-5f);
  }
}

TEST_F(Settings, SavedVolumesReachTheirOwnGroupsAtEachStart) {
  // The first run: no player yet; the first screen takes game.ini's volumes.
  ASSERT_EQ(start(), 1);
  ASSERT_TRUE(framesUntil("FirstScreen", 400));
  EXPECT_NEAR(sndGetMasterVolume(SND_GROUP_SOUND), 0.8f, 1e-5f);
  EXPECT_NEAR(sndGetMasterVolume(SND_GROUP_MUSIC), 0.6f, 1e-5f);
  stop();

  newPlayer("Ann");
  profileSetFloat("Ann", "SoundVolume", 0.2f);
  profileSetFloat("Ann", "MusicVolume", 0.7f);
  clickWidget("exit");
  ASSERT_TRUE(framesUntil("ExitConfirm", 10));
  frames(20);
  clickWidget("ok");
  for (int i = 0; i < 400 && harnessFrame() >= 0; ++i) {
  }
  stop();

  // The next run: the first screen, the main menu and the game each set the player's volumes
  // (the groups are set to 1 before each, so each one's own setting is seen).
  ASSERT_EQ(start(), 1);
  ASSERT_TRUE(framesUntil("FirstScreen", 400));
  const struct {
    const char* moment;
    const char* command;  // what leads to the next moment
  } moments[] = {{"first screen", "key"}, {"main menu", "start"}, {"game", nullptr}};
  for (const auto& m : moments) {
    SCOPED_TRACE(m.moment);
    EXPECT_NEAR(sndGetMasterVolume(SND_GROUP_SOUND), 0.2f, 1e-5f);
    EXPECT_NEAR(sndGetMasterVolume(SND_GROUP_MUSIC), 0.7f, 1e-5f);
    if (!m.command) break;
    for (int g : {SND_GROUP_SOUND, SND_GROUP_MUSIC}) sndSetMasterVolume(1.0f, g);
    if (std::string(m.command) == "key") {
      frames(2);
      key("Space");
      ASSERT_TRUE(framesUntil("MENU_MAIN", 20));
    } else {
      frames(10);
      clickWidget(m.command);
      ASSERT_TRUE(framesUntil("Game", 10));
    }
  }
}

TEST_F(Settings, AltEnterTogglesOncePerPressAndTheOptionsSwitchFollowsTheMode) {
  newPlayer("Ann");
  openOptions();
  ASSERT_EQ(fullScreen(), 0);
  EXPECT_EQ(switchShows(), 1);
  // Both keys released before the next frame still toggle, once; so do both keys held down
  // while Enter repeats.
  const struct {
    int repeats;
    int mode, item;
  } taps[] = {{0, 1, 0}, {0, 0, 1}, {3, 1, 0}, {3, 0, 1}};
  for (const auto& t : taps) {
    SCOPED_TRACE(testing::Message() << "repeats " << t.repeats << ", mode " << t.mode);
    holdAltEnter(t.repeats);
    EXPECT_EQ(fullScreen(), t.mode);
    EXPECT_EQ(hostIsFullScreen(), t.mode);
    frames(5);
    EXPECT_EQ(fullScreen(), t.mode);
    EXPECT_EQ(switchShows(), t.item) << "the switch shows the mode before the toggle";
  }
  // A click on the switch applies the mode it shows next: full screen.
  clickWidget("screenmode");
  EXPECT_EQ(fullScreen(), 1);
  EXPECT_EQ(switchShows(), 0);
}

// After Alt+Enter the switch's label has the look of where the mouse now is on the rescaled
// screen: plain with the mouse elsewhere, lit with the mouse where the switch shows now, and what
// a move to the mouse's place gives when the switch shows elsewhere now; the toggle happens once
// either way, also while Enter repeats (the lit switch gets none of the toggling press).
TEST_F(Settings, AfterAltEnterTheSwitchLabelFollowsTheMouse) {
  newPlayer("Ann");
  openOptions();
  UIWnd* sw = appScreenFromTop(0)->FindChild("screenmode");
  ASSERT_NE(sw, nullptr);
  // Where the switch's middle shows on the window in full screen (the screen scaled to the
  // desktop, centred): the window's pixels there are the switch's.
  int dw = 0, dh = 0;
  hostGetScreenSize(&dw, &dh);
  const double scale = std::min(dw / 800.0, dh / 600.0);
  const int fullX = int((dw - 800 * scale) / 2 + (sw->x + sw->xs / 2) * scale);
  const int fullY = int((dh - 600 * scale) / 2 + (sw->y + sw->ys / 2) * scale);
  const int unknown = -1;
  const struct {
    const char* where;
    int x, y;  // the mouse on the window
    int repeats;
    int look;
  } cases[] = {{"elsewhere", 100, 560, 0, UI_STATE_NORMAL},
               {"where the switch shows in full screen", fullX, fullY, 0, UI_STATE_ACTIVE},
               {"where the switch shows in full screen, held", fullX, fullY, 3, UI_STATE_ACTIVE},
               {"where the switch shows in the window", sw->x + sw->xs / 2, sw->y + sw->ys / 2, 0, unknown}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    if (fullScreen()) tapAltEnter();
    hostInjectMouseMove(c.x, c.y);
    frames(2);
    holdAltEnter(c.repeats);
    frames(5);
    ASSERT_EQ(fullScreen(), 1);
    EXPECT_EQ(switchShows(), 0);
    UIWnd* label = sw->GetCurrentChild();
    ASSERT_NE(label, nullptr);
    if (c.look != unknown) {
      EXPECT_EQ(label->state, c.look);
    }
    EXPECT_EQ(sw->state, label->state);
    // The game already knows where the mouse is: a move to the same place changes nothing.
    const int look = label->state;
    hostInjectMouseMove(c.x, c.y);
    frames(2);
    EXPECT_EQ(label->state, look);
  }
  EXPECT_EQ(hostIsFullScreen(), fullScreen());
}

// The options open with both switches' labels plain while the mouse is elsewhere, the stored
// tips setting on or off: only the mouse or the keys light them.
TEST_F(Settings, OptionsOpenWithTheSwitchLabelsPlain) {
  newPlayer("Ann");
  const struct {
    const char* setting;
    bool clickTips;  // done in the options before they are opened again
  } rounds[] = {{"tips on", true}, {"tips off", false}};
  for (const auto& r : rounds) {
    SCOPED_TRACE(r.setting);
    // The mouse rests where the main menu's options button was: nothing of the options there.
    openOptions();
    for (const char* name : {"screenmode", "tips"}) {
      UIWnd* sw = appScreenFromTop(0)->FindChild(name);
      ASSERT_NE(sw, nullptr);
      UIWnd* label = sw->GetCurrentChild();
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->state, UI_STATE_NORMAL) << name << " shows a lit label";
    }
    if (r.clickTips) clickWidget("tips");
    clickWidget("ok");
    ASSERT_TRUE(framesUntil("MENU_MAIN", 40));
    frames(5);
  }
}

// The options open with the tips switch on the player's stored setting: its first item says
// the tips are on, its second that they are off.
TEST_F(Settings, OptionsOpenWithTheTipsSwitchOnTheStoredSetting) {
  newPlayer("Ann");
  const struct {
    int tips;
    int item;
  } cases[] = {{0, 1}, {1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tips);
    profileSetInt("Ann", "Tips", c.tips);
    openOptions();
    UIWnd* sw = appScreenFromTop(0)->FindChild("tips");
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(int(sw->current), c.item);
    clickWidget("ok");
    ASSERT_TRUE(framesUntil("MENU_MAIN", 40));
    frames(5);
  }
}

// A click on the switch leaves it where the player put it, even when the display ends up in the
// other mode (as when the full-screen switch does not take); Alt+Enter brings it back in line.
TEST_F(Settings, TheSwitchKeepsThePlayersChoiceUntilAltEnter) {
  newPlayer("Ann");
  openOptions();
  ASSERT_EQ(fullScreen(), 0);
  clickWidget("screenmode");
  ASSERT_EQ(switchShows(), 0);
  // The display is back in the window without the player.
  int w = 0, h = 0, bpp = 0, fs = 0;
  grGetMode(w, h, bpp, fs);
  grInit(w, h, bpp, 0, nullptr);
  frames(5);
  EXPECT_EQ(switchShows(), 0) << "the switch no longer shows the player's choice";
  tapAltEnter();
  frames(5);
  EXPECT_EQ(fullScreen(), 1);
  EXPECT_EQ(switchShows(), 0);
  tapAltEnter();
  frames(5);
  EXPECT_EQ(fullScreen(), 0);
  EXPECT_EQ(switchShows(), 1);
}

TEST_F(Settings, LeavingFullScreenCentresTheWindowNotAtGameIniPlace) {
  ASSERT_EQ(start("x=30\ny=40\nFullScreen=1\n"), 1);
  ASSERT_TRUE(framesUntil("FirstScreen", 400));
  ASSERT_EQ(hostIsFullScreen(), 1);
  tapAltEnter();
  ASSERT_EQ(hostIsFullScreen(), 0);
  int x = -1, y = -1, sw = 0, sh = 0;
  hostGetWindowPos(&x, &y);
  hostGetScreenSize(&sw, &sh);
  EXPECT_EQ(x, (sw - 800) / 2);
  EXPECT_EQ(y, (sh - 600) / 2);
}

}  // namespace
