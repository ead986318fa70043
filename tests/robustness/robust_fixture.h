// Fixture of the robustness tests: a temporary working folder, an 800 x 600 headless screen,
// and each damaged copy written under the name the loader opens.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "damage.h"
#include "support/temp_dir.h"

class RobustTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes bytes to a path of the working folder (folders made as needed).
  void put(const std::string& relative, const Bytes& bytes);
  // The file the sample has at relative, copied into the working folder unchanged.
  bool copySample(const std::string& relative);
  // Makes the working folder a view of the sample game: every folder on the way to relative
  // is a real folder, everything else a link into the sample, so relative can be replaced by
  // a damaged copy without touching the sample. False without a sample.
  bool mirrorSample(const std::string& relative);
  // What the engine logged since the last call (the log is then emptied).
  std::string takeLog();

  TempDir dir{true};
  std::vector<std::string> links_;
};

#define ROBUST_NEED(bytes, what) \
  if ((bytes).empty()) GTEST_SKIP() << "the sample has no " << (what)
