// The plate pile (order rules, lifting and dropping runs, its box) and the plate stacks
// minigame: the reproducible shuffle, the masks registered once, lifting the run above the
// plate under the mouse, dropping back on the opened source, refusing equal sizes, the win
// and its end, missing pictures.
#include <memory>
#include <string>

#include "first_fixture.h"
#include "minigames/first/rand_seed.h"
#include "minigames/first/spider.h"
#include "minigames/first/spider_stack.h"
#include "platform/timer.h"
#include "support/temp_dir.h"
#include "world/animation_mask.h"
#include "world/trigger_system.h"

namespace {

std::unique_ptr<CSpiderStack> MakeStack(std::initializer_list<int> values, std::initializer_list<int> kinds = {},
                                        int strict = 0) {
  auto s = std::make_unique<CSpiderStack>(100.0f, 300.0f, strict);
  auto k = kinds.begin();
  for (int v : values) s->Push(v, k != kinds.end() ? *k++ : 0);
  return s;
}

std::string Values(const CSpiderStack& s) {
  std::string out;
  for (int i = 0; i < s.Count(); ++i) out += char('0' + s.Entry(i).value);
  return out;
}

TEST(SpiderStack, PushReturnsTheNewIndex) {
  CSpiderStack s(0, 0, 0);
  EXPECT_EQ(s.Push(3, 0), 0);
  for (int i = 1; i < 5; ++i) s.Push(i, 1);
  EXPECT_EQ(s.Push(9, 1), 5);
  EXPECT_EQ(s.Count(), 6);
  EXPECT_EQ(s.Entry(5).kind, 1);
}

TEST(SpiderStack, OrderRules) {
  struct Case {
    const char* what;
    std::unique_ptr<CSpiderStack> stack;
    int canPut3, canPut2, canPut4;
  };
  Case cases[] = {
      {"empty", MakeStack({}), 1, 1, 1},
      {"top 3", MakeStack({0, 3}), 0, 0, 1},
  };
  for (Case& c : cases) {
    EXPECT_EQ(c.stack->CanPut(3), bool(c.canPut3)) << c.what;
    EXPECT_EQ(c.stack->CanPut(2), bool(c.canPut2)) << c.what;
    EXPECT_EQ(c.stack->CanPut(4), bool(c.canPut4)) << c.what;
  }
  auto s = MakeStack({5, 1, 2, 2, 4});
  const struct {
    int i;
    bool ok;
  } take[] = {{4, true}, {3, true}, {2, false}, {1, false}, {0, false}, {-1, false}, {5, false}};
  for (auto t : take) EXPECT_EQ(s->CanTakeFrom(t.i), t.ok) << t.i;
  EXPECT_TRUE(MakeStack({0, 1, 1, 4})->IsSorted());
  EXPECT_FALSE(MakeStack({0, 1, 1, 4}, {0, 0, 1, 1}, 1)->IsSorted());
  EXPECT_TRUE(MakeStack({0, 1, 1, 4}, {1, 1, 1, 1}, 1)->IsSorted());
  EXPECT_FALSE(MakeStack({0, 2, 1})->IsSorted());
  EXPECT_TRUE(MakeStack({7})->IsSorted());
}

TEST(SpiderStack, SplitAndDrop) {
  auto s = MakeStack({1, 2, 4}, {0, 1, 0}, 1);
  std::unique_ptr<CSpiderStack> run(s->SplitAt(0));
  ASSERT_TRUE(run);
  EXPECT_EQ(Values(*run), "124");
  EXPECT_EQ(run->Entry(1).kind, 1);
  EXPECT_EQ(run->strict, 1);
  EXPECT_EQ(run->x, 100.0f);
  EXPECT_EQ(s->Count(), 0);
  EXPECT_EQ(s->opened, 1);

  auto t = MakeStack({3, 1, 2});
  EXPECT_EQ(t->SplitAt(0), nullptr);  // 3 lies below 1
  EXPECT_EQ(Values(*t), "312");
  EXPECT_EQ(t->opened, 0);
  std::unique_ptr<CSpiderStack> top(t->SplitAt(1));
  ASSERT_TRUE(top);
  EXPECT_EQ(Values(*t), "3");
  EXPECT_EQ(t->opened, 1);
  // The opened source takes its run back even though 1 is not above 3.
  EXPECT_TRUE(t->DropOnto(top.get()));
  EXPECT_EQ(Values(*t), "312");
  EXPECT_EQ(top->Count(), 0);
  EXPECT_EQ(t->opened, 0);

  // Equal values: refused unless opened.
  auto r = MakeStack({0, 2});
  auto o = MakeStack({2, 3});
  EXPECT_FALSE(r->DropOnto(o.get()));
  EXPECT_EQ(Values(*r), "02");
  EXPECT_EQ(Values(*o), "23");
  r->opened = 1;
  EXPECT_TRUE(r->DropOnto(o.get()));
  EXPECT_EQ(Values(*r), "0223");
  EXPECT_EQ(r->opened, 0);

  auto empty = MakeStack({});
  r->opened = 1;
  EXPECT_TRUE(r->DropOnto(empty.get()));
  EXPECT_EQ(r->opened, 0);
  EXPECT_FALSE(r->DropOnto(nullptr));
}

TEST(SpiderStack, HitBox) {
  CSpiderStack s(200.0f, 300.0f, 0);
  const struct {
    int x, y;
    bool hit;
  } cases[] = {{130, 10, true},   {129, 10, false}, {270, 300, false}, {269, 300, true},
               {200, 340, false}, {200, 339, true}, {200, 9, false}};
  for (auto c : cases) EXPECT_EQ(s.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
}

// Plates 30 pixels high, 120 - 10 x size wide, fully solid masks.
class SpiderTest : public FirstTest {
 protected:
  void SetUp() override {
    FirstTest::SetUp();
    AddText("LEVEL02_MINIGAME01_RULES", "Sort the plates");
    Picture("data/l2/minigame2/2_mg_PLATES_back.jpg", 16, 16);
    for (int v = 0; v < 6; ++v) {
      int w = 120 - 10 * v;
      std::string base = "data/l2/minigame2/2_mg_PLATES_plate-" + std::to_string(v);
      Picture(base + ".tga", w, 30, 0xFF204060u + uint32_t(v));
      Picture(base + "r.tga", w, 30, 0xFF602040u + uint32_t(v));
      writeFile(dir.file(base + ".raw"), std::string(size_t(w) * 30, char(255)));
    }
  }
  static void Set(CSpiderStack* s, std::initializer_list<int> values, int kind = 0) {
    s->Clear();
    for (int v : values) s->Push(v, kind);
  }
  // The middle of plate j of pile p.
  static uint32_t PlatePoint(const CMinigameSpider& g, int p, int j, int dy = 0) {
    int x0, y0, w, h;
    EXPECT_TRUE(g.PlateRect(*g.Pile(p), j, x0, y0, w, h));
    return At(x0 + w / 2, y0 + h / 2 + dy);
  }
};

TEST_F(SpiderTest, ShuffleFollowsTheSharedWordAndKeepsEveryPlate) {
  CMinigameSpider a("plates");
  a.Load();
  uint32_t after = g_RandSeedA.state;
  CMinigameSpider b("plates");
  b.Load();
  EXPECT_EQ(g_RandSeedA.state, after);  // both reseeded from the same frozen clock
  int seen[6][2] = {};
  for (int p = 0; p < 2; ++p) {
    ASSERT_EQ(a.Pile(p)->Count(), 6);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(a.Pile(p)->Entry(i).value, b.Pile(p)->Entry(i).value);
      EXPECT_EQ(a.Pile(p)->Entry(i).kind, b.Pile(p)->Entry(i).kind);
      seen[a.Pile(p)->Entry(i).value][a.Pile(p)->Entry(i).kind]++;
    }
  }
  for (auto& v : seen) EXPECT_EQ(v[0] + v[1], 2);
  EXPECT_EQ(a.bottom->Count(), 0);
  EXPECT_EQ(a.hand->Count(), 0);
  // The shuffle by hand: 100 swaps drawn a (pile 0) then b (pile 1).
  CRandom r;
  r.setSeed(uint32_t(int64_t(timerGetTime())));
  int v0[6], k0[6], v1[6], k1[6];
  for (int i = 0; i < 6; ++i) v0[i] = v1[i] = i, k0[i] = 0, k1[i] = 1;
  for (int s = 0; s < 100; ++s) {
    int i = r.randNext() * 6 / 32768, j = r.randNext() * 6 / 32768;
    std::swap(v0[i], v1[j]);
    std::swap(k0[i], k1[j]);
  }
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(a.pile0->Entry(i).value, v0[i]);
    EXPECT_EQ(a.pile0->Entry(i).kind, k0[i]);
    EXPECT_EQ(a.pile1->Entry(i).value, v1[i]);
  }
  // Masks are registered once, whichever instance loads first.
  EXPECT_EQ(world->masks.GetSize(), 6);
  a.Load();
  EXPECT_EQ(world->masks.GetSize(), 6);
  for (int v = 0; v < 6; ++v) EXPECT_EQ(a.masks[v], b.masks[v]);
  ASSERT_NE(a.GetPlateMask(5), nullptr);
  EXPECT_EQ(a.GetPlateMask(5)->width, 70);
  EXPECT_EQ(a.GetPlateMask(6), nullptr);
}

