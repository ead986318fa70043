// The sample game's minigames as a player sees them: the pictures the generators wrote, drawn
// by the engine where each game draws them, agree with what each game checks. Photo pairs
// differ exactly at the game's differences, memory partners look alike and unlike every other
// card, figure targets are their solving parts put together and their OK buttons cover
// exactly their click areas, the clown's OK glow rises gently from its edge, the jigsaws'
// pictures and boards lie exactly under their pieces' places, the safe's rings stay whole
// when turned, the lock pieces show their winning turn and the lock panels ring their lamps,
// the scales' objects show their weights, fitted coffee machine parts show plainly in their
// own sockets and nothing else crosses one, no bar tray place covers another's letter, the
// wallpaper's pieces and slots can be told apart, the cheques of one pair share a number that
// reads the same turned over, the flag sums' signs stand clear of the flags, the panel's
// buttons, the oven's burner rows, the placed objects and the photo pairs lie left of the side
// panel, the power-field panel's pieces show their place and turn, the ring toss shows every
// peg it bounces on, each labyrinth path visibly joins its item to its place, the fridge's
// figures read apart where they overlap, every gramophone record shows its size where the
// record above leaves it in sight, and every jigsaw piece can be told from the others, from
// the board under its place once it is put down dimmed, and the letters' sheet text from the
// letter; the archive's places show their slots, the plate piles' places show while empty and
// the library door's keys stand apart.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "first_fixture.h"
#include "sample_sight_support.h"
#include "jigsaw_fixture.h"
#include "graphics/gr.h"
#include "graphics/gr_debugfont.h"
#include "graphics/sprite.h"
#include "minigames/first/aquarium3.h"
#include "minigames/first/bar_stand.h"
#include "minigames/first/laboratory_lock.h"
#include "minigames/first/laboratory_lock2.h"
#include "minigames/first/library_door.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/photo_compare.h"
#include "minigames/first/sokoban.h"
#include "minigames/first/spider.h"
#include "minigames/first/weight.h"
#include "minigames/framework/jigsaw.h"
#include "minigames/framework/jigsaw_archive.h"
#include "minigames/framework/jigsaw_levels.h"
#include "minigames/framework/jigsaw_picture.h"
#include "minigames/framework/jigsaw_picture_variants.h"
#include "minigames/late/bowling_photo.h"
#include "minigames/late/cheques.h"
#include "minigames/late/coffee_construct.h"
#include "minigames/late/flags.h"
#include "minigames/late/hexamino.h"
#include "minigames/late/photo_zoo.h"
#include "minigames/late/sprite_extender.h"
#include "minigames/late/sudoku_panel.h"
#include "minigames/late/wallpaper.h"
#include "minigames/second/auto_clown.h"
#include "minigames/second/gramophone_discs.h"
#include "minigames/second/drop_circle.h"
#include "minigames/second/labyrinth.h"
#include "minigames/second/magnate_office.h"
#include "minigames/second/memory.h"
#include "minigames/second/safe.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "common/mg_content.h"

namespace {

class SampleSightTest : public SampleSightFixture {};

// The warehouse lock or the zoo alarm (the second laboratory lock).
std::unique_ptr<CMinigameLaboratoryLock> MakeLock(bool second) {
  if (second) return std::make_unique<CMinigameLaboratoryLock2>("zoo");
  return std::make_unique<CMinigameLaboratoryLock>("lab");
}

// A game drawn on a screen filled with one colour, with only the pictures keep chooses (the
// others null while it draws).
template <class Game>
SightShot DrawnWithOnly(Game& game, const std::function<bool(int)>& keep, uint32_t fill = 0xFF000000u) {
  std::vector<CSprite*> saved;
  for (int i = 0; i < game.sprites.GetSize(); ++i) {
    saved.push_back(game.sprites[i]);
    if (!keep(i)) game.sprites[i] = nullptr;
  }
  grFillRect(0, 0, 800, 600, fill);
  game.Draw(1.0f);
  for (int i = 0; i < game.sprites.GetSize(); ++i) game.sprites[i] = saved[size_t(i)];
  return TakeSightShot();
}

// A jigsaw board's faint guide for a piece pixel, as the content writes it.
uint32_t BoardGuide(uint32_t piece) {
  int r = int((piece >> 16) & 0xFF), g = int((piece >> 8) & 0xFF), b = int(piece & 0xFF);
  contentBoardGuide(r, g, b);
  return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// The mean channel error of a board pixel against the guide of the piece pixel over it.
int GuideError(uint32_t board, uint32_t piece) {
  const uint32_t g = BoardGuide(piece);
  int err = 0;
  for (int shift : {0, 8, 16}) err += std::abs(int((board >> shift) & 0xFF) - int((g >> shift) & 0xFF));
  return err;
}

// The point of an n x n square that shows at (u, v) once the square is turned by t quarters.
void TurnInSquare(int n, int t, int& u, int& v) {
  for (int k = 0; k < t; ++k) {
    const int w = u;
    u = n - 1 - v, v = w;
  }
}

// Two photos side by side, the right one offset pixels further right: every difference
// circle of the game holds pixels that differ clearly between the photos, and no pixel of the
// left photo outside the circles differs from its twin by more than compression does.
void ExpectPhotosDifferOnlyAt(CSprite* back, const float (*diffs)[3], int count, int offset) {
  ASSERT_NE(back, nullptr);
  grFillRect(0, 0, 800, 600, 0xFF000000u);
  grDrawSprite(0, 0, back, 0);
  const SightShot shot = TakeSightShot();
  constexpr int kClear = 48;  // a difference a player sees; compression stays well below it
  for (int i = 0; i < count; ++i) {
    const float cx = diffs[i][0], cy = diffs[i][1], r = diffs[i][2] * 0.6f;
    int inside = 0, differ = 0;
    for (int y = int(cy - r); y <= int(cy + r); ++y)
      for (int x = int(cx - r); x <= int(cx + r); ++x) {
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) continue;
        ++inside;
        differ += SightDistance(shot.at(x, y), shot.at(x + offset, y)) > kClear;
      }
    EXPECT_GE(differ * 2, inside) << "difference " << i << " at " << cx << ", " << cy << " is not drawn";
  }
  int stray = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 335 && x + offset < 800; ++x) {
      bool inCircle = false;
      for (int i = 0; i < count && !inCircle; ++i)
        inCircle = (x - diffs[i][0]) * (x - diffs[i][0]) + (y - diffs[i][1]) * (y - diffs[i][1]) <= diffs[i][2] * diffs[i][2];
      if (inCircle || SightDistance(shot.at(x, y), shot.at(x + offset, y)) <= kClear) continue;
      if (stray++ == 0) firstX = x, firstY = y;
    }
  EXPECT_EQ(stray, 0) << "the photos also differ outside the game's differences, first at " << firstX << ", "
                      << firstY;
}

TEST_F(SampleSightTest, PhotoPairsDifferExactlyWhereTheGamesLook) {
  if (!EnterSample("data\\l14\\minigame2\\14_mg_FOTO_back.jpg")) GTEST_SKIP() << "no sample photos";
  {
    SCOPED_TRACE("photo comparison");
    CMinigamePhotoCompare game("photo");
    game.Load();
    ExpectPhotosDifferOnlyAt(game.sprites[0], game.diffs, CMinigamePhotoCompare::kDiffs,
                             int(CMinigamePhotoCompare::kOffset));
  }
  for (const PhotoSpotConfig* config : {&CMinigameBowlingPhoto::kConfig, &CMinigamePhotoZOO::kConfig}) {
    SCOPED_TRACE(config->folder);
    CMinigamePhotoSpot game("photo", *config);
    game.Load();
    ExpectPhotosDifferOnlyAt(game.sprites[0], config->diffs, config->diffCount, CMinigamePhotoSpot::kRightPhotoOffset);
  }
  LeaveSample();
}

// The found marks of the photo games as the games draw them once every difference is found:
// over each difference of both photos the mark changes many pixels strongly, whatever the
// photo shows there (sky, grass, walls).
TEST_F(SampleSightTest, FoundMarksStandOutOnThePhotos) {
  if (!EnterSample("data\\l9_1\\minigame02\\back.jpg")) GTEST_SKIP() << "no sample photos";
  for (const PhotoSpotConfig* config : {&CMinigameBowlingPhoto::kConfig, &CMinigamePhotoZOO::kConfig}) {
    SCOPED_TRACE(config->folder);
    CMinigamePhotoSpot game("photo", *config);
    game.Load();
    game.Start();
    for (int i = 0; i < 80 && !game.inputEnabled; ++i) game.Update(0.025f);
    ASSERT_TRUE(game.inputEnabled);
    game.Solve();
    for (int i = 0; i < 80 && !game.won; ++i) game.Update(0.025f);
    ASSERT_TRUE(game.won);
    ClearScreen();
    game.Draw(1.0f);
    const SightShot marked = TakeSightShot();
    ClearScreen();
    grDrawSprite(0, 0, game.sprites[0], 0);
    const SightShot photo = TakeSightShot();
    for (int i = 0; i < config->diffCount; ++i) {
      const float cx = config->diffs[i][0], cy = config->diffs[i][1];
      for (const float x0 : {cx, cx + float(CMinigamePhotoSpot::kRightPhotoOffset)}) {
        // The pixels the mark changes, and how much it changes them on average.
        int changed = 0;
        long sum = 0;
        for (int y = int(cy) - 20; y <= int(cy) + 20; ++y)
          for (int x = int(x0) - 20; x <= int(x0) + 20; ++x) {
            const int d = x >= 0 && x < 800 && y >= 0 && y < 600 ? SightDistance(marked.at(x, y), photo.at(x, y)) : 0;
            if (d > 8) ++changed, sum += d;
          }
        EXPECT_GE(changed, 500) << "the mark of difference " << i << " at " << x0 << ", " << cy << " is small";
        EXPECT_GE(sum, 90L * changed) << "the mark of difference " << i << " at " << x0 << ", " << cy << " hardly shows";
      }
    }
  }
  LeaveSample();
}

TEST_F(SampleSightTest, MemoryPartnersShareALookNoOtherCardHas) {
  if (!EnterSample("data\\l9\\minigame1\\rev1.tga")) GTEST_SKIP() << "no sample memory cards";
  {
    CMinigameMemory game("mem");
    game.Load();
    game.Solve();  // every face up, as the player sees a finished table
    ClearScreen();
    game.state = 2;
    game.Draw(1.0f);
    const SightShot shot = TakeSightShot();
    // A card's look: its face sampled on a 5 x 5 grid over the middle of the card.
    const auto look = [&](int c) {
      std::vector<uint32_t> v;
      for (int gy = 0; gy < 5; ++gy)
        for (int gx = 0; gx < 5; ++gx) v.push_back(shot.at(game.cardX[c] + 25 + 10 * gx, game.cardY[c] + 35 + 10 * gy));
      return v;
    };
    // How far two looks are apart: the largest channel difference at the disc's middle
    // (above the letter) and the number of grid points that differ clearly.
    const auto apart = [&](int a, int b) {
      const std::vector<uint32_t> la = look(a), lb = look(b);
      int points = 0;
      for (size_t i = 0; i < la.size(); ++i) points += SightDistance(la[i], lb[i]) > 48;
      return SightDistance(shot.at(game.cardX[a] + 45, game.cardY[a] + 40), shot.at(game.cardX[b] + 45, game.cardY[b] + 40)) +
             points;
    };
    for (int c = 0; c < 20; ++c)
      for (int d = c + 1; d < 20; ++d) {
        if (game.partner[c] == d) {
          EXPECT_LE(SightDistance(shot.at(game.cardX[c] + 45, game.cardY[c] + 40),
                             shot.at(game.cardX[d] + 45, game.cardY[d] + 40)), 8)
              << "partners " << c << " and " << d << " have different colours";
        } else {
          EXPECT_GT(apart(c, d), 60) << "cards " << c << " and " << d << " look alike but do not pair";
        }
      }
  }
  LeaveSample();
}

