// A location scene, or a sub-scene nested in one: its scene objects, its two trigger lists,
// its sub-levels, its hint settings and its current minigame.
#pragma once

#include <cstdint>

#include "platform/array.h"
#include "platform/math.h"

class CDesignReader;
class CDesignWriter;
class CObject;
class CTrigger;
class CTemplateActionDesc;
class CEffect;
class CMinigame;

// One rain drop of a level.
class CRain {
 public:
  CRain() = default;
  // A drop at the top edge, or (spread) anywhere over the scene; draws from the level's
  // random state.
  explicit CRain(int spread);
  virtual ~CRain() = default;
  // A new drop with this drop's position, speed, landed flag and texture.
  CRain* Clone() const;
  int32_t active = 1;
  float alpha = 1.0f;
  Point2f pos;
  Point2f vel;
  int32_t landed = 0;
  int32_t texture = 0;
};

// The fade states of a level (fadeState): hidden, fading in, shown (it plays), fading out.
enum : int32_t { LEVEL_FADE_HIDDEN = 0, LEVEL_FADE_IN = 1, LEVEL_FADE_SHOWN = 2, LEVEL_FADE_OUT = 3 };

class CLevel {
 public:
  // name is copied (null or empty gives none); a level without parent is a root level.
  CLevel(const char* name = nullptr, CLevel* parent = nullptr);
  CLevel(const CLevel&) = delete;
  CLevel& operator=(const CLevel&) = delete;
  virtual ~CLevel();

  // Back to the state after construction (the parent and root flag stay).
  void Clear();
  // The design record (sub-levels recursively), then the sorts and the parent links.
  void Load(CDesignReader& r);
  void Save(CDesignWriter& w);

  CTrigger* FindTrigger(const char* triggerName) const;
  CTrigger* FindEventTrigger(const char* triggerName) const;
  // The object recorded under one of the six event names, or the object of that name here
  // or in a sub-level (recursively).
  CObject* FindObjectByEvent(const char* objectName) const;
  // This level when the name is its own, else a direct sub-level of that name.
  CLevel* FindLevel(const char* levelName);

  void SortTriggers();
  // The checked list (the same as SortTriggers).
  void SortCheckedTriggers() { SortTriggers(); }
  void SortEventTriggers();
  void SortObjectIndex();   // recursive
  void SortObjectStates();  // recursive
  void LinkObjectParents(); // recursive

  // The level trigger pass: queued activations, checked triggers, pending enables, and the
  // press records cleared.
  void UpdateTriggers();
  // Appends an activation of the event trigger of that name for an object.
  void QueueActivation(const char* triggerName, CObject* object);
  // Deletes every queued activation.
  void ClearActivations();

  // The per-player progress record: the objects' names and progress records.
  void SaveState(CDesignWriter& w) const;
  void LoadState(CDesignReader& r);
  // A deep copy for control points; the caller relinks the object tree of the copy.
  CLevel* Clone(CLevel* newParent) const;
  // Texts of the objects and triggers from the level's section (recursive).
  void LoadTexts();
  // Title and the three start texts from data\translation.ini.
  void LoadStartTexts();
  // Releases every sprite held by the level, its minigames, objects, triggers and sub-levels.
  int ReleaseSprites();
  // Visible highlightable objects get highlight level 1.0 (this level only).
  void HighlightAll();

  // Activation, input and picking.
  int Activate();
  void SetAmbientSound(const char* soundName);
  int OnMouseDown(int key, uint32_t packedPos);
  int OnMouseMove(uint32_t word, uint32_t packedPos);
  int OnMouseUp(int key, uint32_t packedPos);
  int OnChar(uint32_t a, uint32_t b);
  // The second-button event for the active minigame.
  int OnMouseButton2(int x, int y);
  // The topmost object under the point (sub-levels last to first, then the objects last to
  // first); the out slots receive the hit object's four results.
  CObject* PickObject(int x, int y, CObject** outMobile, CObject** outObject, CObject** outHighlight,
                      CObject** outHighlightable) const;
  void AddRain();
  void ResetRain();

  // One logic step of the level (dt in seconds); defined with the world's level step.
  int Update(float dt);

  // Drawing.
  float GetAlpha() const;
  int DrawScrollingLayers();
  int DrawObjects();
  int DrawOverlays();
  int DrawMinigame();
  int DrawEffect();
  int DrawFade();

  // The minigame host.
  void SetMinigame(const char* identifier);
  void RequestChangeMinigame();
  void ChangeMinigame();
  void CollectMinigames();
  int IsMinigameActive() const;
  int IsFadedOut() const { return opacity <= 0.0f ? 1 : 0; }
  // Hint off: timer 0, not shown, effect deleted.
  void EndHint();

  char* ambientSound = nullptr;
  int32_t hintType = 0;
  char* hintObject = nullptr;
  char* hintTarget = nullptr;
  char* hintInvObject = nullptr;
  char* hintSeqText = nullptr;
  char* hintSeqTrigger = nullptr;
  int32_t hintCost = 1;
  int32_t hintShown = 0;
  float hintRadius = 0.0f;
  Point2f hintPos;
  float hintExtra[3] = {};
  CEffect* hintEffect = nullptr;
  float hintTimer = 0.0f;
  Point2f grabOffset;
  CObject* hoverMobile = nullptr;
  CObject* hoverObj = nullptr;
  CObject* hoverHl = nullptr;
  CObject* hoverHlfp = nullptr;
  CObject* carried = nullptr;
  CObject* pressObj = nullptr;
  CObject* pressHl = nullptr;
  CObject* pressHlfp = nullptr;
  int32_t enabled = 0;
  int32_t done = 0;
  int32_t failed = 0;
  int32_t shown = 0;
  int32_t reserved = 0;
  char* name = nullptr;
  char* titleKey = nullptr;
  char16_t* title = nullptr;
  char16_t* startTime = nullptr;
  char16_t* startLocation = nullptr;
  char16_t* startText = nullptr;
  int32_t isRoot = 1;
  int32_t fadeState = LEVEL_FADE_HIDDEN;
  float opacity = 0.0f;
  float fadeProgress = 0.0f;
  int32_t scrollLayers = 0;
  float scrollA = 0.0f;
  float scrollB = 0.0f;
  int32_t rainOn = 0;
  Point2f lightPos;
  float rainAccum = 0.0f;
  TArray<CRain*> rain;
  CArray<CTemplateActionDesc*> activations;
  CArray<CTrigger*> triggers;
  CArray<CTrigger*> eventTriggers;
  CArray<CObject*> objects;
  CArray<int32_t> objectIndex;
  CLevel* parent = nullptr;  // not owned
  CArray<CLevel*> subLevels;
  CMinigame* minigame = nullptr;
  int32_t changePending = 0;
  float changeTimer = 0.0f;
  CArray<CMinigame*> minigames;
  // Run-time state of the world's level step.
  int32_t busy = 0;
  int32_t quickFade = 0;
};

// The three pulse phases shared by all levels (0 .. 1; negative until the first step).
extern float g_LevelPulse[3];

// Smallest level record: three flags, two strings, four counts, the hint fields.
constexpr int LEVEL_MIN_RECORD_BYTES = 64;
