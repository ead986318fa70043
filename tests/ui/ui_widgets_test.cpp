// The widgets: switch cycling, the switch with arrows, slider steps and drags, edit-field
// typing, the animated window's key frames, prompts, and the factory.
#include <cmath>
#include <string>
#include <typeinfo>

#include "graphics/font.h"
#include "platform/ini.h"
#include "ui_fixture.h"

namespace {

// A layout file in the working folder and a recording parent that loads widgets from it.
struct Menu {
  // The layout file name is held by pointer, so the string must outlive the Menu; every use here
  // passes a literal.
  explicit Menu(const char* ini) : file(ini) {}
  template <class T>
  T* add(const char* section, int state = 1) {
    // The child is created under root in the given state. A section that fails to load or has
    // another type gives null, reported as a non-fatal failure, so callers still check the result.
    UIWnd* w = uiCreateChild(&root, file, section, state);
    T* t = dynamic_cast<T*>(w);
    EXPECT_NE(t, nullptr) << section;
    return t;
  }
  const char* file;
  RecordingWnd root;
};

TEST_F(UiTest, FactoryCreatesEachTypeByNameIgnoringCase) {
  struct Case {
    const char* type;
    bool (*is)(UIWnd*);
  } cases[] = {
      {"sprite", [](UIWnd* w) { return typeid(*w) == typeid(UIWndSprite); }},
      {"SPRITE", [](UIWnd* w) { return typeid(*w) == typeid(UIWndSprite); }},
      {"text", [](UIWnd* w) { return typeid(*w) == typeid(UITextStatic); }},
      {"animwnd", [](UIWnd* w) { return typeid(*w) == typeid(UIAnimWnd); }},
      {"ieButton", [](UIWnd* w) { return typeid(*w) == typeid(UIWndButtonIE); }},
      {"IEEDIT", [](UIWnd* w) { return typeid(*w) == typeid(UIEditIE); }},
      {"switch", [](UIWnd* w) { return typeid(*w) == typeid(UISwitch); }},
      {"SwitchSelect", [](UIWnd* w) { return typeid(*w) == typeid(UISwitchSelect); }},
      {"progress", [](UIWnd* w) { return typeid(*w) == typeid(UIProgress); }},
  };
  // Each listed name, in any letter case, yields exactly its class, in state 1 with no current
  // child (-1).
  for (const Case& c : cases) {
    UIWnd* w = UIWndCreate(c.type);
    ASSERT_NE(w, nullptr) << c.type;
    EXPECT_TRUE(c.is(w)) << c.type;
    EXPECT_EQ(w->state, 1) << c.type;
    EXPECT_EQ(w->current, -1) << c.type;
    delete w;
  }
  // Names close to a listed one but not listed, an empty name and a null pointer all give null.
  for (const char* bad : {"button", "", "sprites", "ieButtonPrompt", "UIWnd"})
    EXPECT_EQ(UIWndCreate(bad), nullptr) << bad;
  EXPECT_EQ(UIWndCreate(nullptr), nullptr);
}

// Only item0 carries a size, and item2's x=3 is an offset from the switch's x.
const char* kSwitchIni =
    "[sw]\ntype=switch\nx=100\ny=50\n0=item0\n1=item1\n2=item2\n"
    "[item0]\nxs=40\nys=20\nname=zero\n[item1]\nname=one\n[item2]\nx=3\nname=two\n";

TEST_F(UiTest, SwitchItemsTakeTheSwitchBoxAndPosition) {
  writeFile("sw.ini", kSwitchIni);
  Menu m("sw.ini");
  UISwitch* sw = m.add<UISwitch>("sw");
  ASSERT_NE(sw, nullptr);
  ASSERT_EQ(sw->CountChildren(), 3);
  EXPECT_EQ(sw->current, 2);  // the last item loaded is current
  EXPECT_EQ(sw->xs, 40);      // the switch had no size: it took the first item's
  EXPECT_EQ(sw->ys, 20);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sw->children[i]->xs, 40) << i;
    EXPECT_EQ(sw->children[i]->ys, 20) << i;
    // Every item takes the switch's 40 by 20 box and its y of 50; item2 lands at 100 + 3 = 103.
    EXPECT_EQ(sw->children[i]->y, 50) << i;
    EXPECT_EQ(sw->children[i]->state, 1) << i;
  }
  EXPECT_EQ(sw->children[0]->x, 100);
  EXPECT_EQ(sw->children[2]->x, 103);
  // An item's name is its section name, not its text "one".
  EXPECT_STREQ(sw->children[1]->name, "item1");
}

