// One logic step of the game world: music, clock and score counter, diary and bubbles, the
// idle hint timer, running effects, HUD buttons, inventory flights, the Plasmatron and hint
// buttons, the bottom-panel targets, then the current level or the map, and the fast-click check.
#include <cmath>
#include <initializer_list>

#include "minigames/framework/minigame.h"
#include "platform/cp1251.h"
#include "scene/diary.h"
#include "scene/interface_button.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/target.h"
#include "sound/music_manager.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_system.h"
#include "world/world_calls.h"

namespace {

constexpr float kHintRecharge = 20.0f;
constexpr float kIdleHintTime = 20.0f;
constexpr float kReminderTime = 60.0f;
// The level's trigger that offers the hint tutorial.
const char* const kHintTutorialTrigger = CP1251("ВключитьПодсказкуПроХинты");

int musicTypeForLevel(const char* name) {
  for (const char* n : {"Level05", "Level05_2", "Level05_3", "Level05_4", "Level14", "Level09_2"}) {
    if (nameEq(name, n)) return MUSIC_DETECTIVE;
  }
  if (nameEq(name, "Level07") || nameEq(name, "Level08")) return MUSIC_INGAME_LAB;
  return MUSIC_INGAME;
}

// Adds delta x 255-scaled steps to the green and blue bytes of a colour word, within 0 .. 255.
uint32_t shiftGreenBlue(uint32_t colour, float delta) {
  auto shift = [&](int shiftBits) {
    float v = float((colour >> shiftBits) & 0xFFu) + delta;
    if (v > 255.0f) v = 255.0f;
    if (v < 0.0f) v = 0.0f;
    uint32_t b = uint32_t(std::lround(v));
    colour = (colour & ~(0xFFu << shiftBits)) | (b << shiftBits);
  };
  shift(8);
  shift(0);
  return colour;
}

void buttonCentreEffect(CTriggerSystem* w, const CInterfaceButton* b) {
  float pos[2] = {b->x + b->width / 2.0f, b->y + b->height / 2.0f};
  w->AddEffect("GET_EFFECT", pos, nullptr);
}

bool levelNamed(const CLevel* l, std::initializer_list<const char*> names) {
  for (const char* n : names) {
    if (nameEq(l->name, n)) return true;
  }
  return false;
}

}  // namespace

uint32_t CTriggerSystem::AddEffect(const char* name, const float* pos, const void* params) {
  if (!name || !g_WorldServices.createEffect) return 0;
  CEffect* e = g_WorldServices.createEffect(name, pos, params);
  if (!e) return 0;
  *effects.At(effects.GetSize()) = e;
  return g_WorldServices.startEffect ? g_WorldServices.startEffect(e) : 0;
}

// Next level becomes current: a present level fades in, otherwise the map comes back at the
// current game progress.
static void enterNextLevel(CTriggerSystem* w) {
  w->currentLevel = w->nextLevel;
  if (CLevel* l = w->GetCurrentLevel()) {
    l->fadeState = LEVEL_FADE_IN;
    l->fadeProgress = 0.0f;
  } else if (CMap* map = w->map) {
    if (map->state == MAP_HIDDEN) {
      map->busy = 0;
      map->barOffset = 0.0f;
      map->state = MAP_FADING_IN;
      map->stateTimer = 0.0f;
      map->clickedBuilding = -1;
    }
    w->ApplyGameProgress(w->gameProgress);
  } else {
    w->ApplyGameProgress(w->gameProgress);
  }
  w->nextLevel = -1;
}

