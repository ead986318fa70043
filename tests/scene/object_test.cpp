// Scene objects: geometry through the object tree, state switches, hit tests with masks and
// mirrors, highlight pulses, cross-fades, dragging and the progress record.
#include <gtest/gtest.h>

#include <cmath>

#include "level_fixture.h"
#include "platform/log.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/state.h"
#include "world/animation_mask.h"
#include "world/design_io.h"
#include "world/names.h"

namespace {

using ObjectTest = SceneTest;

// Halving the parent's opacity gives the child 0.25, and any child below full opacity is missed by
// the hit test. The opacity is restored before the geometry checks so that the hits there depend
// on position alone.
TEST_F(ObjectTest, ChildOpacityUsesTheSquareOfItsParentsAndCannotBeHitBelowOne) {
  CLevel* l = addShownLevel(*world, "L");
  CObject* parent = AddBox(l, "P", 0, 0, 100, 100);
  CObject* child = AddBox(l, "C", 10, 10, 20, 20);
  child->parentName = nameDup("P");
  l->LinkObjectParents();
  parent->GetCurrentState()->opacity = 0.5f;
  EXPECT_FLOAT_EQ(child->GetOpacity(), 0.25f);
  EXPECT_EQ(child->HitTest(15, 15, nullptr, nullptr, nullptr, nullptr), nullptr);
  parent->GetCurrentState()->opacity = 1.0f;
  // The child's position is relative to its parent's, scaled by the parent's scale.
  parent->GetCurrentState()->pos = Point2f(100, 50);
  parent->GetCurrentState()->scale = 2.0f;
  child->GetCurrentState()->pivot = Point2f(5, 5);
  Point2f p;
  child->GetPosition(&p);
  // Worked: parent position 100 plus parent scale 2 times the child's offset 10, minus the pivot 5
  // scaled by 2, gives 110. The child's width of 20 doubled gives 40, so it spans x 110 to 150:
  // 111 hits and 109 misses.
  EXPECT_FLOAT_EQ(p.x, 100 + 2 * 10 - 2 * 5);
  EXPECT_FLOAT_EQ(p.y, 50 + 2 * 10 - 2 * 5);
  EXPECT_FLOAT_EQ(child->GetWidth(), 40.0f);
  EXPECT_EQ(child->HitTest(111, 61, nullptr, nullptr, nullptr, nullptr), child);
  EXPECT_EQ(child->HitTest(109, 61, nullptr, nullptr, nullptr, nullptr), nullptr);
  // Invisible: opacity 0, not hit.
  child->GetCurrentState()->visible = 0;
  EXPECT_FLOAT_EQ(child->GetOpacity(), 0.0f);
}

// Each case builds a loop of parent names. The expected cut is the object whose link would close
// the loop: B in the two-object case, and C when A, B and C loop and D hangs off C.
TEST_F(ObjectTest, ParentChainsThatLoopAreCutAtTheObjectThatClosesThem) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> objects;  // name, parent name
    const char* cut;  // the object left without a parent
  };
  const Case cases[] = {
      {"itself", {{"A", "A"}}, "A"},
      {"two", {{"A", "B"}, {"B", "A"}}, "B"},
      {"three", {{"A", "B"}, {"B", "C"}, {"C", "A"}, {"D", "C"}}, "C"},
  };
  // Closing the log before and after the cases leaves gerr.log fully written when it is read at
  // the end.
  logClose();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLevel* l = addShownLevel(*world, c.what);
    for (const auto& [name, parentName] : c.objects) AddBox(l, name, 10, 10, 20, 20)->parentName = nameDup(parentName);
    l->LinkObjectParents();
    // Every getter that climbs the parent chain must stop, and with no real parent above it each
    // returns the neutral value: opacity 1, scale 1, no drop target.
    for (CObject* o : l->objects) {
      SCOPED_TRACE(o->name);
      EXPECT_EQ(o->parent == nullptr, std::string(o->name) == c.cut);
      // Walks up the tree end.
      EXPECT_FLOAT_EQ(o->GetOpacity(), 1.0f);
      EXPECT_FLOAT_EQ(o->GetScale(), 1.0f);
      EXPECT_EQ(o->GetDropTarget(), nullptr);
      o->HitTest(15, 15, nullptr, nullptr, nullptr, nullptr);
    }
    // The level's own pick still finds an object at the shared box after the loops are cut.
    EXPECT_NE(l->PickObject(15, 15, nullptr, nullptr, nullptr, nullptr), nullptr);
  }
  logClose();
  // The message names the level, the object that was cut and the parent it lost.
  const std::string text = readFile(dir.file("gerr.log"));
  EXPECT_NE(text.find("level two: object B: parent A"), std::string::npos) << text;
}

