// Task panel and object drawing on a headless screen: icons cut at the row's end, the hover
// frame's texture and nudge by column, the cross-fade weights, the investigate overlay through
// the object tree and the lamps of "Level03".
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/state.h"
#include "scene/target.h"
#include "world/names.h"

namespace {

using PanelDrawTest = SceneDrawTest;

constexpr uint32_t kPanelWhite = 0xFFFFFFFFu;

TEST_F(PanelDrawTest, IconsAreCutAtTheEndOfTheRow) {
  writeTga(dir.file("icon.tga"), 70, 10, [](int, int) { return kPanelWhite; });
  CTargetObjectToFindDesc d;
  d.icon = sceneLoadSprite(dir.file("icon.tga").c_str());
  d.opacity = 1.0f;
  d.Draw(635, 557, 1.0f, 0);  // left edge 600: 43 pixels remain
  EXPECT_EQ(Pixel(600, 557), 0xFFFFFFu);
  EXPECT_EQ(Pixel(642, 557), 0xFFFFFFu);
  EXPECT_EQ(Pixel(643, 557), 0u);
  Clear();
  d.opacity = 0.0f;  // beyond the row's end
  d.Draw(635, 557, 1.0f, 0);
  EXPECT_EQ(Pixel(610, 557), 0u);
}

TEST_F(PanelDrawTest, CounterBadgeShowsOnlyWhileMoreThanOneIsNeededAndSomeAreMissing) {
  writeTga(dir.file("badge.tga"), 6, 6, [](int, int) { return 0xFF00FF00u; });
  setTexture(*world, 56, dir.file("badge.tga"));
  writeTga(dir.file("icon.tga"), 1, 1, [](int, int) { return 0x00000000u; });
  struct Case {
    int needed, found;
    bool badge;
  } cases[] = {{5, 2, true}, {1, 0, false}, {3, 3, false}};
  for (const Case& c : cases) {
    Clear();
    CTargetObjectToFindDesc d;
    d.icon = sceneLoadSprite(dir.file("icon.tga").c_str());
    d.opacity = 1.0f;
    d.appear = 1.0f;
    d.needed = c.needed;
    d.found = c.found;
    d.Draw(100, 500, 1.0f, 0);
    EXPECT_EQ(Pixel(125, 525) != 0u, c.badge) << c.needed << "/" << c.found;  // centred at (x + 25, y + 25)
  }
}

TEST_F(PanelDrawTest, HoverFrameTextureAndNudgeFollowTheColumn) {
  // Texture 25 red, 26 green, 27 blue; each 4 x 4, drawn centred on the slot.
  writeTga(dir.file("r.tga"), 4, 4, [](int, int) { return 0xFFFF0000u; });
  writeTga(dir.file("g.tga"), 4, 4, [](int, int) { return 0xFF00FF00u; });
  writeTga(dir.file("b.tga"), 4, 4, [](int, int) { return 0xFF0000FFu; });
  setTexture(*world, 25, dir.file("r.tga"));
  setTexture(*world, 26, dir.file("g.tga"));
  setTexture(*world, 27, dir.file("b.tga"));
  writeTga(dir.file("icon.tga"), 1, 1, [](int, int) { return 0x00000000u; });
  struct Case {
    int column;
    uint32_t colour;
    int nudge;
  } cases[] = {{0, 0xFF0000u, 0}, {3, 0x00FF00u, 0}, {5, 0x00FF00u, 2}, {7, 0x0000FFu, 1}};
  for (const Case& c : cases) {
    Clear();
    CTargetObjectToFindDesc d;
    d.icon = sceneLoadSprite(dir.file("icon.tga").c_str());
    d.opacity = 1.0f;
    d.hovered = 1;
    int x = 51 + 79 * c.column;
    d.Draw(float(x), 557, 1.0f, 0);
    // The frame (added, so only its own channel lights) spans x - 2 - nudge .. x + 1 - nudge.
    for (int px : {x - 2 - c.nudge, x + 1 - c.nudge}) {
      uint32_t p = Pixel(px, 557);
      EXPECT_EQ(p & ~c.colour, 0u) << c.column;
      EXPECT_GT(p & c.colour, 0u) << c.column;
    }
    EXPECT_EQ(Pixel(x + 2 - c.nudge, 557), 0u) << c.column;
  }
}

TEST_F(PanelDrawTest, CrossFadeInModeOneDrawsThePartnerFullyByHalfWay) {
  writeTga(dir.file("a.tga"), 10, 10, [](int, int) { return 0xFFFF0000u; });
  writeTga(dir.file("b.tga"), 10, 10, [](int, int) { return 0xFF0000FFu; });
  CLevel* l = addShownLevel(*world, "L");
  CObject* o = AddBox(l, "O", 100, 100, 10, 10);
  CState* a = o->GetCurrentState();
  a->spriteFile = nameDup(dir.file("a.tga").c_str());
  a->partnerState = nameDup("B");
  a->transDuration = 1.0f;
  a->transMode = 1;
  CState* b = wbAddState(o, "B");
  b->spriteFile = nameDup(dir.file("b.tga").c_str());
  b->basePos = Point2f(200, 100);
  b->visible = 1;
  o->SortStates();
  o->currentState = o->FindState("Idle01");
  o->LoadSprites();
  struct Case {
    float p;
    int redAtLeast, redAtMost, blueAtLeast, blueAtMost;
  } cases[] = {{0.25f, 250, 255, 120, 135}, {0.5f, 250, 255, 250, 255}, {0.75f, 120, 135, 250, 255}};
  for (const Case& c : cases) {
    Clear();
    a->transProgress = c.p;
    o->Draw(1.0f);
    int red = int(Pixel(105, 105) >> 16);
    int blue = int(Pixel(205, 105) & 0xFF);
    EXPECT_GE(red, c.redAtLeast) << c.p;
    EXPECT_LE(red, c.redAtMost) << c.p;
    EXPECT_GE(blue, c.blueAtLeast) << c.p;
    EXPECT_LE(blue, c.blueAtMost) << c.p;
  }
}

// The investigate overlay shows while the object itself is investigated, as bright as the
// brightest of the object and its ancestors.
TEST_F(PanelDrawTest, InvestigateOverlayTakesTheBrightestAncestorWhileTheObjectIsInvestigated) {
  writeTga(dir.file("grey.tga"), 10, 10, [](int, int) { return 0xFF404040u; });
  CLevel* l = addShownLevel(*world, "L");
  CObject* parent = AddBox(l, "P", 0, 0, 10, 10);
  CObject* child = AddBox(l, "C", 100, 100, 10, 10);
  child->parentName = nameDup("P");
  l->LinkObjectParents();
  child->GetCurrentState()->spriteFile = nameDup(dir.file("grey.tga").c_str());
  child->LoadSprites();
  auto drawn = [&](float own, float ancestor) {
    Clear();
    child->investigateLevel = own;
    parent->investigateLevel = ancestor;
    child->Draw(1.0f);
    return Pixel(105, 105);
  };
  const uint32_t plain = drawn(0.0f, 0.0f);
  const uint32_t dim = drawn(0.2f, 0.0f);
  const uint32_t bright = drawn(0.8f, 0.0f);
  ASSERT_NE(plain, dim);
  ASSERT_NE(dim, bright);
  EXPECT_EQ(drawn(0.0f, 0.8f), plain);  // the ancestor alone shows nothing on the child
  EXPECT_EQ(drawn(0.2f, 0.8f), bright);
  EXPECT_EQ(drawn(0.8f, 0.2f), bright);
}

TEST_F(PanelDrawTest, Level03DrawsItsLampsAroundTheirObjects) {
  writeTga(dir.file("w.tga"), 8, 8, [](int, int) { return kPanelWhite; });
  for (int t : {58, 59, 60, 61, 62, 63}) setTexture(*world, t, dir.file("w.tga"));
  CLevel* l = addShownLevel(*world, "Level03");
  AddBox(l, "\xCB\xE0\xEC\xEF\xE0\x30\x31", 300, 300, 8, 8);  // the first lamp
  l->DrawOverlays();
  EXPECT_NE(Pixel(281, 196), 0u);                   // texture 58 at (280, 195)
  EXPECT_NE(Pixel(241, 260), 0u);                   // the light at (300 - 60, 300 - 41)
  EXPECT_NE(Pixel(10, 2), 0u);                      // darkened band left of the light
  EXPECT_EQ(Pixel(10, 20), 0u);                     // bands are as high as the light
  Clear();
  CLevel* other = addShownLevel(*world, "Level04");
  other->DrawOverlays();
  EXPECT_EQ(Pixel(281, 196), 0u);
}

}  // namespace
