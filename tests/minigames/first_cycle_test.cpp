// The life cycle the weighing, sokoban and police exam games share: idle and Start leave the
// win timer where the last win left it.
#include <memory>

#include "first_fixture.h"
#include "minigames/first/police_exam.h"
#include "minigames/first/sokoban.h"
#include "minigames/first/weight.h"

namespace {

using CycleTest = FirstTest;

TEST_F(CycleTest, IdleAndStartAfterAWinKeepTheWinTimer) {
  std::unique_ptr<CStagedMinigame> games[] = {std::make_unique<CMinigameWeight>("weight"),
                                              std::make_unique<CMinigameSokoban>("sokoban"),
                                              std::make_unique<CMinigamePoliceExam>("exam")};
  for (auto& g : games) {
    SCOPED_TRACE(g->identifier);
    g->Load();
    StartPlay(*g);
    g->won = 1;
    for (int i = 0; i < 400 && !g->closed; ++i) g->Update(0.025f);
    ASSERT_EQ(g->closed, 1);
    const float held = g->winTimer;
    EXPECT_GE(held, 0.5f);
    g->Update(0.025f);  // a step in idle before the next Start
    EXPECT_EQ(g->state, CStagedMinigame::kIdle);
    EXPECT_FLOAT_EQ(g->winTimer, held);
    g->Start();
    g->Update(0.025f);
    EXPECT_EQ(g->state, CStagedMinigame::kFadingIn);
    EXPECT_FLOAT_EQ(g->winTimer, held);
  }
}

}  // namespace