TEST_F(ObjectTest, MaskDecidesTheHitAtTheCurrentFrameAndFollowsTheMirror) {
  // A 4 x 2 mask of two frames: frame 0 solid at column 0 only, frame 1 at column 3 only.
  writeFile(dir.file("m.raw"), std::vector<unsigned char>{11, 0, 0, 0, 11, 10, 0, 0,  //
                                                          0, 0, 0, 11, 0, 0, 0, 11});
  // A negative index would mean the mask file was not accepted. The object's state then refers to
  // the mask by this index.
  int mask = world->AddAnimationMask(dir.file("m.raw").c_str(), 4, 2, 2, 1000);
  ASSERT_GE(mask, 0);
  CLevel* l = addShownLevel(*world, "L");
  CObject* o = AddBox(l, "O", 100, 100, 4, 2);
  CState* s = o->GetCurrentState();
  s->maskIndex = mask;
  s->frameCount = 2;
  EXPECT_EQ(o->HitTest(100, 100, nullptr, nullptr, nullptr, nullptr), o);
  // The state has no animation time yet, so the first frame decides the hit.
  EXPECT_EQ(o->HitTest(101, 101, nullptr, nullptr, nullptr, nullptr), nullptr);  // byte 10
  EXPECT_EQ(o->HitTest(103, 100, nullptr, nullptr, nullptr, nullptr), nullptr);
  s->anim = 0.6f;  // 600 ms: the second frame
  EXPECT_EQ(o->HitTest(103, 100, nullptr, nullptr, nullptr, nullptr), o);
  EXPECT_EQ(o->HitTest(100, 100, nullptr, nullptr, nullptr, nullptr), nullptr);
  s->mirrorX = 1;  // column 0 on screen is column 3 of the mask
  EXPECT_EQ(o->HitTest(100, 100, nullptr, nullptr, nullptr, nullptr), o);
  // A mask index with no mask behind it hits nothing.
  s->maskIndex = 99;
  EXPECT_EQ(o->HitTest(100, 100, nullptr, nullptr, nullptr, nullptr), nullptr);
}

