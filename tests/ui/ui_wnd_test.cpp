// The widget base: hit tests, keyboard focus, hover, the child list and its bounds, names,
// texts, state sounds, drawing and update orders, and the click of a sprite widget.
#include <cstring>
#include <memory>

#include "ui_fixture.h"

namespace {

// Exercises the widget base through gtest cases on the UiTest fixture. Each case builds widgets by
// hand, writes their public fields directly, calls one method and reads the fields back. Children
// are allocated with new, because AddChild hands them to the parent, which deletes them on
// RemoveChild or on its own destruction; parents usually live on the stack. RecordingWnd parents
// count focus changes, deletions and commands, and log draw and update calls. The fixture's sounds
// list collects the names of the state sounds played, so the tests can check side effects by
// reading plain fields.
TEST_F(UiTest, HitTestIncludesLeftAndTopEdgesOnly) {
  // With the widget at (10, 5) and extents 20 by 10, x 10 to 29 and y 5 to 14 hit, while x 30, x
  // 9, y 4 and y 15 miss, so only the left and top edges belong to the area. Negative extents give
  // the same results in these cases, and a disabled widget misses even at an inside point.
  struct Case {
    int16_t xs, ys;
    uint8_t disabled;
    int px, py;
    int hit;
  } cases[] = {
      {20, 10, 0, 10, 5, 1},    {20, 10, 0, 29, 5, 1},   {20, 10, 0, 30, 5, 0},  {20, 10, 0, 9, 5, 0},
      {20, 10, 0, 15, 4, 0},    {20, 10, 0, 15, 14, 1},  {20, 10, 0, 15, 15, 0}, {-20, -10, 0, 10, 5, 1},
      {-20, -10, 0, 29, 14, 1}, {-20, -10, 0, 30, 5, 0}, {-20, -10, 0, 9, 5, 0}, {20, 10, 1, 15, 8, 0},
  };
  for (const Case& c : cases) {
    UIWnd w;
    w.x = 10;
    w.y = 5;
    w.xs = c.xs;
    w.ys = c.ys;
    w.disabled = c.disabled;
    // Only truth values are compared, since a hit may be any non-zero answer.
    EXPECT_EQ(w.HitTest(c.px, c.py) != 0, c.hit != 0)
        << "xs " << c.xs << " disabled " << int(c.disabled) << " at " << c.px << "," << c.py;
  }
}

// Builds a parent with children in the given states.
std::unique_ptr<RecordingWnd> makeParent(std::initializer_list<int> states, int currentIndex) {
  auto p = std::make_unique<RecordingWnd>();
  int i = 0;
  for (int s : states) {
    auto* c = new UIWndSprite;
    // Each child is named after its index, so a failed expectation points at its slot.
    c->SetName(std::to_string(i++).c_str());
    p->AddChild(c);
    // The state field is written after AddChild and without SetState, so no sound plays and the
    // parent's current index is not touched by the change.
    c->state = uint8_t(s);
  }
  // AddChild makes each new child current, so the wanted index, possibly -1 for none, can only be
  // set once all children are in.
  p->current = int8_t(currentIndex);
  return p;
}

TEST_F(UiTest, SelectChildWalksToTheNextNormalChildAndWraps) {
  struct Case {
    const char* what;
    std::initializer_list<int> states;
    int current, index, step;
    int wantCurrent;
    // States are 0 ignored, 1 normal, 2 active and 3 pressed. In the first case the walk starts at
    // index 1 and goes forward: child 1 is ignored, 2 is active and 3 is pressed, so child 4 is
    // chosen and turns active, while the old current child 0 drops back to normal. Child 2 keeps
    // its active state because only the old current child is reset. A step of 0 walks forwards
    // unless the index is negative, and an index past the end wraps to 0.
    std::vector<int> wantStates;
  } cases[] = {
      {"skips ignore, active and pressed children", {2, 0, 2, 3, 1}, 0, 1, 0, 4, {1, 0, 2, 3, 2}},
      {"wraps from the last child to the first", {1, 0, 2}, 2, 3, 0, 0, {2, 0, 1}},
      {"no normal child leaves none current", {0, 3, 0}, -1, 0, 0, -1, {0, 3, 0}},
      {"the same index activates a normal current child", {1, 1}, 1, 1, 0, 1, {1, 2}},
      {"the same index leaves an ignored current child alone", {1, 0}, 1, 1, 0, 1, {1, 0}},
      {"backwards from a negative index", {1, 1, 0}, 0, -1, 0, 1, {1, 2, 0}},
      {"an explicit step backwards", {1, 1, 1, 0}, 3, 2, -1, 2, {1, 1, 2, 0}},
      {"no current child walks forwards", {0, 1}, -1, 0, 0, 1, {0, 2}},
      {"the pressed current child goes back to normal", {3, 0, 1}, 0, 1, 0, 2, {1, 0, 2}},
  };
  for (const Case& c : cases) {
    auto p = makeParent(c.states, c.current);
    int answer = p->SelectChild(c.index, c.step);
    EXPECT_EQ(p->current, c.wantCurrent) << c.what;
    EXPECT_EQ(answer, c.wantCurrent) << c.what;
    for (size_t i = 0; i < c.wantStates.size(); ++i) EXPECT_EQ(p->children[i]->state, c.wantStates[i]) << c.what;
  }
  // A parent with no children answers -1 and also clears a stale current index, here 3.
  RecordingWnd empty;
  empty.current = 3;
  EXPECT_EQ(empty.SelectChild(0, 0), -1);
  EXPECT_EQ(empty.current, -1);
}

TEST_F(UiTest, SelectChildTellsTheParentThatFocusChanged) {
  auto p = makeParent({1, 1}, 0);
  // Moving the current index from 0 to 1 reports one focus change to the parent.
  p->SelectChild(1, 0);
  EXPECT_EQ(p->focusChanges, 1);
  p->SelectChild(1, 0);  // already current: no change
  EXPECT_EQ(p->focusChanges, 1);
}

TEST_F(UiTest, RemoveChildFixesTheCurrentIndexAndDeletesTheChild) {
  int deleted = 0;
  RecordingWnd p;
  RecordingWnd* kids[3];
  for (int i = 0; i < 3; ++i) {
    kids[i] = new RecordingWnd;
    kids[i]->deleted = &deleted;
    p.AddChild(kids[i]);
  }
  // Each AddChild made the new child current, so the last of the three is current.
  ASSERT_EQ(p.current, 2);
  // The current last child goes: the previous one becomes current, and the focus changed.
  p.RemoveChild(kids[2]);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(p.current, 1);
  EXPECT_EQ(p.GetCurrentChild(), kids[1]);
  EXPECT_EQ(p.focusChanges, 1);
  // The vacated last slot is cleared to null.
  EXPECT_EQ(p.children[2], nullptr);
  // The first child goes while the second is current: the list closes up and the index
  // moves onto the same child, so the focus did not change.
  p.RemoveChild(kids[0]);
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(p.children[0], kids[1]);
  EXPECT_EQ(p.current, 0);
  EXPECT_EQ(p.focusChanges, 1);
  p.RemoveChild(kids[1]);
  // Removing the only child leaves no current child.
  EXPECT_EQ(p.current, -1);
  EXPECT_EQ(p.CountChildren(), 0);
  p.RemoveChild(nullptr);  // ignored
  // The null removal deleted nothing: the count still matches the three widgets actually removed.
  EXPECT_EQ(deleted, 3);
}

TEST_F(UiTest, DeletingAWidgetDeletesAllItsChildren) {
  int deleted = 0;
  auto* root = new RecordingWnd;
  for (int i = 0; i < 4; ++i) {
    auto* c = new RecordingWnd;
    c->deleted = &deleted;
    root->AddChild(c);
    auto* g = new RecordingWnd;
    g->deleted = &deleted;
    c->AddChild(g);
  }
  // Root has no counter, so the eight counted are the four children and their four grandchildren,
  // which shows that deletion goes below the first level.
  delete root;
  EXPECT_EQ(deleted, 8);
}

TEST_F(UiTest, AddChildRefusesPastTheLastSlot) {
  RecordingWnd p;
  p.SetName("full");
  // The capacity is UI_MAX_CHILDREN - 1, which the counts below show to be 127, so the last slot
  // stays empty.
  for (int i = 0; i < UI_MAX_CHILDREN - 1; ++i) ASSERT_NE(p.AddChild(new UIWnd), nullptr) << i;
  EXPECT_EQ(p.CountChildren(), 127);
  EXPECT_EQ(p.current, 126);
  // The extra widget is on the stack, so a refusal must leave it unowned: its parent stays null,
  // and the list, the count and the current index do not move.
  UIWnd extra;
  EXPECT_EQ(p.AddChild(&extra), nullptr);
  EXPECT_EQ(extra.parent, nullptr);
  EXPECT_EQ(p.children[UI_MAX_CHILDREN - 1], nullptr);
  EXPECT_EQ(p.CountChildren(), 127);
  EXPECT_EQ(p.current, 126);
  // A refusal is reported through the log, not only through the null return.
  EXPECT_NE(logText().find("child list full"), std::string::npos);
  // A null child is refused as well.
  EXPECT_EQ(p.AddChild(nullptr), nullptr);
}

TEST_F(UiTest, AddChildSetsParentCurrentAndSharesTheFont) {
  // Two font files are written, so the parent and the child load different sprites.
  writeTestFont(dir.file("f.tga"));
  writeTestFont(dir.file("g.tga"));
  RecordingWnd p;
  p.font = grLoadFont("f.tga");
  ASSERT_NE(p.font, nullptr);
  auto* c = new UIWnd;
  c->font = grLoadFont("g.tga");
  p.AddChild(c);
  EXPECT_EQ(c->parent, &p);
  EXPECT_EQ(p.GetCurrentChild(), c);
  EXPECT_EQ(c->font, p.font);  // its own font released, the parent's shared
  // The child's own font can no longer be found by name after AddChild, so it was released rather
  // than kept beside the parent's.
  EXPECT_EQ(grFindSprite("g.tga"), nullptr);
}

TEST_F(UiTest, LongNamesAreCutToTheNameField) {
  RecordingWnd root;
  auto* screen = new UIWnd;
  root.AddChild(screen);
  // current and x are set beforehand to show that cutting a long name does not spill into the
  // neighbouring fields.
  screen->current = 5;
  screen->x = 77;
  screen->SetName("MENU_PLAYER_CREATE");
  // The name field keeps 15 characters, so the 18-character name keeps its first 15.
  EXPECT_STREQ(screen->name, "MENU_PLAYER_CRE");
  EXPECT_EQ(screen->current, 5);
  EXPECT_EQ(screen->x, 77);
  auto* other = new UIWnd;
  other->SetName("MENU_MAIN");
  root.AddChild(other);
  struct Case {
    const char* wanted;
    UIWnd* found;
  } cases[] = {
      {"MENU_PLAYER_CREATE", screen},
      {"menu_player_create", screen},
      {"MENU_PLAYER_CRE", screen},
      {"MENU_PLAYER", nullptr},
      {"Menu_Main", other},
      {"MENU_MAIN_X", nullptr},
      {"", nullptr},
      {nullptr, nullptr},
  };
  // FindChild ignores case and compares against the stored 15-character name. A wanted name longer
  // than 15 characters is matched on its first 15, so the full MENU_PLAYER_CREATE finds the
  // screen. Shorter names must match the whole stored name, so the prefix MENU_PLAYER and
  // MENU_MAIN_X fail. Empty and null names find nothing.
  for (const Case& c : cases) EXPECT_EQ(root.FindChild(c.wanted), c.found) << (c.wanted ? c.wanted : "(null)");
}

TEST_F(UiTest, LongSectionNamesAreCutWhenLoading) {
  writeFile("m.ini", "[A_VERY_LONG_SECTION_NAME_1]\nx=3\n");
  UIWnd w;
  w.current = 9;
  // Load takes the section name as the widget name, cut like SetName, and reads the section's keys
  // into fields, here x = 3, without touching current.
  w.Load("m.ini", "A_VERY_LONG_SECTION_NAME_1");
  EXPECT_STREQ(w.name, "A_VERY_LONG_SEC");
  EXPECT_EQ(w.current, 9);
  EXPECT_EQ(w.x, 3);
}

TEST_F(UiTest, TextSettersWidenBytesAndStayInTheBuffer) {
  UIWnd w;
  w.SetTextA("ab\xe9");
  // Each byte is widened to the character of the same value, so 0xE9 becomes char16_t 0xE9.
  EXPECT_EQ(w.text[2], char16_t(0xE9));
  EXPECT_EQ(w.text[3], 0);
  w.SetTextF("%d-%s", 42, "x");
  char buf[8];
  // GetTextA answers the number of characters written, here 4 for 42-x.
  EXPECT_EQ(w.GetTextA(buf, sizeof buf), 4);
  EXPECT_STREQ(buf, "42-x");
  std::string longText(3000, 'q');
  w.SetTextA(longText.c_str());
  // SetTextA keeps UI_TEXT_SIZE - 1 characters and writes the terminator into the last element.
  EXPECT_EQ(w.text[UI_TEXT_SIZE - 2], u'q');
  EXPECT_EQ(w.text[UI_TEXT_SIZE - 1], 0);
  w.SetTextF("%s", longText.c_str());  // cut to 255 characters
  EXPECT_EQ(w.text[254], u'q');
  EXPECT_EQ(w.text[255], 0);
  char small[4];
  // With a 4-byte buffer, GetTextA copies 3 characters plus the terminator and answers 3.
  EXPECT_EQ(w.GetTextA(small, sizeof small), 3);
  EXPECT_STREQ(small, "qqq");
  const char16_t wide[] = {0x41, 0x3A9, 0};
  w.SetTextW(wide);
  EXPECT_EQ(w.GetTextA(buf, sizeof buf), 2);
  // Narrowing keeps the low byte, so 0x3A9 comes back as 0xA9, while 0x41 keeps its value.
  EXPECT_EQ(uint8_t(buf[1]), 0xA9);
}

TEST_F(UiTest, StateSoundsPlayOnNormalToActiveAndActiveToPress) {
  struct Case {
    int from, to;
    const char* sound;
  } cases[] = {
      {1, 2, "hover"}, {2, 3, "click"}, {3, 2, nullptr}, {2, 1, nullptr},
      {0, 2, nullptr}, {1, 3, nullptr}, {1, 0, nullptr}, {2, 2, nullptr},
  };
  // Only normal to active plays sndNormalActive, and only active to pressed plays sndActivePress.
  // Every other change listed is silent: back steps, skips such as 1 to 3, and setting the same
  // state. Yet the state always ends as the one requested.
  for (const Case& c : cases) {
    sounds.clear();
    UIWnd w;
    std::strcpy(w.sndNormalActive, "hover");
    std::strcpy(w.sndActivePress, "click");
    w.state = uint8_t(c.from);
    w.SetState(c.to);
    EXPECT_EQ(w.state, c.to);
    if (c.sound) {
      ASSERT_EQ(sounds.size(), 1u) << c.from << "->" << c.to;
      EXPECT_EQ(sounds[0], c.sound);
    } else {
      EXPECT_TRUE(sounds.empty()) << c.from << "->" << c.to;
    }
  }
  // With neither sound field filled in, a change to active queues nothing.
  UIWnd silent;
  sounds.clear();
  silent.SetState(2);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(UiTest, IgnoringTheCurrentChildClearsTheParentsCurrentIndex) {
  auto p = makeParent({1, 1}, 1);
  // Ignoring a child that is not current leaves the parent's index alone.
  p->children[0]->SetState(0);
  EXPECT_EQ(p->current, 1);
  // Ignoring the current child clears the index to -1.
  p->children[1]->SetState(0);
  EXPECT_EQ(p->current, -1);
}

TEST_F(UiTest, HoverSelectsTheFirstHitChildAndReleasesAPressLeftBehind) {
  RecordingWnd p;
  for (int i = 0; i < 3; ++i) {
    auto* c = new UIWndSprite;
    c->SetName(std::to_string(i).c_str());
    // The children sit at x 0, 100 and 200, each 50 by 20, so every point used below falls inside
    // exactly one child or none.
    c->x = int16_t(i * 100);
    c->xs = 50;
    c->ys = 20;
    std::strcpy(c->sndNormalActive, "hover");
    p.AddChild(c);
  }
  p.children[0]->state = 0;  // a decoration is never hovered
  p.current = -1;
  // The point is inside child 0, which is ignored, so nothing becomes current and no sound plays.
  p.HoverChildAt(0, at(10, 5));
  EXPECT_EQ(p.current, -1);
  p.HoverChildAt(0, at(110, 5));
  EXPECT_EQ(p.current, 1);
  EXPECT_EQ(p.children[1]->state, 2);
  EXPECT_EQ(sounds, std::vector<std::string>{"hover"});
  // Moving on to child 2 returns child 1 to normal and makes child 2 active and current.
  p.HoverChildAt(0, at(210, 5));
  EXPECT_EQ(p.current, 2);
  EXPECT_EQ(p.children[1]->state, 1);
  EXPECT_EQ(p.children[2]->state, 2);
  // Pressed, then the mouse leaves: back to active, silently, still current.
  p.children[2]->state = 3;
  sounds.clear();
  p.HoverChildAt(0, at(400, 5));
  EXPECT_EQ(p.current, 2);
  EXPECT_EQ(p.children[2]->state, 2);
  EXPECT_TRUE(sounds.empty());
}

// A window uncovered again: what is left on its current child from before the cover gives way
// to the hover at the mouse position.
TEST_F(UiTest, RefreshedHoverFollowsTheMouseAndEndsAPressLeftBehind) {
  struct Case {
    const char* what;
    int currentState;  // of child 1, the current one
    int px;            // the mouse, at y 5: children at x 0, 100, 200, each 50 wide
    const char* states;
    int current;
    int hoverSounds;
    bool focusTold;
  };
  const Case cases[] = {
      {"highlight, mouse elsewhere", 2, 400, "111", 1, 0, true},
      {"highlight, mouse still on it", 2, 110, "121", 1, 0, false},
      {"highlight, mouse on another child", 2, 210, "112", 2, 1, true},
      {"press, mouse elsewhere", 3, 400, "111", 1, 0, true},
      {"press, mouse still on it", 3, 110, "121", 1, 0, false},
      {"normal, mouse on it", 1, 110, "121", 1, 1, false},
  };
  // Unlike HoverChildAt, a refresh returns a press left behind to normal when the mouse is
  // elsewhere. Child 1 stays current unless the mouse is on another child. An active or pressed
  // child under the mouse ends active without sound or a focus report. A normal child under the
  // mouse turns active with the hover sound but still reports no focus change.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingWnd p;
    for (int i = 0; i < 3; ++i) {
      auto* w = new UIWndSprite;
      w->x = int16_t(i * 100);
      w->xs = 50;
      w->ys = 20;
      std::strcpy(w->sndNormalActive, "hover");
      p.AddChild(w);
    }
    p.current = 1;
    p.children[1]->state = uint8_t(c.currentState);
    sounds.clear();
    p.RefreshHoverAt(at(c.px, 5));
    std::string states;
    // The states are joined into a digit string, child 0 first, so all three compare at once.
    for (int i = 0; i < 3; ++i) states += char('0' + p.children[i]->state);
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(p.current, c.current);
    EXPECT_EQ(int(sounds.size()), c.hoverSounds);
    EXPECT_EQ(p.focusChanges > 0, c.focusTold);
  }
}

// Scripted events on a button inside a parent that records the commands.
TEST_F(UiTest, ScriptedClicksOnASpriteButton) {
  struct Ev {
    char kind;  // 'd' key down, 'u' key up, 'h' hover (mouse move through the parent)
    int key, px, py;
  };
  struct Case {
    const char* what;
    int startState;
    std::vector<Ev> events;
    int wantCommands;
    int wantState;
    std::vector<std::string> wantSounds;
  } cases[] = {
      {"press and release of key 1 inside", 2, {{'d', 1, 15, 15}, {'u', 1, 16, 16}}, 1, 2, {"click"}},
      {"hover then click", 1, {{'h', 0, 15, 15}, {'d', 1, 15, 15}, {'u', 1, 15, 15}}, 1, 2, {"hover", "click"}},
      {"release outside sends nothing", 2, {{'d', 1, 15, 15}, {'u', 1, 99, 99}}, 0, 3, {"click"}},
      {"leaving while pressed, then releasing outside",
       2,
       {{'d', 1, 15, 15}, {'h', 0, 99, 99}, {'u', 1, 99, 99}},
       0,
       2,
       {"click"}},
      {"press outside does nothing", 2, {{'d', 1, 99, 99}, {'u', 1, 15, 15}}, 0, 2, {}},
      {"enter needs no position", 2, {{'d', 13, 999, 999}, {'u', 13, 999, 999}}, 1, 2, {"click"}},
      {"a normal button is not pressed", 1, {{'d', 1, 15, 15}, {'u', 1, 15, 15}}, 0, 1, {}},
      {"an ignored button takes nothing", 0, {{'d', 13, 0, 0}, {'u', 13, 0, 0}}, 0, 0, {}},
      {"another key is not a click", 2, {{'d', 32, 15, 15}, {'u', 32, 15, 15}}, 0, 2, {}},
      {"two clicks",
       2,
       {{'d', 1, 15, 15}, {'u', 1, 15, 15}, {'d', 13, 0, 0}, {'u', 13, 0, 0}},
       2,
       2,
       {"click", "click"}},
      {"mixed keys: pressed by 1, released by enter", 2, {{'d', 1, 15, 15}, {'u', 13, 0, 0}}, 1, 2, {"click"}},
  };
  // The button covers x and y from 10 to 29. Key 1 presses only an active button under the point,
  // while key 13 needs no point, and the press plays the click sound. A release by key 13, or by
  // key 1 inside, sends the button's name to the parent as a command. A key 1 release outside
  // leaves the button pressed, whereas a hover move away while pressed returns it to active
  // silently. Key 32 does nothing.
  for (const Case& c : cases) {
    RecordingWnd parent;
    auto* b = new UIWndSprite;
    b->SetName("ok");
    b->x = 10;
    b->y = 10;
    b->xs = 20;
    b->ys = 20;
    std::strcpy(b->sndNormalActive, "hover");
    std::strcpy(b->sndActivePress, "click");
    parent.AddChild(b);
    // The start state is set directly after AddChild, so no sound is queued before the events.
    b->state = uint8_t(c.startState);
    sounds.clear();
    for (const Ev& e : c.events) {
      // Qualifying with UIWnd:: calls the base handlers directly, bypassing any override in
      // RecordingWnd, so the events take the base routing to the children.
      if (e.kind == 'd') parent.UIWnd::OnKeyDown(e.key, at(e.px, e.py));
      if (e.kind == 'u') parent.UIWnd::OnKeyUp(e.key, at(e.px, e.py));
      if (e.kind == 'h') parent.HoverChildAt(0, at(e.px, e.py));
    }
    EXPECT_EQ(int(parent.commands.size()), c.wantCommands) << c.what;
    for (const std::string& cmd : parent.commands) EXPECT_EQ(cmd, "ok") << c.what;
    EXPECT_EQ(b->state, c.wantState) << c.what;
    EXPECT_EQ(sounds, c.wantSounds) << c.what;
  }
}

TEST_F(UiTest, StateSoundsGoToTheSoundLayerWithoutADevice) {
  // The real hook: with sound off the named sound is simply not played.
  g_UIPlaySound = realSound;
  UIWnd w;
  std::strcpy(w.sndNormalActive, "menu_hover");
  w.SetState(2);
  // The state still changes when the real hook plays nothing.
  EXPECT_EQ(w.state, 2);
}

TEST_F(UiTest, AChildTakesTheKeyBeforeItsParentButton) {
  RecordingWnd root;
  auto* outer = new UIWndSprite;
  outer->SetName("outer");
  outer->xs = outer->ys = 100;
  root.AddChild(outer);
  // Both widgets start at the origin, so (5, 5) lies inside both, and both are active.
  outer->state = 2;
  auto* inner = new UIWndSprite;
  inner->SetName("inner");
  inner->xs = inner->ys = 10;
  outer->AddChild(inner);
  inner->state = 2;
  // The key goes to the inner button, which becomes pressed while the handler answers 1; the outer
  // button stays active.
  EXPECT_EQ(root.UIWnd::OnKeyDown(1, at(5, 5)), 1);
  EXPECT_EQ(inner->state, 3);
  EXPECT_EQ(outer->state, 2);
  root.UIWnd::OnKeyUp(1, at(5, 5));
  // The release turns the inner press into a command, which reaches the root with the inner name.
  EXPECT_EQ(root.commands, std::vector<std::string>{"inner"});
}

TEST_F(UiTest, DrawAndUpdateOrders) {
  std::vector<std::string> log;
  auto build = [&](UIWnd& p) {
    for (const char* n : {"a", "b", "c"}) {
      auto* c = new RecordingWnd;
      c->SetName(n);
      c->drawLog = &log;
      p.AddChild(c);
    }
  };
  // UIWnd: last to first; UIWndSprite: in the order added.
  UIWnd base;
  build(base);
  EXPECT_EQ(base.Draw(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a"}));
  log.clear();
  UIWndSprite sprite;
  build(sprite);
  EXPECT_EQ(sprite.Draw(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  // UIWnd stops at the first child that answers non-zero; so does Update.
  log.clear();
  // Child b now answers 1 from Draw, so drawing from the last child stops after b and never
  // reaches a.
  static_cast<RecordingWnd*>(base.children[1])->drawAnswer = 1;
  EXPECT_EQ(base.Draw(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"c", "b"}));
  log.clear();
  // The same answer stops Update; the u: entries in the log mark update calls.
  EXPECT_EQ(base.Update(25), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"u:c", "u:b"}));
  // Each widget reached gets timer 25 from a start of 0, so child a, never reached, keeps 0.
  EXPECT_EQ(base.timer, 25);
  EXPECT_EQ(base.children[2]->timer, 25);
  EXPECT_EQ(base.children[0]->timer, 0);
  // A disabled sprite widget draws nothing, children included.
  log.clear();
  sprite.disabled = 1;
  sprite.Draw();
  EXPECT_TRUE(log.empty());
}

TEST_F(UiTest, ColourAndMoveReachEveryDescendant) {
  UIWnd root;
  auto* c = new UIWnd;
  root.AddChild(c);
  auto* g = new UIWnd;
  c->AddChild(g);
  g->x = 5;
  // The colour is passed down every level, here to the grandchild.
  root.SetColor(0x80FFFFFFu);
  EXPECT_EQ(g->colour, 0x80FFFFFFu);
  // Move shifts by a delta rather than setting a position: root goes from 0 to 10, the grandchild
  // from 5 to 15, and the y shift of -3 reaches the child too.
  EXPECT_EQ(root.Move(10, -3), 0);
  EXPECT_EQ(root.x, 10);
  EXPECT_EQ(c->y, -3);
  EXPECT_EQ(g->x, 15);
}

TEST_F(UiTest, CommandsTravelUpToTheRoot) {
  RecordingWnd root;
  auto* mid = new UIWnd;
  root.AddChild(mid);
  auto* leaf = new UIWnd;
  leaf->SetName("leaf");
  mid->AddChild(leaf);
  // The leaf's command passes through mid, a plain UIWnd, to the root, which records the leaf's
  // name; the answer 1 says it was taken.
  EXPECT_EQ(leaf->OnCommand(leaf), 1);
  EXPECT_EQ(root.commands, std::vector<std::string>{"leaf"});
  UIWnd orphan;
  // With no parent to take it, the command answers 0.
  EXPECT_EQ(orphan.OnCommand(&orphan), 0);
}

}  // namespace
