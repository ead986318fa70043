// What the world reaches of the effects through its services: the score text of its score
// routine, deleting its effects and restarting them when the catalogues reload.
#include <gtest/gtest.h>

#include <typeinfo>

#include "effects/effect_services.h"
#include "effects/hint_effect.h"
#include "effects/pick_effect.h"
#include "effects/rect_highlight_effect.h"
#include "effects/score_effect.h"
#include "fx_fixture.h"
#include "world/catalogues.h"

namespace {

using EffectServices = FxTest;

TEST_F(EffectServices, ScoreRoutineStartsARisingScoreText) {
  ASSERT_NE(g_WorldServices.startScoreEffect, nullptr);
  world->AddScore(-100, SCORE_PENALTY_BIG, 120, 340);
  ASSERT_EQ(world->effects.GetSize(), 1);
  auto* e = dynamic_cast<CScoreEffect*>(world->effects[0]);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(fxNarrow(e->scoreText), "-100");
  EXPECT_EQ(e->x, 120.0f);
  EXPECT_EQ(e->y, 340.0f);
  EXPECT_EQ(e->caption, world->FindTextIndex("SCORE_PENALTY_HINT_TEXT"));
  EXPECT_LE(e->speed, -20.0f);  // started
  // A won minigame shows no score text.
  world->AddScore(1500, SCORE_MINIGAME_WON, 0, 0);
  EXPECT_EQ(world->effects.GetSize(), 1);
}

// Two effects are put into the world's list directly, without AddEffect, so only world->Clear()
// can free them, and it does so through the deleteEffect service. A delete that is skipped shows
// up as a leak under AddressSanitizer.
TEST_F(EffectServices, WorldDeletesItsEffectsThroughTheService) {
  ASSERT_NE(g_WorldServices.deleteEffect, nullptr);
  const Point2f pos(10.0f, 10.0f);
  const int32_t rect[4] = {0, 0, 20, 20};
  *world->effects.At(world->effects.GetSize()) = effectCreate("GET_EFFECT", &pos, rect);
  *world->effects.At(world->effects.GetSize()) = effectCreate("LEVEL_WIN", &pos, rect);
  world->Clear();  // ASan reports anything not deleted
  EXPECT_EQ(world->effects.GetSize(), 0);
}

TEST_F(EffectServices, CatalogueReloadRestartsRunningEffects) {
  // The reload reaches running effects only through this hook. Without it, LoadResources would
  // leave the effect's progress unchanged.
  ASSERT_NE(g_CatalogueHooks.restartEffect, nullptr);
  const Point2f pos(10.0f, 10.0f);
  const int32_t rect[4] = {0, 0, 20, 20};
  CEffect* e = effectCreate("GET_EFFECT", &pos, rect);
  e->Start();
  // Five steps of 0.025 s advance the effect by 0.125 s in total. An elapsed of zero after the
  // reload therefore shows that the reload restarted it.
  for (int i = 0; i < 5; ++i) e->Update(0.025f);
  *world->effects.At(world->effects.GetSize()) = e;
  world->LoadResources();
  // The static_cast relies on GET_EFFECT creating a CPickObjectEffect. Reading e afterwards
  // assumes the reload keeps the same object in the list rather than replacing it.
  EXPECT_EQ(static_cast<CPickObjectEffect*>(e)->elapsed, 0.0f);
}

TEST_F(EffectServices, WorldAddEffectCreatesAndStartsByName) {
  const float pos[2] = {300.0f, 200.0f};
  const int32_t rect[4] = {280, 180, 320, 220};
  // AddEffect creates the effect by name, places it with pos and rect, and starts it. Here right
  // is taken from rect[2], which is 320.
  world->AddEffect("RECT_HL", pos, rect);
  ASSERT_EQ(world->effects.GetSize(), 1);
  auto* hl = dynamic_cast<CRectHighLightEffect*>(world->effects[0]);
  ASSERT_NE(hl, nullptr);
  EXPECT_EQ(hl->x, 300.0f);
  EXPECT_EQ(hl->right, 320);
  EXPECT_EQ(hl->lifetime, 2.0f);  // started
  // An unknown name returns 0 and adds nothing to the list.
  EXPECT_EQ(world->AddEffect("NO_SUCH_EFFECT", pos, rect), 0u);
  EXPECT_EQ(world->effects.GetSize(), 1);
  // FLY_EFFECT accepts null position and rectangle pointers and is still added.
  world->AddEffect("FLY_EFFECT", nullptr, nullptr);
  EXPECT_EQ(world->effects.GetSize(), 2);
}

TEST_F(EffectServices, InterfaceServicesForwardToTheEffect) {
  const WorldServices& s = g_WorldServices;
  ASSERT_TRUE(s.startEffect && s.updateEffect && s.drawEffect && s.stopEffect);
  const float pos[2] = {300.0f, 200.0f};
  const int32_t rect[4] = {280, 180, 320, 220};
  CEffect* e = s.createEffect("RECT_HL", pos, rect);
  // Start creates the 16 sparkles checked below. Each service forwards to the matching method of
  // the effect.
  s.startEffect(e);
  auto* hl = static_cast<CRectHighLightEffect*>(e);
  EXPECT_EQ(hl->sparkles.size(), 16u);
  // updateEffect returns 0 while the effect runs. After Stop has cleared the sparkles, a 2.0 s
  // step (2.025 s in total) reaches the lifetime of 2.0 set by Start, and the call returns 1.
  EXPECT_EQ(s.updateEffect(e, 0.025f), 0);
  EXPECT_EQ(hl->elapsed, 0.025f);
  s.stopEffect(e);
  EXPECT_TRUE(hl->sparkles.empty());
  EXPECT_EQ(s.updateEffect(e, 2.0f), 1);
  ClearScreen(0);
  s.drawEffect(e, 1.0f);
  // deleteEffect frees e, so e is not touched afterwards.
  s.deleteEffect(e);
  // A null effect is tolerated: the update reports 0 instead of dereferencing it.
  EXPECT_EQ(s.updateEffect(nullptr, 0.025f), 0);
}

TEST_F(EffectServices, HintRoutineRings) {
  CEffect* ring = g_WorldServices.createHintEffect(100.0f, 120.0f, 12.0f);
  auto* h = dynamic_cast<CHintObjectEffect*>(ring);
  ASSERT_NE(h, nullptr);
  EXPECT_STREQ(h->name, "OBJECT_EFFECT");
  EXPECT_EQ(h->radius, 30.0f);
  EXPECT_EQ(h->cx, 100.0f);
  // Here the start point is (100, 120) and the end point is x2 = 691.
  CEffect* inv = g_WorldServices.createInvHintEffect(100.0f, 120.0f, 40.0f, 691.0f, 287.0f, 30.0f);
  auto* i = dynamic_cast<CHintInvObjectEffect*>(inv);
  ASSERT_NE(i, nullptr);
  EXPECT_STREQ(i->name, "INV_OBJECT_EFFECT");
  EXPECT_EQ(i->x1, 100.0f);
  EXPECT_EQ(i->x2, 691.0f);
  // A level copy takes the ring through Clone.
  CEffect* copy = ring->Clone();
  EXPECT_NE(dynamic_cast<CHintObjectEffect*>(copy), nullptr);
  // None of these three were put into the world's list, so the test owns and deletes each one.
  delete copy;
  delete ring;
  delete inv;
}

// A catalogue reload restarts running effects before it replaces the textures; effects
// that draw catalogue textures afterwards must not reach the old sprites.
TEST_F(EffectServices, EffectsDrawSafelyAfterTheCatalogueReload) {
  const float pos[2] = {300.0f, 200.0f};
  const int32_t rect[4] = {250, 150, 350, 250};
  for (const char* n : {"RECT_HL", "GET_EFFECT", "TEST_EFFECT", "FLY_EFFECT", "MINIGAME_WIN"}) world->AddEffect(n, pos, rect);
  *world->effects.At(world->effects.GetSize()) = g_WorldServices.createHintEffect(400.0f, 300.0f, 40.0f);
  // A 0.5 s step leaves each effect partway through its animation before the reload.
  for (CEffect* e : world->effects) e->Update(0.5f);
  world->LoadResources();
  ClearScreen(0);
  for (CEffect* e : world->effects) {
    e->Update(0.025f);
    e->Draw(1.0f);
  }
  int x1, y1, x2, y2;
  // ChangedBox reports whether anything was drawn since ClearScreen, so true means the effects
  // still drew after their textures were replaced.
  EXPECT_TRUE(ChangedBox(0, x1, y1, x2, y2));
}

// A minigame keeps its win effect outside the world's list: it is not restarted, and its
// letters still draw in the reloaded font.
TEST_F(EffectServices, WinEffectOutsideTheWorldSurvivesTheCatalogueReload) {
  CEffect* win = effectCreate("MINIGAME_WIN", nullptr, nullptr);
  win->Start();
  // Forty steps of 0.025 s run the effect for one second before the reload.
  for (int i = 0; i < 40; ++i) win->Update(0.025f);
  world->LoadResources();
  ClearScreen(0);
  win->Draw(1.0f);
  EXPECT_NE(Pixel(5, 5), 0xFFFF);
  delete win;
}

// The owner's protocol: Update, then delete at once when finished; never drawn again.
TEST_F(EffectServices, OwnerDeletesAnEffectInTheStepThatFinishesIt) {
  const Point2f pos(400.0f, 300.0f);
  const int32_t rect[4] = {390, 290, 410, 310};
  std::vector<CEffect*> running;
  for (const char* n : {"GET_EFFECT", "FLY_EFFECT", "RECT_HL"}) {
    CEffect* e = effectCreate(n, &pos, rect);
    e->Start();
    running.push_back(e);
  }
  int steps = 0;
  // The 1000-step cap ends the loop if an effect never reports finished.
  while (!running.empty() && steps < 1000) {
    ++steps;
    // i advances only when nothing was erased, because erase moves the next effect into slot i.
    for (size_t i = 0; i < running.size();) {
      running[i]->Update(0.025f);
      if (running[i]->finished) {
        delete running[i];
        running.erase(running.begin() + long(i));
      } else {
        ++i;
      }
    }
    // Only effects still running are drawn, after the whole update pass, so a finished effect is
    // never drawn.
    for (CEffect* e : running) e->Draw(1.0f);
  }
  EXPECT_TRUE(running.empty());
  // Using 2.0 as the duration matches the RECT_HL lifetime set by Start.
  EXPECT_EQ(steps, fxStepsToReach(0.0f, 0.025f, 2.0f, true));
}

}  // namespace
