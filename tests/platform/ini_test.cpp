/*
 * Checks the ini layer using files written into a fresh working folder. It reads strings, numbers
 * and UTF-16 text by section and key, and resolves '#' values through keys placed before the first
 * section of data\translation.ini. Loaded files sit in a ten-entry cache that drops the oldest
 * loaded file, results come from a ring of four buffers, and each cached file keeps a section
 * index. Writes and section deletes must come out byte-exact and keep cache, index and disk in
 * agreement. Most checks read through the cache, call iniCacheFree, and read again so that a fresh
 * parse of the file must agree.
 */
#include "platform/ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/sys.h"
#include "support/temp_dir.h"

namespace {

// Every test works in a fresh working folder with an empty cache.
class Ini : public ::testing::Test {
 protected:
  // Clearing the cache and debug mode on both sides keeps a file cached, or debug rereading
  // switched on, in one test from changing the next.
  void SetUp() override {
    iniCacheFree();
    sysSetDebug(0);
  }
  void TearDown() override {
    iniCacheFree();
    sysSetDebug(0);
  }
  TempDir dir_{true};
};

// The UTF-16LE twin of an 8-bit text: byte order mark, then each byte as one unit.
std::string utf16Twin(const std::string& bytes) {
  // 0xFF 0xFE is the UTF-16LE byte order mark. Each byte becomes one unit with a zero high byte,
  // so byte 0xE9 becomes unit U+00E9, the same value iniGetText gives for the 8-bit file.
  std::string out = "\xFF\xFE";
  for (char c : bytes) {
    out += c;
    out += '\0';
  }
  return out;
}

// Compared by address: a missing entry returns this very pointer, not a copy of its text.
const char* kDefault = "<default>";

// A file that exercises the lookup rules: case, blanks, quotes, duplicates, header placement.
const char* kLookupFile =
    "; a comment line before any section\r\n"
    "top=before\r\n"
    "[Main]\r\n"
    "  Key = 5   \r\n"
    "name=first\r\n"
    "name=second\r\n"
    "quoted=\"hello world\"\r\n"
    "empty=\r\n"
    " spaced \t=\t v\r\n"
    "keylong=x\r\n"
    "multi===two\r\n"
    "\n"
    "lf=unix\n"
    "[other]\r\n"
    "k=other\r\n"
    "   [Indented]\r\n"
    "i=1\r\n"
    "[ blanks ]\r\n"
    "b=1\r\n"
    "x [notheader]\r\n"
    "n=2\r\n"
    "[main]\r\n"
    "late=1\r\n"
    "[last]\r\n"
    "end=noline";

struct LookupCase {
  const char* section;
  const char* key;
  const char* expected;  // null: the default pointer itself
};

TEST_F(Ini, LookupRules) {
  writeFile("lookup.ini", kLookupFile);
  const LookupCase cases[] = {
      {"main", "key", "5   "},              // leading and middle blanks skipped, trailing kept
      {"MAIN", "KEY", "5   "},              // section and key ignore case
      {"Main", "name", "first"},            // first of duplicate keys wins
      {"main", "quoted", "hello world\""},  // opening quote removed, closing kept
      {"main", "empty", ""},
      {"main", "spaced", "v"},
      {"main", "multi", "two"},  // every '=' after the key is skipped
      {"main", "lf", "unix"},
      {"main", "keylong", "x"},
      {"main", "keyl", nullptr},  // keys match whole
      {"main", "missing", nullptr},
      {"main", "late", nullptr},  // the first section of a name wins
      {"nosuch", "key", nullptr},
      {"other", "k", "other"},
      {"other", "name", nullptr},   // a key search stops at the next section
      {"indented", "i", "1"},       // header after leading blanks
      {"blanks", "b", nullptr},     // no blanks inside the brackets
      {"notheader", "n", nullptr},  // a header must start its line
      {"last", "end", "noline"},    // the last line needs no line end
      {"main", "top", nullptr},     // keys before the first section belong to none
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    const char* v = iniGetString("lookup.ini", c.section, c.key, kDefault);
    // Missing entries are checked by pointer identity with the default, and found ones by text.
    if (!c.expected) {
      EXPECT_EQ(v, kDefault);
    } else {
      EXPECT_STREQ(v, c.expected);
    }
  }
}

TEST_F(Ini, NumbersAndDefaults) {
  writeFile("n.ini", "[n]\r\nint=42\r\nneg=-7 apples\r\nword=abc\r\nempty=\r\nf=2.5\r\nexp=1e-3\r\n");
  // Numbers are read from the start of the value and stop at the first character that doesn't fit:
  // "-7 apples" gives -7, "2.5" gives the int 2, and "1e-3" gives the int 1 but the float 0.001. A
  // present value that is empty or not numeric gives 0, not the default; only the missing key
  // yields 99 and 9.5.
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
  } cases[] = {
      {"int", 42, 42.0f}, {"neg", -7, -7.0f}, {"word", 0, 0.0f},     {"empty", 0, 0.0f},
      {"f", 2, 2.5f},     {"exp", 1, 0.001f}, {"missing", 99, 9.5f},  // the defaults
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(iniGetInt("n.ini", "n", c.key, 99), c.asInt);
    EXPECT_FLOAT_EQ(iniGetFloat("n.ini", "n", c.key, 9.5f), c.asFloat);
  }
  // A missing section also yields the default.
  EXPECT_EQ(iniGetInt("n.ini", "none", "int", -3), -3);
}

