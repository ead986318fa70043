/*
 * Builds and runs the word search. Load creates twelve lines of letter objects, eight holding a
 * phrase read from the world's texts and four without one. It pads each line with filler letters
 * up to the band width and lays the letters out centred. A press picks an active letter, mouse
 * moves extend the selection rightwards along active letters, and release accepts it only when it
 * starts on a phrase's first letter and spans exactly that phrase. AfterStage wins once eight
 * phrase starts are inactive.
 */
#include "minigames/first/police_exam.h"

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/rand_seed.h"
#include "platform/strings.h"
#include "world/trigger_system.h"

static const char* const kExamFiles[4] = {
    "data\\l5_1\\minigame1\\BackMg.jpg",
    "data\\l5_1\\minigame1\\LeftFrame.tga",
    "data\\l5_1\\minigame1\\MiddleFrame.tga",
    "data\\l5_1\\minigame1\\RightFrame.tga",
};

static const char kFiller[] =
    "QPRTITOVBZTTRGHJKASDWQEXVMNBBIOWUAJAKAWIVLDEPEGVFLPKOIHYGTAFSSDLNMWPORGUAQDFNQXSEODLCHSYRIYTOWJQWGOUIEYVBABVCMZ"
    "UGHWQAQMCGOECYHBQUIGPYZCGFUIWKREROPYCG";
// Letter count without the closing null.
static constexpr int kFillerLength = sizeof kFiller - 1;
static_assert(kFillerLength == 149, "filler letters");
static constexpr int kBand = 437;
static constexpr int kBandLeft = 163;
static constexpr int kGap = 6;

CMinigamePoliceExamLine::~CMinigamePoliceExamLine() {
  for (CMinigamePoliceExamLeter* l : letters) delete l;
  letters.Free();
}

void CMinigamePoliceExamLine::Append(CMinigamePoliceExamLeter* l) {
  int n = letters.GetSize();
  letters.SetSize(n + 1);
  letters[n] = l;
}

void CMinigamePoliceExamLine::Prepend(CMinigamePoliceExamLeter* l) {
  int n = letters.GetSize();
  letters.SetSize(n + 1);
  for (int i = n; i > 0; --i) letters[i] = letters[i - 1];
  letters[0] = l;
}

CMinigamePoliceExam::CMinigamePoliceExam(const char* id) : CStagedMinigame(id) {
  rulesKey = "LEVEL05_2_MINIGAME01_RULES";
  hintNameKey = "LEVEL05_2_MINIGAME01_HINT_NAME";
  winTimerKept = 1;
}

CMinigamePoliceExam::~CMinigamePoliceExam() {
  Clear();
  lines.Free();
  sprites.Free();
}

void CMinigamePoliceExam::DeleteLines() {
  for (CMinigamePoliceExamLine* l : lines) delete l;
  lines.Free();
}

void CMinigamePoliceExam::ClearSelection() {
  selLength = 0;
  selStart = selLine = -1;
}

bool CMinigamePoliceExam::InSpan(const CMinigamePoliceExamLeter& l, int mouseX) {
  float mx = float(mouseX);
  // A letter counts as hit up to 3 pixels beyond each side of its width.
  return l.x - 3.0f <= mx && mx < l.x + l.width + 3.0f;
}

int CMinigamePoliceExam::LineAt(int y) const {
  if (y < 76) return -1;
  int line = (y - 76) / 39;
  return line < lines.GetSize() ? line : -1;
}

int CMinigamePoliceExam::SelectionEnd(int mouseX) const {
  const CMinigamePoliceExamLine* line = GetLine(selLine);
  if (!line || selStart < 0 || selStart >= line->Count()) return selStart;
  // A pointer left of the start letter keeps the selection to one letter.
  if (float(mouseX) < line->At(selStart)->x - 3.0f) return selStart;
  int end = selStart;
  for (int i = selStart; i < line->Count(); ++i) {
    const CMinigamePoliceExamLeter* l = line->At(i);
    // The run stops before a found letter, or at the letter under the pointer; a pointer past the
    // run's end selects up to its last active letter.
    if (!l->active) break;
    end = i;
    if (InSpan(*l, mouseX)) break;
  }
  return end;
}

int CMinigamePoliceExam::FoundCount() const {
  int n = 0;
  for (const CMinigamePoliceExamLine* line : lines)
    for (const CMinigamePoliceExamLeter* l : line->letters) n += l->phraseLength > 0 && !l->active;
  return n;
}

void CMinigamePoliceExam::Solve() {
  // won is not set here; FoundCount then reports every phrase, and AfterStage's check does the
  // winning.
  if (state != kPlaying || won) return;
  ClearSelection();
  for (CMinigamePoliceExamLine* line : lines) {
    for (int i = 0; i < line->Count(); ++i) {
      int len = line->At(i)->phraseLength;
      // Marks phraseLength letters inactive, starting from each phrase's first letter.
      for (int j = i; len > 0 && j < i + len && j < line->Count(); ++j) line->At(j)->active = 0;
    }
  }
}

