// Menu layout files: every widget type and every key loads from a generated layout; fonts
// and sprites are shared and given back; a broken layout loads what it can and logs the rest.
#include <string>

#include "graphics/font.h"
#include "platform/ini.h"
#include "ui_fixture.h"

namespace {

// Writes every file the layout below names: six solid sprites whose sizes the assertions check,
// two test fonts, a translation table and a two-key key-frame file, all relative to the working
// folder.
void writeSprites() {
  makeDirs("img");
  writeSolidTga("img/n.tga", 40, 30, 0xFFFF0000u);
  writeSolidTga("img/a.tga", 44, 32, 0xFF00FF00u);
  writeSolidTga("img/p.tga", 48, 34, 0xFF0000FFu);
  writeSolidTga("img/piece.tga", 6, 30, 0xFFFFFF00u);
  writeSolidTga("img/track.tga", 200, 10, 0xFF808080u);
  writeSolidTga("img/thumb.tga", 10, 10, 0xFFFFFFFFu);
  writeTestFont("font.tga");
  writeTestFont("font2.tga");
  makeDirs("data");
  // Only the key outside any section is expected to translate: pic asks for #HELLO and gets "Hi
  // there", not the value under [Other].
  writeFile("data/translation.ini", "#HELLO=Hi there\n#BYE=Bye\n[Other]\n#HELLO=no\n");
  writeFile("keys.ini", "[0]\ntime=0\nx=5\ny=6\nvisible=1\n[1]\ntime=800\nx=85\ny=6\nvisible=1\n");
}

// Only eight sections carry a type key (pic, label, anim, button, edit, switch, choice, volume).
// The rest have none and are reached only by name: hint, the switch and choice items, left, right,
// track and thumb. So the loader makes exactly eight top-level widgets. The switch-select finds
// its arrows under the fixed section names left and right.
const char* kEveryWidget =
    "[pic]\ntype=sprite\nx=10\ny=20\nname=#HELLO\nfont=font2.tga\nselect=2\nxalign=-1\nyalign=1\n"
    "sndNormalActive=a_very_long_sound_name\nsndActivePress=click\n"
    "normal=img\\N.TGA\nactive=img/a.tga\npress=img/p.tga\nnormal_flip_x=1\npress_flip_y=1\nactive_flip_y=0\n"
    "xsSpr=20\nysSpr=10\nxalignSpr=0\nyalignSpr=1\n"
    "[label]\ntype=text\nx=300\ny=10\nxs=120\nys=40\nname=Some words<>and more\n"
    "[anim]\ntype=AnimWnd\nnormal=img/thumb.tga\nanimkey=keys.ini\n"
    "[button]\ntype=ieButton\nx=10\ny=100\nxs=120\nname=OK\nprompt=hint\n"
    "normal=img/n.tga\nleftnormal=img/piece.tga\nrightnormal=img/piece.tga\nleftactive=img/piece.tga\n"
    "[hint]\nx=10\ny=140\nname=#BYE\n"
    "[edit]\ntype=ieEdit\nx=10\ny=200\nxs=150\nys=30\nCursorR=0\n"
    "[switch]\ntype=switch\nx=200\ny=200\n0=sw_on\n1=sw_off\n"
    "[sw_on]\nnormal=img/n.tga\nname=On\n[sw_off]\nnormal=img/a.tga\nname=Off\n"
    "[choice]\ntype=switchselect\nx=200\ny=300\nxs=200\nys=30\n0=c0\n1=c1\n"
    "[left]\nnormal=img/piece.tga\n[right]\nnormal=img/piece.tga\n[c0]\nname=Easy\n[c1]\nname=Hard\n"
    "[volume]\ntype=progress\nx=100\ny=400\nys=10\nvertical=0\n0=track\n1=track\n2=thumb\n"
    "[track]\nnormal=img/track.tga\n[thumb]\nnormal=img/thumb.tga\n";

TEST_F(UiTest, EveryWidgetTypeLoadsFromALayout) {
  writeSprites();
  writeFile("menu.ini", kEveryWidget);
  auto* root = new RecordingWnd;
  root->font = grLoadFont("font.tga");
  // The return is the number of widgets created, here the eight typed sections.
  ASSERT_EQ(uiLoadLayout(root, "menu.ini", 1), 8);
  ASSERT_EQ(root->CountChildren(), 8);

  // Section "pic" is found as "PIC", and normal=img\N.TGA loads img/n.tga, so names and sprite
  // paths match regardless of letter case and slash direction.
  auto* pic = dynamic_cast<UIWndSprite*>(root->FindChild("PIC"));
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->x, 10);
  EXPECT_EQ(pic->y, 20);
  EXPECT_EQ(pic->xs, 40);  // the first present state sprite sizes the box
  EXPECT_EQ(pic->ys, 30);
  EXPECT_EQ(std::u16string(pic->text), u"Hi there");
  EXPECT_EQ(pic->select, 2);
  EXPECT_EQ(pic->xalign, -1);
  EXPECT_EQ(pic->yalign, 1);
  // The sound name is held to its first 15 characters.
  EXPECT_STREQ(pic->sndNormalActive, "a_very_long_sou");
  EXPECT_STREQ(pic->sndActivePress, "click");
  // Each flip key sets one bit from its state index, normal being 1 and press 3: flip_x sets bit
  // state and flip_y sets bit state+4. So normal_flip_x gives bit 1 and press_flip_y bit 7, while
  // active_flip_y=0 sets nothing.
  EXPECT_EQ(pic->flip, (1 << 1) | (1 << (3 + 4)));
  // Slot 0 is the ignore state, which has no key here; slots 1 to 3 hold normal, active and press.
  EXPECT_EQ(pic->sprites[0], nullptr);
  ASSERT_NE(pic->sprites[1], nullptr);
  EXPECT_EQ(pic->sprites[2]->width, 44);
  EXPECT_EQ(pic->sprites[3]->height, 34);
  EXPECT_EQ(pic->xsSpr, 20);
  EXPECT_EQ(pic->ysSpr, 10);
  EXPECT_EQ(pic->xalignSpr, 0);
  EXPECT_EQ(pic->yalignSpr, 1);
  // Loading the same font file again yields the same object, so fonts are shared; this extra load
  // is released at once so every load has its release.
  EXPECT_EQ(pic->font, grLoadFont("font2.tga"));
  grReleaseFont(pic->font);
  EXPECT_NE(pic->font, root->font);

