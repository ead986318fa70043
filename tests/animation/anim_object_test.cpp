// Node evaluation through the tree, sound keys, durations and hit tests.
#include <gtest/gtest.h>

#include <cmath>

#include "anim_fixture.h"
#include "animation/anim_mask.h"

namespace {

constexpr float kPi = 3.14159265f;

// A 10 x 10 mask, solid everywhere except the left column, on a node without a sprite
// (sprite size 10 x 10).
void giveMask(C_AnimationObject* n) {
  n->hitTest = 1;
  n->mask = new C_MaskDesc(nullptr, 10, 10, 1, 1000);
  n->mask->Load();
  for (int y = 0; y < 10; ++y)
    for (int x = 1; x < 10; ++x) n->mask->buffer[y * 10 + x] = 200;
}

}  // namespace

// World scale is 2 × 1.5 = 3, so the 20 x 8 size becomes 60 x 24. Alpha is 0.5 × 1. After the
// quarter turn the X direction points to (0, 1) and up points to (1, 0).
TEST(AnimObject, ChildCombinesScaleAlphaColourAndTransformOfItsParent) {
  C_AnimationObject* parent = visibleNode(100.0f, 50.0f);
  parent->scale[0]->value = 2.0f;
  parent->alpha[0]->value = 0.5f;
  addColour(parent->colorKeys, 0.0f, 0x00808040u);
  addFloat(parent->rotation, 0.0f, kPi / 2.0f);
  C_AnimationObject* child = visibleNode(10.0f, 0.0f, 20.0f, 8.0f);
  child->scale[0]->value = 1.5f;
  addColour(child->colorKeys, 0.0f, 0x00C08080u);
  parent->AddChild(child);

  EXPECT_FLOAT_EQ(child->GetWorldScale(1.0f), 3.0f);
  EXPECT_FLOAT_EQ(child->GetWorldAlpha(1.0f), 0.5f);
  float w, h;
  child->GetSize(1.0f, w, h);
  EXPECT_FLOAT_EQ(w, 60.0f);
  EXPECT_FLOAT_EQ(h, 24.0f);
  // Each byte is trunc(own / 255 * parent / 255 * 255): 96.4, 64.3 and 32.1.
  EXPECT_EQ(child->GetColor(1.0f), 0x00604020u);
  // The child's (10, 0) turns a quarter with the parent and is doubled: (0, 20) from (100, 50).
  Point2f p = child->GetWorldPosition(1.0f);
  EXPECT_NEAR(p.x, 100.0f, 1e-3f);
  EXPECT_NEAR(p.y, 70.0f, 1e-3f);
  EXPECT_NEAR(child->GetWorldAngle(1.0f), kPi / 2.0f, 1e-5f);
  Point2f dx = child->GetDirectionX(1.0f), up = child->GetDirectionUp(1.0f);
  EXPECT_NEAR(dx.x, 0.0f, 1e-5f);
  EXPECT_NEAR(dx.y, 1.0f, 1e-5f);
  EXPECT_NEAR(up.x, 1.0f, 1e-5f);
  EXPECT_NEAR(up.y, 0.0f, 1e-5f);
  // Deleting the parent also disposes of the child attached to it.
  delete parent;
}

// World angles are wrapped into [0, 2π): -0.5 becomes 2π - 0.5, and 2π + 0.25 becomes 0.25.
TEST(AnimObject, WorldAngleTable) {
  struct Case {
    float rotation, expected;
  } cases[] = {{0.0f, 0.0f},           {0.3f, 0.3f},           {kPi * 0.75f, kPi * 0.75f}, {kPi, kPi},
               {-0.5f, 2 * kPi - 0.5f}, {kPi * 1.5f, kPi * 1.5f}, {2 * kPi + 0.25f, 0.25f}};
  for (const Case& c : cases) {
    C_AnimationObject* n = visibleNode(0.0f, 0.0f);
    addFloat(n->rotation, 0.0f, c.rotation);
    EXPECT_NEAR(n->GetWorldAngle(0.0f), c.expected, 1e-4f) << c.rotation;
    delete n;
  }
  C_AnimationObject none;  // scale 0: no direction at all
  EXPECT_EQ(none.GetWorldAngle(0.0f), 0.0f);
}

