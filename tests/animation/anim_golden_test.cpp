// Golden pictures of the sample comic: drawn headless into the screen sprite at chosen
// times and compared by a hash of the screen memory. A mismatch writes the picture drawn as
// a TGA file next to the test's output for a person to look at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "anim_fixture.h"
#include "common/content_picture.h"
#include "graphics/gr.h"
#include "graphics/image.h"
#include "platform/ini.h"
#include "platform/strings.h"

namespace {

class InFolder {
 public:
  explicit InFolder(const std::string& dir) {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) old_ = cwd;
    ok_ = chdir(dir.c_str()) == 0;
  }
  ~InFolder() {
    if (!old_.empty() && chdir(old_.c_str()) != 0) std::abort();
  }
  bool ok() const { return ok_; }
  const std::string& old() const { return old_; }

 private:
  std::string old_;
  bool ok_ = false;
};

// The sample folder of this build: from the environment, else beside the test folder
// (<build>/tests/animation runs the test, <build>/sample holds the content).
std::string sampleFolder() {
  const char* env = std::getenv("GAME_SAMPLE_DIR");
  return env && env[0] ? env : "../../sample";
}

uint64_t hashScreen(CSpriteExt* screen) {
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < screen->height; ++y) {
    const auto* row = reinterpret_cast<const uint8_t*>(screen->pixels) + size_t(y) * screen->pitch;
    for (int i = 0; i < screen->width * 2; ++i) h = (h ^ row[i]) * 1099511628211ull;
  }
  return h;
}

}  // namespace

TEST(AnimGolden, SampleComicAtThreeTimes) {
  const std::string sample = sampleFolder();
  InFolder folder(sample);
  ASSERT_TRUE(folder.ok()) << "no sample folder " << sample;
  iniCacheFree();
  recordSounds();

  grInit(800, 600, 16, 0, nullptr);
  CSpriteExt* screen = grSpriteObject(grGetRenderTarget());
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->pixels, nullptr);
  ASSERT_EQ(screen->width, 800);

  C_Animation comic("data\\1-1.anm");
  ASSERT_EQ(comic.Load(), S_OK);
  ASSERT_EQ(comic.GetRootCount(), 5) << "the sample comic was not generated";
  comic.LoadResources();
  comic.BuildSoundKeys();
  comic.BuildStopList();
  EXPECT_FLOAT_EQ(comic.GetDuration(), 8.0f);
  EXPECT_EQ(comic.stops.count, 2);
  ASSERT_EQ(comic.GetRoot(3)->GetChild(0)->lines.count, 2) << "the caption text was not laid out";

  struct Shot {
    float time;
    uint64_t hash;
  } shots[] = {{0.6f, 11204572085956882612ull}, {2.5f, 8993127219742797101ull}, {6.0f, 15103846659085304298ull}};
  for (const Shot& s : shots) {
    grFillRect(0, 0, 800, 600, 0xFF000000u);
    comic.Draw(s.time, 1.0f, 400.0f, 300.0f, 0);
    uint64_t h = hashScreen(screen);
    if (h != s.hash) {
      char name[64];
      strFormat(name, sizeof name, "/anim_golden_%d.tga", int(s.time * 1000.0f));
      contentSaveScreenTga(folder.old() + name, screen);
    }
    EXPECT_EQ(h, s.hash) << "comic at " << s.time << " s; picture written to " << folder.old();
  }
  // The sun's sound key at 2.0 s played once, on the way from 0.6 to 2.5 s.
  ASSERT_EQ(playedSounds().size(), 1u);
  EXPECT_EQ(playedSounds()[0].name, "comic_whoosh");
  animSetSoundPlayer(nullptr);
  comic.DeleteRoots();
  grDone();
  iniCacheFree();
}

// Each sample comic waiting at its first stop, as the player sees it: its caption panel ends
// above the "Press any key" prompt (drawn from y 535 down). The uncle's moon is a pale disc.
TEST(AnimGolden, ComicCaptionsClearThePromptAndTheUnclesMoonIsPale) {
  const std::string sample = sampleFolder();
  InFolder folder(sample);
  ASSERT_TRUE(folder.ok()) << "no sample folder " << sample;
  iniCacheFree();
  grInit(800, 600, 16, 0, nullptr);
  CSpriteExt* screen = grSpriteObject(grGetRenderTarget());
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->pixels, nullptr);
  auto pixel = [&](int x, int y) {
    return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(screen->pixels) + size_t(y) * screen->pitch)[x];
  };

  const struct {
    const char* file;
    float stop;  // the time of its first stop
    bool moon;
  } comics[] = {{"data\\1-1.anm", 3.0f, false}, {"data\\3-1.anm", 3.0f, true}};
  for (const auto& c : comics) {
    SCOPED_TRACE(c.file);
    C_Animation comic(c.file);
    ASSERT_EQ(comic.Load(), S_OK);
    ASSERT_GT(comic.GetRootCount(), 0) << "the sample comic was not generated";
    comic.LoadResources();
    comic.BuildStopList();
    ASSERT_GE(comic.stops.count, 1);
    grFillRect(0, 0, 800, 600, 0xFF000000u);
    comic.Draw(c.stop, 1.0f, 400.0f, 300.0f, 0);
    // The panel's frame is the only long white run across the screen; its lowest row.
    int lowestFrameRow = -1;
    for (int y = 0; y < 600; ++y) {
      int run = 0, longest = 0;
      for (int x = 0; x < 800; ++x) {
        uint16_t p = pixel(x, y);
        run = (p >> 11) >= 28 && ((p >> 5) & 63) >= 56 && (p & 31) >= 28 ? run + 1 : 0;
        if (run > longest) longest = run;
      }
      if (longest >= 300) lowestFrameRow = y;
    }
    ASSERT_GE(lowestFrameRow, 0) << "no caption panel on the screen";
    EXPECT_LT(lowestFrameRow, 525) << "the caption panel runs into the prompt";
    if (c.moon) {
      // The moon at its place at 3 s, (200, -160) from the centre: pale, with as much blue as red.
      uint16_t moon = pixel(600, 140);
      int r = (moon >> 11) * 255 / 31, g = ((moon >> 5) & 63) * 255 / 63, b = (moon & 31) * 255 / 31;
      EXPECT_GT(r, 180);
      EXPECT_GT(g, 180);
      EXPECT_GT(b, 180) << "the moon is not pale (" << r << ", " << g << ", " << b << ")";
    }
    comic.DeleteRoots();
  }
  grDone();
  iniCacheFree();
}
