// The factory rows of the jigsaw family: each identifier builds its class with the custom
// track and music type of the factory table, skip delay 20, and is loaded.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "jigsaw_fixture.h"
#include "minigames/framework/blueprint.h"
#include "minigames/framework/jigsaw_archive.h"
#include "minigames/framework/jigsaw_levels.h"
#include "minigames/framework/jigsaw_picture_variants.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/register_all.h"
#include "platform/cp1251.h"

namespace {

// SetUp empties the minigame registry before registering the jigsaw family, so CreateMinigame sees
// no registrations left by other tests; TearDown empties it again before the base fixture shuts
// down the world and screen.
class JigsawFactoryTest : public JigsawTest {
 protected:
  void SetUp() override {
    JigsawTest::SetUp();
    minigameClearRegistry();
    minigamesRegisterJigsaw();
  }
  void TearDown() override {
    minigameClearRegistry();
    JigsawTest::TearDown();
  }
};

struct Row {
  const char* identifier;
  // dynamic_cast also accepts derived classes, so a row that needs the exact class excludes its
  // subclass or compares typeid, as the letter and CMiniGamePlasmatronPuzzle rows do.
  std::function<bool(CMinigame*)> isClass;
  const char* track;
  int music;
  // Compared with pieces.GetSize() on every row that casts to CMiniGamePlasmatronPuzzle; the
  // blueprint row is checked by its 12 tiles instead.
  int pieces;  // after Load; 0 for the blueprint
};

template <class T>
bool isJigsaw(CMinigame* m) {
  return dynamic_cast<T*>(m) != nullptr;
}

TEST_F(JigsawFactoryTest, EveryRowBuildsItsClassWithItsMusic) {
  const Row rows[] = {
      {CP1251("ПочинитьПаром"), isJigsaw<CMinigamePuzzleShip>, "ambient_river", 2, 31},
      {CP1251("СобратьРыбу"), isJigsaw<CMinigamePuzzleFish>, nullptr, 2, 32},
      {CP1251("СобратьПисьмо"), [](CMinigame* m) { return isJigsaw<CMinigamePuzzleVERYNEW>(m) && !isJigsaw<CMinigamePoliceLetter>(m); },
       "ambient_magnate_room", 2, 23},
      {CP1251("СобратьВитраж"), isJigsaw<CMinigamePuzzleNEW>, "ambient_magnate_room", 2, 23},
      {CP1251("СобратьБумагуВПолиции"), isJigsaw<CMinigamePoliceLetter>, "ambient_cop", 4, 23},
      {CP1251("КарнавальныйПазл"), isJigsaw<CMinigameCarnivalPuzzle>, nullptr, 5, 28},
      {CP1251("ПазлСЖивотными"), isJigsaw<CMinigameOldDirectorPuzzle>, "ambient_oldman", 5, 30},
      {CP1251("СобратьАрхив"), isJigsaw<CMinigamePoliceArchive>, "ambient_cop", 4, 25},
      {CP1251("СобратьСхемуПлазматрона"), isJigsaw<CMinigamePlasmatronBlueprint>, "ambient_lab12", 3, 0},
      {CP1251("СобратьПлазматрон"),
       [](CMinigame* m) { return typeid(*m) == typeid(CMiniGamePlasmatronPuzzle); }, nullptr, 3, 22},
      {CP1251("ИсправитьПультУправления"), isJigsaw<CMiniGamePowerFieldControlPuzzle>, nullptr, 3, 15},
  };
  // Each row goes through the registry by its identifier and must come back loaded, inactive, with
  // skip delay 20 and the row's track or no track.
  for (const Row& r : rows) {
    std::unique_ptr<CMinigame> m(CreateMinigame(r.identifier));
    ASSERT_NE(m, nullptr) << r.identifier;
    EXPECT_TRUE(r.isClass(m.get())) << r.identifier;
    EXPECT_STREQ(m->identifier, r.identifier);
    if (r.track) {
      EXPECT_STREQ(m->trackName, r.track) << r.identifier;
    } else {
      EXPECT_EQ(m->trackName, nullptr) << r.identifier;
    }
    EXPECT_EQ(m->playMusicType, r.music) << r.identifier;
    EXPECT_EQ(m->noTrack, 0);
    EXPECT_EQ(m->skipDelay, 20);
    EXPECT_EQ(m->active, 0);
    // A row that is not a CMiniGamePlasmatronPuzzle is taken to be the blueprint and cast to it
    // unchecked.
    if (auto* j = dynamic_cast<CMiniGamePlasmatronPuzzle*>(m.get())) {
      EXPECT_EQ(j->pieces.GetSize(), r.pieces) << r.identifier;  // loaded by the factory
    } else {
      EXPECT_EQ(static_cast<CMinigamePlasmatronBlueprint*>(m.get())->tiles.GetSize(), 12);
    }
    // Releases the row's loaded sprites before the unique_ptr deletes the game and the next row
    // loads its own.
    m->ReleaseSprites();
  }
  // A near miss (letter case) is not one of these rows: nothing, or the placeholder.
  std::unique_ptr<CMinigame> miss(CreateMinigame(CP1251("собратьПлазматрон")));
  EXPECT_EQ(dynamic_cast<CMiniGamePlasmatronPuzzle*>(miss.get()), nullptr);
}

}  // namespace
