// The police archive: 25 file cards, each a coloured folder with its icon, are carried from
// the tray into 25 places of the archive board. A card dropped near a free place goes in; in
// its own place it is fixed, in a wrong one it can be taken out again. Four cards start in
// their places; all 25 in place win. Cards never turn; there are no hit masks.
#pragma once

#include "minigames/framework/jigsaw.h"

class CMinigamePoliceArchive : public CMiniGamePlasmatronPuzzle {
 public:
  explicit CMinigamePoliceArchive(const char* identifier);
  ~CMinigamePoliceArchive() override;

  void Solve() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int Draw(float alpha) override;
  int Load() override;
  Point2f GetBoxCentre(int spriteIndex, int rotation, float x, float y) override;
  Point2f GetClampedSpriteCentre(int spriteIndex, int rotation, float x, float y) override;
  Point2f GetRandomTrayPosition(int spriteIndex, int rotation) override;
  bool HitTestPiece(int pieceIndex, int x, int y) override;

  // The folder sprite a card (by sprite index) lies on; null when missing.
  CSprite* GetFolderSprite(int spriteIndex) const;
  // The topmost card under the point: cards in places first, then tray cards; -1 for none.
  int FindCardAt(int x, int y);

 private:
  JigsawTurnedSizes CardSizes(int spriteIndex, int rotation) const;
  void DrawCard(const CMiniGamePuzzleElement* card, uint32_t colour, uint32_t glowColour, bool glow);
};
