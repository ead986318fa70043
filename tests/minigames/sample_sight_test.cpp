// The sample game's minigames as a player sees them: the pictures the generators wrote, drawn
// by the engine where each game draws them, agree with what each game checks. Photo pairs
// differ exactly at the game's differences, memory partners look alike and unlike every other
// card, figure targets are their solving parts put together, the fish's guide and board lie
// under its pieces' places, the safe's rings stay whole when turned, the lock pieces show
// their winning turn, and the wallpaper's pieces and slots can be told apart,
// the cheques of one pair share a number that reads the same turned over, and the flag sums'
// signs stand clear of the flags, and the panel's buttons and the oven's burner rows lie left of
// the side panel.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "first_fixture.h"
#include "graphics/gr.h"
#include "graphics/sprite.h"
#include "minigames/first/aquarium3.h"
#include "minigames/first/laboratory_lock2.h"
#include "minigames/first/photo_compare.h"
#include "minigames/framework/jigsaw_picture_variants.h"
#include "minigames/late/bowling_photo.h"
#include "minigames/late/cheques.h"
#include "minigames/late/flags.h"
#include "minigames/late/photo_zoo.h"
#include "minigames/late/sprite_extender.h"
#include "minigames/late/sudoku_panel.h"
#include "minigames/late/wallpaper.h"
#include "minigames/second/auto_clown.h"
#include "minigames/second/memory.h"
#include "minigames/second/safe.h"
#include "platform/file.h"
#include "platform/ini.h"

namespace {

// The screen as 8-bit RGB triples, read in one lock.
struct Shot {
  std::vector<uint32_t> px;
  uint32_t at(int x, int y) const { return px[size_t(y) * 800 + size_t(x)]; }
};

Shot TakeShot() {
  Shot shot;
  shot.px.resize(800 * 600);
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  grLockSurface(s);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const uint16_t p = s->pixels[size_t(y) * size_t(s->pitch / 2) + size_t(x)];
      shot.px[size_t(y) * 800 + size_t(x)] =
          (uint32_t(p >> 11) * 255 / 31) << 16 | (uint32_t((p >> 5) & 63) * 255 / 63) << 8 | uint32_t(p & 31) * 255 / 31;
    }
  grUnlockSurface(s);
  return shot;
}

// The largest difference of one colour channel between two pixels.
int Distance(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return d;
}

class SampleSightTest : public FirstTest {
 protected:
  bool EnterSample(const char* probe) {
    const char* sample = std::getenv("GAME_SAMPLE_DIR");
    if (!sample || chdir(sample) != 0) return false;
    iniCacheFree();
    if (fileExists(probe)) return true;
    LeaveSample();
    return false;
  }
  void LeaveSample() { ASSERT_EQ(chdir(dir.path().c_str()), 0); }
};

