// The game world: one object that owns the levels, targets, global triggers, inventory, map,
// running effects, text-bubble queue, catalogues, scores and diary state for the whole run,
// reached through the current-world pointer g_TriggerSystem.
#pragma once

#include <cstdint>

#include "platform/array.h"

class CLevel;
class CObject;
class CTarget;
class CTrigger;
class CTriggerAction;
class CInventory;
class CInventoryObject;
class CMap;
class CEffect;
class CPageDesc;
class CInterfaceButton;
class CBubbleText;
class CAnimationMaskDesc;
class CGlobalText;
class CTexture;
class CGraphFont;
class C_Animation;
class C_AnimationList;
struct CSprite;
struct sMaterial;

// Score event kinds and their fixed amounts.
enum : int {
  SCORE_OBJECT_FOUND = 0,
  SCORE_MINIGAME_WON = 1,
  SCORE_PENALTY_SMALL = 2,
  SCORE_PENALTY_BIG = 3,
};
constexpr int SCORE_AMOUNT_OBJECT_FOUND = 100;
constexpr int SCORE_AMOUNT_MINIGAME_WON = 1500;
constexpr int SCORE_AMOUNT_PENALTY_SMALL = -10;
constexpr int SCORE_AMOUNT_PENALTY_BIG = -100;

// Panel slot step of a target's objects, in pixels.
constexpr int TARGET_SLOT_STEP = 79;

class CTriggerSystem {
 public:
  CTriggerSystem();
  CTriggerSystem(const CTriggerSystem&) = delete;
  CTriggerSystem& operator=(const CTriggerSystem&) = delete;
  virtual ~CTriggerSystem();

  void Clear();

  // Lookups by exact bytes; null or -1 for a null or empty name or no match.
  int FindLevelIndex(const char* name) const;
  CLevel* FindLevel(const char* name) const;
  CLevel* GetLevel(int i) const;
  CLevel* GetCurrentLevel() const;
  CTarget* FindTarget(const char* name) const;
  CTrigger* FindTrigger(const char* name) const;
  CTexture* GetTextureDesc(int i) const;

  void SortLevels();
  void SortTargets();
  void SortTriggers();

  void AddScore(int amount, int kind, int x, int y);
  void AddScoreEvent(int kind, int x, int y);

  void SetCarriedObject(const char* name);
  void ChangeLevel(const char* name);
  void CloseLevel();
  void AddShownTarget(CTarget* target);
  void RefreshShownTargets();
  void SetPendingComics(const char* name);
  void SetPageProgressPage(const char* text);
  void SetPageProgressText(const char* text);
  void SetGameProgress(int n);
  // Fills the Plasmatron and flies a picture, or every picture of the target's objects to find,
  // to its slot.
  void SendToPlasmatron(const char* picture, float x, float y);
  void SendTargetToPlasmatron(CTarget* target);

  // The design file data\test.tsf.
  void LoadScript(const char* path);
  void SaveScript(const char* path);
  void RefreshAfterLoad();

  // The global trigger pass (on the map only).
  void UpdateGlobalTriggers();

  // Runs one trigger action (through the installed action executor).
  void ExecuteAction(CTriggerAction* action, CLevel* level);
  void ExecuteActionOnObject(CTriggerAction* action, CObject* object, CLevel* level);
  void ShowBubbleText(const char* speaker, const char16_t* text);
  void ShowMessage(const char16_t* text);
  // Named sounds: nothing while the sound flag is off or without a name.
  void PlaySound(const char* name);
  void PlaySoundPos(const char* name, float x, float y);

