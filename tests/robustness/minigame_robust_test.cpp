// Damaged minigame data: the sample jigsaw's koord.ini (piece places and boxes) and the
// wallpaper cut-out's layout (cut.ini, written here). The minigame loads, starts, takes
// clicks, steps and draws whatever the numbers say.
#include <cstdio>
#include <filesystem>

#include "common/content_picture.h"
#include "graphics/gr.h"
#include "graphics/image.h"
#include "minigames/framework/jigsaw.h"
#include "minigames/late/wallpaper.h"
#include "minigames/second/dna.h"
#include "platform/ini.h"
#include "robust_fixture.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

namespace {

// Puts x in the low 16 bits and y in the high 16, each first cut to a 16-bit signed value, so a
// negative keeps its two's-complement bits: x=-1, y=2 gives 0x0002FFFF.
uint32_t packMinigamePoint(int x, int y) { return (uint32_t(uint16_t(int16_t(y))) << 16) | uint16_t(int16_t(x)); }

class MinigameRobustTest : public RobustTest {
 protected:
  void SetUp() override {
    RobustTest::SetUp();
    // The world hooks are saved for TearDown and replaced with no-ops, so a minigame can play
    // sounds, show messages and ask for effects headless; createEffect always hands back null.
    saved_ = g_WorldServices;
    g_WorldServices.playSound = [](const char*, float) {};
    g_WorldServices.playSoundNoPan = [](const char*) {};
    g_WorldServices.showMessage = [](CTriggerSystem*, const char16_t*) {};
    g_WorldServices.createEffect = [](const char*, const float*, const void*) -> CEffect* { return nullptr; };
    // The global trigger system is cleared while the test runs, and the fixture owns a fresh
    // world, which TearDown deletes before putting the saved global back.
    savedWorld_ = g_TriggerSystem;
    g_TriggerSystem = nullptr;
    world = new CTriggerSystem();
  }
  void TearDown() override {
    delete world;
    g_TriggerSystem = savedWorld_;
    g_WorldServices = saved_;
    RobustTest::TearDown();
  }
  // Loads, starts, clicks across the screen with both buttons, steps and draws.
  static void play(CMinigame& g) {
    g.Load();
    g.Start();
    for (int i = 0; i < 6; ++i) {
      // The six points step from (37,29) to (692,514), all inside the 800 x 600 screen, and the
      // button alternates between 1 and 2.
      const uint32_t at = packMinigamePoint(37 + 131 * i, 29 + 97 * i);
      g.OnMouseMove(0, at);
      g.OnKeyDown(1 + i % 2, at);
      g.OnKeyUp(1 + i % 2, at);
      g.Update(0.1f);
      g.Draw(1.0f);
    }
  }

  CTriggerSystem* world = nullptr;

 private:
  WorldServices saved_;
  CTriggerSystem* savedWorld_ = nullptr;
};

TEST_F(MinigameRobustTest, DamagedJigsawPlacesStillPlay) {
  const std::string koord = "data/l07/mini_game/koord.ini";
  // Without a sample folder this passes, and the empty bytes then skip the test.
  ASSERT_TRUE(mirrorSample(koord) || sampleDir().empty());
  const Bytes original = sampleBytes(koord);
  ROBUST_NEED(original, koord);
  DamagePlan plan;
  plan.seed = 110;
  plan.text = true;
  plan.truncations = 12;
  plan.bitFlipCases = 8;
  plan.overwriteCases = 8;
  plan.fieldCases = 0;
  std::vector<DamageCase> cases = damageCases(original, plan);
  // Places and boxes at the limits of an int; one number of each kind is enough.
  std::vector<DamageCase> numbers = numberCases(original, 200);
  // Only the first of each nine number cases is kept.
  for (size_t i = 0; i < numbers.size(); i += 9) cases.push_back(std::move(numbers[i]));
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.label);
    put(koord, c.bytes);
    // The ini cache is emptied after each write so the next load parses the damaged bytes just put
    // in place.
    iniCacheFree();
    CMiniGamePlasmatronPuzzle g("Plasma");
    play(g);
  }
}

// Writes a picture through the engine's TGA writer (JPEG through the content writer).
void savePicture(const std::string& path, int w, int h) {
  // Only a name longer than its ".jpg" ending takes the JPEG path.
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0) {
    // Three channels of flat grey (140 each), encoded at quality 90.
    writeFile(path, contentEncodeJpeg(w, h, 3, std::vector<uint8_t>(size_t(w) * h * 3, 140), 90));
    return;
  }
  std::vector<uint32_t> px(size_t(w) * h, 0xFF8040C0u);
  cTGAImage img;
  // A nonzero result from Save fails the test and names the path.
  ASSERT_EQ(img.Save(path.c_str(), px.data(), 32, w, -h), 0) << path;
}

