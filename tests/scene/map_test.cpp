// The map: route tables, nearest points and paths; the hero's walk to buildings and to the
// ground with its messages; locked buildings; the fade states; clouds and scroll.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "button_fixture.h"
#include "animation/anim_keys.h"
#include "animation/animation.h"
#include "scene/level.h"
#include "scene/map.h"
#include "sound/music_manager.h"
#include "support/world_builder.h"

namespace {

CMapPointList* graph(std::vector<std::pair<float, float>> pts, std::vector<std::vector<int>> links) {
  CMapPointList* g = new CMapPointList();
  for (size_t i = 0; i < pts.size(); ++i) {
    CMapPoint* p = new CMapPoint();
    p->x = pts[i].first;
    p->y = pts[i].second;
    for (int l : links[i]) p->links.Add(l);
    g->points.Add(p);
  }
  return g;
}

std::vector<int> path(const CArray<int32_t>& p) {
  std::vector<int> out;
  for (int32_t v : p) out.push_back(v);
  return out;
}

TEST(MapRoute, TableFollowsShortestLinks) {
  //  0 --- 1 --- 2
  //  |           |
  //  3 --------- 4     (0-3-4 is 263 pixels, 0-1-2-4 300; 0-3-4-2 is longer than 0-1-2)
  std::unique_ptr<CMapPointList> g(graph({{0, 0}, {100, 0}, {200, 0}, {0, 60}, {200, 100}}, {{1, 3}, {2}, {4}, {4}, {}}));
  g->BuildRouteTable();
  ASSERT_EQ(g->table.GetCount(), 25);
  CArray<int32_t> p;
  EXPECT_EQ(g->FindPath(0, 2, &p), 1);
  EXPECT_EQ(path(p), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(g->FindPath(0, 4, &p), 1);
  EXPECT_EQ(path(p), (std::vector<int>{0, 3, 4}));
  EXPECT_EQ(g->FindPath(4, 1, &p), 1);
  EXPECT_EQ(path(p), (std::vector<int>{4, 2, 1}));
  EXPECT_EQ(g->FindPath(1, 0, &p), 1);
  EXPECT_EQ(path(p), (std::vector<int>{1, 0}));  // a direct neighbour
  EXPECT_EQ(g->FindPath(2, 2, &p), 0);            // itself: empty
  EXPECT_TRUE(path(p).empty());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(g->table[i * 5 + i], -1);
  // Bad arguments leave the path alone.
  *p.At(0) = 7;
  EXPECT_EQ(g->FindPath(-1, 2, &p), 0);
  EXPECT_EQ(g->FindPath(0, 5, &p), 0);
  EXPECT_EQ(g->FindPath(0, 2, nullptr), 0);
  EXPECT_EQ(path(p), std::vector<int>{7});
  // A table of the right size is kept as it is.
  g->table[0 * 5 + 2] = 3;
  g->BuildRouteTable();
  EXPECT_EQ(g->table[0 * 5 + 2], 3);
}

TEST(MapRoute, OnlyLinksListedAtTheLowerPointCount) {
  std::unique_ptr<CMapPointList> g(graph({{0, 0}, {10, 0}, {20, 0}}, {{0, 9, -1}, {}, {1}}));
  g->BuildRouteTable();
  CArray<int32_t> p;
  EXPECT_EQ(g->FindPath(1, 2, &p), 0);  // 2 -> 1 is listed only at the higher point
  EXPECT_EQ(g->FindPath(0, 1, &p), 0);  // self links and out-of-range links are ignored
  for (int32_t v : g->table) EXPECT_EQ(v, -1);
}

TEST(MapRoute, TiesPreferTheLowerPathPoint) {
  // Two equal ways from 0 to 3: through 1 or through 2; the first point in index order wins.
  std::unique_ptr<CMapPointList> g(graph({{0, 0}, {50, -50}, {50, 50}, {100, 0}}, {{1, 2}, {3}, {3}, {}}));
  g->BuildRouteTable();
  CArray<int32_t> p;
  g->FindPath(0, 3, &p);
  EXPECT_EQ(path(p), (std::vector<int>{0, 1, 3}));
  g->FindPath(3, 0, &p);
  EXPECT_EQ(path(p), (std::vector<int>{3, 1, 0}));
}

TEST(MapRoute, NearestPoints) {
  std::unique_ptr<CMapPointList> g(graph({{0, 0}, {10, 0}, {20, 0}, {5, 3}}, {{1}, {2, 3}, {}, {}}));
  EXPECT_EQ(g->FindNearestPoint(5, 0), 3);
  EXPECT_EQ(g->FindNearestPoint(5, -10), 0);  // 0 and 1 tie; the lower index wins
  // Point 1 has two links: it is no end point even though it is nearest.
  EXPECT_EQ(g->FindNearestEndPoint(10, 1), 3);
  EXPECT_EQ(g->FindNearestEndPoint(19, 0), 2);
  CMapPointList empty;
  EXPECT_EQ(empty.FindNearestPoint(0, 0), -1);
  EXPECT_EQ(empty.FindNearestEndPoint(0, 0), -1);
  CMap map;
  EXPECT_EQ(map.FindNearestPoint(0, 1, 1), -1);
  EXPECT_EQ(map.GetRoutePoint(3, 0), nullptr);
}

// The first table builder, kept as the reference for the tables' contents: Dijkstra over an
// n x n weight matrix, then for every target a walk back to the source.
std::vector<int32_t> referenceTable(const CMapPointList& g) {
  const int n = g.points.GetCount();
  std::vector<int32_t> table(size_t(n * n), -1), weight(size_t(n * n), -1);
  for (int i = 0; i < n; ++i) {
    const CMapPoint* p = g.points[i];
    if (!p) continue;
    for (int32_t j : p->links) {
      if (j <= i || j >= n || !g.points[j]) continue;
      float dx = p->x - g.points[j]->x, dy = p->y - g.points[j]->y;
      int w = int(std::sqrt(dx * dx + dy * dy));
      weight[size_t(i * n + j)] = weight[size_t(j * n + i)] = w;
    }
  }
  std::vector<int32_t> dist(static_cast<size_t>(n)), done(static_cast<size_t>(n)), order(static_cast<size_t>(n));
  for (int s = 0; s < n; ++s) {
    if (!g.points[s]) continue;
    order[0] = s;
    for (int i = 0, k = 1; i < n; ++i)
      if (i != s) order[size_t(k++)] = i;
    std::fill(dist.begin(), dist.end(), -1);
    std::fill(done.begin(), done.end(), 0);
    dist[size_t(s)] = 0;
    for (;;) {
      int u = -1;
      for (int i = 0; i < n; ++i)
        if (!done[size_t(i)] && dist[size_t(i)] >= 0 && (u < 0 || dist[size_t(i)] < dist[size_t(u)])) u = i;
      if (u < 0) break;
      done[size_t(u)] = 1;
      for (int v = 0; v < n; ++v) {
        int w = weight[size_t(u * n + v)];
        if (w < 0 || done[size_t(v)]) continue;
        if (dist[size_t(v)] < 0 || dist[size_t(u)] + w < dist[size_t(v)]) dist[size_t(v)] = dist[size_t(u)] + w;
      }
    }
    for (int t = 0; t < n; ++t) {
      if (t == s || dist[size_t(t)] < 0) continue;
      int c = t;
      for (int step = 0; step <= n; ++step) {
        int next = -1;
        for (int oi = 0; oi < n; ++oi) {
          int k = order[size_t(oi)];
          int w = weight[size_t(k * n + c)];
          if (w < 0 || dist[size_t(k)] < 0) continue;
          if (dist[size_t(k)] + w == dist[size_t(c)]) {
            next = k;
            break;
          }
        }
        if (next < 0) break;
        if (dist[size_t(next)] == 0) {
          table[size_t(s * n + t)] = c;
          break;
        }
        c = next;
      }
    }
  }
  return table;
}

TEST(MapRoute, TablesMatchTheReferenceOnRandomGraphs) {
  // Small integer grids give many equal-length ways and zero-length links (points on the
  // same spot); missing points, repeated, reversed and out-of-range links are mixed in.
  std::mt19937 rng(12345);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    const int n = 1 + int(rng() % 14);
    const int grid = 1 + int(rng() % 4);
    CMapPointList g;
    for (int i = 0; i < n; ++i) {
      if (rng() % 12 == 0) {
        g.points.Add(nullptr);
        continue;
      }
      CMapPoint* p = new CMapPoint();
      p->x = float(int(rng() % uint32_t(grid)) * 30);
      p->y = float(int(rng() % uint32_t(grid)) * 40);
      int links = int(rng() % 4);
      for (int k = 0; k < links; ++k) p->links.Add(int32_t(rng() % uint32_t(n + 2)) - 1);
      g.points.Add(p);
    }
    g.BuildRouteTable();
    std::vector<int32_t> got(g.table.begin(), g.table.end());
    ASSERT_EQ(got, referenceTable(g));
  }
}

TEST(MapRoute, FarApartAndNotANumberPointsKeepTheirLinks) {
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> pts;
    std::vector<int> way;  // from the first point to the last
  };
  const Case cases[] = {
      // Each link is about 2e9 pixels: the sum of two does not fit an int32.
      {"far apart", {{-1e9f, 0}, {1e9f, 0}, {-1e9f, 1}}, {0, 1, 2}},
      {"beyond int32", {{0, 0}, {3e30f, 0}, {0, 5}}, {0, 1, 2}},
      {"not a number", {{0, 0}, {nan, 0}, {0, 5}}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CMapPointList> g(graph(c.pts, {{1}, {2}, {}}));
    g->BuildRouteTable();
    CArray<int32_t> p;
    EXPECT_EQ(g->FindPath(0, 2, &p), 1);
    EXPECT_EQ(path(p), c.way);
  }
}

TEST(MapRoute, ALongChainBuildsItsTable) {
  // The whole table of a 1200-point chain: the hop from every point toward 0 is its left
  // neighbour, toward the last point its right neighbour.
  const int n = 1200;
  CMapPointList g;
  for (int i = 0; i < n; ++i) {
    CMapPoint* p = new CMapPoint();
    p->x = float(i % 2 == 0 ? 0 : 7);
    p->y = float(i * 3);
    if (i + 1 < n) p->links.Add(i + 1);
    g.points.Add(p);
  }
  g.BuildRouteTable();
  ASSERT_EQ(g.table.GetCount(), n * n);
  for (int i = 1; i < n; ++i) ASSERT_EQ(g.table[i * n + 0], i - 1) << i;
  for (int i = 0; i + 1 < n; ++i) ASSERT_EQ(g.table[i * n + n - 1], i + 1) << i;
  CArray<int32_t> p;
  EXPECT_EQ(g.FindPath(0, n - 1, &p), 1);
  EXPECT_EQ(p.GetSize(), n);
}

TEST(MapRoute, GraphsAboveTheLimitGetNoTable) {
  CMapPointList g;
  for (int i = 0; i <= MAP_ROUTE_MAX_POINTS; ++i) g.points.Add(new CMapPoint());
  g.points[0]->links.Add(1);
  g.BuildRouteTable();
  EXPECT_EQ(g.table.GetCount(), 0);
  CArray<int32_t> p;
  EXPECT_EQ(g.FindPath(0, 1, &p), 0);
}

// A map with a route 0 - 1 - 2 - 4 along y 300 and a branch 2 - 3 up to y 100; the "House"
// stands at end point 0, the "Shop" at end point 4 and the "Tower" at end point 3.
class MapTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    s_entered = 0;
    savedPush_ = CMap::s_pushLoadingScreen;
    CMap::s_pushLoadingScreen = [] { ++s_entered; };
    map = world->map;
    map->routeGraphs.Add(graph({{100, 300}, {300, 300}, {500, 300}, {500, 100}, {700, 300}}, {{1}, {2}, {3, 4}, {}, {}}));
    map->currentRouteGraph = 0;
    Building("Backdrop", nullptr, 0, 0, 0);
    Building("House", "L1", 80, 240);
    Building("Shop", "L2", 680, 240);
    Building("Tower", "L3", 480, 40);
    map->buildings[0]->backdrop = 1;
    map->heroX = 100;
    map->heroY = 290;
    map->SortObjectIndex();
    map->LoadSprites();
    wbAddLevel(*world, "L1");
    wbAddLevel(*world, "L2");
    wbAddLevel(*world, "L3", 0);  // not enabled: closed
    AddTexture(24, "data\\hero_face.tga");
    AddText("MAP_HERO_NO_WAY", u"No way");
    AddText("MAP_HERO_NO_ONE_AT_HOME", u"Nobody");
  }
  void TearDown() override {
    CMap::s_pushLoadingScreen = savedPush_;
    HudTest::TearDown();
  }
  void Building(const char* name, const char* level, float x, float y, int clickable = 1) {
    CMapObject* o = new CMapObject();
    o->name = nameDup(name);
    o->levelName = nameDup(level);
    o->spriteFile = clickable ? nameDup("house.tga") : nullptr;  // 40 x 30 pictures
    o->clickable = clickable;
    o->x = x;
    o->y = y;
    *map->buildings.At(map->buildings.GetSize()) = o;
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) map->Update(0.025f);
  }
  // Steps until the hero stands still (at most 30 s).
  int Walk() {
    int n = 0;
    while (map->heroPath.GetSize() > 0 && n < 1200) {
      Step();
      ++n;
    }
    return n;
  }
  // A press at a point of the map (screen = map + scroll).
  int Click(int x, int y) { return map->OnMouseDown(1, At(x + int(map->scrollX), y + int(map->scrollY))); }

  CMap* map = nullptr;
  void (*savedPush_)() = nullptr;
  static inline int s_entered = 0;
};