// The figure games: the target of each variant, drawn on a black screen at the corner of the
// parts' bounding box, equals the parts of that variant drawn at the game's corners in the
// game's order.
TEST_F(SampleSightTest, FigureTargetsAreTheirSolvingPartsPutTogether) {
  for (bool robot : {false, true}) {
    const char* probe = robot ? "data\\l5_1\\minigame2\\face_1.tga" : "data\\l16\\minigame01\\shadow1.tga";
    SCOPED_TRACE(probe);
    if (!EnterSample(probe)) GTEST_SKIP() << "no sample figures";
    {
      std::unique_ptr<CMinigameAutoClown> game(robot ? new CMinigamePhotoRobot("robot") : new CMinigameAutoClown("clown"));
      game->Load();
      const FigureLayout& layout = game->Layout();
      for (int k = 0; k < game->Variants(); ++k) {
        int left = 800, top = 600, right = 0, bottom = 0;
        for (int p = 0; p < 5; ++p) {
          CSprite* s = game->parts[p + 1][k];
          ASSERT_NE(s, nullptr) << "part " << p + 1 << " variant " << k + 1;
          left = std::min(left, layout.parts[p][0]), top = std::min(top, layout.parts[p][1]);
          right = std::max(right, layout.parts[p][0] + s->width), bottom = std::max(bottom, layout.parts[p][1] + s->height);
        }
        ClearScreen();
        for (int part : layout.drawOrder)
          grDrawSprite(layout.parts[part - 1][0], layout.parts[part - 1][1], game->parts[part][k], 0);
        const SightShot parts = TakeSightShot();
        CSprite* target = game->parts[0][k];
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->width, right - left) << "variant " << k + 1;
        EXPECT_EQ(target->height, bottom - top) << "variant " << k + 1;
        ClearScreen();
        grDrawSprite(left, top, target, 0);
        const SightShot drawn = TakeSightShot();
        int wrong = 0, lit = 0;
        for (int y = top; y < bottom; ++y)
          for (int x = left; x < right; ++x) {
            wrong += drawn.at(x, y) != parts.at(x, y);
            lit += parts.at(x, y) != 0;
          }
        EXPECT_EQ(wrong, 0) << "variant " << k + 1 << ": the target is not its parts";
        EXPECT_GT(lit, (right - left) * (bottom - top) / 3) << "variant " << k + 1;
      }
    }
    LeaveSample();
  }
}

// The figure games' OK button as the game draws it in play: the green of the plate covers
// exactly the pixels a click on which presses OK (found by clicking every pixel around it),
// save its label (the robot's dark label picture, the clown's translated text in white), and
// nothing outside them is green.
TEST_F(SampleSightTest, FigureOkButtonsCoverExactlyWhereAClickPressesOk) {
  for (bool robot : {false, true}) {
    SCOPED_TRACE(robot ? "photo robot" : "clown");
    if (!EnterSample(robot ? "data\\l5_1\\minigame2\\ok_butt.tga" : "data\\l16\\minigame01\\ok_butt.tga"))
      GTEST_SKIP() << "no sample figures";
    {
      std::unique_ptr<CMinigameAutoClown> game(robot ? new CMinigamePhotoRobot("robot") : new CMinigameAutoClown("clown"));
      game->Load();
      game->Start();
      for (int i = 0; i < 80 && game->state != 2; ++i) game->Update(0.025f);
      ASSERT_EQ(game->state, 2);
      ClearScreen();
      game->Draw(1.0f);
      const SightShot shot = TakeSightShot();
      const auto at = [](int x, int y) { return (uint32_t(uint16_t(y)) << 16) | uint16_t(x); };
      int clickable = 0, green = 0, greenOutside = 0, plainInside = 0, firstX = -1, firstY = -1;
      for (int y = 440; y < 600; ++y)
        for (int x = 150; x < 560; ++x) {
          game->OnMouseMove(0, at(x, y));
          game->OnKeyDown(1, at(x, y));
          const bool pressed = game->state != 2;
          game->state = 2, game->stateTimer = 0.0f;
          const uint32_t c = shot.at(x, y);
          const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
          const bool isGreen = g > r + 40 && g > b + 40, dark = r + g + b < 150, white = r + g + b > 600;
          clickable += pressed, green += isGreen;
          if (isGreen && !pressed && greenOutside++ == 0) firstX = x, firstY = y;
          plainInside += pressed && !isGreen && !dark && !white;
        }
      EXPECT_GT(clickable, 0) << "no click pressed OK";
      EXPECT_EQ(greenOutside, 0) << "the button shows outside its click area, first at " << firstX << ", " << firstY;
      // Compression softens a few corner pixels of the part the backdrop carries.
      EXPECT_LE(plainInside, 8) << "pixels of the click area that show neither the button nor its label";
      EXPECT_GT(green, clickable * 3 / 4);
    }
    LeaveSample();
  }
}

// The clown's OK glow as the game draws it: dark while the figure is incomplete, and once every
// part matches, at the top of its pulse, it lights the plate clearly, rising gently from the
// glow picture's left edge (drawn at x 253, inside the plate) with no hard line where it starts.
TEST_F(SampleSightTest, ClownOkGlowRisesFromItsEdgeOnceThePartsMatch) {
  if (!EnterSample("data\\l16\\minigame01\\ok_add.tga")) GTEST_SKIP() << "no sample clown";
  {
    CMinigameAutoClown game("clown");
    game.Load();
    game.Start();
    for (int i = 0; i < 80 && game.state != 2; ++i) game.Update(0.025f);
    ASSERT_EQ(game.state, 2);
    ClearScreen();
    game.Draw(1.0f);
    const SightShot dark = TakeSightShot();
    for (int p = 1; p <= 5; ++p) game.values[p] = game.values[0];
    game.Update(0.0f);
    ASSERT_FLOAT_EQ(game.pulse, 0.75f);
    ClearScreen();
    game.Draw(1.0f);
    const SightShot matched = TakeSightShot();
    int glowing = 0;
    for (int y = 476; y < 532; ++y)
      for (int x = 253; x < 469; ++x) glowing += matched.at(x, y) != dark.at(x, y);
    EXPECT_EQ(glowing, 0) << "the glow shows before its pulse rises";
    game.Update(0.5f);  // the pulse at its top: sin(2 pi 0.25) = 1
    ClearScreen();
    game.Draw(1.0f);
    const SightShot lit = TakeSightShot();
    // Along the plate's middle row, from left of the glow to the label.
    const int y = 509;
    int strongest = 0, steepest = 0, steepestX = -1;
    for (int x = 248; x < 286; ++x) {
      const int glow = SightDistance(lit.at(x, y), dark.at(x, y));
      const int step = std::abs(glow - SightDistance(lit.at(x - 1, y), dark.at(x - 1, y)));
      strongest = std::max(strongest, glow);
      if (step > steepest) steepest = step, steepestX = x;
    }
    EXPECT_GE(strongest, 40) << "the glow hardly shows";
    EXPECT_LE(steepest, 16) << "the glow starts with a hard line at x " << steepestX;
  }
  LeaveSample();
}

// The picture jigsaws: the pieces' boxes tile the picture the game shows at the end (every
// pixel of it in exactly one box, so no place stays empty once all pieces are in), the pieces
// drawn at their places show that picture as the game draws it (the fish's faint guide
// during play, the assembled picture or letter sheet at the end), and the board backdrop,
// drawn where the game draws it, shows it faintly under the same places unless the game draws
// the guide itself. Every position is the game's own.
struct PictureJigsawCase {
  const char* layout;
  std::function<CMinigamePictureJigsaw*()> make;
};

TEST_F(SampleSightTest, JigsawPicturesLieExactlyUnderThePiecesPlaces) {
  const PictureJigsawCase cases[] = {
      {"data\\l6_2\\minigame01\\koord.ini", [] { return new CMinigamePuzzleShip("ship"); }},
      {"data\\l5_3\\minigame01\\koord.ini", [] { return new CMinigamePuzzleFish("fish"); }},
      {"data\\l11\\minigame01\\koord.ini", [] { return new CMinigamePuzzleNEW("glass"); }},
      {"data\\l11\\minigame02\\koord.ini", [] { return new CMinigamePuzzleVERYNEW("letter"); }},
      {"data\\l5_2\\minigame02\\koord.ini", [] { return new CMinigamePoliceLetter("police letter"); }},
  };
  for (const PictureJigsawCase& c : cases) {
    SCOPED_TRACE(c.layout);
    if (!EnterSample(c.layout)) GTEST_SKIP() << "no sample picture jigsaws";
    {
      std::unique_ptr<CMinigamePictureJigsaw> game(c.make());
      game->Load();
      const PictureJigsawDesc& desc = game->Layout();
      ASSERT_EQ(game->places.GetSize(), desc.pieces);
      // The picture's rectangle: the finished picture's, or for a jigsaw without one the
      // boxes' bounding rectangle.
      CSprite* picture = game->finishedPicture;
      int left = 800, top = 600, right = 0, bottom = 0;
      for (int i = 0; i < game->places.GetSize(); ++i) {
        left = std::min(left, int(game->places[i].x)), top = std::min(top, int(game->places[i].y));
        right = std::max(right, int(game->places[i].x + game->boxes[i].x));
        bottom = std::max(bottom, int(game->places[i].y + game->boxes[i].y));
      }
      if (desc.finished) {
        ASSERT_NE(picture, nullptr);
        left = desc.finishedX, top = desc.finishedY, right = left + picture->width, bottom = top + picture->height;
      }
      std::vector<int> cover(800 * 600, 0);
      int outside = 0;
      for (int i = 0; i < game->places.GetSize(); ++i)
        for (int y = int(game->places[i].y); y < int(game->places[i].y + game->boxes[i].y); ++y)
          for (int x = int(game->places[i].x); x < int(game->places[i].x + game->boxes[i].x); ++x) {
            if (x < left || x >= right || y < top || y >= bottom) ++outside;
            else ++cover[size_t(y) * 800 + size_t(x)];
          }
      int uncovered = 0, twice = 0;
      for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
          uncovered += cover[size_t(y) * 800 + size_t(x)] == 0;
          twice += cover[size_t(y) * 800 + size_t(x)] > 1;
        }
      EXPECT_EQ(uncovered, 0) << "pixels of the picture that no piece's place covers";
      EXPECT_EQ(twice, 0) << "pixels of the picture in two pieces' places";
      EXPECT_EQ(outside, 0) << "pixels of pieces' places outside the picture";

      ClearScreen();
      for (int i = 0; i < game->places.GetSize(); ++i) {
        CSprite* s = game->GetPieceSprite(i + 2);
        ASSERT_NE(s, nullptr);
        grDrawSprite(int(game->places[i].x), int(game->places[i].y), s, 0);
      }
      const SightShot pieces = TakeSightShot();
      SightShot guide;
      if (picture) {
        ClearScreen();
        grDrawSprite(desc.finishedX, desc.finishedY, picture, 0);
        guide = TakeSightShot();
      }
      ClearScreen();
      grDrawSprite(desc.backX, desc.backY, game->sprites[0], 0);
      const SightShot board = TakeSightShot();
      for (int i = 0; i < game->places.GetSize(); ++i) {
        const int l = int(game->places[i].x), t = int(game->places[i].y);
        const int w = int(game->boxes[i].x), h = int(game->boxes[i].y);
        // Mean channel errors over the box: the picture against the pieces, and the board
        // against the pieces' faint guide (how the board is shaded) where the game does not
        // draw the guide itself.
        long guideErr = 0, boardErr = 0;
        for (int y = t; y < t + h; ++y)
          for (int x = l; x < l + w; ++x) {
            const uint32_t p = pieces.at(x, y);
            for (int shift : {0, 8, 16})
              if (picture) guideErr += std::abs(int((guide.at(x, y) >> shift) & 0xFF) - int((p >> shift) & 0xFF));
            boardErr += GuideError(board.at(x, y), p);
          }
        const long n = long(w) * h * 3;
        EXPECT_LT(guideErr / n, 10) << "piece " << i + 1 << ": the picture is not drawn over its place";
        if (!desc.guide) {
          EXPECT_LT(boardErr / n, 6) << "piece " << i + 1 << ": the board is not under its place";
        }
      }
    }
    LeaveSample();
  }
}

