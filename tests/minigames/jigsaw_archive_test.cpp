// The police archive: the deal with four fixed cards, picking (cards in places first),
// dropping into free places, wrong places, back to the tray, the win and drawing.
#include <gtest/gtest.h>

#include <cstdio>

#include "jigsaw_fixture.h"
#include "minigames/framework/jigsaw_archive.h"
#include "world/trigger_system.h"

namespace {

constexpr int kFolderW = 96, kFolderH = 66;

class ArchiveTest : public JigsawTest {
 protected:
  void SetUp() override {
    JigsawTest::SetUp();
    if (HasFatalFailure()) return;
    WriteArchive(-1);
    game = new CMinigamePoliceArchive("Archive");
    game->Load();
  }
  void TearDown() override {
    delete game;
    JigsawTest::TearDown();
  }
  // Places on a 5 x 5 grid; place 6 is moved 20 pixels right of place 5. A folder number
  // skipFolder (1..5) is left out.
  void WriteArchive(int skipFolder) {
    std::string koord;
    for (int n = 1; n <= 25; ++n) {
      int x = 20 + 120 * ((n - 1) % 5), y = 10 + 80 * ((n - 1) / 5);
      if (n == 7) x = 20 + 120 * 0 + 20, y = 10 + 80 * 1;  // place 6 next to place 5
      koord += "[5_mg2_ico-" + std::to_string(n) + "]\nx=" + std::to_string(x) + "\ny=" + std::to_string(y) +
               "\nw=" + std::to_string(kFolderW) + "\nh=" + std::to_string(kFolderH) + "\n";
      const uint32_t colour = 0xFF000000u | (uint32_t(9 * n) << 16) | 0x4080u;
      jigsawWriteTga(dir.file("data/l5/minigame2/5_mg2_ico-" + std::to_string(n) + ".tga"), 58, 58,
                     [colour](int, int) { return colour; });
    }
    jigsawWriteText(dir.file("data/l5/minigame2/koord.ini"), koord);
    for (int k = 1; k <= 5; ++k) {
      if (k == skipFolder) continue;
      const uint32_t colour = 0xFF000000u | (uint32_t(40 * k) << 8) | 0xA00000u;
      jigsawWriteTga(dir.file("data/l5/minigame2/5_mg2_folder-" + std::to_string(k) + ".tga"), kFolderW, kFolderH,
                     [colour](int, int) { return colour; });
    }
    jigsawWriteTga(dir.file("data/l5/minigame2/5_mg2_back.jpg"), 16, 16, [](int, int) { return 0xFF303030u; });
  }
  CMiniGamePuzzleElement* Card(int number) { return jigsawPieceBySprite(*game, number + 1); }
  int CardIndex(int number) { return jigsawPieceIndex(*game, number + 1); }
  // Takes a card into the hand as a pick does.
  void HoldCard(int number) {
    Card(number)->rotation = -1;
    Card(number)->state = 0;
    game->heldPiece = CardIndex(number);
  }
  // The cursor point that puts a carried card's folder corner on place i.
  uint32_t AtPlace(int i, int dx = 0, int dy = 0) {
    return jigsawPack(int(game->places[i].x) + kFolderW / 2 + dx, int(game->places[i].y) + kFolderH / 2 + dy);
  }
  CMinigamePoliceArchive* game = nullptr;
};

TEST_F(ArchiveTest, FourCardsStartInTheirPlaces) {
  ASSERT_EQ(game->pieces.GetSize(), 25);
  EXPECT_EQ(game->snapDistance, 30.0f);
  for (int n = 1; n <= 25; ++n) {
    const CMiniGamePuzzleElement* c = Card(n);
    ASSERT_NE(c, nullptr);
    const bool fixed = n == 1 || n == 8 || n == 15 || n == 17;
    EXPECT_EQ(c->state == 2, fixed) << n;
    EXPECT_EQ(c->rotation, fixed ? n - 1 : -1) << n;
    EXPECT_EQ(game->GetPieceMask(n + 1), nullptr);
    if (fixed) {
      EXPECT_FLOAT_EQ(c->x, game->places[n - 1].x + kFolderW / 2);
    } else {
      EXPECT_GE(c->y - kFolderH / 2, 440.0f);
    }
  }
  EXPECT_EQ(game->GetFolderSprite(Card(7)->spriteIndex), game->GetPieceSprite(27 + 1));
}

TEST_F(ArchiveTest, TwentyOneCorrectDropsWin) {
  jigsawStartPlay(*game);
  int drops = 0;
  for (int n = 1; n <= 25; ++n) {
    if (Card(n)->state == 2) continue;
    HoldCard(n);
    game->OnKeyDown(1, AtPlace(n - 1, 3, -4));
    ASSERT_EQ(Card(n)->state, 2) << n;
    ++drops;
  }
  EXPECT_EQ(drops, 21);
  EXPECT_EQ(SoundCount("mg04_2_success"), 21);
  game->Update(0.025f);
  EXPECT_EQ(game->won, 1);
}

TEST_F(ArchiveTest, TakenPlacesArePassedOverAndWrongPlacesFreeAgain) {
  jigsawStartPlay(*game);
  // Card 12 into place 5 (wrong): it lies there and can be taken out again.
  HoldCard(12);
  game->OnKeyDown(1, AtPlace(5));
  EXPECT_EQ(Card(12)->rotation, 5);
  EXPECT_EQ(Card(12)->state, 0);
  EXPECT_EQ(SoundCount("mg04_2_fail"), 1);
  // Card 13 dropped on place 5: taken, so it goes into place 6, 20 pixels away.
  HoldCard(13);
  game->OnKeyDown(1, AtPlace(5));
  EXPECT_EQ(Card(13)->rotation, 6);
  // Card 14 dropped there: both near places taken, it stays in the hand, silently.
  HoldCard(14);
  const size_t before = sounds.size();
  game->OnKeyDown(1, AtPlace(5));
  EXPECT_EQ(game->heldPiece, CardIndex(14));
  EXPECT_EQ(sounds.size(), before);
  // Taking card 12 out frees place 5 at once.
  game->heldPiece = -1;
  const Point2f place5 = game->places[5];
  game->OnKeyDown(1, jigsawPack(int(place5.x) + 10, int(place5.y) + 10));
  EXPECT_EQ(game->heldPiece, CardIndex(12));
  EXPECT_EQ(Card(12)->rotation, -1);
  EXPECT_EQ(SoundCount("mg04_2_pickup"), 1);
  HoldCard(14);
  game->OnKeyDown(1, AtPlace(5));
  EXPECT_EQ(Card(14)->rotation, 5);
}

TEST_F(ArchiveTest, BackToTheTrayOnlyBelowY470) {
  jigsawStartPlay(*game);
  struct Case {
    int y;
    bool inHand;
  };
  for (const Case& c : {Case{470, true}, Case{471, false}, Case{300, true}}) {
    sounds.clear();
    HoldCard(20);
    game->OnKeyDown(1, jigsawPack(630, c.y));
    EXPECT_EQ(game->heldPiece == CardIndex(20), c.inHand) << c.y;
    EXPECT_EQ(Card(20)->rotation, -1);
    EXPECT_EQ(SoundCount("mg04_2_drop"), c.inHand ? 0 : 1) << c.y;
  }
}

TEST_F(ArchiveTest, RightButtonNeverTurnsAndCardsInPlacesArePickedFirst) {
  jigsawStartPlay(*game);
  HoldCard(3);
  game->OnKeyDown(2, jigsawPack(300, 300));
  EXPECT_EQ(Card(3)->rotation, -1);
  EXPECT_EQ(game->heldPiece, CardIndex(3));
  EXPECT_TRUE(sounds.empty());
  // Card 3 into place 10 (wrong); a tray card lies over it, later in the piece order.
  game->OnKeyDown(1, AtPlace(10));
  ASSERT_EQ(Card(3)->rotation, 10);
  CMiniGamePuzzleElement* over = Card(4);
  over->x = Card(3)->x + 5;
  over->y = Card(3)->y;
  std::swap(game->pieces[CardIndex(4)], game->pieces[24]);
  std::swap(game->pieces[CardIndex(3)], game->pieces[0]);
  const int x = int(Card(3)->x), y = int(Card(3)->y);
  EXPECT_EQ(game->FindCardAt(x, y), CardIndex(3));
  game->OnMouseMove(0, jigsawPack(x, y));
  EXPECT_EQ(game->hoverPiece, CardIndex(3));
  // Fixed cards cannot be taken.
  const CMiniGamePuzzleElement* fixed = Card(8);
  game->OnKeyDown(1, jigsawPack(int(fixed->x), int(fixed->y)));
  EXPECT_EQ(game->heldPiece, -1);
  // Hit edges: the folder's rectangle, edges included.
  const int i = CardIndex(4);
  EXPECT_TRUE(game->HitTestPiece(i, int(over->x) - kFolderW / 2, int(over->y) + kFolderH / 2));
  EXPECT_FALSE(game->HitTestPiece(i, int(over->x) - kFolderW / 2 - 1, int(over->y)));
}

using ArchiveNoFolderTest = ArchiveTest;

TEST_F(ArchiveNoFolderTest, ACardWithoutFolderIsNeverDroppedIntoAPlace) {
  delete game;
  game = nullptr;
  // Remove folder 2 (cards 2, 7, 12, ...) and reload.
  std::remove(dir.file("data/l5/minigame2/5_mg2_folder-2.tga").c_str());
  game = new CMinigamePoliceArchive("Archive");
  game->Load();
  EXPECT_EQ(game->GetFolderSprite(Card(2)->spriteIndex), nullptr);
  jigsawStartPlay(*game);
  HoldCard(2);
  game->OnKeyDown(1, AtPlace(1));
  EXPECT_EQ(game->heldPiece, CardIndex(2));
  EXPECT_EQ(Card(2)->rotation, -1);
  game->OnKeyDown(1, jigsawPack(300, 520));
  EXPECT_EQ(game->heldPiece, -1);
  EXPECT_FALSE(game->HitTestPiece(CardIndex(2), int(Card(2)->x), int(Card(2)->y)));
  game->Draw(1.0f);
}

TEST_F(ArchiveTest, DrawOfPlay) {
  jigsawStartPlay(*game);
  HoldCard(3);
  game->OnKeyDown(1, AtPlace(10));  // a wrong place
  HoldCard(5);
  game->OnMouseMove(0, jigsawPack(500, 300));
  game->Draw(1.0f);
  ScreenHash("archive_play", 0x6af51e9dcdb6436aull);
}

}  // namespace