TEST_F(UiTest, SwitchCyclesThroughItsItemsOnePerRelease) {
  // Each step presses and releases one code at a point, then checks both answers, the current item
  // and the running count of commands the root has received.
  struct Step {
    int key, px, py;
    int downAnswer, upAnswer;
    int wantCurrent;
    int wantCommands;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"three enters come back to the start", {{13, 0, 0, 1, 1, 0, 1}, {13, 0, 0, 1, 1, 1, 2}, {13, 0, 0, 1, 1, 2, 3}}},
      {"right arrow and a click inside go forwards", {{39, 0, 0, 1, 1, 0, 1}, {1, 110, 55, 1, 1, 1, 2}}},
      {"left arrow goes backwards and wraps", {{37, 0, 0, 1, 1, 1, 1}, {37, 0, 0, 1, 1, 0, 2}, {37, 0, 0, 1, 1, 2, 3}}},
      {"a click outside is not taken", {{1, 0, 0, 0, 0, 2, 0}}},
      {"another key is not taken", {{32, 0, 0, 0, 0, 2, 0}}},
  };
  // Each case starts from a fresh load, so current begins at 2, the last item. Enter or right goes
  // 2, 0, 1, 2 and left goes 2, 1, 0, 2. The click at (110, 55) lies inside the 100..140 by 50..70
  // box; (0, 0) lies outside.
  for (const Case& c : cases) {
    iniCacheFree();
    writeFile("sw.ini", kSwitchIni);
    Menu m("sw.ini");
    UISwitch* sw = m.add<UISwitch>("sw", 2);
    ASSERT_NE(sw, nullptr);
    for (const Step& s : c.steps) {
      // The qualified call runs UIWnd's own dispatch on root rather than RecordingWnd's override,
      // so the key reaches the child as from a plain parent.
      EXPECT_EQ(m.root.UIWnd::OnKeyDown(s.key, at(s.px, s.py)), s.downAnswer) << c.what;
      EXPECT_EQ(m.root.UIWnd::OnKeyUp(s.key, at(s.px, s.py)), s.upAnswer) << c.what;
      EXPECT_EQ(sw->current, s.wantCurrent) << c.what;
      EXPECT_EQ(int(m.root.commands.size()), s.wantCommands) << c.what;
      EXPECT_EQ(sw->state, 2) << c.what;
      // Once the switch has cycled, the newly current item carries its state 2; with no command
      // the item keeps the 1 it loaded with.
      EXPECT_EQ(sw->GetCurrentChild()->state, s.wantCommands ? 2 : 1) << c.what;
    }
  }
}

TEST_F(UiTest, SwitchReleaseOfAnotherKeyOrOutsideOnlyGoesBackToActive) {
  writeFile("sw.ini", kSwitchIni);
  Menu m("sw.ini");
  UISwitch* sw = m.add<UISwitch>("sw", 2);
  ASSERT_NE(sw, nullptr);
  // A press puts the switch and its current item in state 3.
  EXPECT_EQ(sw->OnKeyDown(13, 0), 1);
  EXPECT_EQ(sw->state, 3);
  EXPECT_EQ(sw->GetCurrentChild()->state, 3);
  EXPECT_EQ(sw->OnKeyUp(1, at(0, 0)), 0);  // released outside
  // Not taken, the release only returns the switch to 2; the item and the command list stay
  // unchanged.
  EXPECT_EQ(sw->state, 2);
  EXPECT_EQ(sw->current, 2);
  EXPECT_TRUE(m.root.commands.empty());
  // A disabled switch takes nothing, draws nothing and does not count time.
  sw->disabled = 1;
  EXPECT_EQ(sw->OnKeyDown(13, 0), 0);
  EXPECT_EQ(sw->Update(25), 0);
  EXPECT_EQ(sw->timer, 0);
}

