// Playback: stop points, holding, skipping, the overlay fade and the animation list.
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "animation/anim_list.h"
#include "platform/strings.h"
#include "support/temp_dir.h"

namespace {

// One root lasting 5 s with a skip point at 3.0 and a hold point at 2.0 (on different lists).
C_Animation* withStops() {
  // Hold at 2.0 on the alpha list, skip at 3.0 on the position list, and a rotation key at 5.0
  // that sets the 5 s duration. Sound keys are built before the stop list. The caller owns and
  // deletes the result.
  C_Animation* a = new C_Animation("stops.anm");
  C_AnimationObject* n = visibleNode(0.0f, 0.0f);
  addFloat(n->alpha, 2.0f, 1.0f, 0, ANIM_STOP_HOLD, "at hold");
  addVec(n, n->position, 3.0f, 0.0f, 0.0f, 0, ANIM_STOP_SKIP);
  addFloat(n->rotation, 5.0f, 0.0f);
  a->AddRoot(n);
  a->BuildSoundKeys();
  a->BuildStopList();
  return a;
}

// Records each overlay callback's time and alpha in a function-local static, plus the last point
// passed; the records outlive a test, so users clear calls() first.
struct Overlay {
  static std::vector<std::pair<float, float>>& calls() {
    static std::vector<std::pair<float, float>> c;
    return c;
  }
  static float lastX, lastY;
  static void callback(float t, float alpha, float* xy) {
    calls().push_back({t, alpha});
    lastX = xy[0];
    lastY = xy[1];
  }
};
float Overlay::lastX = 0, Overlay::lastY = 0;

}  // namespace

TEST(AnimPlayback, StopListGathersStopKeysInListOrder) {
  C_Animation a("x.anm");
  C_AnimationObject* n = visibleNode(0.0f, 0.0f);
  addColour(n->colorKeys, 1.0f, 0, 0, 2);
  addFloat(n->alpha, 4.0f, 1.0f, 0, 1);
  C_AnimationObject* child = new C_AnimationObject();
  addVec(child, child->position, 0.5f, 0, 0, 0, 7);
  n->AddChild(child);
  addVec(n, n->size, 2.0f, 1, 1, 0, 1);
  a.AddRoot(n);
  a.currentTime = 3.0f;
  a.BuildStopList();
  EXPECT_EQ(a.currentTime, -1.0f);
  ASSERT_EQ(a.stops.count, 4);
  struct Expected {
    int type;
    float time;
  } expected[] = {{1, 2.0f}, {1, 4.0f}, {2, 1.0f}, {7, 0.5f}};  // size, alpha, colour, then the child
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(a.stops[i].type, expected[i].type) << i;
    EXPECT_EQ(a.stops[i].time, expected[i].time) << i;
    EXPECT_EQ(a.stops[i].passed, 0);
  }
}

// Draw with the hold flag set clamps 2.5 to the pending hold at 2.0 and returns the time it drew.
// SkipToNextStop at the hold releases it, after which 2.5 is drawn as asked, until BuildStopList
// clears the passed flags.
TEST(AnimPlayback, HoldPointKeepsDrawingAtItUntilPassed) {
  C_Animation* a = withStops();
  EXPECT_FALSE(a->IsStopReached(1.9f));
  EXPECT_TRUE(a->IsStopReached(2.0f));
  EXPECT_EQ(a->Draw(2.5f, 1.0f, 400, 300, 1), 2.0f);
  EXPECT_EQ(a->Draw(2.5f, 1.0f, 400, 300, 0), 2.5f);  // without hold
  EXPECT_EQ(a->SkipToNextStop(2.0f), 2.0f);
  // The two stops sit on different key lists, so their order in the stop list depends on list
  // order; the sum checks that exactly one was marked passed without relying on that order.
  EXPECT_EQ(a->stops[0].passed + a->stops[1].passed, 1);
  EXPECT_FALSE(a->IsStopReached(2.5f));
  EXPECT_EQ(a->Draw(2.5f, 1.0f, 400, 300, 1), 2.5f);
  a->BuildStopList();  // a new run: the hold point is pending again
  EXPECT_EQ(a->Draw(2.5f, 1.0f, 400, 300, 1), 2.0f);
  delete a;
}

