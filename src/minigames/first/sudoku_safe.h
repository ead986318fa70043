// The safe door of level 1: eleven sockets and eleven tokens of four kinds in a tray below. The
// player carries the tokens into the sockets; once all are filled the knob turns, and the safe
// opens when every socket holds its kind, else the wrong tokens fly back to the tray.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"
#include "platform/math.h"

struct CSprite;
class CMiniGamePuzzleElement;

class CMinigameSudokuSafe : public CStagedMinigame {
 public:
  static constexpr int kTokens = 11;

  explicit CMinigameSudokuSafe(const char* identifier);
  ~CMinigameSudokuSafe() override;

  void Solve() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  void BeforeStage(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  CSprite* GetSprite(int i) const;
  // The token's picture, centred on its centre, holds the point (edges included).
  bool HitToken(int token, int px, int py) const;
  // Kind (0..3) and socket (-1 unseated) of a token; the token record keeps them in its
  // picture-index and turn fields.
  int Kind(int token) const;
  int Socket(int token) const;
  // The topmost token under the point, -1 none.
  int TopTokenAt(int px, int py) const;
  bool WronglySeated(int token) const;

  const char* pickupName = "mg01_2_item_pickup";
  const char* slotName = "mg01_2_item_slot";
  float snapDistance = 25.0f;
  int32_t tokenCount = kTokens;
  CArray<int32_t> required;
  CArray<Point2f> sockets;
  CArray<Point2f> homes;
  int32_t checking = 0;
  float checkTimer = 0.0f;
  int32_t returning = 0;
  float returnTimer = 0.0f;
  float pulse = 0.0f;
  int32_t hovered = -1, held = -1;
  CArray<CMiniGamePuzzleElement*> tokens;
  CArray<CSprite*> sprites;

 private:
  bool InputAllowed() const { return state == kPlaying && !won && !checking && !returning; }
  void StartCheck();
  void DeleteTokens();
};
