// Message boxes in the test programs: the shared main records them, so a passing test prints
// nothing that looks like a failure, and the answers stay those of the headless default.
#include <gtest/gtest.h>

#include <string>

#include "host/host_sys.h"

namespace {

TEST(TestMessageBoxes, AreRecordedSilentlyWithTheDefaultAnswers) {
  const struct {
    unsigned flags;
    int answer;
  } cases[] = {
      {HOST_MB_OK | HOST_MB_ICONERROR, HOST_IDOK},
      {HOST_MB_OKCANCEL, HOST_IDOK},
      {HOST_MB_YESNO | HOST_MB_ICONWARNING, HOST_IDYES},
  };
  for (const auto& c : cases) {
    int before = hostMessageBoxCount();
    testing::internal::CaptureStderr();
    int answer = hostMessageBox("You should put GAME.INI in the game folder", "Error", c.flags);
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, c.answer) << c.flags;
    EXPECT_EQ(printed, "") << c.flags;
    EXPECT_EQ(hostMessageBoxCount(), before + 1);
  }
}

// A suite's set-up runs before its first test starts: a box it raises is recorded too.
class MessageBoxInSuiteSetUp : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing::internal::CaptureStderr();
    hostMessageBox("Window did't create!", "Error", HOST_MB_OK | HOST_MB_ICONERROR);
    printed_ = testing::internal::GetCapturedStderr();
  }
  static std::string printed_;
};
std::string MessageBoxInSuiteSetUp::printed_;

TEST_F(MessageBoxInSuiteSetUp, IsRecordedSilently) { EXPECT_EQ(printed_, ""); }

}  // namespace
