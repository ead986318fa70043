// Damaged .anm animations: each load fails with the file named in the log and leaves the
// animation empty, or gives nodes that load their pictures, play, draw and save again.
#include "animation/anim_io.h"
#include "animation/animation.h"
#include "graphics/gr.h"
#include "robust_fixture.h"

namespace {

using AnimRobustTest = RobustTest;

TEST_F(AnimRobustTest, DamagedAnimationFailsCleanlyOrPlaysDrawsAndSaves) {
  const std::string file = "data/1-1.anm";
  ASSERT_TRUE(mirrorSample(file) || sampleDir().empty());
  const Bytes original = sampleBytes(file);
  ROBUST_NEED(original, file);
  DamagePlan plan;
  plan.seed = 100;
  plan.truncations = 100;
  plan.bitFlipCases = 70;
  plan.overwriteCases = 60;
  plan.fieldOffsets = {0, 4, 8};
  plan.fieldCases = 30;
  // The pictures stay loaded across cases (the registry hands them out again), which keeps
  // each case fast.
  std::vector<CSprite*> held;
  for (const char* pic : {"bird", "panel", "sky", "sun"})
    held.push_back(grLoadSprite((std::string("data\\comics\\") + pic + ".tga").c_str()));
  int loaded = 0, failed = 0;
  for (const DamageCase& c : damageCases(original, plan)) {
    SCOPED_TRACE(c.label);
    put(file, c.bytes);
    C_Animation a("data\\1-1.anm");
    if (a.Load() != 0) {
      ++failed;
      const std::string log = takeLog();
      EXPECT_NE(log.find("1-1.anm"), std::string::npos) << "no log line names the file";
      continue;
    }
    ++loaded;
    a.LoadResources();
    a.BuildSoundKeys();
    a.BuildStopList();
    a.Reset();
    const float duration = a.GetDuration();
    for (int i = 0; i < 12 && !a.IsFinished(); ++i) {
      a.AdvanceMs(250.0f);
      if (i % 5 == 0) a.DrawCurrent(1.0f);
    }
    a.DrawAtFraction(1.7f, 0.5f, 5.0f, -7.0f, 0);
    a.Draw(duration * 0.5f, 1.0f, 0.0f, 0.0f, 1);
    a.Seek(-1.0f);
    a.SkipToNextStop(0.0f);
    // What loaded saves, and the saved file loads into the same bytes.
    AnimWriter w;
    a.Serialize(&w);
    put("again.anm", w.Bytes());
    C_Animation b("again.anm");
    ASSERT_EQ(b.Load(), 0);
    AnimWriter w2;
    b.Serialize(&w2);
    ASSERT_EQ(w2.Bytes(), w.Bytes());
  }
  for (CSprite* s : held) grReleaseSprite(s);
  EXPECT_GT(loaded, 0);
  EXPECT_GT(failed, 0);
}

}  // namespace
