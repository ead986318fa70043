// One named visual state of a scene object: sprite, placement, the timed transitions that
// run while it is current, the sound, effect and texts it starts, the names that triggers
// and drag-and-drop read, and the limit lines of a mobile state.
#pragma once

#include <cstdint>

#include "platform/math.h"

class CDesignReader;
class CDesignWriter;
struct CSprite;

class CState {
 public:
  CState() = default;
  CState(const CState&) = delete;
  CState& operator=(const CState&) = delete;
  virtual ~CState();

  // Frees every string and text and drops both sprites; numbers back to their defaults.
  void Reset();
  void Load(CDesignReader& r);
  void Save(CDesignWriter& w) const;
  // A new state with every field copied (sprites are not shared; they load again by name).
  CState* Clone() const;
  // Restarts the tweens when the state becomes current.
  void Start();
  // 1 when none of the tweens runs.
  int IsTransformDone() const;
  // Steps the tweens and a mobile state's fall (dt in seconds); 1.
  int Update(float dt);
  // Keeps pos between the floor and ceiling lines; 1 when it landed on the floor line.
  int ClampToLimits();
  // Line tests of a mobile state (pos against the ceiling / floor line, and the x range).
  int IsBelowLine() const;
  int IsAboveLine() const;
  int IsRightOfRange() const;
  int IsLeftOfRange() const;
  // Milliseconds that choose the animation frame (0 for a single frame).
  int GetFrameTime() const;

  void SaveState(CDesignWriter& w) const;
  void LoadState(CDesignReader& r);
  // Message, bubble and object texts from the section, "AllLevels" as the fallback.
  void LoadTexts(const char* section);
  int LoadSprites();
  int ReleaseSprites();

  // Names the level step reads (fields shared with the cross-fade, click and drop roles).
  int32_t IsBusy() const { return reserved; }
  const char* NextStateName() const { return partnerState; }
  const char* FinishTriggerName() const { return reservedName; }
  const char* CursorName() const { return dropTarget; }

  float fallSpeed = 0.0f;
  int32_t mobile = 0;
  float floorLine[4] = {};
  float ceilingLine[4] = {};
  int32_t noHit = 0;
  int32_t reserved = 0;
  int32_t objEvent = 0;
  int32_t visible = 0;
  int32_t hlEvent = 0;
  int32_t highlightable = 0;
  Point2f pivot;
  int32_t straightAlpha = 1;
  char* dropTarget = nullptr;
  char* flyerSprite = nullptr;
  char* effectName = nullptr;
  char* soundName = nullptr;
  CSprite* sprite = nullptr;
  char* spriteFile = nullptr;
  char* maskFile = nullptr;
  int32_t maskIndex = -1;
  int32_t frameCount = 1;
  char* name = nullptr;
  char* textKey = nullptr;
  char16_t* text = nullptr;
  CSprite* speakerSprite = nullptr;
  char* speakerSpriteFile = nullptr;
  char* bubbleTextKey = nullptr;
  char16_t* bubbleText = nullptr;
  char* messageTextKey = nullptr;
  char16_t* messageText = nullptr;
  int32_t mirrorX = 0;
  int32_t mirrorY = 0;
  float width = 0.0f;
  float height = 0.0f;
  // Animation phase tween.
  float animFrom = 0.0f, animTo = 0.0f, anim = 0.0f, animProgress = 0.0f, animSpeed = 0.0f,
        animDuration = 0.0f;
  // Cross-fade towards the partner state.
  float transProgress = 0.0f, transSpeed = 0.0f, transDuration = 0.0f;
  int32_t transMode = 0;
  // Position tween.
  Point2f basePos, targetPos, pos;
  float posProgress = 0.0f, posSpeed = 0.0f, posDuration = 0.0f;
  // Opacity tween.
  float opacityFrom = 1.0f, opacityTo = 1.0f, opacity = 1.0f, opacityProgress = 0.0f,
        opacitySpeed = 0.0f, opacityDuration = 0.0f;
  // Scale tween.
  float scaleFrom = 1.0f, scaleTo = 1.0f, scale = 1.0f, scaleProgress = 0.0f, scaleSpeed = 0.0f,
        scaleDuration = 0.0f;
  // Colour tween (0xAARRGGBB words).
  uint32_t colorFrom = 0xFFFFFFFFu, colorTo = 0xFFFFFFFFu, color = 0xFFFFFFFFu;
  float colorProgress = 0.0f, colorSpeed = 0.0f, colorDuration = 0.0f;
  char* partnerState = nullptr;
  char* clickState = nullptr;
  char* reservedName = nullptr;
};
