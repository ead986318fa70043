// The level's deep copy, its highlight of every object, and its texts.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/state.h"
#include "world/names.h"
#include "world/trigger.h"

namespace {

using LevelStateTest = SceneTest;

// The source level gets both scene content (names, texts, hint, rain, objects, a sub-level, a
// plain and an event trigger) and run-time records (ambient sound, pressed and carried object,
// pending skip swap); the checks below expect the clone to keep the first group and start the
// second from empty.
TEST_F(LevelStateTest, CloneCopiesTheSceneButNotTheRunTimeRecords) {
  CLevel* l = addShownLevel(*world, "L");
  l->titleKey = nameDup("TITLE");
  l->startText = wideDup(u"Intro");
  l->hintObject = nameDup("Cup");
  l->hintCost = 3;
  l->rainOn = 1;
  // The drop has landed and faded to 0.2, yet the copy keeps only its landed flag and position
  // while its alpha reads 1.0, so the clone builds a fresh drop instead of copying this one.
  CRain* drop = new CRain(1);
  drop->landed = 1;
  drop->alpha = 0.2f;
  l->rain.Add(drop);
  l->SetAmbientSound("rain");
  CObject* cup = AddBox(l, "Cup", 1, 2, 3, 4);
  CLevel* sub = wbAddSubLevel(l, "Sub");
  AddBox(sub, "Spoon", 0, 0, 1, 1);
  wbAddTrigger(l, "T", nullptr);
  wbAddTrigger(l, "E", nullptr, true);
  l->pressObj = cup;
  l->carried = cup;
  l->changePending = 1;

  CLevel* c = l->Clone(nullptr);
  EXPECT_STREQ(c->name, "L");
  EXPECT_EQ(c->isRoot, 1);
  EXPECT_STREQ(c->titleKey, "TITLE");
  EXPECT_EQ(std::u16string(c->startText), u"Intro");
  EXPECT_STREQ(c->hintObject, "Cup");
  EXPECT_EQ(c->hintCost, 3);
  EXPECT_EQ(c->shown, 1);
  ASSERT_EQ(c->rain.count, 1);
  EXPECT_EQ(c->rain[0]->landed, 1);
  EXPECT_FLOAT_EQ(c->rain[0]->alpha, 1.0f);  // a new drop's alpha
  EXPECT_FLOAT_EQ(c->rain[0]->pos.x, drop->pos.x);
  EXPECT_EQ(c->ambientSound, nullptr);
  EXPECT_EQ(c->pressObj, nullptr);
  EXPECT_EQ(c->carried, nullptr);
  EXPECT_EQ(c->changePending, 0);
  ASSERT_NE(c->FindObjectByEvent("Cup"), nullptr);
  // A distinct pointer with the same name shows the objects are deep copied, not shared with the
  // source.
  EXPECT_NE(c->FindObjectByEvent("Cup"), cup);
  ASSERT_EQ(c->subLevels.GetSize(), 1);
  // The copied sub-level points back to the clone, not to the source level.
  EXPECT_EQ(c->subLevels[0]->parent, c);
  EXPECT_NE(c->FindObjectByEvent("Spoon"), nullptr);
  EXPECT_NE(c->FindTrigger("T"), nullptr);
  EXPECT_NE(c->FindEventTrigger("E"), nullptr);
  // The test owns the clone and deletes it; the source level stays with the fixture's world.
  delete c;
}

TEST_F(LevelStateTest, HighlightAllLightsVisibleHighlightableObjectsOfThisLevelOnly) {
  CLevel* l = addShownLevel(*world, "L");
  CObject* lit = AddBox(l, "A", 0, 0, 1, 1, 1, 0, 1);
  // A and B differ only in the last AddBox argument, and only A is expected to light up.
  CObject* plain = AddBox(l, "B", 0, 0, 1, 1, 1, 0, 0);
  CObject* hidden = AddBox(l, "C", 0, 0, 1, 1, 1, 0, 1);
  hidden->GetCurrentState()->visible = 0;
  // D lies in a sub-level and stays unlit, so HighlightAll covers just this level's own list.
  CObject* nested = AddBox(wbAddSubLevel(l, "S"), "D", 0, 0, 1, 1, 1, 0, 1);
  l->HighlightAll();
  EXPECT_FLOAT_EQ(lit->highlightLevel, 1.0f);
  EXPECT_FLOAT_EQ(plain->highlightLevel, 0.0f);
  EXPECT_FLOAT_EQ(hidden->highlightLevel, 0.0f);
  EXPECT_FLOAT_EQ(nested->highlightLevel, 0.0f);
}

TEST_F(LevelStateTest, StartTextsComeFromTheLevelsSection) {
  makeDirs(dir.file("data"));
  // The level's section leaves START_TEXT empty and has no START_LOCATION, which is given only in
  // AllLevels.
  writeFile(dir.file("data/translation.ini"),
            "[Hall]\nTITLE=The hall\nSTART_TIME=Monday\nSTART_TEXT=\n[AllLevels]\nSTART_LOCATION=Anywhere\n");
  CLevel* l = addShownLevel(*world, "Hall");
  l->titleKey = nameDup("TITLE");
  l->startLocation = wideDup(u"old");
  l->LoadStartTexts();
  EXPECT_EQ(std::u16string(l->title), u"The hall");
  EXPECT_EQ(std::u16string(l->startTime), u"Monday");
  // The previous value is dropped rather than kept when the section has no entry.
  EXPECT_EQ(l->startLocation, nullptr);  // no fallback section for the start texts
  EXPECT_EQ(l->startText, nullptr);
}

}  // namespace
