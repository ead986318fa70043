// The picture jigsaws: their data and trays, the deal with its second turn draw, input with
// each member's sound panning, the picture ending (shown, a press, the win phase, fade-out),
// the stained glass's engine ending, the fish's guide, the buttons and drawing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "jigsaw_fixture.h"
#include "minigames/framework/jigsaw_picture.h"
#include "minigames/framework/jigsaw_picture_variants.h"
#include "platform/ini.h"
#include "platform/strings.h"
#include "scene/interface_button.h"
#include "world/trigger_system.h"

namespace {

// Describes one picture-jigsaw variant for the parameterised tests: how to build it, where its
// data lies, its tray and rotate button, which of its sounds carry a pan, its win sound and
// whether solving it shows the finished picture and waits for a press.
struct PictureMember {
  const char* name;
  std::function<CMiniGamePlasmatronPuzzle*()> make;
  const char* dir;  // forward slashes
  int pieces;
  const char* layer;
  const char* finished;  // null for none
  // The tray rectangle a dealt box's top-left is drawn from. For the Ship, y runs from 470 to 549
  // minus the box height, and x runs from 50 to 599 minus the box width.
  int trayLeft, trayWidth, trayTop, trayHeight;
  // The button's hit rectangle starts at (buttonX, buttonY) and is 67 pixels on each side.
  int buttonType, buttonX, buttonY;
  const char* prefix;  // sound names
  // Only the pickup and success sounds follow these flags. The turn and release sounds are
  // expected panned for every member.
  bool pickupPanned, dropPanned;
  const char* winSound;  // null for none
  // When true, the score stays 0 after the first update and the game holds in state 21 until a
  // press. When false, the 1500 points are given on the first update after the last piece.
  bool pictureEnding;
};

const PictureMember kMembers[] = {
    {"Ship", [] { return new CMinigamePuzzleShip("s"); }, "data/l6_2/minigame01/", 31, "bottom.jpg", "safe_ship.jpg",
     50, 550, 470, 80, 11, 54, 335, "mg11_1_", true, true, nullptr, true},
    {"Fish", [] { return new CMinigamePuzzleFish("f"); }, "data/l5_3/minigame01/", 32, "bottom.jpg", "fish.jpg", 50,
     550, 470, 80, 11, 54, 335, "mg11_1_", false, false, nullptr, true},
    {"NEW", [] { return new CMinigamePuzzleNEW("n"); }, "data/l11/minigame01/", 23, "interface.jpg", nullptr, 10, 160,
     10, 580, 10, 200, 24, "mg11_2_", true, true, "mg11_2_win", false},
    {"VERYNEW", [] { return new CMinigamePuzzleVERYNEW("v"); }, "data/l11/minigame02/", 23, "interface.jpg",
     "letter.jpg", 10, 160, 10, 580, 11, 380, 518, "mg11_1_", true, false, nullptr, true},
    {"PoliceLetter", [] { return new CMinigamePoliceLetter("p"); }, "data/l5_2/minigame02/", 23, "interface.jpg",
     "letter.jpg", 10, 160, 10, 580, 11, 380, 518, "mg11_1_", true, true, "mg11_1_win", true},
};

// Each piece sprite is 4 pixels wider and taller than its box. That gap shifts a turned piece's
// centre in the deal replay.
constexpr int kImageW = 40, kImageH = 30, kBoxW = 36, kBoxH = 26;

class PictureJigsawTest : public JigsawTest, public ::testing::WithParamInterface<PictureMember> {
 protected:
  // Writes the member's jigsaw files before the game is built, because Load reads them. It stops
  // early if the base fixture already failed fatally.
  void SetUp() override {
    JigsawTest::SetUp();
    if (HasFatalFailure()) return;
    const PictureMember& m = GetParam();
    const std::string d = m.dir;
    std::vector<JigsawPieceData> data;
    // Places step 10 pixels across in rows of 20 and 12 pixels down every 5 pieces. For example,
    // piece 23 lies at (230, 88).
    for (int i = 0; i < m.pieces; ++i) data.push_back({200 + 10 * (i % 20), 40 + 12 * (i / 5), kBoxW, kBoxH, kImageW, kImageH});
    WriteJigsaw({d + "back.jpg", d + m.layer, d + "koord.ini", "p%02i", d + "p%02i.tga", d + "p%02i.raw"}, data);
    // The finished picture is a 120 x 90 light-grey image, written only for members that have one.
    if (m.finished) jigsawWriteTga(dir.file(d + m.finished), 120, 90, [](int, int) { return 0xFFF0F0F0u; });
    game.reset(m.make());
    game->Load();
  }
  // The game is destroyed first, while the fixture's environment still exists.
  void TearDown() override {
    game.reset();
    JigsawTest::TearDown();
  }
  // The topmost piece, unturned, put at (300, 300).
  CMiniGamePuzzleElement* TopPiece() {
    // The test treats the last entry of pieces as the one on top.
    CMiniGamePuzzleElement* p = game->pieces[game->pieces.GetSize() - 1];
    p->x = 300;
    p->y = 300;
    p->rotation = 0;
    return p;
  }
  // Builds the recorded form of a sound, "name@pan" or "name@-". The pan is (x - 400) / 400 to two
  // places, so x = 300 gives "-0.25" and x = 600 gives "0.50".
  std::string Panned(const std::string& sound, bool panned, int x) {
    char buf[16];
    strFormat(buf, sizeof buf, "%.2f", double((x - 400) / 400.0f));
    return sound + "@" + (panned ? std::string(buf) : "-");
  }
  std::unique_ptr<CMiniGamePlasmatronPuzzle> game;
};

TEST_P(PictureJigsawTest, LoadReadsTheMembersData) {
  const PictureMember& m = GetParam();
  EXPECT_EQ(game->pieceCount, m.pieces);
  ASSERT_EQ(game->pieces.GetSize(), m.pieces);
  // Places come from koord.ini in file order, so the last piece's x follows the formula written in
  // SetUp.
  EXPECT_EQ(game->places[m.pieces - 1].x, float(200 + 10 * ((m.pieces - 1) % 20)));
  EXPECT_NE(game->GetPieceSprite(0), nullptr);
  EXPECT_NE(game->GetPieceSprite(1), nullptr);
  // Piece sprites start at index 2, so pieces + 1 is the last piece's mask. Indices 0 and 1 are
  // the two images written before the pieces.
  EXPECT_NE(game->GetPieceMask(m.pieces + 1), nullptr);
  EXPECT_EQ(game->snapDistance, 10.0f);
  ASSERT_NE(game->rotateButton, nullptr);
  EXPECT_EQ(game->rotateButton->type, m.buttonType);
  EXPECT_EQ(game->rotateButton->hitRect[0], m.buttonX);
  EXPECT_EQ(game->rotateButton->hitRect[1], m.buttonY);
  EXPECT_EQ(game->rotateButton->hitRect[2], m.buttonX + 67);
  EXPECT_EQ(game->rotateButton->hitRect[3], m.buttonY + 67);
}

TEST_P(PictureJigsawTest, TheDealUsesTheEnginesTurnThenDrawsTheTurnAgain) {
  const PictureMember& m = GetParam();
  // Replays the deal: the piece's own turn comes from the engine's word, the tray spot and
  // the final turn from the picture jigsaws' word, which Load seeds from the clock (0).
  CRandom engine = g_JigsawRandom, picture;
  picture.setSeed(0);
  struct Dealt {
    float x, y;
    int turn;
  };
  std::vector<Dealt> dealt;
  for (int i = 0; i < m.pieces; ++i) {
    // randNext yields 15 bits, so multiplying by 4 and shifting right by 15 gives a turn from 0 to
    // 3. Turns 1 and 3 swap width and height.
    const int t = (engine.randNext() * 4) >> 15;
    const bool odd = t == 1 || t == 3;
    const float w = odd ? kBoxH : kBoxW, h = odd ? kBoxW : kBoxH;
    const float sw = odd ? kImageH : kImageW, sh = odd ? kImageW : kImageH;
    // The y offset is drawn before x, and each range is the tray extent minus the turned box,
    // clamped at 0. For the Ship unturned, 80 - 26 gives offsets 0 to 53.
    const int ry = (picture.randNext() * int(std::max(0.0f, m.trayHeight - h))) >> 15;
    const int rx = (picture.randNext() * int(std::max(0.0f, m.trayWidth - w))) >> 15;
    const float X = float(m.trayLeft + rx), Y = float(m.trayTop + ry);
    Dealt d{};
    // The centre is the box's top-left, plus the image-to-box shift on the sides the turn moves,
    // plus half the image. At turn 2 the x shift is 36 - 40 = -4.
    d.x = X + ((t == 2 || t == 3) ? (w - sw) : 0) + sw / 2;
    d.y = Y + ((t == 1 || t == 2) ? (h - sh) : 0) + sh / 2;
    const int r = (picture.randNext() * 11) >> 15;
    // r runs from 0 to 10. Values 0 to 3 give turn 0, 4 to 7 give turn 2, 8 and 9 give turn 1, and
    // only 10 gives turn 3.
    d.turn = r <= 3 ? 0 : r <= 7 ? 2 : r <= 9 ? 1 : 3;
    dealt.push_back(d);
  }
  std::vector<int> order;
  for (int i = 0; i < m.pieces; ++i) order.push_back(i + 2);
  // The shuffle always makes 100 draws of two indices and swaps them only when they differ. These
  // draws follow all the deal draws on the same picture generator.
  for (int k = 0; k < 100; ++k) {
    int a = (picture.randNext() * m.pieces) >> 15, b = (picture.randNext() * m.pieces) >> 15;
    if (a != b) std::swap(order[size_t(a)], order[size_t(b)]);
  }
  // The engine copy was taken after SetUp's Load, so this second Load replays exactly the draws
  // traced above.
  game->Load();
  for (int i = 0; i < m.pieces; ++i) {
    const CMiniGamePuzzleElement* p = game->pieces[i];
    ASSERT_EQ(p->spriteIndex, order[size_t(i)]);
    // Pieces are dealt in sprite order before the shuffle, so the expected spot is found by sprite
    // index.
    const Dealt& d = dealt[size_t(p->spriteIndex - 2)];
    EXPECT_FLOAT_EQ(p->x, d.x);
    EXPECT_FLOAT_EQ(p->y, d.y);
    EXPECT_EQ(p->rotation, d.turn);
  }
}

TEST_P(PictureJigsawTest, PressesPlayTheMembersSounds) {
  const PictureMember& m = GetParam();
  jigsawStartPlay(*game);
  const std::string prefix = m.prefix;
  CMiniGamePuzzleElement* p = TopPiece();
  // A press on the top piece at (300, 300) picks it up, and the right button then turns it one
  // quarter.
  game->OnKeyDown(1, jigsawPack(300, 300));
  ASSERT_EQ(game->heldPiece, game->pieces.GetSize() - 1);
  game->OnKeyDown(2, jigsawPack(320, 300));
  EXPECT_EQ(p->rotation, 1);
  // A turned piece is dropped anywhere with the fail sound, always panned.
  game->OnKeyDown(1, jigsawPack(600, 100));
  EXPECT_EQ(game->heldPiece, -1);
  game->OnKeyDown(1, jigsawPack(int(p->x), int(p->y)));
  // Three more quarters bring the turn from 1 back to 0, so the piece can snap at its place.
  for (int i = 0; i < 3; ++i) game->OnKeyDown(2, jigsawPack(500, 300));
  const Point2f place = game->places[p->spriteIndex - 2];
  // The press is made at the centre of the piece's box at its place. State 2 means the piece is
  // placed.
  const int cx = int(place.x) + kBoxW / 2, cy = int(place.y) + kBoxH / 2;
  game->OnKeyDown(1, jigsawPack(cx, cy));
  EXPECT_EQ(p->state, 2);
  const std::vector<std::string> expected = {
      Panned(prefix + "pickup", m.pickupPanned, 300), Panned(prefix + "turn", true, 320),
      Panned(prefix + "release", true, 600),          Panned(prefix + "pickup", m.pickupPanned, int(p->x)),
  };
  // The expected sounds are pickup, turn, release, pickup, three turns and success, which makes at
  // least eight.
  ASSERT_GE(sounds.size(), 8u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(sounds[i], expected[i]) << i;
  EXPECT_EQ(sounds.back(), Panned(prefix + "success", m.dropPanned, cx));
}

TEST_P(PictureJigsawTest, EndingFromTheLastPieceToClosed) {
  const PictureMember& m = GetParam();
  jigsawStartPlay(*game);
  game->Solve();
  // A single update after Solve sets won. Only members without the picture ending score at this
  // point.
  game->Update(0.025f);
  EXPECT_EQ(game->won, 1);
  EXPECT_EQ(world->score, 1500.0f * (m.pictureEnding ? 0 : 1));
  int steps = 1;
  // The first ending phase lasts about 2 s, that is about 80 updates of 0.025 s.
  while (game->state == 2 && steps < 200) {
    game->Update(0.025f);
    ++steps;
  }
  EXPECT_NEAR(steps * 0.025, 2.0, 0.06);
  if (m.pictureEnding) {
    ASSERT_EQ(game->state, 21);
    for (int i = 0; i < 100; ++i) game->Update(0.025f);
    EXPECT_EQ(game->state, 21);  // waits for a press
    EXPECT_EQ(game->closed, 0);
    // A press only starts the win phase: nothing is picked or turned.
    CMiniGamePuzzleElement* p = TopPiece();
    p->state = 0;
    EXPECT_EQ(game->OnKeyDown(1, jigsawPack(300, 300)), 0);
    EXPECT_EQ(game->state, 3);
    EXPECT_EQ(game->heldPiece, -1);
    p->state = 2;
  }
  steps = 0;
  while (!game->closed && steps < 400) {
    game->Update(0.025f);
    ++steps;
  }
  // After the press the fade to closed takes 4.5 s. Members without a picture ending need one more
  // update.
  EXPECT_NEAR(steps * 0.025, m.pictureEnding ? 4.5 : 4.5 + 0.025, 0.06);
  EXPECT_EQ(game->won, 1);
  EXPECT_EQ(world->score, 1500.0f);
  // A member without a win sound counts a name that is never played, so 0 is expected.
  EXPECT_EQ(SoundCount(m.winSound ? m.winSound : "none"), m.winSound ? 1 : 0);
}

TEST_P(PictureJigsawTest, ClosedDuringPlayEndsWithoutAWin) {
  jigsawStartPlay(*game);
  game->Close();
  // Close is expected to finish within 400 updates (10 s) and to give neither a win nor score.
  for (int i = 0; i < 400 && !game->closed; ++i) game->Update(0.025f);
  EXPECT_EQ(game->closed, 1);
  EXPECT_EQ(game->won, 0);
  EXPECT_EQ(world->score, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Members, PictureJigsawTest, ::testing::ValuesIn(kMembers),
                         [](const ::testing::TestParamInfo<PictureMember>& i) { return std::string(i.param.name); });

class PictureTrayTest : public JigsawTest {};

TEST_F(PictureTrayTest, TrayRangesBeforeTheTurn) {
  // Ship: top-left y in 470 .. 549 - h; letters: x in 10 .. 169 - w; a piece larger than the
  // tray lies on its left or top edge.
  CMinigamePuzzleShip ship("s");
  CMinigamePoliceLetter letter("l");
  for (CMiniGamePlasmatronPuzzle* g : {static_cast<CMiniGamePlasmatronPuzzle*>(&ship),
                                       static_cast<CMiniGamePlasmatronPuzzle*>(&letter)}) {
    // Box 0 (sprite 2) is 40 x 30. Box 1 (sprite 3) is larger than either tray, so its range
    // clamps to 0.
    g->boxes.SetSize(2);
    g->boxes[0] = Point2f(40, 30);
    g->boxes[1] = Point2f(900, 900);
  }
  int minY = 1000, maxY = 0, minX = 1000, maxX = 0;
  for (int k = 0; k < 2000; ++k) {
    Point2f s = ship.GetRandomTrayPosition(2, 0);  // no sprite: default size 200
    // The returned point is a centre. With no sprite the Ship uses a default size of 200, so 100
    // is subtracted to get the top edge.
    const int y = int(s.y - 100);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
    Point2f l = letter.GetRandomTrayPosition(2, 0);  // default size 100
    const int x = int(l.x - 50);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
  }
  // 2000 draws are enough to reach both ends of each range.
  EXPECT_EQ(minY, 470);
  EXPECT_EQ(maxY, 549 - 30);
  EXPECT_EQ(minX, 10);
  EXPECT_EQ(maxX, 169 - 40);
  EXPECT_FLOAT_EQ(ship.GetRandomTrayPosition(3, 0).y, 470 + 100);
  EXPECT_FLOAT_EQ(letter.GetRandomTrayPosition(3, 0).x, 10 + 50);
}

TEST_F(PictureTrayTest, FishGuideShowsAtATwentiethOfFiveDuringPlay) {
  const std::string d = "data/l5_3/minigame01/";
  // A white guide picture, so the blue channel read back shows the guide's strength directly.
  jigsawWriteTga(dir.file(d + "fish.jpg"), 100, 60, [](int, int) { return 0xFFFFFFFFu; });
  jigsawWriteTga(dir.file(d + "back.jpg"), 4, 4, [](int, int) { return 0xFF000000u; });
  CMinigamePuzzleFish fish("f");
  fish.Load();
  jigsawStartPlay(fish);
  // Every piece is made loose so that no placed piece covers the guide at (60, 60).
  for (CMiniGamePuzzleElement* p : fish.pieces) p->state = 0;
  fish.Draw(1.0f);
  // At full alpha the guide reads about 51, a fifth of 255.
  const uint32_t at20 = Pixel(60, 60) & 0xFF;
  EXPECT_NEAR(int(at20), 51, 10);
  ClearScreen();
  fish.Draw(0.8f);  // 51 x 0.64
  EXPECT_NEAR(int(Pixel(60, 60) & 0xFF), 32, 8);
}

TEST_F(PictureTrayTest, ShipEndingPictureGolden) {
  const std::string d = "data/l6_2/minigame01/";
  std::vector<JigsawPieceData> data;
  for (int i = 0; i < 31; ++i) data.push_back({60 + 15 * i, 80 + 5 * i, 30, 30, 34, 34});
  WriteJigsaw({d + "back.jpg", d + "bottom.jpg", d + "koord.ini", "p%02i", d + "p%02i.tga", d + "p%02i.raw"}, data);
  // Red follows x and blue follows y, so a shift of the shown picture changes the screen hash.
  jigsawWriteTga(dir.file(d + "safe_ship.jpg"), 200, 150, [](int x, int y) { return 0xFF000000u | uint32_t(x) << 16 | uint32_t(y); });
  CMinigamePuzzleShip ship("s");
  ship.Load();
  jigsawStartPlay(ship);
  ship.Solve();
  for (int i = 0; i < 100 && ship.state != 21; ++i) ship.Update(0.025f);
  // 20 updates of 0.025 s after state 21 is reached, which is 0.5 s.
  for (int i = 0; i < 20; ++i) ship.Update(0.025f);  // the picture half shown
  ship.Draw(1.0f);
  ScreenHash("ship_ending", 0xfb3c0bbef433dcb5ull);
}

// Describes a letter variant whose ending prints a translated text on a sheet. The sheet's
// top-left is (pictureX, pictureY).
struct SheetCase {
  const char* name;
  std::function<CMiniGamePlasmatronPuzzle*()> make;
  const char* dir;
  const char* key;
  int pictureX, pictureY;
  int textX, textY;  // centre of the text for a 300 x 400 sheet
};

class PictureSheetTest : public JigsawTest, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(PictureSheetTest, TextIsPrintedOnTheSheetCentredOnItsPoint) {
  const SheetCase& c = GetParam();
  const std::string d = c.dir;
  // The sheet is solid white, so the black glyphs are the only dark pixels on it.
  jigsawWriteTga(dir.file(d + "letter.jpg"), 300, 400, [](int, int) { return 0xFFFFFFFFu; });
  AddFont(20);
  // The key is appended to the translation file and the ini cache is dropped so the game reads the
  // new text.
  translation += std::string(c.key) + "=AAAA\n";
  jigsawWriteText(dir.file("data/translation.ini"), translation);
  iniCacheFree();
  std::unique_ptr<CMiniGamePlasmatronPuzzle> game(c.make());
  game->Load();
  jigsawStartPlay(*game);
  game->Solve();
  for (int i = 0; i < 100 && game->state != 21; ++i) game->Update(0.025f);
  ASSERT_EQ(game->state, 21);
  for (int i = 0; i < 45; ++i) game->Update(0.025f);  // picture and text fully shown
  ClearScreen();
  game->Draw(1.0f);
  // One line of four glyphs (20 wide, 40 apart), black, centred on x; line i of n is
  // centred on cy + (i - n / 2) line heights, so a single line spans y - 20 .. y.
  const int mid = c.textY - 10;
  // The points 15 and -60 from the centre fall on glyphs of the four-glyph line. The points at ±75
  // fall past its ends, and the points 2 below and 23 above fall outside its band.
  EXPECT_EQ(Pixel(c.textX + 15, mid), 0u);
  EXPECT_EQ(Pixel(c.textX - 60, mid), 0u);
  EXPECT_EQ(Pixel(c.textX + 60, c.textY - 19), 0u);
  EXPECT_GT(Pixel(c.textX - 75, mid) & 0xFF, 0xF0u);
  EXPECT_GT(Pixel(c.textX + 75, mid) & 0xFF, 0xF0u);
  EXPECT_GT(Pixel(c.textX, c.textY + 2) & 0xFF, 0xF0u);
  EXPECT_GT(Pixel(c.textX, c.textY - 23) & 0xFF, 0xF0u);
  // A point just inside the sheet's corner stays white.
  EXPECT_GT(Pixel(c.pictureX + 2, c.pictureY + 2) & 0xFF, 0xF0u);
  // A missing text leaves the sheet empty.
  jigsawWriteText(dir.file("data/translation.ini"), "[GlobalText]\n");
  iniCacheFree();
  ClearScreen();
  game->Draw(1.0f);
  EXPECT_GT(Pixel(c.textX + 15, mid) & 0xFF, 0xF0u);
}

const SheetCase kSheets[] = {
    {"VERYNEW", [] { return new CMinigamePuzzleVERYNEW("v"); }, "data/l11/minigame02/",
     "LEVEL11_MINIGAME02_TEXT_ON_SHEET", 217, 30, 415, 265},
    {"PoliceLetter", [] { return new CMinigamePoliceLetter("p"); }, "data/l5_2/minigame02/",
     "LEVEL05_3_MINIGAME02_TEXT_ON_SHEET", 268, 89, 268 + 150, 89 + 200},
};

INSTANTIATE_TEST_SUITE_P(Letters, PictureSheetTest, ::testing::ValuesIn(kSheets),
                         [](const ::testing::TestParamInfo<SheetCase>& i) { return std::string(i.param.name); });

}  // namespace