TEST_F(MapTest, LoadingSnapsTheHeroAndBuildsTheTables) {
  EXPECT_EQ(map->heroX, 100.0f);
  EXPECT_EQ(map->heroY, 300.0f);
  EXPECT_EQ(map->routeGraphs[0]->table.GetCount(), 25);
  EXPECT_EQ(map->FindObjectIndex("Shop"), 2);
  EXPECT_EQ(map->clouds.GetSize(), 10);
}

// The world reloads its resources (and so the map's pictures) on every level it loads; the
// sky keeps the clouds it has instead of gaining ten more each time.
TEST_F(MapTest, ReloadingThePicturesKeepsTheClouds) {
  ASSERT_EQ(map->clouds.GetSize(), 10);
  map->LoadSprites();
  map->LoadSprites();
  EXPECT_EQ(map->clouds.GetSize(), 10);
}

TEST_F(MapTest, ClickingAnOpenBuildingWalksThereAndEnters) {
  EXPECT_EQ(Click(700, 255), 1);
  EXPECT_EQ(map->targetBuilding, 2);
  EXPECT_EQ(path(map->heroPath), (std::vector<int>{0, 1, 2, 4}));
  Step(40);  // one second at 150 pixels per second
  EXPECT_NEAR(map->heroX, 250.0f, 0.01f);
  EXPECT_EQ(map->heroY, 300.0f);
  int steps = Walk();
  EXPECT_NEAR(40 + steps, 160, 1);
  EXPECT_EQ(map->heroX, 700.0f);
  EXPECT_EQ(map->state, 3);
  EXPECT_EQ(s_entered, 1);
  EXPECT_EQ(map->pendingLevel, world->FindLevelIndex("L2"));
  EXPECT_EQ(map->targetBuilding, -1);
  EXPECT_TRUE(log.bubbles.empty());
  // Scroll follows the hero: 400 - 700, clamped to -400 .. 0.
  EXPECT_EQ(map->scrollX, -300.0f);
  EXPECT_EQ(map->scrollY, 0.0f);
}

