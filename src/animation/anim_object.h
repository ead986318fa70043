// One node of an animation: a sprite (optionally a vertical strip of frames), an optional hit
// mask, an optional text box, child nodes and seven key lists that move, size, scale, fade,
// colour, turn and flip the node through its frames over time. Transform, scale, alpha and
// colour combine with the parent's.
#pragma once

#include <cstdint>

#include "animation/anim_keys.h"
#include "platform/array.h"
#include "platform/math.h"
#include "platform/types.h"

class AnimReader;
class AnimWriter;
class C_MaskDesc;
class CGraphFont;
struct CSprite;

constexpr const char* ANIM_TRANSLATION_FILE = "data\\translation.ini";
constexpr const char* ANIM_TEXT_SECTION = "Comics";

class C_AnimationObject {
 public:
  C_AnimationObject();
  virtual ~C_AnimationObject();
  C_AnimationObject(const C_AnimationObject&) = delete;
  C_AnimationObject& operator=(const C_AnimationObject&) = delete;

  // ---- File records ----
  // Frees the contents, then reads one node record with its children and keys. E_FAIL for a
  // null cursor or data that ends early or nests too deep.
  HRESULT Load(AnimReader* r);
  HRESULT Save(AnimWriter* w) const;

  // ---- Resources ----
  HRESULT LoadSprite();
  HRESULT LayoutText();
  HRESULT BuildSoundKeys();
  HRESULT BuildSoundKeysRecursive();
  void Free();

  // ---- Evaluation and drawing ----
  HRESULT Evaluate(float t);
  Point2f GetWorldPosition(float t);
  Point2f GetDirectionX(float t);   // unit direction of the local x axis
  Point2f GetDirectionUp(float t);  // unit direction of the local negative y axis
  float GetWorldAngle(float t);
  void GetSize(float t, float& w, float& h);
  float GetWorldAlpha(float t);
  float GetWorldScale(float t);
  uint32_t GetColor(float t);
  // Read without evaluating.
  float GetFramePhase(float t) const;
  // Milliseconds into the frame strip for the frame phase at t (0 for a single frame).
  int GetFrameTime(float t) const;

  HRESULT Draw(float t, float alpha, float x, float y);
  HRESULT PlaySoundKeys(float from, float to, float x);
  bool HitTest(float t, float alpha, float px, float py, float x, float y);

  // ---- Tree ----
  float GetDuration() const;
  C_AnimationObject* FindById(int nodeId);
  C_AnimationObject* GetChild(int i) const { return children.GetChecked(i); }
  int GetChildCount() const { return children.count; }
  // Appends a child and sets its parent link; -1 for null or a child already present.
  int AddChild(C_AnimationObject* child);
  // Deletes a node of the subtree below this one; 1 when found.
  int DeleteNode(C_AnimationObject* node);
  void SetEvaluatedTime(float t);
  void GetSpriteSize(int& w, int& h) const;

  // ---- Keys ----
  // Adds a key at t to all seven lists.
  void AddKeysAt(float t);
  // Removes the keys at exactly t from all seven lists; always 0.
  HRESULT RemoveKeysAt(float t);
  // Appends the stop points of this node's keys, then of its children.
  void CollectStops(TArray<C_StopKey>& stops) const;

  // Sets the paths and names (copies).
  void SetName(const char* s);
  void SetSpritePath(const char* s);
  void SetMaskPath(const char* s);
  void SetTextKey(const char* s);
  void SetFontPath(const char* s);

  int tag = -1;
  char* name = nullptr;
  int hitTest = 0;
  TArray<C_SoundKey*> soundKeys;
  int id = 0;
  float evaluatedTime = -1.0f;
  float offsetX = 0.0f, offsetY = 0.0f;
  Matrix3f world;
  Matrix3f worldInverse;
  float worldScale = 1.0f;
  uint32_t colour = 0x00FFFFFFu;
  float worldAlpha = 1.0f;
  float width = 10.0f, height = 10.0f;
  C_AnimationObject* parent = nullptr;
  int spriteBlend = 1;
  char* spritePath = nullptr;
  int frameCount = 1;
  CSprite* sprite = nullptr;
  char* maskPath = nullptr;
  C_MaskDesc* mask = nullptr;
  CGraphFont* font = nullptr;
  char* textKey = nullptr;
  int textBlend = 1;
  float textBoxWidth = 100.0f;
  float textBoxHeight = 10.0f;
  TArray<char16_t*> lines;
  float textScale = 1.0f;
  char* fontPath = nullptr;
  int textAlignX = 0;
  int textAlignY = 0;
  TArray<C_AnimationObject*> children;
  VectorKeyList position;
  VectorKeyList size;
  FloatKeyList scale;
  FloatKeyList alpha;
  ColorKeyList colorKeys;
  FloatKeyList rotation;
  FloatKeyList framePhase;

  // The process-wide node counter (ids and default names).
  static int s_nodeCounter;
  // Smallest node record in a file (no strings, children or keys).
  static constexpr int kMinFileBytes = 88;

 private:
  // The node record's fields, children and keys, read inside the nesting guard.
  HRESULT LoadRecord(AnimReader* r);
  void freeLines();
  void drawText(float cx, float cy, uint32_t drawColour);
};

// ---- Text layout ----

// Word-wraps text into lines inside a box of bw x bh pixels (unscaled) with the largest
// scale maxScale; lines are appended to out (owned, freed with delete[]) and the scale found
// goes to scale. Nothing happens without a font or for an empty text or box.
void animWrapText(TArray<char16_t*>& out, float& scale, CGraphFont* font, const char16_t* text, float bw, float bh,
                  float maxScale);
void animFreeLines(TArray<char16_t*>& lines);

// ---- Sound keys ----

// Plays one sound key (name, pan -1 .. 1). The default goes to the sound layer's
// sndPlaySound3; tests install a recorder.
using AnimSoundPlayer = void (*)(const char* name, float pan);
void animSetSoundPlayer(AnimSoundPlayer player);
AnimSoundPlayer animGetSoundPlayer();