// The steps run on one animation, so passed flags carry over. From 2.0 the first call only
// releases the hold; the second reaches the skip at 3.0. From 0.0 the already passed hold is
// skipped, giving 3.0.
TEST(AnimPlayback, SkipToNextStopSequence) {
  C_Animation* a = withStops();
  struct Step {
    float from, expected;
  } steps[] = {{1.0f, 2.0f}, {2.0f, 2.0f}, {2.0f, 3.0f}, {3.0f, 3.0f}, {0.0f, 3.0f}};
  for (const Step& s : steps) EXPECT_EQ(a->SkipToNextStop(s.from), s.expected) << s.from;
  delete a;

  C_Animation none("none.anm");
  none.AddRoot(visibleNode(0, 0));
  none.BuildStopList();
  // With no stops the requested time comes back unchanged.
  EXPECT_EQ(none.SkipToNextStop(1.25f), 1.25f);
}

TEST(AnimPlayback, SkipPlaysOnlySoundsWithinTheLast40MsBeforeTheTarget) {
  recordSounds();
  C_Animation a("s.anm");
  C_AnimationObject* n = visibleNode(0.0f, 0.0f);
  addFloat(n->rotation, 1.0f, 0.0f, 0, 0, "early");
  addFloat(n->framePhase, 2.97f, 0.0f, 0, 0, "late");
  addVec(n, n->size, 3.0f, 1, 1, 0, ANIM_STOP_SKIP, "target");
  a.AddRoot(n);
  a.BuildSoundKeys();
  a.BuildStopList();
  a.Draw(0.5f, 1.0f, 400, 300, 1);
  EXPECT_EQ(a.SkipToNextStop(0.5f), 3.0f);
  a.Draw(3.0f, 1.0f, 400, 300, 1);
  // Sound keys play in list order: size keys before frame phase keys.
  ASSERT_EQ(playedSounds().size(), 2u);
  EXPECT_EQ(playedSounds()[0].name, "target");
  EXPECT_EQ(playedSounds()[1].name, "late");
  // Removes the recorder that recordSounds installed, so later tests do not record into it.
  animSetSoundPlayer(nullptr);
}

// 100 steps of 25 ms ask for 2.5 s, yet playTime itself stops at the hold at 2.0. The first
// SkipCurrent releases the hold without moving; the second jumps to the skip at 3.0. Another 200 ×
// 25 ms would reach 8 s, but playTime is clamped to the 5 s duration.
TEST(AnimPlayback, DrawCurrentWaitsAtTheHoldPointAndSkipCurrentReleasesIt) {
  C_Animation* a = withStops();
  a->Reset();
  for (int i = 0; i < 100; ++i) {
    a->AdvanceMs(25.0f);
    a->DrawCurrent(1.0f);
  }
  EXPECT_EQ(a->playTime, 2.0f);
  EXPECT_EQ(a->shownTime, 2.0f);
  EXPECT_TRUE(a->IsStopReached(a->shownTime));
  a->SkipCurrent();
  EXPECT_EQ(a->shownTime, 2.0f);
  EXPECT_FALSE(a->IsStopReached(a->shownTime));
  a->SkipCurrent();
  EXPECT_EQ(a->shownTime, 3.0f);
  EXPECT_FALSE(a->IsFinished());
  for (int i = 0; i < 200; ++i) {
    a->Advance(0.025f);
    a->DrawCurrent(1.0f);
  }
  EXPECT_EQ(a->playTime, 5.0f);  // never past the duration
  EXPECT_TRUE(a->IsFinished());
  delete a;
}

// Advance clamps playTime to the 1 s duration, but IsFinished turns true only after a draw at that
// time. DrawAtFraction(0.5) draws 0.5 × 1.0 = 0.5 s.
TEST(AnimPlayback, AnimationWithoutHoldPointsPlaysToItsEnd) {
  C_Animation a("plain.anm");
  C_AnimationObject* n = visibleNode(0.0f, 0.0f);
  addFloat(n->alpha, 1.0f, 0.0f);
  a.AddRoot(n);
  a.Reset();
  a.Advance(0.6f);
  a.DrawCurrent(1.0f);
  EXPECT_FALSE(a.IsFinished());
  a.Advance(10.0f);
  EXPECT_EQ(a.playTime, 1.0f);
  EXPECT_FALSE(a.IsFinished());  // finished once drawn at the duration
  a.DrawCurrent(1.0f);
  EXPECT_TRUE(a.IsFinished());
  EXPECT_EQ(a.DrawAtFraction(0.5f, 1.0f, 0, 0, 1), 0.5f);
}