TEST_F(MapTest, ASecondClickOnTheTargetArrivesInTheNextStep) {
  Click(700, 255);
  Step(10);
  Click(700, 255);
  EXPECT_EQ(path(map->heroPath), (std::vector<int>{2, 4}));
  EXPECT_EQ(map->heroX, 700.0f);
  Step();
  EXPECT_EQ(map->heroPath.GetSize(), 0);
  EXPECT_EQ(s_entered, 1);
}

TEST_F(MapTest, AClosedBuildingSaysNobodyIsHome) {
  Click(500, 55);  // the Tower: its level is not enabled
  EXPECT_EQ(map->heroMessage, 2);
  Walk();
  EXPECT_EQ(map->heroX, 500.0f);
  EXPECT_EQ(map->heroY, 100.0f);
  EXPECT_EQ(s_entered, 0);
  EXPECT_EQ(map->state, 2);
  ASSERT_EQ(log.bubbles.size(), 1u);
  EXPECT_EQ(log.bubbles[0], "data\\hero_face.tga|Nobody");
  // Clicked again while standing there: at once.
  Click(500, 55);
  EXPECT_EQ(log.bubbles.size(), 2u);
  EXPECT_EQ(map->heroPath.GetSize(), 0);
  // Locked buildings are closed whatever their level says.
  world->FindLevel("L3")->enabled = 1;
  EXPECT_EQ(map->buildings[3]->IsAvailable(), 1);
  map->buildings[3]->locked = 1;
  EXPECT_EQ(map->buildings[3]->IsAvailable(), 0);
  map->buildings[3]->locked = 0;
  Click(500, 55);
  EXPECT_EQ(s_entered, 1);
  EXPECT_EQ(map->pendingLevel, world->FindLevelIndex("L3"));
}

