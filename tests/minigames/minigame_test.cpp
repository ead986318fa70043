// The minigame base: the win and its effect, the end of the win effect, the music it asks
// for, the shared staged life cycle with its per-game differences, and the factory table with
// its registrations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/framework/staged_minigame.h"
#include "scene/level_effects.h"
#include "sound/music_manager.h"
#include "support/world_builder.h"

namespace {

// Effects that only count: created by name, finished once told.
struct EffectLog {
  // Names passed to the create hook, in call order, so a test can check which effect each win
  // asked for.
  std::vector<std::string> created;
  int started = 0;
  int deleted = 0;
  // While true the finished hook reports every effect as done, so the next effect update drops it.
  bool finishNow = false;
};
// The hook lambdas capture nothing, so they reach the fixture's log through this pointer; it is
// set in SetUp and cleared in TearDown.
EffectLog* g_effects = nullptr;

struct FakeEffect {
  std::string name;
};

class MinigameTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    minigameInstallWorldServices();
    g_effects = &effects;
    // The engine's hooks are saved here and put back in TearDown; resetting to a default
    // SceneEffectHooks first keeps hooks the test does not replace out of the way.
    saved = g_SceneEffects;
    g_SceneEffects = SceneEffectHooks();
    g_SceneEffects.create = [](const char* name) {
      g_effects->created.push_back(name);
      // The engine only holds the opaque CEffect pointer; the destroy hook casts it back, so each
      // handle made here must be freed through that hook.
      return reinterpret_cast<CEffect*>(new FakeEffect{name});
    };
    g_SceneEffects.start = [](CEffect*) { ++g_effects->started; };
    g_SceneEffects.finished = [](const CEffect*) { return g_effects->finishNow ? 1 : 0; };
    g_SceneEffects.destroy = [](CEffect* e) {
      ++g_effects->deleted;
      delete reinterpret_cast<FakeEffect*>(e);
    };
    // Music requests go to the fixture's own manager, which the tests read back; the previous one
    // is restored in TearDown.
    savedMusic = g_MusicManager;
    g_MusicManager = &music;
  }
  void TearDown() override {
    g_MusicManager = savedMusic;
    g_SceneEffects = saved;
    g_effects = nullptr;
    // Factory registrations and the placeholder class are cleared so that they cannot reach later
    // tests.
    minigameClearRegistry();
    g_CreateFakeMinigame = nullptr;
    WorldTest::TearDown();
  }
  EffectLog effects;
  SceneEffectHooks saved;
  CMusicManager music;
  CMusicManager* savedMusic = nullptr;
};

// Two wins: each makes and starts an effect and the second drops the first, but the score is added
// only once (1500 points).
TEST_F(MinigameTest, WinAddsTheScoreOnceAndRestartsTheEffect) {
  CMinigame m("Game");
  m.Win();
  m.Win();
  EXPECT_EQ(effects.created, (std::vector<std::string>{"MINIGAME_WIN", "MINIGAME_WIN"}));
  EXPECT_EQ(effects.started, 2);
  EXPECT_EQ(effects.deleted, 1);  // the first effect dropped by the second win
  EXPECT_FLOAT_EQ(world->score, 1500.0f);
  EXPECT_EQ(m.scoreGiven, 1);
}

TEST_F(MinigameTest, ReplayAndNoScoreWinsShowTheOtherEffectWithoutScore) {
  struct Case {
    int replay, noScore;
  } cases[] = {{1, 0}, {0, 1}};
  for (const Case& c : cases) {
    world->puzzleReplay = c.replay;
    CMinigame m("Game");
    m.noScore = c.noScore;
    m.Win();
    EXPECT_EQ(effects.created.back(), "MINIGAME_WIN_HP");
    EXPECT_EQ(m.scoreGiven, 0);
  }
  // Checked after the loop: neither case added anything to the world score.
  EXPECT_FLOAT_EQ(world->score, 0.0f);
}

TEST_F(MinigameTest, WinEffectEndsTheMinigameAfterHalfASecond) {
  struct Case {
    float time;
    int ended;
  } cases[] = {{0.49f, 0}, {0.5f, 1}, {0.75f, 1}};
  for (const Case& c : cases) {
    CMinigame m("Game");
    m.active = 1;
    m.inputEnabled = 1;
    m.Win();
    m.UpdateEffect(c.time);
    // The end is only applied when the base key handler runs, and that handler returns 0 in every
    // case.
    EXPECT_EQ(m.OnKeyDown(1, 0), 0);  // the base input handler checks the end
    EXPECT_EQ(m.won, c.ended) << c.time;
    EXPECT_EQ(m.closed, c.ended);
    EXPECT_EQ(m.active, 1 - c.ended);
    EXPECT_EQ(m.inputEnabled, 1 - c.ended);
    EXPECT_EQ(m.effect == nullptr, c.ended == 1);
  }
}

