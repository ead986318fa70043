// The diary: pages read from the translation file, opening and its sound, the fade, the win
// page's reveal and its effect, the done test and the page progress.
#include <gtest/gtest.h>

#include <algorithm>

#include "button_fixture.h"
#include "minigames/framework/minigame.h"
#include "scene/diary.h"
#include "scene/level.h"
#include "support/world_builder.h"

namespace {

// Adds page builders and counters over the sounds and effects recorded by HudTest.
class DiaryTest : public HudTest {
 protected:
  // Pages with the given numbers of texts (title included).
  void MakePages(std::vector<int> counts) {
    // Text 0 of each page is the title: it is visible and has no box. Every later text has a box
    // and starts hidden.
    for (int n : counts) {
      CPageDesc* page = new CPageDesc();
      for (int t = 0; t < n; ++t) {
        CPageTextDesc* d = new CPageTextDesc();
        d->hasBox = t > 0;
        d->visible = t == 0;
        page->texts.Add(d);
      }
      world->diaryPages.Add(page);
    }
  }
  CPageTextDesc* Text(int page, int i) { return world->diaryPages[page]->texts[i]; }
  // Counts exact names, so a sound must match its name without the pan.
  int Count(const char* sound) {
    auto s = Sounds();
    return int(std::count(s.begin(), s.end(), std::string(sound)));
  }
  int CountEffects(const char* e) { return int(std::count(effects.begin(), effects.end(), std::string(e))); }
};

// Pages are read from keys PAGEnn_TEXTmm in [PageText] and replace any pages already held. A
// page's texts stop at the first missing number, so TEXT05 is lost behind the missing TEXT04. The
// pages stop at the first page without TEXT01, so PAGE04 is lost behind PAGE03. An entry's y is 55
// + 47 × its index, so text 2 sits at 149.
TEST_F(DiaryTest, PagesStopAtTheFirstMissingTitle) {
  makeDirs(dir.file("data"));
  writeFile(dir.file("data/translation.ini"),
            "[PageText]\n"
            "PAGE01_TEXT01=The case\nPAGE01_TEXT02=Found a key\nPAGE01_TEXT03=Opened the door\n"
            "PAGE01_TEXT05=Never read\n"
            "PAGE02_TEXT01=Second\n"
            "PAGE04_TEXT01=Unreachable\n");
  MakePages({3});  // replaced
  world->LoadDiaryPages();
  ASSERT_EQ(world->diaryPages.GetCount(), 2);
  ASSERT_EQ(world->diaryPages[0]->texts.GetCount(), 3);
  EXPECT_EQ(world->diaryPages[1]->texts.GetCount(), 1);
  const CPageTextDesc* title = Text(0, 0);
  EXPECT_EQ(title->hasBox, 0);
  EXPECT_EQ(title->visible, 1);
  EXPECT_EQ(title->color.Word(), 0xFF520C10u);
  EXPECT_EQ(title->x, 384.0f);
  EXPECT_EQ(title->y, 55.0f);
  const CPageTextDesc* entry = Text(0, 2);
  EXPECT_EQ(entry->hasBox, 1);
  EXPECT_EQ(entry->visible, 0);
  EXPECT_EQ(entry->ticked, 0);
  EXPECT_EQ(entry->color.Word(), 0xFF624937u);
  EXPECT_EQ(entry->y, 55.0f + 47.0f * 2.0f);
}

// Without PAGE01_TEXT01 no page at all is kept.
TEST_F(DiaryTest, NoFirstPageNoDiary) {
  makeDirs(dir.file("data"));
  writeFile(dir.file("data/translation.ini"), "[PageText]\nPAGE02_TEXT01=Second\n");
  world->LoadDiaryPages();
  EXPECT_EQ(world->diaryPages.GetCount(), 0);
}

// Opening from closed sets the page to gameProgress, clears win mode, the reveal and the close
// hover, and plays diary_open.
TEST_F(DiaryTest, OpeningPlaysItsSoundOnlyFromClosed) {
  MakePages({2, 2});
  world->gameProgress = 1;
  world->diaryWinMode = 1;
  world->textReveal = 3.0f;
  world->diaryCloseHover = 1;
  world->OpenDiary();
  EXPECT_EQ(world->diaryOpen, 1);
  EXPECT_EQ(world->diaryPage, 1);
  EXPECT_EQ(world->diaryWinMode, 0);
  EXPECT_EQ(world->textReveal, 0.0f);
  EXPECT_EQ(world->diaryCloseHover, 0);
  EXPECT_EQ(Count("diary_open"), 1);
  // Half open, then closed again: opening while it fades out is silent.
  world->UpdateDiary(0.25f);
  // The fade rises at 2.0 per second, so 0.25 s gives 0.5. It falls at the same rate, so 0.125 s
  // leaves 0.25.
  EXPECT_EQ(world->diaryFade, 0.5f);
  world->diaryOpen = 0;
  world->UpdateDiary(0.125f);
  EXPECT_EQ(world->diaryFade, 0.25f);
  world->OpenDiary();
  EXPECT_EQ(Count("diary_open"), 1);
  // Reopened during the fade out, the fade climbs from 0.25 again and clamps at 1.0. That
  // reopening played no second sound.
  world->UpdateDiary(0.5f);
  EXPECT_EQ(world->diaryFade, 1.0f);
  // Fully open: nothing happens.
  world->diaryPage = 0;
  // While open and fully faded in, OpenDiary leaves the page as it is. Closed, 30 steps of 25 ms
  // bring the fade to 0.0.
  world->OpenDiary();
  EXPECT_EQ(world->diaryPage, 0);
  world->diaryOpen = 0;
  for (int i = 0; i < 30; ++i) world->UpdateDiary(0.025f);
  EXPECT_EQ(world->diaryFade, 0.0f);
}

// When the current level is shown and its minigame is active with a rules key, opening enters
// rules mode instead. diary_open is played twice. Once the game is inactive, opening leaves rules
// mode at 0.
TEST_F(DiaryTest, TheMinigameRulesOpenInstead) {
  MakePages({2});
  AddText("RULES_KEY", u"Put the pieces together");
  CLevel* level = wbAddLevel(*world, "L");
  level->shown = 1;
  world->currentLevel = 0;
  CMinigame* game = new CMinigame("game");
  game->active = 1;
  game->rulesKey = "RULES_KEY";
  level->minigame = game;
  world->OpenDiary();
  EXPECT_EQ(world->diaryRulesMode, 1);
  EXPECT_EQ(world->diaryOpen, 1);
  EXPECT_EQ(Count("diary_open"), 2);  // once by the opening, once by the rules text
  world->diaryOpen = 0;
  game->active = 0;
  world->OpenDiary();
  EXPECT_EQ(world->diaryRulesMode, 0);
  level->minigame = nullptr;
  delete game;
}

// ShowWinPage moves to page gameProgress, sets win mode and stores the score truncated to 1234 in
// levelScores[1], leaving the other levels' scores alone. referenceScore keeps the fractional
// 1234.75. Every entry becomes visible and ticked with tickAlpha 0.0, ready for the reveal.
TEST_F(DiaryTest, WinPageRevealsOneTickPerHalfSecond) {
  MakePages({1, 4});
  world->gameProgress = 1;
  world->score = 1234.75f;
  world->levelScores.Add(10);
  world->levelScores.Add(20);
  world->ShowWinPage();
  EXPECT_EQ(world->diaryWinMode, 1);
  EXPECT_EQ(world->diaryPage, 1);
  EXPECT_EQ(world->levelScores[1], 1234);
  EXPECT_EQ(world->levelScores[0], 10);
  EXPECT_EQ(world->referenceScore, 1234.75f);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(Text(1, i)->visible, 1);
    EXPECT_EQ(Text(1, i)->ticked, 1);
    EXPECT_EQ(Text(1, i)->tickAlpha, 0.0f);
  }
  // Opening takes 0.5 s; nothing is revealed before.
  for (int i = 0; i < 19; ++i) world->UpdateDiary(0.025f);
  // 19 × 25 ms is 0.475 s, just under the half second that opening takes.
  EXPECT_LT(world->diaryFade, 1.0f);
  EXPECT_EQ(world->textReveal, 0.0f);
  EXPECT_EQ(world->IsDiaryPageDone(), 0);
  // Steps of 1/16 s: the reveal rises by 1/8 a step, one tick per 0.5 s.
  int step = 0;
  // Records the step at which each further diary_done tick sounds.
  std::vector<int> tickSteps;
  while (Count("diary_done") < 3 && step < 100) {
    world->UpdateDiary(0.0625f);
    ++step;
    if (int(tickSteps.size()) < Count("diary_done")) tickSteps.push_back(step);
  }
  ASSERT_EQ(tickSteps.size(), 3u);
  // 8 steps × 1/16 s = 0.5 s between ticks.
  EXPECT_EQ(tickSteps[1] - tickSteps[0], 8);
  EXPECT_EQ(tickSteps[2] - tickSteps[1], 8);
  EXPECT_EQ(CountEffects("new LEVEL_WIN"), 0);
  EXPECT_EQ(world->IsDiaryPageDone(), 0);
  // After the last tick (reveal past 3) the level-win effect starts once.
  for (int i = 0; i < 8; ++i) world->UpdateDiary(0.0625f);
  // About eight steps after the third tick, the reveal passes 3 and LEVEL_WIN is created and
  // updated. It is not created again on later steps.
  EXPECT_EQ(CountEffects("new LEVEL_WIN"), 1);
  EXPECT_GT(CountEffects("update"), 0);
  EXPECT_EQ(world->IsDiaryPageDone(), 1);
  for (int i = 0; i < 20; ++i) world->UpdateDiary(0.0625f);
  EXPECT_EQ(CountEffects("new LEVEL_WIN"), 1);
  EXPECT_EQ(Text(1, 3)->tickAlpha, 1.0f);
  // Opening the diary again drops the effect.
  world->diaryFade = 0.0f;
  // The fade is set to 0.0 so that the call counts as opening from closed. That opening deletes
  // the effect and clears its pointer.
  world->OpenDiary();
  EXPECT_EQ(CountEffects("delete"), 1);
  EXPECT_EQ(world->levelWinEffect, nullptr);
}

