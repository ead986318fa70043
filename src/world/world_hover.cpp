// Mouse-move routing of the world, the diary view (its three buttons and its drawing), the
// text-bubble queue's step, and the scene and overlay draw passes.
#include <initializer_list>

#include "graphics/gr.h"
#include "graphics/sprite.h"
#include "platform/strings.h"
#include "platform/types.h"
#include "scene/bubble.h"
#include "scene/diary.h"
#include "scene/interface_button.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/target.h"
#include "world/names.h"
#include "world/trigger_system.h"
#include "world/world_calls.h"

namespace {

// Routes mouse movement through the world, runs the diary's three buttons, draws the diary, steps
// the text-bubble queue and draws the scene and overlays. Positions arrive packed in one int and
// are split with packedX and packedY. A fully open diary keeps the hover for itself and passes
// (-1000, -1000) on, so nothing else lights up. HoverDiaryButtons sets the diary hover flags that
// ClickDiaryButtons and DrawDiary read, so the click path refreshes them first.
constexpr sMaterial kHoverMaterial{4, 4, 1, 30};
constexpr sMaterial kHighlightMaterial{4, 4, 1, 31};

// A half-open box, x0 and y0 inclusive and x1 and y1 exclusive; the x pair comes before the y
// pair.
bool inBox(int x, int y, int x0, int x1, int y0, int y1) {
  return x >= x0 && x < x1 && y >= y0 && y < y1;
}

// Catalogue pictures of the diary pages 0 .. 26.
constexpr int kPagePictures[27] = {98,  78,  99,  100, 100, 101, 102, 111, 112, 113, 114, 118, 115, 120,
                                   113, 116, 121, 114, 119, 117, 122, 123, 101, 124, 125, 78,  126};

}  // namespace

// Draws catalogue texture i at full size; a missing texture draws nothing.
static void drawHoverTexture(const CTriggerSystem* w, int i, float x, float y, uint32_t colour,
                        sMaterial m = kHoverMaterial, bool mirrored = false) {
  CSprite* s = w->GetTexture(i);
  if (!s) return;
  int width = s->width;
  // A mirrored draw passes the width negated to grDrawRegion; the next-page arrow uses it.
  grDrawRegion(m, int(x), int(y), mirrored ? -width : width, s->height, s, 0, 0, width, s->height, colour, 0);
}

static uint32_t alphaWhite(float a) {
  // The alpha goes over white and is clamped to 0 .. 255; for example, 0.5 gives 0x7FFFFFFF.
  int v = int(a * 255.0f);
  if (v < 0) v = 0;
  if (v > 255) v = 255;
  return (uint32_t(v) << 24) | 0x00FFFFFFu;
}

int CTriggerSystem::OnMouseMove(int key, int pos) {
  (void)key;
  // Only a fully open diary (fade 1) takes the hover; while it fades, the position passes through
  // unchanged.
  if (diaryFade >= 1.0f) {
    HoverDiaryButtons(packedX(uint32_t(pos)), packedY(uint32_t(pos)));
    pos = int(packPos(-1000, -1000));
  }
  mouseX = packedX(uint32_t(pos));
  mouseY = packedY(uint32_t(pos));
  // Every hover flag is cleared first, so a button stays lit only if it sets its flag again below.
  for (CArray<CInterfaceButton*>* list : {&hudButtons, &hudButtons2, &mapButtons}) {
    for (CInterfaceButton* b : *list) {
      if (b) b->hovered = 0;
    }
  }
  // While any HUD button is held, the move goes nowhere else and 0 is returned.
  if (IsAnyHudButtonPressed()) return 0;
  CLevel* level = GetCurrentLevel();
  int result = 0;
  if (level) {
    for (CInterfaceButton* b : hudButtons2) {
      if (b && (result = b->OnMouseMove(key, pos)) != 0) break;
    }
  }
  // With a bubble queued, only the second HUD list sees the move; UpdateBubbles replays the
  // position once the queue empties.
  if (bubbles.GetSize() > 0) return result;
  if (level) {
    for (CInterfaceButton* b : hudButtons) {
      if (b && b->OnMouseMove(key, pos)) {
        result = 1;
        break;
      }
    }
  }
  // On the map nothing is carried, the map buttons are tried only in MAP_SHOWN, and the map itself
  // gets the move whenever hover is not blocked.
  if (!level) {
    SetCarriedObject(nullptr);
    if (map && !map->hoverBlocked) {
      if (map->state == MAP_SHOWN) {
        for (CInterfaceButton* b : mapButtons) {
          if (b && b->OnMouseMove(key, pos)) {
            result = 1;
            break;
          }
        }
      }
      result |= map->OnMouseMove(key, pos);
    }
    return result;
  }
  if (!puzzleReplay && inventory) result |= inventory->OnMouseMove(key, pos);
  // Targets ignore the mouse during a replay and while an enabled, shown level's minigame is
  // active.
  if (!(level->enabled && level->shown && level->minigame && level->IsMinigameActive()) && !puzzleReplay) {
    for (CTarget* t : shownTargets) {
      if (t) result |= t->OnMouseMove(key, uint32_t(pos));
    }
  }
  result |= level->OnMouseMove(uint32_t(key), uint32_t(pos));
  return result ? 1 : 0;
}