TEST_F(MinigameTest, AnEffectThatFinishesEarlyResetsItsTime) {
  CMinigame m("Game");
  m.active = 1;
  m.Win();
  // Finishing early makes the first update drop the effect and reset its time to 0.
  effects.finishNow = true;
  m.UpdateEffect(0.3f);
  EXPECT_EQ(m.effect, nullptr);
  EXPECT_FLOAT_EQ(m.effectTime, 0.0f);
  // Had time kept counting, 0.3 + 0.3 = 0.6 s would pass the 0.5 s end, so the game would wrongly
  // end below.
  m.UpdateEffect(0.3f);  // nothing runs: no time counts
  m.CheckWinEffectDone();
  EXPECT_EQ(m.won, 0);
  EXPECT_EQ(m.active, 1);
}

// A staged minigame whose play only holds the win; the options are the per-game differences.
class StagedGame : public CStagedMinigame {
 public:
  // Each flag selects one per-game difference of the shared life cycle, and the test cases name
  // which.
  StagedGame(int input, int keepsInput, int fadeInPast, int fadeOutPast, int keptWinTimer) : CStagedMinigame("s") {
    playInput = input;
    closingKeepsInput = keepsInput;
    fadeInPastOne = fadeInPast;
    fadeOutPastOne = fadeOutPast;
    winTimerKept = keptWinTimer;
  }
  // Play does nothing but hold the win for 1 s, so with 0.25 s steps the playing stage ends after
  // 4 updates.
  void Play(float dt) override { HoldWin(dt, 1.0f); }
  // Steps of 0.25 s (exact in binary) until the state word changes; the count taken.
  int StepsToLeave(int from) {
    int n = 0;
    // Capped at 100 updates, so a state that never changes returns 100 and fails the count check
    // instead of hanging.
    while (state == from && n < 100) {
      Update(0.25f);
      ++n;
    }
    return n;
  }
};