TEST_F(Ini, Utf16FileReadsLikeItsEightBitTwin) {
  // Bytes above 0x7F appear in a value with trailing blanks, in a key and in a section name, so
  // the UTF-16 file must match the 8-bit one in all three places.
  std::string text = "[Sect]\r\nA = caf\xE9  \r\nquoted=\"q\"\r\n\xC0\xE9=high\r\n[\xC9t\xE9]\r\nx=1\r\nplain=#t\r\n";
  writeFile("eight.ini", text);
  writeFile("wide.ini", utf16Twin(text));
  const std::pair<const char*, const char*> keys[] = {{"sect", "a"},      {"SECT", "quoted"}, {"sect", "\xC0\xE9"},
                                                      {"\xC9t\xE9", "x"}, {"sect", "none"},   {"none", "a"}};
  for (auto& [section, key] : keys) {
    SCOPED_TRACE(key);
    // iniGetString gives the UTF-16 file back as the same 8-bit bytes, and iniGetText widens the
    // 8-bit file to the same units; the missing key and the missing section give the default in
    // both files.
    EXPECT_STREQ(iniGetString("eight.ini", section, key, kDefault), iniGetString("wide.ini", section, key, kDefault));
    EXPECT_EQ(std::u16string(iniGetText("eight.ini", section, key)),
              std::u16string(iniGetText("wide.ini", section, key)));
  }
  // Bytes above 0x7F come back unchanged.
  EXPECT_STREQ(iniGetString("eight.ini", "sect", "a", kDefault), "caf\xE9  ");
  EXPECT_EQ(std::u16string(iniGetText("eight.ini", "sect", "a")), u"caf\u00E9  ");
  EXPECT_STREQ(iniGetString("wide.ini", "sect", "\xC0\xE9", kDefault), "high");

  char eight[256], wide[256];
  // The list is "Sect", then the three-byte high-byte name, each closed by a zero, then one more
  // zero to end it: 4+1+3+1+1 = 10 bytes.
  EXPECT_EQ(iniGetSectionNames("eight.ini", eight, sizeof eight), 10);
  EXPECT_EQ(iniGetSectionNames("wide.ini", wide, sizeof wide), 10);
  EXPECT_EQ(std::string(eight, 10), std::string("Sect\0\xC9t\xE9\0\0", 10));
  EXPECT_EQ(std::string(wide, 10), std::string(eight, 10));
}

TEST_F(Ini, TranslationKeysBeforeTheFirstSection) {
  makeDirs("data");
  // Only keys above the first header count as translations, so "#late", which sits under
  // [Section], is never found through a '#' value.
  writeFile("data/translation.ini",
            "#hello=Hello there\r\n"
            "#quoted=\"Quoted\"\r\n"
            "#empty=\r\n"
            "plain=not a translation key\r\n"
            "[Section]\r\n"
            "#late=too late\r\n");
  writeFile("menu.ini",
            "[btn]\r\nt1=#hello\r\nt2=#missing\r\nt3=#late\r\nt4=#quoted\r\nt5=Plain text\r\nt6=#\r\nt7=#HELLO\r\n");
  // A '#' value is looked up in data\translation.ini. A missing or late key, or a bare "#", gives
  // empty text. A quoted translation loses only its opening quote, "#HELLO" matches "#hello"
  // because keys ignore case, and a value without '#' is returned as it stands.
  const std::pair<const char*, const char16_t*> cases[] = {
      {"t1", u"Hello there"}, {"t2", u""},   {"t3", u""}, {"t4", u"Quoted\""}, {"t5", u"Plain text"}, {"t6", u""},
      {"t7", u"Hello there"}, {"none", u""},
  };
  for (auto& [key, expected] : cases) {
    SCOPED_TRACE(key);
    EXPECT_EQ(std::u16string(iniGetText("menu.ini", "btn", key)), std::u16string(expected));
  }
  // The '#' is part of the key.
  EXPECT_EQ(std::u16string(iniLookupTranslation("data\\translation.ini", "hello")), u"");
  // The translation file is found through backslashes and a different case, and the key is given
  // with its '#'.
  EXPECT_EQ(std::u16string(iniLookupTranslation("DATA\\Translation.INI", "#hello")), u"Hello there");
  EXPECT_EQ(std::u16string(iniLookupTranslation("data\\translation.ini", "")), u"");
  // A direct lookup finds any key before the first section, with or without a leading '#'.
  EXPECT_EQ(std::u16string(iniLookupTranslation("data\\translation.ini", "plain")), u"not a translation key");
  EXPECT_EQ(std::u16string(iniLookupTranslation("data\\missing.ini", "#hello")), u"");
}

