// The placeholder picture and the batch's factory rows: which class an identifier builds, its
// music, the life cycle of the placeholder (fade-in, click to win, Close without a win) and its
// picture loading.
#include <memory>
#include <typeinfo>

#include "first_fixture.h"
#include "graphics/sprite.h"
#include "minigames/first/aquarium.h"
#include "minigames/first/aquarium2.h"
#include "minigames/first/aquarium3.h"
#include "minigames/first/change_minigame.h"
#include "minigames/first/fake.h"
#include "minigames/first/laboratory_lock.h"
#include "minigames/first/laboratory_lock2.h"
#include "minigames/first/library_door.h"
#include "minigames/first/lockpick.h"
#include "minigames/first/uncle_letter.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/register_all.h"
#include "platform/cp1251.h"
#include "platform/log.h"
#include "world/world_services.h"

namespace {

// Clearing the registry before and after each test means every test sees only the rows that
// minigamesRegisterFirstBatch adds, and leaves none of them behind for later tests.
class FirstFactory : public FirstTest {
 protected:
  void SetUp() override {
    FirstTest::SetUp();
    minigameClearRegistry();
    minigamesRegisterFirstBatch();
  }
  void TearDown() override {
    minigameClearRegistry();
    FirstTest::TearDown();
  }
};

// The expected outcome for one identifier: type is compared with the dynamic type of the built
// object, and a null track means trackName itself must be null.
struct FactoryRow {
  const char* identifier;
  const std::type_info* type;
  const char* track;
  int music;
};

// The lookup is exact: a lowercase first letter or a trailing blank misses and falls back to
// CMinigameFake with play music 5. Every built object, placeholder included, shares won music 8
// and skip delay 20.
TEST_F(FirstFactory, EachIdentifierBuildsItsClassWithItsMusic) {
  const FactoryRow rows[] = {
      {CP1251("ЗоопаркСигнализация"), &typeid(CMinigameLaboratoryLock2), "c_03_insects", 2},
      {CP1251("ПирогиВДуховке"), &typeid(CMiniGameAquarium3), "ambient_oven", 6},
      {CP1251("ДостатьБуквыИзАквариума"), &typeid(CMiniGameAquarium2), "ambient_aquarium", 6},
      {CP1251("ОткрытьДверьОтмычками"), &typeid(CMinigameLockpick), "ambient_hotel_room", 4},
      {CP1251("ПисьмоДяди"), &typeid(CMinigameUncleLetter), nullptr, 5},
      {CP1251("АквариумСПираньями"), &typeid(CMiniGameAquarium), "ambient_aquarium", 6},
      {CP1251("ОткрытьДверьВБиблиотеке"), &typeid(CMinigameLibraryDoor), "ambient_library", 2},
      {CP1251("ОткрытьЗамокНаСкладе"), &typeid(CMinigameLaboratoryLock), "ambient_lab2", 3},
      // Unknown spellings (case, trailing blank) give the placeholder with the base music.
      {CP1251("пирогиВДуховке"), &typeid(CMinigameFake), nullptr, 5},
      {CP1251("ПисьмоДяди "), &typeid(CMinigameFake), nullptr, 5},
      {"NoSuchGame", &typeid(CMinigameFake), nullptr, 5},
  };
  for (const FactoryRow& r : rows) {
    std::unique_ptr<CMinigame> m(CreateMinigame(r.identifier));
    ASSERT_NE(m, nullptr) << r.identifier;
    EXPECT_EQ(typeid(*m), *r.type) << r.identifier;
    EXPECT_STREQ(m->identifier, r.identifier);
    if (r.track) {
      EXPECT_STREQ(m->trackName, r.track) << r.identifier;
    } else {
      EXPECT_EQ(m->trackName, nullptr) << r.identifier;
    }
    EXPECT_EQ(m->playMusicType, r.music) << r.identifier;
    EXPECT_EQ(m->wonMusicType, 8);
    EXPECT_EQ(m->skipDelay, 20);
    m->ReleaseSprites();
  }
  // Empty and null identifiers build nothing at all, unlike unknown names, which still get the
  // placeholder.
  EXPECT_EQ(CreateMinigame(""), nullptr);
  EXPECT_EQ(CreateMinigame(nullptr), nullptr);
}

// NoSuchGame is built twice but must be named only once, and the known identifier never. So the
// log records only the first miss for each unknown name.
TEST_F(FirstFactory, UnknownIdentifierIsNamedInTheLogOnce) {
  const char* built[] = {"NoSuchGame", CP1251("ПисьмоДяди"), "NoSuchGame", CP1251("пирогиВДуховке")};
  for (const char* id : built) std::unique_ptr<CMinigame>(CreateMinigame(id))->ReleaseSprites();
  // Closing the log flushes gerr.log so the file read below holds every line written so far.
  logClose();
  const std::string log = readFile(dir.file("gerr.log"));
  auto count = [&log](const std::string& name) {
    int n = 0;
    // Counts the name wrapped in double quotes, restarting each search one character past the last
    // hit.
    for (size_t at = log.find("\"" + name + "\""); at != std::string::npos; at = log.find("\"" + name + "\"", at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("NoSuchGame"), 1) << log;
  EXPECT_EQ(count(CP1251("пирогиВДуховке")), 1) << log;
  EXPECT_EQ(count(CP1251("ПисьмоДяди")), 0) << log;
}

// The replacement round keeps the skipped identifier but takes play music 10 and noScore 1. The
// world's hint hook returns 1 only for it and 0 for a placeholder.
TEST_F(FirstFactory, ReplacementRoundIsBuiltForTheSkippedIdentifier) {
  ASSERT_NE(g_CreateChangeMinigame, nullptr);
  std::unique_ptr<CMinigame> m(g_CreateChangeMinigame(CP1251("ОткрытьДверьОтмычками")));
  ASSERT_NE(dynamic_cast<CChangeMinigame*>(m.get()), nullptr);
  EXPECT_STREQ(m->identifier, CP1251("ОткрытьДверьОтмычками"));
  EXPECT_EQ(m->playMusicType, 10);
  EXPECT_EQ(m->noScore, 1);
  // The world's hint button answers a replacement round itself and leaves others alone.
  ASSERT_NE(g_WorldServices.replacementRoundHint, nullptr);
  EXPECT_EQ(g_WorldServices.replacementRoundHint(m.get()), 1);
  CMinigameFake fake("x");
  EXPECT_EQ(g_WorldServices.replacementRoundHint(&fake), 0);
}

// Every placeholder in these tests loads this 8 by 6 coloured picture.
class FakeTest : public FirstTest {
 protected:
  void SetUp() override {
    FirstTest::SetUp();
    Picture("data/black01.tga", 8, 6, 0xFF2040C0u);
  }
};

// Steps are 0.025 s. Ten steps give opacity 0.5, so the fade-in lasts 0.5 s and play (state 2)
// starts after twenty. OnKeyDown returns 1 even when it ignores the click. After the win, three
// steps still leave it open and the fourth (0.1 s) closes it, drops opacity to 0 and resets the
// cursor to the empty name.
TEST_F(FakeTest, FadesInThenAClickWinsAndClosesAfterATenthOfASecond) {
  CMinigameFake game("x");
  game.Load();
  EXPECT_EQ(game.state, 0);
  game.Start();
  EXPECT_EQ(game.active, 1);
  EXPECT_EQ(game.state, 1);
  Steps(game, 10);  // 0.25 s: half faded
  EXPECT_FLOAT_EQ(game.opacity, 0.5f);
  EXPECT_EQ(game.OnKeyDown(1, At(10, 10)), 1);  // ignored during the fade-in
  EXPECT_EQ(game.won, 0);
  Steps(game, 10);
  EXPECT_EQ(game.state, 2);
  game.Update(0.025f);
  EXPECT_EQ(game.inputEnabled, 1);
  EXPECT_EQ(game.OnKeyDown(2, At(10, 10)), 1);  // the right button wins as well
  EXPECT_EQ(game.won, 1);
  EXPECT_EQ(game.state, 3);
  Steps(game, 3);  // 0.075 s: still shown
  EXPECT_EQ(game.closed, 0);
  EXPECT_FLOAT_EQ(game.opacity, 1.0f);
  Steps(game, 1);
  EXPECT_EQ(game.closed, 1);
  EXPECT_EQ(game.active, 0);
  EXPECT_EQ(game.won, 1);
  EXPECT_EQ(game.opacity, 0.0f);
  EXPECT_FALSE(cursors.empty());
  EXPECT_EQ(cursors.back(), "");
}

// Close acts only once play has begun and Start only from state 0. A Close without a win still
// takes four steps to close and leaves won at 0.
TEST_F(FakeTest, CloseFromOutsideEndsWithoutAWinAndOtherStatesIgnoreIt) {
  CMinigameFake game("x");
  game.Load();
  game.Close();  // state 0: ignored
  EXPECT_EQ(game.state, 0);
  StartPlay(game);
  game.Start();  // not in state 0: ignored
  EXPECT_EQ(game.state, 2);
  game.Close();
  EXPECT_EQ(game.state, 3);
  Steps(game, 4);
  EXPECT_EQ(game.closed, 1);
  EXPECT_EQ(game.won, 0);
}

// A second Load reuses the same sprite rather than adding one. ReleaseSprites keeps the single
// slot but empties it, and indices outside that one slot return null.
TEST_F(FakeTest, LoadKeepsItsPictureAndReleaseThenLoadLoadsItAgain) {
  CMinigameFake game("x");
  game.Load();
  ASSERT_EQ(game.sprites.GetSize(), 1);
  CSprite* first = game.GetSprite(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, 8);
  game.Load();
  EXPECT_EQ(game.sprites.GetSize(), 1);
  EXPECT_EQ(game.GetSprite(0), first);
  EXPECT_EQ(grSpriteObject(first)->flags >> 1, 1u);  // one reference: not loaded twice
  game.ReleaseSprites();
  EXPECT_EQ(game.sprites.GetSize(), 1);
  EXPECT_EQ(game.GetSprite(0), nullptr);
  EXPECT_EQ(game.GetSprite(-1), nullptr);
  EXPECT_EQ(game.GetSprite(1), nullptr);
  game.Load();
  EXPECT_NE(game.GetSprite(0), nullptr);
}

// With alpha 1 the 8 by 6 picture is stretched across the whole 800 by 600 screen, so both corners
// and the centre match.
TEST_F(FakeTest, DrawsThePictureStretchedOnlyWithOpacity) {
  CMinigameFake game("x");
  game.Load();
  StartPlay(game);
  game.Draw(0.0f);  // alpha 0: nothing
  EXPECT_EQ(Pixel(400, 300), 0u);
  game.Draw(1.0f);
  EXPECT_NE(Pixel(0, 0), 0u);
  EXPECT_EQ(Pixel(799, 599), Pixel(0, 0));
  EXPECT_EQ(Pixel(400, 300), Pixel(0, 0));
}

// Without the file, Load still gives a sprite of width 0 that draws nothing. A click still wins,
// and it closes after the same four steps.
TEST_F(FakeTest, AMissingPictureStillPlays) {
  std::remove(dir.file("data/black01.tga").c_str());
  CMinigameFake game("x");
  game.Load();
  ASSERT_NE(game.GetSprite(0), nullptr);
  EXPECT_EQ(game.GetSprite(0)->width, 0);
  StartPlay(game);
  game.Draw(1.0f);
  EXPECT_EQ(Pixel(400, 300), 0u);
  game.OnKeyDown(1, At(1, 1));
  Steps(game, 4);
  EXPECT_EQ(game.won, 1);
  EXPECT_EQ(game.closed, 1);
}

}  // namespace
