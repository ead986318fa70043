// One running copy per window name: a second acquisition is refused and asks the first copy
// to raise its window.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "host/host_instance.h"
#include "support/host_fixture.h"
#include "support/temp_dir.h"

namespace {

class HostInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override { env.set("XDG_RUNTIME_DIR", dir.path()); }
  TempDir dir;
  HostScopedEnv env;
};

TEST_F(HostInstanceTest, LockLivesInTheRuntimeFolderUnderASanitisedName) {
  EXPECT_EQ(hostInstanceLockPath("My Game: 2/x"), dir.path() + "/My_Game__2_x.lock");
}

TEST_F(HostInstanceTest, WithoutRuntimeFolderTheLockIsPerUserInTmp) {
  HostScopedEnv none;
  none.set("XDG_RUNTIME_DIR", "relative/not-usable");
  std::string p = hostInstanceLockPath("Game");
  EXPECT_EQ(p.rfind("/tmp/Game-", 0), 0u) << p;
  EXPECT_NE(p.find(".lock"), std::string::npos);
}

TEST_F(HostInstanceTest, SecondCopyIsRefusedAndRaisesTheFirst) {
  HostInstanceLock first, second;
  ASSERT_EQ(first.Acquire("Sample"), HOST_INSTANCE_FIRST);
  struct stat st{};
  EXPECT_EQ(stat(hostInstanceLockPath("Sample").c_str(), &st), 0);
  EXPECT_FALSE(first.RaiseRequested());
  // The second holder opens the lock file anew, as another process does, and finds it held.
  EXPECT_EQ(second.Acquire("Sample"), HOST_INSTANCE_OTHER);
  EXPECT_TRUE(first.RaiseRequested());
  EXPECT_FALSE(first.RaiseRequested());  // one request, seen once
  EXPECT_FALSE(second.RaiseRequested());
}

TEST_F(HostInstanceTest, OtherNamesAndReleasedLocksAreFree) {
  HostInstanceLock one, two, again;
  ASSERT_EQ(one.Acquire("One"), HOST_INSTANCE_FIRST);
  EXPECT_EQ(two.Acquire("Two"), HOST_INSTANCE_FIRST);
  one.Release();
  EXPECT_EQ(again.Acquire("One"), HOST_INSTANCE_FIRST);
}

}  // namespace