TEST_F(Ini, Utf16TranslationUnitsPassUnchanged) {
  makeDirs("data");
  // Builds the UTF-16LE file by hand, low byte first, so that U+0416, which doesn't fit in a byte,
  // must reach iniGetText unchanged through the '#k' reference.
  std::string wide = "\xFF\xFE";
  for (char16_t u : std::u16string(u"#k=\u0416\u00E9x\r\n")) {
    wide += char(u & 0xFF);
    wide += char(u >> 8);
  }
  writeFile("data/translation.ini", wide);
  writeFile("m.ini", "[s]\r\nt=#k\r\n");
  EXPECT_EQ(std::u16string(iniGetText("m.ini", "s", "t")), u"\u0416\u00E9x");
}

TEST_F(Ini, EleventhFileDropsTheFirstLoadedEvenIfJustUsed) {
  // Eleven files, f0 to f10, each holding its own number as v; the cache holds ten.
  for (int i = 0; i <= 10; ++i) writeFile("f" + std::to_string(i) + ".ini", "[s]\r\nv=" + std::to_string(i) + "\r\n");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(iniGetInt(("f" + std::to_string(i) + ".ini").c_str(), "s", "v", -1), i);
  // A hit does not refresh: f0 stays the oldest.
  EXPECT_EQ(iniGetInt("F0.INI", "s", "v", -1), 0);
  // Debug mode is off, so the changed disk copy stays unseen while f0 is cached.
  writeFile("f0.ini", "[s]\r\nv=100\r\n");
  EXPECT_EQ(iniGetInt("f0.ini", "s", "v", -1), 0);  // still the cached text
  EXPECT_NE(iniFindFile("f0.ini"), nullptr);

  // Loading the eleventh file drops f0, the first one loaded. The others move up one slot, so f1
  // is now in slot 0, and f10 takes slot 9.
  EXPECT_EQ(iniGetInt("f10.ini", "s", "v", -1), 10);
  EXPECT_EQ(iniFindFile("f0.ini"), nullptr);
  EXPECT_EQ(iniFindFile("f10.ini"), &g_iniCache[9]);
  EXPECT_EQ(iniFindFile("./F1.ini"), nullptr);  // paths compare as given
  EXPECT_EQ(iniFindFile("F1.INI"), &g_iniCache[0]);
  // Reloading f0 reads the 100 from disk and, with the cache full again, drops f1, now the oldest.
  EXPECT_EQ(iniGetInt("f0.ini", "s", "v", -1), 100);  // read from disk again
  EXPECT_EQ(iniFindFile("f1.ini"), nullptr);
}

TEST_F(Ini, PathsCompareWithEitherSeparator) {
  makeDirs("data/menu");
  writeFile("data/menu/a.ini", "[s]\r\nv=1\r\n");
  EXPECT_EQ(iniGetInt("data\\menu\\a.ini", "s", "v", 0), 1);
  // The backslash path used to load the file and an upper-case slash path find the same entry.
  IniCacheEntry* e = iniFindFile("DATA/MENU/A.INI");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e, iniFindFile("data\\menu\\a.ini"));
}

TEST_F(Ini, ResultRingOfFourBuffers) {
  writeFile("r.ini", "[s]\r\na=1\r\nb=2\r\nc=3\r\nd=4\r\ne=5\r\n");
  const char* a = iniGetString("r.ini", "s", "a", "");
  const char* b = iniGetString("r.ini", "s", "b", "");
  const char* c = iniGetString("r.ini", "s", "c", "");
  const char* d = iniGetString("r.ini", "s", "d", "");
  std::vector<const char*> seen = {a, b, c, d};
  for (size_t i = 0; i < seen.size(); ++i)
    for (size_t j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]);
  EXPECT_STREQ(a, "1");  // still valid after three further calls
  EXPECT_STREQ(d, "4");
  // The fifth call reuses the first buffer, so a now reads "5" while b is untouched; a caller must
  // copy a result before four more calls.
  const char* e = iniGetString("r.ini", "s", "e", "");
  EXPECT_EQ(e, a);
  EXPECT_STREQ(a, "5");
  EXPECT_STREQ(b, "2");
}

struct WriteCase {
  const char* name;
  const char* before;  // null: no file
  const char* section;
  const char* key;
  const char* value;  // null: delete the section
  const char* after;
  int result;  // -1: deletion of a missing section; otherwise the byte count written
};