  // Catalogues: textures and fonts of data\texture_list.csv and data\font_list.csv, global
  // texts named in data\text_list.csv, and hit masks. Loaded after the design file.
  int LoadResources();
  // LoadResources, then activates that level (every level for a negative index).
  int ReloadResources(int levelIndex);
  void LoadTextList();
  // Append a text (loaded at once) or a mask (read at once) and rebuild the name index;
  // the new position, -1 without a name.
  int AddGlobalText(const char* name);
  int AddText(const char* name);
  int AddAnimationMask(const char* path, int width, int height, int frames, int cycleMs);
  void RebuildTextIndex();
  void RebuildMaskIndex();
  // By exact bytes over the name index; -1 or null when absent or the index is stale.
  int FindTextIndex(const char* name) const;
  const char16_t* GetTextByName(const char* name) const;
  const char16_t* GetText(int i) const;
  int FindMaskIndex(const char* name) const;
  // The mask registered under exactly that path (the minigames' name for FindMaskIndex).
  int FindAnimationMaskIndex(const char* path) const { return FindMaskIndex(path); }
  CAnimationMaskDesc* GetMaskByName(const char* name) const;
  CAnimationMaskDesc* GetAnimationMask(int i) const;
  // The texture's sprite; null out of range or without a sprite.
  CSprite* GetTexture(int i) const;
  // The running animation of that name in the world's animation list (null when none).
  C_Animation* FindAnimation(const char* name) const;
  // First texture whose file name equals file (exact bytes); -1 when none.
  int FindTextureByFile(const char* file) const;
  // The sprite of the first texture with that file name; null when none.
  CSprite* GetTextureSpriteByFile(const char* file) const;
  CGraphFont* GetFont(int i) const;
  // Catalogue font measures in unscaled pixels; 0 for a bad font position or no text.
  float GetTextWidth(int font, const char16_t* text) const;
  float GetFontHeight(int font) const;
  void DrawText(int font, const char16_t* text, float x, float y, float scale, sMaterial material, uint32_t colour,
                int state, int xAlign, int yAlign) const;
  void ShowBubbleTextIfAny(const char* speaker, const char16_t* text);
  // 1 when a button of the three HUD button lists is pressed.
  int IsAnyHudButtonPressed() const;

  // Word wrap of a text in a catalogue font into a box; forced breaks are written "<>".
  void WrapText(const char16_t* text, CArray<char16_t*>* lines, float* scale, int font, float boxWidth, float boxHeight,
                float maxScale) const;
  int WrapTextLayout(const char16_t* text, CArray<char16_t*>* lines, float* scale, int font, float boxWidth,
                     float boxHeight, float maxScale) const;

  // Diary (defined with the diary pages in src/scene).
  void LoadDiaryPages();
  void OpenDiary();
  void OpenDiaryOnText(const char16_t* text);
  void ShowWinPage();
  int IsDiaryPageDone() const;
  void UpdateDiary(float dt);
  void UpdatePageProgress();
  // HUD buttons for normal play (defined with the button class in src/scene).
  void ResetHudButtons();

  // ---- Hover, diary view and the scene and overlay passes.
  int OnMouseMove(int key, int pos);
  void HoverDiaryButtons(int x, int y);
  int ClickDiaryButtons(int x, int y);
  int OnMouseButton2(int x, int y);
  int UpdateBubbles(float dt);
  int DrawScene();
  int DrawOverlay();
  void DrawDiary();

  // ---- The world step.
  int Update(int dtMs);
  // Creates an effect by name, appends it to the running effects and starts it; answers the
  // effect's Start, 0 for an unknown or missing name.
  uint32_t AddEffect(const char* name, const float* pos, const void* params);

  // ---- Input.
  int OnKeyDown(int key, int pos);
  int OnKeyUp(int key, int pos);
  int DrawCarriedObject();
  void ReplayMinigame(const char* identifier);

  // ---- Game progress and profile.
  void ApplyGameProgress(int step);
  void LoadProfile();
  void SaveProfile();
  void SaveProgress(const char* fileName);
  void LoadProgress(const char* fileName);
  void CheatLevelUp();

  // ---- Drawing passes of the game screens.
  int DrawHudBackground();
  int DrawTargets();
  int DrawMinigame();
  int DrawHudCorner();
  int DrawHudPanel();
  int DrawScoreCounter();
  int DrawHudButtons();
  int DrawInventory();
  int DrawMapHud();
  int DrawEffects();
  int DrawLevelEffect();
  int DrawBubbles();
  int DrawFade();
  int IsMinigameActive() const;

  // ---- Hints and the fast-click penalty.
  void OnHintButton();
  void UseHint();
  void RecordClickTime();
  void ResetClickTimes();
  void CheckFastClicks();

  // ---- Text bubbles, control points, level switch, shutdown and sounds.
  void QueueBubbleText(const char* speaker, const char16_t* text);
  void ShowText(const char16_t* text);
  void ClearBubbles();
  void CreateControlPoint();
  void SetControlPoint(int levelIndex);
  void SyncPlasmatronItem();
  int SetCurrentLevel(int index);
  int ReleaseSprites();
  void Shutdown();
  void* StartSoundPos(const char* name, float x);
  void* StartSound(const char* name);
  void StopSound(void* instance);
  int IsSoundPlaying(void* instance) const;

