// Object states: tweens, the fall of a mobile state between its limit lines, colour
// interpolation, texts from the translation file and the start of bubbles and messages.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "platform/ini.h"
#include "scene/state.h"
#include "world/names.h"

namespace {

using StateTest = SceneTest;

TEST_F(StateTest, ATweenWithoutDurationNeverRuns) {
  CState s;
  s.opacityFrom = 0.25f;
  s.opacityTo = 1.0f;
  s.scaleFrom = 2.0f;
  s.scaleTo = 3.0f;
  s.scaleDuration = 1.0f;
  s.Start();
  EXPECT_FLOAT_EQ(s.opacitySpeed, 0.0f);
  EXPECT_EQ(s.IsTransformDone(), 0);  // the scale tween runs
  for (int i = 0; i < 41; ++i) s.Update(0.025f);
  EXPECT_FLOAT_EQ(s.opacity, 0.25f);
  EXPECT_FLOAT_EQ(s.scale, 3.0f);
  EXPECT_EQ(s.IsTransformDone(), 1);
}

TEST_F(StateTest, PositionTweenMovesFromBaseToTarget) {
  CState s;
  s.basePos = Point2f(10, 20);
  s.targetPos = Point2f(110, 220);
  s.posDuration = 2.0f;
  s.Start();
  s.Update(0.5f);
  EXPECT_FLOAT_EQ(s.pos.x, 35.0f);
  EXPECT_FLOAT_EQ(s.pos.y, 70.0f);
  s.Update(5.0f);
  EXPECT_FLOAT_EQ(s.pos.x, 110.0f);
}

TEST_F(StateTest, MobileStateFallsWithGravityToTheFloor) {
  CState s;
  s.mobile = 1;
  // Floor 1000 pixels below the base, level; the ceiling far above.
  const float floorLine[4] = {500, 1000, -500, 1000};
  const float ceilingLine[4] = {500, -1000, -500, -1000};
  for (int i = 0; i < 4; ++i) {
    s.floorLine[i] = floorLine[i];
    s.ceilingLine[i] = ceilingLine[i];
  }
  s.Start();
  s.Update(0.1f);
  EXPECT_FLOAT_EQ(s.fallSpeed, 40.0f);
  EXPECT_FLOAT_EQ(s.pos.y, 4.0f);
  for (int i = 0; i < 10; ++i) s.Update(0.1f);
  EXPECT_FLOAT_EQ(s.fallSpeed, 300.0f);  // capped
  EXPECT_EQ(SoundCount("mobile_object_drop"), 0);
  while (s.fallSpeed > 0.0f) s.Update(0.1f);
  EXPECT_FLOAT_EQ(s.pos.y, 1000.0f);
  EXPECT_EQ(SoundCount("mobile_object_drop"), 1);
  // Resting on the floor: the next step lands again from speed 0, silently.
  s.Update(0.1f);
  EXPECT_EQ(SoundCount("mobile_object_drop"), 1);
  EXPECT_FLOAT_EQ(s.pos.y, 1000.0f);
}

TEST_F(StateTest, AFloorLineWithBothPointsAtOneXUsesTheSecondPointsY) {
  CState s;
  s.mobile = 1;
  const float floorLine[4] = {0, 10, 0, 40};
  for (int i = 0; i < 4; ++i) s.floorLine[i] = floorLine[i];
  s.ceilingLine[1] = s.ceilingLine[3] = -100.0f;
  s.pos = Point2f(0, 90);
  EXPECT_EQ(s.ClampToLimits(), 1);
  EXPECT_FLOAT_EQ(s.pos.y, 40.0f);
  s.pos = Point2f(0, 30);
  EXPECT_EQ(s.ClampToLimits(), 0);
  EXPECT_FLOAT_EQ(s.pos.y, 30.0f);
  EXPECT_EQ(s.IsAboveLine(), 1);
}

TEST_F(StateTest, ColourChannelsInterpolateOnTheirOwnAndTruncate) {
  struct Case {
    uint32_t from, to;
    float t;
    uint32_t expected;
  } cases[] = {
      {0xFF000000u, 0xFFFFFFFFu, 0.5f, 0xFF7F7F7Fu},
      {0xFFFFFFFFu, 0x00000000u, 0.5f, 0x80808080u},  // 255 - 127.5 truncated toward zero
      {0x10203040u, 0x50607080u, 0.25f, 0x20304050u},
  };
  for (const Case& c : cases) {
    CState s;
    s.colorFrom = c.from;
    s.colorTo = c.to;
    s.colorDuration = 1.0f;
    s.Start();
    s.Update(c.t);
    EXPECT_EQ(s.color, c.expected) << std::hex << c.from << "->" << c.to;
  }
}

TEST_F(StateTest, TextsFallBackToAllLevels) {
  makeDirs(dir.file("data"));
  writeFile(dir.file("data/translation.ini"),
            "[Hall]\nKEY=Hall key\nEMPTY=\n[AllLevels]\nKEY=Any key\nEMPTY=Shared\nOTHER=Other\n");
  CState s;
  s.textKey = nameDup("EMPTY");
  s.bubbleTextKey = nameDup("KEY");
  s.messageTextKey = nameDup("MISSING");
  s.LoadTexts("Hall");
  ASSERT_NE(s.text, nullptr);
  EXPECT_EQ(std::u16string(s.text), u"Shared");
  EXPECT_EQ(std::u16string(s.bubbleText), u"Hall key");
  EXPECT_EQ(s.messageText, nullptr);
  s.LoadTexts(nullptr);
  EXPECT_EQ(std::u16string(s.bubbleText), u"Any key");
}

TEST_F(StateTest, StartQueuesTheBubbleAndTheMessage) {
  CState s;
  s.speakerSpriteFile = nameDup("hero.tga");
  s.bubbleText = wideDup(u"Hello");
  s.messageText = wideDup(u"Note");
  s.Start();
  EXPECT_EQ(log.bubbles, (std::vector<std::string>{"hero.tga|Hello", "msg|Note"}));
}

using StateSpriteTest = SceneDrawTest;

TEST_F(StateSpriteTest, SpritesSetSizeFramesAndMask) {
  writeTga(dir.file("pic.tga"), 8, 12, [](int, int) { return 0xFFFFFFFFu; });
  CState s;
  s.spriteFile = nameDup(dir.file("pic.tga").c_str());
  s.maskFile = nameDup("none.raw");
  s.frameCount = 3;
  s.LoadSprites();
  ASSERT_NE(s.sprite, nullptr);
  EXPECT_FLOAT_EQ(s.width, 8.0f);
  EXPECT_FLOAT_EQ(s.height, 4.0f);
  EXPECT_GE(s.maskIndex, 0);
  EXPECT_EQ(world->FindMaskIndex("none.raw"), s.maskIndex);
  s.anim = 0.4f;
  EXPECT_EQ(s.GetFrameTime(), 400);
  s.ReleaseSprites();
  EXPECT_EQ(s.sprite, nullptr);
  EXPECT_EQ(s.maskIndex, -1);
}

}  // namespace
