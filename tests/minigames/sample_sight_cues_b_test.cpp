// The sample game's minigames show a player what each place wants: the jigsaw boards show the
// picture's colours, not only its brightness; the cheque tints stay apart, also on a marked
// cheque; each gear pin shows the size of gear it takes; a wallpaper piece in a slot leaves the
// slot's own picture in sight round it, as bright as the piece and continuing the right one.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "first_fixture.h"
#include "sample_sight_support.h"
#include "jigsaw_fixture.h"
#include "graphics/gr.h"
#include "graphics/sprite.h"
#include "minigames/framework/jigsaw.h"
#include "minigames/framework/jigsaw_picture.h"
#include "minigames/framework/jigsaw_picture_variants.h"
#include "minigames/late/cheques.h"
#include "minigames/late/gears.h"
#include "minigames/late/sprite_extender.h"
#include "minigames/late/wallpaper.h"
#include "platform/file.h"
#include "platform/ini.h"

namespace {

int CueChannel(uint32_t c, int i) {
  return int((c >> (16 - 8 * i)) & 0xFF);
}

int CueLuma(uint32_t c) {
  return (CueChannel(c, 0) * 30 + CueChannel(c, 1) * 59 + CueChannel(c, 2) * 11) / 100;
}

// A pixel's colour apart from its brightness: each channel less the luma.
std::array<int, 3> CueChroma(uint32_t c) {
  const int l = CueLuma(c);
  return {CueChannel(c, 0) - l, CueChannel(c, 1) - l, CueChannel(c, 2) - l};
}

class SampleCuesTest : public SampleSightFixture {};

// Every jigsaw whose board carries the picture's guide: where the picture has two flat patches
// of one brightness but clearly different colours, the board under them differs too, and the
// board's tint under a strongly coloured patch leans the patch's way (no tint of its own that
// would send a piece to the wrong place).
TEST_F(SampleCuesTest, JigsawBoardsTellPiecesOfOneBrightnessApartByColour) {
  constexpr int kSameLuma = 6, kOtherColour = 80, kBoardApart = 16;
  long allPairs = 0, allColoured = 0;  // over every board, so that the checks below were made at all
  for (const SampleJigsaw& j : sampleJigsaws()) {
    SCOPED_TRACE(j.layout);
    if (!EnterSample(j.layout)) GTEST_SKIP() << "no sample jigsaws";
    {
      std::unique_ptr<CMiniGamePlasmatronPuzzle> game(j.make());
      game->Load();
      const auto* picture = dynamic_cast<CMinigamePictureJigsaw*>(game.get());
      if (picture && picture->Layout().guide) {  // the game draws this guide itself over a dark slot
        LeaveSample();
        continue;
      }
      ClearScreen();
      grDrawSprite(picture ? picture->Layout().backX : 0, picture ? picture->Layout().backY : 0, game->sprites[0], 0);
      const SightShot board = TakeSightShot();
      ClearScreen();
      const int n = game->places.GetSize();
      for (int i = 0; i < n; ++i) grDrawSprite(int(game->places[i].x), int(game->places[i].y), game->GetPieceSprite(i + 2), 0);
      const SightShot pieces = TakeSightShot();
      // Flat picture pixels (alike in a 5 x 5 neighbourhood, so compression of the board does
      // not blur them) on a coarse grid over every place.
      struct Sample {
        uint32_t piece, board;
      };
      std::vector<Sample> samples;
      for (int i = 0; i < n; ++i) {
        const int l = int(game->places[i].x), t = int(game->places[i].y);
        for (int y = t + 2; y < t + int(game->boxes[i].y) - 2; y += 3)
          for (int x = l + 2; x < l + int(game->boxes[i].x) - 2; x += 3) {
            bool flat = true;
            for (int dy = -2; dy <= 2 && flat; ++dy)
              for (int dx = -2; dx <= 2 && flat; ++dx) flat = SightDistance(pieces.at(x + dx, y + dy), pieces.at(x, y)) <= 12;
            if (flat) samples.push_back({pieces.at(x, y), board.at(x, y)});
          }
      }
      ASSERT_GT(samples.size(), 200u);
      std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return CueLuma(a.piece) < CueLuma(b.piece); });
      long pairs = 0, apart = 0;
      for (size_t a = 0; a < samples.size(); a += 7)
        for (size_t b = a + 1; b < samples.size() && CueLuma(samples[b].piece) - CueLuma(samples[a].piece) <= kSameLuma; b += 5) {
          if (SightDistance(samples[a].piece, samples[b].piece) < kOtherColour) continue;
          ++pairs;
          apart += SightDistance(samples[a].board, samples[b].board) >= kBoardApart;
        }
      allPairs += pairs;
      if (pairs > 0) {
        EXPECT_GE(apart * 10, pairs * 9) << "only " << apart << " of " << pairs
                                         << " pairs of one brightness and other colours show apart on the board";
      }
      long coloured = 0, leaning = 0;
      for (const Sample& s : samples) {
        const std::array<int, 3> p = CueChroma(s.piece), b = CueChroma(s.board);
        if (std::max({std::abs(p[0]), std::abs(p[1]), std::abs(p[2])}) < 60) continue;
        ++coloured;
        const double dot = p[0] * b[0] + p[1] * b[1] + p[2] * b[2];
        const double norm = std::sqrt(double(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]) * (b[0] * b[0] + b[1] * b[1] + b[2] * b[2]));
        leaning += norm > 0 && dot >= 0.7 * norm;
      }
      allColoured += coloured;
      if (coloured > 0) {
        EXPECT_GE(leaning * 10, coloured * 9) << "only " << leaning << " of " << coloured
                                              << " strongly coloured pixels show the board tinted their way";
      }
    }
    LeaveSample();
  }
  EXPECT_GT(allPairs, 0) << "no board had patches of one brightness and other colours to compare";
  EXPECT_GT(allColoured, 0) << "no board had strongly coloured patches to compare";
}