TEST_F(MapTest, GroundClicksFarFromTheRouteSayThereIsNoWay) {
  Click(300, 500);  // 200 pixels below point 1
  EXPECT_EQ(map->targetBuilding, -1);
  EXPECT_EQ(map->heroMessage, 1);
  Walk();
  EXPECT_EQ(map->heroX, 300.0f);
  ASSERT_EQ(log.bubbles.size(), 1u);
  EXPECT_EQ(log.bubbles[0], "data\\hero_face.tga|No way");
  Click(300, 500);  // standing there already: at once
  EXPECT_EQ(log.bubbles.size(), 2u);
  Click(320, 330);  // within 50 pixels of the point: nothing
  EXPECT_EQ(log.bubbles.size(), 2u);
  EXPECT_EQ(map->heroPath.GetSize(), 0);
  Click(500, 320);  // near a point: walks there silently
  Walk();
  EXPECT_EQ(map->heroX, 500.0f);
  EXPECT_EQ(log.bubbles.size(), 2u);
}

TEST_F(MapTest, ReversingKeepsThePosition) {
  Click(500, 300);
  Step(20);  // half a second: 75 pixels from point 0 towards point 1
  EXPECT_NEAR(map->heroX, 175.0f, 0.01f);
  Click(100, 300);  // back to point 0
  EXPECT_EQ(path(map->heroPath), (std::vector<int>{1, 0}));
  EXPECT_NEAR(map->segmentDistance, 125.0f, 0.01f);
  Step();
  EXPECT_NEAR(map->heroX, 100.0f + 200.0f - 128.75f, 0.01f);
  // A click ahead keeps the hero on its segment first.
  Click(500, 300);
  EXPECT_EQ(path(map->heroPath), (std::vector<int>{0, 1, 2}));
  // A click whose nearest point is the one it walks to changes nothing.
  Click(310, 305);
  EXPECT_EQ(path(map->heroPath), (std::vector<int>{0, 1, 2}));
}

