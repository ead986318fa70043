// The flag sums: taking legend flags, putting them on question marks, swapping and taking back,
// the wrong flags of a full board emptied at once, the win, and given places that never react.
#include <string>

#include "first_fixture.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/late/flags.h"
#include "minigames/register_all.h"
#include "platform/cp1251.h"

namespace {

class FlagsTest : public FirstTest {
 protected:
  void Data() {
    const std::string f = "data/l6_2/minigame02/";
    Picture(f + "back.jpg", 32, 32);
    Picture(f + "bottom.jpg", 32, 16);
    for (const char* n : {"equal.tga", "minus.tga", "plus.tga", "Qmark.tga"}) Picture(f + n, 20, 20);
    for (int k = 0; k < 10; ++k) {
      Picture(f + "F" + std::to_string(k) + ".tga", 60, 50);
      Picture(f + std::to_string(k) + ".tga", 16, 16);
    }
  }
  static void Take(CMinigameFlags& g, int digit) {
    g.OnKeyDown(1, At(g.tiles[digit].x + 5, g.tiles[digit].y + 5));
    ASSERT_EQ(g.heldTile, digit);
  }
  static void ClickSlot(CMinigameFlags& g, int slot) { g.OnKeyDown(1, At(g.slots[slot].x + 5, g.slots[slot].y + 5)); }
  static void Put(CMinigameFlags& g, int slot, int digit) {
    Take(g, digit);
    ClickSlot(g, slot);
  }
};

// The places to fill and their right digits.
struct Fill {
  int slot, digit;
};
const Fill kAnswer[] = {{0, 8}, {1, 9}, {11, 3}, {12, 2}, {22, 7}, {23, 6}, {24, 5}, {25, 6}};

TEST_F(FlagsTest, LoadLaysOutTheSums) {
  Data();
  CMinigameFlags g("flags");
  ASSERT_EQ(g.Load(), 1);
  int toFill = 0;
  for (const FlagSlot& s : g.slots) toFill += s.given == 0;
  EXPECT_EQ(toFill, 8);
  for (const Fill& f : kAnswer) {
    EXPECT_EQ(g.slots[f.slot].given, 0) << f.slot;
    EXPECT_EQ(g.slots[f.slot].digit, f.digit) << f.slot;
    EXPECT_EQ(g.slots[f.slot].picture, g.sprites[5]);
  }
  EXPECT_EQ(g.slots[7].picture, nullptr);
  EXPECT_EQ(g.slots[2].x, 234);
  EXPECT_EQ(g.slots[2].y, 65);
  EXPECT_EQ(g.slots[13].x, 425);
  EXPECT_EQ(g.tiles[7].x, 40 + 230);
  EXPECT_EQ(g.tiles[7].y, 510);
  minigamesRegisterLateBatch();
  CMinigame* m = CreateMinigame(CP1251("СобратьФлаги"));
  ASSERT_NE(dynamic_cast<CMinigameFlags*>(m), nullptr);
  EXPECT_STREQ(m->trackName, "ambient_river");
  EXPECT_EQ(m->playMusicType, 2);
  delete m;
}

TEST_F(FlagsTest, RightFlagsWin) {
  Data();
  CMinigameFlags g("flags");
  g.Load();
  StartPlay(g);
  for (const Fill& f : kAnswer) {
    Put(g, f.slot, f.digit);
    EXPECT_EQ(g.heldTile, -1);
    g.Update(0.025f);
  }
  EXPECT_EQ(SoundCount("mg06_3_set"), 8);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(effects.size(), 1u);
  Steps(g, 40 + 160 + 20);
  EXPECT_EQ(g.closed, 1);
}

TEST_F(FlagsTest, FullWrongBoardLosesOnlyWrongFlags) {
  Data();
  CMinigameFlags g("flags");
  g.Load();
  StartPlay(g);
  for (const Fill& f : kAnswer) Put(g, f.slot, f.slot == 0 || f.slot == 23 ? 1 : f.digit);
  g.Update(0.025f);
  EXPECT_EQ(g.won, 0);
  EXPECT_EQ(g.slots[0].placed, -1);
  EXPECT_EQ(g.slots[0].picture, g.sprites[5]);
  EXPECT_EQ(g.slots[23].placed, -1);
  EXPECT_EQ(g.slots[1].placed, 9);
  EXPECT_EQ(g.slots[25].placed, 6);
}

TEST_F(FlagsTest, SwapAndTakeBack) {
  Data();
  CMinigameFlags g("flags");
  g.Load();
  Put(g, 0, 3);
  EXPECT_EQ(g.slots[0].placed, 3);
  EXPECT_EQ(g.slots[0].picture, g.sprites[6 + 3]);
  // Another flag on it: swapped, the old one in the hand.
  Put(g, 0, 4);
  EXPECT_EQ(g.slots[0].placed, 4);
  EXPECT_EQ(g.heldTile, 3);
  EXPECT_EQ(g.heldPicture, g.sprites[6 + 3]);
  EXPECT_EQ(SoundCount("mg06_3_change"), 1);
  // Dropped in the legend area: discarded.
  g.OnKeyDown(1, At(10, 590));
  EXPECT_EQ(g.heldTile, -1);
  // A click on a filled place with nothing held takes it back; the question mark shows again.
  ClickSlot(g, 0);
  EXPECT_EQ(g.heldTile, 4);
  EXPECT_EQ(g.slots[0].placed, -1);
  EXPECT_EQ(g.slots[0].picture, g.sprites[5]);
  // The same legend flag any number of times.
  Put(g, 1, 6);
  Put(g, 11, 6);
  EXPECT_EQ(g.slots[1].placed, 6);
  EXPECT_EQ(g.slots[11].placed, 6);
}

TEST_F(FlagsTest, GivenPlacesAndEmptyClicksDoNothing) {
  Data();
  CMinigameFlags g("flags");
  g.Load();
  const int given[] = {3, 2, 5, 8, 9, 14, 15};
  for (int s : given) {
    Take(g, 1);
    ClickSlot(g, s);
    EXPECT_EQ(g.heldTile, 1) << s;
    EXPECT_EQ(g.slots[s].placed, -1) << s;
  }
  // An empty question mark clicked with an empty hand keeps its picture.
  g.OnKeyDown(1, At(10, 590));
  ClickSlot(g, 0);
  EXPECT_EQ(g.slots[0].picture, g.sprites[5]);
  EXPECT_EQ(g.heldTile, -1);
  Put(g, 0, 8);
  EXPECT_EQ(g.slots[0].placed, 8);
}

TEST_F(FlagsTest, MissingPicturesDoNotCrash) {
  CMinigameFlags g("flags");
  g.Load();
  g.OnKeyDown(1, At(50, 450));
  EXPECT_EQ(g.heldTile, -1);
  StartPlay(g);
  g.Draw(1.0f);
  g.ReleaseSprites();
  g.Draw(1.0f);
}

}  // namespace