// Each row sets the state's flags and says which out slots must point back at the object. The last
// row shows that noHit clears every slot and the return value, whatever the other flags say.
TEST_F(ObjectTest, HitFillsTheOutSlotsByTheStateFlags) {
  CLevel* l = addShownLevel(*world, "L");
  struct Case {
    int objEvent, hlEvent, highlightable, mobile, noHit;
    bool obj, hl, hlfp, mob, hit;
  } cases[] = {
      {1, 0, 0, 0, 0, true, false, false, false, true},  {0, 1, 0, 0, 0, false, true, false, false, true},
      {0, 0, 1, 1, 0, false, false, true, true, true},   {1, 1, 1, 1, 1, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    CObject* o = AddBox(l, "O", 0, 0, 10, 10, c.objEvent, c.hlEvent, c.highlightable);
    o->GetCurrentState()->mobile = c.mobile;
    o->GetCurrentState()->noHit = c.noHit;
    CObject *mob = nullptr, *obj = nullptr, *hl = nullptr, *hlfp = nullptr;
    // Each out slot starts as null, so a slot left unfilled compares unequal to the object.
    EXPECT_EQ(o->HitTest(5, 5, &mob, &obj, &hl, &hlfp) == o, c.hit);
    EXPECT_EQ(obj == o, c.obj);
    EXPECT_EQ(hl == o, c.hl);
    EXPECT_EQ(hlfp == o, c.hlfp);
    EXPECT_EQ(mob == o, c.mob);
  }
}

// Switching to a different state restarts its opacity fade at opacityFrom, plays its sound and
// starts its effect at the state's centre. Worked: 100 + 40 / 2 = 120 and 200 + 20 / 2 = 210.
TEST_F(ObjectTest, SetStateRestartsPlaysAndStartsItsEffectOnlyOnAChange) {
  CLevel* l = addShownLevel(*world, "L");
  CObject* o = AddBox(l, "O", 100, 200, 40, 20);
  CState* open = wbAddState(o, "Open");
  open->soundName = nameDup("door");
  open->effectName = nameDup("GET_EFFECT");
  open->basePos = Point2f(100, 200);
  open->width = 40;
  open->height = 20;
  open->opacityFrom = 0.0f;
  open->opacityDuration = 1.0f;
  o->SortStates();
  o->currentState = o->FindState("Idle01");
  EXPECT_EQ(o->SetStateByName("Open"), 1);
  EXPECT_EQ(o->GetCurrentState(), open);
  EXPECT_FLOAT_EQ(open->opacity, 0.0f);
  EXPECT_EQ(SoundCount("door"), 1);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0], "GET_EFFECT@120,210");
  open->Update(0.5f);
  // After half of the one-second fade, asking for the current state again keeps the opacity at 0.5
  // and plays nothing. Index 5 is out of range and an unknown name finds nothing, so both return
  // 0.
  EXPECT_EQ(o->SetStateByName("Open"), 1);  // already current: nothing restarts
  EXPECT_FLOAT_EQ(open->opacity, 0.5f);
  EXPECT_EQ(SoundCount("door"), 1);
  EXPECT_EQ(effects.size(), 1u);
  EXPECT_EQ(o->SetState(5), 0);
  EXPECT_EQ(o->SetStateByName("Missing"), 0);
}

// The timer jumps from 3 to 70 on a switch from the highlightable Idle01 to the UsePlasmatron
// state.
TEST_F(ObjectTest, SwitchingFromAHighlightableStateToAPlasmatronStateRaisesTheReminderTimer) {
  CLevel* l = addShownLevel(*world, "L");
  CObject* o = AddBox(l, "O", 0, 0, 10, 10, 1, 0, 1);
  wbAddState(o, "UsePlasmatron");
  o->SortStates();
  o->currentState = o->FindState("Idle01");
  world->levelTimer = 3.0f;
  o->SetStateByName("UsePlasmatron");
  EXPECT_FLOAT_EQ(world->levelTimer, 70.0f);
}

// The object goes through a save and load round trip with a default state name that matches none
// of its states. The loaded object is then left with no current state.
TEST_F(ObjectTest, DefaultStateMissingLeavesNoCurrentState) {
  CObject source;
  source.name = nameDup("O");
  source.defaultState = nameDup("Absent");
  wbAddState(&source, "Idle01")->visible = 1;
  CDesignWriter w;
  source.Save(w);
  CDesignReader r(w.Bytes().data(), int(w.Bytes().size()), "test");
  CObject o;
  o.Load(r);
  // With no current state the object is not hit and has no width, and Draw still reports 1.
  EXPECT_EQ(o.GetCurrentState(), nullptr);
  EXPECT_EQ(o.HitTest(0, 0, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(o.Draw(1.0f), 1);
  EXPECT_FLOAT_EQ(o.GetWidth(), 0.0f);
}

// The effect hook is a capture-less lambda so that it converts to the plain function pointer the
// hook holds, which is why the rectangles it records go into a static vector.
TEST_F(ObjectTest, EffectRectangleOfAPositionThatIsNoNumberOrHugeIsClamped) {
  static std::vector<std::vector<int32_t>> rects;
  rects.clear();
  g_SceneEffects.addWorldEffect = [](CTriggerSystem*, const char*, const float*, const int32_t* r) {
    rects.push_back({r[0], r[1], r[2], r[3]});
  };
  struct Case {
    float x, y;
    std::vector<int32_t> rect;
  };
  const Case cases[] = {
      {100.5f, -20.5f, {100, -20, 140, 0}},
      {3e9f, -3e9f, {16777216, -16777216, 16777216, -16777216}},
      {std::nanf(""), 1e30f, {0, 16777216, 0, 16777216}},
  };
  CLevel* l = addShownLevel(*world, "L");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    rects.clear();
    CObject* o = AddBox(l, "O", 0, 0, 40, 20);
    CState* open = wbAddState(o, "Open");
    open->effectName = nameDup("GET_EFFECT");
    open->basePos = Point2f(c.x, c.y);
    open->width = 40;
    open->height = 20;
    o->SortStates();
    o->currentState = o->FindState("Idle01");
    ASSERT_EQ(o->SetStateByName("Open"), 1);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], c.rect);
  }
}