TEST_F(Ini, WriterOutputIsByteExact) {
  // A new key goes straight under its header, before any existing key. A new section is appended,
  // after a CRLF if the last line lacks one. A replace keeps the text up to the value, drops
  // trailing blanks and any blank lines after it, and ends the line with CRLF. A delete removes
  // the header, its keys and its blank lines up to the next header.
  const WriteCase cases[] = {
      {"new key goes first in its section", "[a]\r\nx=1\r\n", "a", "y", "2", "[a]\r\ny=2\r\nx=1\r\n", 0},
      {"new key in an empty section before the next", "[a]\r\n[b]\r\nx=1\r\n", "a", "y", "2",
       "[a]\r\ny=2\r\n[b]\r\nx=1\r\n", 0},
      {"new section appended", "[a]\r\nx=1\r\n", "b", "k", "v", "[a]\r\nx=1\r\n[b]\r\nk=v\r\n", 0},
      {"new file", nullptr, "Main", "k", "v", "[Main]\r\nk=v\r\n", 0},
      {"empty file", "", "s", "k", "", "[s]\r\nk=\r\n", 0},
      {"replace drops following blank lines", "[a]\r\nx=1\r\n\r\n\r\ny=2\r\n", "a", "x", "9", "[a]\r\nx=9\r\ny=2\r\n",
       0},
      {"replace keeps the blanks before the value", "[a]\r\nx  =  old  \r\ny=2", "a", "X", "new",
       "[a]\r\nx  =  new\r\ny=2", 0},
      {"replace a quoted value", "[a]\r\nq=\"old\"\r\n", "a", "q", "\"new\"", "[a]\r\nq=\"new\"\r\n", 0},
      {"replace on a last line without line end", "[a]\r\nx=1", "a", "x", "2", "[a]\r\nx=2\r\n", 0},
      {"replace in the second of two sections", "[a]\r\nx=1\r\n[b]\r\nx=2\r\n", "B", "x", "3",
       "[a]\r\nx=1\r\n[b]\r\nx=3\r\n", 0},
      {"new section after a last line without line end", "[a]\r\nx=1", "b", "k", "v", "[a]\r\nx=1\r\n[b]\r\nk=v\r\n",
       0},
      {"new key under a header without line end", "[a]", "a", "k", "v", "[a]\r\nk=v\r\n", 0},
      {"new key under a header with trailing blanks", "[a] \t", "a", "k", "v", "[a] \t\r\nk=v\r\n", 0},
      // After a last line of blanks alone the new line starts right there: no line end first.
      {"new section after a last line of blanks", "[a]\r\nx=1\r\n  \t", "b", "k", "v",
       "[a]\r\nx=1\r\n  \t[b]\r\nk=v\r\n", 0},
      {"new key after a last line of blanks", "[a]\r\n  ", "a", "k", "v", "[a]\r\n  k=v\r\n", 0},
      {"new section in a file of blanks", "   ", "s", "k", "v", "   [s]\r\nk=v\r\n", 0},
      {"delete a middle section", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n\r\n[c]\r\nz=3\r\n", "b", nullptr, nullptr,
       "[a]\r\nx=1\r\n[c]\r\nz=3\r\n", 0},
      {"delete the last section", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n", "B", nullptr, nullptr, "[a]\r\nx=1\r\n", 0},
      {"delete the first section", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n", "a", nullptr, nullptr, "[b]\r\ny=2\r\n", 0},
      {"delete a missing section", "[a]\r\nx=1\r\n", "zz", nullptr, nullptr, "[a]\r\nx=1\r\n", -1},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    iniCacheFree();
    std::remove("w.ini");
    if (c.before) writeFile("w.ini", c.before);
    // A null value selects iniDeleteSection.
    int r = c.value ? iniWriteString("w.ini", c.section, c.key, c.value) : iniDeleteSection("w.ini", c.section);
    EXPECT_EQ(readFile("w.ini"), c.after);
    // Both calls return the byte size of the file they saved, e.g. 17 for "[a]\r\ny=2\r\nx=1\r\n";
    // a delete of a missing section returns -1.
    EXPECT_EQ(r, c.result < 0 ? -1 : int(std::string(c.after).size()));
    if (c.value) {
      // The cache sees the edit, and so does a fresh read of the file.
      EXPECT_STREQ(iniGetString("w.ini", c.section, c.key, kDefault),
                   c.value[0] == '"' ? std::string(c.value + 1).c_str() : c.value);
      iniCacheFree();
      EXPECT_STREQ(iniGetString("w.ini", c.section, c.key, kDefault),
                   c.value[0] == '"' ? std::string(c.value + 1).c_str() : c.value);
    }
  }
}

TEST_F(Ini, WritingTheValueAlreadyThereLeavesTheFileAlone) {
  // Menus set the current player every frame: a write that changes nothing must not save the
  // file again. A file changed behind the cache's back shows whether a save happened.
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "UTF-16" : "8-bit");
    iniCacheFree();
    const std::string before = wide ? utf16Twin("[a]\r\nx=1\r\n") : "[a]\r\nx=1\r\n";
    const std::string after = wide ? utf16Twin("[a]\r\nx=2\r\n") : "[a]\r\nx=2\r\n";
    writeFile("s.ini", before);
    ASSERT_STREQ(iniGetString("s.ini", "a", "x", kDefault), "1");
    // Replaces the disk copy behind the cache, so any save afterwards would overwrite this text.
    writeFile("s.ini", "changed on disk");
    // Writing the cached value returns the cached file's size, yet the disk still holds the
    // replaced text, so no save happened.
    EXPECT_EQ(iniWriteString("s.ini", "a", "x", "1"), int(before.size()));
    EXPECT_EQ(readFile("s.ini"), "changed on disk");
    // A changed value saves the whole cached text over the disk copy.
    EXPECT_EQ(iniWriteString("s.ini", "a", "x", "2"), int(after.size()));
    EXPECT_EQ(readFile("s.ini"), after);
  }
  // An edit whose save failed is saved by the next write, even of the same value.
  iniCacheFree();
  // The "later" folder doesn't exist, so the save fails with 0. After mkdir the same write saves
  // the 10-byte "[a]\r\nx=1\r\n".
  ASSERT_EQ(iniWriteString("later/s.ini", "a", "x", "1"), 0);
  ASSERT_EQ(mkdir("later", 0755), 0);
  EXPECT_EQ(iniWriteString("later/s.ini", "a", "x", "1"), 10);
  EXPECT_EQ(readFile("later/s.ini"), "[a]\r\nx=1\r\n");
}

