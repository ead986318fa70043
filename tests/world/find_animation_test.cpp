#include <gtest/gtest.h>

#include "animation/anim_list.h"
#include "animation/animation.h"
#include "world/trigger_system.h"

namespace {

TEST(WorldAnimations, FindAnimationLooksInTheWorldsListIgnoringCase) {
  CTriggerSystem world;
  EXPECT_EQ(world.FindAnimation("data\\comics\\intro.anm"), nullptr);  // no list yet
  C_AnimationList list;
  const int index = list.Add("data\\comics\\Intro.anm");
  ASSERT_GE(index, 0);
  world.animations = &list;
  EXPECT_EQ(world.FindAnimation("DATA\\COMICS\\intro.anm"), list.GetAt(index));
  EXPECT_EQ(world.FindAnimation("data\\comics\\other.anm"), nullptr);
  EXPECT_EQ(world.FindAnimation(nullptr), nullptr);
  world.animations = nullptr;
}

}  // namespace