// The safe turns its rings through the rotated drawing: each ring picture has power-of-two
// sides, and drawn a quarter and an eighth of a turn round it covers its ring and nothing
// outside it.
TEST_F(SampleSightTest, SafeRingsStayWholeWhenTurned) {
  if (!EnterSample("data\\l1\\minigame3\\ring_1.tga")) GTEST_SKIP() << "no sample safe";
  {
    CMinigameSafe game("safe");
    game.Load();
    ASSERT_EQ(game.rings.count, 7);
    for (int r = 0; r < game.rings.count; ++r) {
      CSprite* s = game.rings[r].sprite;
      ASSERT_NE(s, nullptr) << "ring " << r + 1;
      EXPECT_EQ(s->width & (s->width - 1), 0) << "ring " << r + 1 << " is " << s->width << " wide";
      EXPECT_EQ(s->height & (s->height - 1), 0) << "ring " << r + 1 << " is " << s->height << " high";
      const float outer = game.rings[r].radius, inner = r + 1 < game.rings.count ? game.rings[r + 1].radius : 0.0f;
      for (float angle : {1.5707964f, 0.7853982f}) {
        ClearScreen();
        grDrawRotated(sMaterial{2, 2, 1, 30}, 256, 308, s->width, s->height, s, 0, 0, s->width, s->height, 0xFFFFFFFFu, 0,
                      angle);
        const SightShot shot = TakeSightShot();
        int on = 0, ring = 0, outside = 0;
        for (int y = 0; y < 600; ++y)
          for (int x = 0; x < 800; ++x) {
            const float d = std::sqrt(float((x - 256) * (x - 256) + (y - 308) * (y - 308)));
            const bool lit = shot.at(x, y) != 0;
            if (d < outer - 2 && d > inner + 2) {
              ++ring;
              on += lit;
            } else if (d > outer + 2 || d < inner - 2) {
              outside += lit;
            }
          }
        EXPECT_GE(on, ring * 97 / 100) << "ring " << r + 1 << " turned by " << angle;
        EXPECT_EQ(outside, 0) << "ring " << r + 1 << " turned by " << angle;
      }
    }
  }
  LeaveSample();
}

// The mean colour of a picture drawn on a black screen, as shares of its three channels.
std::array<double, 3> MeanShares(CSprite* s) {
  grFillRect(0, 0, 800, 600, 0xFF000000u);
  grDrawSprite(0, 0, s, 0);
  const SightShot shot = TakeSightShot();
  double sum[3] = {0, 0, 0};
  for (int y = 0; y < s->height; ++y)
    for (int x = 0; x < s->width; ++x)
      for (int c = 0; c < 3; ++c) sum[c] += double((shot.at(x, y) >> (16 - 8 * c)) & 0xFF);
  const double all = sum[0] + sum[1] + sum[2] + 1e-9;
  return {sum[0] / all, sum[1] / all, sum[2] / all};
}

TEST_F(SampleSightTest, BarTrayPlacesShowWhichProductTheyWant) {
  if (!EnterSample("data\\l2\\minigame1\\data.ini")) GTEST_SKIP() << "no sample bar stand";
  {
    CMinigameBarStand game("bar");
    game.Load();
    ASSERT_EQ(game.productCount, 12);
    // A place on a tray looks like its own product more than like any product of its size,
    // and no two places of one size look the same.
    for (int p = 0; p < game.productCount; ++p) {
      CSprite* place = game.DescPicture(p, true);
      ASSERT_NE(place, nullptr) << "product " << p + 1;
      const std::array<double, 3> look = MeanShares(place);
      int nearest = -1;
      double best = 1e9;
      for (int q = 0; q < game.productCount; ++q) {
        CSprite* product = game.DescPicture(q);
        if (product->width != place->width || product->height != place->height) continue;
        const std::array<double, 3> other = MeanShares(product);
        const double d = std::hypot(look[0] - other[0], look[1] - other[1], look[2] - other[2]);
        if (d < best) best = d, nearest = q;
      }
      EXPECT_EQ(nearest, p) << "the tray place of product " << p + 1 << " looks like product " << nearest + 1;
      for (int q = p + 1; q < game.productCount; ++q) {
        CSprite* twin = game.DescPicture(q, true);
        if (twin->width != place->width || twin->height != place->height) continue;
        grFillRect(0, 0, 800, 600, 0xFF000000u);
        grDrawSprite(0, 0, place, 0);
        grDrawSprite(100, 0, twin, 0);
        const SightShot shot = TakeSightShot();
        int differ = 0;
        for (int y = 0; y < place->height; ++y)
          for (int x = 0; x < place->width; ++x) differ += SightDistance(shot.at(x, y), shot.at(x + 100, y)) > 48;
        EXPECT_GT(differ, 16) << "the tray places of products " << p + 1 << " and " << q + 1 << " look alike";
      }
    }
  }
  LeaveSample();
}

// A tray's places as the game draws them, every plate and dish of every tray layout: the
// letter of each place (its white print) shows whole and unchanged, with no other place or
// plate over it.
TEST_F(SampleSightTest, BarTrayPlaceLettersStayClear) {
  if (!EnterSample("data\\l2\\minigame1\\data.ini")) GTEST_SKIP() << "no sample bar stand";
  {
    CMinigameBarStand game("bar");
    game.Load();
    game.fade = 1.0f;
    // The letter of each place picture: its pixels, relative to the picture, and their
    // colours, drawn alone.
    std::vector<std::vector<std::tuple<int, int, uint32_t>>> letters(size_t(game.productCount));
    for (int q = 0; q < game.productCount; ++q) {
      CSprite* place = game.DescPicture(q, true);
      ASSERT_NE(place, nullptr);
      ClearScreen();
      grDrawSprite(0, 0, place, 0);
      const SightShot shot = TakeSightShot();
      for (int y = 0; y < place->height; ++y)
        for (int x = 0; x < place->width; ++x) {
          const uint32_t p = shot.at(x, y);
          if (std::min({p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF}) > 230) letters[size_t(q)].emplace_back(x, y, p);
        }
      ASSERT_FALSE(letters[size_t(q)].empty()) << "the place of product " << q + 1 << " shows no letter";
    }
    // The tray layouts the game deals: their offsets and which positions they use.
    std::vector<CBarStandSalver> layouts;
    for (int k = 0; k < 200 && layouts.size() < 4; ++k) {
      game.SpawnSalver();
      CBarStandSalver* s = game.salvers[0];
      ASSERT_NE(s, nullptr);
      bool known = false;
      for (const CBarStandSalver& l : layouts)
        known = known || std::equal(&l.offset[0][0], &l.offset[0][0] + 6, &s->offset[0][0]);
      if (!known) layouts.push_back(*s);
      delete s;
      game.salvers[0] = nullptr;
    }
    ASSERT_EQ(layouts.size(), 4u);
    CBarStandSalver* tray = new CBarStandSalver();
    game.salvers[0] = tray;
    int covered = 0;
    std::string first;
    for (const CBarStandSalver& layout : layouts) {
      std::memcpy(tray->offset, layout.offset, sizeof tray->offset);
      tray->x = 300, tray->y = 100, tray->alpha = 1.0f;
      // Every plate and dish of each used position (-1 for a position the layout leaves out).
      const auto choices = [&](int p) {
        std::vector<std::pair<int, int>> c;  // plate picture, dish
        if (layout.dish[p] < 0) return std::vector<std::pair<int, int>>{{-1, -1}};
        for (int plate : p == 2 ? std::vector<int>{-1} : std::vector<int>{game.firstPlate + 2 * p, game.firstPlate + 2 * p + 1})
          for (int d = 0; game.GetPlateDesc(p, d, plate); ++d) c.emplace_back(plate, d);
        return c;
      };
      for (const auto& [plate0, dish0] : choices(0))
        for (const auto& [plate1, dish1] : choices(1))
          for (const auto& [plate2, dish2] : choices(2)) {
            const int plates[3] = {plate0, plate1, plate2}, dishes[3] = {dish0, dish1, dish2};
            for (int p = 0; p < 3; ++p) tray->plate[p] = plates[p], tray->dish[p] = dishes[p];
            ClearScreen();
            game.Draw(1.0f);
            const SightShot shot = TakeSightShot();
            for (int p = 0; p < 3; ++p) {
              const CBarStandPlateDesc* d = game.GetPlateDesc(p, dishes[p], plates[p]);
              if (!d) continue;
              const float ox = tray->x + tray->offset[p][0], oy = tray->y + tray->offset[p][1];
              for (const auto& [product, x0, y0] :
                   {std::tuple{d->product1, d->x1, d->y1}, std::tuple{d->product2, d->x2, d->y2}}) {
                if (product < 0) continue;
                int hidden = 0;
                for (const auto& [x, y, colour] : letters[size_t(product)])
                  hidden += shot.at(int(ox + x0) + x, int(oy + y0) + y) != colour;
                if (hidden > 0 && covered++ == 0)
                  first = "product " + std::to_string(product + 1) + " at position " + std::to_string(p) + ", " +
                          std::to_string(hidden) + " pixels";
              }
            }
          }
    }
    EXPECT_EQ(covered, 0) << "tray places whose letter something covers, the first: " << first;
  }
  LeaveSample();
}

// The pixels where two screens differ by more than a threshold, within a radius of a point
// (the whole screen for a negative radius): their number, their middle and their bounds.
struct Change {
  int count = 0;
  double x = 0, y = 0;
  int left = 800, top = 600, right = -1, bottom = -1;
};

Change ChangedIn(const SightShot& a, const SightShot& b, int cx, int cy, int radius, int threshold = 48) {
  Change c;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      if (radius >= 0 && (x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) continue;
      if (SightDistance(a.at(x, y), b.at(x, y)) <= threshold) continue;
      ++c.count, c.x += x, c.y += y;
      c.left = std::min(c.left, x), c.top = std::min(c.top, y), c.right = std::max(c.right, x), c.bottom = std::max(c.bottom, y);
    }
  if (c.count) c.x /= c.count, c.y /= c.count;
  return c;
}

TEST_F(SampleSightTest, CoffeeMachinePartsFitWhereTheMachineShowsTheirPlaces) {
  if (!EnterSample("data\\l5\\minigame3\\back.jpg")) GTEST_SKIP() << "no sample coffee machine";
  {
    CMinigameCoffeeMachineConstruct game("coffee");
    game.Load();
    game.fade = 1.0f;
    // The panel's socket for each part is drawn round the point a drop is measured against.
    ClearScreen();
    grFillRect(0, 0, 800, 600, 0xFF787D87u);  // the panel's colour
    const SightShot panel = TakeSightShot();
    grDrawSprite(0, 0, game.sprites[0], 0);
    const SightShot back = TakeSightShot();
    // The fitted picture of each part: the difference its picture makes to the drawn game.
    const int pictures[6] = {16, 17, 19, 12, 20, 21};
    for (int p = 0; p < 6; ++p) {
      const int tx = game.targetX[p], ty = game.targetY[p], r = game.snap[p];
      // Outside the panel the machine is darker by 50: a socket differs by more.
      const Change socket = ChangedIn(back, panel, tx, ty, r + 4, 60);
      EXPECT_GT(socket.count, r * r) << "part " << p << " has no socket at " << tx << ", " << ty;
      EXPECT_LE(std::hypot(socket.x - tx, socket.y - ty), 3.0) << "the socket of part " << p << " lies round "
                                                                << socket.x << ", " << socket.y;
      for (int& f : game.fitted) f = 0;
      game.fitted[p] = 1;
      CSprite* picture = game.sprites[pictures[p]];
      game.sprites[pictures[p]] = nullptr;
      ClearScreen();
      game.Draw(1.0f);
      const SightShot without = TakeSightShot();
      game.sprites[pictures[p]] = picture;
      ClearScreen();
      game.Draw(1.0f);
      const SightShot with = TakeSightShot();
      const Change fitted = ChangedIn(with, without, 0, 0, -1);
      EXPECT_GT(fitted.count, 0) << "part " << p << " is not drawn once fitted";
      const double mx = (fitted.left + fitted.right) / 2.0, my = (fitted.top + fitted.bottom) / 2.0;
      EXPECT_LE(std::hypot(mx - tx, my - ty), 3.0) << "fitted part " << p << " is drawn round " << mx << ", " << my
                                                   << ", its socket is " << tx << ", " << ty;
    }
  }
  LeaveSample();
}

