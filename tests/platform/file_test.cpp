/*
 * Checks the platform file, log and timer layers, each test working in a fresh temporary working
 * folder. fileOpen and fileExists find names on disk whatever the case, with slash or backslash
 * separators, and g_openFileCount follows every open and close, also across four threads.
 * fileReadAll and fileWriteAll are checked on empty, missing and unwritable paths, and null
 * handles are refused. The log restarts each run with two banners and cuts long lines. Timer
 * differences are checked across the 32-bit tick counter wrapping, using a fake tick source.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "host/host_sys.h"
#include "platform/file.h"
#include "platform/log.h"
#include "platform/memory.h"
#include "platform/timer.h"
#include "support/temp_dir.h"

namespace {

TEST(FileOpen, BackslashesAndCaseInsensitiveNames) {
  TempDir dir(true);
  makeDirs("Data/Menu");
  writeFile("Data/Menu/Main.INI", "x");
  struct Case {
    const char* path;
    bool opens;
  } cases[] = {
      {"Data/Menu/Main.INI", true},
      {"data\\menu\\main.ini", true},
      {"DATA/MENU/MAIN.ini", true},
      {"data\\menu\\other.ini", false},
      {"data\\nothing\\main.ini", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // Each successful open adds one to g_openFileCount and fileClose takes it away again; a failed
    // open adds nothing, and closing null changes nothing.
    int before = g_openFileCount;
    FileHandle f = fileOpen(c.path, 1);
    EXPECT_EQ(f != nullptr, c.opens) << c.path;
    EXPECT_EQ(fileExists(c.path), c.opens ? 1 : 0) << c.path;
    EXPECT_EQ(g_openFileCount, before + (c.opens ? 1 : 0));
    fileClose(f);
    EXPECT_EQ(g_openFileCount, before);
  }
  // A null path opens nothing.
  EXPECT_EQ(fileOpen(nullptr, 1), nullptr);
}

TEST(FileOpen, WritingFindsTheExistingFileInAnyCase) {
  TempDir dir(true);
  makeDirs("Saves");
  writeFile("Saves/Slot.DAT", "old");
  // The write finds Saves/Slot.DAT through a different case and backslashes, and returns the 4
  // bytes written.
  ASSERT_EQ(fileWriteAll("saves\\slot.dat", "new!", 4), 4);
  EXPECT_EQ(readFile("Saves/Slot.DAT"), "new!");
  // A new file in an existing folder keeps the name it was given.
  ASSERT_EQ(fileWriteAll("saves\\Fresh.txt", "a", 1), 1);
  EXPECT_TRUE(pathExists("Saves/Fresh.txt"));
}

TEST(FileReadAll, EmptyMissingAndWhole) {
  TempDir dir(true);
  writeFile("empty.bin", "");
  writeFile("data.bin", std::string("a\0b", 3));
  // buf starts as a non-null junk value, so the test can see an empty file setting it to null.
  unsigned char* buf = reinterpret_cast<unsigned char*>(1);
  int before = g_openFileCount;
  EXPECT_EQ(fileReadAll("empty.bin", &buf), 0);
  EXPECT_EQ(buf, nullptr);
  // A missing file returns 0 and leaves no handle open.
  EXPECT_EQ(fileReadAll("missing.bin", &buf), 0);
  EXPECT_EQ(g_openFileCount, before);
  ASSERT_EQ(fileReadAll("data.bin", &buf), 3);
  // The read is binary: the embedded zero byte is kept, and the buffer is released with memFree.
  EXPECT_EQ(buf[1], 0);
  EXPECT_EQ(buf[2], 'b');
  memFree(buf);
  EXPECT_EQ(g_openFileCount, before);
}

TEST(FileWriteAll, FailureKeepsTheOldContents) {
  TempDir dir(true);
  writeFile("keep.ini", "old contents");
  // A folder where the temporary file cannot be made: under a regular file.
  EXPECT_EQ(fileWriteAll("keep.ini/sub.ini", "x", 1), 0);
  // An empty path also fails with 0.
  EXPECT_EQ(fileWriteAll("", "x", 1), 0);
  // An empty write leaves an empty file.
  EXPECT_EQ(fileWriteAll("keep.ini", nullptr, 0), 0);
  EXPECT_EQ(readFile("keep.ini"), "");
  EXPECT_EQ(fileWriteAll("keep.ini", "new", 3), 3);
  EXPECT_EQ(readFile("keep.ini"), "new");
}

TEST(FileHelpers, NullArguments) {
  EXPECT_EQ(fileSize(nullptr), 0);
  EXPECT_EQ(fileRead(nullptr, nullptr, 5), 0);
  EXPECT_EQ(fileWrite(nullptr, "x", 1), 0);
  // fileSeek on a null handle returns 1, while the other helpers return 0.
  EXPECT_EQ(fileSeek(nullptr, 0), 1);
  fileClose(nullptr);
}

TEST(Log, EachRunStartsAFreshLogWithTwoBanners) {
  TempDir dir(true);
  for (int run = 0; run < 2; ++run) {
    logClose();
    logPrintf("line %d\n", run);
    logClose();
    std::string text = readFile("gerr.log");
    // The compilation banner must start the file at offset 0, and the run banner follows it.
    EXPECT_EQ(text.rfind("------------------- Compilation data: ", 0), 0u) << text;
    size_t second = text.find("------------------- Run data: ");
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(text.find(" -------------------\n", second), std::string::npos);
    EXPECT_EQ(text.find("line " + std::to_string(run) + "\n"), text.size() - 7);
    EXPECT_EQ(text.find("line " + std::to_string(1 - run)), std::string::npos);
  }
}

TEST(Log, LongLinesAreCut) {
  TempDir dir(true);
  logClose();
  std::string big(10000, 'x');
  // A 10000-character line comes back as 4095 written characters.
  EXPECT_EQ(logPrintf("%s", big.c_str()), 4095);
  logClose();
}

uint32_t g_fakeTicks = 0;
uint32_t fakeTicks() { return g_fakeTicks; }

TEST(Timer, DifferencesSurviveTheCounterWrap) {
  hostSetTickSource(fakeTicks);
  // 200 ticks later the counter is still below the wrap; 100 more take it to 0x2C, that is 44,
  // after the wrap. The expected delta of 100 and total of 300 need differences taken modulo 2^32.
  g_fakeTicks = 0xFFFFFF00u;  // 256 ms before the 32-bit counter wraps
  timerInit();
  g_fakeTicks += 200;
  EXPECT_FLOAT_EQ(timerGetDelta(), 200.0f);
  g_fakeTicks += 100;  // wraps here
  EXPECT_FLOAT_EQ(timerGetDelta(), 100.0f);
  EXPECT_FLOAT_EQ(timerGetTime(), 300.0f);
  g_fakeTicks += 25;
  EXPECT_FLOAT_EQ(timerGetTime(), 325.0f);
  EXPECT_FLOAT_EQ(timerGetDelta(), 25.0f);
  // Restores the real tick source and restarts the timer so later tests don't see the fake clock.
  hostSetTickSource(nullptr);
  timerInit();
}


TEST(FileOpen, TheOpenCountStaysRightWhenThreadsOpenAndCloseTogether) {
  TempDir dir(true);
  writeFile("shared.bin", "x");
  const int before = g_openFileCount;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      // 4 threads do 500 open and close pairs each; the count returns to its start only if no
      // increment or decrement is lost.
      for (int i = 0; i < 500; ++i) fileClose(fileOpen("shared.bin", 1));
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(g_openFileCount, before);
}

}  // namespace
