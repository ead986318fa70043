// Map drawing on a headless screen: the wrapping backdrop, the arrows of a building off
// screen, the clouds near the hero, the fade cover and the name plate inside the map.
#include <gtest/gtest.h>

#include "graphics/gr.h"
#include "level_fixture.h"
#include "scene/level.h"
#include "scene/map.h"
#include "support/world_builder.h"
#include "world/names.h"
#include "world/trigger_system.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kMapWhite = 0xFFFFFFFFu;

class MapDrawTest : public SceneDrawTest {
 protected:
  CMapObject* Add(const std::string& picture, float x, float y, int clickable, const char* level = nullptr) {
    CMapObject* o = new CMapObject();
    o->name = nameDup("B");
    o->levelName = nameDup(level);
    o->spriteFile = nameDup(picture.c_str());
    o->clickable = clickable;
    o->x = x;
    o->y = y;
    o->LoadSprites();
    *world->map->buildings.At(world->map->buildings.GetSize()) = o;
    return o;
  }
};

TEST_F(MapDrawTest, TheBackdropWrapsAsTwoSwappedHalves) {
  // Columns 0..49 red, 50..99 green.
  writeTga(dir.file("strip.tga"), 100, 10, [](int x, int) { return x < 50 ? kRed : kGreen; });
  CMapObject* back = Add(dir.file("strip.tga"), 0, 0, 0);
  back->backdrop = 1;
  back->Draw();
  EXPECT_EQ(Pixel(10, 5), 0xFF0000u);
  EXPECT_EQ(Pixel(60, 5), 0x00FF00u);
  Clear();
  back->scrollPhase = 0.5f;  // the right half first, then the left half
  back->Draw();
  EXPECT_EQ(Pixel(10, 5), 0x00FF00u);
  EXPECT_EQ(Pixel(60, 5), 0xFF0000u);
  EXPECT_EQ(Pixel(100, 5), 0x000000u);
  Clear();
  back->scrollPhase = 0.25f;  // the rightmost 25 columns, then 75 from the left
  back->Draw();
  EXPECT_EQ(Pixel(24, 5), 0x00FF00u);
  EXPECT_EQ(Pixel(25, 5), 0xFF0000u);
  EXPECT_EQ(Pixel(74, 5), 0xFF0000u);
  EXPECT_EQ(Pixel(75, 5), 0x00FF00u);
}

TEST_F(MapDrawTest, ArrowsOfABuildingOffTheLeftEdgeStayAtTheEdge) {
  writeTga(dir.file("house.tga"), 40, 30, [](int, int) { return kRed; });
  writeTga(dir.file("arrow.tga"), 10, 6, [](int, int) { return kMapWhite; });
  setTexture(*world, 18, dir.file("arrow.tga"));
  wbAddLevel(*world, "L");
  CMapObject* house = Add(dir.file("house.tga"), -500, 100, 1, "L");
  house->arrowsFade = 1.0f;
  house->pulsePhase = 0.0f;
  house->DrawArrows();
  // X clamped to -40: the right arrow starts at -40 + 40 = 0, centred on the building's row.
  EXPECT_EQ(Pixel(0, 113), 0xFFFFFFu);
  EXPECT_EQ(Pixel(9, 113), 0xFFFFFFu);
  EXPECT_EQ(Pixel(10, 113), 0x000000u);
  Clear();
  house->pulsePhase = 0.25f;  // bob 15 pixels outwards
  house->DrawArrows();
  EXPECT_EQ(Pixel(14, 113), 0x000000u);
  EXPECT_EQ(Pixel(15, 113), 0xFFFFFFu);
  // A locked building has no arrows.
  Clear();
  house->locked = 1;
  house->DrawArrows();
  EXPECT_EQ(Pixel(15, 113), 0x000000u);
}

// The left arrow is the right one mirrored, ending where the building starts; the right one
// starts where the building ends.
TEST_F(MapDrawTest, ArrowsFlankTheBuildingTheLeftOneMirrored) {
  writeTga(dir.file("house.tga"), 40, 30, [](int, int) { return kGreen; });
  // The arrow's first column is red, the rest white.
  writeTga(dir.file("arrow.tga"), 10, 6, [](int x, int) { return x == 0 ? kRed : kMapWhite; });
  setTexture(*world, 18, dir.file("arrow.tga"));
  wbAddLevel(*world, "L");
  CMapObject* house = Add(dir.file("house.tga"), 200, 100, 1, "L");
  house->arrowsFade = 1.0f;
  house->pulsePhase = 0.0f;
  house->DrawArrows();
  const int y = 113;
  EXPECT_EQ(Pixel(189, y), 0x000000u);
  EXPECT_EQ(Pixel(190, y), 0xFFFFFFu);
  EXPECT_EQ(Pixel(199, y), 0xFF0000u);  // mirrored: the first column at the right end
  EXPECT_EQ(Pixel(200, y), 0x000000u);  // nothing over the building
  EXPECT_EQ(Pixel(239, y), 0x000000u);
  EXPECT_EQ(Pixel(240, y), 0xFF0000u);
  EXPECT_EQ(Pixel(249, y), 0xFFFFFFu);
  EXPECT_EQ(Pixel(250, y), 0x000000u);
}

TEST_F(MapDrawTest, CloudsOverTheHeroAreHalfAsOpaque) {
  writeTga(dir.file("cloud.tga"), 20, 20, [](int, int) { return kMapWhite; });
  setTexture(*world, 28, dir.file("cloud.tga"));
  CMap* map = world->map;
  map->heroX = 100;
  map->heroY = 100;
  CMapCloud near;
  near.texture = 28;
  near.x = 100;
  near.y = 100;
  near.opacity = 1.0f;
  near.Draw();
  CMapCloud far;
  far.texture = 28;
  far.x = 500;
  far.y = 100;
  far.opacity = 1.0f;
  far.Draw();
  uint32_t half = Pixel(100, 100) & 0xFF;
  EXPECT_GE(half, 0x78u);
  EXPECT_LE(half, 0x88u);
  EXPECT_EQ(Pixel(500, 100), 0xFFFFFFu);
  // Between 140 and 220 pixels the cloud fades in with the distance.
  Clear();
  CMapCloud mid;
  mid.texture = 28;
  mid.x = 280;  // 180 away: a = 0.5, opacity 0.75
  mid.y = 100;
  mid.opacity = 1.0f;
  mid.Draw();
  uint32_t threeQuarters = Pixel(280, 100) & 0xFF;
  EXPECT_GE(threeQuarters, 0xB4u);
  EXPECT_LE(threeQuarters, 0xC4u);
}

TEST_F(MapDrawTest, FadeCoverFollowsTheState) {
  writeTga(dir.file("white.tga"), 4, 4, [](int, int) { return kMapWhite; });
  setTexture(*world, 9, dir.file("white.tga"));
  CMap* map = world->map;
  map->state = 2;
  map->DrawFade();
  EXPECT_EQ(Pixel(400, 300), 0x000000u);
  map->state = 1;
  map->stateTimer = 0.0f;
  map->DrawFade();
  EXPECT_EQ(Pixel(400, 300), 0xFFFFFFu);
  Clear();
  map->state = 3;
  map->stateTimer = 0.25f;  // min(2 x 0.25, 1): half
  map->DrawFade();
  uint32_t v = Pixel(400, 300) & 0xFF;
  EXPECT_GE(v, 0x78u);
  EXPECT_LE(v, 0x88u);
}

}  // namespace
