// What the world and the trigger model need of subsystems that sit beside or above them
// (action execution, text bubbles, named sounds, score effects, tips, minigames, and the
// objects of those subsystems that the world owns). Each service is a function pointer that
// the providing subsystem installs at start-up; an empty pointer makes the call do nothing.
#pragma once

#include <cstdint>

class CTriggerSystem;
class CTriggerAction;
class CLevel;
class CObject;
class CEffect;
class CMinigame;
class CFoundObject;
class CPageDesc;
class CInterfaceButton;
class CBubbleText;
class CAnimationMaskDesc;
class CGlobalText;
class CTexture;
class CGraphFont;
struct CSprite;

// The fields of a minigame that conditions read.
struct MinigameInfo {
  const char* identifier = nullptr;
  int active = 0;
  int won = 0;
  int closed = 0;
};

struct WorldServices {
  // Trigger action execution.
  void (*executeAction)(CTriggerSystem* world, CTriggerAction* action, CLevel* level) = nullptr;
  void (*executeActionOnObject)(CTriggerSystem* world, CTriggerAction* action, CObject* object,
                                CLevel* level) = nullptr;
  // Text bubbles: a bubble with a speaker picture, and a message without anchor.
  void (*showBubbleText)(CTriggerSystem* world, const char* speaker, const char16_t* text) = nullptr;
  void (*showMessage)(CTriggerSystem* world, const char16_t* text) = nullptr;
  // A named sound, once, with a pan of -1 .. 1.
  void (*playSound)(const char* name, float pan) = nullptr;
  // Creates and starts the rising score text; the world owns the result.
  CEffect* (*startScoreEffect)(int kind, int amount, float x, float y) = nullptr;
  // The tips service: the last tip requested (may be null), whether a tip is on screen, and
  // a request to show a tip at once.
  const char* (*tipName)() = nullptr;
  int (*tipShown)() = nullptr;
  void (*showTip)(const char* name) = nullptr;
  // A level's current minigame as conditions see it.
  void (*minigameInfo)(const CMinigame* minigame, MinigameInfo* out) = nullptr;

  // Sprites of the design records, shared through the sprite registry.
  CSprite* (*loadSprite)(const char* file) = nullptr;
  void (*releaseSprite)(CSprite* sprite) = nullptr;

  // Deleting the objects of other subsystems that the world and the scene own.
  void (*deleteEffect)(CEffect* effect) = nullptr;
  void (*deleteMinigame)(CMinigame* minigame) = nullptr;
  void (*releaseMinigameSprites)(CMinigame* minigame) = nullptr;
  void (*deleteFoundObject)(CFoundObject* flyer) = nullptr;
  void (*deletePage)(CPageDesc* page) = nullptr;
  void (*deleteButton)(CInterfaceButton* button) = nullptr;
  void (*deleteBubble)(CBubbleText* bubble) = nullptr;
  void (*deleteMask)(CAnimationMaskDesc* mask) = nullptr;
  void (*deleteText)(CGlobalText* text) = nullptr;
  void (*deleteTexture)(CTexture* texture) = nullptr;
  void (*releaseFont)(CGraphFont* font) = nullptr;

  // A one-shot sound without pan (PlaySound); when absent, playSound with pan 0 is used.
  void (*playSoundNoPan)(const char* name) = nullptr;

  // Effects: the named factory (unstarted; null for an unknown name), the effect interface,
  // and the two hint effects (constructed started; the inventory one from the scene object's
  // point and radius to the slot's).
  CEffect* (*createEffect)(const char* name, const float* pos, const void* params) = nullptr;
  uint32_t (*startEffect)(CEffect* effect) = nullptr;  // answers the effect's Start
  // Steps the effect; answers its finished flag afterwards.
  int (*updateEffect)(CEffect* effect, float dt) = nullptr;
  void (*drawEffect)(CEffect* effect, float alpha) = nullptr;
  void (*stopEffect)(CEffect* effect) = nullptr;
  CEffect* (*createHintEffect)(float x, float y, float radius) = nullptr;
  CEffect* (*createInvHintEffect)(float x, float y, float radius, float x2, float y2, float radius2) = nullptr;

  // The hint of the hidden-object round that replaced a skipped minigame: 1 when the
  // minigame is such a round (its hint then shown), 0 for any other minigame.
  int (*replacementRoundHint)(CMinigame* minigame) = nullptr;

  // The shell: tips, cursor and the screens the world pushes.
  void (*showTipDelayed)(const char* name, int delayMs, const char* scene) = nullptr;
  void (*closeTip)() = nullptr;
  void (*hideTip)() = nullptr;  // clears the tip-shown flag and releases a "pause" tip's hold
  int (*hasCursor)() = nullptr;
  void (*setCursor)(const char* name) = nullptr;
  // Which of the named cursor's four direction arrows it draws (1 drawn, 0 not).
  void (*setCursorMarks)(const char* name, int left, int top, int right, int bottom) = nullptr;
  void (*pushScreen)(int screen) = nullptr;
};

// The screens the world asks the shell for (pushScreen).
enum WorldScreen : int {
  WORLD_SCREEN_SKIP_MINIGAME_CONFIRM,
  WORLD_SCREEN_GOTO_MAP_CONFIRM,
  WORLD_SCREEN_GAME_MENU,
  WORLD_SCREEN_MAIN_MENU_AFTER_GAME,  // the game screen removed, a new main menu pushed
  WORLD_SCREEN_PUZZLE_ASK_EXIT,
  WORLD_SCREEN_RETURN_TO_PUZZLE_MENU,
};

extern WorldServices g_WorldServices;

// Deletes through the installed service (nothing when none is installed or p is null).
template <class T>
inline void worldDelete(void (*fn)(T*), T*& p) {
  if (p && fn) fn(p);
  p = nullptr;
}

// Drops a sprite reference through the registry and clears the handle.
inline void worldReleaseSprite(CSprite*& sprite) {
  if (sprite && g_WorldServices.releaseSprite) g_WorldServices.releaseSprite(sprite);
  sprite = nullptr;
}
// A new reference to the sprite of that file (null without a name or registry).
inline CSprite* worldLoadSprite(const char* file) {
  if (!file || !file[0] || !g_WorldServices.loadSprite) return nullptr;
  return g_WorldServices.loadSprite(file);
}