// Forty steps of 25 ms make one second of a held request. The level rises at 2 per second to 1 at
// 0.5 s and then falls back, so at 0.75 s it sits near 0.5 and at the end near 0.
TEST_F(ObjectTest, HighlightPulsesWhileRequestedAndFallsFasterAfter) {
  CLevel* l = addShownLevel(*world, "L");
  CObject* o = AddBox(l, "O", 0, 0, 10, 10, 1, 0, 1);
  std::vector<float> levels;
  for (int i = 0; i < 40; ++i) {
    o->highlightRequest = 1;
    o->Update(0.025f);
    levels.push_back(o->highlightLevel);
  }
  // Starts from 0 (speed set to +2 at 0), reaches 1 after 0.5 s, back to 0 after 1 s.
  EXPECT_FLOAT_EQ(levels[0], 0.0f);
  EXPECT_NEAR(levels[20], 1.0f, 1e-4);
  EXPECT_GT(levels[30], 0.44f);
  EXPECT_LT(levels[30], 0.56f);
  EXPECT_LT(levels[39], 0.06f);
  o->highlightRequest = 1;
  for (int i = 0; i < 10; ++i) {
    o->highlightRequest = 1;
    o->Update(0.025f);
  }
  float before = o->highlightLevel;
  // Falling at 4 per second over one 25 ms step removes 0.1.
  o->Update(0.025f);  // not requested: falls at 4 per second
  EXPECT_NEAR(o->highlightLevel, before - 0.1f, 1e-4);
  // A state that is not highlightable drops the request.
  o->GetCurrentState()->highlightable = 0;
  o->highlightLevel = 0.0f;
  o->highlightRequest = 1;
  o->Update(0.025f);
  EXPECT_FLOAT_EQ(o->highlightLevel, 0.0f);
}

// The first request sets the level to full and plays the toggle sound. A repeated request while it
// is lit plays no second sound, and a quarter second later the level has fallen to half.
TEST_F(ObjectTest, InvestigateTurnsFullOnWithASoundThenFades) {
  CLevel* l = addShownLevel(*world, "L");
  CObject* o = AddBox(l, "O", 0, 0, 10, 10);
  o->investigateRequest = 1;
  o->Update(0.025f);
  EXPECT_FLOAT_EQ(o->investigateLevel, 1.0f);
  EXPECT_EQ(SoundCount("investigate_toggle"), 1);
  o->investigateRequest = 1;
  o->Update(0.025f);
  EXPECT_EQ(SoundCount("investigate_toggle"), 1);
  o->Update(0.25f);
  EXPECT_NEAR(o->investigateLevel, 0.5f, 1e-5);
}

// MoveTo puts the object's top-left, not its pivot, at the given point, and it resets the falling
// speed.
TEST_F(ObjectTest, MoveToPutsTheTopLeftAtThePointWithinTheLimits) {
  CLevel* l = addShownLevel(*world, "L");
  CObject* o = AddBox(l, "O", 100, 100, 10, 10);
  CState* s = o->GetCurrentState();
  s->mobile = 1;
  s->pivot = Point2f(5, 5);
  // Floor from x 200 back to x -100 at y +50; ceiling at -50.
  const float floorLine[4] = {200, 50, -100, 50};
  // The floor and ceiling are each given as two end points, x and y for each end.
  const float ceilingLine[4] = {200, -50, -100, -50};
  for (int i = 0; i < 4; ++i) {
    s->floorLine[i] = floorLine[i];
    s->ceilingLine[i] = ceilingLine[i];
  }
  s->fallSpeed = 99.0f;
  o->MoveTo(150, 120);
  Point2f p = o->GetPosition();
  EXPECT_FLOAT_EQ(p.x, 150.0f);
  EXPECT_FLOAT_EQ(p.y, 120.0f);
  EXPECT_FLOAT_EQ(s->fallSpeed, 0.0f);
  // A point below the floor line pins y at 150, which counts as below the line and not above it.
  // Once the state is no longer mobile, the below-the-line check reports 0.
  o->MoveTo(150, 400);  // below the floor: clamped up to it
  EXPECT_FLOAT_EQ(s->pos.y, 150.0f);
  EXPECT_EQ(o->IsAboveLine(), 0);
  EXPECT_EQ(o->IsBelowLine(), 1);
  s->mobile = 0;
  EXPECT_EQ(o->IsBelowLine(), 0);
}