TEST_F(MapTest, TheBottomRowsAndOtherStatesTakeNoClicks) {
  EXPECT_EQ(map->OnMouseDown(1, At(700, 542)), 0);
  EXPECT_EQ(map->OnMouseMove(At(700, 560)), 0);
  EXPECT_EQ(map->heroPath.GetSize(), 0);
  EXPECT_EQ(map->OnMouseDown(2, At(700, 255)), 0);
  map->state = 1;
  EXPECT_EQ(Click(700, 255), 0);
  map->state = 2;
  map->endOfGame = 1;
  EXPECT_EQ(Click(700, 255), 1);
  EXPECT_EQ(map->OnMouseMove(At(700, 255)), 1);
  EXPECT_EQ(map->heroPath.GetSize(), 0);
}

TEST_F(MapTest, HoverPicksTheTopmostBuildingAndPlaysOnce) {
  EXPECT_EQ(map->OnMouseMove(At(700, 255)), 1);
  EXPECT_EQ(map->buildings[2]->hovered, 1);
  Step();
  EXPECT_EQ(map->OnMouseMove(At(705, 255)), 1);
  EXPECT_EQ(map->OnMouseMove(At(100, 500)), 0);
  EXPECT_EQ(map->buildings[2]->hovered, 0);
  int toggles = 0;
  for (const std::string& s : Sounds()) toggles += s == "menu_toggle";
  EXPECT_EQ(toggles, 1);
  // Not interactive: hover flags are cleared but nothing is hovered.
  map->state = 3;
  EXPECT_EQ(map->OnMouseMove(At(700, 255)), 0);
}