// Two photos side by side, the right one offset pixels further right: every difference
// circle of the game holds pixels that differ clearly between the photos, and no pixel of the
// left photo outside the circles differs from its twin by more than compression does.
void ExpectPhotosDifferOnlyAt(CSprite* back, const float (*diffs)[3], int count, int offset) {
  ASSERT_NE(back, nullptr);
  grFillRect(0, 0, 800, 600, 0xFF000000u);
  grDrawSprite(0, 0, back, 0);
  const Shot shot = TakeShot();
  constexpr int kClear = 48;  // a difference a player sees; compression stays well below it
  for (int i = 0; i < count; ++i) {
    const float cx = diffs[i][0], cy = diffs[i][1], r = diffs[i][2] * 0.6f;
    int inside = 0, differ = 0;
    for (int y = int(cy - r); y <= int(cy + r); ++y)
      for (int x = int(cx - r); x <= int(cx + r); ++x) {
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) continue;
        ++inside;
        differ += Distance(shot.at(x, y), shot.at(x + offset, y)) > kClear;
      }
    EXPECT_GE(differ * 2, inside) << "difference " << i << " at " << cx << ", " << cy << " is not drawn";
  }
  int stray = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 335 && x + offset < 800; ++x) {
      bool inCircle = false;
      for (int i = 0; i < count && !inCircle; ++i)
        inCircle = (x - diffs[i][0]) * (x - diffs[i][0]) + (y - diffs[i][1]) * (y - diffs[i][1]) <= diffs[i][2] * diffs[i][2];
      if (inCircle || Distance(shot.at(x, y), shot.at(x + offset, y)) <= kClear) continue;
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
    ExpectPhotosDifferOnlyAt(game.sprites[0], game.diffs, CMinigamePhotoCompare::kDiffs, 347);
  }
  for (const PhotoSpotConfig* config : {&CMinigameBowlingPhoto::kConfig, &CMinigamePhotoZOO::kConfig}) {
    SCOPED_TRACE(config->folder);
    CMinigamePhotoSpot game("photo", *config);
    game.Load();
    // The game maps a point of the left photo 338 pixels to the right.
    ExpectPhotosDifferOnlyAt(game.sprites[0], config->diffs, config->diffCount, 338);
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
    const Shot shot = TakeShot();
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
      for (size_t i = 0; i < la.size(); ++i) points += Distance(la[i], lb[i]) > 48;
      return Distance(shot.at(game.cardX[a] + 45, game.cardY[a] + 40), shot.at(game.cardX[b] + 45, game.cardY[b] + 40)) +
             points;
    };
    for (int c = 0; c < 20; ++c)
      for (int d = c + 1; d < 20; ++d) {
        if (game.partner[c] == d) {
          EXPECT_LE(Distance(shot.at(game.cardX[c] + 45, game.cardY[c] + 40),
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
// parts' bounding box, equals the parts of that variant drawn at the game's corners in its
// order. The corners and orders are the games' own.
struct FigureCase {
  const char* probe;
  bool robot;
  int corners[5][2];
  int order[5];
};

TEST_F(SampleSightTest, FigureTargetsAreTheirSolvingPartsPutTogether) {
  const FigureCase cases[] = {
      {"data\\l16\\minigame01\\shadow1.tga", false,
       {{115, 105}, {130, 163}, {87, 181}, {124, 267}, {97, 384}}, {3, 2, 0, 1, 4}},
      {"data\\l5_1\\minigame2\\face_1.tga", true, {{62, 94}, {62, 180}, {62, 239}, {62, 303}, {62, 362}}, {0, 1, 2, 3, 4}},
  };
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(c.probe);
    if (!EnterSample(c.probe)) GTEST_SKIP() << "no sample figures";
    {
      std::unique_ptr<CMinigameAutoClown> game(c.robot ? new CMinigamePhotoRobot("robot") : new CMinigameAutoClown("clown"));
      game->Load();
      for (int k = 0; k < game->Variants(); ++k) {
        int left = 800, top = 600, right = 0, bottom = 0;
        for (int p = 0; p < 5; ++p) {
          CSprite* s = game->parts[p + 1][k];
          ASSERT_NE(s, nullptr) << "part " << p + 1 << " variant " << k + 1;
          left = std::min(left, c.corners[p][0]), top = std::min(top, c.corners[p][1]);
          right = std::max(right, c.corners[p][0] + s->width), bottom = std::max(bottom, c.corners[p][1] + s->height);
        }
        ClearScreen();
        for (int p : c.order) grDrawSprite(c.corners[p][0], c.corners[p][1], game->parts[p + 1][k], 0);
        const Shot parts = TakeShot();
        CSprite* target = game->parts[0][k];
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->width, right - left) << "variant " << k + 1;
        EXPECT_EQ(target->height, bottom - top) << "variant " << k + 1;
        ClearScreen();
        grDrawSprite(left, top, target, 0);
        const Shot drawn = TakeShot();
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

// The bottom-tray picture jigsaws: their pieces drawn at their places show the picture the
// game draws at its own place (the fish's faint guide during play, the assembled picture of
// both at the end), and the board backdrop shows it faintly under the same places.
struct PictureJigsawCase {
  const char* layout;
  std::function<CMinigamePictureJigsaw*()> make;
  int pictureX, pictureY;
};

TEST_F(SampleSightTest, JigsawGuidesAndBoardsLieUnderThePiecesPlaces) {
  const PictureJigsawCase cases[] = {
      {"data\\l6_2\\minigame01\\koord.ini", [] { return new CMinigamePuzzleShip("ship"); }, 58, 75},
      {"data\\l5_3\\minigame01\\koord.ini", [] { return new CMinigamePuzzleFish("fish"); }, 11, 26},
  };
  for (const PictureJigsawCase& c : cases) {
    SCOPED_TRACE(c.layout);
    if (!EnterSample(c.layout)) GTEST_SKIP() << "no sample picture jigsaws";
    {
      std::unique_ptr<CMinigamePictureJigsaw> game(c.make());
      game->Load();
      CSprite* picture = game->finishedPicture;
      ASSERT_NE(picture, nullptr);
      ASSERT_GT(game->places.GetSize(), 0);
      ClearScreen();
      for (int i = 0; i < game->places.GetSize(); ++i) {
        CSprite* s = game->GetPieceSprite(i + 2);
        ASSERT_NE(s, nullptr);
        grDrawSprite(int(game->places[i].x), int(game->places[i].y), s, 0);
      }
      const Shot pieces = TakeShot();
      ClearScreen();
      grDrawSprite(c.pictureX, c.pictureY, picture, 0);
      const Shot guide = TakeShot();
      ClearScreen();
      grDrawSprite(0, 0, game->sprites[0], 0);
      const Shot board = TakeShot();
      for (int i = 0; i < game->places.GetSize(); ++i) {
        const int l = int(game->places[i].x), t = int(game->places[i].y);
        const int w = int(game->boxes[i].x), h = int(game->boxes[i].y);
        // Mean channel errors over the box: the picture against the pieces, and the board
        // against the pieces at a quarter of their brightness (how the board is shaded).
        long guideErr = 0, boardErr = 0;
        for (int y = t; y < t + h; ++y)
          for (int x = l; x < l + w; ++x) {
            const uint32_t p = pieces.at(x, y), g = guide.at(x, y), b = board.at(x, y);
            for (int shift : {0, 8, 16}) {
              const int pc = int((p >> shift) & 0xFF);
              guideErr += std::abs(int((g >> shift) & 0xFF) - pc);
              boardErr += std::abs(int((b >> shift) & 0xFF) - (pc / 4 + 20));
            }
          }
        const long n = long(w) * h * 3;
        EXPECT_LT(guideErr / n, 10) << "piece " << i + 1 << ": the picture is not drawn over its place";
        EXPECT_LT(boardErr / n, 6) << "piece " << i + 1 << ": the board is not under its place";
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
        const Shot shot = TakeShot();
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

// The laboratory locks open when every piece stands at turn 0. Drawn so, every wire end of a
// piece (its cell's edge in the colour of its middle) meets a connector in the gap beyond it,
// so the wires join and none points into a wall or off the board; and every piece picture
// drawn at any other turn looks clearly unlike itself at turn 0, so a player sees which turn
// is right even for the straights and the cross.
TEST_F(SampleSightTest, LockPiecesShowTheirWinningTurn) {
  if (!EnterSample("data\\l8\\mini_game\\l8_stairs1.tga")) GTEST_SKIP() << "no sample lock pieces";
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "zoo alarm" : "laboratory lock");
    std::unique_ptr<CMinigameLaboratoryLock> game(second ? new CMinigameLaboratoryLock2("zoo")
                                                         : new CMinigameLaboratoryLock("lab"));
    game->Load();
    game->Solve();
    StartPlay(*game);
    ClearScreen();
    game->Draw(1.0f);
    const Shot shot = TakeShot();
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
          const bool wireEnd = Distance(shot.at(end.x, end.y), wire) <= 24;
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
        return TakeShot();
      };
      const Shot upright = drawn(0);
      for (int turn = 1; turn < 4; ++turn) {
        const Shot turned = drawn(turn);
        int differ = 0;
        for (int y = 279; y < 321; ++y)
          for (int x = 379; x < 421; ++x) differ += Distance(upright.at(x, y), turned.at(x, y)) > 48;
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
    std::vector<Shot> looks;
    for (int i = 0; i < CAnimalWallPaperMinigame::kPieces; ++i) {
      ASSERT_TRUE(game.pictures[i] && game.pictures[i]->sprite) << "piece " << i + 1;
      ClearScreen();
      grDrawSprite(0, 0, game.pictures[i]->sprite, 0);
      looks.push_back(TakeShot());
    }
    const int w = game.pictures[0]->sprite->width, h = game.pictures[0]->sprite->height;
    for (int i = 0; i < CAnimalWallPaperMinigame::kPieces; ++i)
      for (int j = i + 1; j < CAnimalWallPaperMinigame::kPieces; ++j) {
        int differ = 0;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) differ += Distance(looks[i].at(x, y), looks[j].at(x, y)) > 24;
        EXPECT_GE(differ * 10, w * h) << "pieces " << i + 1 << " and " << j + 1 << " look alike";
      }
    ASSERT_TRUE(game.background && game.background->sprite);
    ClearScreen();
    grDrawSprite(0, 0, game.background->sprite, 0);
    const Shot wall = TakeShot();
    for (int s = 0; s < CAnimalWallPaperMinigame::kPieces; ++s) {
      const WallPaperCell& slot = game.slots[s];
      const int midX = slot.x + slot.width / 2, midY = slot.y + slot.height / 2;
      EXPECT_GT(Distance(wall.at(slot.x + 1, midY), wall.at(slot.x - 2, midY)), 48) << "slot " << s << " left edge";
      EXPECT_GT(Distance(wall.at(midX, slot.y + 1), wall.at(midX, slot.y - 2)), 48) << "slot " << s << " top edge";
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
    std::vector<Shot> looks;
    for (int k = 0; k < 9; ++k) {
      CSprite* s = game.sprites[k + 1];
      ASSERT_NE(s, nullptr) << "cheque " << k + 1;
      ClearScreen();
      grDrawSprite(0, 0, s, 0);
      looks.push_back(TakeShot());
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
          for (int x = 0; x < 40; ++x) differ += Distance(looks[k].at(x, y), looks[j].at(x, y)) > 48;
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

// Content whose place the sample's layout or picture size decides lies whole left of the game
// screen's side panel (x 650 and on): the sudoku panel's buttons, so every one can be seen and
// taken, and the oven's burner rows, drawn at x 61 in their own size.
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
    CMiniGameAquarium3 oven("oven");
    oven.Load();
    CSprite* burner = oven.sprites.GetSize() > 8 ? oven.sprites[8] : nullptr;
    ASSERT_NE(burner, nullptr);
    EXPECT_LE(61 + burner->width, 650) << "the burner rows run under the side panel";
  }
  LeaveSample();
}

}  // namespace