// A child with no drop target of its own takes its parent's. An opacity below 1 hides the drop
// target altogether.
TEST_F(ObjectTest, DropTargetComesFromTheStateOrItsParent) {
  CLevel* l = addShownLevel(*world, "L");
  CObject* parent = AddBox(l, "P", 0, 0, 10, 10);
  CObject* child = AddBox(l, "C", 0, 0, 10, 10);
  child->parentName = nameDup("P");
  l->LinkObjectParents();
  EXPECT_EQ(child->GetDropTarget(), nullptr);
  parent->GetCurrentState()->dropTarget = nameDup("Table");
  EXPECT_STREQ(child->GetDropTarget(), "Table");
  child->GetCurrentState()->opacity = 0.9f;
  EXPECT_EQ(child->GetDropTarget(), nullptr);
}

// The progress record is matched by state name. The saved "Gone" state has no counterpart, so it
// is skipped, yet the reader still uses up all of its bytes.
TEST_F(ObjectTest, ProgressRecordSkipsStatesThatNoLongerExist) {
  CObject a;
  wbAddState(&a, "A")->soundName = nameDup("sa");
  wbAddState(&a, "Gone")->soundName = nameDup("sg");
  wbAddState(&a, "B")->soundName = nameDup("sb");
  CDesignWriter w;
  a.SaveState(w);
  CObject b;
  wbAddState(&b, "A");
  wbAddState(&b, "B");
  // The reader side's states are sorted before loading, just as the other tests sort states before
  // looking them up by name.
  b.SortStates();
  CDesignReader r(w.Bytes().data(), int(w.Bytes().size()), "progress");
  b.LoadState(r);
  EXPECT_TRUE(r.Ok());
  EXPECT_EQ(r.Left(), 0);
  EXPECT_STREQ(b.GetStateByName("A")->soundName, "sa");
  EXPECT_STREQ(b.GetStateByName("B")->soundName, "sb");
}

// The fresh level lists its objects in another order and lacks "Old". Each saved object is matched
// by name, "Old" is skipped, and the whole record is still consumed.
TEST_F(ObjectTest, LevelProgressSkipsObjectsThatNoLongerExist) {
  CLevel* l = addShownLevel(*world, "L");
  wbAddState(AddBox(l, "Key", 0, 0, 1, 1), "Found")->soundName = nameDup("k");
  wbAddState(AddBox(l, "Old", 0, 0, 1, 1), "Found")->soundName = nameDup("o");
  wbAddState(AddBox(l, "Cup", 0, 0, 1, 1), "Found")->soundName = nameDup("c");
  CDesignWriter w;
  l->SaveState(w);
  CLevel* fresh = addShownLevel(*world, "L2");
  wbAddState(AddBox(fresh, "Cup", 0, 0, 1, 1), "Found");
  wbAddState(AddBox(fresh, "Key", 0, 0, 1, 1), "Found");
  for (CObject* o : fresh->objects) o->SortStates();
  CDesignReader r(w.Bytes().data(), int(w.Bytes().size()), "progress");
  fresh->LoadState(r);
  EXPECT_EQ(r.Left(), 0);
  EXPECT_STREQ(fresh->FindObjectByEvent("Key")->GetStateByName("Found")->soundName, "k");
  EXPECT_STREQ(fresh->FindObjectByEvent("Cup")->GetStateByName("Found")->soundName, "c");
}

}  // namespace
