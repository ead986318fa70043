/*
 * Builds a scratch game-data tree in a temporary folder and runs each effects test against it:
 * soft-disc textures, bitmap fonts, the texture, font and text lists and a translation file,
 * shaped by FxContentOptions. SetUp pins the clock, points the user home at the folder and records
 * message boxes instead of showing them. It then starts an 800x600 16-bit display and swaps in the
 * effects' world services, a sound recorder and a fresh world that loads the content; TearDown
 * undoes these in reverse order. Screen helpers read the render target under a lock, and the
 * stepping helpers count Update calls so tests can match an effect's end against a float loop.
 */
#include "fx_fixture.h"

#include <cmath>
#include <cstdio>

#include "common/content_picture.h"
#include "effects/effect_services.h"
#include "graphics/gr_debugfont.h"
#include "graphics/image.h"
#include "host/host_sys.h"
#include "platform/ini.h"
#include "platform/timer.h"
#include "world/catalogues.h"

// Written into the translation file as #EFFECT_MG_WIN_0 to _2, so tests can compare drawn titles
// with them.
const char* const FX_WIN_TITLES[3] = {"WELL DONE", "GREAT", "A B"};

namespace {

// The sound hook is a capture-free lambda, so it reaches the current test's list through this
// pointer. It is null between tests, so late sounds are dropped.
std::vector<std::string>* g_sounds = nullptr;
std::vector<std::string> g_boxes;

// Logs "caption: text", with null parts as empty, and answers OK so no dialog waits.
int recordBox(const char* text, const char* caption, unsigned) {
  g_boxes.push_back(std::string(caption ? caption : "") + ": " + (text ? text : ""));
  return HOST_IDOK;
}

// After timerInit at tick 1000, this makes the timer read FX_CLOCK_MS for the whole test.
uint32_t fixedClock() { return 1000u + FX_CLOCK_MS; }

// The shared picture, saved to a path in the test folder.
struct Picture : ContentPicture {
  using ContentPicture::ContentPicture;
  void save(const std::string& path) const { ASSERT_TRUE(contentSaveTga(path, px, 32, w, h)) << path; }
};

// A soft disc in each frame, its radius growing with the frame.
Picture disc(int size, int frames, int r, int g, int b) {
  Picture p(size, size * frames);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const double c = (size - 1) / 2.0;
        const double d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c));
        const double radius = size / 2.0 - 1.0 - (frames - 1 - f);
        const double a = radius - d;
        // Alpha ramps over one pixel inside the radius: a pixel 2.5 from the centre of a radius-3
        // disc has a = 0.5 and gets alpha 127. A pixel at least 1 inside is opaque, and one
        // outside is 0.
        const int alpha = a >= 1.0 ? 255 : (a <= 0.0 ? 0 : int(a * 255));
        // Black where transparent: the additive materials ignore the alpha plane.
        p.set(x, f * size + y, r * alpha / 255, g * alpha / 255, b * alpha / 255, alpha);
      }
  return p;
}

void writeFontFiles(const std::string& root) {
  // Printable ASCII from the debug glyphs in 8 x 10 cells, 16 per row, with a metrics file.
  const int cellW = 8, cellH = 10, perRow = 16, first = 33, last = 126;
  // This rounds up: the 94 glyphs from 33 to 126 need (126 - 33 + 16) / 16 = 6 rows of 16.
  const int rows = (last - first + perRow) / perRow;
  Picture p(cellW * perRow, cellH * rows);
  std::string metrics = "0 10 " + std::to_string(last - first + 1) + "\n";
  for (int code = first; code <= last; ++code) {
    const int i = code - first, cx = (i % perRow) * cellW, cy = (i / perRow) * cellH;
    // A code with no debug glyph keeps an empty cell but still gets a metrics line.
    if (const uint8_t* g = grDebugGlyph((unsigned char)code))
      for (int r = 0; r < GR_DEBUG_FONT_ROWS; ++r)
        for (int c = 0; c < 5; ++c)
          if (g[r] & (0x10 >> c)) p.set(cx + c + 1, cy + r + 1, 255, 255, 255, 255);
    metrics += std::to_string(code) + " " + std::to_string(cx) + " " + std::to_string(cy) + " 0 7 1\n";
  }
  p.save(root + "/data/fonts/fx.tga");
  writeFile(root + "/data/fonts/fx.fh", metrics);
}

