// The jigsaw engine (the level-7 puzzle): load and tray deal, geometry of turned pieces,
// picking through turned masks, turning, snapping, the states from play to closed, reload,
// missing data and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "jigsaw_fixture.h"
#include "graphics/gr.h"
#include "minigames/framework/jigsaw.h"
#include "platform/timer.h"
#include "scene/interface_button.h"
#include "world/trigger_system.h"

namespace {

const JigsawDataPaths kL07{
    "data/l07/mini_game/7_mini_back.jpg", "data/l07/mini_game/7_mini_interface.jpg",
    "data/l07/mini_game/koord.ini",      "7_sp_%02i",
    "data/l07/mini_game/7_sp_%02i.tga",  "data/l07/mini_game/7_sp_%02i.raw",
};

// Images 60 x 50 with a 50 x 40 box; places on a 10-column grid of the board.
std::vector<JigsawPieceData> l07Pieces() {
  std::vector<JigsawPieceData> v;
  for (int i = 0; i < 22; ++i) v.push_back({10 + 60 * (i % 10), 10 + 70 * (i / 10), 50, 40, 60, 50});
  return v;
}

class JigsawEngineTest : public JigsawTest {
 protected:
  void SetUp() override {
    JigsawTest::SetUp();
    if (HasFatalFailure()) return;
    WriteJigsaw(kL07, l07Pieces(), [](int, int x, int y) { return x < 10 && y < 10; });
    game = new CMiniGamePlasmatronPuzzle("Plasma");
    game->Load();
  }
  void TearDown() override {
    delete game;
    JigsawTest::TearDown();
  }
  // Puts the piece of that sprite index loose at (x, y) with a turn and makes it carried.
  CMiniGamePuzzleElement* Hold(int spriteIndex, float x, float y, int rotation) {
    CMiniGamePuzzleElement* p = jigsawPieceBySprite(*game, spriteIndex);
    p->x = x;
    p->y = y;
    p->rotation = rotation;
    game->heldPiece = jigsawPieceIndex(*game, spriteIndex);
    return p;
  }
  CMiniGamePlasmatronPuzzle* game = nullptr;
};

TEST_F(JigsawEngineTest, LoadDealsEveryPieceIntoTheTray) {
  EXPECT_EQ(game->pieceCount, 22);
  ASSERT_EQ(game->pieces.GetSize(), 22);
  ASSERT_EQ(game->sprites.GetSize(), 24);
  ASSERT_EQ(game->places.GetSize(), 22);
  EXPECT_EQ(game->places[13].x, 10.0f + 60 * 3);
  EXPECT_EQ(game->places[13].y, 80.0f);
  EXPECT_EQ(game->boxes[13].x, 50.0f);
  EXPECT_NE(game->GetPieceSprite(0), nullptr);
  EXPECT_NE(game->GetPieceSprite(1), nullptr);
  std::set<int> seen;
  for (CMiniGamePuzzleElement* p : game->pieces) {
    seen.insert(p->spriteIndex);
    EXPECT_EQ(p->state, 0);
    EXPECT_GE(p->rotation, 0);
    EXPECT_LE(p->rotation, 3);
    EXPECT_NE(game->GetPieceMask(p->spriteIndex), nullptr);
    // The box lies inside the tray strip x 23 .. 631, y 440 .. 582.
    Point2f c = game->GetBoxCentre(p->spriteIndex, p->rotation, p->x, p->y);
    const float kw = (p->rotation & 1) ? 40.0f : 50.0f, kh = (p->rotation & 1) ? 50.0f : 40.0f;
    EXPECT_GE(c.x - kw / 2, 23.0f);
    EXPECT_LE(c.x + kw / 2, 631.0f);
    EXPECT_GE(c.y - kh / 2, 440.0f);
    EXPECT_LE(c.y + kh / 2, 582.0f);
  }
  EXPECT_EQ(seen.size(), 22u);
  EXPECT_EQ(*seen.begin(), 2);
  EXPECT_EQ(*seen.rbegin(), 23);
}

TEST_F(JigsawEngineTest, DealFollowsTheClockSeededGenerator) {
  // The same clock value gives the same deal: turns, tray spots and order.
  CRandom r;
  r.setSeed(uint32_t(int(timerGetTime())));
  std::vector<std::pair<int, Point2f>> expected;
  for (int s = 2; s <= 23; ++s) {
    int turn = (r.randNext() * 4) >> 15;
    JigsawTurnedSizes z = jigsawTurnedSizes(60, 50, 50, 40, turn);
    expected.push_back({turn, jigsawTrayCentre(r, z)});
  }
  std::vector<int> order;
  for (int s = 2; s <= 23; ++s) order.push_back(s);
  for (int k = 0; k < 100; ++k) {
    int i = (r.randNext() * 22) >> 15, j = (r.randNext() * 22) >> 15;
    if (i != j) std::swap(order[size_t(i)], order[size_t(j)]);
  }
  game->Load();
  for (int i = 0; i < 22; ++i) {
    const CMiniGamePuzzleElement* p = game->pieces[i];
    EXPECT_EQ(p->spriteIndex, order[size_t(i)]);
    const auto& e = expected[size_t(p->spriteIndex - 2)];
    EXPECT_EQ(p->rotation, e.first);
    EXPECT_FLOAT_EQ(p->x, e.second.x);
    EXPECT_FLOAT_EQ(p->y, e.second.y);
  }
}

TEST_F(JigsawEngineTest, TurnedGeometry) {
  // Image 60 x 50, box 50 x 40 (sprite index 2), image centred at (100, 100).
  struct Case {
    int turn;
    float boxX, boxY;
  };
  const Case cases[] = {{0, 95, 95}, {1, 95, 105}, {2, 105, 105}, {3, 105, 95}};
  for (const Case& c : cases) {
    Point2f b = game->GetBoxCentre(2, c.turn, 100, 100);
    EXPECT_FLOAT_EQ(b.x, c.boxX) << c.turn;
    EXPECT_FLOAT_EQ(b.y, c.boxY) << c.turn;
    // Carrying puts the box centre under the cursor: the inverse of GetBoxCentre.
    Point2f img = game->GetClampedSpriteCentre(2, c.turn, c.boxX, c.boxY);
    EXPECT_FLOAT_EQ(img.x, 100.0f) << c.turn;
    EXPECT_FLOAT_EQ(img.y, 100.0f) << c.turn;
  }
  // Missing sprite and koord entry: 100 x 100.
  Point2f m = game->GetBoxCentre(99, 1, 300, 300);
  EXPECT_FLOAT_EQ(m.x, 300.0f);
  EXPECT_FLOAT_EQ(m.y, 300.0f);
}

TEST_F(JigsawEngineTest, CarriedBoxStaysInsideThePlayArea) {
  struct Case {
    int cx, cy, turn;
    float boxL, boxT;  // expected top-left of the box
  };
  const Case cases[] = {
      {-100, -100, 0, 0, 0}, {2000, 2000, 0, 600, 560}, {-100, 2000, 1, 0, 550}, {2000, -100, 3, 610, 0},
      {300, 300, 2, 275, 280},
  };
  for (const Case& c : cases) {
    Hold(2, 300, 500, c.turn);
    game->OnMouseMove(0, jigsawPack(c.cx, c.cy));
    const CMiniGamePuzzleElement* p = jigsawPieceBySprite(*game, 2);
    Point2f b = game->GetBoxCentre(2, c.turn, p->x, p->y);
    const float kw = (c.turn & 1) ? 40.0f : 50.0f, kh = (c.turn & 1) ? 50.0f : 40.0f;
    EXPECT_FLOAT_EQ(b.x - kw / 2, c.boxL) << c.cx << "," << c.cy;
    EXPECT_FLOAT_EQ(b.y - kh / 2, c.boxT) << c.cx << "," << c.cy;
  }
}

TEST_F(JigsawEngineTest, HitTestFollowsTheTurnedMask) {
  // The mask has a 10 x 10 hole at the image's top-left; the footprint of a piece at
  // (300, 300) is 60 x 50 unturned and 50 x 60 for turns 1 and 3.
  struct Case {
    int turn, x, y;
    bool hit;
  };
  const Case cases[] = {
      {0, 272, 277, false}, {0, 328, 277, true},  {0, 270, 300, true},  {0, 269, 300, false},
      {1, 277, 328, false}, {1, 277, 272, true},  {1, 323, 328, true},  {2, 328, 323, false},
      {2, 272, 277, true},  {3, 323, 272, false}, {3, 277, 272, true},  {3, 300, 331, false},
  };
  const int idx = jigsawPieceIndex(*game, 2);
  CMiniGamePuzzleElement* p = game->pieces[idx];
  for (const Case& c : cases) {
    p->x = 300;
    p->y = 300;
    p->rotation = c.turn;
    EXPECT_EQ(game->HitTestPiece(idx, c.x, c.y), c.hit) << c.turn << " " << c.x << "," << c.y;
  }
  p->state = 2;
  EXPECT_FALSE(game->HitTestPiece(idx, 328, 277));
  EXPECT_FALSE(game->HitTestPiece(-1, 300, 300));
  EXPECT_FALSE(game->HitTestPiece(22, 300, 300));
}

TEST_F(JigsawEngineTest, DropSnapsOnlyUnturnedAndWithinTenPixels) {
  struct Case {
    int turn, dx, dy;
    bool snaps;
  };
  const Case cases[] = {{0, 6, 8, true},   {0, 0, -10, true}, {0, 7, 8, false},
                        {0, 0, 11, false}, {1, 0, 0, false},  {2, 0, 0, false}};
  jigsawStartPlay(*game);
  const Point2f place = game->places[5];  // sprite index 7
  for (const Case& c : cases) {
    sounds.clear();
    CMiniGamePuzzleElement* p = Hold(7, 300, 500, c.turn);
    // The box centre goes under the cursor; unturned the image corner is cursor - (25, 20).
    const int cx = int(place.x) + 25 + c.dx, cy = int(place.y) + 20 + c.dy;
    game->OnKeyDown(1, jigsawPack(cx, cy));
    EXPECT_EQ(game->heldPiece, -1);
    EXPECT_EQ(p->state == 2, c.snaps) << c.turn << " " << c.dx << "," << c.dy;
    if (c.snaps) {
      EXPECT_FLOAT_EQ(p->x, place.x + 30);
      EXPECT_FLOAT_EQ(p->y, place.y + 25);
      EXPECT_EQ(SoundCount("mg08_2_set"), 1);
    } else {
      EXPECT_EQ(SoundCount("mg08_2_drop"), 1);
    }
    p->state = 0;
  }
}

TEST_F(JigsawEngineTest, RightButtonTurnsOnlyAHeldPieceInAnyState) {
  // No piece held: nothing.
  game->OnKeyDown(2, jigsawPack(300, 300));
  EXPECT_EQ(SoundCount("mg08_2_turn"), 0);
  // Held in state 0 (not playing): it turns all the same.
  CMiniGamePuzzleElement* p = Hold(3, 300, 300, 3);
  game->OnKeyDown(2, jigsawPack(300, 300));
  EXPECT_EQ(p->rotation, 0);
  EXPECT_EQ(SoundCount("mg08_2_turn"), 1);
  EXPECT_EQ(sounds.back(), "mg08_2_turn@-0.25");
  // Four turns come back to unturned, and the piece can snap again.
  jigsawStartPlay(*game);
  for (int i = 0; i < 4; ++i) game->OnKeyDown(2, jigsawPack(300, 300));
  EXPECT_EQ(p->rotation, 0);
  const Point2f place = game->places[1];
  game->OnKeyDown(1, jigsawPack(int(place.x) + 25, int(place.y) + 20));
  EXPECT_EQ(p->state, 2);
}

TEST_F(JigsawEngineTest, PickingTakesTheTopmostLoosePiece) {
  jigsawStartPlay(*game);
  const int a = 0, b = 1;
  for (int i : {a, b}) {
    game->pieces[i]->x = 300;
    game->pieces[i]->y = 300;
    game->pieces[i]->rotation = 0;
  }
  game->OnKeyDown(1, jigsawPack(310, 310));
  EXPECT_EQ(game->heldPiece, b);
  EXPECT_EQ(SoundCount("mg08_2_pickup"), 1);
  game->heldPiece = -1;
  game->pieces[b]->state = 2;  // placed pieces are no longer picked
  game->OnKeyDown(1, jigsawPack(310, 310));
  EXPECT_EQ(game->heldPiece, a);
  // Outside play a left press takes nothing.
  game->heldPiece = -1;
  game->Close();
  game->OnKeyDown(1, jigsawPack(310, 310));
  EXPECT_EQ(game->heldPiece, -1);
}

TEST_F(JigsawEngineTest, RotateButtonTurnsTheHeldPieceOrIsAnOrdinaryPick) {
  jigsawStartPlay(*game);
  ASSERT_NE(game->rotateButton, nullptr);
  game->rotateButton->fade = 1.0f;
  // A piece lies under the button (type 3 at 0, 353, 67 x 67): with nothing held it is picked.
  CMiniGamePuzzleElement* under = game->pieces[4];
  under->x = 33;
  under->y = 385;
  under->rotation = 0;
  game->OnKeyDown(1, jigsawPack(33, 385));
  EXPECT_EQ(game->heldPiece, 4);
  // Holding it, the press on the button turns it and keeps it in the hand.
  const int before = under->rotation;
  game->OnKeyDown(1, jigsawPack(20, 400));
  EXPECT_EQ(game->heldPiece, 4);
  EXPECT_EQ(under->rotation, (before + 1) % 4);
  EXPECT_EQ(game->rotateButton->pressed, 0);
  EXPECT_EQ(SoundCount("mg08_2_turn"), 1);
}

using JigsawRotateHintTest = JigsawTest;

// Every jigsaw opens with its rotate button's hint hidden while the pointer is elsewhere, also
// when opened again after the pointer last rested on the button; the pointer resting on the
// button brings the hint up.
TEST_F(JigsawRotateHintTest, HintWaitsForThePointer) {
  for (const SampleJigsaw& j : sampleJigsaws()) {
    std::unique_ptr<CMiniGamePlasmatronPuzzle> game(j.make());
    game->Load();
    jigsawStartPlay(*game);
    jigsawSteps(*game, 40);
    CInterfaceButton* button = game->rotateButton;
    ASSERT_NE(button, nullptr) << j.layout;
    EXPECT_EQ(button->hintAlpha, 0.0f) << j.layout;
    const uint32_t onButton = jigsawPack(button->hitRect[0] + 10, button->hitRect[1] + 10);
    game->OnMouseMove(0, onButton);
    jigsawSteps(*game, 40);
    EXPECT_EQ(button->hintAlpha, 1.0f) << j.layout;
    // Closed with the hint up, then opened again without a move.
    game->Close();
    for (int i = 0; i < 400 && game->state != 0; ++i) game->Update(0.025f);
    ASSERT_EQ(game->state, 0) << j.layout;
    jigsawStartPlay(*game);
    jigsawSteps(*game, 40);
    EXPECT_EQ(button->hintAlpha, 0.0f) << j.layout;
  }
}

TEST_F(JigsawEngineTest, HoverSoundWhenTheCursorComesOntoAnotherPiece) {
  jigsawStartPlay(*game);
  game->pieces[0]->x = 200;
  game->pieces[0]->y = 200;
  game->pieces[1]->x = 400;
  game->pieces[1]->y = 200;
  game->OnMouseMove(0, jigsawPack(210, 210));
  EXPECT_EQ(game->hoverPiece, 0);
  game->OnMouseMove(0, jigsawPack(212, 210));
  game->OnMouseMove(0, jigsawPack(100, 100));
  EXPECT_EQ(game->hoverPiece, -1);
  game->OnMouseMove(0, jigsawPack(410, 210));
  EXPECT_EQ(game->hoverPiece, 1);
  game->OnMouseMove(0, jigsawPack(210, 210));
  EXPECT_EQ(SoundCount("mg08_2_toggle"), 3);
}

TEST_F(JigsawEngineTest, SolveWinsAndTheMinigameClosesSixAndAHalfSecondsLater) {
  AddText("LEVEL07_MINIGAME02_RULES", "Rules");
  jigsawStartPlay(*game);
  ASSERT_EQ(bubbles.size(), 1u);
  EXPECT_EQ(bubbles[0], "Rules");
  EXPECT_EQ(game->inputEnabled, 1);
  game->Solve();
  for (const CMiniGamePuzzleElement* p : game->pieces) {
    const Point2f& place = game->places[p->spriteIndex - 2];
    EXPECT_FLOAT_EQ(p->x, place.x + 30);
    EXPECT_FLOAT_EQ(p->y, place.y + 25);
    EXPECT_EQ(p->rotation, 0);
  }
  game->Update(0.025f);
  EXPECT_EQ(game->won, 1);
  EXPECT_EQ(game->closed, 0);
  EXPECT_EQ(world->score, 1500.0f);
  int steps = 1;
  while (!game->closed && steps < 400) {
    game->Update(0.025f);
    ++steps;
  }
  EXPECT_NEAR(steps * 0.025, 6.5, 0.06);
  EXPECT_EQ(game->won, 1);
  EXPECT_EQ(game->active, 0);
  EXPECT_EQ(game->state, 0);
  EXPECT_EQ(world->score, 1500.0f);
}

TEST_F(JigsawEngineTest, APressAfterTheWinEffectRanHalfASecondEndsAtOnce) {
  // A win effect that never finishes by itself.
  static int dummy = 0;
  g_SceneEffects.create = [](const char*) { return reinterpret_cast<CEffect*>(&dummy); };
  g_SceneEffects.start = [](CEffect*) {};
  g_SceneEffects.update = [](CEffect*, float) {};
  g_SceneEffects.draw = [](CEffect*, float) {};
  g_SceneEffects.finished = [](const CEffect*) { return 0; };
  g_SceneEffects.destroy = [](CEffect*) {};
  jigsawStartPlay(*game);
  game->Solve();
  for (int i = 0; i < 19; ++i) game->Update(0.025f);  // the effect has run 0.475 s
  game->OnKeyDown(1, jigsawPack(300, 300));
  EXPECT_EQ(game->closed, 0);
  game->Update(0.025f);
  game->OnKeyDown(1, jigsawPack(300, 300));
  EXPECT_EQ(game->closed, 1);
  EXPECT_EQ(game->won, 1);
  EXPECT_EQ(game->active, 0);
  EXPECT_EQ(game->effect, nullptr);
}

TEST_F(JigsawEngineTest, CloseDuringPlayEndsWithoutWinning) {
  jigsawStartPlay(*game);
  game->Close();
  EXPECT_EQ(game->state, 3);
  for (int i = 0; i < 200 && !game->closed; ++i) game->Update(0.025f);
  EXPECT_EQ(game->closed, 1);
  EXPECT_EQ(game->won, 0);
  // Start only acts in state 0; Close only in state 2.
  game->Close();
  EXPECT_EQ(game->state, 0);
}

TEST_F(JigsawEngineTest, ReloadReturnsEveryPieceToTheTray) {
  jigsawStartPlay(*game);
  game->Solve();
  game->heldPiece = 3;
  game->Load();
  EXPECT_EQ(game->state, 0);
  EXPECT_EQ(game->heldPiece, -1);
  ASSERT_EQ(game->pieces.GetSize(), 22);
  for (const CMiniGamePuzzleElement* p : game->pieces) {
    EXPECT_EQ(p->state, 0);
    EXPECT_GE(game->GetBoxCentre(p->spriteIndex, p->rotation, p->x, p->y).y, 440.0f);
  }
  // Masks are registered once, sprites shared: a reload adds no masks.
  EXPECT_EQ(world->masks.GetSize(), 22);
}

TEST_F(JigsawEngineTest, ReleaseSpritesThenLoadAgain) {
  game->ReleaseSprites();
  EXPECT_EQ(game->sprites.GetSize(), 24);
  EXPECT_EQ(game->GetPieceSprite(5), nullptr);
  EXPECT_EQ(game->GetPieceMask(5), nullptr);
  game->Load();
  EXPECT_NE(game->GetPieceSprite(5), nullptr);
  EXPECT_NE(game->GetPieceMask(5), nullptr);
  EXPECT_EQ(world->masks.GetSize(), 22);
}

TEST_F(JigsawEngineTest, DrawOfPlay) {
  jigsawStartPlay(*game);
  // One piece placed (grey 100 during play), one hovered.
  CMiniGamePuzzleElement* placed = jigsawPieceBySprite(*game, 2);
  placed->state = 2;
  placed->rotation = 0;
  placed->x = game->places[0].x + 30;
  placed->y = game->places[0].y + 25;
  // Loose pieces unturned or upside down (drawn by the rectangle blitter only).
  for (CMiniGamePuzzleElement* p : game->pieces) p->rotation &= 2;
  game->hoverPiece = jigsawPieceIndex(*game, 9);
  game->Draw(1.0f);
  // Sprite 2's colour is (47, 195, 90); at grey 100 it is about (18, 76, 35).
  uint32_t px = Pixel(int(game->places[0].x) + 40, int(game->places[0].y) + 20);
  EXPECT_NEAR(int((px >> 8) & 0xFF), 76, 12);
  EXPECT_LT(int(px >> 16), 30);
  ScreenHash("jigsaw_engine_play", 0xaf98a24270c38237ull);
}

using JigsawNoDataTest = JigsawTest;

TEST_F(JigsawNoDataTest, MissingFilesLeaveAnUnfinishablePuzzleThatSolveStillWins) {
  // Without any data the pieces exist with 100 x 100 sizes and cannot be picked.
  CMiniGamePlasmatronPuzzle game("Plasma");
  EXPECT_EQ(game.Load(), 1);
  ASSERT_EQ(game.pieces.GetSize(), 22);
  EXPECT_EQ(game.GetPieceSprite(0), nullptr);
  for (int i = 0; i < 22; ++i) {
    CMiniGamePuzzleElement* p = game.pieces[i];
    EXPECT_EQ(game.GetPieceMask(p->spriteIndex), nullptr);
    EXPECT_FALSE(game.HitTestPiece(i, int(p->x), int(p->y)));
  }
  const float x0 = game.pieces[0]->x;
  jigsawStartPlay(game);
  game.Draw(1.0f);
  game.Solve();
  EXPECT_EQ(game.pieces[0]->x, x0);
  game.Update(0.025f);
  EXPECT_EQ(game.won, 1);
}

TEST_F(JigsawNoDataTest, LayoutValuesFarOutOfRangeAreHarmless) {
  // Extreme places and boxes: the deal, carrying, dropping, solving and drawing stay defined.
  std::vector<JigsawPieceData> pieces;
  const int big = 2147483647, small = -2147483647 - 1;
  for (int i = 0; i < 22; ++i) pieces.push_back({i % 2 ? big : small, i % 3 ? small : big, i % 2 ? small : big, big, 20, 20});
  WriteJigsaw(kL07, pieces);
  CMiniGamePlasmatronPuzzle game("Plasma");
  game.Load();
  jigsawStartPlay(game);
  for (int i = 0; i < game.pieces.GetSize(); ++i) {
    game.heldPiece = i;
    game.OnMouseMove(0, jigsawPack(300, 300));
    game.OnKeyDown(1, jigsawPack(300, 300));
  }
  game.Draw(1.0f);
  game.Solve();
  game.Update(0.025f);
  game.Draw(1.0f);
  EXPECT_EQ(game.won, 1);
}

TEST_F(JigsawNoDataTest, MissingMaskFileMakesAPieceThatIsNeverHit) {
  std::vector<JigsawPieceData> pieces;
  for (int i = 0; i < 22; ++i) pieces.push_back({0, 0, 50, 40, 60, 50});
  JigsawDataPaths paths{"", "", "data/l07/mini_game/koord.ini", "7_sp_%02i", "data/l07/mini_game/7_sp_%02i.tga", ""};
  WriteJigsaw(paths, pieces);
  CMiniGamePlasmatronPuzzle game("Plasma");
  game.Load();
  CMiniGamePuzzleElement* p = game.pieces[0];
  EXPECT_NE(game.GetPieceSprite(p->spriteIndex), nullptr);
  ASSERT_NE(game.GetPieceMask(p->spriteIndex), nullptr);
  EXPECT_FALSE(game.HitTestPiece(0, int(p->x), int(p->y)));
}

}  // namespace
