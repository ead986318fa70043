// The world's entry points for the game screens: step, input, draw passes and the start-up
// and shutdown calls, installed into the application shell's world hooks.
#include "app/app_world.h"
#include "minigames/framework/minigame.h"
#include "scene/level.h"
#include "world/trigger_system.h"

namespace {

// Maps each pass the shell asks for to one world draw method. APP_DRAW_HUD draws the diary, and a
// pass that is not listed draws nothing.
void drawPass(CTriggerSystem* w, AppDrawPass pass) {
  switch (pass) {
    case APP_DRAW_SCENE:
      w->DrawScene();
      break;
    case APP_DRAW_HUD_BACKGROUND:
      w->DrawHudBackground();
      break;
    case APP_DRAW_TARGETS:
      w->DrawTargets();
      break;
    case APP_DRAW_MINIGAME:
      w->DrawMinigame();
      break;
    case APP_DRAW_HUD_CORNER:
      w->DrawHudCorner();
      break;
    case APP_DRAW_HUD_PANEL:
      w->DrawHudPanel();
      break;
    case APP_DRAW_HUD_BUTTONS:
      w->DrawHudButtons();
      break;
    case APP_DRAW_INVENTORY:
      w->DrawInventory();
      break;
    case APP_DRAW_MAP_HUD:
      w->DrawMapHud();
      break;
    case APP_DRAW_OVERLAY:
      w->DrawOverlay();
      break;
    case APP_DRAW_EFFECTS:
      w->DrawEffects();
      break;
    case APP_DRAW_LEVEL_EFFECT:
      w->DrawLevelEffect();
      break;
    case APP_DRAW_BUBBLES:
      w->DrawBubbles();
      break;
    case APP_DRAW_FADE:
      w->DrawFade();
      break;
    case APP_DRAW_HUD:
      w->DrawDiary();
      break;
    case APP_DRAW_CARRIED_OBJECT:
      w->DrawCarriedObject();
      break;
    default:
      break;
  }
}

}  // namespace

// Fills the shell's global world hooks with lambdas that forward to the world or a level.
// Positions and flags arrive as uint32_t and are cast to int before they are passed on.
void worldInstallAppHooks() {
  AppWorldHooks& h = g_AppWorldHooks;
  h.update = [](CTriggerSystem* w, int ms) { w->Update(ms); };
  // The key and mouse hooks return the world's answer to the shell.
  h.onKeyDown = [](CTriggerSystem* w, int key, uint32_t pos) { return w->OnKeyDown(key, int(pos)); };
  h.onKeyUp = [](CTriggerSystem* w, int key, uint32_t pos) { return w->OnKeyUp(key, int(pos)); };
  h.onMouseMove = [](CTriggerSystem* w, uint32_t flags, uint32_t pos) { return w->OnMouseMove(int(flags), int(pos)); };
  h.cheatLevelUp = [](CTriggerSystem* w) { w->CheatLevelUp(); };
  h.draw = drawPass;
  h.isMinigameActive = [](CTriggerSystem* w) { return w->IsMinigameActive(); };
  h.clearBubbles = [](CTriggerSystem* w) { w->ClearBubbles(); };
  h.resetHudButtons = [](CTriggerSystem* w) { w->ResetHudButtons(); };
  h.loadProfile = [](CTriggerSystem* w) { w->LoadProfile(); };
  h.replayMinigame = [](CTriggerSystem* w, const char* id) { w->ReplayMinigame(id); };
  h.setCurrentLevel = [](CTriggerSystem* w, int index) { w->SetCurrentLevel(index); };
  h.loadDiaryPages = [](CTriggerSystem* w) { w->LoadDiaryPages(); };
  h.createControlPoint = [](CTriggerSystem* w) { w->CreateControlPoint(); };
  h.releaseSprites = [](CTriggerSystem* w) { w->ReleaseSprites(); };
  h.shutdown = [](CTriggerSystem* w) { w->Shutdown(); };
  // The two level hooks receive a CLevel rather than the world.
  h.requestChangeMinigame = [](CLevel* level) { level->RequestChangeMinigame(); };
  // Clears every slot of the level's minigames list that holds the current minigame before
  // deleting it, so neither the list nor minigame keeps a pointer to the freed object.
  h.endReplayMinigame = [](CLevel* level) {
    CMinigame* m = level->minigame;
    for (CMinigame*& e : level->minigames) {
      if (e == m) e = nullptr;
    }
    level->minigame = nullptr;
    delete m;
  };
  h.loadResources = [](CTriggerSystem* w) { w->LoadResources(); };
}