TEST_F(Ini, ReadsAndWritesAgreeOnLinesHoldingTwoHeaders) {
  // A second header on a header line ends nothing: the section's keys start on the next
  // line, where a new key is written. Each value reads back and a repeated write replaces it.
  const struct {
    const char* section;
    const char* before;
    const char* after;
  } cases[] = {
      {"s", "[s][t]\r\nx=1\r\n", "[s][t]\r\nk=v\r\nx=1\r\n"},
      {"t", "[s][t]\r\nx=1\r\n", "[s][t]\r\nx=1\r\n[t]\r\nk=v\r\n"},
      {"s", "[s] \t[t]", "[s] \t[t]\r\nk=v\r\n"},
      {"s", "[s]\r\n[t][s]\r\nx=1\r\n", "[s]\r\nk=v\r\n[t][s]\r\nx=1\r\n"},
  };
  // Only the first header on a line counts. In "[s][t]", writing to t appends a fresh [t] section.
  // In "[t][s]" the line is a t header, so s's key goes under the earlier [s].
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " in " + c.before);
    iniCacheFree();
    writeFile("h.ini", c.before);
    // The first round adds the key, and the next two must replace it in place, leaving one k=v
    // line.
    for (int round = 0; round < 3; ++round) {
      EXPECT_GT(iniWriteString("h.ini", c.section, "k", "v"), 0);
      EXPECT_STREQ(iniGetString("h.ini", c.section, "k", kDefault), "v");
    }
    EXPECT_EQ(readFile("h.ini"), c.after);
    iniCacheFree();
    EXPECT_STREQ(iniGetString("h.ini", c.section, "k", kDefault), "v");
  }
  // A key on the header line itself still reads.
  writeFile("k.ini", "[s] x=1\r\n");
  iniCacheFree();
  EXPECT_STREQ(iniGetString("k.ini", "s", "x", kDefault), "1");
}

TEST_F(Ini, WriteIntAndFloatFormats) {
  iniWriteInt("n.ini", "s", "i", -7);
  iniWriteFloat("n.ini", "s", "f", 1.5f);
  iniWriteFloat("n.ini", "s", "g", 0.1f);
  // Floats are written with six decimals. Each new key goes first in its section, so the keys
  // appear in the reverse of the order written.
  EXPECT_EQ(readFile("n.ini"), "[s]\r\ng=0.100000\r\nf=1.500000\r\ni=-7\r\n");
  EXPECT_EQ(iniGetInt("n.ini", "s", "i", 0), -7);
}

// Refused are a ']' or line break in a section name, a line break or brackets in a key, a CR or LF
// in a value, and any null argument. Each returns 0 and leaves the file and the cache as they
// were.
TEST_F(Ini, WritesThatWouldInjectLinesAreRefused) {
  writeFile("p.ini", "[a]\r\nx=1\r\n");
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"a]b", "k", "v"},   {"a\r\n[b", "k", "v"},         {"a\nb", "k", "v"}, {"a", "k\r\nz", "v"}, {"a", "k\n", "v"},
      {"a", "[b]", "v"},   {"a", "x", "1\r\n[b]\r\ny=2"}, {"a", "x", "1\n"},  {"a", "x", "\r"},     {nullptr, "k", "v"},
      {"a", nullptr, "v"}, {"a", "k", nullptr},
  };
  for (auto& c : cases) {
    EXPECT_EQ(iniWriteString("p.ini", c.section, c.key, c.value), 0);
    EXPECT_EQ(readFile("p.ini"), "[a]\r\nx=1\r\n");
  }
  EXPECT_STREQ(iniGetString("p.ini", "a", "x", kDefault), "1");
  char names[64];
  iniGetSectionNames("p.ini", names, sizeof names);
  // The section list still holds only "a" and its closing zero, so no refused write reached the
  // cached text either.
  EXPECT_EQ(std::string(names, 3), std::string("a\0\0", 3));
}