// With no items the switch still takes enter and sends one command; current stays -1 and Draw
// answers 0.
TEST_F(UiTest, SwitchWithoutItemsStillClicks) {
  writeFile("e.ini", "[sw]\ntype=switch\nxs=10\nys=10\n");
  Menu m("e.ini");
  UISwitch* sw = m.add<UISwitch>("sw", 2);
  ASSERT_NE(sw, nullptr);
  EXPECT_EQ(sw->OnKeyDown(13, 0), 1);
  EXPECT_EQ(sw->OnKeyUp(13, 0), 1);
  EXPECT_EQ(sw->current, -1);
  EXPECT_EQ(m.root.commands.size(), 1u);
  EXPECT_EQ(sw->Draw(), 0);
}

// Both arrows are 20 pixels wide, so the items fill 120 to 280; opt1's x=2 is an offset.
const char* kSelectIni =
    "[ss]\ntype=switchselect\nx=100\ny=200\nxs=200\nys=30\n0=opt0\n1=opt1\n2=opt2\n"
    "[left]\nxs=20\nys=30\n[right]\nxs=20\nys=30\n"
    "[opt0]\nname=One\n[opt1]\nx=2\nname=Two\n[opt2]\nname=Three\n";

TEST_F(UiTest, SwitchSelectPlacesArrowsAndItems) {
  writeFile("ss.ini", kSelectIni);
  Menu m("ss.ini");
  UISwitchSelect* ss = m.add<UISwitchSelect>("ss");
  ASSERT_NE(ss, nullptr);
  // left sits at the box start, and right at 100 + 200 - 20 = 280. Each item starts at 100 + 20 =
  // 120 and is 200 - 2*20 = 160 wide.
  EXPECT_EQ(ss->left.x, 100);
  EXPECT_EQ(ss->left.y, 200);
  EXPECT_EQ(ss->right.x, 280);
  // The arrows are members with the switch as parent, not children; CountChildren sees only the
  // three items.
  EXPECT_EQ(ss->left.parent, ss);
  ASSERT_EQ(ss->CountChildren(), 3);
  EXPECT_EQ(ss->current, 2);
  EXPECT_EQ(ss->children[0]->x, 120);
  EXPECT_EQ(ss->children[1]->x, 122);
  EXPECT_EQ(ss->children[0]->y, 200);
  EXPECT_EQ(ss->children[0]->xs, 160);
  EXPECT_EQ(ss->children[0]->ys, 30);
  // Setting the state passes it to both arrows and to the current item, here children[2].
  ss->SetState(2);
  EXPECT_EQ(ss->left.state, 2);
  EXPECT_EQ(ss->right.state, 2);
  EXPECT_EQ(ss->children[2]->state, 2);
  // Moving it moves the arrows, the items and its own box.
  ss->Move(5, 1);
  EXPECT_EQ(ss->left.x, 105);
  EXPECT_EQ(ss->right.y, 201);
  EXPECT_EQ(ss->children[0]->x, 125);
  EXPECT_EQ(ss->x, 105);
  // x 301 lies past the old right edge at 300 but inside the moved box, which ends at 305, so the
  // hit test uses the moved position.
  EXPECT_NE(ss->HitTest(301, 210), 0);
}

TEST_F(UiTest, SwitchSelectArrowsChooseItemsAndSendBothCommands) {
  // Each case starts at current 2. An arrow, by click or key, moves one item with wrap (right to
  // 0, left to 1) and sends the arrow's section name before the switch's. A click on the item
  // region or enter goes forwards with only the switch's command. The right arrow spans 280..300
  // and the left 100..120.
  struct Case {
    const char* what;
    int key, px, py;
    int wantCurrent;
    std::vector<std::string> wantCommands;
  } cases[] = {
      {"click on the right arrow", 1, 285, 210, 0, {"right", "ss"}},
      {"click on the left arrow", 1, 105, 210, 1, {"left", "ss"}},
      {"right key", 39, 0, 0, 0, {"right", "ss"}},
      {"left key", 37, 0, 0, 1, {"left", "ss"}},
      {"click on the item", 1, 200, 210, 0, {"ss"}},
      {"enter", 13, 0, 0, 0, {"ss"}},
  };
  for (const Case& c : cases) {
    iniCacheFree();
    writeFile("ss.ini", kSelectIni);
    Menu m("ss.ini");
    UISwitchSelect* ss = m.add<UISwitchSelect>("ss", 2);
    ASSERT_NE(ss, nullptr);
    EXPECT_EQ(m.root.UIWnd::OnKeyDown(c.key, at(c.px, c.py)), 1) << c.what;
    // Between press and release the switch is in state 3; after release both arrows are back at 2.
    EXPECT_EQ(ss->state, 3) << c.what;
    EXPECT_EQ(m.root.UIWnd::OnKeyUp(c.key, at(c.px, c.py)), 1) << c.what;
    EXPECT_EQ(ss->current, c.wantCurrent) << c.what;
    EXPECT_EQ(m.root.commands, c.wantCommands) << c.what;
    EXPECT_EQ(ss->left.state, 2) << c.what;
    EXPECT_EQ(ss->right.state, 2) << c.what;
  }
}