// The coffee machine as the game draws it with every part fitted, while brewing and once
// brewed: a fitted part changes its socket clearly (most of what its picture changes there
// changes by far), and no solid pixel of any picture but the part's own (the glass's for
// the stream, the light and the full glass) lies in a socket.
TEST_F(SampleSightTest, CoffeeMachinePartsShowPlainlyAndNothingCrossesASocket) {
  if (!EnterSample("data\\l5\\minigame3\\back.jpg")) GTEST_SKIP() << "no sample coffee machine";
  {
    CMinigameCoffeeMachineConstruct game("coffee");
    game.Load();
    game.fade = 1.0f;
    for (int& f : game.fitted) f = 1;
    // The fitted picture of each part, and the pictures a part owns (its fitted picture; the
    // glass also the stream, the light and the full glass).
    const int pictures[6] = {16, 17, 19, 12, 20, 21};
    const auto owner = [&](int picture) {
      for (int p = 0; p < 6; ++p)
        if (pictures[p] == picture) return p;
      return picture >= 22 ? 5 : -1;
    };
    for (int p = 0; p < 6; ++p) {
      CSprite* picture = game.sprites[pictures[p]];
      game.sprites[pictures[p]] = nullptr;
      ClearScreen();
      game.Draw(1.0f);
      const SightShot without = TakeSightShot();
      game.sprites[pictures[p]] = picture;
      ClearScreen();
      game.Draw(1.0f);
      const SightShot with = TakeSightShot();
      const Change any = ChangedIn(with, without, game.targetX[p], game.targetY[p], game.snap[p], 0);
      const Change clear = ChangedIn(with, without, game.targetX[p], game.targetY[p], game.snap[p], 64);
      EXPECT_GT(any.count, 0) << "part " << p << " changes nothing in its socket";
      EXPECT_GE(clear.count * 2, any.count) << "part " << p << " shows only faintly in its socket";
    }
    for (const bool brewed : {false, true}) {
      game.timers[3].running = 1, game.timers[3].finished = brewed, game.timers[3].time = brewed ? 0.0f : 1.0f;
      for (int k = 8; k < game.sprites.GetSize(); ++k) {
        const SightShot onBlack = DrawnWithOnly(game, [k](int i) { return i == k; });
        const SightShot onWhite = DrawnWithOnly(game, [k](int i) { return i == k; }, 0xFFFFFFFFu);
        for (int q = 0; q < 6; ++q) {
          if (owner(k) == q) continue;
          int solid = 0;
          for (int y = game.targetY[q] - game.snap[q]; y <= game.targetY[q] + game.snap[q]; ++y)
            for (int x = game.targetX[q] - game.snap[q]; x <= game.targetX[q] + game.snap[q]; ++x)
              solid += std::hypot(x - game.targetX[q], y - game.targetY[q]) <= game.snap[q] &&
                       SightDistance(onBlack.at(x, y), onWhite.at(x, y)) < 128;
          EXPECT_EQ(solid, 0) << "picture " << k << (brewed ? " (brewed)" : "") << " crosses the socket of part " << q;
        }
      }
    }
  }
  LeaveSample();
}

// The plasmatron's board shows its picture's faint guide (as the other jigsaws' boards) under
// every place.
TEST_F(SampleSightTest, PlasmatronBoardShowsThePictureUnderThePlaces) {
  if (!EnterSample("data\\l07\\mini_game\\koord.ini")) GTEST_SKIP() << "no sample plasmatron";
  {
    CMiniGamePlasmatronPuzzle game("plasmatron");
    game.Load();
    ASSERT_EQ(game.places.GetSize(), 22);
    ClearScreen();
    for (int i = 0; i < game.places.GetSize(); ++i) {
      CSprite* s = game.GetPieceSprite(i + 2);
      ASSERT_NE(s, nullptr);
      grDrawSprite(int(game.places[i].x), int(game.places[i].y), s, 0);
    }
    const SightShot pieces = TakeSightShot();
    ClearScreen();
    grDrawSprite(0, 0, game.GetPieceSprite(0), 0);
    const SightShot board = TakeSightShot();
    for (int i = 0; i < game.places.GetSize(); ++i) {
      const int l = int(game.places[i].x), t = int(game.places[i].y);
      const int w = int(game.boxes[i].x), h = int(game.boxes[i].y);
      long err = 0;
      for (int y = t; y < t + h; ++y)
        for (int x = l; x < l + w; ++x)
          err += GuideError(board.at(x, y), pieces.at(x, y));
      EXPECT_LT(err / (long(w) * h * 3), 6) << "piece " << i + 1 << ": the board does not show it at its place";
    }
  }
  LeaveSample();
}

// The cargo deck: every cell the game leaves out is drawn as a hole, unlike any deck cell.
TEST_F(SampleSightTest, CargoDeckShowsItsHoles) {
  if (!EnterSample("data\\l6\\minigame1\\back.jpg")) GTEST_SKIP() << "no sample cargo deck";
  {
    CMinigameSokoban game("deck");
    game.Load();
    ClearScreen();
    grDrawSprite(0, 0, game.sprites[0], 0);
    const SightShot shot = TakeSightShot();
    std::vector<uint32_t> deck, holes;
    for (int c = 0; c < game.columns; ++c)
      for (int r = 0; r < game.rows; ++r) {
        const Point2f pos = game.GetCellPos(c, r);
        const uint32_t middle = shot.at(int(pos.x) + game.cellWidth / 2 + 7, int(pos.y) + game.cellHeight / 2 + 7);
        (game.GetCell(c, r) ? deck : holes).push_back(middle);
      }
    ASSERT_EQ(holes.size(), 3u);
    for (uint32_t h : holes)
      for (uint32_t d : deck) EXPECT_GT(SightDistance(h, d), 48) << "a hole looks like the deck";
  }
  LeaveSample();
}

// The plate stacks: each pile's place shows on the backdrop even while the pile is empty (the
// bottom pile starts so): a mat round its base point stands out from the backdrop above it.
TEST_F(SampleSightTest, PlatePilesShowTheirPlacesWhenEmpty) {
  if (!EnterSample("data\\l2\\minigame2\\2_mg_PLATES_back.jpg")) GTEST_SKIP() << "no sample plate stacks";
  {
    CMinigameSpider game("plates");
    game.Load();
    ASSERT_GT(game.sprites.size, 0);
    ASSERT_NE(game.sprites[0], nullptr);
    ClearScreen();
    grDrawSprite(0, 0, game.sprites[0], 0);
    const SightShot shot = TakeSightShot();
    for (int p = 0; p < 3; ++p) {
      SCOPED_TRACE(p);
      const int x = int(CMinigameSpider::kPileX[p]), y = int(CMinigameSpider::kPileY[p]);
      for (int dx : {-60, 0, 60}) {
        EXPECT_GT(SightDistance(shot.at(x + dx, y + 4), shot.at(x + dx, y - 40)), 48) << "no mat at " << x + dx << ", " << y;
      }
    }
  }
  LeaveSample();
}

// The library door: every key picture (each turn and the light), drawn centred on its key as
// the game draws it, keeps clear of every other key.
TEST_F(SampleSightTest, LibraryDoorKeysDoNotOverlap) {
  if (!EnterSample("data\\l13\\door\\l13_door01.jpg")) GTEST_SKIP() << "no sample library door";
  {
    CMinigameLibraryDoor game("door");
    game.Load();
    int w = 0, h = 0;
    for (int i = 3; i <= 7; ++i) {
      CSprite* s = game.GetSprite(i);
      ASSERT_NE(s, nullptr) << i;
      w = std::max(w, int(s->width)), h = std::max(h, int(s->height));
    }
    for (int a = 0; a < CMinigameLibraryDoor::kKeys; ++a)
      for (int b = a + 1; b < CMinigameLibraryDoor::kKeys; ++b) {
        const float dx = std::fabs(game.KeyX(a) - game.KeyX(b)), dy = std::fabs(game.KeyY(a) - game.KeyY(b));
        EXPECT_TRUE(dx >= float(w) || dy >= float(h)) << "keys " << a << " and " << b << " overlap";
      }
  }
  LeaveSample();
}

// The placing scenes: the hint of a hovered icon shows whole on the scene, left of the side
// panel and above the icons, and its coloured mark is the spot where a drop counts (the snap
// distance round the target) in the scene drawn small (the 650 x 500 above the panel scaled
// into the hint inside its frame): no marked pixel lies where a click would miss, and the
// place's outline (round where the placed object shows) shows over the mark.
TEST_F(SampleSightTest, PlacingHintsShowWhereTheirObjectGoes) {
  if (!EnterSample("data\\l6\\minigame2\\rope_hint.tga")) GTEST_SKIP() << "no sample placing scenes";
  {
    for (int which = 0; which < 2; ++which) {
      std::unique_ptr<CMinigameMagnateOffice> game(which ? new CMinigameSeaWolfExamination("sea")
                                                         : new CMinigameMagnateOffice("office"));
      SCOPED_TRACE(which ? "sea-wolf exam" : "magnate's office");
      game->Load();
      game->state = 2;
      for (int k = 0; k < game->objects.count; ++k) {
        PlaceObjectDesc& o = game->objects[k];
        ASSERT_NE(o.hint, nullptr);
        for (int j = 0; j < game->objects.count; ++j) game->objects[j].hintState = 1;
        ClearScreen();
        game->Draw(1.0f);
        const SightShot without = TakeSightShot();
        o.hintState = 4;
        ClearScreen();
        game->Draw(1.0f);
        const SightShot with = TakeSightShot();
        int left = 800, top = 600, right = -1, bottom = -1, marks = 0;
        double mx = 0, my = 0;
        std::vector<std::pair<int, int>> marked;
        for (int y = 0; y < 600; ++y)
          for (int x = 0; x < 800; ++x) {
            const uint32_t p = with.at(x, y);
            if (p == without.at(x, y)) continue;
            left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
            int hi = 0, lo = 255;
            for (int shift : {0, 8, 16}) hi = std::max(hi, int((p >> shift) & 0xFF)), lo = std::min(lo, int((p >> shift) & 0xFF));
            if (hi - lo > 100) ++marks, mx += x, my += y, marked.push_back({x, y});
          }
        // A hint pixel stands for about 6 x 6 scene pixels.
        const double innerW = o.hint->width - 2 * kPlacingCardFrame, innerH = o.hint->height - 2 * kPlacingCardFrame;
        const auto sceneX = [&](double x) { return (x + 0.5 - left - kPlacingCardFrame) * kPlacingSceneW / innerW; };
        const auto sceneY = [&](double y) { return (y + 0.5 - top - kPlacingCardFrame) * kPlacingSceneH / innerH; };
        const double reach = game->snapDistance + kPlacingSceneW / innerW;
        double farthest = 0;
        for (const auto& [x, y] : marked)
          farthest = std::max(farthest, std::hypot(sceneX(x) - o.targetX, sceneY(y) - o.targetY));
        EXPECT_LE(farthest, reach) << "the hint of object " << k << " marks a spot where a drop misses";
        ASSERT_GE(right, 0) << "object " << k << " shows no hint";
        EXPECT_EQ(right - left + 1, o.hint->width) << "the hint of object " << k << " is cut off";
        EXPECT_GT(left, 0) << "object " << k;
        EXPECT_LT(right, 650) << "object " << k;
        EXPECT_LT(bottom, o.iconY) << "the hint of object " << k << " covers the icons";
        ASSERT_GT(marks, 0) << "the hint of object " << k << " marks no place";
        const double sx = sceneX(mx / marks - 0.5), sy = sceneY(my / marks - 0.5);
        EXPECT_TRUE(sx >= o.pictureX - 4 && sx <= o.targetX * 2 - o.pictureX + 4 && sy >= o.pictureY - 4 &&
                    sy <= o.targetY * 2 - o.pictureY + 4)
            << "the hint of object " << k << " marks " << sx << ", " << sy << "; its place is round " << o.targetX
            << ", " << o.targetY;
        // The outline of the object's place (where its picture shows) stays drawn over the
        // mark, so the mark reads as that place's spot.
        ASSERT_NE(o.picture, nullptr);
        ClearScreen();
        grDrawSprite(o.pictureX, o.pictureY, o.picture, 0);
        const SightShot placed = TakeSightShot();
        int pl = 800, pt = 600, pr = -1, pb = -1;
        for (int y = 0; y < 600; ++y)
          for (int x = 0; x < 800; ++x)
            if (placed.at(x, y) != 0) pl = std::min(pl, x), pt = std::min(pt, y), pr = std::max(pr, x), pb = std::max(pb, y);
        const int hw = o.hint->width, hh = o.hint->height, f = kPlacingCardFrame;
        const int l = f + int(pl * innerW / kPlacingSceneW), t = f + int(pt * innerH / kPlacingSceneH);
        const int r = f + int(pr * innerW / kPlacingSceneW), b = f + int(pb * innerH / kPlacingSceneH);
        int outline = 0, shown = 0;
        for (int y = std::max(t, f); y <= std::min(b, hh - f - 1); ++y)
          for (int x = std::max(l, f); x <= std::min(r, hw - f - 1); ++x)
            if (x == l || x == r || y == t || y == b) ++outline, shown += SightDistance(with.at(left + x, top + y), 0xC8C8C8) <= 16;
        EXPECT_GT(outline, 0) << "object " << k;
        EXPECT_EQ(shown, outline) << "the hint of object " << k << " hides its place's outline under the mark";
      }
    }
  }
  LeaveSample();
}