void writeLoseFont(const std::string& root) {
  // The same glyphs doubled in 16 x 20 cells, white on black, as a JPEG with the default
  // alpha image beside it (_bigfont2.tga, 8-bit grey).
  const int cellW = 16, cellH = 20, perRow = 16, first = 33, last = 126;
  const int rows = (last - first + perRow) / perRow;
  const int w = cellW * perRow, h = cellH * rows;
  std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3, 0);
  std::string metrics = "0 20 " + std::to_string(last - first + 1) + "\n";
  for (int code = first; code <= last; ++code) {
    const int i = code - first, cx = (i % perRow) * cellW, cy = (i / perRow) * cellH;
    if (const uint8_t* g = grDebugGlyph((unsigned char)code))
      for (int r = 0; r < GR_DEBUG_FONT_ROWS; ++r)
        for (int c = 0; c < 5; ++c)
          if (g[r] & (0x10 >> c))
            for (int k = 0; k < 4; ++k) {
              // Each set bit becomes a 2x2 block, with k's high bit choosing the row and its low
              // bit the column, two pixels in from the cell. For the first glyph, bit (0,0) fills
              // pixels x 2..3, y 2..3.
              const size_t at = (size_t(cy + 2 + 2 * r + (k >> 1)) * size_t(w) + size_t(cx + 2 + 2 * c + (k & 1))) * 3;
              rgb[at] = rgb[at + 1] = rgb[at + 2] = 255;
            }
    metrics += std::to_string(code) + " " + std::to_string(cx) + " " + std::to_string(cy) + " 1 13 1\n";
  }
  // JPEG at quality 95 is lossy, so the colour file is only close to the glyphs; the alpha file
  // below comes from the exact buffer.
  writeFile(root + "/data/font/bigfont2.jpg", contentEncodeJpeg(w, h, 3, rgb, 95));
  writeFile(root + "/data/font/bigfont2.fh", metrics);
  std::vector<uint8_t> grey(size_t(w) * size_t(h));
  // The buffer is grey, so its red byte serves as the 8-bit alpha.
  for (size_t i = 0; i < grey.size(); ++i) grey[i] = rgb[i * 3];
  cTGAImage tga;
  ASSERT_EQ(tga.Save((root + "/data/font/_bigfont2.tga").c_str(), grey.data(), 8, w, -h), 0);
}

}  // namespace