// The wallpaper layout written as its content author would, then damaged (huge layout
// numbers such as dx=2147483647 once overflowed the slot places).
TEST_F(MinigameRobustTest, DamagedWallpaperLayoutStillPlays) {
  const std::string f = "data/l9_2/minigame1/";
  makeDirs(dir.file(f));
  // The layout the damage starts from: the bottom at (0,420), slots 80 x 70 from (100,20), spaced
  // 90 across and 75 down.
  std::string ini = "[bottom]\nx=0\ny=420\n[slot]\nx=100\ny=20\nw=80\nh=70\ndx=90\ndy=75\n";
  for (int k = 1; k <= 5; ++k) ini += "[back0" + std::to_string(k) + "]\nname=b" + std::to_string(k) + ".tga\n";
  for (int i = 1; i <= 25; ++i) {
    char sec[24];
    // The names run piece01 to piece25; the two-digit field fits easily in the 24-byte buffer.
    std::snprintf(sec, sizeof sec, "piece%02d", i);
    ini += std::string("[") + sec + "]\nname=p" + std::to_string(i) + ".tga\n";
    savePicture(dir.file(f + "p" + std::to_string(i) + ".tga"), 50, 40);
  }
  // Each back picture is slot-sized (80 x 70), while the pieces above are 50 x 40.
  for (int k = 1; k <= 5; ++k) savePicture(dir.file(f + "b" + std::to_string(k) + ".tga"), 80, 70);
  savePicture(dir.file(f + "back.tga"), 32, 32);
  const Bytes original(ini.begin(), ini.end());
  DamagePlan plan;
  plan.seed = 111;
  plan.text = true;
  plan.truncations = 20;
  plan.bitFlipCases = 10;
  plan.overwriteCases = 10;
  plan.fieldCases = 0;
  std::vector<DamageCase> cases = damageCases(original, plan);
  // Every number case is kept here, unlike the jigsaw and DNA tests, which thin theirs.
  for (DamageCase& c : numberCases(original, 40)) cases.push_back(std::move(c));
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.label);
    put(f + "cut.ini", c.bytes);
    iniCacheFree();
    CAnimalWallPaperMinigame g("wallpaper");
    play(g);
  }
}

// The DNA comparison's ball places (coords.ini, written as its content author would), damaged.
TEST_F(MinigameRobustTest, DamagedDnaBallPlacesStillPlay) {
  const std::string f = "data/l5_4/minigame02/";
  makeDirs(dir.file(f));
  for (const char* n : {"back.jpg", "blank_white.jpg"}) savePicture(dir.file(f + n), 64, 48);
  for (const char* n : {"button_toggle.tga", "button_toggle_a.tga", "button_check.tga", "ball_glow.tga",
                        "ball_red.tga", "ball_blue.tga", "ball_green.tga", "ball_yellow.tga", "check_anim.tga"})
    savePicture(dir.file(f + n), 16, 16);
  std::string ini;
  for (int i = 1; i <= 32; ++i) {
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    // Each left ball sits at (100+i, 200+i) and its right partner 400 further across.
    ini += "[Lb" + n + "]\ncenter_x=" + std::to_string(100 + i) + "\ncenter_y=" + std::to_string(200 + i) + "\n";
    ini += "[Rb" + n + "]\ncenter_x=" + std::to_string(500 + i) + "\ncenter_y=" + std::to_string(200 + i) + "\n";
  }
  const Bytes original(ini.begin(), ini.end());
  DamagePlan plan;
  plan.seed = 112;
  plan.text = true;
  plan.truncations = 20;
  plan.bitFlipCases = 10;
  plan.overwriteCases = 10;
  plan.fieldCases = 0;
  std::vector<DamageCase> cases = damageCases(original, plan);
  std::vector<DamageCase> numbers = numberCases(original, 400);
  // Only the first of each thirteen number cases is kept.
  for (size_t i = 0; i < numbers.size(); i += 13) cases.push_back(std::move(numbers[i]));
  {
    // The undamaged layout must load first with all 64 balls (32 left, 32 right), so the damaged
    // runs start from a layout that is known to load.
    put(f + "coords.ini", original);
    CMinigameDNA g("dna");
    g.Load();
    ASSERT_EQ(g.balls.count, 64);
  }
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.label);
    put(f + "coords.ini", c.bytes);
    iniCacheFree();
    CMinigameDNA g("dna");
    play(g);
  }
}

}  // namespace