// The horizontal bar's box is 200 wide with a 10-pixel thumb, as the click arithmetic below relies
// on. vbar has no parts, so its whole 200-pixel height is the track.
const char* kProgressIni =
    "[bar]\ntype=progress\nx=100\ny=300\nys=10\n0=empty\n1=filled\n2=thumb\n"
    "[empty]\nxs=200\nys=10\n[filled]\nxs=200\nys=10\n[thumb]\nxs=10\nys=10\n"
    "[vbar]\ntype=progress\nx=10\ny=100\nxs=10\nys=200\nvertical=1\n";

TEST_F(UiTest, ProgressHeldArrowStepsAtOnceAndEvery200ms) {
  // Each step moves the value by 0.1 and sends a command, even once clamped: held 3 s, the value
  // reaches 1 after ten steps, yet all fifteen steps send one.
  struct Case {
    const char* what;
    int key;
    float start;
    int updates;
    float want;
    int wantCommands;
  } cases[] = {
      {"right: one step at once", 39, 0.0f, 0, 0.1f, 1},
      {"right held 1 s: five further steps", 39, 0.0f, 41, 0.6f, 6},
      {"right held 199 ms: no further step", 39, 0.0f, 8, 0.1f, 1},
      {"right held 3 s: clamped at 1", 39, 0.0f, 120, 1.0f, 15},
      {"left held 1 s", 37, 1.0f, 41, 0.4f, 6},
      {"left held long: clamped at 0", 37, 0.5f, 120, 0.0f, 15},
  };
  for (const Case& c : cases) {
    iniCacheFree();
    writeFile("p.ini", kProgressIni);
    Menu m("p.ini");
    UIProgress* p = m.add<UIProgress>("bar", 2);
    ASSERT_NE(p, nullptr);
    p->SetValue(c.start);
    // The key is pressed at widget time 25; a further step comes in the update that starts
    // 200 ms after the last one (the update reads the timer before adding its time).
    p->Update(25);
    EXPECT_EQ(p->OnKeyDown(c.key, 0), 1) << c.what;
    EXPECT_EQ(p->state, 3) << c.what;
    // The press comes at timer 25, and update k reads 25k, which is 25(k-1) ms after the press.
    // Further steps thus come at k = 9, 17, 25 and so on: eight updates give none, 41 give five
    // and 120 give fourteen.
    for (int i = 0; i < c.updates; ++i) p->Update(25);
    EXPECT_NEAR(p->GetValue(), c.want, 1e-5) << c.what;
    EXPECT_EQ(int(m.root.commands.size()), c.wantCommands) << c.what;
    // Releasing stops the repeat; the switch part answers with one more command.
    EXPECT_EQ(p->OnKeyUp(c.key, 0), 1) << c.what;
    // Releasing clears repeat, so the twenty updates after it leave the value alone.
    EXPECT_EQ(p->repeat, 0) << c.what;
    float v = p->GetValue();
    for (int i = 0; i < 20; ++i) p->Update(25);
    EXPECT_EQ(p->GetValue(), v) << c.what;
  }
}