  // label has no font key, so it keeps the parent's font; its text is taken literally, angle
  // brackets included, and with no alignment key its sprite alignment reads -1.
  auto* label = dynamic_cast<UITextStatic*>(root->FindChild("label"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(std::u16string(label->text), u"Some words<>and more");
  EXPECT_EQ(label->font, root->font);
  EXPECT_EQ(label->xalignSpr, -1);

  auto* anim = dynamic_cast<UIAnimWnd*>(root->FindChild("anim"));
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->keyCount, 2);
  EXPECT_EQ(anim->keys[1].time, 800);
  EXPECT_EQ(anim->keys[1].x, 85);
  // With no size keys the window takes the size of its normal sprite, thumb.tga at 10 by 10.
  EXPECT_EQ(anim->xs, 10);

  auto* button = dynamic_cast<UIWndButtonIE*>(root->FindChild("button"));
  ASSERT_NE(button, nullptr);
  // The width comes from xs=120, while the height falls back to the normal sprite's 30.
  EXPECT_EQ(button->xs, 120);
  EXPECT_EQ(button->ys, 30);
  // Left-end pieces sit in slot 4 plus the state and right-end pieces in slot 8 plus the state;
  // rightactive is absent, so slot 10 stays empty.
  EXPECT_NE(button->sprites[4 + 1], nullptr);
  EXPECT_NE(button->sprites[4 + 2], nullptr);
  EXPECT_NE(button->sprites[8 + 1], nullptr);
  EXPECT_EQ(button->sprites[8 + 2], nullptr);
  // The prompt is built from section hint, whose #BYE is translated; its font equals the root's.
  ASSERT_NE(button->prompt, nullptr);
  EXPECT_EQ(std::u16string(button->prompt->text), u"Bye");
  EXPECT_EQ(button->prompt->font, root->font);

  auto* edit = dynamic_cast<UIEditIE*>(root->FindChild("edit"));
  ASSERT_NE(edit, nullptr);
  // CursorR=0 replaces only the red byte; the other channels keep 0xFF, as in the default colour.
  EXPECT_EQ(edit->cursorColour, 0xFF00FFFFu);

  auto* sw = dynamic_cast<UISwitch*>(root->FindChild("switch"));
  ASSERT_NE(sw, nullptr);
  ASSERT_EQ(sw->CountChildren(), 2);
  // The switch has no size keys, so it takes its first item's size, sw_on's 40-pixel sprite.
  EXPECT_EQ(sw->xs, 40);
  EXPECT_EQ(sw->children[1]->xs, 44);  // an item with a sprite keeps its own size
  EXPECT_EQ(std::u16string(sw->children[1]->text), u"Off");
  EXPECT_EQ(sw->children[0]->font, root->font);

  auto* choice = dynamic_cast<UISwitchSelect*>(root->FindChild("choice"));
  ASSERT_NE(choice, nullptr);
  // Both arrow pieces are 6 pixels wide. The right arrow sits at 200 + 200 - 6 = 394, and each
  // item spans 200 - 2*6 = 188 pixels starting at 200 + 6 = 206.
  EXPECT_EQ(choice->left.xs, 6);
  EXPECT_EQ(choice->right.x, 394);
  ASSERT_EQ(choice->CountChildren(), 2);
  EXPECT_EQ(choice->children[0]->xs, 188);
  EXPECT_EQ(choice->children[0]->x, 206);

  auto* volume = dynamic_cast<UIProgress*>(root->FindChild("volume"));
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->vertical, 0);
  ASSERT_EQ(volume->CountChildren(), 3);
  // The progress box takes its width from the 200-pixel track sprite, while the thumb keeps its
  // own 10.
  EXPECT_EQ(volume->xs, 200);
  EXPECT_EQ(volume->children[2]->xs, 10);