TEST_F(MapTest, PlayWalksToTheOpenBuildingWithTheLowestIndex) {
  map->WalkToOpenBuilding();
  EXPECT_EQ(map->autoWalk, 1);
  // The Shop's route is replaced by the House's: the hero turns back onto point 0 and enters.
  EXPECT_EQ(map->targetBuilding, 1);
  EXPECT_EQ(s_entered, 0);
  Step();
  EXPECT_EQ(s_entered, 1);
  map->state = 2;
  map->buildings[1]->locked = 1;
  s_entered = 0;
  map->WalkToOpenBuilding();
  EXPECT_EQ(map->targetBuilding, 2);
  // With auto-walk on, every left click repeats the play action.
  Click(500, 55);
  EXPECT_EQ(map->targetBuilding, 2);
  Step();
  EXPECT_GT(map->autoWalkFade, 0.0f);
}

TEST_F(MapTest, FadeStates) {
  map->EnterLevel();
  EXPECT_EQ(map->state, 3);
  EXPECT_EQ(s_entered, 1);
  map->EnterLevel();  // only from the interactive state
  EXPECT_EQ(s_entered, 1);
  map->BeginFadeIn();  // only from hidden
  EXPECT_EQ(map->state, 3);
  map->state = 0;
  map->autoWalk = 1;
  map->pendingLevel = 4;
  map->BeginFadeIn();
  EXPECT_EQ(map->state, 1);
  EXPECT_EQ(map->autoWalk, 0);
  EXPECT_EQ(map->pendingLevel, -1);
  // 2 per second: full after 0.5 s, interactive one step later.
  Step(20);
  EXPECT_EQ(map->stateTimer, 1.0f);
  EXPECT_EQ(map->state, 1);
  Step();
  EXPECT_EQ(map->state, 2);
  Step();
  EXPECT_EQ(map->stateTimer, 0.0f);
}

TEST_F(MapTest, HeroMovesToBuildingsByName) {
  map->MoveHeroToObject("Shop");
  EXPECT_EQ(map->heroX, 700.0f);
  map->MoveHeroToLevelObject("L3");
  EXPECT_EQ(map->heroX, 500.0f);
  EXPECT_EQ(map->heroY, 100.0f);
  map->MoveHeroToObject("");
  map->MoveHeroToObject("Nothing");
  EXPECT_EQ(map->heroY, 100.0f);
}

TEST_F(MapTest, WithoutAWorldEveryBuildingIsOpen) {
  CTriggerSystem* saved = g_TriggerSystem;
  g_TriggerSystem = nullptr;
  EXPECT_EQ(map->buildings[3]->IsAvailable(), 1);
  map->buildings[3]->locked = 1;
  EXPECT_EQ(map->buildings[3]->IsAvailable(), 0);
  g_TriggerSystem = saved;
}

TEST_F(MapTest, BuildingsUnlockOnceTheirLevelOpens) {
  CMapObject* tower = map->buildings[3];
  tower->secondSpriteShown = 1;
  Step();
  EXPECT_EQ(tower->unlocking, 0);
  EXPECT_EQ(tower->arrowsFade, 0.0f);
  world->FindLevel("L3")->enabled = 1;
  Step();
  EXPECT_EQ(tower->unlocking, 1);
  Step(40);
  EXPECT_EQ(tower->unlocking, 0);
  EXPECT_EQ(tower->secondSpriteShown, 0);
  Step(20);
  EXPECT_EQ(tower->arrowsFade, 1.0f);
  EXPECT_EQ(tower->glow, 1.0f);
}

TEST(MapEndScreen, ScoreText) {
  struct Case {
    int total;
    const char16_t* text;
  } cases[] = {{0, u"0"}, {-5, u"-5"}, {1500, u"1500"}, {999999, u"999999"}, {1000000, u"999999"},
               {-2000000, u"-999999"}, {INT32_MIN, u"-999999"}};
  for (const Case& c : cases) {
    char16_t out[16];
    MapScoreText(c.total, out);
    EXPECT_EQ(std::u16string(out), c.text) << c.total;
  }
}