TEST_F(UiTest, ProgressClickAndDragSetTheValueFromThePoint) {
  writeFile("p.ini", kProgressIni);
  Menu m("p.ini");
  UIProgress* p = m.add<UIProgress>("bar", 2);
  ASSERT_NE(p, nullptr);
  // Track: from the bar's x plus half the thumb (105) over the bar minus the thumb (190).
  EXPECT_EQ(p->OnKeyDown(1, at(200, 305)), 1);
  // (200 - 105) / 190 = 0.5; later the drag to 124 gives 19 / 190 = 0.1, and x 600 lies past 295,
  // so it clamps to 1.
  EXPECT_FLOAT_EQ(p->GetValue(), 0.5f);
  EXPECT_EQ(p->state, 3);
  EXPECT_EQ(m.root.commands.size(), 1u);
  // Dragging with the left button held moves it; other buttons or none do not.
  EXPECT_EQ(p->OnMouseMove(1, at(105 + 19, 305)), 1);
  EXPECT_FLOAT_EQ(p->GetValue(), 0.1f);
  // A move without the left button is still answered 1 but neither moves the value nor sends a
  // command, so only the click and the two left-button drags count.
  EXPECT_EQ(p->OnMouseMove(0, at(295, 305)), 1);
  EXPECT_FLOAT_EQ(p->GetValue(), 0.1f);
  EXPECT_EQ(p->OnMouseMove(1, at(600, 305)), 1);  // clamped
  EXPECT_FLOAT_EQ(p->GetValue(), 1.0f);
  EXPECT_EQ(m.root.commands.size(), 3u);
  // A click outside answers 1 and changes nothing.
  p->state = 2;
  // In state 2 a click outside is answered 1 without pressing the bar, while space is not taken.
  EXPECT_EQ(p->OnKeyDown(1, at(50, 50)), 1);
  EXPECT_EQ(p->state, 2);
  EXPECT_FLOAT_EQ(p->GetValue(), 1.0f);
  EXPECT_EQ(p->OnKeyDown(32, 0), 0);
  // Not active: nothing.
  p->state = 1;
  EXPECT_EQ(p->OnKeyDown(39, 0), 0);
  p->state = 0;
  EXPECT_EQ(p->OnMouseMove(1, at(200, 305)), 0);
}

TEST_F(UiTest, VerticalProgressReadsTheValueUpwards) {
  writeFile("p.ini", kProgressIni);
  Menu m("p.ini");
  UIProgress* v = m.add<UIProgress>("vbar", 2);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->vertical, 1);
  v->OnKeyDown(1, at(15, 150));
  // The vertical value is read upwards from the bottom edge at 100 + 200 = 300: (300 - 150) / 200
  // = 0.75. SetValue then clamps to 0..1.
  EXPECT_FLOAT_EQ(v->GetValue(), 0.75f);
  v->SetValue(7.0f);
  EXPECT_EQ(v->GetValue(), 1.0f);
  v->SetValue(-1.0f);
  EXPECT_EQ(v->GetValue(), 0.0f);
}

// The edit field is added by hand to a recording parent whose font it uses, so each test gets a
// fresh, empty field.
class EditTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    writeTestFont(dir.file("font.tga"));
    edit = new UIEditIE;
    edit->SetName("edit");
    parent.font = grLoadFont("font.tga");
    parent.AddChild(edit);
    edit->xs = 100;  // 16 glyphs of 6 pixels fit, 17 do not
    edit->ys = 20;
  }
  void TearDown() override {
    // The widgets give their sprites back before the display goes.
    while (parent.children[0]) parent.RemoveChild(parent.children[0]);
    uiSetFont(&parent, nullptr);
    UiTest::TearDown();
  }
  RecordingWnd parent;
  UIEditIE* edit = nullptr;
};