  // Every widget loaded drew without trouble, and deleting the menu gives every sprite and
  // font back.
  g_UIBoundsDebug = 1;
  // The children form a null-terminated array, so the loop stops at the first empty slot.
  for (int i = 0; root->children[i]; ++i) root->children[i]->Draw();
  root->Update(25);
  // Deleting the root deletes its children, which must release every sprite and font they loaded
  // for the count below to reach zero.
  delete root;
  EXPECT_EQ(liveSprites(), 0);
  EXPECT_EQ(logText().find("ui:"), std::string::npos) << logText();
}

// plain inherits the root's font, own loads font2, and bad names a font that fails, so it keeps
// the inherited one and the failure is logged.
TEST_F(UiTest, FontsAreInheritedUnlessTheSectionNamesOne) {
  writeTestFont("font.tga");
  writeTestFont("font2.tga");
  writeFile("f.ini", "[plain]\ntype=sprite\n[own]\ntype=sprite\nfont=font2.tga\n[bad]\ntype=sprite\nfont=nofont.tga\n");
  {
    // The root lives in this block so that it and its three children are destroyed before the
    // sprite count is checked.
    RecordingWnd root;
    root.font = grLoadFont("font.tga");
    UIWnd* plain = uiCreateChild(&root, "f.ini", "plain", 1);
    UIWnd* own = uiCreateChild(&root, "f.ini", "own", 1);
    UIWnd* bad = uiCreateChild(&root, "f.ini", "bad", 1);
    ASSERT_TRUE(plain && own && bad);
    EXPECT_EQ(plain->font, root.font);
    EXPECT_NE(own->font, nullptr);
    EXPECT_NE(own->font, root.font);
    EXPECT_EQ(bad->font, root.font);  // a font that cannot be loaded keeps the inherited one
  }
  EXPECT_EQ(liveSprites(), 0);
  EXPECT_NE(logText().find("font \"nofont.tga\" not loaded"), std::string::npos);
}

// The cases fix the order: the ignore sprite comes before normal and normal before active. A size
// key overrides only its own axis and is kept even when negative. With no keys at all the box is 0
// by 0.
TEST_F(UiTest, TheFirstPresentStateSpriteSizesTheBox) {
  makeDirs("img");
  writeSolidTga("img/a.tga", 12, 7, 0xFFFF0000u);
  writeSolidTga("img/b.tga", 30, 20, 0xFFFF0000u);
  struct Case {
    const char* keys;
    int wantXs, wantYs;
  } cases[] = {
      {"normal=img/a.tga\n", 12, 7},
      {"active=img/a.tga\nnormal=img/b.tga\n", 30, 20},
      {"xs=50\nnormal=img/a.tga\n", 50, 7},
      {"ys=-9\npress=img/b.tga\n", 30, -9},
      {"ignore=img/b.tga\nnormal=img/a.tga\n", 30, 20},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    // The same file name is rewritten for each case, so the cached ini contents are dropped first
    // for the loader to read the new text.
    iniCacheFree();
    writeFile("s.ini", std::string("[w]\n") + c.keys);
    // The widget is loaded directly, without a parent or the factory.
    UIWndSprite w;
    w.Load("s.ini", "w");
    EXPECT_EQ(w.xs, c.wantXs) << c.keys;
    EXPECT_EQ(w.ys, c.wantYs) << c.keys;
  }
}

