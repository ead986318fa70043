/*
 * Connects the shell to the world. The world's service table gets lambdas that read the global
 * tips and cursor at each call, screen requests become pushes or pops on the app root, and the
 * comics prompt drawer is wired into both the world hooks and the level-loading prompt. Every
 * prompt callback draws the single shared g_PromptComics, so the comics given the prompt last is
 * the one drawn. None of these services exist until appInstallWorldServices has run.
 */
#include "app/app_services.h"

#include "animation/animation.h"
#include "app/app_root.h"
#include "app/app_world.h"
#include "app/cursor.h"
#include "app/dialogs.h"
#include "app/game.h"
#include "app/game_screen.h"
#include "app/menu_main.h"
#include "app/tips.h"
#include "scene/bubble.h"
#include "scene/loading_screen.h"
#include "world/world_services.h"

namespace {

// The comics whose prompt the overlay callback draws (the one given the prompt last).
C_Animation* g_PromptComics = nullptr;

// The first and third arguments are ignored. The drawn comics comes from the shared pointer, not
// from whichever animation invoked the callback.
void drawPrompt(float, float alpha, float*) {
  DrawComicsPrompt(alpha, g_PromptComics);
}

void givePrompt(C_Animation* comics) {
  // A null animation is ignored, and the previous prompt comics stays in place.
  if (!comics) return;
  g_PromptComics = comics;
  comics->overlayCallback = drawPrompt;
}

}  // namespace

void appPushWorldScreen(int screen) {
  switch (screen) {
    case WORLD_SCREEN_SKIP_MINIGAME_CONFIRM:
      UIAppRootPushScreen(new UIMenuSkipMinigameConfirm());
      break;
    case WORLD_SCREEN_GOTO_MAP_CONFIRM:
      UIAppRootPushScreen(new UIMenuGOTOMapConfirm());
      break;
    case WORLD_SCREEN_GAME_MENU:
      UIAppRootPushScreen(new UIMenuGame());
      break;
    case WORLD_SCREEN_MAIN_MENU_AFTER_GAME: {
      // The global is cleared before the pop, so it no longer names the window while that window
      // is taken off the root.
      UIWnd* game = g_GameScreen;
      g_GameScreen = nullptr;
      UIAppRootPopScreen(game);
      UIAppRootPushScreen(new UIMenuMain());
      break;
    }
    case WORLD_SCREEN_PUZZLE_ASK_EXIT:
      UIGamePuzzle::AskExit();
      break;
    case WORLD_SCREEN_RETURN_TO_PUZZLE_MENU:
      UIGamePuzzle::ReturnToPuzzleMenu();
      break;
    // Values this switch does not know do nothing.
    default:
      break;
  }
}

void appInstallWorldServices() {
  // The cursor services do nothing, or answer 0, while g_Cursor is null. setCursorMarks also
  // ignores names that FindByName cannot match, including empty names and "NULL".
  WorldServices& s = g_WorldServices;
  s.tipName = [] { return static_cast<const char*>(g_Tips.currentName); };
  s.tipShown = [] { return int(g_Tips.shown); };
  s.showTip = [](const char* name) { g_Tips.ParseTargetTip(name); };
  s.showTipDelayed = [](const char* name, int delay, const char* scene) { g_Tips.Show(name, delay, scene); };
  s.closeTip = [] { g_Tips.Close(); };
  s.hideTip = [] {
    g_Tips.shown = 0;
    // Deviation: closing releases a "pause" tip's hold (1 becomes 0, as an inversion would) but never sets one: inverting a tip without the key would hold every later delayed tip for good.
    g_Tips.pause = 0;
  };
  s.hasCursor = [] { return g_Cursor ? 1 : 0; };
  s.setCursor = [](const char* name) {
    if (g_Cursor) g_Cursor->SetCursor(name);
  };
  s.setCursorMarks = [](const char* name, int left, int top, int right, int bottom) {
    CCursorDesc* d = g_Cursor ? g_Cursor->FindByName(name) : nullptr;
    if (!d) return;
    d->drawLeft = left;
    d->drawTop = top;
    d->drawRight = right;
    d->drawBottom = bottom;
  };
  s.pushScreen = appPushWorldScreen;
  // The hook takes an untyped pointer, which is cast back to the animation here.
  g_AppWorldHooks.setComicsPrompt = [](void* a) { givePrompt(static_cast<C_Animation*>(a)); };
  g_LevelLoadingComicsPrompt = givePrompt;
}