TEST_F(EditTest, TypingAndEditingKeys) {
  struct Op {
    // answer is what OnChar or OnKeyDown must return. The key codes follow the case names: 36
    // home, 35 end, 37 and 39 the arrows, 8 backspace, 46 delete.
    char kind;  // 'c' character, 'k' key down
    int code;
    int answer;
  };
  struct Case {
    const char* what;
    int maxLength;
    std::vector<Op> ops;
    std::u16string wantText;
    int wantCursor;
  } cases[] = {
      {"typing", 1024, {{'c', 'a', 1}, {'c', 'b', 1}, {'c', 'c', 1}}, u"abc", 3},
      {"insert at home", 1024, {{'c', 'a', 1}, {'c', 'b', 1}, {'k', 36, 1}, {'c', 'x', 1}}, u"xab", 1},
      {"backspace deletes before the cursor",
       1024,
       {{'c', 'a', 1}, {'c', 'b', 1}, {'c', 'c', 1}, {'k', 37, 1}, {'k', 8, 1}},
       u"ac",
       1},
      {"backspace at 0 answers 0", 1024, {{'c', 'a', 1}, {'k', 36, 1}, {'k', 8, 0}}, u"a", 0},
      {"delete at the end answers 0, at the start deletes",
       1024,
       {{'c', 'a', 1}, {'c', 'b', 1}, {'k', 46, 0}, {'k', 36, 1}, {'k', 46, 1}},
       u"b",
       0},
      {"arrows stop at both ends",
       1024,
       {{'c', 'a', 1}, {'k', 39, 1}, {'k', 37, 1}, {'k', 37, 1}, {'k', 35, 1}, {'k', 39, 1}},
       u"a",
       1},
      {"other keys are not taken", 1024, {{'k', 65, 0}, {'k', 13, 0}}, u"", 0},
      {"space, Latin-1 and the edges of the allowed range",
       1024,
       {{'c', ' ', 1}, {'c', 0xE9, 1}, {'c', 255, 1}, {'c', 31, 0}, {'c', 256, 0}, {'c', 0x3A9, 0}, {'c', -5, 0}},
       u" \u00e9\u00ff",
       3},
      {"maximum length", 4, {{'c', 'a', 1}, {'c', 'b', 1}, {'c', 'c', 1}, {'c', 'd', 0}, {'c', 'e', 0}}, u"abc", 3},
      {"a full field leaves text and cursor alone",
       3,
       {{'c', 'a', 1}, {'c', 'b', 1}, {'k', 36, 1}, {'c', 'z', 0}},
       u"ab",
       0},
  };
  // One field serves every case, so text, cursor and limit are reset first.
  for (const Case& c : cases) {
    edit->SetTextA("");
    edit->cursor = 0;
    edit->maxLength = uint16_t(c.maxLength);
    // Only characters 32 to 255 are accepted, and a maxLength of 4 holds three characters. A
    // refused character leaves text and cursor as they were.
    for (const Op& op : c.ops) {
      int answer = op.kind == 'c' ? edit->OnChar(op.code, 0) : edit->OnKeyDown(op.code, 0);
      EXPECT_EQ(answer, op.answer) << c.what << ": " << op.kind << " " << op.code;
    }
    EXPECT_EQ(std::u16string(edit->text), c.wantText) << c.what;
    EXPECT_EQ(edit->cursor, c.wantCursor) << c.what;
  }
}

TEST_F(EditTest, TheTextStaysNarrowerThanTheBox) {
  int taken = 0;
  // Of twenty, only the first 16 are taken; the text then measures 96 and the cursor follows each
  // insert.
  for (int i = 0; i < 20; ++i) taken += edit->OnChar('w', 0);
  EXPECT_EQ(taken, 16);
  EXPECT_EQ(CGraphFont::TextWidth(edit->font, edit->text, 0xFFFFFFF), 96);
  EXPECT_EQ(edit->cursor, 16);
}

TEST_F(EditTest, NothingTypedPassesTheTextBuffer) {
  // A maximum length beyond the buffer and a box wide enough for everything.
  edit->maxLength = 65535;
  edit->xs = 32000;
  std::string s(1021, 'k');
  edit->SetTextA(s.c_str());
  edit->SetValue(2000.0f);  // the cursor stays at the end of the text
  EXPECT_EQ(edit->cursor, 1021);
  // The buffer holds 1023 characters and the terminator. With 1021 present, two more fit and the
  // third is refused, though neither the limit nor the width would stop it.
  EXPECT_EQ(edit->OnChar('a', 0), 1);
  EXPECT_EQ(edit->OnChar('b', 0), 1);
  EXPECT_EQ(edit->OnChar('c', 0), 0);
  EXPECT_EQ(edit->text[1022], u'b');
  EXPECT_EQ(edit->text[1023], 0);
  EXPECT_EQ(edit->cursor, 1023);
  // A cursor set beyond the text by hand is held to the end of the text.
  edit->SetTextA("ab");
  edit->cursor = 900;
  // An insert with the cursor past the text lands at the end and leaves the cursor at 3; backspace
  // likewise removes the last character.
  EXPECT_EQ(edit->OnChar('c', 0), 1);
  EXPECT_EQ(std::u16string(edit->text), u"abc");
  EXPECT_EQ(edit->cursor, 3);
  edit->cursor = 900;
  EXPECT_EQ(edit->OnKeyDown(8, 0), 1);
  EXPECT_EQ(std::u16string(edit->text), u"ab");
}