TEST_F(MinigameTest, StagedLifeCycleAndItsVariants) {
  struct Case {
    const char* what;
    int input, keepsInput, fadeInPast, fadeOutPast, keptWinTimer;
    int fadeInSteps, fadeOutSteps;
  } cases[] = {
      {"common", 1, 0, 0, 0, 0, 2, 2},
      {"input kept while closing", 1, 1, 0, 0, 0, 2, 2},
      {"no input while playing", 0, 0, 0, 0, 1, 2, 2},
      {"fades end above 1", 1, 0, 1, 1, 0, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StagedGame g(c.input, c.keepsInput, c.fadeInPast, c.fadeOutPast, c.keptWinTimer);
    g.Close();  // not playing: ignored
    EXPECT_EQ(g.state, CStagedMinigame::kIdle);
    g.Start();
    EXPECT_EQ(g.active, 1);
    EXPECT_EQ(g.StepsToLeave(CStagedMinigame::kFadingIn), c.fadeInSteps);
    ASSERT_EQ(g.state, CStagedMinigame::kPlaying);
    g.Start();  // not idle: ignored
    // One more update while playing, so that input and fade show their playing values.
    g.Update(0.25f);
    EXPECT_EQ(g.inputEnabled, c.input);
    EXPECT_FLOAT_EQ(g.fade, 1.0f);
    g.won = 1;
    EXPECT_EQ(g.StepsToLeave(CStagedMinigame::kPlaying), 4);  // the win held 1 s
    g.Update(0.25f);
    EXPECT_EQ(g.inputEnabled, c.keepsInput ? c.input : 0);
    // Together with the update on the line above, 1 + 15 steps of 0.25 s make the 4 s hold.
    EXPECT_EQ(g.StepsToLeave(CStagedMinigame::kHolding), 15);  // 4 s with the step above
    EXPECT_EQ(g.StepsToLeave(CStagedMinigame::kFadingOut), c.fadeOutSteps);
    EXPECT_EQ(g.closed, 1);
    EXPECT_EQ(g.active, 0);
    EXPECT_FLOAT_EQ(g.fade, 0.0f);
    g.Start();  // a second start from idle
    // After a restart the win timer still reads 1 s only in the variant that keeps it; otherwise
    // it is back at 0.
    EXPECT_FLOAT_EQ(g.winTimer, c.keptWinTimer ? 1.0f : 0.0f);
    EXPECT_EQ(g.closed, 0);
  }
}

TEST_F(MinigameTest, ApplyMusicChoosesTrackAndType) {
  struct Case {
    int noTrack, inputEnabled;
    const char* track;
    int won, helpEnabled;
    const char* previousTrack;
    const char* expectedTrack;
    int expectedType;
  } cases[] = {
      {1, 1, "ambient_river", 0, 1, "level", nullptr, 5},
      {0, 1, nullptr, 0, 1, "level", nullptr, 5},
      {0, 0, nullptr, 0, 1, "level", "level", 5},
      {0, 0, "ambient_bar", 1, 1, "level", "ambient_bar", 8},
      {0, 0, nullptr, 0, 0, "level", "level", 99},
  };
  // Cases: noTrack or enabled input set no custom track; with input off the previous track stays,
  // or the game's own track is used once it is won; type 8 follows a win; with help off no type is
  // asked for.
  for (const Case& c : cases) {
    CMinigame m("Game");
    m.noTrack = c.noTrack;
    m.inputEnabled = c.inputEnabled;
    m.trackName = c.track;
    m.won = c.won;
    m.helpEnabled = c.helpEnabled;
    music.SetTrack(c.previousTrack);
    // Preset to 99, so a case that asks for no music type still reads 99.
    music.SetMusicType(99);
    m.ApplyMusic();
    if (c.expectedTrack) {
      ASSERT_NE(music.customTrack, nullptr);
      EXPECT_STREQ(music.customTrack, c.expectedTrack);
    } else {
      EXPECT_EQ(music.customTrack, nullptr);
    }
    EXPECT_EQ(music.requestedType, c.expectedType);
  }
  // With the music manager gone, ApplyMusic must simply return.
  g_MusicManager = nullptr;
  CMinigame quiet("Game");
  quiet.ApplyMusic();  // without a music manager nothing happens
}

TEST_F(MinigameTest, IdentifierIsCopiedOrNone) {
  char name[] = "Game";
  CMinigame a(name);
  // Changing the source buffer after construction leaves the identifier as it was, so the name was
  // copied.
  name[0] = 'X';
  EXPECT_STREQ(a.identifier, "Game");
  // An empty name gives a null identifier, the same as a null name.
  CMinigame b("");
  EXPECT_EQ(b.identifier, nullptr);
  CMinigame c(nullptr);
  EXPECT_EQ(c.identifier, nullptr);
  EXPECT_EQ(c.skipDelay, 20);
  EXPECT_EQ(c.playMusicType, 5);
  EXPECT_EQ(c.wonMusicType, 8);
  EXPECT_EQ(c.helpEnabled, 1);
  EXPECT_EQ(c.skipTimerRunning, 1);
}

// A registered class that counts its loads.
struct Gears : CMinigame {
  // This skip delay of 3 is replaced by the factory: the built game reads 20.
  explicit Gears(const char* id) : CMinigame(id) { skipDelay = 3; }
  int Load() override {
    ++loads;
    return 0;
  }
  int loads = 0;
};

TEST_F(MinigameTest, FactoryMatchesExactBytesAndSetsMusicAndSkipDelay) {
  // Row fields: exact name, maker, track, music type and noTrack flag; a music type of -1 leaves
  // the default type 5.
  const MinigameFactoryEntry rows[] = {
      {"\xD2\xE5\xF1\xF2", [](const char* id) -> CMinigame* { return new Gears(id); }, nullptr, -1, 0},
      {"Gears2", [](const char* id) -> CMinigame* { return new Gears(id); }, "ambient_director_dark", 2, 0},
      {"Sea", [](const char* id) -> CMinigame* { return new Gears(id); }, nullptr, 2, 1},
  };
  // Three rows are registered, and names are matched byte for byte.
  minigameRegister(rows, 3);
  EXPECT_EQ(CreateMinigame(nullptr), nullptr);
  EXPECT_EQ(CreateMinigame(""), nullptr);
  CMinigame* a = CreateMinigame("\xD2\xE5\xF1\xF2");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->trackName, nullptr);
  EXPECT_EQ(a->playMusicType, 5);
  EXPECT_EQ(a->skipDelay, 20);
  // The factory calls Load once on each game it builds.
  EXPECT_EQ(static_cast<Gears*>(a)->loads, 1);
  CMinigame* b = CreateMinigame("Gears2");
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->trackName, "ambient_director_dark");
  EXPECT_EQ(b->playMusicType, 2);
  CMinigame* c = CreateMinigame("Sea");
  EXPECT_EQ(c->noTrack, 1);
  // Case and trailing spaces matter; without a placeholder class nothing is built.
  EXPECT_EQ(CreateMinigame("gears2"), nullptr);
  EXPECT_EQ(CreateMinigame("Gears2 "), nullptr);
  // Names matched by no row fall back to this placeholder maker, which keeps the name as asked for
  // and the default skip delay.
  g_CreateFakeMinigame = [](const char* id) -> CMinigame* { return new CMinigame(id); };
  CMinigame* fake = CreateMinigame("gears2");
  ASSERT_NE(fake, nullptr);
  EXPECT_STREQ(fake->identifier, "gears2");
  EXPECT_EQ(fake->skipDelay, 20);
  // The test owns every game the factory returned.
  delete a;
  delete b;
  delete c;
  delete fake;
}

}  // namespace