// With no scale or alpha keys both evaluate to 0, and the size, scaled by that 0, is 0 wide.
TEST(AnimObject, NodesWithoutScaleOrAlphaKeysAreInvisible) {
  C_AnimationObject n;
  addVec(&n, n.size, 0.0f, 10.0f, 10.0f);
  EXPECT_EQ(n.GetWorldScale(0.0f), 0.0f);
  EXPECT_EQ(n.GetWorldAlpha(0.0f), 0.0f);
  float w, h;
  n.GetSize(0.0f, w, h);
  EXPECT_EQ(w, 0.0f);
}

// Draw at t = 1 with offset 100 fixes x at 105 for that time, so the later change to offsetX shows
// only at a new time: 300 + 5 = 305 at t = 1.5.
TEST(AnimObject, EvaluationAtTheSameTimeKeepsTheFirstResult) {
  C_AnimationObject* n = visibleNode(5.0f, 5.0f);
  n->Draw(1.0f, 1.0f, 100.0f, 0.0f);
  EXPECT_FLOAT_EQ(n->GetWorldPosition(1.0f).x, 105.0f);
  n->offsetX = 300.0f;
  EXPECT_FLOAT_EQ(n->GetWorldPosition(1.0f).x, 105.0f);
  EXPECT_FLOAT_EQ(n->GetWorldPosition(1.5f).x, 305.0f);
  delete n;
}

TEST(AnimObject, FrameTimeFromThePhase) {
  struct Case {
    int frames;
    float phase;
    int expected;
  } cases[] = {{1, 0.5f, 0}, {4, 0.25f, 250}, {4, 1.75f, 750}, {4, -0.25f, 750}, {4, 3.0f, 0}};
  for (const Case& c : cases) {
    C_AnimationObject n;
    n.frameCount = c.frames;
    addFloat(n.framePhase, 0.0f, c.phase);
    EXPECT_EQ(n.GetFrameTime(1.0f), c.expected) << c.phase;
  }
}

// The colour key gives 2.5 and the child's phase key gives 4, so the duration is 4. After
// DeleteNode removes the one child, it drops back to 2.5.
TEST(AnimObject, DurationIsTheLatestKeyInTheSubtree) {
  C_AnimationObject* n = visibleNode(0.0f, 0.0f);
  addColour(n->colorKeys, 2.5f, 0);
  C_AnimationObject* child = new C_AnimationObject();
  addFloat(child->framePhase, 4.0f, 1.0f);
  n->AddChild(child);
  EXPECT_FLOAT_EQ(n->GetDuration(), 4.0f);
  EXPECT_EQ(n->FindById(child->id), child);
  EXPECT_EQ(n->DeleteNode(child), 1);
  EXPECT_EQ(n->GetChildCount(), 0);
  EXPECT_FLOAT_EQ(n->GetDuration(), 2.5f);
  delete n;
}