TEST_F(SpiderTest, LayoutNestsPlatesIntoLargerOnes) {
  CMinigameSpider g("plates");
  g.Load();
  const int nest[8] = {15, 14, 13, 11, 10, 9, 0, 0};
  for (int v = -1; v < 7; ++v) {
    EXPECT_EQ(g.GetNestDepth(v), v >= 0 ? nest[v] : 0) << v;
    EXPECT_EQ(g.GetFlatDepth(v), 2);
  }
  Set(g.pile0, {0, 3, 3});
  int x0, y0, w, h;
  ASSERT_TRUE(g.PlateRect(*g.pile0, 0, x0, y0, w, h));
  EXPECT_EQ(x0, 193 - 60);
  EXPECT_EQ(y0, 277 - 30);
  ASSERT_TRUE(g.PlateRect(*g.pile0, 1, x0, y0, w, h));
  EXPECT_EQ(x0, 193 - 45);
  EXPECT_EQ(y0, 277 - 60 + 15);
  ASSERT_TRUE(g.PlateRect(*g.pile0, 2, x0, y0, w, h));
  EXPECT_EQ(y0, 277 - 90 + 15 + 2);
}

TEST_F(SpiderTest, LiftAndDropRules) {
  CMinigameSpider g("plates");
  g.Load();
  StartPlay(g);
  ASSERT_EQ(bubbles.size(), 1u);
  Set(g.pile0, {0, 1, 5, 3});
  Set(g.pile1, {2, 4});
  Set(g.bottom, {});
  // A click on plate 1 (5 lies above it) lifts nothing.
  g.OnKeyDown(1, PlatePoint(g, 0, 1, 10));
  EXPECT_EQ(g.hand->Count(), 0);
  EXPECT_EQ(SoundCount("mg02_2_plate_pickup"), 0);
  // The top plate always lifts.
  g.OnKeyDown(1, PlatePoint(g, 0, 3));
  EXPECT_EQ(Values(*g.hand), "3");
  EXPECT_EQ(Values(*g.pile0), "015");
  EXPECT_EQ(g.pile0->opened, 1);
  EXPECT_EQ(SoundCount("mg02_2_plate_pickup"), 1);
  EXPECT_EQ(sounds.back(), "mg02_2_plate_pickup@-0.52");  // centre of pile 0's box: x 193
  // Pile 1 (top 4) refuses a 3; the click leaves the plate in the hand.
  g.OnKeyDown(1, At(445, 200));
  EXPECT_EQ(Values(*g.hand), "3");
  // The move test marks the piles that accept.
  g.OnMouseMove(0, At(326, 560));
  EXPECT_EQ(g.hover[2], 0);
  g.OnMouseMove(0, At(193, 200));
  EXPECT_EQ(g.hover[0], 3);  // the opened source takes it back
  g.OnMouseMove(0, At(445, 200));
  EXPECT_EQ(g.hover[1], -1);
  // Back on its opened source, on top of the smaller 5.
  g.OnKeyDown(1, At(193, 200));
  EXPECT_EQ(Values(*g.pile0), "0153");
  EXPECT_EQ(g.pile0->opened, 0);
  EXPECT_EQ(SoundCount("lvl02_bottle_drop"), 1);
  // Lift 5,3? Not a rising run: the click on 5 lifts nothing. Lift 3, drop on the bottom pile.
  g.OnKeyDown(1, PlatePoint(g, 0, 2, -8));
  EXPECT_EQ(g.hand->Count(), 0);
  g.OnKeyDown(1, PlatePoint(g, 0, 3));
  g.OnKeyDown(1, At(326, 560));
  EXPECT_EQ(Values(*g.bottom), "3");
  EXPECT_EQ(g.pile0->opened, 0);
  // Once dropped elsewhere, the source no longer takes a smaller run: 4 from pile 1 onto 5.
  g.OnKeyDown(1, PlatePoint(g, 1, 1));
  EXPECT_EQ(Values(*g.hand), "4");
  g.OnKeyDown(1, At(193, 200));
  EXPECT_EQ(Values(*g.hand), "4");
  g.OnKeyDown(1, At(326, 560));  // onto the bottom pile's 3
  EXPECT_EQ(Values(*g.bottom), "34");
  // Lifting a rising run of two.
  g.OnKeyDown(1, PlatePoint(g, 2, 0, 5));
  EXPECT_EQ(Values(*g.hand), "34");
  EXPECT_EQ(Values(*g.bottom), "");
  g.OnKeyDown(2, At(445, 150));  // any button: onto pile 1's 2
  EXPECT_EQ(Values(*g.pile1), "234");
  EXPECT_EQ(g.hand->Count(), 0);
}

