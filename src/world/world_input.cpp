// World input: key and mouse-button presses and releases offered in a fixed order to the open
// diary, the HUD buttons, the text bubbles, the carried item, the bottom panel, the level and
// the inventory (or on the map to the map buttons and the map); the HUD button actions; the
// carried item drawn at the mouse; and the set-up of a single minigame replay.
#include <cstdint>
#include <initializer_list>

#include "minigames/framework/minigame.h"
#include "platform/cp1251.h"
#include "platform/types.h"
#include "scene/bubble.h"
#include "scene/interface_button.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/object.h"
#include "scene/target.h"
#include "ui/ui_wnd.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_action.h"
#include "world/trigger_system.h"
#include "world/world_calls.h"

namespace {

// Handles mouse-button presses and releases for the world, offering each event in turn to the open
// diary, the second HUD list, the text bubbles, the carried item, the first HUD list, the targets,
// the level and the inventory. On the map, the map buttons and then the map get it instead. The
// first handler that returns nonzero ends the search. CInterfaceButton::OnMouseUp runs a button's
// action by its type once a press is released over it, and OnKeyUp clears the pressed flags of
// every list it offered the release to. ReplayMinigame prepares the replay level for one named
// minigame.
constexpr int KEY_LEFT = UI_KEY_MOUSE_LEFT;
constexpr int KEY_RIGHT = UI_KEY_MOUSE_RIGHT;

// Clears the clicked and hovered flags (and the pressed flag on a press) of a button list.
void resetButtons(CArray<CInterfaceButton*>& list, bool press) {
  for (CInterfaceButton* b : list) {
    if (!b) continue;
    b->hoveredNow = 0;
    b->hovered = 0;
    if (press) b->pressed = 0;
  }
}

void clearPressed(CArray<CInterfaceButton*>& list) {
  for (CInterfaceButton* b : list) {
    if (b) b->pressed = 0;
  }
}

// The map takes button clicks only while it is shown, has no comic and is not busy.
bool mapTakesButtons(const CMap* map) {
  return map && !map->comics && map->state == MAP_SHOWN && !map->busy;
}

}  // namespace

int CTriggerSystem::OnKeyDown(int key, int pos) {
  const int x = packedX(uint32_t(pos)), y = packedY(uint32_t(pos));
  // While the diary is visible every key is swallowed; a left click on an arrow turns the page,
  // and any other key closes the diary once its page is done.
  if (diaryFade > 0.0f) {
    if (key != KEY_LEFT || !ClickDiaryButtons(x, y)) {
      if (IsDiaryPageDone()) diaryOpen = 0;
    }
    return 1;
  }
  CLevel* level = GetCurrentLevel();
  if (key == KEY_LEFT && level) {
    // The second HUD list is tried first, even before the bubbles, and the mouse position is
    // stored when one of its buttons takes the press.
    resetButtons(hudButtons2, true);
    if (!IsAnyHudButtonPressed()) {
      for (CInterfaceButton* b : hudButtons2) {
        if (b && b->OnMouseDown(key, pos)) {
          mouseX = x;
          mouseY = y;
          return 1;
        }
      }
    }
  }
  // A queued bubble eats the press: a shown head starts fading out, and nothing below sees the
  // click.
  if (!IsAnyHudButtonPressed() && bubbles.GetSize() > 0) {
    CBubbleText* head = bubbles[0];
    if (head && head->state == BUBBLE_SHOWN) head->state = BUBBLE_FADING_OUT;
    return 1;
  }
  mouseX = x;
  mouseY = y;
  // A click covered by a tip changes nothing, so a covered right click keeps the carried item.
  if (x == -1000 && y == -1000) return 1;
  // A right click with an item in hand only drops the item.
  if (key == KEY_RIGHT && carriedItem) {
    SetCarriedObject(nullptr);
    return 1;
  }

  if (level) {
    if (key == KEY_LEFT) {
      resetButtons(hudButtons, true);
      if (IsAnyHudButtonPressed()) return 0;
      for (CInterfaceButton* b : hudButtons) {
        if (!b) continue;
        if (int r = b->OnMouseDown(key, pos)) return r;
      }
    }
    // Every target is tried here, not only the shown ones, outside a replay and while no minigame
    // is active.
    if (!puzzleReplay && !IsMinigameActive()) {
      for (CTarget* t : targets) {
        if (!t) continue;
        if (int r = t->OnMouseDown(key, uint32_t(pos))) return r;
      }
    }
    int r = level->OnMouseDown(key, uint32_t(pos));
    if (r) return r;
    // The inventory gets a left click only when the level did not take it, and its result is
    // returned unchanged.
    if (!puzzleReplay && key == KEY_LEFT && inventory) return inventory->OnMouseDown(key, pos);
    return r;
  }

  int taken = 0;
  if (key == KEY_LEFT) {
    resetButtons(mapButtons, true);
    if (IsAnyHudButtonPressed()) return 0;
    if (mapTakesButtons(map)) {
      for (CInterfaceButton* b : mapButtons) {
        if (b && (taken = b->OnMouseDown(key, pos)) != 0) break;
      }
    }
  }
  // On the map the carried item is always dropped, after the map buttons have had their chance.
  SetCarriedObject(nullptr);
  if (taken) return taken;
  return map ? map->OnMouseDown(key, pos) : 0;
}