// Fade rises 0.2 per 0.1 s requested past the hold and falls 0.4 per 0.1 s once released: 1.0 →
// 0.6 → 0.2 → clamped to 0. The callback runs only while the fade is above 0: six of the eight
// frames here.
TEST(AnimPlayback, OverlayFadesInAtTheHoldPointAndOutAfterIt) {
  C_Animation* a = withStops();
  a->overlayCallback = Overlay::callback;
  Overlay::calls().clear();
  // The caller keeps the returned time as its clock and adds 0.1 s per frame.
  float t = 1.8f;
  std::vector<float> fades;
  for (int i = 0; i < 8; ++i) {
    t = a->Draw(t, 1.0f, 123.0f, 45.0f, 1) + 0.1f;
    fades.push_back(a->overlayFade);
  }
  // Drawn at 1.8 and 1.9, then held at 2.0 while 0.1 s more than the last drawn time is
  // requested each frame: +0.2 per frame.
  std::vector<float> expected = {0.0f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(fades[i], expected[i], 1e-5f) << i;
  ASSERT_EQ(Overlay::calls().size(), 6u);
  EXPECT_EQ(Overlay::calls()[0].first, 2.0f);
  EXPECT_NEAR(Overlay::calls()[0].second, 0.2f, 1e-5f);
  EXPECT_EQ(Overlay::lastX, 123.0f);
  EXPECT_EQ(Overlay::lastY, 45.0f);

  // Half alpha halves the callback's alpha.
  a->Draw(2.0f, 0.5f, 0, 0, 1);
  EXPECT_NEAR(Overlay::calls().back().second, 0.5f, 1e-5f);

  a->SkipToNextStop(2.0f);
  // Released: fades out at twice the rate (0.1 s takes 0.4 off).
  a->Draw(2.1f, 1.0f, 0, 0, 1);
  EXPECT_NEAR(a->overlayFade, 0.6f, 1e-5f);
  a->Draw(2.2f, 1.0f, 0, 0, 1);
  a->Draw(2.3f, 1.0f, 0, 0, 1);
  EXPECT_EQ(a->overlayFade, 0.0f);
  size_t calls = Overlay::calls().size();
  a->Draw(2.4f, 1.0f, 0, 0, 1);
  EXPECT_EQ(Overlay::calls().size(), calls);  // no callback once faded out
  delete a;
}

// With no fade time, the fade jumps to 1 when a draw is held at the hold point and back to 0 when
// drawn before it.
TEST(AnimPlayback, ZeroFadeTimeSwitchesTheOverlayAtOnce) {
  C_Animation* a = withStops();
  a->overlayFadeTime = 0.0f;
  a->Draw(2.5f, 1.0f, 0, 0, 1);
  EXPECT_EQ(a->overlayFade, 1.0f);
  a->Draw(1.0f, 1.0f, 0, 0, 1);
  EXPECT_EQ(a->overlayFade, 0.0f);
  delete a;
}

// After InsertRoot(0, n1) the order is n1, n0; the swap restores n0, n1. Inserting at 3 fails with
// two roots, and inserting n1 fails because it is already a root. FindNode also searches children
// and writes the owning root's index. RemoveRoot only detaches, so n1 and n2 (never added) are
// deleted here, while DeleteRoot frees n0.
TEST(AnimPlayback, RootNodeOperations) {
  C_Animation a("r.anm");
  C_AnimationObject* n0 = a.CreateNode();
  C_AnimationObject* n1 = a.CreateNode();
  C_AnimationObject* n2 = a.CreateNode();
  EXPECT_EQ(a.AddRoot(n0), 0);
  EXPECT_EQ(a.AddRoot(n0), -1);
  EXPECT_EQ(a.AddRoot(nullptr), -1);
  EXPECT_EQ(a.InsertRoot(0, n1), 0);
  EXPECT_EQ(a.InsertRoot(3, n2), -1);
  EXPECT_EQ(a.InsertRoot(2, n1), -1);
  C_AnimationObject* child = a.CreateNode();
  n0->AddChild(child);
  EXPECT_EQ(a.SwapRoots(0, 1), S_OK);
  EXPECT_EQ(a.GetRoot(0), n0);
  EXPECT_EQ(a.SwapRoots(n0, n2), E_FAIL);
  EXPECT_EQ(a.SwapRoots(0, 2), E_FAIL);
  int root = -2;
  EXPECT_EQ(a.FindNode(child->id, &root), child);
  EXPECT_EQ(root, 0);
  EXPECT_EQ(a.FindRootIndex(n1->id), 1);
  EXPECT_EQ(a.FindRootIndex(child->id), -1);
  EXPECT_EQ(a.DeleteNode(child), S_OK);
  EXPECT_EQ(a.DeleteNode(child), E_FAIL);
  EXPECT_EQ(a.RemoveRoot(1), S_OK);  // n1 leaves the list, not deleted
  EXPECT_EQ(a.RemoveRoot(1), E_FAIL);
  EXPECT_EQ(a.DeleteRoot(0), S_OK);
  EXPECT_EQ(a.GetRootCount(), 0);
  EXPECT_EQ(a.GetRoot(0), nullptr);
  delete n1;
  delete n2;
}

// Ids rise by one per construction, and the default name shows the id plus one with two digits: id
// 4 gives "Obj 05".
TEST(AnimPlayback, NodeIdsAndDefaultNamesCountUp) {
  C_AnimationObject a, b;
  EXPECT_EQ(b.id, a.id + 1);
  char expected[32];
  strFormat(expected, sizeof expected, "Obj %02i", b.id + 1);
  EXPECT_STREQ(b.name, expected);
}

// A repeated name still gets a new index (3), but lookups return the first match (0). Four adds
// leave two buckets. Null, empty and unknown names give -1, and out-of-range indices give null.
TEST(AnimList, BucketsFindNamesIgnoringCase) {
  C_AnimationList list;
  EXPECT_EQ(list.Add("data\\1-1.anm"), 0);
  EXPECT_EQ(list.Add("Data\\3-1.anm"), 1);
  EXPECT_EQ(list.Add("comics\\A.anm"), 2);
  EXPECT_EQ(list.Add("data\\1-1.anm"), 3);  // the same name twice
  EXPECT_EQ(list.buckets.count, 2);
  struct Case {
    const char* name;
    int index;
  } cases[] = {{"DATA\\1-1.ANM", 0}, {"data\\3-1.anm", 1}, {"COMICS\\a.anm", 2}, {"data\\9-9.anm", -1},
               {"x.anm", -1},        {"", -1},             {nullptr, -1}};
  for (const Case& c : cases) EXPECT_EQ(list.FindIndex(c.name), c.index) << (c.name ? c.name : "null");
  EXPECT_EQ(list.Find("Comics\\a.anm"), list.GetAt(2));
  EXPECT_EQ(list.Find("nothing"), nullptr);
  EXPECT_EQ(list.GetAt(4), nullptr);
  EXPECT_EQ(list.GetAt(-1), nullptr);
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.buckets.count, 0);
  EXPECT_EQ(list.FindIndex("data\\1-1.anm"), -1);
}

// The list entry is upper case and the lookup is lower case. Loading builds the two stops and the
// one sound key ("at hold"). A missing file leaves an animation with no roots instead of a failed
// entry.
TEST(AnimList, LoadAllPreparesEveryAnimation) {
  TempDir dir(true);
  C_Animation* src = withStops();
  src->SetFileName("stops.anm");
  ASSERT_EQ(src->Save(), S_OK);
  delete src;
  C_AnimationList list;
  list.Add("STOPS.ANM");
  list.Add("missing.anm");
  list.LoadAll();
  C_Animation* a = list.Find("stops.anm");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->stops.count, 2);
  EXPECT_EQ(a->GetRoot(0)->soundKeys.count, 1);
  EXPECT_FLOAT_EQ(a->GetDuration(), 5.0f);
  EXPECT_EQ(list.GetAt(1)->GetRootCount(), 0);
}