TEST_F(EditTest, CursorValueEnterAndNoFont) {
  edit->SetTextA("hello");
  struct Case {
    float v;
    int want;
  } cases[] = {{2.4f, 2}, {2.6f, 3}, {-3.0f, 0}, {5.0f, 5}, {500.0f, 5}};
  // SetValue rounds to the nearest position and clamps to 0..length: 2.4 gives 2, 2.6 gives 3, -3
  // gives 0 and 500 gives 5.
  for (const Case& c : cases) {
    edit->SetValue(c.v);
    EXPECT_EQ(edit->cursor, c.want) << c.v;
  }
  EXPECT_EQ(edit->OnKeyUp(65, 0), 0);
  // Releasing enter sends the field's name, set in SetUp, as a command; other releases are not
  // taken.
  EXPECT_EQ(edit->OnKeyUp(13, 0), 1);
  EXPECT_EQ(parent.commands, std::vector<std::string>{"edit"});
  // Without a font no character has a width, so nothing is typed.
  uiSetFont(edit, nullptr);
  EXPECT_EQ(edit->OnChar('a', 0), 0);
  EXPECT_EQ(std::u16string(edit->text), u"hello");
}

TEST_F(UiTest, EditLoadsItsCursorColour) {
  writeFile("e.ini", "[e1]\ntype=ieEdit\nCursorR=16\nCursorG=32\nCursorB=48\nCursorA=200\n[e2]\ntype=ieEdit\n");
  Menu m("e.ini");
  UIEditIE* e1 = m.add<UIEditIE>("e1");
  UIEditIE* e2 = m.add<UIEditIE>("e2");
  ASSERT_TRUE(e1 && e2);
  // Alpha is the top byte, then red, green, blue: 200, 16, 32, 48 give 0xC8102030. A section
  // without cursor keys gives 255 in every channel, and maxLength defaults to 1024.
  EXPECT_EQ(e1->cursorColour, 0xC8102030u);
  EXPECT_EQ(e2->cursorColour, 0xFFFFFFFFu);
  EXPECT_EQ(e1->maxLength, 1024);
}

// Key-frame file and a widget that follows it.
UIAnimWnd* loadAnim(Menu& m, const std::string& keys) {
  // Both files are rewritten on each call; the window starts at 7, 9 from the layout, and x stays
  // 7 whenever no key segment applies.
  writeFile("keys.ini", keys);
  writeFile("a.ini", "[anim]\ntype=AnimWnd\nx=7\ny=9\nanimkey=keys.ini\n");
  return m.add<UIAnimWnd>("anim");
}

TEST_F(UiTest, AnimatedWindowMovesInFixedPointAndLoops) {
  Menu m("a.ini");
  // The keys span 1000 ms, so the time loops with period 1000 and timer 1000 is placed as 0 again.
  // At timer 333 the exact point would be 333, -166.5, but the fixed-point result is 332, -167.
  UIAnimWnd* a = loadAnim(m, "[0]\ntime=0\nx=0\ny=0\nvisible=1\n[1]\ntime=1000\nx=1000\ny=-500\nvisible=1\n");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->keyCount, 2);
  struct Step {
    int ms;  // the position follows the timer before this update adds ms
    int wantX, wantY;
  } steps[] = {
      {250, 0, 0}, {83, 250, -125}, {667, 332, -167}, {250, 0, 0}, {250, 250, -125}, {0, 500, -250},
  };
  for (const Step& s : steps) {
    int before = a->timer;
    a->Update(s.ms);
    EXPECT_EQ(a->x, s.wantX) << "timer " << before;
    EXPECT_EQ(a->y, s.wantY) << "timer " << before;
    // Both keys are visible, so the window stays enabled throughout.
    EXPECT_EQ(a->disabled, 0);
  }
}

