// Minigame layout files over any bytes: the same input as each game's layout (piece places,
// slots, ball and gear places), and each game loads, starts, takes clicks, steps and draws.
// The fortepiano's keys have pictures and masks that take every click, so that a click lands
// on the keys wherever the layout puts them.
#include <functional>
#include <memory>
#include <string>

#include "fuzz_common.h"
#include "minigames/first/bar_stand.h"
#include "minigames/framework/jigsaw.h"
#include "minigames/late/flask_match3.h"
#include "minigames/late/fortepiano.h"
#include "minigames/late/gears.h"
#include "minigames/late/sudoku_panel.h"
#include "minigames/late/wallpaper.h"
#include "minigames/second/dna.h"
#include "platform/ini.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

namespace {

// Each coordinate is cut to 16-bit two's complement, so negatives survive: packPoint(-1, 2) is
// 0x0002FFFF.
uint32_t packPoint(int x, int y) { return (uint32_t(uint16_t(int16_t(y))) << 16) | uint16_t(int16_t(x)); }

// Four rounds of hover, press and release (buttons 1 and 2 in turn), a tenth-second step and a
// draw, at (37,29), (228,166), (419,303) and (610,440).
void play(CMinigame& g) {
  g.Load();
  g.Start();
  for (int i = 0; i < 4; ++i) {
    const uint32_t at = packPoint(37 + 191 * i, 29 + 137 * i);
    g.OnMouseMove(0, at);
    g.OnKeyDown(1 + i % 2, at);
    g.OnKeyUp(1 + i % 2, at);
    g.Update(0.1f);
    g.Draw(1.0f);
  }
}

// Seven keys, each with three all-white 64 x 48 pictures and a mask of one 255 byte per pixel, so
// every click on a key's area counts.
void writePianoKeys() {
  constexpr int kW = 64, kH = 48;
  const std::string dir = "data/l10_1/minigame/";
  for (int k = 1; k <= 7; ++k) {
    const std::string n = std::to_string(k);
    for (const std::string& name : {"notbottom" + n + ".tga", "bottom" + n + ".tga", n + ".tga"})
      fuzzWriteTga(dir + name, kW, kH, [](int) { return true; });
    fuzzWrite(dir + "notbottom" + n + ".raw", std::string(kW * kH, char(255)));
  }
}

// A path the input is written to, with a maker that builds a fresh game for each input.
struct Game {
  const char* layout;
  std::function<CMinigame*()> make;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzGraphics();
  // Done once: sounds, messages and effects are stubbed out, and the key pictures stay in the
  // working folder for later inputs.
  static bool ready = false;
  if (!ready) {
    g_WorldServices.playSound = [](const char*, float) {};
    g_WorldServices.playSoundNoPan = [](const char*) {};
    g_WorldServices.showMessage = [](CTriggerSystem*, const char16_t*) {};
    g_WorldServices.createEffect = [](const char*, const float*, const void*) -> CEffect* { return nullptr; };
    writePianoKeys();
    ready = true;
  }
  // The fortepiano is listed twice, so the input is tried as both its cut layout and its gameplay
  // file.
  static const Game games[] = {
      {"data/l07/mini_game/koord.ini", [] { return new CMiniGamePlasmatronPuzzle("Plasma"); }},
      {"data/l1_2/minigame02/gears.ini", [] { return new CMinigameGears("gears"); }},
      {"data/l9_2/minigame1/cut.ini", [] { return new CAnimalWallPaperMinigame("wallpaper"); }},
      {"data/l5_3/minigame02/cut.ini", [] { return new CKolbyMatch3Minigame("flask"); }},
      {"data/l11_1/minigame1/cut.ini", [] { return new CSudokuPultMinigame("sudoku"); }},
      {"data/l10_1/minigame/cut.ini", [] { return new CFortepianoMinigame("fortepiano"); }},
      {"data/l10_1/minigame/gameplay.ini", [] { return new CFortepianoMinigame("fortepiano"); }},
      {"data/l2/minigame1/data.ini", [] { return new CMinigameBarStand("bar"); }},
      {"data/l5_4/minigame02/coords.ini", [] { return new CMinigameDNA("dna"); }},
  };
  // The global is cleared while a world of this run's own lives, and the old pointer is put back
  // only after every game and that world are gone.
  CTriggerSystem* saved = g_TriggerSystem;
  g_TriggerSystem = nullptr;
  auto world = std::make_unique<CTriggerSystem>();
  for (const Game& game : games) {
    // Cleared per game so each layout path is read from this input's bytes.
    iniCacheFree();
    fuzzWrite(game.layout, data, size);
    std::unique_ptr<CMinigame> g(game.make());
    play(*g);
  }
  world.reset();
  g_TriggerSystem = saved;
  iniCacheFree();
  return 0;
}