  float bubbleTimer = 0.0f;
  int32_t winGame = 0;
  int32_t puzzleReplay = 0;
  float worldTime = 0.0f;
  TArray<float> clickTimes;
  C_AnimationList* animations = nullptr;  // owned; made with the world, lives as long as it
  float progressValue = 0.0f;
  uint32_t color = 0xFFFFFFFFu;
  int32_t scoreDropped = 0;
  int32_t baseScore = 0;
  float levelScore = 0.0f;
  float referenceScore = 0.0f;
  float score = 0.0f;
  TArray<int32_t> levelScores;
  char* pendingComics = nullptr;
  int32_t inUpdate = 0;
  int32_t trackGoodMove = 1;
  float idleTimer = 0.0f;
  int32_t mapLevelTextIndex = -1;
  int32_t mapScoreTextIndex = -1;
  int32_t diaryNextHover = 0;
  int32_t diaryPrevHover = 0;
  int32_t diaryCloseHover = 0;
  int32_t diaryRulesMode = 0;
  CArray<char16_t*> diaryRulesLines;
  float diaryLineSpacing = 1.0f;
  int32_t diaryOpen = 0;
  float diaryFade = 0.0f;
  CEffect* levelWinEffect = nullptr;
  float textReveal = 0.0f;
  int32_t diaryWinMode = 0;
  int32_t diaryPage = 0;
  TArray<CPageDesc*> diaryPages;
  int32_t pageProgressPage = 0;
  int32_t pageProgressText = 0;
  int32_t highestGameProgress = 27;
  int32_t gameProgress = 0;
  CMap* map = nullptr;
  float hintTimer = 0.0f;
  int32_t hintShowing = 0;
  float hintValue = -1.0f;
  int32_t mapEnabled = 1;
  int32_t plasmatronFilled = 0;
  float plasmatronReady = 0.0f;
  CArray<CTarget*> targets;
  CArray<CTarget*> shownTargets;
  CArray<CInterfaceButton*> hudButtons;
  CArray<CInterfaceButton*> hudButtons2;
  CArray<CInterfaceButton*> mapButtons;
  CArray<CBubbleText*> bubbles;
  float levelTimer = 0.0f;
  CArray<CAnimationMaskDesc*> masks;
  CArray<int32_t> maskIndex;
  CArray<CEffect*> effects;
  CArray<CGlobalText*> texts;
  CArray<int32_t> textIndex;
  CArray<CTexture*> textures;
  CArray<CGraphFont*> fonts;
  int32_t loadRuntimeState = 0;
  CInventoryObject* carriedItem = nullptr;
  CInventoryObject* plasmatronItem = nullptr;
  int32_t mouseX = 0;
  int32_t mouseY = 0;
  int32_t nextLevel = -1;
  int32_t currentLevel = -1;
  CInventory* inventory = nullptr;
  CArray<CLevel*> levels;
  CArray<CTrigger*> triggers;
  int32_t soundOn = 0;
  CTriggerSystem* snapshot = nullptr;
};

// Minigames unlocked in the replay gallery at a progress step (1 .. 27; 0 otherwise).
int MinigameCountForProgress(int progress);
// Pan of a sound at screen x: -1 (left) .. 1 (right).
float worldSoundPan(float x);
// The score counter's number (reference score rounded plus base score, within 0 .. 999999)
// as decimal digits; answers the digit count and the x of the first digit's centre.
int worldScoreCounterDigits(float referenceScore, int baseScore, char* digits, float* firstX);
// The diary's two score lines of a page: the page's own score and the running total.
void worldDiaryPageScores(const CTriggerSystem* world, int page, int* pageScore, int* total);
// Seconds a text bubble stays shown: the larger of 4.0 and 2.0 + 0.08 per character.
float bubbleDisplayTime(const char16_t* text);
// Installs the action executors, the bubble queue and the named sounds into the world services.
void worldInstallActionServices();
// Installs the world's step, input, draw passes and start-up and shutdown calls into the
// application shell's world hooks (the shell calls it once at start-up).
void worldInstallAppHooks();

// The world in use: the first world constructed.
extern CTriggerSystem* g_TriggerSystem;
// The static world instance of the game (the current world from start-up on).
extern CTriggerSystem g_World;

// Reads a design file's bytes into a world; 0 when the bytes are damaged (the world is then
// cleared and the problem reported with fileName).
int designLoadBytes(CTriggerSystem* world, const unsigned char* data, int size, const char* fileName);