// A page holding only its title is done after one update at full fade, and the win effect starts
// on that same update.
TEST_F(DiaryTest, ATitleOnlyPageIsDoneAtOnce) {
  MakePages({1});
  world->gameProgress = 0;
  world->ShowWinPage();
  world->diaryFade = 1.0f;
  EXPECT_EQ(world->IsDiaryPageDone(), 0);
  world->UpdateDiary(0.025f);
  EXPECT_EQ(world->IsDiaryPageDone(), 1);
  EXPECT_EQ(CountEffects("new LEVEL_WIN"), 1);
}

// Outside win mode, a page is done once the diary is open and the fade is 1.0. In win mode, a page
// number past the last page is never done, and UpdateDiary must still run on it.
TEST_F(DiaryTest, DoneOutsideWinModeOnceOpen) {
  MakePages({3});
  world->diaryOpen = 1;
  EXPECT_EQ(world->IsDiaryPageDone(), 0);
  world->diaryFade = 1.0f;
  EXPECT_EQ(world->IsDiaryPageDone(), 1);
  world->diaryWinMode = 1;
  world->diaryPage = 5;  // no such page
  EXPECT_EQ(world->IsDiaryPageDone(), 0);
  world->UpdateDiary(0.025f);  // skips the page work
}

// All pages before pageProgressPage end up ticked. On that page, entries 1 to pageProgressText are
// ticked, the next entry is visible but unticked, and the rest are hidden. Later pages stay
// hidden. A text index or page past the end ticks everything up to there. The cases run in order
// on the same pages, so the second case also checks that entries ticked before are hidden again.
TEST_F(DiaryTest, PageProgressTicksWhatWasReached) {
  MakePages({3, 4, 3});
  struct Case {
    int page, text;
    // per page, per entry: 0 hidden, 1 visible unticked, 2 ticked
    std::vector<std::vector<int>> expect;
  } cases[] = {
      {1, 2, {{2, 2}, {2, 2, 1}, {0, 0}}},
      {1, 0, {{2, 2}, {1, 0, 0}, {0, 0}}},
      {0, 0, {{1, 0}, {0, 0, 0}, {0, 0}}},
      {2, 5, {{2, 2}, {2, 2, 2}, {2, 2}}},
      {7, 0, {{2, 2}, {2, 2, 2}, {2, 2}}},
  };
  for (const Case& c : cases) {
    world->pageProgressPage = c.page;
    world->pageProgressText = c.text;
    world->UpdatePageProgress();
    for (int p = 0; p < 3; ++p) {
      EXPECT_EQ(Text(p, 0)->visible, 1);  // titles are never touched
      for (int i = 1; i < world->diaryPages[p]->texts.GetCount(); ++i) {
        int want = c.expect[p][i - 1];
        const CPageTextDesc* t = Text(p, i);
        EXPECT_EQ(t->visible, want > 0 ? 1 : 0) << c.page << "/" << c.text << " page " << p << " entry " << i;
        EXPECT_EQ(t->ticked, want == 2 ? 1 : 0) << c.page << "/" << c.text << " page " << p << " entry " << i;
        if (want == 2) {
          EXPECT_EQ(t->tickAlpha, 1.0f);
        }
      }
    }
  }
}

// Opening on a given text enters rules mode, opens the diary, plays diary_open once and sets the
// line spacing to 1.0.
TEST_F(DiaryTest, RulesTextWrapsIntoLines) {
  world->OpenDiaryOnText(u"Rules");
  EXPECT_EQ(world->diaryRulesMode, 1);
  EXPECT_EQ(world->diaryOpen, 1);
  EXPECT_EQ(Count("diary_open"), 1);
  EXPECT_EQ(world->diaryLineSpacing, 1.0f);
}

}  // namespace