// Rewrites every file on each Reload, so options can change within one test.
void fxWriteContent(const std::string& root, const FxContentOptions& o) {
  for (const char* d : {"data", "data/fonts", "data/font", "data/fx", "data/fxt", "data/l14/minigame1"})
    makeDirs(root + "/" + d);
  disc(FX_STAR_SIZE, 1, 255, 220, 120).save(root + "/data/fxt/star36.tga");
  disc(FX_STAR_SIZE, 1, 255, 160, 255).save(root + "/data/fxt/star37.tga");
  disc(FX_STAR_SIZE, 1, 140, 200, 255).save(root + "/data/fxt/star38.tga");
  disc(FX_GLOW_SIZE, 1, 255, 255, 200).save(root + "/data/fxt/glow.tga");
  disc(FX_HINT_SIZE, 4, 200, 200, 255).save(root + "/data/fxt/hint.tga");
  disc(FX_BRUSH_SIZE, 2, 160, 120, 60).save(root + "/data/fxt/brush.tga");
  disc(FX_SPARKLE_SIZE, 3, 255, 255, 255).save(root + "/data/fxt/sparkle.tga");
  disc(24, 1, 255, 240, 160).save(root + "/data/fx/star_glow_add.tga");
  disc(6, 1, 255, 255, 255).save(root + "/data/fx/Part_small2.tga");
  disc(8, 1, 255, 200, 100).save(root + "/data/fx/Part_small3.tga");
  disc(4, 1, 200, 255, 255).save(root + "/data/fx/Part_small4.tga");
  const int balls[6][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}, {0, 255, 255}};
  for (int i = 0; i < 6; ++i)
    disc(FX_BALL_SIZE, 1, balls[i][0], balls[i][1], balls[i][2])
        .save(root + "/data/l14/minigame1/ball_" + std::to_string(i + 1) + ".tga");
  writeFontFiles(root);
  // Without the lose font, earlier copies are deleted so that a previous Reload cannot leave them
  // behind in the same folder.
  if (o.loseFont) {
    writeLoseFont(root);
  } else {
    std::remove((root + "/data/font/bigfont2.jpg").c_str());
    std::remove((root + "/data/font/_bigfont2.tga").c_str());
  }

  std::string textures = "Index,Texture,Texture alpha,Time,Frame count\n";
  // The header is always written. With textures off no index exists, so lookups such as 57 find
  // nothing. Frame counts match the disc frames written above: hint 4, brush 2, sparkle 3.
  if (o.textures) {
    textures +=
        "36,data\\fxt\\star36.tga,,1000,1\n37,data\\fxt\\star37.tga,,1000,1\n38,data\\fxt\\star38.tga,,1000,1\n"
        "39,data\\fxt\\glow.tga,,1000,1\n55,data\\fxt\\hint.tga,,400,4\n57,data\\fxt\\brush.tga,,500,2\n"
        "133,data\\fxt\\sparkle.tga,,300,3\n";
  }
  writeFile(root + "/data/texture_list.csv", textures);
  std::string fonts = "Font name,Font alpha\n";
  // Writes fontCount entries, all naming the same font file; zero leaves only the header.
  for (int i = 0; i < o.fontCount; ++i) fonts += "data\\fonts\\fx.tga,\n";
  writeFile(root + "/data/font_list.csv", fonts);
  writeFile(root + "/data/text_list.csv",
            "Text name\nSCORE_EFFECT_TEXT\nSCORE_PENALTY_HINT_TEXT\nSCORE_PENALTY_FAST_CLICK_TEXT\n");
  std::string ini;
  // Without translations only the GlobalText section is written, so the #EFFECT_ keys are absent.
  if (o.translations) {
    for (int k = 0; k < 3; ++k) ini += "#EFFECT_MG_WIN_" + std::to_string(k) + "=" + FX_WIN_TITLES[k] + "\n";
    ini += std::string("#EFFECT_LEVEL_WIN=") + FX_LEVEL_WIN_TEXT + "\n#EFFECT_MG_LOST=" + FX_LOST_TEXT + "\n";
  }
  ini += "[GlobalText]\nSCORE_EFFECT_TEXT=Bonus\nSCORE_PENALTY_HINT_TEXT=Hint\nSCORE_PENALTY_FAST_CLICK_TEXT=Too fast\n";
  writeFile(root + "/data/translation.ini", ini);
}

void FxTest::SetUp() {
  // The timer starts at tick 1000 and then stays at FX_CLOCK_MS milliseconds.
  hostSetTickSource([]() -> uint32_t { return 1000u; });
  timerInit();
  hostSetTickSource(fixedClock);
  // The temporary folder and user home are set before any content is written or read.
  dir = std::make_unique<TempDir>(true);
  home = std::make_unique<ScopedUserHome>(dir->path());
  // Drops ini text cached by an earlier test, so the new folder's translation file is read.
  iniCacheFree();
  // Without a window the display reports it once; the effects' own problems come after.
  hostSetMessageBoxBackend(recordBox);
  grInit(800, 600, 16, 0);
  // The display's window-less report is recorded during grInit and cleared here, so TearDown sees
  // only the effects' own boxes.
  g_boxes.clear();
  // Saved here and put back in TearDown, since the test replaces both globals.
  savedServices = g_WorldServices;
  savedWorld = g_TriggerSystem;
  // Only the effects' services and the recording sound service: nothing reaches the sound layer.
  g_WorldServices = WorldServices{};
  effectsInstallWorldServices();
  g_sounds = &sounds;
  g_WorldServices.playSound = [](const char* name, float) {
    if (g_sounds) g_sounds->push_back(name);
  };
  world = new CTriggerSystem();
  g_TriggerSystem = world;
  world->soundOn = 1;
  // Writes the default content and loads the world's resources from it.
  Reload(FxContentOptions());
  ClearScreen();
}

void FxTest::Reload(const FxContentOptions& options) {
  fxWriteContent(dir->path(), options);
  // Clearing the cache before loading makes the rewritten translation file count.
  iniCacheFree();
  world->LoadResources();
}