int CTriggerSystem::OnKeyUp(int key, int pos) {
  const int x = packedX(uint32_t(pos)), y = packedY(uint32_t(pos));
  // Releases are swallowed while the diary is visible.
  if (diaryFade > 0.0f) return 1;
  CLevel* level = GetCurrentLevel();
  if (key == KEY_LEFT) {
    for (CInterfaceButton* b : hudButtons2) {
      // The chained assignment clears both hover flags of each button before the release is
      // offered.
      if (b) b->hoveredNow = b->hovered = 0;
    }
    int taken = 0;
    if (level) {
      for (CInterfaceButton* b : hudButtons2) {
        if (b && (taken = b->OnMouseUp(key, pos)) != 0) break;
      }
    }
    clearPressed(hudButtons2);
    if (taken) {
      mouseX = x;
      mouseY = y;
      return 1;
    }
  }
  // Past the second HUD list, only left and right releases are handled.
  if (key != KEY_LEFT && key != KEY_RIGHT) return 0;
  mouseX = x;
  mouseY = y;
  if (key == KEY_LEFT) {
    resetButtons(hudButtons, false);
    resetButtons(mapButtons, false);
    int taken = 0;
    if (level) {
      for (CInterfaceButton* b : hudButtons) {
        if (b && (taken = b->OnMouseUp(key, pos)) != 0) break;
      }
    } else if (mapTakesButtons(map)) {
      for (CInterfaceButton* b : mapButtons) {
        if (b && (taken = b->OnMouseUp(key, pos)) != 0) break;
      }
    }
    // The pressed flags of both lists are cleared whether or not a button took the release, so no
    // button stays held.
    clearPressed(hudButtons);
    clearPressed(mapButtons);
    if (taken) return taken;
  }
  if (level) return level->OnMouseUp(key, uint32_t(pos));
  SetCarriedObject(nullptr);
  return 0;
}

int CInterfaceButton::OnMouseUp(int key, int packedPos) {
  const int x = packedX(uint32_t(packedPos)), y = packedY(uint32_t(packedPos));
  // An action runs only for a left release over a visible, enabled, fully faded-in button that was
  // pressed; otherwise 0 lets the caller keep looking.
  if (key != KEY_LEFT || !visible || !enabled || fade < 1.0f || !pressed || !HitTest(x, y)) return 0;
  CTriggerSystem* w = g_TriggerSystem;
  if (w && !nameEmpty(clickSound)) w->PlaySoundPos(clickSound, float(x), float(y));
  pressed = 0;
  hovered = 1;
  hoveredBefore = 1;
  hoveredNow = 1;
  // A latched button plays its sound and updates its flags but runs no action.
  if (latched) return 1;
  if (!w) return 1;
  switch (type) {
    case 0:
      // Type 0 toggles the Plasmatron: it is dropped when carried, otherwise picked up by name.
      w->SetCarriedObject(w->carriedItem && nameEq(w->carriedItem->name, "Plasmatron") ? nullptr : "Plasmatron");
      break;
    case 1:
      w->OnHintButton();
      break;
    case 2:
      wsPushScreen(WORLD_SCREEN_GOTO_MAP_CONFIRM);
      break;
    case 4:
      w->OpenDiary();
      break;
    case 5:
    case 9:
      wsPushScreen(WORLD_SCREEN_GAME_MENU);
      break;
    case 6:
      if (w->map) w->map->StartRouteToClickedObject();
      break;
    case 7:
      // Types 7 and 8 move game progress by one, forward or back.
      w->ApplyGameProgress(w->gameProgress + 1);
      break;
    case 8:
      w->ApplyGameProgress(w->gameProgress - 1);
      break;
    case 12:
      wsPushScreen(WORLD_SCREEN_PUZZLE_ASK_EXIT);
      break;
    case 13:
    case 15:
      if (CLevel* l = w->GetCurrentLevel()) {
        if (l->IsMinigameActive() && l->minigame) l->minigame->ShowRules();
      }
      break;
    case 14:
      wsPushScreen(WORLD_SCREEN_MAIN_MENU_AFTER_GAME);
      break;
    default:
      break;
  }
  return 1;
}