// The cheque pairs' tints, as the game gives them, stay apart in both looks of the top pair: at
// rest and marked (drawn a second time added over itself). Every cheque picture shows, for any
// two tints, a share of its pixels two steps of the screen's blue apart or more (the game's
// nearest tints, 0xFEDBE2 with 0xFEDBF8 or 0xFFD2C7, allow no more on a marked cheque).
TEST_F(SampleCuesTest, ChequeTintsStayApartAtRestAndMarked) {
  constexpr int kApart = 16, kShare = 15;  // channel levels, percent of the cheque
  if (!EnterSample("data\\l2_4\\minigame01\\check01.tga")) GTEST_SKIP() << "no sample cheques";
  {
    CMinigameCheques game("cheques");
    std::set<uint32_t> found;
    for (uint32_t ms = 1000; ms < 60000 && found.size() < 7; ms += 977) {
      ClockAt(ms);
      game.Load();
      for (const auto& pair : game.pairs) found.insert(pair[0]->tint);
    }
    ASSERT_EQ(found.size(), 7u) << "the game's tints were not all seen";
    const std::vector<uint32_t> tints(found.begin(), found.end());
    // Only the lowest pair left on the pile, so it is the top pair, drawn at the top's shade.
    game.removed = CMinigameCheques::kPairs - 1;
    game.fade = 1.0f;
    game.bottom.sprite = nullptr;
    ChequeRecord& cheque = *game.pairs[0][0];
    cheque.x = 100, cheque.y = 100, cheque.mirrored = 0;
    game.pairs[0][1]->x = 500, game.pairs[0][1]->y = 400;
    for (int k = 0; k < 9; ++k) {
      CSprite* s = game.sprites[k + 1];
      ASSERT_NE(s, nullptr);
      cheque.sprite = s;
      for (const int marked : {0, 1}) {
        cheque.marked = marked;
        std::vector<SightShot> looks;
        for (uint32_t t : tints) {
          cheque.tint = t;
          ClearScreen();
          game.Draw(1.0f);
          looks.push_back(TakeSightShot());
        }
        for (size_t a = 0; a < tints.size(); ++a)
          for (size_t b = a + 1; b < tints.size(); ++b) {
            int apart = 0;
            for (int y = 100; y < 100 + s->height; ++y)
              for (int x = 100; x < 100 + s->width; ++x) apart += SightDistance(looks[a].at(x, y), looks[b].at(x, y)) >= kApart;
            EXPECT_GE(apart * 100, kShare * s->width * s->height)
                << "cheque " << k + 1 << (marked ? " marked" : " at rest") << ": tints " << std::hex << tints[a] << " and "
                << tints[b] << std::dec << " differ in only " << apart * 100 / (s->width * s->height) << "% of it";
          }
      }
    }
  }
  LeaveSample();
}