// The scales: the needle drawn at zero points straight up from its pivot (326, 122) to a
// zero mark on the dial that stands out from the dial beside it.
TEST_F(SampleSightTest, ScalesNeedleReadsZeroOnItsDial) {
  if (!EnterSample("data\\l3\\minigame02\\3_mg_BALANCE_arrow.tga")) GTEST_SKIP() << "no sample scales";
  {
    CMinigameWeight game("scales");
    game.Load();
    game.fade = 1.0f;
    CSprite* needle = game.sprites[2];
    ASSERT_NE(needle, nullptr);
    game.sprites[2] = nullptr;
    ClearScreen();
    game.Draw(1.0f);
    const SightShot without = TakeSightShot();
    game.sprites[2] = needle;
    ClearScreen();
    game.Draw(1.0f);
    const SightShot with = TakeSightShot();
    int count = 0, tipX = 0, tipY = 600;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if (SightDistance(with.at(x, y), without.at(x, y)) > 48) {
          ++count;
          if (y < tipY) tipX = x, tipY = y;
        }
    ASSERT_GT(count, 200) << "the needle is hardly drawn";
    EXPECT_LE(std::abs(tipX - 326), 3) << "the needle at zero points to " << tipX << ", " << tipY;
    EXPECT_LE(tipY, 122 - 80) << "the needle at zero is short";
    // The zero mark just below the needle's tip, against the dial 10 degrees aside.
    const int markY = tipY + 4;
    const double r = 122 - markY, aside = 0.1745;
    const uint32_t mark = without.at(326, markY);
    const uint32_t face = without.at(326 + int(r * std::sin(aside)), 122 - int(r * std::cos(aside)));
    EXPECT_GT(SightDistance(mark, face), 48) << "no zero mark where the needle points";
  }
  LeaveSample();
}

// The scales: each object shows the weight the game gives it, printed in the built-in glyphs
// (read back from the picture: the printed pixels, grey and very light or very dark on the
// coloured object, match the number's glyphs at the scale their height gives).
TEST_F(SampleSightTest, ScalesObjectsShowTheirWeights) {
  if (!EnterSample("data\\l3\\minigame01\\anchor.tga")) GTEST_SKIP() << "no sample scales";
  {
    CMinigameWeight game("scales");
    game.Load();
    for (const CMinigameWeightElement* e : game.elements) {
      CSprite* s = game.sprites[e->kind + 3];
      ASSERT_NE(s, nullptr) << "object " << e->kind;
      grFillRect(0, 0, 800, 600, 0xFF0000FFu);
      grDrawSprite(0, 0, s, 0);
      const SightShot shot = TakeSightShot();
      const auto inked = [&](int x, int y) {
        const uint32_t p = shot.at(x, y);
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
        return hi - lo < 12 && (lo > 230 || hi < 45);
      };
      int left = s->width, top = s->height, right = -1, bottom = -1;
      for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x)
          if (inked(x, y)) left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
      const std::string text = std::to_string(int(e->weight));
      ASSERT_GE(right, 0) << "object " << e->kind << " shows nothing printed";
      const int scale = std::max(1, (bottom - top + 1) / GR_DEBUG_FONT_ROWS);
      // The glyph cells of the text with its left edge at ox; the first glyph may start with
      // empty columns, so ox lies up to four columns left of the ink.
      int best = s->width * s->height;
      for (int ox = left - 4 * scale; ox <= left; ++ox) {
        int wrong = 0;
        for (int y = 0; y < s->height; ++y)
          for (int x = 0; x < s->width; ++x) {
            const int cell = (x - ox) / (6 * scale), gx = (x - ox) % (6 * scale) / scale, gy = (y - top) / scale;
            bool glyph = false;
            if (x >= ox && y >= top && cell < int(text.size()) && gx < 5 && gy < GR_DEBUG_FONT_ROWS) {
              const uint8_t* rows = grDebugGlyph((unsigned char)text[size_t(cell)]);
              glyph = rows && (rows[gy] & (0x10 >> gx));
            }
            wrong += glyph != inked(x, y);
          }
        best = std::min(best, wrong);
      }
      EXPECT_LE(best, scale * scale) << "object " << e->kind << " does not show its weight " << text;
    }
  }
  LeaveSample();
}

// The laboratory locks light their lamps at the path's ends once won: each lock's panel, as
// the game draws it, rings every lamp's middle (found where the game draws the lamp alone),
// the ring clearly unlike the panel just outside it wherever both show.
TEST_F(SampleSightTest, LockPanelsRingEveryLamp) {
  if (!EnterSample("data\\l8\\mini_game\\lindicatorpanel.tga")) GTEST_SKIP() << "no sample lock panels";
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "zoo alarm" : "laboratory lock");
    std::unique_ptr<CMinigameLaboratoryLock> game = MakeLock(second);
    game->Load();
    StartPlay(*game);
    game->winTimer = 1.0f;
    const SightShot lamps = DrawnWithOnly(*game, [](int i) { return i == 3; });
    game->winTimer = 0.0f;
    const SightShot play = DrawnWithOnly(*game, [](int) { return true; });
    const SightShot bare = DrawnWithOnly(*game, [](int i) { return i != 2; });
    // The lamps: the boxes of the lit patches.
    std::vector<char> seen(800 * 600, 0);
    std::vector<std::pair<double, double>> middles;
    for (int y0 = 0; y0 < 600; ++y0)
      for (int x0 = 0; x0 < 800; ++x0) {
        if (lamps.at(x0, y0) == 0 || seen[size_t(y0) * 800 + size_t(x0)]) continue;
        int left = x0, top = y0, right = x0, bottom = y0;
        std::deque<std::pair<int, int>> todo{{x0, y0}};
        seen[size_t(y0) * 800 + size_t(x0)] = 1;
        while (!todo.empty()) {
          const auto [x, y] = todo.front();
          todo.pop_front();
          left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
          for (const auto& [nx, ny] : {std::pair{x + 1, y}, std::pair{x - 1, y}, std::pair{x, y + 1}, std::pair{x, y - 1}})
            if (nx >= 0 && nx < 800 && ny >= 0 && ny < 600 && lamps.at(nx, ny) != 0 && !seen[size_t(ny) * 800 + size_t(nx)]) {
              seen[size_t(ny) * 800 + size_t(nx)] = 1;
              todo.emplace_back(nx, ny);
            }
        }
        middles.emplace_back((left + right + 1) / 2.0, (top + bottom + 1) / 2.0);
      }
    ASSERT_FALSE(middles.empty()) << "no lamp is drawn";
    const auto onPanel = [&](int x, int y) { return x >= 0 && x < 800 && y >= 0 && y < 600 && play.at(x, y) != bare.at(x, y); };
    for (const auto& [cx, cy] : middles) {
      int shown = 0, missing = 0;
      for (int k = 0; k < 32; ++k) {
        const double angle = k * 6.2831853 / 32;
        const int rx = int(std::lround(cx + 15.5 * std::cos(angle))), ry = int(std::lround(cy + 15.5 * std::sin(angle)));
        const int ox = int(std::lround(cx + 22.0 * std::cos(angle))), oy = int(std::lround(cy + 22.0 * std::sin(angle)));
        if (!onPanel(rx, ry) || !onPanel(ox, oy)) continue;
        ++shown;
        missing += SightDistance(play.at(rx, ry), play.at(ox, oy)) <= 48;
      }
      EXPECT_GE(shown, 6) << "the lamp at " << cx << ", " << cy << " lies off the panel";
      EXPECT_EQ(missing, 0) << "the panel shows no ring round the lamp at " << cx << ", " << cy;
    }
  }
  LeaveSample();
}

// The stair pieces of the laboratory locks: the game counts a piece only at turn 0, so every
// piece looks different at each of its four turns (compared as 8 x 8 block means, so that
// the fine step pattern of the path does not count).
TEST_F(SampleSightTest, StairPiecesLookDifferentAtEveryTurn) {
  if (!EnterSample("data\\l8\\mini_game\\l8_stairs1.tga")) GTEST_SKIP() << "no sample stair pieces";
  {
    CMinigameLaboratoryLock game("lock");
    game.Load();
    for (int kind = 0; kind < 12; ++kind) {
      CSprite* s = game.sprites[5 + kind];
      ASSERT_NE(s, nullptr) << "kind " << kind;
      ASSERT_EQ(s->width, s->height);
      ClearScreen();
      grDrawSprite(0, 0, s, 0);
      const SightShot shot = TakeSightShot();
      const int n = s->width, blocks = n / 8;
      // Block means of the piece turned by t quarter turns.
      const auto turned = [&](int t) {
        std::vector<int> means(size_t(blocks * blocks) * 3);
        for (int y = 0; y < n; ++y)
          for (int x = 0; x < n; ++x) {
            int u = x, v = y;
            TurnInSquare(n, t, u, v);
            const uint32_t p = shot.at(u, v);
            for (int c = 0; c < 3; ++c) means[size_t((y / 8) * blocks + x / 8) * 3 + size_t(c)] += int((p >> (16 - 8 * c)) & 0xFF);
          }
        for (int& m : means) m /= 64;
        return means;
      };
      const std::vector<int> upright = turned(0);
      for (int t = 1; t < 4; ++t) {
        const std::vector<int> other = turned(t);
        int differ = 0;
        for (size_t i = 0; i < upright.size(); i += 3) {
          int d = 0;
          for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(upright[i + size_t(c)] - other[i + size_t(c)]));
          differ += d > 48;
        }
        EXPECT_GT(differ, 0) << "stair kind " << kind << " looks upright turned by " << t << " quarters";
      }
    }
  }
  LeaveSample();
}