// After every edit the cached reads (through the moved section index) must equal a fresh
// parse of the file and the expected model.
TEST_F(Ini, SectionIndexStaysTrueAcrossEdits) {
  // The fixed seed repeats the same 300 edits on every run.
  std::mt19937 rng(1234);
  std::map<std::string, std::map<std::string, std::string>> model;
  const char* sections[] = {"s0", "S1", "s2", "s3", "s4"};
  const char* keys[] = {"k0", "k1", "k2"};
  auto readAll = [&]() {
    std::map<std::string, std::map<std::string, std::string>> seen;
    for (const char* s : sections)
      for (const char* k : keys) {
        const char* v = iniGetString("x.ini", s, k, nullptr);
        if (v) seen[s][k] = v;
      }
    return seen;
  };
  for (int step = 0; step < 300; ++step) {
    readAll();  // fill the section index before the edit
    const char* s = sections[rng() % 5];
    // About one step in six deletes a section. The others write a value of 0 to 11 copies of one
    // letter, including an empty value, which must read back as "" and not as missing.
    if (rng() % 6 == 0) {
      iniDeleteSection("x.ini", s);
      model.erase(s);
    } else {
      const char* k = keys[rng() % 3];
      std::string v(rng() % 12, char('a' + rng() % 26));
      iniWriteString("x.ini", s, k, v.c_str());
      model[s][k] = v;
    }
    auto cached = readAll();
    iniCacheFree();
    auto fresh = readAll();
    // The cached reads and the fresh parse must both match the model, so an index left pointing at
    // moved text shows up as a mismatch.
    ASSERT_EQ(cached, model) << "step " << step;
    ASSERT_EQ(fresh, model) << "step " << step;
  }
}

TEST_F(Ini, SectionNamesHonourTheBufferSize) {
  // Only alpha, beta and gamma count: "[]" is empty, "[broken" is unclosed and "x[no]" doesn't
  // start its line, while the indented gamma does. That makes 6+5+6 bytes plus the closing zero,
  // 18 in all.
  writeFile("s.ini", "[alpha]\r\na=1\r\n[beta]\r\n[]\r\n[broken\r\n  [gamma]\r\nx[no]\r\n");
  const std::string full("alpha\0beta\0gamma\0\0", 18);
  char big[64];
  EXPECT_EQ(iniGetSectionNames("s.ini", big, sizeof big), 18);
  EXPECT_EQ(std::string(big, 18), full);

  for (int size = 0; size <= 24; ++size) {
    SCOPED_TRACE(size);
    char buf[32];
    // The 0xAA filling shows any byte written at or past the given size.
    std::memset(buf, 0xAA, sizeof buf);
    int used = iniGetSectionNames("s.ini", buf, size);
    EXPECT_LE(used, size);
    for (int i = size; i < int(sizeof buf); ++i) ASSERT_EQ(uint8_t(buf[i]), 0xAA) << "byte " << i;
    // With size 0 only the check that nothing was written applies.
    if (size == 0) continue;
    // A whole-name prefix of the list, closed by an empty name.
    ASSERT_GE(used, 1);
    EXPECT_EQ(buf[used - 1], 0);
    // Only whole names fit. With size 6, "alpha" needs 7 bytes with its zero and the closing zero,
    // so only the closing zero is written and used is 1; size 7 gives "alpha\0\0".
    EXPECT_TRUE(used == 1 || buf[used - 2] == 0);
    EXPECT_EQ(std::string(buf, used - 1), full.substr(0, used - 1));
  }
  // A null buffer gives 0.
  EXPECT_EQ(iniGetSectionNames("s.ini", nullptr, 10), 0);
}

TEST_F(Ini, DebugModeReadsEditedFilesAtOnce) {
  writeFile("d.ini", "[s]\r\nv=1\r\n");
  EXPECT_EQ(iniGetInt("d.ini", "s", "v", 0), 1);
  writeFile("d.ini", "[s]\r\nv=2\r\n");
  EXPECT_EQ(iniGetInt("d.ini", "s", "v", 0), 1);
  sysSetDebug(1);
  // Debug mode rereads the edited file on the next lookup.
  EXPECT_EQ(iniGetInt("d.ini", "s", "v", 0), 2);
  // A new [t] moves [s] further into the file, so only a position taken from the new text finds
  // it.
  writeFile("d.ini", "[t]\r\n[s]\r\nv=3\r\n");
  EXPECT_EQ(iniGetInt("d.ini", "s", "v", 0), 3);
  // A write in debug mode edits the newest copy.
  EXPECT_GT(iniWriteInt("d.ini", "s", "v", 4), 0);
  EXPECT_EQ(readFile("d.ini"), "[t]\r\n[s]\r\nv=4\r\n");
  EXPECT_EQ(iniGetInt("d.ini", "s", "v", 0), 4);
}

