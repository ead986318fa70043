// The sample game's level-7 jigsaw played through its own input: every piece is taken from
// the tray, turned upright with the right button and put down on its place until the puzzle
// is won. Every turning jigsaw of the sample keeps its tray pieces on the screen and draws its
// quarter-turned pieces inside their boxes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "graphics/gr.h"
#include "graphics/sprite.h"
#include "jigsaw_fixture.h"
#include "minigames/framework/jigsaw.h"
#include "platform/file.h"
#include "platform/ini.h"

namespace {

using JigsawSampleTest = JigsawTest;

TEST_F(JigsawSampleTest, SamplePuzzleIsSolvedByHand) {
  const char* sample = std::getenv("GAME_SAMPLE_DIR");
  if (!sample || chdir(sample) != 0) GTEST_SKIP() << "no sample folder";
  iniCacheFree();
  if (!fileExists("data\\l07\\mini_game\\koord.ini")) {
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    GTEST_SKIP() << "the sample has no level-7 jigsaw";
  }
  {
    CMiniGamePlasmatronPuzzle game("Plasma");
    game.Load();
    jigsawStartPlay(game);
    for (int round = 0; round < 200 && !game.won; ++round) {
      // Press on the topmost loose piece, at the centre of its box.
      int target = -1;
      for (int i = game.pieces.GetSize() - 1; i >= 0 && target < 0; --i) {
        if (game.pieces[i]->state != 2) target = i;
      }
      if (target < 0) {
        game.Update(0.025f);
        continue;
      }
      CMiniGamePuzzleElement* p = game.pieces[target];
      const Point2f c = game.GetBoxCentre(p->spriteIndex, p->rotation, p->x, p->y);
      game.OnMouseMove(0, jigsawPack(int(c.x), int(c.y)));
      game.OnKeyDown(1, jigsawPack(int(c.x), int(c.y)));
      ASSERT_GE(game.heldPiece, 0) << "round " << round;
      CMiniGamePuzzleElement* held = game.pieces[game.heldPiece];
      while (held->rotation != 0) game.OnKeyDown(2, jigsawPack(int(c.x), int(c.y)));
      const Point2f place = game.places[held->spriteIndex - 2];
      const int x = int(place.x) + 20, y = int(place.y) + 50;  // the box centre in place
      game.OnMouseMove(0, jigsawPack(x, y));
      game.OnKeyDown(1, jigsawPack(x, y));
      ASSERT_EQ(held->state, 2) << "round " << round;
      game.Update(0.025f);
    }
    EXPECT_EQ(game.won, 1);
    EXPECT_EQ(SoundCount("mg08_2_set"), 22);
    game.Draw(1.0f);
  }
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
}

// Pixels of the screen around (cx, cy) that are not black, in a 256 x 256 window, drawn after
// the screen was cleared; counted inside the box [l, r) x [t, b) and outside it.
struct Coverage {
  int inside = 0, outside = 0;
};

Coverage CoverageAround(int cx, int cy, int l, int t, int r, int b) {
  Coverage c;
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  grLockSurface(s);
  for (int y = cy - 128; y < cy + 128; ++y)
    for (int x = cx - 128; x < cx + 128; ++x) {
      if (s->pixels[size_t(y) * size_t(s->pitch / 2) + size_t(x)] == 0) continue;
      (x >= l && x < r && y >= t && y < b ? c.inside : c.outside) += 1;
    }
  grUnlockSurface(s);
  return c;
}

TEST_F(JigsawSampleTest, TurningJigsawsKeepTheirPiecesInTheTrayAndInTheirBoxes) {
  const char* sample = std::getenv("GAME_SAMPLE_DIR");
  if (!sample || chdir(sample) != 0) GTEST_SKIP() << "no sample folder";
  iniCacheFree();
  constexpr sMaterial kPiece{4, 4, 1, 30};
  for (const SampleJigsaw& j : sampleJigsaws()) {
    SCOPED_TRACE(j.layout);
    ASSERT_TRUE(fileExists(j.layout));
    std::unique_ptr<CMiniGamePlasmatronPuzzle> game(j.make());
    // Several loads, each with new tray places and turns.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      jigsawSetClock(seed * 7919u);
      game->Load();
      ASSERT_GT(game->pieces.GetSize(), 0);
      for (CMiniGamePuzzleElement* p : game->pieces) {
        CSprite* s = game->GetPieceSprite(p->spriteIndex);
        ASSERT_NE(s, nullptr);
        const Point2f box = game->boxes[p->spriteIndex - 2];
        const JigsawTurnedSizes z = jigsawTurnedSizes(float(s->width), float(s->height), box.x, box.y, p->rotation);
        const float l = p->x - z.sw / 2 + z.offX, t = p->y - z.sh / 2 + z.offY;
        EXPECT_TRUE(l >= 0 && t >= 0 && l + z.kw <= 800 && t + z.kh <= 600)
            << "piece " << p->spriteIndex - 1 << " turned " << p->rotation << " lies at " << l << ", " << t;
      }
    }
    // Each piece quarter-turned both ways onto a black screen: its picture fills its box and
    // nothing shows outside it.
    for (CMiniGamePuzzleElement* p : game->pieces) {
      CSprite* s = game->GetPieceSprite(p->spriteIndex);
      const Point2f box = game->boxes[p->spriteIndex - 2];
      for (int turn : {1, 3}) {
        ClearScreen();
        grDrawQuarterTurn(kPiece, 400, 300, s->width, s->height, s, 0, 0, s->width, s->height, 0xFFFFFFFFu, 0, turn);
        const JigsawTurnedSizes z = jigsawTurnedSizes(float(s->width), float(s->height), box.x, box.y, turn);
        const int l = 400 - s->height / 2 + int(z.offX), t = 300 - s->width / 2 + int(z.offY);
        const Coverage c = CoverageAround(400, 300, l, t, l + int(z.kw), t + int(z.kh));
        EXPECT_EQ(c.outside, 0) << "piece " << p->spriteIndex - 1 << " turn " << turn;
        EXPECT_GE(c.inside, int(z.kw * z.kh * 0.9f)) << "piece " << p->spriteIndex - 1 << " turn " << turn;
      }
    }
  }
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
}

}  // namespace
