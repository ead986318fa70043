// The animation reader over any bytes: what loads plays, draws and saves again.
#include "animation/anim_io.h"
#include "animation/animation.h"
#include "fuzz_common.h"

// A failed Load ends the input at once. Otherwise the animation is played in at most eight 250 ms
// steps, drawn at a fraction above 1 and at its midpoint, seeked to a negative time, and finally
// written out again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzGraphics();
  fuzzWrite("a.anm", data, size);
  C_Animation a("a.anm");
  if (a.Load() != 0) return 0;
  a.LoadResources();
  a.BuildSoundKeys();
  a.BuildStopList();
  a.Reset();
  const float duration = a.GetDuration();
  for (int i = 0; i < 8 && !a.IsFinished(); ++i) {
    a.AdvanceMs(250.0f);
    // Drawing happens only at steps 0 and 4.
    if (i % 4 == 0) a.DrawCurrent(1.0f);
  }
  a.DrawAtFraction(1.7f, 0.5f, 5.0f, -7.0f, 0);
  a.Draw(duration * 0.5f, 1.0f, 0.0f, 0.0f, 1);
  a.Seek(-1.0f);
  a.SkipToNextStop(0.0f);
  AnimWriter w;
  a.Serialize(&w);
  return 0;
}