TEST_F(Ini, MissingEmptyAndTruncatedFiles) {
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"empty", ""},
      {"bracket", "["},
      {"open header", "[main"},
      {"header only", "[main]"},
      {"key without equals", "[main]\r\nkey"},
      {"key at the end", "[main]\r\nkey="},
      {"bom only", "\xFF\xFE"},
      {"bom and odd byte", "\xFF\xFE["},
      {"half a unit", std::string("\xFF\xFE[\0m\0a\0i\0n\0]\0\r\0\n\0k\0e\0y\0=\0", 26) + "1"},
      {"cr only", "\r\r\r"},
  };
  // Each damaged file goes through every reader, and these must give empty results without
  // crashing; this includes the UTF-16 file whose last unit has a single byte.
  for (auto& f : files) {
    SCOPED_TRACE(f.name);
    iniCacheFree();
    writeFile("t.ini", f.bytes);
    // The key is either missing, giving the default pointer, or present but empty, as in
    // "[main]\r\nkey="; either is accepted.
    const char* v = iniGetString("t.ini", "main", "key", kDefault);
    EXPECT_TRUE(v == kDefault || v[0] == 0) << v;
    char names[32];
    iniGetSectionNames("t.ini", names, sizeof names);
    EXPECT_EQ(std::u16string(iniGetText("t.ini", "main", "key")), u"");
    EXPECT_EQ(std::u16string(iniLookupTranslation("t.ini", "key")), u"");
  }
  iniCacheFree();
  EXPECT_EQ(iniGetString("absent.ini", "main", "key", kDefault), kDefault);
  EXPECT_EQ(iniGetInt("absent.ini", "main", "key", 17), 17);
  // An empty or null path and a null section also give the default.
  EXPECT_EQ(iniGetString("", "main", "key", kDefault), kDefault);
  EXPECT_EQ(iniGetString(nullptr, "main", "key", kDefault), kDefault);
  EXPECT_EQ(iniGetString("absent.ini", nullptr, "key", kDefault), kDefault);
  // A missing file is cached as empty, then created by a write.
  EXPECT_NE(iniFindFile("absent.ini"), nullptr);
  EXPECT_GT(iniWriteString("absent.ini", "main", "key", "v"), 0);
  EXPECT_EQ(readFile("absent.ini"), "[main]\r\nkey=v\r\n");
}

TEST_F(Ini, BinaryFilesNeverCrash) {
  std::mt19937 rng(99);
  // One byte in three comes from this syntax alphabet, so headers, keys and quotes form amid
  // random bytes. Every fourth round adds a byte order mark so the UTF-16 reader gets fed too.
  const char* alphabet = "[]=\r\n \t\"#ab";
  for (int round = 0; round < 40; ++round) {
    std::string bytes(rng() % 600, '\0');
    for (char& c : bytes) c = (rng() % 3 == 0) ? alphabet[rng() % 12] : char(rng() % 256);
    if (round % 4 == 0) bytes = "\xFF\xFE" + bytes;
    iniCacheFree();
    writeFile("bin.ini", bytes);
    for (const char* s : {"a", "b", "", "ab"})
      for (const char* k : {"a", "b", "", "#"}) {
        iniGetString("bin.ini", s, k, nullptr);
        iniGetText("bin.ini", s, k);
      }
    iniLookupTranslation("bin.ini", "#");
    char names[128];
    iniGetSectionNames("bin.ini", names, sizeof names);
    // A write still lands, and reads back through the cache and from disk.
    ASSERT_GT(iniWriteString("bin.ini", "fresh", "key", "value"), 0);
    EXPECT_STREQ(iniGetString("bin.ini", "fresh", "key", kDefault), "value");
    iniCacheFree();
    EXPECT_STREQ(iniGetString("bin.ini", "fresh", "key", kDefault), "value");
    // The delete must find the section just written, giving the file size rather than -1.
    EXPECT_GE(iniDeleteSection("bin.ini", "fresh"), 0);
  }
}

TEST_F(Ini, OverlongLinesAreCut) {
  std::string longValue(10000, 'v');
  std::string longName(10000, 'n');
  std::string longKey(10000, 'k');
  // The q value opens a quote that never closes; the long key and the long section name test
  // matching rather than cutting.
  writeFile("l.ini", "[s]\r\nv=" + longValue + "\r\nq=\"" + longValue + "\r\n" + longKey + "=x\r\n[" + longName +
                         "]\r\nin=1\r\n");
  makeDirs("data");
  writeFile("data/translation.ini", "#t=" + longValue + "\r\n");
  const char* v = iniGetString("l.ini", "s", "v", kDefault);
  // Read values are cut to INI_MAX_VALUE characters, quoted or not.
  EXPECT_EQ(std::string(v), std::string(INI_MAX_VALUE, 'v'));
  EXPECT_EQ(std::string(iniGetString("l.ini", "s", "q", kDefault)), std::string(INI_MAX_VALUE, 'v'));
  // A 10000-character key still matches whole.
  EXPECT_STREQ(iniGetString("l.ini", "s", longKey.c_str(), kDefault), "x");
  EXPECT_EQ(iniGetInt("l.ini", longName.c_str(), "in", 0), 1);
  EXPECT_EQ(iniGetInt("l.ini", longName.c_str(), "in", 0), 1);  // found again without the index
  // The first 27 characters, the length index names are cut to, don't answer for the
  // 10000-character name.
  EXPECT_EQ(iniGetInt("l.ini", longName.substr(0, 27).c_str(), "in", 0), 0);
  // Translations are cut to the same INI_MAX_VALUE length, whether looked up directly or through a
  // '#' value.
  EXPECT_EQ(std::u16string(iniLookupTranslation("data\\translation.ini", "#t")).size(), size_t(INI_MAX_VALUE));
  writeFile("m.ini", "[s]\r\nt=#t\r\n");
  EXPECT_EQ(std::u16string(iniGetText("m.ini", "s", "t")).size(), size_t(INI_MAX_VALUE));

  std::vector<char> names(200, '\x55');
  // "s" and its zero take 2 of the 100 bytes, and the 10001 bytes the long name needs don't fit.
  // Only the closing zero follows, making 3, and byte 100 stays as filled.
  int used = iniGetSectionNames("l.ini", names.data(), 100);
  EXPECT_EQ(used, 3);  // "s", then no room for the long name
  EXPECT_EQ(std::string(names.data(), 3), std::string("s\0\0", 3));
  EXPECT_EQ(names[100], '\x55');

  // Long values are written whole.
  EXPECT_GT(iniWriteString("l.ini", "s", "w", longValue.c_str()), 10000);
  EXPECT_NE(readFile("l.ini").find("w=" + longValue + "\r\n"), std::string::npos);
}