TEST_F(UiTest, ABrokenLayoutLoadsWhatItCanAndLogsTheRest) {
  makeDirs("img");
  writeSolidTga("img/ok.tga", 8, 8, 0xFFFF0000u);
  // Of ten sections seven become widgets: [a] names an unknown type, [i] an empty one and [g]
  // none, so only these three are skipped. The rest load with whatever keys work.
  writeFile("broken.ini",
            "[a]\ntype=button\n"
            "[b]\ntype=sprite\nnormal=img/missing.tga\nactive=img/ok.tga\nx=12abc\ny=zz\nxs=\n"
            "[c]\ntype=AnimWnd\nanimkey=nokeys.ini\n"
            "[d]\ntype=switch\n0=nosuch\n1=\n2=never\n"
            "[e]\ntype=ieButton\nfont=nofont.tga\nleftnormal=img\\missing2.tga\nprompt=nosection\n"
            "[f]\ntype=progress\n0=nosuch\nvertical=yes\n"
            "[g]\nx=1\n"
            "[h]\ntype=text\nname=fine\n"
            "[i]\ntype=\n"
            "[j]\ntype=switchselect\n0=nosuch\n");
  auto* root = new RecordingWnd;
  EXPECT_EQ(uiLoadLayout(root, "broken.ini", 1), 7);
  EXPECT_EQ(root->FindChild("a"), nullptr);
  EXPECT_EQ(root->FindChild("g"), nullptr);
  UIWnd* b = root->FindChild("b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->sprites[1], nullptr);
  EXPECT_NE(b->sprites[2], nullptr);
  // x=12abc yields its leading 12 yet is still logged, and y=zz yields 0. The empty xs leaves the
  // width to the first sprite that loaded, the 8-pixel active one, since normal failed.
  EXPECT_EQ(b->x, 12);
  EXPECT_EQ(b->y, 0);
  EXPECT_EQ(b->xs, 8);
  auto* c = dynamic_cast<UIAnimWnd*>(root->FindChild("c"));
  ASSERT_NE(c, nullptr);
  // A missing key-frame file still leaves one key.
  EXPECT_EQ(c->keyCount, 1);
  UIWnd* d = root->FindChild("d");
  ASSERT_NE(d, nullptr);
  // The unknown section nosuch still yields an item, and 2=never after the empty 1= is never
  // reached.
  EXPECT_EQ(d->CountChildren(), 1);  // the list ends at the first empty item
  EXPECT_EQ(std::u16string(root->FindChild("h")->text), u"fine");
  // It all still runs: input, update and draw, with the bounds drawn.
  g_UIBoundsDebug = 1;
  // Each half-loaded widget goes through the same sequence: active state, a press and release of
  // code 1 at its corner, a press and release of 39, a typed x, a move with code 1, one update and
  // a draw. The test only needs all of it to run through.
  for (int i = 0; root->children[i]; ++i) {
    UIWnd* w = root->children[i];
    w->SetState(2);
    w->OnKeyDown(1, at(w->x, w->y));
    w->OnKeyUp(1, at(w->x, w->y));
    w->OnKeyDown(39, 0);
    w->OnKeyUp(39, 0);
    w->OnChar('x', 0);
    w->OnMouseMove(1, at(5, 5));
    w->Update(25);
    w->Draw();
  }
  delete root;
  EXPECT_EQ(liveSprites(), 0);
  std::string log = logText();
  // Each failed key or file leaves a line naming it; unknown types are reported with their
  // section.
  for (const char* want :
       {"[a]: unknown widget type \"button\"", "[i]: unknown widget type \"\"", "sprite \"img/missing.tga\" not loaded",
        "x=\"12abc\" is not a number", "y=\"zz\" is not a number", "key-frame file \"nokeys.ini\" not found",
        "font \"nofont.tga\" not loaded", "sprite \"img\\missing2.tga\" not loaded",
        "vertical=\"yes\" is not a number"})
    EXPECT_NE(log.find(want), std::string::npos) << want << "\n" << log;
}

// A missing file adds no children and returns 0, and a null parent makes uiCreateChild return
// null.
TEST_F(UiTest, AMissingLayoutFileAddsNothing) {
  RecordingWnd root;
  EXPECT_EQ(uiLoadLayout(&root, "data/menu/none.ini", 1), 0);
  EXPECT_EQ(root.CountChildren(), 0);
  EXPECT_NE(logText().find("none.ini: no layout sections"), std::string::npos);
  EXPECT_EQ(uiCreateChild(nullptr, "x.ini", "a", 1), nullptr);
}

}  // namespace
