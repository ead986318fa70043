/*
 * Exercises the settings layer built on the cached ini files. It covers the per-user data folder
 * named from game.ini, profile.ini with one section per player and keys prefixed by the player
 * name, and scores.ini. It also covers a user copy of game.ini that overrides the working copy key
 * by key. The fixture resets the ini cache and the global player and path buffers, since they
 * outlive each test. profileInitPaths runs first so that g_profilePath and g_scoresPath are set.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <string>

#include "platform/ini.h"
#include "platform/sys.h"
#include "support/temp_dir.h"

namespace {

// A working folder with game.ini and a user data base folder that does not exist yet.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    iniCacheFree();
    sysSetDebug(0);
    g_currentPlayer[0] = 0;
    g_profilePath[0] = 0;
    g_scoresPath[0] = 0;
  }
  void TearDown() override {
    iniCacheFree();
    g_currentPlayer[0] = 0;
    g_profilePath[0] = 0;
    g_scoresPath[0] = 0;
  }
  void useGameIni(const std::string& text) {
    writeFile("game.ini", text);
    // Dropping the cache makes the next read see the new file instead of earlier contents.
    iniCacheFree();
  }
  std::string folder() const { return base_ + "/Test Game"; }

  TempDir work_{true};
  TempDir home_;
  // Members initialise in declaration order, so base_ must follow home_, whose path it uses, and
  // precede userHome_, which makes it the user data base.
  std::string base_ = home_.path() + "/xdg/share";
  ScopedUserHome userHome_{base_};
};

TEST_F(Settings, UserFolderNameIsSanitised) {
  const struct {
    const char* gameIni;
    const char* expected;  // appended to the base folder
  } cases[] = {
      {"[main]\r\nname=My Game 2\r\n", "/My Game 2"},
      {"[main]\r\nname=a.b\r\n", "/a b"},
      {"[main]\r\npath=x-y_z\r\nname=ignored\r\n", "/x y z"},
      {"[main]\r\npath=\r\nname=Fallback\r\n", "/Fallback"},
      {"[main]\r\nname=caf\xE9/..\\x\r\n", "/caf     x"},
      {"[main]\r\nname=\r\n", ""},
      {"", ""},
  };
  // The path key wins over name unless empty. Dots, dashes, underscores, slashes, backslashes and
  // the non-ASCII byte each become one space (five for "\xE9/..\\"), while letters, digits and
  // spaces stay. An empty or missing name leaves just the base folder.
  for (auto& c : cases) {
    SCOPED_TRACE(c.gameIni);
    useGameIni(c.gameIni);
    char out[256];
    sysGetUserDataPath(out);
    EXPECT_EQ(std::string(out), base_ + c.expected);
  }
}

TEST_F(Settings, InitPathsCreatesTheFolders) {
  useGameIni("[main]\r\nname=Test Game\r\n");
  // The base folder starts missing, so profileInitPaths has to create every level up to the game
  // folder.
  EXPECT_FALSE(pathExists(base_));
  profileInitPaths();
  struct stat st {};
  ASSERT_EQ(::stat(folder().c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(std::string(g_profilePath), folder() + "/profile.ini");
  EXPECT_EQ(std::string(g_scoresPath), folder() + "/scores.ini");
  profileInitPaths();  // an existing folder is fine
  EXPECT_EQ(std::string(g_profilePath), folder() + "/profile.ini");
}

TEST_F(Settings, PlayersAndTheMarkerKey) {
  useGameIni("[main]\r\nname=Test Game\r\n");
  profileInitPaths();
  EXPECT_EQ(profileSetPlayer("Bob"), 1);
  EXPECT_STREQ(g_currentPlayer, "Bob");
  // A new player gets a section holding only its main_name marker key.
  EXPECT_EQ(readFile(g_profilePath), "[Bob]\r\nmain_name=Bob\r\n");
  profileSetInt("Bob", "level", 3);
  EXPECT_EQ(profileSetPlayer("Ann Lee"), 1);
  // Each new key is written at the top of its section, prefixed with the player name and an
  // underscore, so Bob_level sits above main_name.
  EXPECT_EQ(readFile(g_profilePath), "[Bob]\r\nBob_level=3\r\nmain_name=Bob\r\n[Ann Lee]\r\nmain_name=Ann Lee\r\n");
  // Choosing an existing player writes its marker again, as its first key.
  EXPECT_EQ(profileSetPlayer("bob"), 1);
  // Matching ignores case: "bob" reuses the [Bob] section and keeps its header, but main_name and
  // g_currentPlayer take the new spelling.
  EXPECT_EQ(readFile(g_profilePath), "[Bob]\r\nBob_level=3\r\nmain_name=bob\r\n[Ann Lee]\r\nmain_name=Ann Lee\r\n");

  EXPECT_EQ(profileCountPlayers(), 2);
  EXPECT_EQ(g_playerCount, 2);
  char name[260] = "untouched";
  profileGetPlayerName(1, name);
  EXPECT_STREQ(name, "Ann Lee");
  profileGetPlayerName(0, name);
  EXPECT_STREQ(name, "Bob");
  std::strcpy(name, "untouched");
  // An index outside 0..count-1 leaves the buffer untouched; the size argument cuts "Ann Lee" to
  // three characters plus the terminator.
  profileGetPlayerName(2, name);
  EXPECT_STREQ(name, "untouched");
  profileGetPlayerName(-1, name);
  EXPECT_STREQ(name, "untouched");
  char small[4];
  profileGetPlayerName(1, small, sizeof small);
  EXPECT_STREQ(small, "Ann");

  // The check ignores case but needs the whole name, and null or empty gives 0.
  EXPECT_EQ(profilePlayerExists("ANN LEE"), 1);
  EXPECT_EQ(profilePlayerExists("Ann"), 0);
  EXPECT_EQ(profilePlayerExists(""), 0);
  EXPECT_EQ(profilePlayerExists(nullptr), 0);

  // Deleting another player keeps the current one; deleting the current one clears it.
  profileDeletePlayer("Ann Lee");
  EXPECT_STREQ(g_currentPlayer, "bob");
  EXPECT_EQ(profileCountPlayers(), 1);
  profileDeletePlayer("BOB");
  EXPECT_STREQ(g_currentPlayer, "");
  EXPECT_EQ(profileCountPlayers(), 0);
  // Removing the last player leaves an empty file; null and empty names are ignored.
  EXPECT_EQ(readFile(g_profilePath), "");
  profileDeletePlayer(nullptr);
  profileDeletePlayer("");
}

TEST_F(Settings, NamesThatCouldBreakTheFileAreRefused) {
  useGameIni("[main]\r\nname=Test Game\r\n");
  profileInitPaths();
  ASSERT_EQ(profileSetPlayer("Keep"), 1);
  const std::string before = readFile(g_profilePath);
  const std::string tooLong(260, 'x');
  // Brackets, '=' and line breaks could start a new section or key, so any of them refuses the
  // name, as do empty, null and 260 characters.
  const char* names[] = {"a]b", "[x", "x[", "a=b", "a\nb", "a\rb", "Eve]\r\n[Bob", "", nullptr, tooLong.c_str()};
  for (const char* n : names) {
    SCOPED_TRACE(n ? n : "(null)");
    EXPECT_EQ(profileIsValidName(n), 0);
    EXPECT_EQ(profileSetPlayer(n), 0);
    EXPECT_STREQ(g_currentPlayer, "Keep");
    // A refused name changes neither the current player nor the file.
    EXPECT_EQ(readFile(g_profilePath), before);
  }
  // 259 characters is the longest accepted name, and non-ASCII bytes, spaces, dashes and
  // parentheses are allowed.
  EXPECT_EQ(profileIsValidName(std::string(259, 'x').c_str()), 1);
  EXPECT_EQ(profileIsValidName("Anna-Maria 2 (\xE9)"), 1);
  EXPECT_EQ(profileCountPlayers(), 1);
}

TEST_F(Settings, RangeCheckedGetters) {
  useGameIni("[main]\r\nname=Test Game\r\n");
  profileInitPaths();
  writeFile(g_profilePath,
            "[P]\r\nmain_name=P\r\nP_a=31\r\nP_b=30\r\nP_c=\r\nP_d=abc\r\nP_e=-1\r\nP_f=7x\r\n"
            "P_g=2.5\r\nP_h=3.5\r\nP_i=nan\r\nP_=9\r\n");
  iniCacheFree();
  ASSERT_EQ(profileSetPlayer("P"), 1);
  const struct {
    const char* key;
    int min, max, def, expected;
  } ints[] = {
      {"a", 0, 30, 5, 5}, {"b", 0, 30, 5, 30}, {"c", 0, 30, 5, 5}, {"d", 0, 30, 5, 0},       {"d", 1, 30, 5, 5},
      {"e", 0, 30, 5, 5}, {"e", -1, 0, 5, -1}, {"f", 0, 30, 5, 7}, {"missing", 0, 30, 5, 5},
  };
  // Values outside min..max fall back to the default (31 over a max of 30 gives 5), and so do
  // empty and missing keys. Text without digits reads as 0, which still has to pass the range (5
  // when min is 1), and "7x" reads its leading 7.
  for (auto& c : ints) {
    SCOPED_TRACE(c.key);
    int out = 12345;
    profileGetInt("P", c.key, &out, c.min, c.max, c.def);
    EXPECT_EQ(out, c.expected);
  }
  int out = 0;
  profileGetInt("P", nullptr, &out, 0, 100, 1);  // the key "P_"
  EXPECT_EQ(out, 9);

  const struct {
    const char* key;
    float min, max, def, expected;
  } floats[] = {
      {"g", 0, 3, 1, 2.5f}, {"h", 0, 3, 1, 1}, {"i", 0, 3, 1, 1},
      {"c", 0, 3, 1, 1},    {"d", 0, 3, 1, 0}, {"x", 0, 3, 1, 1},
  };
  // Floats follow the same rules: 3.5 is over 3 and nan fails the range, so both give the default
  // 1.
  for (auto& c : floats) {
    SCOPED_TRACE(c.key);
    float f = 77;
    profileGetFloat("P", c.key, &f, c.min, c.max, c.def);
    EXPECT_FLOAT_EQ(f, c.expected);
  }

  char s[4] = "zz";
  profileGetString("P", "d", s, sizeof s);
  EXPECT_STREQ(s, "abc");
  profileGetString("P", "missing", s, sizeof s);
  EXPECT_STREQ(s, "");
  // The size counts the terminator, so 2 keeps one character; the wide version likewise cuts "30"
  // to "3", and a missing key writes an empty string.
  profileGetString("P", "d", s, 2);
  EXPECT_STREQ(s, "a");
  char16_t w[8] = u"zz";
  profileGetStringW("P", "b", w, 2);
  EXPECT_EQ(std::u16string(w), u"3");
}

TEST_F(Settings, SettersWriteThePrefixedKey) {
  useGameIni("[main]\r\nname=Test Game\r\n");
  profileInitPaths();
  ASSERT_EQ(profileSetPlayer("P"), 1);
  profileSetInt("P", "lvl", -4);
  profileSetFloat("P", "vol", 0.25f);
  profileSetString("P", "txt", "hi there");
  profileSetInt("P", nullptr, 1);
  // Keys are added at the top, so the last one written comes first; floats are written with six
  // decimals, and a null key writes "P_".
  EXPECT_EQ(readFile(g_profilePath), "[P]\r\nP_=1\r\nP_txt=hi there\r\nP_vol=0.250000\r\nP_lvl=-4\r\nmain_name=P\r\n");
  int lvl = 0;
  profileGetInt("P", "lvl", &lvl, -10, 10, 0);
  EXPECT_EQ(lvl, -4);
}

TEST_F(Settings, NoPlayerMeansNoReadsAndNoWrites) {
  useGameIni("[main]\r\nname=Test Game\r\n");
  profileInitPaths();
  int i = 11;
  float f = 2.0f;
  char s[8] = "keep";
  char16_t w[8] = u"keep";
  // With no current player the getters leave every output as it was and the setters never create
  // profile.ini.
  profileGetInt("P", "x", &i, 0, 100, 50);
  profileGetFloat("P", "x", &f, 0, 100, 50);
  profileGetString("P", "x", s, sizeof s);
  profileGetStringW("P", "x", w, 8);
  EXPECT_EQ(i, 11);
  EXPECT_EQ(f, 2.0f);
  EXPECT_STREQ(s, "keep");
  EXPECT_EQ(std::u16string(w), u"keep");
  profileSetInt("P", "x", 1);
  profileSetFloat("P", "x", 1);
  profileSetString("P", "x", "1");
  EXPECT_FALSE(pathExists(g_profilePath));
}

TEST_F(Settings, UserCopyOfGameIniWins) {
  useGameIni("[main]\r\nname=Test Game\r\nxs=800\r\nvol=0.5\r\ntitle=Work copy\r\n");
  profileInitPaths();
  int xs = -1;
  // Reads return the value and also store it through the pointer; a missing key returns 0 and
  // stores 0, and a missing string gives "".
  EXPECT_EQ(gameIniGetInt("main", "xs", &xs), 800);
  EXPECT_EQ(xs, 800);
  float vol = -1;
  EXPECT_FLOAT_EQ(gameIniGetFloat("main", "vol", &vol), 0.5f);
  char title[64];
  gameIniGetString("main", "title", title);
  EXPECT_STREQ(title, "Work copy");
  // Missing from both copies.
  EXPECT_EQ(gameIniGetInt("main", "nothing", &xs), 0);
  EXPECT_EQ(xs, 0);
  EXPECT_EQ(gameIniGetFloat("main", "nothing", nullptr), 0.0f);
  gameIniGetString("none", "title", title);
  EXPECT_STREQ(title, "");

  gameIniSetInt("main", "xs", 1024);
  gameIniSetString("main", "title", "User copy");
  // Writes go only to the user copy in the game folder, and the working game.ini stays as it was.
  EXPECT_EQ(readFile(folder() + "/game.ini"), "[main]\r\ntitle=User copy\r\nxs=1024\r\n");
  EXPECT_EQ(readFile("game.ini"), "[main]\r\nname=Test Game\r\nxs=800\r\nvol=0.5\r\ntitle=Work copy\r\n");
  EXPECT_EQ(gameIniGetInt("main", "xs", nullptr), 1024);
  gameIniGetString("main", "title", title);
  EXPECT_STREQ(title, "User copy");
  // Lookups go key by key: xs and title now come from the user copy, while vol still comes from
  // the working one.
  EXPECT_FLOAT_EQ(gameIniGetFloat("main", "vol", nullptr), 0.5f);  // still from the working copy
  char cut[5];
  gameIniGetString("main", "title", cut, sizeof cut);
  EXPECT_STREQ(cut, "User");
  iniCacheFree();
  // After the cache is dropped, the value is read back from the user copy on disk.
  EXPECT_EQ(gameIniGetInt("main", "xs", nullptr), 1024);
}

TEST_F(Settings, Scores) {
  useGameIni("[main]\r\nname=Test Game\r\n");
  profileInitPaths();
  int v = -1;
  // A missing score returns 0 and stores 0; written keys appear newest first in scores.ini.
  EXPECT_EQ(scoresGetInt("table", "score0", &v), 0);
  EXPECT_EQ(v, 0);
  scoresSetInt("table", "score0", 1500);
  scoresSetString("table", "name0", "Bob");
  EXPECT_EQ(readFile(g_scoresPath), "[table]\r\nname0=Bob\r\nscore0=1500\r\n");
  EXPECT_EQ(scoresGetInt("table", "score0", nullptr), 1500);
  char name[16] = "x";
  scoresGetString("table", "name0", name);
  EXPECT_STREQ(name, "Bob");
  scoresGetString("table", "name9", name);
  EXPECT_STREQ(name, "");
}

TEST_F(Settings, UnwritableUserFolderLosesNothingInTheSession) {
  TempDir blocked;
  std::string base;
  if (runningAsRoot()) {
    // Permissions do not stop root: a folder under a regular file can never exist.
    writeFile(blocked.file("file"), "x");
    base = blocked.file("file/sub");
  } else {
    base = blocked.file("ro");
    makeDirs(base);
    ::chmod(base.c_str(), 0500);
  }
  // Either way the game folder cannot be created under base; 0500 leaves the owner read and search
  // rights but no write.
  ScopedUserHome unwritable(base);
  useGameIni("[main]\r\nname=Test Game\r\nxs=800\r\n");
  profileInitPaths();
  EXPECT_FALSE(pathExists(base + "/Test Game"));
  EXPECT_EQ(profileSetPlayer("Bob"), 1);
  profileSetInt("Bob", "level", 4);
  int level = 0;
  profileGetInt("Bob", "level", &level, 0, 30, 0);
  // Profile, user game.ini and scores values all read back from the cache for the session, though
  // no file is written and the working game.ini keeps xs=800.
  EXPECT_EQ(level, 4);
  EXPECT_EQ(profileCountPlayers(), 1);
  gameIniSetInt("main", "xs", 640);
  EXPECT_EQ(gameIniGetInt("main", "xs", nullptr), 640);
  scoresSetInt("t", "s", 5);
  EXPECT_EQ(scoresGetInt("t", "s", nullptr), 5);
  EXPECT_FALSE(pathExists(g_profilePath));
  EXPECT_EQ(readFile("game.ini"), "[main]\r\nname=Test Game\r\nxs=800\r\n");
}

}  // namespace