int CMinigamePoliceExam::OnKeyDown(uint32_t, uint32_t pos) {
  CheckWinEffectDone();
  ClearSelection();
  if (state != kPlaying || won) return 1;
  int mx = mgPosX(pos);
  int k = LineAt(mgPosY(pos));
  CMinigamePoliceExamLine* line = GetLine(k);
  if (!line) return 1;
  for (int i = 0; i < line->Count(); ++i) {
    CMinigamePoliceExamLeter* l = line->At(i);
    if (!l->active || !InSpan(*l, mx)) continue;
    selLine = k;
    selStart = i;
    selLength = 1;
    mgPlaySoundPos("mg05_2_select", l->x, l->y);
    break;
  }
  return 1;
}

int CMinigamePoliceExam::OnMouseMove(uint32_t, uint32_t pos) {
  if (state != kPlaying || won || selStart < 0) return 1;
  int end = SelectionEnd(mgPosX(pos));
  int length = end - selStart + 1;
  // The select sound plays only when the selection gets longer, not when it shrinks.
  bool grew = length > selLength;
  selLength = length;
  if (grew) {
    const CMinigamePoliceExamLeter* l = GetLine(selLine)->At(end);
    mgPlaySoundPos("mg05_2_select", l->x, l->y);
  }
  return 1;
}

int CMinigamePoliceExam::OnKeyUp(uint32_t, uint32_t pos) {
  CheckWinEffectDone();
  if (state != kPlaying || won || selStart < 0) {
    ClearSelection();
    return 1;
  }
  int mx = mgPosX(pos), my = mgPosY(pos);
  CMinigamePoliceExamLine* line = GetLine(selLine);
  int end = SelectionEnd(mx);
  int length = end - selStart + 1;
  CMinigamePoliceExamLeter* first = line->At(selStart);
  // A selection starting inside a phrase or on a filler letter fails, as does one shorter or
  // longer than the phrase.
  if (first->phraseLength > 0 && length == first->phraseLength) {
    mgPlaySoundPos(successName, float(mx), float(my));
    for (int i = selStart; i <= end; ++i) {
      CMinigamePoliceExamLeter* l = line->At(i);
      l->active = 0;
      if (CTriggerSystem* world = g_TriggerSystem) {
        float at[2] = {l->x + l->width * 0.5f, l->y};
        int32_t box[4] = {int(l->x), int(l->y - l->height * 0.5f), int(l->x + l->width), int(l->y + l->height * 0.5f)};
        world->AddEffect(effectName, at, box);
      }
    }
  } else {
    mgPlaySoundPos("mg05_2_fail", float(mx), float(my));
  }
  ClearSelection();
  return 1;
}

void CMinigamePoliceExam::Play(float dt) {
  HoldWin(dt, 0.5f);
}

void CMinigamePoliceExam::AfterStage(float) {
  // More than 7 means all eight phrases.
  if (state == kPlaying && !won && FoundCount() > 7) {
    winTimer = 0.0f;
    ClearSelection();
    won = 1;
    Win();
  }
}

int CMinigamePoliceExam::Draw(float alpha) {
  float a = alpha * fade;
  if (a <= 0.0f) {
    DrawEffect(a);
    return 1;
  }
  uint32_t white = mgWhite(a);
  mgDrawOwn(MG_BLEND, mgSprite(sprites, 0), 0, 0, white);
  CTriggerSystem* world = g_TriggerSystem;
  if (world) {
    char count[16];
    strFormat(count, sizeof count, "%i/8", FoundCount());
    char16_t wide[16] = {};
    // The count text is ASCII, so each byte widens directly to a char16_t.
    for (int i = 0; count[i] && i < 15; ++i) wide[i] = char16_t(count[i]);
    world->DrawText(3, wide, 38.0f, 298.0f, 1.0f, MG_BLEND, white, 0, 0, 0);
    for (int k = 0; k < lines.GetSize(); ++k) {
      const CMinigamePoliceExamLine* line = lines[k];
      for (int i = 0; i < line->Count(); ++i) {
        const CMinigamePoliceExamLeter* l = line->At(i);
        bool selectedLetter = k == selLine && i >= selStart && i < selStart + selLength;
        // Font 1 for selected or found letters, font 2 for the rest.
        int font = (selectedLetter || !l->active) ? 1 : 2;
        world->DrawText(font, l->text, l->x, l->y, 0.5f, MG_BLEND, white, 0, -1, 0);
      }
    }
  }
  const CMinigamePoliceExamLine* line = GetLine(selLine);
  if (line && selStart >= 0 && selStart < line->Count()) {
    int last = selStart + selLength - 1;
    // The clamp keeps the frame from reading past the line's last letter.
    if (last >= line->Count()) last = line->Count() - 1;
    const CMinigamePoliceExamLeter* s = line->At(selStart);
    const CMinigamePoliceExamLeter* e = line->At(last);
    int left = int(s->x), y = int(s->y), right = int(e->x + e->width);
    // The frame is a left cap ending at the first letter, a middle piece stretched over the
    // selection and a right cap from its right edge.
    if (CSprite* f = mgSprite(sprites, 1)) mgDrawOwn(MG_BLEND, f, left - f->width, y - f->height / 2, white);
    if (CSprite* f = mgSprite(sprites, 2)) mgDraw(MG_BLEND, f, left, y - f->height / 2, right - left, f->height, white);
    if (CSprite* f = mgSprite(sprites, 3)) mgDrawOwn(MG_BLEND, f, right, y - f->height / 2, white);
  }
  DrawEffect(a);
  return 1;
}