// The power-field panel is won with every piece on its own place at turn 0: the middle
// square of each piece, turned by any number of quarters, looks clearly unlike the unturned
// middle square of every other piece, and of itself unless unturned, so a player can tell
// both place and turn by sight.
TEST_F(SampleSightTest, PanelPiecesShowTheirPlaceAndTurn) {
  if (!EnterSample("data\\l8\\mirra\\mini_game\\koord.ini")) GTEST_SKIP() << "no sample power-field panel";
  {
    CMiniGamePowerFieldControlPuzzle game("panel");
    game.Load();
    const int count = game.places.GetSize();
    ASSERT_GT(count, 1);
    int side = 1 << 30;
    for (int i = 0; i < count; ++i) side = std::min({side, int(game.boxes[i].x), int(game.boxes[i].y)});
    // squares[i][t]: the middle side x side square of piece i's box turned by t quarters.
    std::vector<std::array<std::vector<uint32_t>, 4>> squares(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      CSprite* s = game.GetPieceSprite(i + 2);
      ASSERT_NE(s, nullptr) << "piece " << i + 1;
      ClearScreen();
      grDrawSprite(0, 0, s, 0);
      const SightShot shot = TakeSightShot();
      const int left = (int(game.boxes[i].x) - side) / 2, top = (int(game.boxes[i].y) - side) / 2;
      for (int t = 0; t < 4; ++t) {
        std::vector<uint32_t>& sq = squares[size_t(i)][size_t(t)];
        sq.resize(size_t(side * side));
        for (int y = 0; y < side; ++y)
          for (int x = 0; x < side; ++x) {
            int u = x, v = y;
            TurnInSquare(side, t, u, v);
            sq[size_t(y * side + x)] = shot.at(left + u, top + v);
          }
      }
    }
    // Clearly unlike: an eighth of the square differs by more than compression does. The
    // circuit behind the modules alone changes about a fourteenth of it when turned, so a
    // smaller share would pass pieces whose only sign of their turn is that circuit.
    for (int i = 0; i < count; ++i)
      for (int t = 0; t < 4; ++t)
        for (int j = 0; j < count; ++j) {
          if (i == j && t == 0) continue;
          const std::vector<uint32_t>&a = squares[size_t(i)][size_t(t)], &b = squares[size_t(j)][0];
          int differ = 0;
          for (size_t p = 0; p < a.size(); ++p) differ += SightDistance(a[p], b[p]) > 48;
          EXPECT_GT(differ * 8, side * side) << "piece " << i + 1 << " turned by " << t << " quarters looks like piece "
                                              << j + 1 << " upright";
        }
  }
  LeaveSample();
}

// The ring toss bounces the ring off every peg it lists, the baskets' rims too, which the
// game itself never draws: the board as the game draws it (the baskets' pictures carry their
// rims) shows each peg as a bumper as large as the game's peg (its whole disc clearly darker
// than the board a few pixels beyond it, where no other bumper lies), so a player sees
// where a ring will bounce.
TEST_F(SampleSightTest, RingTossBoardShowsEveryBumperWhereItBounces) {
  if (!EnterSample("data\\l15\\minigame2\\back.jpg")) GTEST_SKIP() << "no sample ring toss";
  {
    CMinigameDropCircle game("rings");
    game.Load();
    ASSERT_GT(game.PegCount(), 0);
    for (float& g : game.pegGlow) g = 0.0f;
    ClearScreen();
    game.Draw(1.0f);
    const SightShot board = TakeSightShot();
    const auto brightness = [&](double x, double y) {
      const uint32_t p = board.at(std::clamp(int(std::lround(x)), 0, 799), std::clamp(int(std::lround(y)), 0, 599));
      return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
    };
    const float r = game.pegRadius;
    for (int i = 0; i < game.PegCount(); ++i) {
      const float px = game.pegs[i].x, py = game.pegs[i].y;
      for (int a = 0; a < 8; ++a) {
        const double c = std::cos(a * 0.785398), sn = std::sin(a * 0.785398);
        const double ox = px + c * (r + 5), oy = py + sn * (r + 5);
        bool onOther = ox < 0 || ox > 799 || oy < 0 || oy > 599;  // off the board or on a bumper beside it
        for (int k = 0; k < game.PegCount() && !onOther; ++k)
          onOther = k != i && std::hypot(ox - game.pegs[k].x, oy - game.pegs[k].y) <= r + 1;
        if (onOther) continue;
        EXPECT_GT(brightness(ox, oy) - brightness(px + c * (r - 2), py + sn * (r - 2)), 120)
            << "peg " << i << " at " << px << ", " << py << ": no bumper edge drawn towards " << a * 45 << " degrees";
      }
    }
  }
  LeaveSample();
}

// The laboratory locks open when every piece stands at turn 0. Drawn so, every wire end of a
// piece (its cell's edge in the colour of its middle) meets a connector in the gap beyond it,
// so the wires join and none points into a wall or off the board; and every piece picture
// drawn at any other turn looks clearly unlike itself at turn 0, so a player sees which turn
// is right even for the straights and the cross.
TEST_F(SampleSightTest, LockPiecesShowTheirWinningTurn) {
  if (!EnterSample("data\\l8\\mini_game\\l8_stairs1.tga")) GTEST_SKIP() << "no sample lock pieces";
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "zoo alarm" : "laboratory lock");
    std::unique_ptr<CMinigameLaboratoryLock> game = MakeLock(second);
    game->Load();
    game->Solve();
    StartPlay(*game);
    ClearScreen();
    game->Draw(1.0f);
    const SightShot shot = TakeSightShot();
    const int columns = game->columns;
    for (int r = 0; r < game->rows; ++r)
      for (int c = 0; c < columns; ++c) {
        const int x = int(game->originX) + 44 * c, y = int(game->originY) + 44 * r;
        const uint32_t wire = shot.at(x + 21, y + 21);
        const struct {
          const char* side;
          int x, y;
          bool connector;
        } ends[] = {
            {"top", x + 21, y + 1, game->hConnectors[columns * r + c] >= 0},
            {"bottom", x + 21, y + 40, game->hConnectors[columns * (r + 1) + c] >= 0},
            {"left", x + 1, y + 21, game->vConnectors[(columns + 1) * r + c] >= 0},
            {"right", x + 40, y + 21, game->vConnectors[(columns + 1) * r + c + 1] >= 0},
        };
        for (const auto& end : ends) {
          const bool wireEnd = SightDistance(shot.at(end.x, end.y), wire) <= 24;
          EXPECT_TRUE(!wireEnd || end.connector)
              << "cell " << c << ", " << r << ": a wire leaves the " << end.side << " edge where no connector is";
        }
      }
    for (int k = 0; k < 12; ++k) {
      CSprite* s = game->GetSprite(k + 5);
      ASSERT_NE(s, nullptr) << "stairs " << k + 1;
      const auto drawn = [&](int turn) {
        ClearScreen();
        grDrawQuarterTurn(sMaterial{4, 4, 1, 30}, 400, 300, 64, 64, s, 0, 0, s->width, s->height, 0xFFFFFFFFu, 0, turn);
        return TakeSightShot();
      };
      const SightShot upright = drawn(0);
      for (int turn = 1; turn < 4; ++turn) {
        const SightShot turned = drawn(turn);
        int differ = 0;
        for (int y = 279; y < 321; ++y)
          for (int x = 379; x < 421; ++x) differ += SightDistance(upright.at(x, y), turned.at(x, y)) > 48;
        EXPECT_GE(differ, 40) << "stairs " << k + 1 << " look the same at turn " << turn << " as at turn 0";
      }
    }
  }
  LeaveSample();
}

// The wallpaper cut-out counts a piece only in its own slot: no two piece pictures look alike
// (each is its own part of one picture), and the wall shows a frame round every slot, its
// edge clearly unlike the wall just outside it.
TEST_F(SampleSightTest, WallpaperPiecesAreUniqueAndItsSlotsShow) {
  if (!EnterSample("data\\l9_2\\minigame1\\cut.ini")) GTEST_SKIP() << "no sample wallpaper";
  {
    CAnimalWallPaperMinigame game("wall");
    game.Load();
    std::vector<SightShot> looks;
    for (int i = 0; i < CAnimalWallPaperMinigame::kPieces; ++i) {
      ASSERT_TRUE(game.pictures[i] && game.pictures[i]->sprite) << "piece " << i + 1;
      ClearScreen();
      grDrawSprite(0, 0, game.pictures[i]->sprite, 0);
      looks.push_back(TakeSightShot());
    }
    const int w = game.pictures[0]->sprite->width, h = game.pictures[0]->sprite->height;
    for (int i = 0; i < CAnimalWallPaperMinigame::kPieces; ++i)
      for (int j = i + 1; j < CAnimalWallPaperMinigame::kPieces; ++j) {
        int differ = 0;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) differ += SightDistance(looks[i].at(x, y), looks[j].at(x, y)) > 24;
        EXPECT_GE(differ * 10, w * h) << "pieces " << i + 1 << " and " << j + 1 << " look alike";
      }
    ASSERT_TRUE(game.background && game.background->sprite);
    ClearScreen();
    grDrawSprite(0, 0, game.background->sprite, 0);
    const SightShot wall = TakeSightShot();
    for (int s = 0; s < CAnimalWallPaperMinigame::kPieces; ++s) {
      const WallPaperCell& slot = game.slots[s];
      const int midX = slot.x + slot.width / 2, midY = slot.y + slot.height / 2;
      EXPECT_GT(SightDistance(wall.at(slot.x + 1, midY), wall.at(slot.x - 2, midY)), 48) << "slot " << s << " left edge";
      EXPECT_GT(SightDistance(wall.at(midX, slot.y + 1), wall.at(midX, slot.y - 2)), 48) << "slot " << s << " top edge";
    }
    // Each slot shows its own piece faintly where the piece lies once home (13, 11 into the
    // slot): of all pieces, the colour of its own is the nearest to what the slot shows.
    const auto shares = [&](const SightShot& shot, int x0, int y0) {
      double sum[3] = {0, 0, 0};
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          for (int c = 0; c < 3; ++c) sum[c] += double((shot.at(x0 + x, y0 + y) >> (16 - 8 * c)) & 0xFF);
      const double all = sum[0] + sum[1] + sum[2] + 1e-9;
      return std::array<double, 3>{sum[0] / all, sum[1] / all, sum[2] / all};
    };
    std::vector<std::array<double, 3>> pieceShares;
    for (const SightShot& look : looks) pieceShares.push_back(shares(look, 0, 0));
    for (int s = 0; s < CAnimalWallPaperMinigame::kPieces; ++s) {
      const std::array<double, 3> guide = shares(wall, game.slots[s].x + 13, game.slots[s].y + 11);
      int nearest = -1;
      double best = 1e9;
      for (int j = 0; j < CAnimalWallPaperMinigame::kPieces; ++j) {
        double d = 0;
        for (int c = 0; c < 3; ++c) d += (guide[c] - pieceShares[size_t(j)][c]) * (guide[c] - pieceShares[size_t(j)][c]);
        if (d < best) best = d, nearest = j;
      }
      EXPECT_EQ(nearest, s) << "slot " << s << " shows no faint guide to its own piece";
    }
  }
  LeaveSample();
}

// The cheques game pairs two cheques of one kind (picture row) and draws about half of them
// turned over (both sizes negated). Each cheque picture is the same turned half a turn, so
// its kind's number reads upright either way, and the number corner is alike for the
// pictures of one kind and clearly unlike for pictures of two kinds.
TEST_F(SampleSightTest, ChequesOfAPairShareANumberThatReadsTheSameTurned) {
  if (!EnterSample("data\\l2_4\\minigame01\\check01.tga")) GTEST_SKIP() << "no sample cheques";
  {
    CMinigameCheques game("cheques");
    game.Load();
    std::vector<SightShot> looks;
    for (int k = 0; k < 9; ++k) {
      CSprite* s = game.sprites[k + 1];
      ASSERT_NE(s, nullptr) << "cheque " << k + 1;
      ClearScreen();
      grDrawSprite(0, 0, s, 0);
      looks.push_back(TakeSightShot());
      int turnedWrong = 0;
      for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x)
          turnedWrong += looks[k].at(x, y) != looks[k].at(s->width - 1 - x, s->height - 1 - y);
      EXPECT_EQ(turnedWrong, 0) << "cheque " << k + 1 << " looks different turned over";
    }
    for (int k = 0; k < 9; ++k)
      for (int j = k + 1; j < 9; ++j) {
        int differ = 0;
        for (int y = 0; y < 40; ++y)
          for (int x = 0; x < 40; ++x) differ += SightDistance(looks[k].at(x, y), looks[j].at(x, y)) > 48;
        if (k / 3 == j / 3) {
          EXPECT_EQ(differ, 0) << "cheques " << k + 1 << " and " << j + 1 << " pair but show different numbers";
        } else {
          EXPECT_GT(differ, 40) << "cheques " << k + 1 << " and " << j + 1 << " show the same number";
        }
      }
  }
  LeaveSample();
}