TEST(MapLabel, NamePlatesStayInsideTheMap) {
  EXPECT_EQ(MapLabelLeft(600.0f, 100.0f, 10), 540.0f);
  EXPECT_EQ(MapLabelLeft(1180.0f, 100.0f, 10), 1080.0f);  // at the far right: ends at 1200
  EXPECT_EQ(MapLabelLeft(20.0f, 100.0f, 10), 0.0f);
}

TEST_F(MapTest, CloudsDriftAndFinish) {
  for (CMapCloud*& c : map->clouds) {
    delete c;
    c = nullptr;
  }
  map->clouds.Free();
  map->SpawnCloud();
  ASSERT_EQ(map->clouds.GetSize(), 1);
  CMapCloud* c = map->clouds[0];
  EXPECT_EQ(c->x, -140.0f);
  EXPECT_GE(c->speedX, 7.0f);
  EXPECT_LT(c->speedX, 21.0f);
  EXPECT_GE(c->texture, 28);
  EXPECT_LE(c->texture, 30);
  EXPECT_GE(c->opacity, 0.5f);
  c->x = 1339.0f;
  c->speedX = 100.0f;
  map->cloudTimer = -100.0f;  // no new cloud during the test
  Step();
  EXPECT_EQ(map->clouds.GetSize(), 0);
  CMapCloud still;
  still.speedX = 0.0f;
  still.Update(0.025f);
  EXPECT_EQ(still.finished, 1);
  CMapCloud back;
  back.speedX = -10.0f;
  back.x = -139.0f;
  back.Update(0.1f);
  EXPECT_EQ(back.finished, 1);
}

}  // namespace

namespace {

TEST_F(MapTest, ComicsTakeEveryPressAndAdvanceAtStops) {
  C_Animation comics("data\\test.anm");
  C_StopKey hold;
  hold.type = ANIM_STOP_HOLD;
  hold.time = 2.0f;
  comics.stops.Add(hold);
  map->comics = &comics;
  map->comicsShownTime = map->comicsTime = 1.0f;
  // Not waiting: a click is swallowed and changes nothing.
  EXPECT_EQ(Click(700, 255), 1);
  EXPECT_EQ(map->comicsShownTime, 1.0f);
  EXPECT_EQ(map->heroPath.GetSize(), 0);
  // Escape advances at any time: to the waiting stop.
  EXPECT_EQ(map->OnMouseDown(27, At(0, 0)), 1);
  EXPECT_EQ(map->comicsShownTime, 2.0f);
  EXPECT_EQ(map->comicsTime, 2.0f);
  // Waiting at the stop: any key passes it.
  EXPECT_TRUE(comics.IsStopReached(2.0f));
  EXPECT_EQ(map->OnMouseDown(32, At(0, 0)), 1);
  EXPECT_FALSE(comics.IsStopReached(2.0f));
  EXPECT_EQ(map->heroPath.GetSize(), 0);
  map->ResetComics();
  EXPECT_EQ(map->comics, nullptr);
  EXPECT_EQ(map->comicsTime, 0.0f);
}

// While a comic plays on the map, the music of its own type is asked for up to the comic's
// time limit, and the map's music after it; other comics leave the map's music.
TEST_F(MapTest, AComicAsksForItsMusicUntilItsTimeLimit) {
  CMusicManager music;
  CMusicManager* saved = g_MusicManager;
  g_MusicManager = &music;
  const struct {
    const char* file;
    float shown;
    int type;
  } cases[] = {
      {"data\\1-1.anm", 0.0f, 11},  {"data\\1-1.anm", 16.8f, 11}, {"data\\1-1.anm", 17.0f, 1},
      {"data\\3-1.anm", 90.0f, 12}, {"data\\4-1.anm", 19.5f, 13},
      {"data\\4-1.anm", 20.0f, 1},  {"data\\2-1.anm", 1.0f, 1},    {nullptr, 1.0f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.file ? c.file : "no comic") << " at " << c.shown);
    C_Animation comics(c.file ? c.file : "data\\x.anm");
    map->comics = c.file ? &comics : nullptr;
    map->comicsShownTime = map->comicsTime = c.shown;
    map->state = 2;
    music.requestedType = -1;
    map->Update(0.025f);
    EXPECT_EQ(music.requestedType, c.type);
    map->comics = nullptr;
  }
  g_MusicManager = saved;
}

}  // namespace