TEST_F(Ini, IndexNamesAreCutAndNeverAnswerForAnotherName) {
  std::string name28(28, 'a');
  std::string name27(27, 'a');
  // The index keeps at most 27 characters, so the cut 28-character name equals the 27-character
  // one. The alternating lookups must still give "long", "short", "long".
  writeFile("c.ini", "[" + name28 + "]\r\nv=long\r\n[" + name27 + "]\r\nv=short\r\n");
  EXPECT_STREQ(iniGetString("c.ini", name28.c_str(), "v", kDefault), "long");
  EXPECT_STREQ(iniGetString("c.ini", name27.c_str(), "v", kDefault), "short");
  EXPECT_STREQ(iniGetString("c.ini", name28.c_str(), "v", kDefault), "long");
  IniCacheEntry* e = iniFindFile("c.ini");
  ASSERT_NE(e, nullptr);
  for (const IniSectionRef& ref : e->sections) EXPECT_LE(std::strlen(ref.name), 27u);
}

TEST_F(Ini, Utf16FilesAreEditedInUnits) {
  std::string text = "[a]\r\nx=1\r\n\r\n[b]\r\ny=\xE9\r\n";
  writeFile("e8.ini", text);
  writeFile("e16.ini", utf16Twin(text));
  auto edit = [](const char* f) {
    iniWriteString(f, "a", "x", "22");
    iniWriteString(f, "a", "n", "\xE9");
    iniWriteString(f, "c", "k", "v");
    iniDeleteSection(f, "b");
  };
  edit("e8.ini");
  edit("e16.ini");
  // Each edit of the UTF-16 file must give exactly the twin of the edited 8-bit file, so text is
  // inserted and removed in whole units.
  EXPECT_EQ(readFile("e16.ini"), utf16Twin(readFile("e8.ini")));
  iniCacheFree();
  EXPECT_STREQ(iniGetString("e16.ini", "a", "n", kDefault), "\xE9");
  EXPECT_STREQ(iniGetString("e16.ini", "c", "k", kDefault), "v");
}

TEST_F(Ini, FailedSaveKeepsTheCacheCoherent) {
  std::string folder;
  TempDir blocked;
  if (runningAsRoot()) {
    // Permissions do not stop root: a folder under a regular file can never exist.
    writeFile(blocked.file("file"), "x");
    folder = blocked.file("file/sub");
  } else {
    // Mode 0500 leaves the owner read and search rights only, so p.ini can't be created in the
    // folder.
    folder = blocked.file("ro");
    makeDirs(folder);
    ::chmod(folder.c_str(), 0500);
  }
  std::string path = folder + "/p.ini";
  // The save fails, so the write returns 0 and no file appears.
  EXPECT_EQ(iniWriteString(path.c_str(), "s", "k", "v"), 0);
  EXPECT_FALSE(pathExists(path));
  // The edit stays readable for the session, and further edits build on it.
  EXPECT_STREQ(iniGetString(path.c_str(), "s", "k", kDefault), "v");
  EXPECT_EQ(iniWriteString(path.c_str(), "s", "k2", "w"), 0);
  // The delete also returns 0 once its save fails, and the section leaves the cached text.
  EXPECT_EQ(iniDeleteSection(path.c_str(), "s"), 0);
  EXPECT_EQ(iniGetString(path.c_str(), "s", "k", kDefault), kDefault);
  // Flushing still can't save. Once the cache is freed nothing of the session's edits is left, so
  // the default comes back.
  EXPECT_EQ(iniFlushFile(path.c_str()), 0);
  iniCacheFree();
  EXPECT_EQ(iniGetString(path.c_str(), "s", "k", kDefault), kDefault);
}

TEST_F(Ini, ClearFileAndFlush) {
  writeFile("c.ini", "[s]\r\nv=1\r\n");
  EXPECT_EQ(iniGetInt("c.ini", "s", "v", 0), 1);
  // Flush saves the cached text, returning its 10 bytes; a file that isn't cached returns 0 and
  // isn't created.
  EXPECT_EQ(iniFlushFile("c.ini"), 10);
  EXPECT_EQ(iniFlushFile("notcached.ini"), 0);
  EXPECT_FALSE(pathExists("notcached.ini"));
  // iniClearFile empties the file on disk and drops its cache entry, so the next read parses the
  // empty file and gives the default 0.
  iniClearFile("c.ini");
  EXPECT_EQ(readFile("c.ini"), "");
  EXPECT_EQ(iniFindFile("c.ini"), nullptr);
  EXPECT_EQ(iniGetInt("c.ini", "s", "v", 0), 0);
}

}  // namespace