// Each gear pin shows on the board the size of gear the game's win rule wants there: round the
// pin the board changes clearly at the rim of that gear's teeth, and not at the rim of any
// other size.
TEST_F(SampleCuesTest, GearPinsShowTheSizeTheyTake) {
  if (!EnterSample("data\\l1_2\\minigame02\\back.jpg")) GTEST_SKIP() << "no sample gears";
  {
    CMinigameGears game("gears");
    game.Load();
    // The reach of each size's teeth, measured on its picture (square frames) drawn alone.
    double reach[4] = {};
    for (int s = 0; s < 4; ++s) {
      CSprite* gear = game.sprites[3 + s];
      ASSERT_NE(gear, nullptr);
      const int side = gear->width;
      ClearScreen();
      grDrawSprite(400 - side / 2, 300 - side / 2, gear, 0);
      const SightShot shot = TakeSightShot();
      for (int y = 300 - side / 2; y < 300 + side / 2; ++y)
        for (int x = 400 - side / 2; x < 400 + side / 2; ++x)
          if (CueLuma(shot.at(x, y)) > 40) reach[s] = std::max(reach[s], std::hypot(x - 400.0, y - 300.0));
      ASSERT_GT(reach[s], 10.0) << "size " << s;
    }
    ClearScreen();
    grDrawSprite(0, 0, game.sprites[0], 0);
    const SightShot board = TakeSightShot();
    for (int p = 0; p < CMinigameGears::kPins; ++p) {
      const GearPin& pin = game.pins[p];
      for (int s = 0; s < 4; ++s) {
        // Rays from the pin, each probing the board just inside and just outside that reach
        // (those leaving the screen are left out).
        int rays = 0, edge = 0;
        for (int k = 0; k < 120; ++k) {
          const double a = k * 2 * M_PI / 120, c = std::cos(a), sn = std::sin(a);
          const int ix = int(std::lround(pin.x + (reach[s] - 3) * c)), iy = int(std::lround(pin.y + (reach[s] - 3) * sn));
          const int ox = int(std::lround(pin.x + (reach[s] + 4) * c)), oy = int(std::lround(pin.y + (reach[s] + 4) * sn));
          if (ox < 0 || oy < 0 || ox >= 800 || oy >= 600) continue;
          ++rays;
          edge += SightDistance(board.at(ix, iy), board.at(ox, oy)) > 40;
        }
        if (s == pin.requiredSize) {
          EXPECT_GE(edge * 100, 80 * rays) << "pin " << p << " shows no rim where its gear of size " << s << " reaches";
        } else {
          EXPECT_LE(edge * 100, 25 * rays) << "pin " << p << " (size " << pin.requiredSize << ") shows a rim of size " << s;
        }
      }
    }
  }
  LeaveSample();
}

