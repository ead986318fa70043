// The effect interface, the factory and the effects' random state.
#include <gtest/gtest.h>

#include <cstring>
#include <typeinfo>

#include "effects/brush_effect.h"
#include "effects/flying_star_effect.h"
#include "effects/lose_effect.h"
#include "effects/match3_effect.h"
#include "effects/pick_effect.h"
#include "effects/rect_highlight_effect.h"
#include "effects/score_effect.h"
#include "effects/spline_effect.h"
#include "effects/win_effect.h"
#include "fx_fixture.h"
#include "host/host_sys.h"
#include "platform/timer.h"

namespace {

using FxBase = FxTest;

// Counts the Stop calls that reach it.
class CountingEffect : public CEffect {
 public:
  explicit CountingEffect(const char* n) : CEffect(n) {}
  // Answers 7, not the base 1, so a test can tell that its result was passed on.
  uint32_t Stop() override {
    ++stops;
    return 7;
  }
  int stops = 0;
};

// The name is copied at construction, so changing the buffer afterwards leaves it as it was; a
// null or empty name is stored as null.
TEST(EffectBase, NameIsCopiedAndEmptyNamesGiveNone) {
  char buf[] = "GLOW";
  CEffect e(buf);
  buf[0] = 'X';
  ASSERT_NE(e.name, nullptr);
  EXPECT_STREQ(e.name, "GLOW");
  EXPECT_EQ(e.finished, 0u);
  EXPECT_EQ(CEffect(nullptr).name, nullptr);
  EXPECT_EQ(CEffect("").name, nullptr);
}

// None of the base operations sets finished.
TEST(EffectBase, BaseOperationsDoNothingAndAnswerOne) {
  CEffect e("E");
  EXPECT_EQ(e.Update(0.025f), 1u);
  EXPECT_EQ(e.Draw(1.0f), 1u);
  EXPECT_EQ(e.Start(), 1u);
  EXPECT_EQ(e.Stop(), 1u);
  EXPECT_EQ(e.Release(), 1u);
  EXPECT_EQ(e.finished, 0u);
}

TEST(EffectBase, ReleaseCallsStopAndAnswersItsResult) {
  CountingEffect e("C");
  // Release runs Stop exactly once and returns Stop's answer.
  EXPECT_EQ(e.Release(), 7u);
  EXPECT_EQ(e.stops, 1);
}

TEST(EffectBase, CloneIsAPlainEffectWithNameAndFinished) {
  for (uint32_t fin : {0u, 1u}) {
    CountingEffect e("CLONED");
    e.finished = fin;
    // The clone is a plain CEffect whatever the source's class, with its own copy of the name and
    // the same finished flag.
    CEffect* c = e.Clone();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(typeid(*c), typeid(CEffect));
    EXPECT_STREQ(c->name, "CLONED");
    EXPECT_NE(c->name, e.name);
    EXPECT_EQ(c->finished, fin);
    delete c;
  }
  CEffect unnamed(nullptr);
  CEffect* c = unnamed.Clone();
  EXPECT_EQ(c->name, nullptr);
  delete c;
}

// A started, finished score effect clones into an inert base effect. With finished cleared, 400
// updates neither end it nor draw anything.
TEST_F(FxBase, CloneOfScoreEffectIsInertBaseEffect) {
  CScoreEffect score(0, 100, nullptr);
  score.Start();
  score.finished = 1;
  CEffect* c = score.Clone();
  EXPECT_EQ(typeid(*c), typeid(CEffect));
  EXPECT_STREQ(c->name, "SCORE_EFFECT");
  EXPECT_EQ(c->finished, 1u);
  c->finished = 0;
  ClearScreen();
  for (int i = 0; i < 400; ++i) {
    EXPECT_EQ(c->Update(0.025f), 1u);
    EXPECT_EQ(c->Draw(1.0f), 1u);
  }
  EXPECT_EQ(c->finished, 0u);
  int x1, y1, x2, y2;
  EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
  delete c;
}

struct FactoryCase {
  const char* name;
  const std::type_info* type;
};

// Every factory name builds its own class, keeps the name it was asked for and starts unfinished;
// both win names share one class.
TEST_F(FxBase, FactoryBuildsEachNamedClassUnstarted) {
  const FactoryCase cases[] = {
      {"FLY_EFFECT", &typeid(CFlyingStarEffect)},
      {"GET_EFFECT", &typeid(CPickObjectEffect)},
      {"PUT_EFFECT", &typeid(CDropObjectEffect)},
      {"TEST_EFFECT", &typeid(CStarsAlongSplineEffect)},
      {"L14MG1_EFFECT", &typeid(CMiniGameMatch3Effect)},
      {effectBrushName(), &typeid(CBrushEffect)},
      {"MINIGAME_WIN_HP", &typeid(CMiniGameWinEffect)},
      {"MINIGAME_WIN", &typeid(CMiniGameWinEffect)},
      {"MINIGAME_LOST", &typeid(CMiniGameLoseEffect)},
      {"LEVEL_WIN", &typeid(CLevelWinEffect)},
      {"RECT_HL", &typeid(CRectHighLightEffect)},
  };
  const Point2f pos(100.0f, 120.0f);
  const int32_t rect[4] = {80, 100, 120, 140};
  for (const FactoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    CEffect* e = effectCreate(c.name, &pos, rect);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(typeid(*e), *c.type);
    EXPECT_STREQ(e->name, c.name);
    EXPECT_EQ(e->finished, 0u);
    delete e;
  }
}

TEST_F(FxBase, FactoryWinNamesChooseTheScoreLine) {
  CEffect* hp = effectCreate("MINIGAME_WIN_HP", nullptr, nullptr);
  CEffect* scored = effectCreate("MINIGAME_WIN", nullptr, nullptr);
  // Only the plain win name fills the score line; the _HP name leaves it empty.
  EXPECT_EQ(fxNarrow(static_cast<CMiniGameWinEffect*>(hp)->scoreLine), "");
  EXPECT_EQ(fxNarrow(static_cast<CMiniGameWinEffect*>(scored)->scoreLine), "Bonus 1500");
  delete hp;
  delete scored;
}

TEST_F(FxBase, FactoryRefusesNamesThatDoNotMatchExactly) {
  // Matching is exact and case-sensitive: no trimming, no prefixes and no extra letters.
  // SCORE_EFFECT names an effect that the factory does not build.
  const char* names[] = {nullptr, "", "fly_effect", "FLY_EFFECT ", " FLY_EFFECT", "FLY", "GET_EFFECTS",
                         "Level_Win", "MINIGAME_WIN_H", "SCORE_EFFECT", "ПодместиМусор" /* UTF-8, not 1251 */};
  const Point2f pos(10.0f, 10.0f);
  const int32_t rect[4] = {0, 0, 10, 10};
  for (const char* n : names) {
    SCOPED_TRACE(n ? n : "(null)");
    EXPECT_EQ(effectCreate(n, &pos, rect), nullptr);
  }
}

TEST(EffectFactory, BrushNameIsStoredInCodePage1251) {
  const unsigned char expected[] = {0xCF, 0xEE, 0xE4, 0xEC, 0xE5, 0xF1, 0xF2, 0xE8,
                                    0xCC, 0xF3, 0xF1, 0xEE, 0xF0, 0x00};
  // The comparison covers the terminating zero too, so the stored name must end exactly there.
  EXPECT_EQ(std::memcmp(effectBrushName(), expected, sizeof expected), 0);
}

// The fixture fixes the clock. Each case first sets the seed to 1, so a state equal to the clock
// shows that the call reseeded, even for null, empty and unknown names that build nothing.
TEST_F(FxBase, EveryFactoryCallReseedsFromTheClock) {
  ASSERT_EQ(int(timerGetTime()), int(FX_CLOCK_MS));
  const char* names[] = {nullptr, "", "UNKNOWN", "RECT_HL"};
  for (const char* n : names) {
    SCOPED_TRACE(n ? n : "(null)");
    g_EffectRandom.setSeed(1);
    // Deleting the null result of a refused name does nothing.
    delete effectCreate(n, nullptr, nullptr);
    EXPECT_EQ(g_EffectRandom.state, FX_CLOCK_MS);
  }
}

TEST(EffectRandom, StartsAtItsSeedAndStepsTheLinearRecurrence) {
  CRandom fresh;
  EXPECT_EQ(fresh.state, 125423u);
  // One step is state times 214013 plus 2531011, wrapping at 32 bits; the result is bits 16-30 of
  // the new state, 0 to 32767.
  const uint32_t s1 = 125423u * 214013u + 2531011u;
  EXPECT_EQ(fresh.randNext(), int((s1 >> 16) & 0x7FFF));
  EXPECT_EQ(fresh.state, s1);
}

TEST_F(FxBase, SameSeedGivesTheSameEffect) {
  const Point2f pos(300.0f, 200.0f);
  const int32_t rect[4] = {250, 150, 350, 260};
  auto build = [&]() {
    // Both the C library seed and the clock are pinned, so two builds must place the stars alike.
    crtSrand(99);
    return static_cast<CPickObjectEffect*>(effectCreate("GET_EFFECT", &pos, rect));
  };
  CPickObjectEffect* a = build();
  CPickObjectEffect* b = build();
  ASSERT_EQ(a->stars.size(), b->stars.size());
  for (size_t i = 0; i < a->stars.size(); ++i) {
    EXPECT_EQ(a->stars[i].toX, b->stars[i].toX);
    EXPECT_EQ(a->stars[i].toY, b->stars[i].toY);
    EXPECT_EQ(a->stars[i].texture, b->stars[i].texture);
  }
  // Another clock value gives other star targets.
  hostSetTickSource([]() -> uint32_t { return 1000u + FX_CLOCK_MS + 1u; });
  crtSrand(99);
  CPickObjectEffect* c = static_cast<CPickObjectEffect*>(effectCreate("GET_EFFECT", &pos, rect));
  bool differs = false;
  // Only the x targets are compared; one difference is enough.
  for (size_t i = 0; i < a->stars.size(); ++i) differs = differs || a->stars[i].toX != c->stars[i].toX;
  EXPECT_TRUE(differs);
  delete a;
  delete b;
  delete c;
}

}  // namespace