TEST(AnimObject, SoundKeysPlayOncePannedByTheDrawOffset) {
  recordSounds();
  C_AnimationObject* n = visibleNode(0.0f, 0.0f);
  // "move" is on the key at t = 1, and "start" is put on the key at t = 0.
  addVec(n, n->position, 1.0f, 0.0f, 0.0f, 0, 0, "move");
  n->position[0]->soundName = animStrDup("start");
  addColour(n->colorKeys, 2.0f, 0, 0, 0, "colour");
  C_AnimationObject* child = visibleNode(0.0f, 0.0f);
  addFloat(child->alpha, 1.5f, 1.0f, 0, 0, "child");
  n->AddChild(child);
  n->BuildSoundKeysRecursive();
  // Only the node's own keys with sounds are collected: start, move and colour, in that order.
  ASSERT_EQ(n->soundKeys.count, 3);
  EXPECT_STREQ(n->soundKeys[2]->soundName, "colour");  // colour keys come last

  // The first draw at t = 0 plays "start" panned 0.5 at offset 550. Drawing again at the same time
  // plays nothing new.
  n->Draw(0.0f, 1.0f, 550.0f, 300.0f);
  ASSERT_EQ(playedSounds().size(), 1u);
  EXPECT_EQ(playedSounds()[0].name, "start");
  EXPECT_FLOAT_EQ(playedSounds()[0].pan, 0.5f);
  n->Draw(0.0f, 1.0f, 550.0f, 300.0f);
  EXPECT_EQ(playedSounds().size(), 1u);

  // Moving from 0 to 2 passes the child's key at 1.5, "move" at 1 and "colour" at 2.
  n->Draw(2.0f, 1.0f, 900.0f, 300.0f);
  // Children draw (at offset 0: fully left) before the node plays its own keys.
  ASSERT_EQ(playedSounds().size(), 4u);
  EXPECT_EQ(playedSounds()[1].name, "child");
  EXPECT_FLOAT_EQ(playedSounds()[1].pan, -1.0f);
  EXPECT_EQ(playedSounds()[2].name, "move");
  EXPECT_FLOAT_EQ(playedSounds()[2].pan, 1.0f);
  EXPECT_EQ(playedSounds()[3].name, "colour");
  delete n;
  animSetSoundPlayer(nullptr);
}

TEST(AnimObject, ChildSoundsPassedWhileTheParentWasHiddenPlayWhenItShowsAgain) {
  recordSounds();
  // Alpha is held at 1 from 0, 0 from 1, and 1 from 3, so the node is hidden from t = 1 until t =
  // 3.
  C_AnimationObject* n = visibleNode(0.0f, 0.0f);
  addFloat(n->alpha, 1.0f, 0.0f, 1);
  addFloat(n->alpha, 3.0f, 1.0f, 1);
  // Key 1 is the one at t = 1.0, where the node becomes hidden.
  n->alpha[1]->soundName = animStrDup("parent");
  C_AnimationObject* child = visibleNode(0.0f, 0.0f);
  addFloat(child->scale, 2.0f, 1.0f, 0, 0, "hidden");
  n->AddChild(child);
  n->BuildSoundKeysRecursive();
  n->Draw(0.5f, 1.0f, 400.0f, 0.0f);
  n->Draw(1.5f, 1.0f, 400.0f, 0.0f);  // hidden: the parent's own sound still plays
  ASSERT_EQ(playedSounds().size(), 1u);
  EXPECT_EQ(playedSounds()[0].name, "parent");
  n->Draw(2.5f, 1.0f, 400.0f, 0.0f);  // still hidden
  EXPECT_EQ(playedSounds().size(), 1u);
  // At t = 3 the node shows again, and the child's key at 2, passed while hidden, plays now.
  n->Draw(3.0f, 1.0f, 400.0f, 0.0f);
  ASSERT_EQ(playedSounds().size(), 2u);
  EXPECT_EQ(playedSounds()[1].name, "hidden");
  delete n;
  animSetSoundPlayer(nullptr);
}

