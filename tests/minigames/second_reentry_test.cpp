// Level activation loads its minigame again: a minigame already won and closed keeps its flags,
// so the level goes on stepping and drawing its own scene and "won" conditions keep holding.
#include "first_fixture.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/register_all.h"
#include "platform/cp1251.h"

namespace {

using ReentryTest = FirstTest;

TEST_F(ReentryTest, WonAndClosedMinigameStaysFinishedOnLoad) {
  minigameClearRegistry();
  minigamesRegisterSecondBatch();
  for (const char* id : {CP1251("ДомДиректораУлики"), CP1251("ЭкзаменНаМорскогоВолка"), CP1251("ОденьКлоуна"),
                         CP1251("Фоторобот"), CP1251("Фоторобот1"), CP1251("ДверьСейфаСудоку"),
                         CP1251("Матч3НаНоутбуке"), CP1251("КиданиеКолец"), CP1251("СобериЕду")}) {
    CMinigame* m = CreateMinigame(id);
    ASSERT_NE(m, nullptr) << id;
    const int loaded = m->Load();
    m->Start();
    // The flags every one of these leaves once its win has faded out.
    m->won = m->closed = 1;
    m->active = m->inputEnabled = 0;
    m->ReleaseSprites();
    EXPECT_EQ(m->Load(), loaded) << id;
    EXPECT_EQ(m->active, 0) << id;
    EXPECT_EQ(m->won, 1) << id;
    EXPECT_EQ(m->closed, 1) << id;
    EXPECT_EQ(m->inputEnabled, 0) << id;
    delete m;
  }
  minigameClearRegistry();
}

}  // namespace
