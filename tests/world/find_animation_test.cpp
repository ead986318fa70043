/*
 * Checks that a CTriggerSystem owns an animation list from construction, that Clear empties the
 * list without removing it, and that FindAnimation matches file names in that list without regard
 * to case, returning null for unknown or null names.
 */
#include <gtest/gtest.h>

#include "animation/anim_list.h"
#include "animation/animation.h"
#include "world/trigger_system.h"

namespace {

TEST(WorldAnimations, TheWorldOwnsAnEmptyListFromItsConstruction) {
  CTriggerSystem world;
  ASSERT_NE(world.animations, nullptr);
  EXPECT_EQ(world.animations->GetCount(), 0);
  EXPECT_EQ(world.FindAnimation("data\\comics\\intro.anm"), nullptr);
  world.animations->Add("data\\comics\\intro.anm");
  world.Clear();  // the list stays, emptied
  ASSERT_NE(world.animations, nullptr);
  EXPECT_EQ(world.animations->GetCount(), 0);
}

TEST(WorldAnimations, FindAnimationLooksInTheWorldsListIgnoringCase) {
  CTriggerSystem world;
  const int index = world.animations->Add("data\\comics\\Intro.anm");
  ASSERT_GE(index, 0);
  EXPECT_EQ(world.FindAnimation("DATA\\COMICS\\intro.anm"), world.animations->GetAt(index));
  EXPECT_EQ(world.FindAnimation("data\\comics\\other.anm"), nullptr);
  EXPECT_EQ(world.FindAnimation(nullptr), nullptr);
}

}  // namespace
