// The sample game's cues as a player reads them, drawn by the engine where each game draws them:
// the cargo deck's slide arrows point away from the crate they push, a filled ring-toss basket
// takes the bumpers of its rim along when it fades, a touched saucepan peg lights up as a dot
// like the peg it is, each placed object shows centred on the spot where a drop counts, and the
// placing games' hover card shows the whole scene above the panel with every place and the
// whole spot of its object inside its frame.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/mg_content.h"
#include "first_fixture.h"
#include "sample_sight_support.h"
#include "graphics/gr.h"
#include "graphics/sprite.h"
#include "minigames/first/sokoban.h"
#include "minigames/second/drop_circle.h"
#include "minigames/second/magnate_office.h"
#include "minigames/second/saucepans.h"
#include "platform/file.h"
#include "platform/ini.h"

namespace {

// The spread of a pixel's channels: large for a coloured mark, small for greys.
int CuesSpread(uint32_t p) {
  int hi = 0, lo = 255;
  for (int shift : {0, 8, 16}) hi = std::max(hi, int((p >> shift) & 0xFF)), lo = std::min(lo, int((p >> shift) & 0xFF));
  return hi - lo;
}

struct CuesRect {
  int left = 800, top = 600, right = -1, bottom = -1;  // inclusive
};

// Where a picture drawn at (x, y) shows: the bounds of its non-black pixels on a black screen.
CuesRect ShownBounds(CSprite* s, int x, int y) {
  grFillRect(0, 0, 800, 600, 0xFF000000u);
  grDrawSprite(x, y, s, 0);
  const SightShot shot = TakeSightShot();
  CuesRect r;
  for (int py = 0; py < 600; ++py)
    for (int px = 0; px < 800; ++px)
      if (shot.at(px, py) != 0)
        r.left = std::min(r.left, px), r.top = std::min(r.top, py), r.right = std::max(r.right, px),
        r.bottom = std::max(r.bottom, py);
  return r;
}

class SightCuesATest : public SampleSightFixture {};

// The cargo deck: every arrow shown beside a selected crate ends in a point away from it, so it
// shows the way the crate slides: its last row or column away from the crate is narrower than
// its first beside the crate (the arrow being what its picture changes in the drawn game).
TEST_F(SightCuesATest, DeckArrowsPointAwayFromTheCrate) {
  if (!EnterSample("data\\l6\\minigame1\\Arrow_up_n.tga")) GTEST_SKIP() << "no sample cargo deck";
  {
    CMinigameSokoban game("deck");
    game.Load();
    game.fade = 1.0f;
    bool seen[4] = {};
    for (int piece = 0; piece < game.pieces.GetSize(); ++piece) {
      game.selected = piece;
      ClearScreen();
      game.Draw(1.0f);
      const SightShot shot = TakeSightShot();
      for (int d = 0; d < 4; ++d) {
        int x = 0, y = 0, w = 0, h = 0;
        if (!game.ArrowBox(d, x, y, w, h)) continue;
        seen[d] = true;
        // The game drawn without this arrow's picture: the arrow is what differs.
        CSprite* arrow = game.sprites[1 + d];
        game.sprites[1 + d] = nullptr;
        ClearScreen();
        game.Draw(1.0f);
        const SightShot bare = TakeSightShot();
        game.sprites[1 + d] = arrow;
        // Row k of the arrow counted from the crate (k = 0 beside it), and its arrow pixels.
        const bool vertical = d == 0 || d == 2;
        const int rows = vertical ? h : w, across = vertical ? w : h;
        const auto width = [&](int k) {
          int n = 0;
          for (int i = 0; i < across; ++i) {
            const int px = vertical ? x + i : (d == 1 ? x + k : x + w - 1 - k);
            const int py = vertical ? (d == 2 ? y + k : y + h - 1 - k) : y + i;
            n += SightDistance(shot.at(px, py), bare.at(px, py)) > 48;
          }
          return n;
        };
        int nearK = 0, farK = rows - 1;
        while (nearK < rows && width(nearK) == 0) ++nearK;
        while (farK >= 0 && width(farK) == 0) --farK;
        ASSERT_LT(nearK, farK) << "piece " << piece << " shows no arrow " << d;
        EXPECT_LT(width(farK), width(nearK)) << "piece " << piece << ": arrow " << d << " points back at the crate";
      }
    }
    for (int d = 0; d < 4; ++d) EXPECT_TRUE(seen[d]) << "no crate shows arrow " << d;
  }
  LeaveSample();
}

// The ring toss: the bumpers of a basket's rim, which the game bounces on while the basket is
// open, show while it stands, and once a ring fills it and it has faded (the game drops its rim
// pegs) no bumper is left where the rim was.
TEST_F(SightCuesATest, RingTossFilledBasketTakesItsRimAlong) {
  if (!EnterSample("data\\l15\\minigame2\\back.jpg")) GTEST_SKIP() << "no sample ring toss";
  for (int b = 0; b < CMinigameDropCircle::kCatchers; ++b) {
    SCOPED_TRACE("basket " + std::to_string(b));
    CMinigameDropCircle game("rings");
    game.Load();
    // The rim pegs of the basket: the pegs the board does not draw, nearest to this basket.
    std::vector<DropPeg> rim;
    for (int p = 0; p < game.PegCount(); ++p) {
      if (game.pegVisible[p]) continue;
      int nearest = 0;
      for (int c = 1; c < game.catcherCount; ++c)
        if (std::hypot(game.pegs[p].x - game.catcherX[c], game.pegs[p].y - game.catcherY[c]) <
            std::hypot(game.pegs[p].x - game.catcherX[nearest], game.pegs[p].y - game.catcherY[nearest]))
          nearest = c;
      if (nearest == b) rim.push_back(game.pegs[p]);
    }
    ASSERT_FALSE(rim.empty());
    // The largest step in brightness from inside a rim peg's disc to just outside it.
    const float r = game.pegRadius;
    const auto edge = [&](const SightShot& shot, const DropPeg& peg) {
      int most = -765;
      for (int a = 0; a < 8; ++a) {
        const double c = std::cos(a * 0.785398), s = std::sin(a * 0.785398);
        if (peg.y + s * (r + 5) > 599) continue;  // below the board
        most = std::max(most, shot.brightness(peg.x + c * (r + 5), peg.y + s * (r + 5)) -
                                  shot.brightness(peg.x + c * (r - 2), peg.y + s * (r - 2)));
      }
      return most;
    };
    const auto drawn = [&] {
      for (float& g : game.pegGlow) g = 0.0f;
      ClearScreen();
      game.Draw(1.0f);
      return TakeSightShot();
    };
    const SightShot open = drawn();
    for (const DropPeg& peg : rim) EXPECT_GT(edge(open, peg), 120) << "no bumper shows at " << peg.x << ", " << peg.y;
    // A ring falling into the basket's middle.
    game.state = 3;
    game.ringX = game.catcherX[b], game.ringY = game.catcherY[b] - 20.0f;
    game.vx = game.vy = 0.0f;
    game.Update(0.001f);
    ASSERT_LT(game.catchRadius[b], 0.0f) << "the ring was not caught";
    for (int i = 0; i < 200 && game.catcherAlpha[b] > 0.0f; ++i) game.Update(0.025f);
    ASSERT_EQ(game.catcherAlpha[b], 0.0f);
    const SightShot filled = drawn();
    for (const DropPeg& peg : rim)
      EXPECT_LT(edge(filled, peg), 40) << "a bumper stays at " << peg.x << ", " << peg.y << " after its basket went";
  }
  LeaveSample();
}

// The saucepans: a peg lit by a touch (and every peg as the game opens, behind its rules) shows
// as a dot hardly larger than the unlit peg, not as a shape of its own.
TEST_F(SightCuesATest, SaucepanPegsLookAlikeLitAndUnlit) {
  if (!EnterSample("data\\l9_1\\minigame01\\spiral.tga")) GTEST_SKIP() << "no sample saucepans";
  {
    CMinigameSaucepans game("pans");
    game.Load();
    game.closingTimer = 4.5f;
    ClearScreen();
    grDrawSprite(0, 0, game.GetSprite(0), 0);
    const SightShot board = TakeSightShot();
    const auto drawn = [&](float glow) {
      for (float& g : game.pegGlow) g = glow;
      ClearScreen();
      game.Draw(1.0f);
      return TakeSightShot();
    };
    const SightShot lit = drawn(1.0f), unlit = drawn(0.0f);
    // The width of what the game draws over the board round a peg.
    const auto spread = [&](const SightShot& shot, const DropPeg& peg) {
      int left = 800, right = -1;
      for (int y = int(peg.y) - 30; y <= int(peg.y) + 30; ++y)
        for (int x = int(peg.x) - 30; x <= int(peg.x) + 30; ++x)
          if (SightDistance(shot.at(x, y), board.at(x, y)) > 24) left = std::min(left, x), right = std::max(right, x);
      return right - left + 1;
    };
    int checked = 0;
    for (int p = 0; p < game.PegCount(); ++p) {
      const DropPeg& peg = game.pegs[p];
      // Pegs clear of the rings at the top, the saucepans below and each other.
      bool alone = peg.y > 70 && peg.y < 420 && peg.x > 30 && peg.x < 620;
      for (int q = 0; q < game.PegCount() && alone; ++q)
        alone = q == p || std::hypot(peg.x - game.pegs[q].x, peg.y - game.pegs[q].y) > 62;
      if (!alone) continue;
      ++checked;
      EXPECT_LE(spread(lit, peg), spread(unlit, peg) + 6) << "peg " << p << " lit shows as something else";
    }
    EXPECT_GT(checked, 5);
  }
  LeaveSample();
}

// The two placing games: each object, once placed, shows as a box the scene outlines, centred on
// the point a drop is measured against, and a click in the middle of that outline places it.
TEST_F(SightCuesATest, PlacedObjectsCentreOnWhereTheirDropCounts) {
  if (!EnterSample("data\\l9_2\\minigame2\\back.jpg")) GTEST_SKIP() << "no sample placing scenes";
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which ? "sea-wolf exam" : "magnate's office");
    std::unique_ptr<CMinigameMagnateOffice> game(which ? new CMinigameSeaWolfExamination("sea")
                                                       : new CMinigameMagnateOffice("office"));
    game->Load();
    ClearScreen();
    grDrawSprite(0, 0, game->background, 0);
    const SightShot scene = TakeSightShot();
    for (int k = 0; k < game->objects.count; ++k) {
      PlaceObjectDesc& o = game->objects[k];
      ASSERT_NE(o.picture, nullptr);
      const CuesRect shown = ShownBounds(o.picture, o.pictureX, o.pictureY);
      ASSERT_GE(shown.right, shown.left) << "object " << k << " shows nothing";
      // The scene outlines the box (light grey, 200).
      int edge = 0, outlined = 0;
      for (int y = shown.top; y <= shown.bottom; ++y)
        for (int x = shown.left; x <= shown.right; ++x)
          if (x == shown.left || x == shown.right || y == shown.top || y == shown.bottom)
            ++edge, outlined += SightDistance(scene.at(x, y), 0xC8C8C8) <= 40;
      EXPECT_GE(outlined * 10, edge * 9) << "the scene does not outline object " << k;
      const double mx = (shown.left + shown.right + 1) / 2.0, my = (shown.top + shown.bottom + 1) / 2.0;
      EXPECT_LE(std::hypot(mx - o.targetX, my - o.targetY), 2.0)
          << "object " << k << " shows round " << mx << ", " << my << ", its drop counts round " << o.targetX << ", "
          << o.targetY;
      // Carried from its icon and dropped in the middle of its outline, it is placed.
      game->state = 2;
      game->OnMouseMove(0, At(o.iconX + game->iconBox / 2, o.iconY + game->iconBox / 2));
      game->OnKeyDown(1, 0);
      ASSERT_EQ(game->carried, k);
      game->OnMouseMove(0, At(int(mx), int(my)));
      game->OnKeyDown(1, 0);
      EXPECT_EQ(o.state, 3) << "a click in the middle of the outline of object " << k << " does not place it";
      if (game->carried >= 0) game->OnKeyDown(UI_KEY_MOUSE_RIGHT, 0);
    }
  }
  LeaveSample();
}