// The wallpaper: a piece lying in a slot leaves the slot's picture in sight round it, the slot's
// picture is about as bright as the piece, and of all pieces the slot's own continues that
// picture best across the piece's edge, so a wrong drop shows at a glance.
TEST_F(SampleCuesTest, WallpaperPieceAndSlotCompareAtAGlance) {
  if (!EnterSample("data\\l9_2\\minigame1\\cut.ini")) GTEST_SKIP() << "no sample wallpaper";
  {
    constexpr int kPieces = CAnimalWallPaperMinigame::kPieces;
    CAnimalWallPaperMinigame game("wall");
    game.Load();
    for (int i = 0; i < kPieces; ++i) ASSERT_TRUE(game.pictures[i] && game.pictures[i]->sprite) << "piece " << i + 1;
    const int pw = game.pictures[0]->sprite->width, ph = game.pictures[0]->sprite->height;
    // Where the game draws a piece's picture within its cell.
    constexpr int kInsetX = 13, kInsetY = 11;
    game.order.count = 0;
    ClearScreen();
    game.Draw(1.0f);
    const SightShot empty = TakeSightShot();
    for (int i = 0; i < kPieces; ++i) game.order.Add(i);
    // How far piece pixels at the edge of a picture rectangle at (l, t) are from the slot's
    // pixels just outside them, the slot's brought up to the pieces' brightness (times
    // lift): the mean of the largest channel difference.
    const auto misfit = [&](const SightShot& shot, int l, int t, double lift) {
      long sum = 0, count = 0;
      const auto pair = [&](int x, int y, int ox, int oy) {
        const uint32_t in = shot.at(x, y), out = shot.at(ox, oy);
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(CueChannel(in, c) - int(std::lround(CueChannel(out, c) * lift))));
        sum += d, ++count;
      };
      for (int x = l; x < l + pw; ++x) pair(x, t, x, t - 1), pair(x, t + ph - 1, x, t + ph);
      for (int y = t; y < t + ph; ++y) pair(l, y, l - 1, y), pair(l + pw - 1, y, l + pw, y);
      return double(sum) / double(count);
    };
    // misfits[s][i]: how far piece i lying in slot s is from continuing the slot's picture.
    std::vector<std::vector<double>> misfits(kPieces, std::vector<double>(kPieces, 0.0));
    std::vector<double> lift(kPieces, 1.0);
    for (int shift = 0; shift < kPieces; ++shift) {
      for (int i = 0; i < kPieces; ++i) {
        const WallPaperCell& slot = game.slots[(i + shift) % kPieces];
        game.pieces[i].x = slot.x, game.pieces[i].y = slot.y, game.pieces[i].link = -1;
      }
      ClearScreen();
      game.Draw(1.0f);
      const SightShot shot = TakeSightShot();
      for (int i = 0; i < kPieces; ++i) {
        const int s = (i + shift) % kPieces;
        const WallPaperCell& slot = game.slots[s];
        const int l = slot.x + kInsetX, t = slot.y + kInsetY;
        if (shift == 0) {
          // Round the picture the slot stays in sight; inside it the slot is about as bright.
          int margin = 0, kept = 0;
          long slotLuma = 0, pieceLuma = 0;
          for (int y = slot.y; y < slot.y + slot.height; ++y)
            for (int x = slot.x; x < slot.x + slot.width; ++x) {
              if (x >= l && x < l + pw && y >= t && y < t + ph) {
                slotLuma += CueLuma(empty.at(x, y)), pieceLuma += CueLuma(shot.at(x, y));
                continue;
              }
              ++margin;
              kept += SightDistance(shot.at(x, y), empty.at(x, y)) <= 24;
            }
          EXPECT_GE(kept * 10, margin * 6) << "piece " << i + 1 << " in its slot hides the slot round it";
          EXPECT_GE(slotLuma * 10, pieceLuma * 6) << "slot " << s << " is much darker than its piece";
          lift[size_t(s)] = slotLuma > 0 ? double(pieceLuma) / double(slotLuma) : 1.0;
        }
        misfits[size_t(s)][size_t(i)] = misfit(shot, l, t, lift[size_t(s)]);
      }
    }
    for (int s = 0; s < kPieces; ++s) {
      const auto best = std::min_element(misfits[size_t(s)].begin(), misfits[size_t(s)].end());
      EXPECT_EQ(best - misfits[size_t(s)].begin(), s)
          << "slot " << s << ": piece " << best - misfits[size_t(s)].begin() + 1 << " continues it best (misfit " << *best
          << " against its own " << misfits[size_t(s)][size_t(s)] << ")";
    }
  }
  LeaveSample();
}

}  // namespace
