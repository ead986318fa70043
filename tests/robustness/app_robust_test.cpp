// Damaged shell content: the tips file (window, arrow and fade numbers, texts), the replay
// gallery list and the menu layouts of every widget kind. A tip still shows, animates, takes
// clicks and draws; a menu or the gallery still builds, updates, takes the mouse and draws.
#include <set>

#include "app/menu_puzzles.h"
#include "app/tips.h"
#include "graphics/font.h"
#include "graphics/gr.h"
#include "platform/ini.h"
#include "robust_fixture.h"
#include "support/host_fixture.h"
#include "ui/ui_factory.h"
#include "ui/ui_wnd.h"

namespace {

// Collects bracketed names that start a line and ignores a '[' anywhere else. A '[' with no ']'
// after it ends the scan. Example: "[main]\nx=[a]\n[tip1]" gives {"main", "tip1"}.
std::set<std::string> sectionsOf(const Bytes& bytes) {
  std::set<std::string> out;
  const std::string text(bytes.begin(), bytes.end());
  for (size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1)) {
    const size_t end = text.find(']', at);
    if (end == std::string::npos) break;
    if (at == 0 || text[at - 1] == '\n') out.insert(text.substr(at + 1, end - at - 1));
  }
  return out;
}

using AppRobustTest = RobustTest;

// Truncates each coordinate to 16 bits, with x in the low half and y in the high half. Example:
// (400, 300) gives 0x012C0190, and x = -1 gives 0xFFFF in the low half.
uint32_t packPoint(int x, int y) { return (uint32_t(uint16_t(int16_t(y))) << 16) | uint16_t(int16_t(x)); }

TEST_F(AppRobustTest, DamagedTipsShowAnimateAndDraw) {
  const std::string file = "data/tips.ini";
  ASSERT_TRUE(mirrorSample(file) || sampleDir().empty());
  const Bytes original = sampleBytes(file);
  ROBUST_NEED(original, file);
  // Taken from the undamaged file, so each case still asks for tips that the damage may have
  // removed.
  const std::set<std::string> sections = sectionsOf(original);
  DamagePlan plan;
  plan.seed = 140;
  plan.text = true;
  plan.truncations = 25;
  plan.bitFlipCases = 10;
  plan.overwriteCases = 10;
  plan.fieldCases = 0;
  std::vector<DamageCase> cases = damageCases(original, plan);
  // The number edits are added after the random damage, so each run holds every case from both.
  for (DamageCase& c : numberCases(original, 400)) cases.push_back(std::move(c));

  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.label);
    put(file, c.bytes);
    // Drops the cached ini contents so that Load reads the bytes just written for this case.
    iniCacheFree();
    cTips tips;
    tips.Load();
    for (const std::string& s : sections) {
      if (s == "main") continue;
      // What Show does once the tip's scene is shown.
      tips.ParseTargetTip(s.c_str());
      for (int i = 0; i < 3; ++i) {
        tips.Update(200);
        tips.Draw();
      }
      // A full click at the screen point (400, 300), followed by a close and further updates on
      // the closed tip.
      tips.OnMouseDown(1, packPoint(400, 300));
      tips.OnMouseUp(1, packPoint(400, 300));
      tips.Update(200);
      tips.Close();
      tips.Update(200);
    }
    // Extreme numbers go straight to the parser, and the last section name is used, or "x" when
    // the file has no sections.
    tips.ParseTip(10, 10, 2147483647, -5, sections.empty() ? "x" : sections.rbegin()->c_str());
    tips.Update(100);
    tips.Draw();
    tips.Free();
  }
}

struct LayoutSource {
  const char* file;
  uint32_t seed;
};

// Lets gtest print a parameter as its file name instead of raw bytes.
void PrintTo(const LayoutSource& s, std::ostream* os) { *os << s.file; }

class LayoutRobustTest : public RobustTest, public ::testing::WithParamInterface<LayoutSource> {};