int CTriggerSystem::Update(int dtMs) {
  inUpdate = 1;
  CInventoryObject* carriedAtStart = carriedItem;
  CLevel* level = GetCurrentLevel();

  // Music.
  if (level && level->fadeState == LEVEL_FADE_SHOWN) {
    if (CMusicManager* music = g_MusicManager) {
      if (!nameEmpty(level->name)) music->SetMusicType(musicTypeForLevel(level->name));
      music->SetTrack(level->ambientSound);  // the level keeps its track as its ambient sound
    }
    CMinigame* m = level->minigame;
    if (level->shown && m && m->active && !m->closed) m->ApplyMusic();
  }
  if (level && diaryOpen && diaryFade >= 1.0f && diaryWinMode && diaryPage >= 0 && diaryPage < diaryPages.GetCount()) {
    CPageDesc* page = diaryPages[diaryPage];
    int n = page ? page->texts.GetCount() - 1 : 0;
    if (n < 0) n = 0;
    if (float(n) <= textReveal && g_MusicManager) g_MusicManager->SetMusicType(MUSIC_SUCCESS);
  }

  const float dt = float(dtMs) / 1000.0f;
  worldTime += dt;

  // The animated score counter.
  if (std::fabs(levelScore) <= 0.00001f) {
    referenceScore = score;
    progressValue -= 2.0f * dt;
    if (progressValue < 0.0f) progressValue = 0.0f;
    color = shiftGreenBlue(color, 510.0f * dt);
    scoreDropped = 0;
  } else {
    referenceScore += levelScore * dt;
    if ((levelScore <= 0.0f && referenceScore < score) || (levelScore > 0.0f && referenceScore >= score)) {
      levelScore = 0.0f;
      referenceScore = score;
    }
    progressValue += 2.0f * dt;
    if (progressValue > 1.0f) progressValue = 1.0f;
    color = shiftGreenBlue(color, scoreDropped ? -510.0f * dt : 1020.0f * dt);
  }

  hintValue = -1.0f;
  UpdateDiary(dt);
  UpdateBubbles(dt);
  level = GetCurrentLevel();
  if (wsHasCursor() && (bubbles.GetSize() > 0 || diaryFade > 0.0f || !level)) wsSetCursor(nullptr);

  // Idle hint timer.
  if (bubbles.GetSize() == 0 && !diaryOpen && level && !wsTipShown()) {
    bool unfinished = false;
    for (CTarget* t : targets) {
      if (t && t->active && !t->IsDoneForTrigger()) unfinished = true;
    }
    if (!unfinished) idleTimer = 0.0f;
    if (!puzzleReplay && trackGoodMove) {
      idleTimer += dt;
      if (idleTimer >= kIdleHintTime) {
        idleTimer -= kIdleHintTime;
        if (CTrigger* t = level->FindTrigger(kHintTutorialTrigger)) {
          t->enabled = 1;
          trackGoodMove = 0;
        }
      }
    }
  }

  // Running effects: a finished one is deleted in the step its Update finished it.
  int kept = 0;
  for (int i = 0; i < effects.GetSize(); ++i) {
    CEffect* e = effects[i];
    if (!e) continue;
    if (wsUpdateEffect(e, dt)) {
      worldDelete(g_WorldServices.deleteEffect, e);
      continue;
    }
    effects[kept++] = e;
  }
  effects.SetSize(kept);

  if (diaryFade <= 0.0f) {
    for (CInterfaceButton* b : hudButtons2) {
      if (b) b->Update(dt);
    }
  }
  if (diaryFade <= 0.0f && bubbles.GetSize() == 0) {
    for (CInterfaceButton* b : hudButtons) {
      if (b) b->Update(dt);
    }
    for (CInterfaceButton* b : mapButtons) {
      if (b) b->Update(dt);
    }

    // Map page buttons.
    if (mapButtons.GetSize() > 2 && mapButtons[2]) mapButtons[2]->enabled = gameProgress < highestGameProgress;
    if (mapButtons.GetSize() > 3 && mapButtons[3]) mapButtons[3]->enabled = gameProgress >= 1;

    if (inventory) {
      for (CInventoryObject* item : inventory->items) {
        if (item) item->UpdateFlying(dt);
      }
    }

    // Plasmatron.
    if (hudButtons.GetSize() > 2 && hudButtons[2]) hudButtons[2]->enabled = mapEnabled ? 1 : 0;
    if (!plasmatronFilled) {
      plasmatronReady = 0.0f;
    } else {
      bool landed = true;
      if (plasmatronItem) {
        plasmatronItem->UpdateFlying(dt);
        landed = plasmatronItem->FlyerCount() == 0;
      }
      if (landed) plasmatronReady = 1.0f;
    }
    if (hudButtons.GetSize() > 0 && hudButtons[0]) {
      CInterfaceButton* b = hudButtons[0];
      b->enabled = plasmatronReady >= 1.0f ? 1 : 0;
      if (b->enabled && (b->hovered || b->pressed) && level) level->HighlightAll();
    }

    // Hint button (the skip button while a minigame is active).
    if (hudButtons.GetSize() > 1 && hudButtons[1]) {
      CInterfaceButton* hint = hudButtons[1];
      hint->enabled = 0;
      hint->latched = 0;
      if (level && level->fadeState == LEVEL_FADE_SHOWN) {
        bool recharged = false;
        if (hintShowing) {
          hintTimer += dt;
          if (hintTimer >= kHintRecharge) {
            hintShowing = 0;
            recharged = true;
          }
        }
        CMinigame* m = level->minigame;
        // Only a level that shows no hint hands the button to its minigame: a hint shown when
        // the minigame opened still counts down and ends below.
        if (!level->hintShown && m && m->active) {
          if (!level->changePending && !m->won && m->helpEnabled) {
            hint->enabled = 1;
            if (m->skipTimerRunning) m->skipTimer += dt;
            if (m->skipTimer < float(m->skipDelay)) {
              hintValue = m->skipDelay > 0 ? m->skipTimer / float(m->skipDelay) : 0.0f;
              hint->enabled = 0;
            } else if (!puzzleReplay && m->skipTimerRunning) {
              m->skipTimerRunning = 0;
              hintValue = -1.0f;
              buttonCentreEffect(this, hint);
              PlaySound("help_activate");
            }
          }
        } else {
          if (level->hintShown) {
            level->hintTimer -= dt;
            if (level->hintTimer <= 0.0f) {
              level->hintShown = 0;
              worldDelete(g_WorldServices.deleteEffect, level->hintEffect);
            }
          }
          if (level->hintType != 0) {
            hintValue = -1.0f;
            hint->enabled = 1;
            if (hintShowing) {
              hintValue = hintTimer / kHintRecharge;
              hint->enabled = 0;
            }
            if (recharged) {
              buttonCentreEffect(this, hint);
              PlaySound("help_activate");
            }
          }
        }
      }
    }

    RefreshShownTargets();
    for (CTarget* t : targets) {
      if (t) t->Update(dt);
    }

    // The current level, or the map.
    if (!level) {
      if (nextLevel < 0) {
        if (map) map->Update(dt);
      } else {
        enterNextLevel(this);
      }
      UpdateGlobalTriggers();
      bubbleTimer -= 5.0f * dt;
      if (bubbleTimer < 0.0f) bubbleTimer = 0.0f;
    } else {
      level->Update(dt);
      bool minigameActive = level->minigame && level->minigame->active;
      bool plasmatronLive = hudButtons.GetSize() == 0 || (hudButtons[0] && hudButtons[0]->enabled);
      if (level->shown && !minigameActive && diaryFade == 0.0f && !puzzleReplay && plasmatronLive) {
        float before = levelTimer;
        levelTimer += dt;
        if (before < kReminderTime && levelTimer >= kReminderTime &&
            !levelNamed(level, {"Level02_2", "Level12", "Level02_3", "Level02_5"})) {
          ShowText(GetTextByName("PLASMATRON_REMINDER"));
        }
      }
      // Entering the next level may rebuild the world (the map's progress restore), so the
      // level is looked up again.
      if (level->fadeState == LEVEL_FADE_HIDDEN) enterNextLevel(this);
      CLevel* now = GetCurrentLevel();
      CMinigame* m = now ? now->minigame : nullptr;
      if (m && m->active && !m->won) {
        bubbleTimer += 2.0f * dt;
        if (bubbleTimer > 1.0f) bubbleTimer = 1.0f;
      } else {
        bubbleTimer -= 5.0f * dt;
        if (bubbleTimer < 0.0f) bubbleTimer = 0.0f;
      }
    }
  } else if (diaryFade <= 0.0f) {
    // Deviation: behind a bubble the objects already found still fly on and land in their task slots.
    // So the message of a finished task does not stand over a half-counted slot with a copy
    // of the object frozen in the air.
    for (CTarget* t : targets) {
      if (!t) continue;
      t->UpdateFlights(dt);
      // Deviation: behind a bubble a task label the mouse has left still fades out, not standing over nothing.
      t->FadeLeftTexts(dt);
    }
  }

  if (carriedAtStart && carriedAtStart != carriedItem && carriedAtStart != plasmatronItem && inventory &&
      inventory->Contains(carriedAtStart)) {
    PlaySoundPos("inventory_drop", float(mouseX), float(mouseY));
  }
  inUpdate = 0;
  CheckFastClicks();
  return 1;
}