void CMinigamePoliceExam::Clear() {
  ReleaseSprites();
  DeleteLines();
}

int CMinigamePoliceExam::Load() {
  randSeedAFromClock();
  DeleteLines();
  mgLoadSprites(sprites, kExamFiles, 4);
  ClearSelection();
  winTimer = 0.0f;
  CTriggerSystem* world = g_TriggerSystem;

  lines.SetSize(kLines);
  int fillers = 0, phrases = 0;
  for (int k = 0; k < kLines; ++k) {
    CMinigamePoliceExamLine* line = new CMinigamePoliceExamLine();
    lines[k] = line;
    // Exactly four lines are filler. A line is filler while fewer than four are, by a draw against
    // the lines left, and every line after the eighth phrase is filler. Twelve lines with at most
    // eight phrases leave at least four fillers, so the counts always end at four and eight.
    bool filler = (fillers < 4 && g_RandSeedA.randInt(kLines - k) < 4 - fillers) || phrases > 7;
    if (filler) {
      ++fillers;
      continue;
    }
    ++phrases;
    char key[64];
    // Phrase keys run from Text01 to Text08 in the order the phrase lines are met.
    strFormat(key, sizeof key, "LEVEL05_2_MINIGAME01_Text%02i", phrases);
    const char16_t* text = world ? world->GetTextByName(key) : nullptr;
    int n = 0;
    for (; text && text[n]; ++n) {
      CMinigamePoliceExamLeter* l = new CMinigamePoliceExamLeter();
      l->text[0] = text[n];
      line->Append(l);
    }
    // A missing text leaves the line with no phrase.
    if (n > 0) line->At(0)->phraseLength = n;
  }

  auto halfWidth = [world](char16_t c) {
    const char16_t t[2] = {c, 0};
    // Letters are measured at half the font 2 width, matching the 0.5 scale Draw uses.
    return world ? int(world->GetTextWidth(2, t) * 0.5f) : 0;
  };
  if (world) {
    // A single filler position runs across all lines from a random start and wraps at 149.
    int p = g_RandSeedA.randInt(kFillerLength);
    for (int k = 0; k < kLines; ++k) {
      CMinigamePoliceExamLine* line = lines[k];
      for (;;) {
        int total = 0;
        for (int i = 0; i < line->Count(); ++i) total += halfWidth(line->At(i)->text[0]) + (i > 0 ? kGap : 0);
        if (total >= kBand) break;
        char16_t c = char16_t(kFiller[p]);
        p = (p + 1) % kFillerLength;
        // Stops before a letter that would reach the band width; at a total of 430, a letter of
        // half-width 5 gives 441 and is not added.
        if (total + kGap + halfWidth(c) >= kBand) break;
        CMinigamePoliceExamLeter* l = new CMinigamePoliceExamLeter();
        l->text[0] = c;
        bool front;
        // The first letter of an empty line is appended; later ones go in front when the draw is 0
        // on even lines, and when it is not 0 on odd lines.
        if (line->Count() == 0) {
          front = false;
        } else if (k % 2 == 0) {
          front = g_RandSeedA.randInt(3) == 0;
        } else {
          front = g_RandSeedA.randInt(3) != 0;
        }
        if (front) {
          line->Prepend(l);
        } else {
          line->Append(l);
        }
      }
    }
  }

  int height = world ? int(world->GetFontHeight(2) * 0.5f) : 0;
  for (int k = 0; k < kLines; ++k) {
    CMinigamePoliceExamLine* line = lines[k];
    float y = float(95 + 39 * k);
    int total = 0;
    for (int i = 0; i < line->Count(); ++i) {
      CMinigamePoliceExamLeter* l = line->At(i);
      l->width = float(halfWidth(l->text[0]));
      l->height = float(height);
      l->y = y;
      total += int(l->width) + (i > 0 ? kGap : 0);
    }
    // Centres the row in the 437-pixel band that starts at x 163.
    float x = float((kBand - total) / 2 + kBandLeft);
    for (int i = 0; i < line->Count(); ++i) {
      CMinigamePoliceExamLeter* l = line->At(i);
      // Each letter starts a gap of 6 after the previous one's right edge, truncated to whole
      // pixels.
      if (i > 0) x = float(int(line->At(i - 1)->x + line->At(i - 1)->width + float(kGap)));
      l->x = x;
    }
  }
  return 1;
}

int CMinigamePoliceExam::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}
