/*
 * Builds and runs the diary. LoadDiaryPages reads pages and entries from the translation ini and
 * wraps them into lines. The open functions reset the diary state on the world, and UpdateDiary
 * fades it and, on the win page, reveals the ticks one after another. UpdatePageProgress marks
 * entries from the saved progress. Pages are heap objects owned by the world's diaryPages;
 * deleting a page deletes its entries, which free their lines. The fade runs at 2.0 per second
 * both ways, and the win page is done once the reveal passes its last entry.
 */
#include "scene/diary.h"

#include "graphics/sprite.h"
#include "minigames/framework/minigame.h"
#include "platform/ini.h"
#include "platform/strings.h"
#include "scene/hint_box.h"
#include "scene/level.h"
#include "scene/level_effects.h"
#include "world/names.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

namespace {

constexpr const char* kTranslationFile = "data\\translation.ini";

void freeDiaryLines(CArray<char16_t*>& lines) {
  for (char16_t*& s : lines) wideFree(s);
  lines.Free();
}

// Out-of-range indices give null, so callers need no bounds check of their own.
CPageDesc* pageAt(const CTriggerSystem& w, int i) {
  return i >= 0 && i < w.diaryPages.GetCount() ? w.diaryPages[i] : nullptr;
}

// The rules text of the current level's active minigame, or null.
const char16_t* minigameRulesText(const CTriggerSystem& w) {
  // Needs the current level enabled and shown, and its minigame active with a non-empty rules key.
  const CLevel* level = w.GetCurrentLevel();
  if (!level || !level->enabled || !level->shown) return nullptr;
  const CMinigame* game = level->minigame;
  if (!game || !game->active || nameEmpty(game->rulesKey)) return nullptr;
  return w.GetTextByName(game->rulesKey);
}

// The part every opening shares: hover flags, the page reached, no win effect, no reveal.
void beginOpening(CTriggerSystem& w, int rules) {
  // diaryPage is set to gameProgress, so the diary opens on the page the story has reached,
  // counted from 0.
  w.diaryNextHover = w.diaryPrevHover = w.diaryCloseHover = 0;
  w.diaryRulesMode = rules;
  w.diaryOpen = 1;
  w.diaryPage = w.gameProgress;
  // Deletes the win effect of an earlier win page; UpdateDiary creates a new one when the reveal
  // passes the last entry.
  sceneDeleteEffect(w.levelWinEffect);
  w.textReveal = 0.0f;
  w.diaryWinMode = 0;
}

void playOpenSound(CTriggerSystem& w) {
  // Plays only when the diary is fully closed, so reopening during its fade-out is silent.
  if (w.diaryFade <= 0.0f && w.soundOn) w.PlaySound("diary_open");
}

// The world deletes its diary pages through this service.
const bool kDeletePageService = [] {
  g_WorldServices.deletePage = [](CPageDesc* page) { delete page; };
  return true;
}();

}  // namespace

void DiaryPageKey(char* out, int size, int page, int text) {
  // E.g. page 3, text 12 gives PAGE03_TEXT12.
  strFormat(out, size, "PAGE%02i_TEXT%02i", page, text);
}

CPageTextDesc::~CPageTextDesc() {
  (void)kDeletePageService;
  freeDiaryLines(lines);
}

CPageDesc::~CPageDesc() {
  // The page owns its entries; they are deleted before the array is cleared.
  for (CPageTextDesc* t : texts) delete t;
  texts.Clear();
}