// The placing games' hover card: the scene above the panel (to y 500, left of the side panel)
// drawn small inside the card's frame. Every place's outline shows whole inside the frame, the
// lowest ones too, and the object's spot (where a drop counts, in the scene) shows whole: no
// card pixel well inside the spot shows the frame or the plain scene.
TEST_F(SightCuesATest, PlacingCardsShowTheWholeSceneAboveThePanel) {
  if (!EnterSample("data\\l6\\minigame2\\rope_hint.tga")) GTEST_SKIP() << "no sample placing scenes";
  constexpr double kInnerW = kPlacingCardW - 2 * kPlacingCardFrame, kInnerH = kPlacingCardH - 2 * kPlacingCardFrame;
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which ? "sea-wolf exam" : "magnate's office");
    std::unique_ptr<CMinigameMagnateOffice> game(which ? new CMinigameSeaWolfExamination("sea")
                                                       : new CMinigameMagnateOffice("office"));
    game->Load();
    game->state = 2;
    std::vector<CuesRect> places;
    for (int j = 0; j < game->objects.count; ++j)
      places.push_back(ShownBounds(game->objects[j].picture, game->objects[j].pictureX, game->objects[j].pictureY));
    for (int k = 0; k < game->objects.count; ++k) {
      PlaceObjectDesc& o = game->objects[k];
      for (int j = 0; j < game->objects.count; ++j) game->objects[j].hintState = 1;
      ClearScreen();
      game->Draw(1.0f);
      const SightShot without = TakeSightShot();
      o.hintState = 4;
      ClearScreen();
      game->Draw(1.0f);
      const SightShot with = TakeSightShot();
      CuesRect card;
      for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
          if (with.at(x, y) != without.at(x, y))
            card.left = std::min(card.left, x), card.top = std::min(card.top, y), card.right = std::max(card.right, x),
            card.bottom = std::max(card.bottom, y);
      ASSERT_EQ(card.right - card.left + 1, kPlacingCardW) << "object " << k;
      ASSERT_EQ(card.bottom - card.top + 1, kPlacingCardH) << "object " << k;
      const auto cardX = [&](double sx) { return card.left + kPlacingCardFrame + int(sx * kInnerW / kPlacingSceneW); };
      const auto cardY = [&](double sy) { return card.top + kPlacingCardFrame + int(sy * kInnerH / kPlacingSceneH); };
      for (int j = 0; j < game->objects.count; ++j) {
        const int l = cardX(places[j].left), t = cardY(places[j].top);
        const int r = cardX(places[j].right), b = cardY(places[j].bottom);
        EXPECT_TRUE(l >= card.left + kPlacingCardFrame && r <= card.right - kPlacingCardFrame &&
                    t >= card.top + kPlacingCardFrame && b <= card.bottom - kPlacingCardFrame)
            << "the card of object " << k << " cuts off the place of object " << j;
        int outline = 0, shown = 0;
        for (int y = t; y <= b; ++y)
          for (int x = l; x <= r; ++x)
            if (x == l || x == r || y == t || y == b) ++outline, shown += SightDistance(with.at(x, y), 0xC8C8C8) <= 16;
        EXPECT_EQ(shown, outline) << "the card of object " << k << " hides part of the place of object " << j;
      }
      // The spot: card pixels whose middle lies a card pixel inside the snap circle, in the scene
      // above the panel (a click beyond it lands on a panel).
      const double inside = game->snapDistance - kPlacingSceneW / kInnerW;
      int spot = 0, plain = 0;
      for (int y = card.top; y <= card.bottom; ++y)
        for (int x = card.left; x <= card.right; ++x) {
          const double sx = (x + 0.5 - card.left - kPlacingCardFrame) * kPlacingSceneW / kInnerW;
          const double sy = (y + 0.5 - card.top - kPlacingCardFrame) * kPlacingSceneH / kInnerH;
          if (std::hypot(sx - o.targetX, sy - o.targetY) > inside || sx >= kPlacingSceneW || sy >= kPlacingSceneH) continue;
          ++spot;
          const uint32_t p = with.at(x, y);
          plain += CuesSpread(p) <= 100 && SightDistance(p, 0xC8C8C8) > 16;
        }
      EXPECT_GT(spot, 20) << "object " << k;
      EXPECT_EQ(plain, 0) << "the spot of object " << k << " is hidden on its card";
    }
  }
  LeaveSample();
}

}  // namespace
