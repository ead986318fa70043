// The factory rows of the second batch: each identifier builds its class with its custom track
// and music type.
#include <string>
#include <typeinfo>

#include "first_fixture.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/register_all.h"
#include "minigames/second/auto_clown.h"
#include "minigames/second/barley_break.h"
#include "minigames/second/dna.h"
#include "minigames/second/drop_circle.h"
#include "minigames/second/gramophone_discs.h"
#include "minigames/second/labyrinth.h"
#include "minigames/second/magnate_office.h"
#include "minigames/second/memory.h"
#include "minigames/second/notebook_m3.h"
#include "minigames/second/safe.h"
#include "minigames/second/saucepans.h"
#include "platform/cp1251.h"

namespace {

using SecondFactoryTest = FirstTest;

TEST_F(SecondFactoryTest, RowsBuildTheirClasses) {
  // The registry is emptied so that only the second batch's rows exist, and it is emptied again at
  // the end so that later tests start clean.
  minigameClearRegistry();
  minigamesRegisterSecondBatch();
  struct Case {
    const char* id;
    const std::type_info& type;
    const char* track;
    int music;
    // noTrack defaults to 0; only the last row sets it.
    int noTrack = 0;
  };
  // The identifiers go through CP1251 to match the keys the batch registers. Both photo robot
  // identifiers build the same class, while the three labyrinth identifiers build three different
  // classes.
  const Case cases[] = {
      {CP1251("ЛабиринтЛогики"), typeid(CMinigameLabyrinth), nullptr, 5},
      {CP1251("РассадитьЖивотных"), typeid(CMinigameLabyrinth2), nullptr, 5},
      {CP1251("ПройтиЛабиринт3"), typeid(CMinigameLabyrinth3), nullptr, 5},
      {CP1251("КиданиеКолец"), typeid(CMinigameDropCircle), nullptr, 5},
      {CP1251("СобериЕду"), typeid(CMinigameSaucepans), nullptr, 5},
      {CP1251("ДверьСейфаСудоку"), typeid(CMinigameSafe), "ambient_director", 5},
      {CP1251("Память"), typeid(CMinigameMemory), "ambient_oldman", 5},
      {CP1251("СравнитьДНК"), typeid(CMinigameDNA), "ambient_cop", 4},
      {CP1251("ПятнашкиКошки"), typeid(CMinigameBarleyBreak), nullptr, 5},
      {CP1251("Матч3НаНоутбуке"), typeid(CMinigameNotebookM3), nullptr, 6},
      {CP1251("ОденьКлоуна"), typeid(CMinigameAutoClown), "ambient_escape", 6},
      {CP1251("РасставитьПластинки"), typeid(CMinigameGramophoneDiscs), nullptr, 5},
      {CP1251("Фоторобот"), typeid(CMinigamePhotoRobot), "ambient_photorobot", 4},
      {CP1251("Фоторобот1"), typeid(CMinigamePhotoRobot), "ambient_photorobot", 4},
      {CP1251("ДомДиректораУлики"), typeid(CMinigameMagnateOffice), "ambient_magnate_room", 4},
      {CP1251("ЭкзаменНаМорскогоВолка"), typeid(CMinigameSeaWolfExamination), nullptr, 2, 1},
  };
  for (const Case& c : cases) {
    // The factory returns a new game that the test owns: its sprites are released and it is
    // deleted after the checks.
    CMinigame* m = CreateMinigame(c.id);
    ASSERT_NE(m, nullptr);
    // typeid on the dereferenced pointer gives the dynamic type, so the exact class is checked,
    // not just the base.
    EXPECT_TRUE(typeid(*m) == c.type) << c.id;
    // EXPECT_STREQ treats two null pointers as equal, so the nullptr rows check that no track name
    // is set.
    EXPECT_STREQ(m->trackName, c.track) << c.id;
    EXPECT_EQ(m->playMusicType, c.music) << c.id;
    EXPECT_EQ(m->noTrack, c.noTrack) << c.id;
    m->ReleaseSprites();
    delete m;
  }
  minigameClearRegistry();
}

}  // namespace