int CPageDesc::Draw(float alpha) {
  CTriggerSystem* world = g_TriggerSystem;
  if (!world) return 1;
  float fontHeight = world->GetFontHeight(0);
  for (const CPageTextDesc* t : texts) {
    if (!t || !t->visible) continue;
    // Entry positions are offsets inside the page, e.g. entry 2 at x 384, y 102 is drawn from
    // (431, 132).
    float bx = t->x + 47.0f;
    float by = t->y + 30.0f;
    float lineH = fontHeight * t->scale;
    int n = t->lines.GetSize();
    uint32_t colour = hudScaleAlpha(t->color.Word(), alpha);
    // Lines are centred vertically on by + 21, e.g. 2 lines of height 20 put the first at by + 21
    // - 20 + 10 = by + 11.
    float ly = by + 21.0f - float(n) * lineH / 2.0f + lineH / 2.0f;
    if (!t->hasBox) {
      for (int i = 0; i < n; ++i) {
        // The title is drawn at bx + 129, the middle of its 258-pixel wrap width.
        world->DrawText(0, t->lines[i], bx + 129.0f, ly + lineH * float(i), t->scale, HUD_MATERIAL_ALPHA, colour, 0, 0,
                        0);
      }
      continue;
    }
    float widest = 0.0f;
    for (int i = 0; i < n; ++i) {
      float w = world->GetTextWidth(0, t->lines[i]);
      if (w > widest) widest = w;
    }
    // Boxed entries end at bx + 218, their wrap width; lx moves left by the widest line times the
    // scale, just before the tick box at bx + 228.
    float lx = bx + 218.0f - widest * t->scale;
    for (int i = 0; i < n; ++i) {
      world->DrawText(0, t->lines[i], lx, ly + lineH * float(i), t->scale, HUD_MATERIAL_ALPHA, colour, 0, -1, 0);
    }
    uint32_t white = hudWhite(alpha);
    if (CSprite* box = world->GetTexture(75)) {
      hudDrawTexture(75, int(bx + 228.0f), int(by + 8.0f), box->width, box->height, HUD_MATERIAL_ALPHA, white);
    }
    // tickAlpha from 0 to 1 becomes 0 to 999 for the last draw argument; the tick is drawn only
    // when ticked and this is above 0.
    int tickTime = int(t->tickAlpha * 999.0f);
    if (t->ticked && tickTime > 0) {
      if (CSprite* tick = world->GetTexture(76)) {
        hudDrawTexture(76, int(bx + 232.0f), int(by - 4.0f), tick->width, tick->height, HUD_MATERIAL_ALPHA,
                       hudScaleAlpha(0xFFE6D6B5u, alpha), tickTime);
      }
    }
  }
  return 1;
}

void CTriggerSystem::LoadDiaryPages() {
  // Discards the rules lines and every page before rereading, so a repeated call does not
  // duplicate pages.
  freeDiaryLines(diaryRulesLines);
  for (CPageDesc*& page : diaryPages) {
    delete page;
    page = nullptr;
  }
  diaryPages.Clear();
  char key[32];
  // Pages are read from 1 until the first page whose TEXT01 is missing or empty, and entries stop
  // at the first gap, e.g. PAGE02_TEXT04 is not read when PAGE02_TEXT03 is empty.
  for (int p = 1;; ++p) {
    DiaryPageKey(key, sizeof(key), p, 1);
    const char16_t* first = iniGetText(kTranslationFile, "PageText", key);
    if (!first || !first[0]) break;
    CPageDesc* page = new CPageDesc();
    diaryPages.Add(page);
    for (int t = 1;; ++t) {
      DiaryPageKey(key, sizeof(key), p, t);
      const char16_t* text = iniGetText(kTranslationFile, "PageText", key);
      if (!text || !text[0]) break;
      // The ini cache hands out a shared buffer: keep a copy while wrapping.
      char16_t* copy = wideDup(text);
      CPageTextDesc* desc = new CPageTextDesc();
      float width;
      // Entry 1 is the title: visible at once, with no box, wrapped to 258 pixels; later entries
      // are hidden and boxed, wrapped to 218.
      if (t == 1) {
        desc->color = ColorRGBA::FromWord(0xFF520C10u);
        desc->hasBox = 0;
        desc->visible = 1;
        width = 258.0f;
      } else {
        desc->color = ColorRGBA::FromWord(0xFF624937u);
        desc->hasBox = 1;
        desc->visible = 0;
        desc->ticked = 0;
        width = 218.0f;
      }
      float scale = 1.0f;
      // WrapText may lower the scale to fit the 43-pixel height; each entry keeps its own.
      WrapText(copy, &desc->lines, &scale, 0, width, 43.0f, 1.0f);
      desc->scale = scale;
      desc->x = 384.0f;
      desc->y = 55.0f + 47.0f * float(t - 1);
      wideFree(copy);
      page->texts.Add(desc);
    }
  }
}

void CTriggerSystem::OpenDiary() {
  // A fully open diary ignores the request.
  if (diaryFade >= 1.0f) return;
  playOpenSound(*this);
  // On a minigame's rules the opening sound plays a second time, from OpenDiaryOnText.
  if (const char16_t* rules = minigameRulesText(*this)) {
    OpenDiaryOnText(rules);
    return;
  }
  // Without active rules the diary opens on its pages.
  beginOpening(*this, 0);
}

void CTriggerSystem::OpenDiaryOnText(const char16_t* text) {
  if (diaryFade >= 1.0f) return;
  playOpenSound(*this);
  beginOpening(*this, 1);
  freeDiaryLines(diaryRulesLines);
  diaryLineSpacing = 1.0f;
  char16_t* copy = wideDup(text);
  // The rules go into a 320x234 area; diaryLineSpacing receives the scale WrapText chose.
  if (copy) WrapText(copy, &diaryRulesLines, &diaryLineSpacing, 0, 320.0f, 234.0f, 1.0f);
  wideFree(copy);
}