TEST_F(UiTest, AnimatedWindowKeyLists) {
  struct Case {
    const char* what;
    const char* keys;
    int wantCount;
    // timer is set by hand before one Update(25), and x 7 means the layout position was left
    // alone.
    int timer;
    int wantX;
    int wantDisabled;
  } cases[] = {
      {"a single key leaves it still", "[0]\ntime=0\nx=50\nvisible=1\n", 1, 500, 7, 0},
      {"a later key at time 0 ends the list", "[0]\nx=1\n[1]\ntime=100\nx=101\n[2]\ntime=0\n[3]\ntime=900\n", 2, 50, 51,
       1},
      {"two keys at one time are skipped, not divided by",
       "[0]\ntime=300\nx=10\nvisible=1\n[1]\ntime=300\nx=20\nvisible=1\n[2]\ntime=600\nx=80\n", 3, 300, 20, 0},
      {"a hidden key hides the widget", "[0]\nx=0\nvisible=0\n[1]\ntime=100\nx=100\nvisible=1\n", 2, 60, 59, 1},
      {"a last key before 0 has no period", "[0]\ntime=100\nx=5\n[1]\ntime=-50\nx=9\n", 2, 20, 7, 0},
      {"no segment holds the time", "[0]\ntime=500\nx=5\n[1]\ntime=1000\nx=9\n", 2, 200, 7, 0},
  };
  for (const Case& c : cases) {
    iniCacheFree();
    Menu m("a.ini");
    UIAnimWnd* a = loadAnim(m, c.keys);
    ASSERT_NE(a, nullptr) << c.what;
    EXPECT_EQ(a->keyCount, c.wantCount) << c.what;
    a->timer = c.timer;
    a->Update(25);
    EXPECT_EQ(a->x, c.wantX) << c.what;
    EXPECT_EQ(a->disabled, c.wantDisabled) << c.what;
    // In every case the timer advances by the update's time.
    EXPECT_EQ(a->timer, c.timer + 25) << c.what;
  }
  // At most 32 keys are read.
  std::string many;
  // The times are i*10+1 so that no key after the first is at time 0, which would end the list
  // before the 32-key limit.
  for (int i = 0; i < 40; ++i) many += "[" + std::to_string(i) + "]\ntime=" + std::to_string(i * 10 + 1) + "\n";
  iniCacheFree();
  Menu m("a.ini");
  UIAnimWnd* a = loadAnim(m, many);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->keyCount, 32);
}

TEST_F(UiTest, PromptIsOwnedShownWhileActiveAndNeverNestsForever) {
  writeFile("b.ini",
            "[btn]\ntype=ieButton\nxs=50\nys=20\nprompt=tip\n[other]\ntype=ieButton\nx=60\nxs=50\nys=20\n"
            "[tip]\nx=5\nname=Hello\n[loop]\ntype=ieButton\nprompt=loop\n");
  Menu m("b.ini");
  UIWndButtonIE* btn = m.add<UIWndButtonIE>("btn");
  m.add<UIWndButtonIE>("other");
  ASSERT_NE(btn, nullptr);
  ASSERT_NE(btn->prompt, nullptr);
  // The prompt comes from section tip and lives in the button's prompt field, not among its
  // children; it starts in state 0 at its own x of 5.
  EXPECT_STREQ(btn->prompt->name, "tip");
  EXPECT_EQ(btn->prompt->state, 0);
  EXPECT_EQ(btn->prompt->x, 5);
  EXPECT_EQ(btn->CountChildren(), 0);
  // Hovering btn at (10, 10) makes it active and enables its prompt. Hovering other at (70, 10)
  // returns btn to 1 and disables the prompt.
  m.root.HoverChildAt(0, at(10, 10));
  EXPECT_EQ(btn->state, 2);
  EXPECT_EQ(btn->prompt->disabled, 0);
  m.root.HoverChildAt(0, at(70, 10));
  EXPECT_EQ(btn->state, 1);
  EXPECT_EQ(btn->prompt->disabled, 1);
  // A section naming itself as its prompt would nest without end; the loader stops at four levels
  // and logs it.
  UIWndButtonIE* loop = m.add<UIWndButtonIE>("loop");
  ASSERT_NE(loop, nullptr);
  int depth = 0;
  // The walk follows each prompt's own prompt field until it is null.
  for (UIWnd* p = loop->prompt; p; p = static_cast<UIWndButtonPrompt*>(p)->prompt) ++depth;
  EXPECT_EQ(depth, 4);
  EXPECT_NE(logText().find("nested too deep"), std::string::npos);
}

}  // namespace
