// The CSV reader of the catalogues (cells with their column names, rows, the limits of a cell,
// a column name and the column count, damaged files) and the catalogue builder's columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "support/temp_dir.h"
#include "world/csv_manager.h"
#include "world/csv_reader.h"

namespace {

// Records "column=text" per cell and "|" per row end.
struct RecordingBuilder : cCSVBuilder {
  std::vector<std::string> events;
  void OnRowEnd() override { events.push_back("|"); }
  void OnCell(const char* column, const char* text) override { events.push_back(std::string(column) + "=" + text); }
};

class CsvTest : public ::testing::Test {
 protected:
  void SetUp() override { logClose(); }
  void TearDown() override { logClose(); }

  std::vector<std::string> Parse(const std::string& bytes) {
    writeFile(dir.file("t.csv"), bytes);
    RecordingBuilder b;
    CCsvFile f("t.csv", &b);
    return b.events;
  }
  std::string LogText() {
    logClose();
    return pathExists(dir.file("gerr.log")) ? readFile(dir.file("gerr.log")) : std::string();
  }

  TempDir dir{true};
};

using V = std::vector<std::string>;

TEST_F(CsvTest, CellsAndRows) {
  struct Case {
    const char* name;
    std::string bytes;
    V events;
  } cases[] = {
      {"plain rows", "A,B\n1,2\n3,4\n", {"A=1", "B=2", "|", "A=3", "B=4", "|"}},
      {"CR LF line ends", "A,B\r\n1,2\r\n", {"A=1", "B=2", "|"}},
      {"quoted cell with comma and doubled quote", "A,B\n\"x,y\",\"say \"\"hi\"\"\"\n", {"A=x,y", "B=say \"hi\"", "|"}},
      {"quoted cell across a line break", "A\n\"one\ntwo\"\n", {"A=one\ntwo", "|"}},
      {"empty cells", "A,B,C\n,,\n", {"A=", "B=", "C=", "|"}},
      {"missing columns: fewer cells", "A,B,C\n1\n", {"A=1", "|"}},
      {"extra cells have no column name", "A\n1,2\n", {"A=1", "=2", "|"}},
      {"blank lines are skipped", "A\n\n1\n\n\n2\n", {"A=1", "|", "A=2", "|"}},
      {"header only", "A,B\n", {}},
      {"empty file", "", {}},
      // The last row counts even without a line break after it.
      {"last line without line break", "A\n1\n2", {"A=1", "|", "A=2", "|"}},
      {"unquoted spaces around a cell are trimmed", "A\n  x  \n", {"A=x", "|"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.bytes), c.events) << c.name;
}

TEST_F(CsvTest, LimitsOfCellsNamesAndColumns) {
  // A cell keeps at most 307 bytes.
  std::string big(400, 'x');
  EXPECT_EQ(Parse("A\n" + big + "\n"), (V{"A=" + std::string(307, 'x'), "|"}));
  // A column name keeps at most 99 bytes.
  std::string longName(150, 'n');
  EXPECT_EQ(Parse(longName + "\nv\n"), (V{std::string(99, 'n') + "=v", "|"}));
  // Columns past the 120th are dropped in the header and in the rows.
  std::string header, row;
  for (int i = 0; i < 125; ++i) {
    header += (i ? "," : "") + ("c" + std::to_string(i));
    row += (i ? "," : "") + std::to_string(i);
  }
  V events = Parse(header + "\n" + row + "\n");
  ASSERT_EQ(events.size(), 121u);
  EXPECT_EQ(events[119], "c119=119");
  EXPECT_EQ(events[120], "|");
  std::string log = LogText();
  EXPECT_NE(log.find("t.csv"), std::string::npos) << log;
  EXPECT_NE(log.find("cut"), std::string::npos) << log;
  EXPECT_NE(log.find("more than 120 columns"), std::string::npos) << log;
}

TEST_F(CsvTest, DamagedFilesAreReadAsFarAsTheyGoAndReported) {
  struct Case {
    const char* name;
    std::string bytes;
    V events;
    const char* logged;
  } cases[] = {
      {"unterminated quote keeps the open cell", "A,B\n1,\"open\n", {"A=1", "B=open\n", "|"}, "unterminated"},
      {"wrong cell count", "A,B\n1,2,3\n", {"A=1", "B=2", "=3", "|"}, "3 cells where the header has 2"},
      {"binary bytes", std::string("A\n\x01\xff\xfe\x80z\n", 7), {"A=\x01\xff\xfe\x80z", "|"}, nullptr},
      {"NUL inside a cell ends the text", std::string("A\nab\0cd\n", 8), {"A=ab", "|"}, nullptr},
  };
  for (const Case& c : cases) {
    logClose();
    EXPECT_EQ(Parse(c.bytes), c.events) << c.name;
    std::string log = LogText();
    if (c.logged) {
      EXPECT_NE(log.find("t.csv"), std::string::npos) << c.name << ": " << log;
      EXPECT_NE(log.find(c.logged), std::string::npos) << c.name << ": " << log;
    }
  }
}

TEST_F(CsvTest, MissingFileGivesNoCellsAndALogLine) {
  RecordingBuilder b;
  { CCsvFile f("data\\nothing_here.csv", &b); }
  EXPECT_TRUE(b.events.empty());
  std::string log = LogText();
  EXPECT_NE(log.find("nothing_here.csv"), std::string::npos) << log;
  // A null path is not a file at all.
  CCsvFile none(nullptr, &b);
  EXPECT_TRUE(b.events.empty());
}

TEST_F(CsvTest, GarbageOfEveryByteNeverCrashes) {
  std::string bytes;
  uint32_t s = 12345;
  for (int i = 0; i < 20000; ++i) {
    s = s * 214013u + 2531011u;
    bytes.push_back(char((s >> 16) & 0xFF));
  }
  writeFile(dir.file("g.csv"), bytes);
  cCSVManager m;
  m.LoadFile("g.csv");
  m.Reset();
  SUCCEED();
}

// The catalogue builder.

class CsvManagerTest : public CsvTest {
 protected:
  void Load(const std::string& bytes) {
    writeFile(dir.file("m.csv"), bytes);
    m.LoadFile("m.csv");
  }
  std::string Tex(int i) { return m.GetTextureName(i) ? m.GetTextureName(i) : "-"; }
  cCSVManager m;
};

TEST_F(CsvManagerTest, TextureRows) {
  Load(
      "Index,Texture,Texture alpha,Time,Frame count\n"
      "0,a.tga,,500,4\n"
      "2,c.tga,c_a.tga,,\n"         // empty time gives 0; empty frame count gives 0
      "1,b.tga,;b_a.tga,250,2\n");  // a smaller index rewrites the last entry, not entry 1
  ASSERT_EQ(m.GetTextureCount(), 3);
  EXPECT_EQ(Tex(0), "a.tga");
  EXPECT_EQ(Tex(1), "-");
  EXPECT_EQ(Tex(2), "b.tga");
  EXPECT_EQ(m.GetTextureAlphaName(0), nullptr);
  EXPECT_STREQ(m.GetTextureAlphaName(2), "c_a.tga");  // the ';' cell is dropped
  EXPECT_FLOAT_EQ(m.GetTime(0), 0.5f);
  EXPECT_EQ(m.GetFrameCount(0), 4);
  EXPECT_FLOAT_EQ(m.GetTime(1), 1.0f);  // a gap keeps the defaults
  EXPECT_EQ(m.GetFrameCount(1), 1);
  EXPECT_FLOAT_EQ(m.GetTime(2), 0.25f);
  EXPECT_EQ(m.GetFrameCount(2), 2);
  // Out of range.
  EXPECT_EQ(m.GetTextureName(3), nullptr);
  EXPECT_EQ(m.GetTextureName(-1), nullptr);
  EXPECT_FLOAT_EQ(m.GetTime(9), 1.0f);
  EXPECT_EQ(m.GetFrameCount(9), 1);
}

TEST_F(CsvManagerTest, EdgeCasesOfTheTextureList) {
  struct Case {
    const char* name;
    std::string bytes;
    int count;
    V names;  // "-" for none
    std::vector<int> times;
  } cases[] = {
      {"index 5 first gives six entries, five empty",
       "Index,Texture\n5,f.tga\n",
       6,
       {"-", "-", "-", "-", "-", "f.tga"},
       {1000, 1000, 1000, 1000, 1000, 1000}},
      {"empty time cell gives 0", "Index,Texture,Time\n0,a.tga,\n", 1, {"a.tga"}, {0}},
      {"column names in other capitals", "INDEX,texture,TIME,frame COUNT\n0,a.tga,40,3\n", 1, {"a.tga"}, {40}},
      {"commented index: the row's cells go to the previous entry",
       "Index,Texture,Time\n0,a.tga,100\n;1,b.tga,200\n",
       1,
       {"b.tga"},
       {200}},
      {"cells before any index are dropped", "Texture,Index\nx.tga,0\n", 1, {"-"}, {1000}},
      {"empty texture cell keeps no name", "Index,Texture\n0,\n", 1, {"-"}, {1000}},
      // An index out of range drops its row instead of rewriting the previous entry.
      {"negative index", "Index,Texture\n0,a.tga\n-3,b.tga\n", 1, {"a.tga"}, {1000}},
      {"huge index", "Index,Texture\n0,a.tga\n99999999999,b.tga\n", 1, {"a.tga"}, {1000}},
  };
  for (const Case& c : cases) {
    m.Reset();
    Load(c.bytes);
    ASSERT_EQ(m.GetTextureCount(), c.count) << c.name;
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(Tex(i), c.names[size_t(i)]) << c.name << " entry " << i;
      EXPECT_FLOAT_EQ(m.GetTime(i), float(c.times[size_t(i)]) / 1000.0f) << c.name << " entry " << i;
    }
  }
  std::string log = LogText();
  EXPECT_NE(log.find("99999999999"), std::string::npos) << log;
}

TEST_F(CsvManagerTest, FontAndTextLists) {
  Load("Font name,Font alpha\nf1.tga,f1_a.tga\nf2.tga\nf3.tga,\n;f4.tga,x\n");
  ASSERT_EQ(m.GetFontCount(), 3);
  EXPECT_STREQ(m.GetFontName(0), "f1.tga");
  EXPECT_STREQ(m.GetFontAlphaName(0), "f1_a.tga");
  // Row 2 has no alpha cell: the next font name pads the alpha list so rows stay aligned.
  EXPECT_STREQ(m.GetFontName(1), "f2.tga");
  EXPECT_EQ(m.GetFontAlphaName(1), nullptr);
  EXPECT_STREQ(m.GetFontName(2), "f3.tga");
  EXPECT_EQ(m.GetFontAlphaName(2), nullptr);
  // The commented row adds no font, but its alpha cell is still appended.
  EXPECT_STREQ(m.GetFontAlphaName(3), "x");

  Load("Text name\nHELLO\n\n;skipped\nBYE\n,\n");
  ASSERT_EQ(m.GetTextNameCount(), 3);
  EXPECT_STREQ(m.GetTextName(0), "HELLO");
  EXPECT_STREQ(m.GetTextName(1), "BYE");
  EXPECT_EQ(m.GetTextName(2), nullptr);  // an empty cell is a null name
  EXPECT_EQ(m.GetTextName(3), nullptr);

  // Texture and font lists load into one manager; Reset empties every column.
  EXPECT_EQ(m.GetFontCount(), 3);
  m.Reset();
  EXPECT_EQ(m.GetFontCount(), 0);
  EXPECT_EQ(m.GetTextNameCount(), 0);
  EXPECT_EQ(m.GetTextureCount(), 0);
}

// Every row of a long catalogue counts, also past its first 50000 bytes.
TEST_F(CsvManagerTest, LongFilesAreReadToTheEnd) {
  std::string bytes = "Text name\n";
  for (int i = 0; i < 6000; ++i) bytes += "NAME_" + std::to_string(10000 + i) + "\n";
  ASSERT_GT(bytes.size(), 60000u);
  Load(bytes);
  ASSERT_EQ(m.GetTextNameCount(), 6000);
  EXPECT_STREQ(m.GetTextName(5999), "NAME_15999");
}

TEST_F(CsvManagerTest, StaticManagerIsShared) {
  cCSVManager& a = csvManager();
  EXPECT_EQ(&a, &csvManager());
  a.Reset();
  writeFile(dir.file("s.csv"), "Text name\nX\n");
  a.LoadFile("s.csv");
  EXPECT_EQ(csvManager().GetTextNameCount(), 1);
  a.Reset();
}

}  // namespace