void CTriggerSystem::ShowWinPage() {
  playOpenSound(*this);
  beginOpening(*this, 0);
  diaryWinMode = 1;
  // The score at the moment of winning is recorded; an out-of-range gameProgress leaves
  // levelScores as it is.
  referenceScore = score;
  int last = gameProgress;
  if (last >= 0 && last < levelScores.GetCount()) levelScores[last] = int(score);
  if (CPageDesc* page = pageAt(*this, diaryPage)) {
    // Entries from 1 on are shown ticked with tickAlpha 0 so UpdateDiary can reveal them; the
    // title at 0 is skipped.
    for (int i = 1; i < page->texts.GetCount(); ++i) {
      if (CPageTextDesc* t = page->texts[i]) {
        t->visible = 1;
        t->ticked = 1;
        t->tickAlpha = 0.0f;
      }
    }
  }
}

void CTriggerSystem::UpdateDiary(float dt) {
  if (!diaryOpen) {
    // Closing fades at 2.0 per second, from 1.0 to 0 in half a second, clamped at 0.
    diaryFade -= 2.0f * dt;
    if (diaryFade < 0.0f) diaryFade = 0.0f;
    return;
  }
  diaryFade += 2.0f * dt;
  if (diaryFade < 1.0f) return;
  diaryFade = 1.0f;
  // Outside the win page nothing more happens once fully open.
  if (!diaryWinMode) return;
  CPageDesc* page = pageAt(*this, diaryPage);
  int count = page ? page->texts.GetCount() : 0;
  int n = count - 1 < 0 ? 0 : count - 1;
  float old = textReveal;
  textReveal += 2.0f * dt;
  // The win effect starts on the frame the reveal crosses n, the number of boxed entries, and only
  // when none exists, e.g. with 3 entries once textReveal passes 3.0.
  if (old <= float(n) && float(n) < textReveal && !levelWinEffect) {
    levelWinEffect = sceneCreateEffect("LEVEL_WIN");
    sceneStartEffect(levelWinEffect);
  }
  for (int i = 1; i < count; ++i) {
    CPageTextDesc* t = page->texts[i];
    if (!t) continue;
    float before = t->tickAlpha;
    // Entry i fills while the reveal goes from i - 1 to i, e.g. at 1.5 entry 1 is at 1.0 and entry
    // 2 at 0.5; diary_done plays on the frame an entry leaves 0.
    float a = textReveal - float(i - 1);
    t->tickAlpha = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
    if (before <= 0.0f && t->tickAlpha > 0.0f) PlaySound("diary_done");
  }
  if (levelWinEffect && !sceneEffectFinished(levelWinEffect)) sceneUpdateEffect(levelWinEffect, dt);
}

int CTriggerSystem::IsDiaryPageDone() const {
  if (diaryFade < 1.0f) return 0;
  if (!diaryWinMode) return 1;
  CPageDesc* page = pageAt(*this, diaryPage);
  if (!page) return 0;
  int n = page->texts.GetCount() - 1;
  // Done when the reveal has passed the last entry, e.g. beyond 3.0 for three boxed entries; a win
  // page index with no page is never done.
  return textReveal > float(n < 0 ? 0 : n) ? 1 : 0;
}

void CTriggerSystem::UpdatePageProgress() {
  int count = diaryPages.GetCount();
  // Pages before pageProgressPage are completed; the clamp keeps the loop inside the array when
  // the progress page lies past the last page.
  int before = pageProgressPage < count ? pageProgressPage : count;
  for (int p = 0; p < before; ++p) {
    CPageDesc* page = diaryPages[p];
    if (!page) continue;
    for (int i = 1; i < page->texts.GetCount(); ++i) {
      if (CPageTextDesc* t = page->texts[i]) {
        t->visible = 1;
        t->ticked = 1;
        t->tickAlpha = 1.0f;
      }
    }
  }
  for (int p = pageProgressPage > 0 ? pageProgressPage : 0; p < count; ++p) {
    CPageDesc* page = diaryPages[p];
    if (!page) continue;
    for (int i = 1; i < page->texts.GetCount(); ++i) {
      CPageTextDesc* t = page->texts[i];
      if (!t) continue;
      // On the progress page, entries up to pageProgressText are ticked, the next one is shown
      // unticked, and the rest are hidden, e.g. progress text 2 ticks 1 and 2 and shows 3.
      if (p == pageProgressPage && i <= pageProgressText) {
        t->visible = 1;
        t->ticked = 1;
        t->tickAlpha = 1.0f;
      } else if (p == pageProgressPage && i == pageProgressText + 1) {
        t->visible = 1;
        t->ticked = 0;
      } else {
        t->visible = 0;
        t->ticked = 0;
      }
    }
  }
}