TEST_P(LayoutRobustTest, DamagedLayoutBuildsAUsableMenu) {
  const std::string layout = GetParam().file;
  ASSERT_TRUE(mirrorSample(layout) || sampleDir().empty());
  const Bytes original = sampleBytes(layout);
  ROBUST_NEED(original, layout);
  // put takes the slash form of the path, while the layout loader is given the backslash form.
  std::string iniName = layout;
  for (char& ch : iniName)
    if (ch == '/') ch = '\\';
  // Loaded once for all cases; the test's own reference is released after the loop.
  CGraphFont* font = grLoadFont("data\\menu\\ui\\font.tga");
  DamagePlan plan;
  plan.seed = GetParam().seed;
  plan.text = true;
  plan.truncations = 10;
  plan.bitFlipCases = 6;
  plan.overwriteCases = 6;
  plan.fieldCases = 0;
  std::vector<DamageCase> cases = damageCases(original, plan);
  // Every number of the layout at the limits, a spread of them.
  std::vector<DamageCase> numbers = numberCases(original, 600);
  // Every third number case (indexes 0, 3, 6 and so on) keeps the run short, with at most 200 of
  // the up to 600 cases.
  for (size_t i = 0; i < numbers.size(); i += 3) cases.push_back(std::move(numbers[i]));
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.label);
    put(layout, c.bytes);
    iniCacheFree();
    auto* root = new UIWnd;
    root->font = font;
    // Each new window that holds the font gets its own reference.
    grSpriteAddRef(font);
    uiLoadLayout(root, iniName.c_str(), 1);
    for (int i = 0; i < 3; ++i) {
      root->Update(40);
      // The three points are (150, 100), (400, 280) and (650, 460).
      const uint32_t at = packPoint(150 + 250 * i, 100 + 180 * i);
      root->OnMouseMove(0, at);
      root->OnKeyDown(1, at);
      root->OnKeyUp(1, at);
      root->OnChar('a', 0);
      root->Draw();
    }
    delete root;
  }
  grReleaseFont(font);
}

INSTANTIATE_TEST_SUITE_P(Menus, LayoutRobustTest,
                         ::testing::Values(LayoutSource{"data/menu/options.ini", 150},
                                           LayoutSource{"data/menu/widgets.ini", 151},
                                           LayoutSource{"data/menu/player_create.ini", 152},
                                           LayoutSource{"data/menu/scores.ini", 153}),
                         [](const auto& info) {
                           // "data/menu/options.ini" becomes "options": the text after the last
                           // '/' is cut at its first dot. With no '/', rfind gives npos, and npos
                           // + 1 starts at 0.
                           std::string n = info.param.file;
                           n = n.substr(n.rfind('/') + 1);
                           return n.substr(0, n.find('.'));
                         });

}  // namespace

namespace {

// The replay gallery's list damaged: whatever entries it builds are paged, hovered and drawn.
TEST_F(AppRobustTest, DamagedPuzzleListBuildsAUsableGallery) {
  const std::string list = "data/puzzles_list.ini";
  ASSERT_TRUE(mirrorSample(list) || sampleDir().empty());
  const Bytes original = sampleBytes(list);
  ROBUST_NEED(original, list);
  // Points XDG_DATA_HOME into the test folder so the gallery looks for its data there.
  HostScopedEnv env;
  env.set("XDG_DATA_HOME", dir.file("xdg"));
  DamagePlan plan;
  plan.seed = 160;
  plan.text = true;
  plan.truncations = 10;
  plan.bitFlipCases = 8;
  plan.overwriteCases = 8;
  plan.fieldCases = 0;
  for (const DamageCase& c : damageCases(original, plan)) {
    SCOPED_TRACE(c.label);
    put(list, c.bytes);
    iniCacheFree();
    auto* gallery = new UIMenuPuzzles(nullptr);
    for (int i = 0; i < 4; ++i) {
      gallery->Update(40);
      // The hover points are (120, 150), (290, 250), (460, 350) and (630, 450).
      gallery->OnMouseMove(0, packPoint(120 + 170 * i, 150 + 100 * i));
      gallery->Draw();
    }
    delete gallery;
  }
}

}  // namespace