int CTriggerSystem::DrawCarriedObject() {
  // The Plasmatron is never drawn at the cursor; any other carried item is centred on the mouse.
  if (carriedItem && !nameEq(carriedItem->name, "Plasmatron")) {
    carriedItem->DrawCentered(float(mouseX), float(mouseY));
  }
  return 1;
}

int CTriggerSystem::IsMinigameActive() const {
  const CLevel* l = GetCurrentLevel();
  return (l && l->enabled && l->shown && l->minigame && l->minigame->active) ? 1 : 0;
}

void CTriggerSystem::ReplayMinigame(const char* identifier) {
  // Runs only in replay mode and only with a non-empty identifier.
  if (!puzzleReplay || nameEmpty(identifier)) return;
  ClearBubbles();
  // In a replay only the fourth HUD button and the third second-list button stay visible; the
  // buttons before them are hidden.
  if (hudButtons.GetSize() >= 4) {
    for (int i = 0; i < 3; ++i) {
      if (hudButtons[i]) hudButtons[i]->visible = 0;
    }
    if (hudButtons[3]) hudButtons[3]->visible = 1;
  }
  if (hudButtons2.GetSize() >= 3) {
    for (int i = 0; i < 2; ++i) {
      if (hudButtons2[i]) hudButtons2[i]->visible = 0;
    }
    if (hudButtons2[2]) hudButtons2[2]->visible = 1;
  }
  currentLevel = FindLevelIndex("MinigameReplayLevel01");
  if (CLevel* l = GetCurrentLevel()) {
    if (CMinigame* m = l->minigame) {
      // The minigame is taken out of the level's list before it is deleted, so the list keeps no
      // pointer to it.
      for (CMinigame*& e : l->minigames) {
        if (e == m) e = nullptr;
      }
      delete m;
      l->minigame = nullptr;
    }
    l->enabled = 1;
    l->shown = 1;
    // Deviation: the replayed minigame's level fades in, as any level that becomes current does.
    // Left faded out, the next world step would leave it for the map before the minigame opens.
    l->fadeState = LEVEL_FADE_IN;
    l->fadeProgress = 0.0f;
    if (CObject* dark = l->FindObjectByEvent(CP1251("Темнота"))) dark->SetStateByName("Idle01");
    // Both replay triggers are disabled and their fire counts reset, and their first then-action
    // is aimed at the requested minigame.
    for (const char* name : {"MinigameReplayTrigger01", "MinigameReplayTrigger02"}) {
      CTrigger* t = l->FindTrigger(name);
      if (!t) continue;
      t->enabled = 0;
      t->fireCount = 0;
      if (t->thenActions.GetSize() > 0 && t->thenActions[0]) nameSet(t->thenActions[0]->minigameName, identifier);
    }
    if (CTrigger* t = l->FindTrigger("MinigameReplayTrigger03")) t->fireCount = 0;
    if (CTrigger* t = l->FindTrigger("MinigameReplayTrigger04")) {
      t->enabled = 0;
      t->fireCount = 0;
    }
  }
  // The level is switched to only after it has been prepared above.
  SetCurrentLevel(currentLevel);
}