TEST(AnimObject, HitTestsThroughRotatedAndScaledTransforms) {
  struct Case {
    const char* what;
    float rotation, scale, parentScale, px, py;
    bool hit;
  } cases[] = {
      {"centre", 0.0f, 1.0f, 1.0f, 200.0f, 100.0f, true},
      {"left column is transparent", 0.0f, 1.0f, 1.0f, 195.5f, 100.0f, false},
      {"outside the box", 0.0f, 1.0f, 1.0f, 206.0f, 100.0f, false},
      {"scaled: inside the drawn 30 x 30 box", 0.0f, 3.0f, 1.0f, 212.0f, 112.0f, true},
      {"scaled: outside the drawn box", 0.0f, 3.0f, 1.0f, 216.0f, 100.0f, false},
      {"scaled: left column now 3 pixels wide", 0.0f, 3.0f, 1.0f, 186.5f, 100.0f, false},
      {"scaled: second column", 0.0f, 3.0f, 1.0f, 188.5f, 100.0f, true},
      {"parent scale counts", 0.0f, 1.0f, 2.0f, 192.5f, 100.0f, true},
      {"parent scale: drawn box ends at 190", 0.0f, 1.0f, 2.0f, 189.5f, 100.0f, false},
      {"quarter turn: transparent column is at the top", kPi / 2, 1.0f, 1.0f, 200.0f, 95.5f, false},
      {"quarter turn: left side is solid", kPi / 2, 1.0f, 1.0f, 195.5f, 100.0f, true},
      {"half turn, scaled: column on the right", kPi, 2.0f, 1.0f, 209.0f, 100.0f, false},
      {"half turn, scaled: left side solid", kPi, 2.0f, 1.0f, 191.0f, 100.0f, true},
  };
  // The node is centred at (200, 100) and spans 10 pixels times its scale and the parent's scale;
  // only its left column is transparent. At scale 3 the box runs from 185 to 215, with column 0
  // covering 185 to 188. With parent scale 2 it runs from 190 to 210. A quarter turn moves column
  // 0 to the top, and a half turn moves it to the right.
  for (const Case& c : cases) {
    C_AnimationObject* root = visibleNode(0.0f, 0.0f);
    root->scale[0]->value = c.parentScale;
    C_AnimationObject* n = visibleNode(0.0f, 0.0f);
    n->scale[0]->value = c.scale;
    addFloat(n->rotation, 0.0f, c.rotation);
    giveMask(n);
    // The root sits at the draw offset; the node is its only child.
    root->AddChild(n);
    root->offsetX = 200.0f;
    root->offsetY = 100.0f;
    EXPECT_EQ(n->HitTest(0.5f, 1.0f, c.px, c.py, 0.0f, 0.0f), c.hit) << c.what;
    delete root;
  }
}

// A hit needs the hitTest flag, a mask and alpha above 0.5.
TEST(AnimObject, HitTestNeedsTheFlagAMaskAndEnoughAlpha) {
  C_AnimationObject* n = visibleNode(50.0f, 50.0f);
  // (52, 50) lies inside the 10 x 10 box around (50, 50) and outside its transparent left column.
  EXPECT_FALSE(n->HitTest(0.0f, 1.0f, 52.0f, 50.0f, 0.0f, 0.0f));  // no mask
  giveMask(n);
  EXPECT_TRUE(n->HitTest(0.0f, 1.0f, 52.0f, 50.0f, 0.0f, 0.0f));
  EXPECT_FALSE(n->HitTest(0.5f, 0.5f, 52.0f, 50.0f, 0.0f, 0.0f));  // alpha 0.5 is not above 0.5
  n->hitTest = 0;
  EXPECT_FALSE(n->HitTest(1.0f, 1.0f, 52.0f, 50.0f, 0.0f, 0.0f));
  delete n;
}

// Roots sit at ±20 from the offset (400, 300), so their boxes are 375 to 385 and 415 to 425. x =
// 402 falls between them, and (422, 340) is only the child's place.
TEST(AnimObject, AnimationHitTestAnswersAtTheFirstRootHit) {
  C_Animation a("hit.anm");
  C_AnimationObject* left = visibleNode(-20.0f, 0.0f);
  C_AnimationObject* right = visibleNode(20.0f, 0.0f);
  giveMask(left);
  giveMask(right);
  C_AnimationObject* child = visibleNode(0.0f, 40.0f);
  giveMask(child);
  right->AddChild(child);  // only roots are tested
  a.AddRoot(left);
  a.AddRoot(right);
  struct Case {
    float px, py;
    int hit;
  } cases[] = {{382.0f, 300.0f, 1}, {422.0f, 300.0f, 1}, {402.0f, 300.0f, 0}, {422.0f, 340.0f, 0}};
  for (const Case& c : cases) EXPECT_EQ(a.HitTest(0.0f, 1.0f, c.px, c.py, 400.0f, 300.0f), c.hit) << c.px << "," << c.py;
}
