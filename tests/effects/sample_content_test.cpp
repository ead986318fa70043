// The sample game carries what the effects draw: catalogue textures 36 .. 39, 55, 57 and 133,
// fonts 5, 6 and 8, the penalty captions, the '#' texts and the pictures loaded by file name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "effects/effect.h"
#include "effects/effect_services.h"
#include "effects/lose_effect.h"
#include "effects/win_effect.h"
#include "graphics/font.h"
#include "host/host_sys.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "support/temp_dir.h"
#include "world/catalogue_records.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

namespace {

std::vector<std::string> g_sampleBoxes;
int recordSampleBox(const char* text, const char* caption, unsigned) {
  g_sampleBoxes.push_back(std::string(caption ? caption : "") + ": " + (text ? text : ""));
  return HOST_IDOK;
}

TEST(EffectSampleContent, CatalogueAndPicturesOfTheEffectsLoad) {
  const char* env = std::getenv("GAME_SAMPLE_DIR");
  const std::string sample = env && env[0] ? env : "../../sample";
  // Skips rather than fails when the brush picture is absent, so the test runs only where the
  // sample content is present.
  if (!pathExists(sample + "/data/fx/brush.tga")) GTEST_SKIP() << "no sample effect content in " << sample;
  // The home directory is pointed at a temporary directory and the log is closed and reopened
  // after it, and the ini cache is dropped so later lookups read the sample's own files.
  TempDir logDir(true);
  ScopedUserHome home(logDir.path());
  logClose();
  logOpen();
  iniCacheFree();
  // Every message box from here on is recorded instead of shown, so a missing resource shows up as
  // a recorded box rather than a dialog.
  hostSetMessageBoxBackend(recordSampleBox);
  grInit(800, 600, 16, 0);
  // Boxes raised while the graphics start are discarded; only those from loading the catalogue and
  // running the effects count.
  g_sampleBoxes.clear();
  // Relative paths such as "data/translation.ini" resolve inside the sample directory from here
  // on; the working directory is not changed back.
  ASSERT_EQ(chdir(sample.c_str()), 0);
  // The global services and trigger system are saved because the block below replaces both, and
  // they are put back before the graphics are shut down.
  const WorldServices saved = g_WorldServices;
  CTriggerSystem* savedWorld = g_TriggerSystem;
  {
    CTriggerSystem world;
    g_TriggerSystem = &world;
    effectsInstallWorldServices();
    world.LoadResources();
    // Each catalogue texture the effects use, with the frame count its sprite must have: one for
    // the still pictures, more for the animations.
    const struct {
      int index, frames;
    } textures[] = {{36, 1}, {37, 1}, {38, 1}, {39, 1}, {55, 8}, {57, 8}, {133, 6}};
    for (const auto& t : textures) {
      SCOPED_TRACE(t.index);
      CSprite* s = world.GetTexture(t.index);
      ASSERT_NE(s, nullptr);
      EXPECT_GT(s->width, 0);
      EXPECT_EQ(grSpriteGetFrameCount(s), t.frames);
      // The sparkle's cycle is under a second, so its start falls in the 2 s.
      if (t.index == 133) {
        // The frame time is in milliseconds.
        EXPECT_LT(grSpriteGetFrameTime(s), 1000);
      }
    }
    for (int font : {5, 6, 8}) {
      SCOPED_TRACE(font);
      ASSERT_NE(world.GetFont(font), nullptr);
      EXPECT_GT(world.GetFontHeight(font), 0.0f);
    }
    EXPECT_NE(world.GetTextByName("SCORE_PENALTY_HINT_TEXT"), nullptr);
    EXPECT_NE(world.GetTextByName("SCORE_PENALTY_FAST_CLICK_TEXT"), nullptr);
    EXPECT_NE(world.GetTextByName("SCORE_EFFECT_TEXT"), nullptr);
    // Each '#' text must be present in the translation file and must not be empty.
    for (const char* key :
         {"#EFFECT_MG_WIN_0", "#EFFECT_MG_WIN_1", "#EFFECT_MG_WIN_2", "#EFFECT_LEVEL_WIN", "#EFFECT_MG_LOST"}) {
      SCOPED_TRACE(key);
      const char16_t* text = iniLookupTranslation("data/translation.ini", key);
      ASSERT_NE(text, nullptr);
      EXPECT_NE(text[0], 0);
    }

    // Every effect runs its whole life with drawing, and nothing is missing.
    const char* names[] = {"FLY_EFFECT",  "GET_EFFECT",   "PUT_EFFECT",    "TEST_EFFECT", "L14MG1_EFFECT",
                           "MINIGAME_WIN", "MINIGAME_WIN_HP", "MINIGAME_LOST", "LEVEL_WIN",   "RECT_HL"};
    std::vector<const char*> all(std::begin(names), std::end(names));
    // The brush effect's name comes from a function, so it is appended after the fixed names.
    all.push_back(effectBrushName());
    for (const char* n : all) {
      const Point2f pos(3.0f, 300.0f);
      const int32_t rect[4] = {200, 200, 400, 320};
      // The same point and rectangle go to every effect; the rectangle is passed as the effect's
      // parameters.
      CEffect* e = effectCreate(n, &pos, rect);
      ASSERT_NE(e, nullptr);
      e->Start();
      // The font checks apply only to the effect classes that carry a font, found by dynamic_cast.
      if (auto* win = dynamic_cast<CLetterRevealEffect*>(e)) {
        EXPECT_NE(win->font, nullptr) << n;
      }
      if (auto* lost = dynamic_cast<CMiniGameLoseEffect*>(e)) {
        ASSERT_NE(lost->font, nullptr);
        EXPECT_GT(CGraphFont::GetHeight(lost->font), 0);
        EXPECT_NE(grSpriteObject(grSpriteHandle(lost->font))->alpha, nullptr);
      }
      // At most 400 steps of 0.025 s, that is 10 s of effect time, before the finished check below
      // fails.
      for (int i = 0; i < 400 && !e->finished; ++i) {
        e->Update(0.025f);
        e->Draw(1.0f);
      }
      EXPECT_EQ(e->finished, 1u) << n;
      delete e;
    }
    std::string boxes;
    for (const std::string& b : g_sampleBoxes) boxes += b + "\n";
    // The recorded boxes are joined into the failure message so the missing resource is named.
    EXPECT_TRUE(g_sampleBoxes.empty()) << boxes;
    // Put back while the local world still exists, so the global never points at a destroyed
    // object.
    g_TriggerSystem = savedWorld;
  }
  g_WorldServices = saved;
  grDone();
  iniCacheFree();
  hostSetMessageBoxBackend(nullptr);
}

}  // namespace
