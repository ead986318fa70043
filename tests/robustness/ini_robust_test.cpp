// Damaged ini files: the ini engine over every sample ini kind, a menu layout built, updated
// and drawn, a sound script loaded and played, and game.ini through the whole program's
// start-up. Nothing crashes or hangs; what loads can be used.
#include <cstring>
#include <filesystem>
#include <set>

#include "graphics/font.h"
#include "host/host_window.h"
#include "graphics/gr.h"
#include "entry/harness.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "robust_fixture.h"
#include "sound/snd.h"
#include "support/host_fixture.h"
#include "ui/ui_factory.h"
#include "ui/ui_wnd.h"
#include "world/trigger_system.h"

namespace {

// Sections and keys named in an ini text (a rough reading, enough to ask for them).
std::vector<std::pair<std::string, std::string>> iniKeys(const Bytes& bytes) {
  std::vector<std::pair<std::string, std::string>> keys;
  std::string section;
  std::string text(bytes.begin(), bytes.end());
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[' && line.find(']') != std::string::npos)
      section = line.substr(1, line.find(']') - 1);
    else if (line.find('=') != std::string::npos && line[0] != ';')
      keys.push_back({section, line.substr(0, line.find('='))});
    at = end + 1;
  }
  return keys;
}

std::vector<DamageCase> textCases(const Bytes& original, uint32_t seed, int truncations, int randomCases,
                                  int numbers) {
  DamagePlan plan;
  plan.seed = seed;
  plan.text = true;
  plan.truncations = truncations;
  plan.bitFlipCases = randomCases;
  plan.overwriteCases = randomCases;
  plan.fieldCases = randomCases / 4;
  std::vector<DamageCase> cases = damageCases(original, plan);
  for (DamageCase& c : numberCases(original, numbers)) cases.push_back(std::move(c));
  return cases;
}

using IniRobustTest = RobustTest;

// Every section and key of the undamaged file asked for as string, number and text, the
// section list read into small and large buffers, and a key written into the damaged file.
TEST_F(IniRobustTest, IniEngineReadsAndWritesDamagedFiles) {
  uint32_t seed = 50;
  int writes = 0;
  // The translation file also as UTF-16 (FF FE and little-endian units), where a cut can
  // fall inside a character.
  const Bytes narrowText = sampleBytes("data/translation.ini");
  Bytes wide = {0xFF, 0xFE};
  for (uint8_t b : narrowText) {
    wide.push_back(b);
    wide.push_back(0);
  }
  for (const char* file : {"game.ini", "data/menu/main.ini", "data/sound.ini", "data/translation.ini",
                           "data/l07/mini_game/koord.ini", "data/tips.ini", "utf-16"}) {
    const bool utf16 = std::string(file) == "utf-16";
    const Bytes original = utf16 ? (narrowText.empty() ? Bytes() : wide) : sampleBytes(file);
    if (original.empty()) continue;
    const auto keys = iniKeys(utf16 ? narrowText : original);
    std::set<std::string> sections;
    for (const auto& k : keys) sections.insert(k.first);
    if (utf16 && !keys.empty()) {
      // The undamaged wide file reads as the narrow one does.
      put("t.ini", narrowText);
      iniCacheFree();
      const std::string narrowValue = iniGetString("t.ini", keys.back().first.c_str(), keys.back().second.c_str(), "-");
      put("t.ini", original);
      iniCacheFree();
      EXPECT_EQ(iniGetString("t.ini", keys.back().first.c_str(), keys.back().second.c_str(), "-"), narrowValue);
    }
    for (const DamageCase& c : textCases(original, ++seed, 150, 25, 24)) {
      SCOPED_TRACE(std::string(file) + ": " + c.label);
      put("t.ini", c.bytes);
      iniCacheFree();
      char names[64];
      iniGetSectionNames("t.ini", names, sizeof names);
      std::vector<char> all(32768);
      const int used = iniGetSectionNames("t.ini", all.data(), int(all.size()));
      ASSERT_LE(used, int(all.size()));
      // Asking for every key of a large file on every truncation would be slow: a spread.
      const size_t step = keys.size() > 24 ? keys.size() / 24 : 1;
      for (size_t i = 0; i < keys.size(); i += step) {
        const char* sec = keys[i].first.c_str();
        const char* key = keys[i].second.c_str();
        const char* s = iniGetString("t.ini", sec, key, "");
        ASSERT_NE(s, nullptr);
        ASSERT_LE(strlen(s), size_t(INI_MAX_VALUE));
        iniGetInt("t.ini", sec, key, 7);
        iniGetFloat("t.ini", sec, key, 1.5f);
        ASSERT_NE(iniGetText("t.ini", sec, key), nullptr);
      }
      // Writing flushes the whole file to disk: a spread of the cases is enough.
      if (++writes % 8) continue;
      iniWriteString("t.ini", sections.empty() ? "s" : sections.begin()->c_str(), "added", "1");
      iniWriteInt("t.ini", "new", "x", -1);
      iniDeleteSection("t.ini", sections.empty() ? "s" : sections.rbegin()->c_str());
      iniFlushFile("t.ini");
      EXPECT_EQ(iniGetInt("t.ini", "new", "x", 0), -1);
    }
  }
}

