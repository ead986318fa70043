// The crash reporter: the dump type from [test] "crash", the report file names per version
// and their rotation through .0 to .9.
#include <csignal>

#include "app/crash.h"
#include "entry_fixture.h"

namespace {

class CrashTest : public ::testing::Test {
 protected:
  void TearDown() override { crashReset(); }
  TempDir dir;
};

TEST_F(CrashTest, TypesOutsideZeroToTwoCountAsZero) {
  const int types[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
  for (const auto& t : types) {
    ASSERT_EQ(crashInstall("dump", dir.path().c_str(), "1.02", t[0], nullptr), 1);
    EXPECT_EQ(crashDumpType(), t[1]);
  }
}

TEST_F(CrashTest, ReportsRotateThroughTenNamesPerVersion) {
  crashInstall("dump", dir.path().c_str(), "1.02", 1, nullptr);
  writeFile(dir.file("dump1.02.0.dmp"), "old");
  ASSERT_EQ(crashWriteDump("test"), 1);
  EXPECT_TRUE(pathExists(dir.file("dump1.02.1.dmp")));
  EXPECT_EQ(readFile(dir.file("dump1.02.0.dmp")), "old");
  for (int i = 2; i <= 9; ++i) ASSERT_EQ(crashWriteDump("test"), 1);
  EXPECT_EQ(crashWriteDump("test"), 0);  // all ten names taken
}

TEST_F(CrashTest, EmptyVersionGivesDumpDotZero) {
  static std::string reported;
  crashInstall("dump", dir.path().c_str(), "", 0, [](const char* p) { reported = p; });
  ASSERT_EQ(crashWriteDump("why"), 1);
  EXPECT_EQ(reported, dir.file("dump.0.dmp"));
  EXPECT_NE(readFile(dir.file("dump.0.dmp")).find("reason=why"), std::string::npos);
}

TEST_F(CrashTest, AFaultWritesTheReportBeforeTheProcessEnds) {
  std::string folder = dir.path();
  EXPECT_DEATH(
      {
        crashInstall("dump", folder.c_str(), "3.1", 2, nullptr);
        std::raise(SIGABRT);
      },
      "");
  EXPECT_TRUE(pathExists(dir.file("dump3.1.0.dmp")));
  EXPECT_NE(readFile(dir.file("dump3.1.0.dmp")).find("type=2"), std::string::npos);
}

TEST_F(EntryTest, CrashSevenInstallsTheReporterWithDumpTypeZero) {
  makeDirs(dir.file("data"));
  writeFile(dir.file("data/version.ini"), "[version]\nversion=2.5\n");
  std::string ini = "[main]\nname=Entry Test\nxs=800\nys=600\n[test]\ncrash=7\n";
  ASSERT_EQ(start(ini), 1);
  EXPECT_EQ(crashDumpType(), 0);
  EXPECT_EQ(std::string(crashDumpPath()), dir.file("xdg") + "/Entry Test/dump2.5.0.dmp");
  crashReset();
}

TEST_F(EntryTest, CrashZeroInstallsNothing) {
  crashReset();
  ASSERT_EQ(start(gameIni()), 1);
  EXPECT_EQ(std::string(crashDumpPath()), "");
}

}  // namespace