// The flag sums: the game puts the sign of each sum (plus, minus, equals) just left of a flag
// place; drawn at its own size, no sign covers any part of a flag standing in any place.
TEST_F(SampleSightTest, FlagSumSignsStandClearOfTheFlags) {
  if (!EnterSample("data\\l6_2\\minigame02\\F0.tga")) GTEST_SKIP() << "no sample flags";
  {
    CMinigameFlags game("flags");
    game.Load();
    ASSERT_NE(game.tiles[0].flag, nullptr);
    const int flagW = game.tiles[0].flag->width, flagH = game.tiles[0].flag->height;
    int signs = 0;
    for (const FlagSlot& sign : game.slots) {
      if (sign.digit >= 0 || !sign.picture) continue;
      ++signs;
      for (const FlagSlot& place : game.slots) {
        if (place.digit < 0) continue;
        const bool apart = sign.x + sign.picture->width <= place.x || place.x + flagW <= sign.x ||
                           sign.y + sign.picture->height <= place.y || place.y + flagH <= sign.y;
        EXPECT_TRUE(apart) << "the sign at " << sign.x << ", " << sign.y << " covers the flag place at " << place.x
                           << ", " << place.y;
      }
    }
    EXPECT_GT(signs, 0);
  }
  LeaveSample();
}

// The fridge's figures lie over each other in the tray where the game puts them: each picture
// is its shape at 50 pixels a square, with a dark outline along every side of a square that no
// other square of the figure continues, no dark line between two of its own squares, and a fill
// clearly unlike that of every other picture.
TEST_F(SampleSightTest, FridgeFiguresReadApartWhereTheyOverlap) {
  if (!EnterSample("data\\l2_4\\minigame02\\f_gry.tga")) GTEST_SKIP() << "no sample fridge";
  {
    CMinigameHexamino game("fridge");
    game.Load();
    const auto dark = [](uint32_t p) { return SightDistance(p, 0) < 60; };
    std::vector<SightShot> looks;
    std::vector<std::array<int, 2>> firstSquare;
    for (int f = 0; f < 14; ++f) {  // figures 13 to 15 share one picture
      const HexaminoFigure* fig = game.figures[f];
      ASSERT_NE(fig->sprite, nullptr) << "figure " << f;
      EXPECT_EQ(fig->sprite->width, 50 * fig->width) << "figure " << f;
      EXPECT_EQ(fig->sprite->height, 50 * fig->height) << "figure " << f;
      ClearScreen();
      grDrawSprite(0, 0, fig->sprite, 0);
      looks.push_back(TakeSightShot());
      firstSquare.push_back({-1, -1});
      for (int c = 0; c < fig->width; ++c)
        for (int r = 0; r < fig->height; ++r) {
          if (!fig->Square(c, r)) continue;
          if (firstSquare.back()[0] < 0) firstSquare.back() = {c, r};
          // Each side: the neighbouring square, and a pixel 2 inside the side's middle.
          static const int sides[4][4] = {{-1, 0, 2, 25}, {1, 0, 47, 25}, {0, -1, 25, 2}, {0, 1, 25, 47}};
          for (const auto& side : sides) {
            const bool joined = fig->Square(c + side[0], r + side[1]) != 0;
            const bool shown = dark(looks.back().at(50 * c + side[2], 50 * r + side[3]));
            EXPECT_NE(joined, shown) << "figure " << f << " square " << c << ", " << r << " side " << side[0] << ", "
                                     << side[1] << (joined ? " is lined inside the figure" : " has no outline");
          }
        }
    }
    for (size_t i = 0; i < looks.size(); ++i)
      for (size_t j = i + 1; j < looks.size(); ++j) {
        int differ = 0;
        for (int y = 10; y < 40; ++y)
          for (int x = 10; x < 40; ++x)
            differ += SightDistance(looks[i].at(50 * firstSquare[i][0] + x, 50 * firstSquare[i][1] + y),
                               looks[j].at(50 * firstSquare[j][0] + x, 50 * firstSquare[j][1] + y)) > 48;
        EXPECT_GT(differ, 30 * 30 / 4) << "figures " << i << " and " << j << " are filled alike";
      }
  }
  LeaveSample();
}

// The gramophone records: the game sits each record some pixels down onto the record below
// (its offset table, by the lower record's value), so a record stays in sight from that row
// down. There, each plain and red record shows its size number (value + 1), dark on light, in
// the debug font at twice its size, so sizes can be compared whatever lies on top.
TEST_F(SampleSightTest, GramophoneRecordsShowTheirSizeInSight) {
  if (!EnterSample("data\\l10\\minigame2\\plate_01.tga")) GTEST_SKIP() << "no sample records";
  {
    CMinigameGramophoneDiscs game("discs");
    game.Load();
    for (int value = 0; value < 8; ++value)
      for (int kind = 0; kind < 2; ++kind) {
        CSprite* s = game.sprites[1 + 2 * value + kind];
        ASSERT_NE(s, nullptr) << "record " << value << " kind " << kind;
        ClearScreen();
        grDrawSprite(0, 0, s, 0);
        const SightShot look = TakeSightShot();
        const uint8_t* glyph = grDebugGlyph(uint8_t('1' + value));
        ASSERT_NE(glyph, nullptr);
        bool found = false;
        for (int top = game.RecordOffset(value); !found && top + 2 * GR_DEBUG_FONT_ROWS <= s->height; ++top)
          for (int left = 0; !found && left + 10 <= s->width; ++left) {
            bool reads = true;
            for (int y = 0; reads && y < 2 * GR_DEBUG_FONT_ROWS; ++y)
              for (int x = 0; reads && x < 10; ++x) {
                const bool ink = glyph[y / 2] & (0x10 >> (x / 2));
                const int level = SightDistance(look.at(left + x, top + y), 0);
                reads = ink ? level < 60 : level > 160;
              }
            found = reads;
          }
        EXPECT_TRUE(found) << (kind ? "red" : "plain") << " record " << value + 1
                           << " shows no size number below the record above it";
      }
  }
  LeaveSample();
}

// Content whose place the sample's layout or picture size decides lies whole left of the game
// screen's side panel (x 650 and on): the sudoku panel's buttons, so every one can be seen and
// taken, the oven's burner rows, drawn at x 61 in their own size, the placing scenes'
// objects, drawn at their places in their own size, and the photo pairs of the bowling and zoo
// games.
TEST_F(SampleSightTest, ContentLiesLeftOfTheSidePanel) {
  if (!EnterSample("data\\l11_1\\minigame1\\cut.ini")) GTEST_SKIP() << "no sample sudoku panel";
  {
    CSudokuPultMinigame game("panel");
    game.Load();
    for (int i = 0; i < CSudokuPultMinigame::kCount; ++i) {
      EXPECT_GT(game.buttons[i].width, 0) << "button " << i + 1;
      EXPECT_LT(game.buttons[i].homeX + game.buttons[i].width, 650) << "button " << i + 1 << " runs under the side panel";
    }
  }
  {
    // The photo comparison's right photo ends where the side panel begins: beyond it only
    // the dark board.
    CMinigamePhotoCompare photos("photo");
    photos.Load();
    ASSERT_NE(photos.sprites[0], nullptr);
    ClearScreen();
    grDrawSprite(0, 0, photos.sprites[0], 0);
    const SightShot shot = TakeSightShot();
    int under = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 652; x < 800; ++x) under += SightDistance(shot.at(x, y), 0x19191Eu) > 24;
    EXPECT_EQ(under, 0) << "pixels of the photos under the side panel";
  }
  {
    CMiniGameAquarium3 oven("oven");
    oven.Load();
    CSprite* burner = oven.sprites.GetSize() > 8 ? oven.sprites[8] : nullptr;
    ASSERT_NE(burner, nullptr);
    EXPECT_LE(61 + burner->width, 650) << "the burner rows run under the side panel";
  }
  std::unique_ptr<CMinigameMagnateOffice> placing[] = {std::make_unique<CMinigameMagnateOffice>("office"),
                                                       std::make_unique<CMinigameSeaWolfExamination>("sea")};
  for (auto& game : placing) {
    game->Load();
    for (int k = 0; k < game->objects.count; ++k) {
      const PlaceObjectDesc& o = game->objects[k];
      ASSERT_NE(o.picture, nullptr) << "object " << k;
      EXPECT_LE(o.pictureX + o.picture->width, 650) << "object " << k << " runs under the side panel";
    }
    game->ReleaseSprites();
  }
  // The photo pairs' backdrops show nothing but their dark ground under the panel.
  for (const PhotoSpotConfig* config : {&CMinigameBowlingPhoto::kConfig, &CMinigamePhotoZOO::kConfig}) {
    CMinigamePhotoSpot game("photo", *config);
    game.Load();
    ASSERT_NE(game.sprites[0], nullptr) << config->folder;
    ClearScreen();
    grDrawSprite(0, 0, game.sprites[0], 0);
    const SightShot shot = TakeSightShot();
    int under = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 650; x < 800; ++x) under += SightDistance(shot.at(x, y), shot.at(799, 0)) > 24;
    EXPECT_EQ(under, 0) << config->folder << ": the right photo runs under the side panel";
  }
  LeaveSample();
}

// The labyrinths' win flashes and the DNA's white sheet, stretched over a 700 x 600 picture
// (the labyrinths' size; a textured 16 x 16 picture shows blocks at any such size), brighten
// it evenly: the picture is one white, so no texel grows into a block of its own shade.
TEST_F(SampleSightTest, WinFlashesAreEvenWhite) {
  if (!EnterSample("data\\l15\\minigame1\\blank_white.jpg")) GTEST_SKIP() << "no sample labyrinths";
  for (const char* path : {"data/l15/minigame1/blank_white.jpg", "data/l12/minigame1/blank_white.jpg",
                           "data/l5_3/minigame03/blank_white.jpg", "data/l5_4/minigame02/blank_white.jpg"}) {
    SCOPED_TRACE(path);
    CSprite* flash = grLoadSprite(path);
    ASSERT_NE(flash, nullptr);
    ClearScreen();
    mgDraw(MG_PLAIN, flash, 0, 0, 700, 600, 0xFFFFFFFFu);
    grReleaseSprite(flash);
    const SightShot shot = TakeSightShot();
    int dim = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 700; ++x)
        if (SightDistance(shot.at(x, y), 0xFFFFFFu) > 8 && dim++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(dim, 0) << "the flash is not white throughout, first at " << firstX << ", " << firstY;
  }
  LeaveSample();
}