void CTriggerSystem::HoverDiaryButtons(int x, int y) {
  // The old flags are kept so the toggle sound plays only when a button becomes hovered, not on
  // every move inside it.
  int before[3] = {diaryPrevHover, diaryNextHover, diaryCloseHover};
  const bool pageArrows = !diaryRulesMode && !diaryWinMode;
  // Arrows exist only in page mode and only where a page lies in that direction; the close box is
  // absent in win mode.
  diaryPrevHover = pageArrows && diaryPage > 0 && inBox(x, y, 95, 140, 498, 545);
  diaryNextHover = pageArrows && diaryPage < diaryPages.GetCount() - 1 && inBox(x, y, 664, 709, 498, 545);
  diaryCloseHover = !diaryWinMode && inBox(x, y, 725, 751, 38, 202);
  int now[3] = {diaryPrevHover, diaryNextHover, diaryCloseHover};
  for (int i = 0; i < 3; ++i) {
    if (!before[i] && now[i]) PlaySoundPos("menu_toggle", float(x), float(y));
  }
}

// Returns 1 only for a page arrow, even at the first or last page; a close click plays the sound
// but returns 0, which makes OnKeyDown close the diary.
int CTriggerSystem::ClickDiaryButtons(int x, int y) {
  HoverDiaryButtons(x, y);
  if (diaryPrevHover) {
    if (diaryPage > 0) --diaryPage;
    PlaySoundPos("menu_click", float(x), float(y));
    return 1;
  }
  if (diaryNextHover) {
    if (diaryPage < diaryPages.GetCount() - 1) ++diaryPage;
    PlaySoundPos("menu_click", float(x), float(y));
    return 1;
  }
  if (diaryCloseHover) PlaySoundPos("menu_click", float(x), float(y));
  return 0;
}

int CTriggerSystem::OnMouseButton2(int x, int y) {
  // Every right click is swallowed while the diary is visible; it closes the diary only once
  // IsDiaryPageDone says so.
  if (diaryFade > 0.0f) {
    if (IsDiaryPageDone()) diaryOpen = 0;
    return 1;
  }
  CLevel* level = GetCurrentLevel();
  return level ? level->OnMouseButton2(x, y) : 0;
}

int CTriggerSystem::UpdateBubbles(float dt) {
  // Only the head bubble runs: it is shown on its first step, faded on every step, and removed
  // once done, with the rest moved down one place.
  if (bubbles.GetSize() == 0) return 1;
  CBubbleText* head = bubbles[0];
  if (head && !head->started && head->state == BUBBLE_HIDDEN) head->Show();
  if (head) head->UpdateFade(dt);
  if (!head || head->done) {
    if (head) head->ReleaseSprite();
    delete head;
    for (int i = 1; i < bubbles.GetSize(); ++i) bubbles[i - 1] = bubbles[i];
    bubbles.SetSize(bubbles.GetSize() - 1);
    // When the last bubble leaves, the stored mouse position is replayed so the HUD buttons and
    // targets get the hover they were denied.
    if (bubbles.GetSize() == 0) OnMouseMove(0, int(packPos(mouseX, mouseY)));
  }
  return 1;
}

int CTriggerSystem::DrawScene() {
  if (CLevel* level = GetCurrentLevel()) {
    level->DrawScrollingLayers();
    level->DrawObjects();
    level->DrawOverlays();
  } else if (map) {
    map->Draw();
  }
  return 1;
}

int CTriggerSystem::DrawOverlay() {
  if (GetCurrentLevel()) {
    for (CArray<CInterfaceButton*>* list : {&hudButtons, &hudButtons2}) {
      for (CInterfaceButton* b : *list) {
        if (b) b->DrawHint();
      }
    }
    if (inventory) {
      for (CInventoryObject* item : inventory->items) {
        if (item) item->DrawLabel();
      }
    }
  } else if (map) {
    map->DrawObjectOverlays();
    for (CInterfaceButton* b : mapButtons) {
      if (b) b->DrawHint();
    }
    map->DrawComics(1.0f);
  }
  return 1;
}