TEST_F(SpiderTest, MovesTheySolveAndTheEnd) {
  CMinigameSpider g("plates");
  g.Load();
  StartPlay(g);
  Set(g.pile0, {0, 1, 2, 3, 4, 5});
  Set(g.pile1, {0, 1, 2, 3, 5}, 1);
  Set(g.bottom, {4}, 1);
  g.Update(0.025f);
  EXPECT_EQ(g.won, 0);                  // the bottom pile still holds a plate
  g.OnKeyDown(1, PlatePoint(g, 1, 4));  // lift the 5 of pile 1
  g.OnKeyDown(1, At(326, 560));         // onto the 4
  EXPECT_EQ(Values(*g.bottom), "45");
  g.OnKeyDown(1, PlatePoint(g, 2, 0, 5));  // the run 4,5
  g.OnKeyDown(1, At(445, 150));
  EXPECT_EQ(Values(*g.pile1), "012345");
  g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN"});
  EXPECT_EQ(g.OnKeyDown(1, PlatePoint(g, 0, 5)), 0);  // no input once won
  EXPECT_EQ(g.hand->Count(), 0);
  auto stepsUntil = [&](int state) {
    int n = 0;
    while (g.state != state && n < 1000) g.Update(0.025f), ++n;
    return n;
  };
  EXPECT_NEAR(stepsUntil(3), 79, 1);  // 2 s after the win
  EXPECT_NEAR(stepsUntil(4), 160, 1);
  EXPECT_NEAR(stepsUntil(0), 20, 1);
  EXPECT_EQ(g.closed, 1);
  EXPECT_EQ(g.active, 0);
  EXPECT_EQ(g.won, 1);
}