void FxTest::TearDown() {
  // Every picture the effects load exists: a message box means a missing or damaged file.
  if (!allowMessageBoxes) {
    std::string all;
    for (const std::string& b : g_boxes) all += b + "\n";
    EXPECT_TRUE(g_boxes.empty()) << all;
  }
  delete world;
  world = nullptr;
  g_TriggerSystem = savedWorld;
  // The recorder is detached before the services are restored, so a later sound no longer writes
  // into this test's list.
  g_sounds = nullptr;
  g_WorldServices = savedServices;
  g_CatalogueHooks.restartEffect = nullptr;
  // The display shuts down before the folder is removed and the clock reset.
  grDone();
  iniCacheFree();
  home.reset();
  dir.reset();
  // A null tick source and a fresh timerInit return the timer to its normal clock.
  hostSetTickSource(nullptr);
  timerInit();
  hostSetMessageBoxBackend(nullptr);
}

const std::vector<std::string>& FxTest::MessageBoxes() const { return g_boxes; }

namespace {
CSpriteExt* screen() { return grSpriteObject(grGetRenderTarget()); }
uint16_t* row(CSpriteExt* s, int y) {
  // pitch is in bytes and may exceed width times two, so rows are found from a byte pointer.
  return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch);
}
}  // namespace

void FxTest::ClearScreen(uint16_t value) {
  CSpriteExt* s = screen();
  ASSERT_NE(s, nullptr);
  grLockSurface(s);
  for (int y = 0; y < s->height; ++y)
    for (int x = 0; x < s->width; ++x) row(s, y)[x] = value;
  grUnlockSurface(s);
}

uint16_t FxTest::Pixel(int x, int y) const {
  CSpriteExt* s = screen();
  grLockSurface(s);
  const uint16_t v = row(s, y)[x];
  grUnlockSurface(s);
  return v;
}

bool FxTest::ChangedBox(uint16_t value, int& x1, int& y1, int& x2, int& y2) const {
  CSpriteExt* s = screen();
  grLockSurface(s);
  // Any changed pixel replaces these sentinels. If none changes, x2 stays -1 and the call returns
  // false with the sentinels left in place.
  x1 = y1 = 1 << 30;
  x2 = y2 = -1;
  for (int y = 0; y < s->height; ++y)
    for (int x = 0; x < s->width; ++x)
      if (row(s, y)[x] != value) {
        if (x < x1) x1 = x;
        if (y < y1) y1 = y;
        if (x > x2) x2 = x;
        if (y > y2) y2 = y;
      }
  grUnlockSurface(s);
  return x2 >= 0;
}

uint64_t FxTest::ScreenHash() const {
  CSpriteExt* s = screen();
  grLockSurface(s);
  // 64-bit FNV-1a over each pixel's low byte and then its high byte.
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < s->height; ++y)
    for (int x = 0; x < s->width; ++x) {
      const uint16_t p = row(s, y)[x];
      h = (h ^ (p & 0xFF)) * 1099511628211ull;
      h = (h ^ (p >> 8)) * 1099511628211ull;
    }
  grUnlockSurface(s);
  return h;
}

void FxTest::WriteScreen(const std::string& path) const {
  CSpriteExt* s = screen();
  grLockSurface(s);
  contentSaveScreenTga(path, s);
  grUnlockSurface(s);
}

int fxRunUntilFinished(CEffect* e, float dt, int maxSteps) {
  int n = 0;
  // Stops when finished or after maxSteps. An effect already finished gives 0, and a result of
  // maxSteps may mean it never ended.
  while (!e->finished && n < maxSteps) {
    e->Update(dt);
    ++n;
  }
  return n;
}

int fxStepsToReach(float start, float dt, float limit, bool strict) {
  float t = start;
  int n = 0;
  // Repeats the effect's own float additions so the rounding matches; start 0, dt 0.5 and limit 1
  // give 2 steps non-strict and 3 strict.
  while (strict ? !(t > limit) : !(t >= limit)) {
    t += dt;
    ++n;
  }
  return n;
}

std::string fxNarrow(const char16_t* s) {
  std::string out;
  // Keeps the low 8 bits of each UTF-16 unit, so only ASCII text survives as written; null gives
  // an empty string.
  for (; s && *s; ++s) out += char(*s);
  return out;
}