void worldDiaryPageScores(const CTriggerSystem* w, int page, int* pageScore, int* total) {
  int score = 0, earlier = 0;
  // Example with gameProgress 3: page 1 shows levelScores[1] over a total starting from
  // levelScores[0], page 3 shows the running reference score over baseScore, and page 5 shows no
  // page score over both.
  if (page < w->gameProgress) {
    score = page >= 0 && page < w->levelScores.GetCount() ? w->levelScores[page] : 0;
    for (int i = 0; i < page && i < w->levelScores.GetCount(); ++i) earlier += w->levelScores[i];
  } else if (page == w->gameProgress) {
    score = int(w->referenceScore);
    earlier = w->baseScore;
  } else {
    earlier = w->baseScore + int(w->referenceScore);
  }
  int sum = earlier + score;
  *pageScore = score;
  *total = sum < 0 ? 0 : (sum > 999999 ? 999999 : sum);
}

static void drawScoreLine(const CTriggerSystem* w, const char* key, int value, bool signedValue, float y, float a) {
  char number[32];
  if (signedValue) {
    // The signed form caps the magnitude at 999999 and writes the sign itself.
    int magnitude = value < 0 ? -value : value;
    if (magnitude > 999999) magnitude = 999999;
    strFormat(number, sizeof number, "%s%d", value < 0 ? "-" : "", magnitude);
  } else {
    strFormat(number, sizeof number, "%d", value);
  }
  char16_t line[256] = {};
  int n = 0;
  if (const char16_t* text = w->GetTextByName(key)) {
    for (; text[n] && n < 200; ++n) line[n] = text[n];
  }
  // A space always separates the label from the number, even when the label text is missing.
  line[n++] = u' ';
  for (const char* c = number; *c && n < 254; ++c) line[n++] = char16_t(*c);
  line[n] = 0;
  w->DrawText(0, line, 240.0f, y, 1.0f, kHoverMaterial, alphaWhite(a), 1, -1, -1);
}

void CTriggerSystem::DrawDiary() {
  if (!(diaryFade > 0.0f)) return;
  const float a = diaryFade;
  if (CSprite* dim = GetTexture(9)) {
    // The backdrop stretches texture 9 over the whole screen at three quarters of the diary alpha.
    uint32_t c = (uint32_t(int(a * 255.0f * 0.75f)) << 24) | 0x00FFFFFFu;
    grDrawRegion(kHoverMaterial, 0, 0, 800, 600, dim, 0, 0, dim->width, dim->height, c, 0);
  }
  drawHoverTexture(this, 70, 47.0f, 30.0f, alphaWhite(a));
  if (!diaryRulesMode) {
    if (!diaryWinMode && diaryPage > 0) {
      drawHoverTexture(this, 71, 95.0f, 498.0f, alphaWhite(a));
      if (diaryPrevHover) drawHoverTexture(this, 71, 95.0f, 498.0f, alphaWhite(a), kHighlightMaterial);
    }
    if (!diaryWinMode && diaryPage < gameProgress) {
      // The next-page arrow reuses texture 71, drawn mirrored.
      drawHoverTexture(this, 71, 664.0f, 498.0f, alphaWhite(a), kHoverMaterial, true);
      if (diaryNextHover) drawHoverTexture(this, 71, 664.0f, 498.0f, alphaWhite(a), kHighlightMaterial, true);
    }
  }
  if (!diaryWinMode) drawHoverTexture(this, diaryCloseHover ? 130 : 129, 725.0f, 38.0f, alphaWhite(a));
  if (diaryPage >= 0 && diaryPage < diaryPages.GetCount() && diaryPages[diaryPage]) {
    diaryPages[diaryPage]->Draw(a);
    // The page picture fades with the cube of the diary alpha, so it lags behind the page: at 0.5
    // it is only 0.125.
    if (diaryPage < 27) drawHoverTexture(this, kPagePictures[diaryPage], 99.0f, 68.0f, alphaWhite(a * a * a));
  }
  int pageScore = 0, total = 0;
  worldDiaryPageScores(this, diaryPage, &pageScore, &total);
  drawScoreLine(this, "SCORE_LEVEL_DIARY_TEXT", pageScore, true, 460.0f, a);
  drawScoreLine(this, "SCORE_TOTAL_DIARY_TEXT", total, false, 485.0f, a);
  if (diaryRulesMode) {
    drawHoverTexture(this, 77, 234.0f, 113.0f, alphaWhite(a));
    float lineHeight = GetFontHeight(0) * diaryLineSpacing;
    int count = diaryRulesLines.GetSize();
    // The rule lines are centred on y 274: four lines of height 20 start at 234.
    float top = 274.0f - lineHeight * float(count) / 2.0f;
    // The rule text uses the colour (30, 41, 50) under the diary alpha.
    uint32_t colour = (uint32_t(int(a * 255.0f)) << 24) | (30u << 16) | (41u << 8) | 50u;
    for (int i = 0; i < count; ++i) {
      DrawText(0, diaryRulesLines[i], 446.0f, top + lineHeight * float(i), 1.0f, kHoverMaterial, colour, 1, 0, -1);
    }
  }
}
