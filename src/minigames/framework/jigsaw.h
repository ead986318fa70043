// The jigsaw engine and the level-7 jigsaw: rotatable pieces lie in a tray below the board;
// the player carries one with the left button, turns it a quarter with the right button or
// the rotate button and puts it down. An unturned piece put down near its place snaps in; the
// puzzle is won when every piece is in place. Each piece's place and box come from koord.ini.
#pragma once

#include <cstdint>

#include "minigames/framework/jigsaw_piece.h"
#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"
#include "platform/math.h"

class CInterfaceButton;
class CAnimationMaskDesc;
struct PictureJigsawDesc;
struct CSprite;
class CRandom;

// Sizes of a piece for a turn: the image (sw, sh) and box (kw, kh) already swapped for turns
// 1 and 3, and where the turned box's top-left corner lies inside the turned image.
struct JigsawTurnedSizes {
  float sw, sh, kw, kh, offX, offY;
};
JigsawTurnedSizes jigsawTurnedSizes(float imageW, float imageH, float boxW, float boxH, int turn);
// Centre of the box for an image centred at (x, y).
Point2f jigsawBoxCentre(const JigsawTurnedSizes& z, float x, float y);
// Image centre for a box centre wanted at (x, y), the box kept inside x 0..650, y 0..600.
Point2f jigsawClampedCentre(const JigsawTurnedSizes& z, float x, float y);
// A random image centre with the box inside the tray x 23 .. 631, y 440 .. 582.
Point2f jigsawTrayCentre(CRandom& random, const JigsawTurnedSizes& z);

// A screen coordinate as an integer, truncated; layout values far off the screen are held at
// +-1e6 so that the conversion stays defined.
int jigsawScreenInt(float v);
// A random offset 0 .. range - 1 (range truncated, at least 0): (random15 x range) >> 15.
int jigsawRandomOffset(CRandom& random, float range);

// The data of one jigsaw: piece count and file names (patterns take the piece number).
struct JigsawFiles {
  int pieceCount;
  const char* background;
  const char* interfaceStrip;
  const char* layout;
  const char* sectionPattern;
  const char* imagePattern;
  const char* maskPattern;
};

// Which sounds of a press are panned by the cursor (the others play unpanned).
struct JigsawPressPanning {
  bool pickup = true;
  bool unturnedDrop = true;  // success or fail of a piece put down unturned
};

class CMiniGamePlasmatronPuzzle : public CStagedMinigame {
 public:
  // The picture variants show the finished picture between play and the hold, until a press.
  enum { kPictureShown = 21 };

  explicit CMiniGamePlasmatronPuzzle(const char* identifier);
  ~CMiniGamePlasmatronPuzzle() override;

  void Solve() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  virtual Point2f GetBoxCentre(int spriteIndex, int rotation, float x, float y);
  virtual Point2f GetClampedSpriteCentre(int spriteIndex, int rotation, float x, float y);
  virtual Point2f GetRandomTrayPosition(int spriteIndex, int rotation);
  virtual bool HitTestPiece(int pieceIndex, int x, int y);

  // The sprite at an index; null outside the array.
  CSprite* GetPieceSprite(int spriteIndex) const;
  // The world's hit mask of the piece image; null outside the array or without a world.
  CAnimationMaskDesc* GetPieceMask(int spriteIndex) const;

  const char* turnSound = "mg08_2_turn";
  const char* hoverSound = "mg08_2_toggle";
  CInterfaceButton* rotateButton = nullptr;
  int32_t pieceCount = 0;
  float snapDistance = 10.0f;
  CArray<Point2f> places;
  CArray<Point2f> boxes;
  float glowPhase = 0.0f;
  int32_t hoverPiece = -1;
  int32_t heldPiece = -1;
  CArray<CMiniGamePuzzleElement*> pieces;
  CArray<int32_t> maskIndices;
  CArray<CSprite*> sprites;

 protected:
  // Load of the engine with a jigsaw's files; adjustTurn (may be null) changes a new piece's
  // turn before its tray position is drawn.
  int LoadJigsaw(const JigsawFiles& files, void (*adjustTurn)(CMiniGamePuzzleElement* piece));
  // Empties the piece store and resets the play fields (first steps of every Load).
  void ResetForLoad();
  // Grows sprites and maskIndices to n entries (new sprites null, new masks -1).
  void GrowSpriteArrays(int n);
  // Loads the sprite at the index unless it is loaded; logs a missing file.
  CSprite* LoadSpriteOnce(int index, const char* file);
  // Registers (or finds) the hit mask of a loaded piece image.
  void RegisterPieceMask(int spriteIndex, const char* maskFile);
  // 100 swaps of two random entries of pieces with the given generator.
  void ShufflePieces(CRandom& random);
  // Image size of a sprite index; 100 by 100 (or the given default) when missing.
  void ImageSize(int spriteIndex, float& w, float& h, float fallback = 100.0f) const;
  // Box size of koord entry spriteIndex - 2; the fallback when missing.
  void BoxSize(int spriteIndex, float& w, float& h, float fallback = 100.0f) const;
  CMiniGamePuzzleElement* Piece(int index) const;

  // First step of every press: ends a won minigame whose effect has run, empties the cursor.
  void PressPrologue();
  // The engine's press (after the prologue) with the given panning of pickup and drop sounds.
  int HandlePress(uint32_t key, uint32_t packedPos, const JigsawPressPanning& panning);
  void TurnHeldPiece(int x, int y);
  // A named sound, panned at x or unpanned; nothing without a world.
  void PlayJigsawSound(const char* name, float x, bool panned) const;
  // An optional effect over the box of a piece.
  void AddPieceEffect(const char* name, const CMiniGamePuzzleElement* piece);
  // Clears the rotate button's hover, so its hint waits for the pointer to come onto it.
  void Restart() override;
  void BeforeStage(float dt) override;
  void Play(float dt) override;
  void AfterStage(float dt) override;
  // Background at (bx, by) and second layer at (lx, ly), white with alpha a.
  void DrawLayers(float a, int bx, int by, int lx, int ly);
  // The rotate button faded to a, then its hint.
  void DrawRotateButton(float a);
  // Placed, loose and held pieces as the engine draws them.
  void DrawPieces(float a);
  // ---- Shared by the picture jigsaws (jigsaw_picture.cpp).
  int LoadPicture(const PictureJigsawDesc& d, CSprite*& finished);
  Point2f PictureTrayPosition(const PictureJigsawDesc& d, int spriteIndex, int rotation);
  // A press: in the shown picture (state 21) any press starts the win phase; otherwise the
  // engine's press with the member's panning.
  int PicturePress(const PictureJigsawDesc& d, uint32_t key, uint32_t packedPos);
  // The states with the picture ending; winSoundOnce clears winSound after it played.
  void UpdatePicture(float dt, bool winSoundOnce);
  void DrawPicture(const PictureJigsawDesc& d, float alpha, CSprite* finished);
  // Replaces the rotate button by one of the type; placeAt54 puts it at (54, 335).
  void ReplaceRotateButton(int type, bool placeAt54);

  // Sets the default cursor when the cursor manager exists.
  static void SelectDefaultCursor();
  // Shows the world's text of a key in a bubble, when found.
  static void ShowKeyText(const char* key);
};