// The main menu's layout damaged: whatever widgets load are updated, hovered, drawn and freed.
TEST_F(IniRobustTest, DamagedMenuLayoutBuildsAUsableMenu) {
  const std::string layout = "data/menu/main.ini";
  ASSERT_TRUE(mirrorSample(layout) || sampleDir().empty());
  const Bytes original = sampleBytes(layout);
  ROBUST_NEED(original, layout);
  CGraphFont* font = grLoadFont("data\\menu\\ui\\font.tga");
  for (const DamageCase& c : textCases(original, 60, 20, 8, 16)) {
    SCOPED_TRACE(c.label);
    put(layout, c.bytes);
    iniCacheFree();
    auto* root = new UIWnd;
    root->font = font;
    grSpriteAddRef(font);
    uiLoadLayout(root, "data\\menu\\main.ini", 1);
    for (int i = 0; i < 3; ++i) {
      root->Update(40);
      root->OnMouseMove(0, uint32_t(300 + 90 * i) << 16 | uint32_t(120 + 200 * i));
      root->Draw();
    }
    delete root;
  }
  grReleaseFont(font);
}

// A damaged sound script: every section that loads can be played through the mixer.
TEST_F(IniRobustTest, DamagedSoundScriptLoadsAndPlays) {
  const std::string script = "data/sound.ini";
  ASSERT_TRUE(mirrorSample(script) || sampleDir().empty());
  const Bytes original = sampleBytes(script);
  ROBUST_NEED(original, script);
  SndInitOptions o;
  o.hostAudio = false;
  o.thread = false;
  sndInitWith(o);
  std::set<std::string> names;
  for (const auto& k : iniKeys(original)) names.insert(k.first);
  std::vector<int16_t> mix(2 * 1024);
  for (const DamageCase& c : textCases(original, 61, 40, 20, 30)) {
    SCOPED_TRACE(c.label);
    put(script, c.bytes);
    iniCacheFree();
    sndLoadScriptFile("data\\sound.ini");
    int n = 0;
    for (const std::string& name : names) {
      if (n++ % 20) continue;
      sndPlaySound(name.c_str(), 0);
    }
    sndUpdateStreams(0);
    sndMixFrames(mix.data(), 1024);
    sndStopGroup(0);
    sndCollect();
    sndUnloadScriptFile("data\\sound.ini");
  }
  sndDone();
}

// game.ini damaged under the sample game: the program starts (or refuses with a message),
// runs frames and closes.
class GameIniRobustTest : public RobustTest {
 protected:
  void SetUp() override {
    logClose();
    iniCacheFree();
    env.set("XDG_DATA_HOME", dir.file("xdg"));
    makeDirs(dir.file("run"));
    env.set("XDG_RUNTIME_DIR", dir.file("run"));
  }
  void TearDown() override {
    std::error_code ec;
    for (const std::string& l : links_) std::filesystem::remove(l, ec);
    iniCacheFree();
    logClose();
  }
  HostScopedEnv env;
};

TEST_F(GameIniRobustTest, DamagedGameIniStartsRunsAndCloses) {
  ASSERT_TRUE(mirrorSample("game.ini") || sampleDir().empty());
  const Bytes original = sampleBytes("game.ini");
  ROBUST_NEED(original, "game.ini");
  ROBUST_NEED(sampleBytes("data/test.tsf"), "design file");
  DamagePlan plan;
  plan.seed = 62;
  plan.text = true;
  plan.truncations = 4;
  plan.bitFlipCases = 3;
  plan.overwriteCases = 3;
  plan.fieldCases = 0;
  std::vector<DamageCase> cases = damageCases(original, plan);
  // The screen size, position and flags out of range.
  for (DamageCase& c : numberCases(original, 32))
    if (c.label.find("2147483647") != std::string::npos || c.label.find("-1") != std::string::npos)
      cases.push_back(std::move(c));
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.label);
    put("game.ini", c.bytes);
    iniCacheFree();
    if (harnessStart(dir.path().c_str()) != 0) {
      for (int i = 0; i < 8; ++i)
        if (harnessFrame(25) < 0) break;
      harnessClose();
    }
    harnessStop();
    iniCacheFree();
  }
}

// A damaged design file under the sample game: the splash loads it (or reports it), and the
// menus that follow take clicks all over the screen.
TEST_F(GameIniRobustTest, DamagedDesignFileUnderTheWholeProgram) {
  ASSERT_TRUE(mirrorSample("data/test.tsf") || sampleDir().empty());
  const Bytes original = sampleBytes("data/test.tsf");
  ROBUST_NEED(original, "design file");
  put("game.ini", sampleBytes("game.ini"));
  DamagePlan plan;
  plan.seed = 120;
  plan.truncations = 2;
  plan.bitFlipCases = 2;
  plan.overwriteCases = 1;
  plan.fieldCases = 0;
  std::vector<DamageCase> cases = damageCases(original, plan);
  // And two damaged copies the reader accepts: the program then plays on altered data.
  plan.bitFlipCases = 200;
  int accepted = 0;
  for (DamageCase& c : damageCases(original, plan)) {
    CTriggerSystem probe;
    if (accepted < 2 && designLoadBytes(&probe, c.bytes.data(), int(c.bytes.size()), "probe") == 1) {
      cases.push_back(std::move(c));
      ++accepted;
    }
    probe.Clear();
  }
  EXPECT_EQ(accepted, 2);
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.label);
    put("data/test.tsf", c.bytes);
    iniCacheFree();
    if (harnessStart(dir.path().c_str()) != 0) {
      bool running = true;
      for (int i = 0; i < 80 && running; ++i) running = harnessFrame(25) >= 0;
      for (int k = 0; k < 16 && running; ++k) {
        const int x = 60 + (k % 4) * 200, y = 90 + (k / 4) * 140;
        hostInjectMouseMove(x, y);
        hostInjectMouseButton(1, true, x, y);
        hostInjectMouseButton(1, false, x, y);
        for (int i = 0; i < 6 && running; ++i) running = harnessFrame(25) >= 0;
      }
      if (running) harnessClose();
    }
    harnessStop();
    iniCacheFree();
  }
}

}  // namespace
