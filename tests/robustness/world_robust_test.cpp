// Damaged world content: the design file with bits flipped and bytes or count fields
// overwritten, the progress file, and the CSV catalogues. A design file that still loads
// must save and load again to the same bytes; a damaged progress file applies what it can
// and the world still saves; a damaged catalogue builds lists whose every entry can be asked
// for.
#include "graphics/gr.h"
#include "host/host_sys.h"
#include "robust_fixture.h"
#include "world/csv_manager.h"
#include "world/trigger_system.h"

namespace {

using WorldRobustTest = RobustTest;

TEST_F(WorldRobustTest, DamagedDesignFileFailsOrRoundTrips) {
  const Bytes original = sampleBytes("data/test.tsf");
  ROBUST_NEED(original, "design file");
  DamagePlan plan;
  plan.seed = 70;
  plan.truncations = 0;  // the world tests truncate it at every offset
  plan.bitFlipCases = 250;
  plan.overwriteCases = 150;
  plan.fieldCases = 60;
  int loaded = 0, failed = 0;
  for (const DamageCase& c : damageCases(original, plan)) {
    SCOPED_TRACE(c.label);
    CTriggerSystem w;
    const int boxes = hostMessageBoxCount();
    if (designLoadBytes(&w, c.bytes.data(), int(c.bytes.size()), "data\\test.tsf") == 0) {
      ++failed;
      ASSERT_EQ(w.levels.GetSize() + w.targets.GetSize() + w.triggers.GetSize(), 0);
      // Reported in a message naming the file (and in the log while logging is on).
      EXPECT_EQ(hostMessageBoxCount(), boxes + 1);
      continue;
    }
    ++loaded;
    // What loaded is whole: it saves, and the saved bytes load into the same world.
    w.SaveScript("saved.tsf");
    const Bytes saved = readBytes(dir.file("saved.tsf"));
    ASSERT_FALSE(saved.empty());
    CTriggerSystem again;
    ASSERT_EQ(designLoadBytes(&again, saved.data(), int(saved.size()), "saved.tsf"), 1);
    again.SaveScript("saved2.tsf");
    ASSERT_EQ(readBytes(dir.file("saved2.tsf")), saved);
    w.RefreshAfterLoad();
    w.Clear();
  }
  EXPECT_GT(failed, 0);
  EXPECT_GT(loaded, 0);
}

TEST_F(WorldRobustTest, DamagedProgressFileAppliesWhatItCanAndSavesAgain) {
  const Bytes design = sampleBytes("data/test.tsf");
  ROBUST_NEED(design, "design file");
  CTriggerSystem w;
  ASSERT_EQ(designLoadBytes(&w, design.data(), int(design.size()), "data\\test.tsf"), 1);
  w.SaveProgress("progress.bin");
  const Bytes original = readBytes(dir.file("progress.bin"));
  ASSERT_GT(original.size(), 8u);
  DamagePlan plan;
  plan.seed = 71;
  plan.truncations = 150;
  plan.bitFlipCases = 60;
  plan.overwriteCases = 60;
  plan.fieldOffsets = {0, 4, 8, 12};
  plan.fieldCases = 25;
  int n = 0;
  for (const DamageCase& c : damageCases(original, plan)) {
    SCOPED_TRACE(c.label);
    put("damaged.bin", c.bytes);
    w.LoadProgress("damaged.bin");
    w.SaveProgress("again.bin");
    const Bytes again = readBytes(dir.file("again.bin"));
    ASSERT_FALSE(again.empty());
    // What the world saved is whole: it loads back without a complaint.
    takeLog();
    w.LoadProgress("again.bin");
    EXPECT_EQ(takeLog().find("damaged at offset"), std::string::npos);
    // The design saves from the altered world too (a spread: every save reaches the disk).
    if (++n % 10 == 0) w.SaveScript("design.tsf");
  }
  w.Clear();
}

// The catalogue reader over each damaged catalogue: every column entry can be asked for.
TEST_F(WorldRobustTest, DamagedCataloguesGiveListsThatCanBeRead) {
  const char* files[] = {"data/texture_list.csv", "data/font_list.csv", "data/text_list.csv"};
  uint32_t seed = 80;
  for (const char* file : files) {
    const Bytes original = sampleBytes(file);
    if (original.empty()) continue;
    DamagePlan plan;
    plan.seed = ++seed;
    plan.text = true;
    plan.truncations = 1000;
    plan.bitFlipCases = 80;
    plan.overwriteCases = 120;
    plan.fieldCases = 20;
    std::vector<DamageCase> cases = damageCases(original, plan);
    for (DamageCase& c : numberCases(original, 0)) cases.push_back(std::move(c));
    // Numbers of every cell (index, time, frame count) out of range.
    std::string text(original.begin(), original.end());
    for (const char* v : {"-1", "0", "2147483647", "65536", "99999999999"}) {
      for (size_t at = text.find(",1000,"); at != std::string::npos; at = text.find(",1000,", at + 1)) {
        std::string t = text;
        t.replace(at + 1, 4, v);
        cases.push_back({std::string("time ") + v, Bytes(t.begin(), t.end())});
        break;
      }
      size_t line = text.find('\n');
      if (line != std::string::npos && line + 1 < text.size() && text[line + 1] == '0') {
        std::string t = text;
        t.replace(line + 1, 1, v);
        cases.push_back({std::string("index ") + v, Bytes(t.begin(), t.end())});
      }
      size_t last = text.rfind(",1\n");
      if (last != std::string::npos) {
        std::string t = text;
        t.replace(last + 1, 1, v);
        cases.push_back({std::string("frames ") + v, Bytes(t.begin(), t.end())});
      }
    }
    for (const DamageCase& c : cases) {
      SCOPED_TRACE(std::string(file) + ": " + c.label);
      put("cat.csv", c.bytes);
      cCSVManager m;
      m.LoadFile("cat.csv");
      ASSERT_LE(m.GetTextureCount(), CSV_MAX_TEXTURE_INDEX + 1);
      for (int i = -1; i <= m.GetTextureCount(); ++i) {
        m.GetTextureName(i);
        m.GetTextureAlphaName(i);
        m.GetFrameCount(i);
        m.GetTime(i);
      }
      for (int i = -1; i <= m.GetFontCount(); ++i) {
        m.GetFontName(i);
        m.GetFontAlphaName(i);
      }
      for (int i = -1; i <= m.GetTextNameCount(); ++i) m.GetTextName(i);
      m.Reset();
    }
  }
}

// The world's catalogue load over damaged catalogues in the sample game: fonts, textures
// and texts that load can be used to measure and draw.
TEST_F(WorldRobustTest, WorldLoadsResourcesFromDamagedCatalogues) {
  const Bytes design = sampleBytes("data/test.tsf");
  ROBUST_NEED(design, "design file");
  const char* files[] = {"data/texture_list.csv", "data/font_list.csv", "data/text_list.csv"};
  uint32_t seed = 90;
  for (const char* file : files) {
    ASSERT_TRUE(mirrorSample(file));
    const Bytes original = sampleBytes(file);
    DamagePlan plan;
    plan.seed = ++seed;
    plan.text = true;
    plan.truncations = 4;
    plan.bitFlipCases = 3;
    plan.overwriteCases = 4;
    plan.fieldCases = 0;
    for (const DamageCase& c : damageCases(original, plan)) {
      SCOPED_TRACE(std::string(file) + ": " + c.label);
      put(file, c.bytes);
      CTriggerSystem w;
      ASSERT_EQ(designLoadBytes(&w, design.data(), int(design.size()), "data\\test.tsf"), 1);
      w.LoadResources();
      w.LoadTextList();
      for (int i = -1; i <= w.fonts.GetSize(); ++i) {
        w.GetTextWidth(i, u"Robust text");
        w.GetFontHeight(i);
        w.DrawText(i, u"Robust", 10.0f, 10.0f, 1.0f, GR_MATERIAL_DEFAULT, 0xFFFFFFFFu, 0, 0, 0);
      }
      for (int i = -1; i <= w.textures.GetSize(); ++i)
        if (CSprite* s = w.GetTexture(i)) grDrawSprite(0, 0, s, 0);
      for (int i = -1; i < 40; ++i) w.GetText(i);
      w.Clear();
    }
  }
}

}  // namespace