TEST_F(SpiderTest, SolveWinsAtTheNextStepOnlyBeforeTheWin) {
  CMinigameSpider g("plates");
  g.Load();
  StartPlay(g);
  g.OnKeyDown(1, PlatePoint(g, 0, 5));  // a plate in the hand
  g.Solve();
  EXPECT_EQ(Values(*g.pile0), "012345");
  EXPECT_EQ(g.hand->Count(), 0);
  g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  g.pile0->Clear();
  g.Solve();
  EXPECT_EQ(g.pile0->Count(), 0);
  EXPECT_EQ(effects.size(), 1u);
}

TEST_F(SpiderTest, ReplayRebuildsThePilesAndKeepsThePictures) {
  CMinigameSpider g("plates");
  g.Load();
  CSprite* back = g.sprites[0];
  g.pile0->Clear();
  g.hand->Push(3, 0);
  g.pile1->opened = 1;
  g.Load();
  EXPECT_EQ(g.sprites[0], back);
  EXPECT_EQ(g.pile0->Count() + g.pile1->Count(), 12);
  EXPECT_EQ(g.hand->Count(), 0);
  g.ReleaseSprites();
  for (int i = 0; i < g.sprites.GetSize(); ++i) EXPECT_EQ(g.sprites[i], nullptr);
  EXPECT_EQ(g.sprites.GetSize(), 13);
}

TEST_F(SpiderTest, DrawsPlatesAndPreview) {
  CMinigameSpider g("plates");
  g.Load();
  StartPlay(g);
  Set(g.pile0, {0});
  Set(g.pile1, {5});
  Set(g.bottom, {});
  g.OnKeyDown(1, PlatePoint(g, 0, 0));
  g.OnMouseMove(0, At(600, 100));
  ClearScreen();
  g.Draw(1.0f);
  EXPECT_NE(Pixel(600, 90), 0u);        // the plate in the hand, above the mouse
  EXPECT_NE(Pixel(445, 277 - 15), 0u);  // the preview on the empty pile 1
  EXPECT_NE(Pixel(193, 277 - 15), 0u);  // and on the opened source
  EXPECT_NE(Pixel(326, 560), 0u);       // and on the empty bottom pile
  EXPECT_EQ(Pixel(445, 225), 0u);       // not above pile 1's smallest plate
}

using SpiderMissingTest = FirstTest;

TEST_F(SpiderMissingTest, NoPicturesNoMasksNoCrash) {
  for (int withWorld = 1; withWorld >= 0; --withWorld) {
    if (!withWorld) g_TriggerSystem = nullptr;
    CMinigameSpider g("plates");
    EXPECT_EQ(g.Load(), 1);
    g.Start();
    Steps(g, 30);
    EXPECT_EQ(g.state, 2);
    g.OnMouseMove(0, At(193, 200));
    g.OnKeyDown(1, At(193, 200));
    EXPECT_EQ(g.hand->Count(), 0);  // nothing can be hit: no plate is lifted
    g.Draw(1.0f);
    g.Solve();
    g.Update(0.025f);
    EXPECT_EQ(g.won, 1);
    g_TriggerSystem = world;
  }
}

}  // namespace
