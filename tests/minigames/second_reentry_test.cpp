// Level activation loads its minigame again: a minigame already won and closed keeps its flags,
// so the level goes on stepping and drawing its own scene and "won" conditions keep holding.
#include <functional>
#include <memory>

#include "first_fixture.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/register_all.h"
#include "minigames/second/auto_clown.h"
#include "minigames/second/drop_circle.h"
#include "minigames/second/magnate_office.h"
#include "minigames/second/notebook_m3.h"
#include "minigames/second/safe.h"
#include "minigames/second/saucepans.h"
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

// A won game that a trigger opens again after its level was left and activated again (its
// pictures released, then Load) draws its own background within two seconds, not an empty screen.
TEST_F(ReentryTest, WonGameOpenedAgainDrawsItsPictures) {
  struct Case {
    const char* background;
    std::function<CMinigame*()> make;
  };
  const Case cases[] = {
      {"data/l16/minigame01/back.jpg", [] { return new CMinigameAutoClown("clown"); }},
      {"data/l1/minigame3/back.jpg", [] { return new CMinigameSafe("safe"); }},
      {"data/l14/minigame1/background.jpg", [] { return new CMinigameNotebookM3("notebook"); }},
      {"data/l15/minigame2/back.jpg", [] { return new CMinigameDropCircle("ring drop"); }},
      {"data/l9_1/minigame01/back.jpg", [] { return new CMinigameSaucepans("saucepans"); }},
      {"data/l9_2/minigame2/back.jpg", [] { return new CMinigameMagnateOffice("office"); }},
  };
  constexpr uint32_t kMagenta = 0xFFFF00FFu;
  auto magenta = [](uint32_t p) {
    const int r = int(p >> 16) & 255, g = int(p >> 8) & 255, b = int(p) & 255;
    return r > 200 && g < 56 && b > 200;
  };
  for (const Case& c : cases) {
    Picture(c.background, 64, 48, kMagenta);
    std::unique_ptr<CMinigame> m(c.make());
    m->Load();
    m->Start();
    m->won = m->closed = 1;
    m->active = m->inputEnabled = 0;
    m->ReleaseSprites();
    m->Load();
    m->Start();
    bool shown = false;
    for (int i = 0; i < 80 && !shown; ++i) {
      m->Update(0.025f);
      ClearScreen();
      m->Draw(1.0f);
      shown = magenta(Pixel(20, 20));
    }
    EXPECT_TRUE(shown) << c.background;
  }
}

}  // namespace