// The labyrinths, as their pictures show them (the picture with the tray over it): followed in
// its own colour (the colour of its place's centre dot) from just above its item's icon in the
// tray, each path reaches its place, stepping over no more than the width of another path where
// one crosses it; where a place's ring shows above the tray, no other path enters it; and no two
// paths run side by side within 10 pixels for 20 pixels or more.
TEST_F(SampleSightTest, LabyrinthPathsJoinEachItemToItsPlace) {
  if (!EnterSample("data\\l15\\minigame1\\background.jpg")) GTEST_SKIP() << "no sample labyrinths";
  {
    std::vector<std::unique_ptr<CMinigameLabyrinth>> games;
    games.push_back(std::make_unique<CMinigameLabyrinth>("logic"));
    games.push_back(std::make_unique<CMinigameLabyrinth2>("animals"));
    games.push_back(std::make_unique<CMinigameLabyrinth3>("maze"));
    for (auto& game : games) {
      game->Load();
      ClearScreen();
      grDrawSprite(0, 0, game->sprites[0], 0);
      grDrawSprite(0, 499, game->sprites[1], 0);
      const SightShot shot = TakeSightShot();
      const int n = game->ItemCount();
      std::vector<std::vector<char>> mask(size_t(n), std::vector<char>(800 * 600, 0));
      for (int i = 0; i < n; ++i) {
        const LabyrinthPoint place = game->targets[game->items[i].ownTarget];
        const uint32_t colour = shot.at(place.x, place.y);
        for (int y = 0; y < 600; ++y)
          for (int x = 0; x < 800; ++x) mask[size_t(i)][size_t(y) * 800 + size_t(x)] = SightDistance(shot.at(x, y), colour) <= 28;
      }
      const auto on = [&](int i, int x, int y) {
        return x >= 0 && x < 800 && y >= 0 && y < 600 && mask[size_t(i)][size_t(y) * 800 + size_t(x)];
      };
      for (int i = 0; i < n; ++i) {
        const LabyrinthItem& item = game->items[i];
        const LabyrinthPoint place = game->targets[item.ownTarget];
        std::vector<char> seen(800 * 600, 0);
        std::deque<std::pair<int, int>> todo;
        const int iconTop = item.homeY - game->Icon(i)->height / 2;
        for (int y = iconTop - 8; y < iconTop; ++y)
          for (int x = item.homeX - 6; x <= item.homeX + 6; ++x)
            if (on(i, x, y)) todo.emplace_back(x, y), seen[size_t(y) * 800 + size_t(x)] = 1;
        EXPECT_FALSE(todo.empty()) << "item " << i << " of " << n << ": no path leaves its icon";
        bool reached = false;
        while (!todo.empty() && !reached) {
          const auto [x, y] = todo.front();
          todo.pop_front();
          reached = std::abs(x - place.x) <= 3 && std::abs(y - place.y) <= 3;
          for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
              for (int step = 1; step <= ((dx == 0 || dy == 0) ? 16 : 11); ++step) {
                const int nx = x + dx * step, ny = y + dy * step;
                if ((dx || dy) && on(i, nx, ny) && !seen[size_t(ny) * 800 + size_t(nx)]) {
                  seen[size_t(ny) * 800 + size_t(nx)] = 1;
                  todo.emplace_back(nx, ny);
                }
              }
        }
        EXPECT_TRUE(reached) << "item " << i << " of " << n << ": its path from slot x " << item.homeX
                             << " does not reach its place at " << place.x << ", " << place.y;
        for (int t = 0; t < n; ++t) {
          if (t == item.ownTarget) continue;
          const LabyrinthPoint foreign = game->targets[t];
          int inside = 0, firstX = -1, firstY = -1;
          for (int y = foreign.y - 26; y <= foreign.y + 26 && y < 499; ++y)
            for (int x = foreign.x - 26; x <= foreign.x + 26; ++x)
              if ((x - foreign.x) * (x - foreign.x) + (y - foreign.y) * (y - foreign.y) <= 26 * 26 && on(i, x, y) &&
                  inside++ == 0)
                firstX = x, firstY = y;
          EXPECT_EQ(inside, 0) << "item " << i << " of " << n << ": its path enters the ring of the place at "
                               << foreign.x << ", " << foreign.y << ", first at " << firstX << ", " << firstY;
        }
      }
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
          if (i == j) continue;
          int longest = 0;
          for (bool across : {false, true}) {
            // Runs of rows (of columns when across) in which path i has a pixel with one of
            // path j within 10 pixels on the same row (column).
            for (int a = 0; a < (across ? 600 : 800); ++a) {
              int run = 0;
              for (int b = 0; b < (across ? 800 : 600); ++b) {
                const int x = across ? b : a, y = across ? a : b;
                bool near = false;
                for (int k = -10; k <= 10 && on(i, x, y) && !near; ++k)
                  near = across ? on(j, x, y + k) : on(j, x + k, y);
                run = near ? run + 1 : 0;
                longest = std::max(longest, run);
              }
            }
          }
          EXPECT_LT(longest, 20) << "items " << i << " and " << j << " of " << n << ": their paths run side by side";
        }
      game->ReleaseSprites();
    }
  }
  LeaveSample();
}

// Every jigsaw as a player sees it while playing. A piece put in place is drawn dimmed (at
// 100/255) over the board, which shows the picture's faint guide (the fish's board a dark
// slot under the game's own faint guide): a filled cell must stand out from an empty one. Two pieces of one size must differ
// by their colours or by a clear detail, so each can be placed by looking at it, also while
// held (lit up by the game's glow). The letters'
// sheet text is printed black over the finished letter, so the letter under it must be light.
TEST_F(SampleSightTest, JigsawPiecesStandOutFromEachOtherAndFromTheBoard) {
  constexpr int kFilled = 20;  // mean channel distance of a dimmed piece from the board under it
  // Two pieces of one size differ overall (by their mean channel distance) or by a clear
  // detail (the percentage of their pixels that differ clearly).
  constexpr int kDistinct = 24, kClear = 48, kDetail = 8;
  for (const SampleJigsaw& j : sampleJigsaws()) {
    SCOPED_TRACE(j.layout);
    if (!EnterSample(j.layout)) GTEST_SKIP() << "no sample jigsaws";
    {
      std::unique_ptr<CMiniGamePlasmatronPuzzle> game(j.make());
      game->Load();
      const auto* picture = dynamic_cast<CMinigamePictureJigsaw*>(game.get());
      const int n = game->places.GetSize();
      ASSERT_GT(n, 0);
      ClearScreen();
      grDrawSprite(picture ? picture->Layout().backX : 0, picture ? picture->Layout().backY : 0, game->sprites[0], 0);
      const SightShot board = TakeSightShot();
      SightShot guide;
      const bool guided = picture && picture->Layout().guide && picture->finishedPicture;
      if (guided) {
        ClearScreen();
        grDrawSprite(picture->Layout().finishedX, picture->Layout().finishedY, picture->finishedPicture, 0);
        guide = TakeSightShot();
      }
      // The board under a place as drawn during play: the guide over it at 51/255.
      const auto under = [&](int x, int y) {
        const uint32_t b = board.at(x, y);
        if (!guided) return b;
        uint32_t mixed = 0;
        for (int shift : {0, 8, 16}) {
          const int bc = int((b >> shift) & 0xFF), gc = int((guide.at(x, y) >> shift) & 0xFF);
          mixed |= uint32_t(bc + (gc - bc) * 51 / 255) << shift;
        }
        return mixed;
      };
      ClearScreen();
      for (int i = 0; i < n; ++i) grDrawSprite(int(game->places[i].x), int(game->places[i].y), game->GetPieceSprite(i + 2), 0);
      const SightShot pieces = TakeSightShot();
      // The pieces as the game draws the one a player holds or points at: lit up by its
      // glow, added at 0.7 of the piece's own colours.
      for (int i = 0; i < n; ++i) {
        CSprite* s = game->GetPieceSprite(i + 2);
        grDrawQuarterTurn(sMaterial{2, 4, 1, 31}, int(game->places[i].x) + s->width / 2, int(game->places[i].y) + s->height / 2,
                          s->width, s->height, s, 0, 0, s->width, s->height, 0xFFB2B2B2u, 0, 0);
      }
      const SightShot held = TakeSightShot();
      for (int i = 0; i < n; ++i) {
        const int l = int(game->places[i].x), t = int(game->places[i].y);
        const int w = int(game->boxes[i].x), h = int(game->boxes[i].y);
        long apart = 0;
        for (int y = t; y < t + h; ++y)
          for (int x = l; x < l + w; ++x) {
            uint32_t dimmed = 0;
            for (int shift : {0, 8, 16}) dimmed |= (((pieces.at(x, y) >> shift) & 0xFF) * 100 / 255) << shift;
            apart += SightDistance(dimmed, under(x, y));
          }
        EXPECT_GE(apart / (long(w) * h), kFilled) << "piece " << i + 1 << " put in place looks like its empty cell";
        for (int k = i + 1; k < n; ++k) {
          if (game->boxes[k].x != game->boxes[i].x || game->boxes[k].y != game->boxes[i].y) continue;
          const int dl = int(game->places[k].x) - l, dt = int(game->places[k].y) - t;
          for (const SightShot* shot : {&pieces, &held}) {
            long differ = 0, clear = 0;
            for (int y = t; y < t + h; ++y)
              for (int x = l; x < l + w; ++x) {
                const int dist = SightDistance(shot->at(x, y), shot->at(x + dl, y + dt));
                differ += dist;
                clear += dist > kClear;
              }
            const long area = long(w) * h;
            EXPECT_TRUE(differ / area >= kDistinct || clear * 100 / area >= kDetail)
                << "pieces " << i + 1 << " and " << k + 1 << (shot == &held ? " held" : "")
                << " look alike: mean distance " << differ / area << ", " << clear * 100 / area << "% clearly different";
          }
        }
      }
      if (picture && picture->Layout().sheetKey) {
        const PictureJigsawDesc& d = picture->Layout();
        ClearScreen();
        grDrawSprite(d.finishedX, d.finishedY, picture->finishedPicture, 0);
        const SightShot sheet = TakeSightShot();
        const int cx = d.sheetX < 0 ? d.finishedX + picture->finishedPicture->width / 2 : d.sheetX;
        const int cy = d.sheetY < 0 ? d.finishedY + picture->finishedPicture->height / 2 : d.sheetY;
        const int right = d.finishedX + picture->finishedPicture->width;
        const int bottom = d.finishedY + picture->finishedPicture->height;
        int dark = 0, firstX = -1, firstY = -1;
        for (int y = std::max(d.finishedY, cy - int(d.sheetH) / 2); y < std::min(bottom, cy + int(d.sheetH) / 2); ++y)
          for (int x = std::max(d.finishedX, cx - int(d.sheetW) / 2); x < std::min(right, cx + int(d.sheetW) / 2); ++x) {
            const uint32_t c = sheet.at(x, y);
            const int lum = (int((c >> 16) & 0xFF) * 30 + int((c >> 8) & 0xFF) * 59 + int(c & 0xFF) * 11) / 100;
            if (lum < 120 && dark++ == 0) firstX = x, firstY = y;
          }
        EXPECT_EQ(dark, 0) << "letter pixels under the black sheet text too dark to read it over, first at " << firstX
                           << ", " << firstY;
      }
    }
    LeaveSample();
  }
}

// The police archive: every place shows its slot on the board, a frame that stands out from
// the board just outside it, so a player sees which places are still empty.
TEST_F(SampleSightTest, ArchivePlacesShowTheirSlots) {
  if (!EnterSample("data\\l5\\minigame2\\koord.ini")) GTEST_SKIP() << "no sample archive";
  {
    CMinigamePoliceArchive game("archive");
    game.Load();
    ASSERT_EQ(game.places.GetSize(), 25);
    ClearScreen();
    grDrawSprite(0, 0, game.sprites[0], 0);
    const SightShot board = TakeSightShot();
    for (int i = 0; i < game.places.GetSize(); ++i) {
      CSprite* folder = game.GetFolderSprite(i + 2);
      ASSERT_NE(folder, nullptr);
      const int l = int(game.places[i].x), t = int(game.places[i].y), w = folder->width, h = folder->height;
      int edge = 0, framed = 0;
      for (int x = l; x < l + w; ++x)
        for (int y : {t, t + h - 1}) {
          ++edge;
          framed += SightDistance(board.at(x, y), board.at(x, y + (y == t ? -4 : 4))) > 48;
        }
      for (int y = t; y < t + h; ++y)
        for (int x : {l, l + w - 1}) {
          ++edge;
          framed += SightDistance(board.at(x, y), board.at(x + (x == l ? -4 : 4), y)) > 48;
        }
      EXPECT_GE(framed * 10, edge * 9) << "place " << i + 1 << " shows no slot on the board";
    }
  }
  LeaveSample();
}

}  // namespace

