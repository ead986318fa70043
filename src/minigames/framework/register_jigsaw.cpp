#include "minigames/register_all.h"

#include "minigames/framework/blueprint.h"
#include "minigames/framework/jigsaw.h"
#include "minigames/framework/jigsaw_archive.h"
#include "minigames/framework/jigsaw_levels.h"
#include "minigames/framework/jigsaw_picture_variants.h"
#include "minigames/framework/minigame_factory.h"
#include "platform/cp1251.h"

namespace {

template <class T>
CMinigame* construct(const char* identifier) {
  return new T(identifier);
}

}  // namespace

// The factory rows of this batch (identifier, class, custom track, music type), in the order of
// the factory table.
void minigamesRegisterJigsaw() {
  static const MinigameFactoryEntry rows[] = {
      {CP1251("ПочинитьПаром"), construct<CMinigamePuzzleShip>, "ambient_river", 2, 0},
      {CP1251("СобратьРыбу"), construct<CMinigamePuzzleFish>, nullptr, 2, 0},
      {CP1251("СобратьПисьмо"), construct<CMinigamePuzzleVERYNEW>, "ambient_magnate_room", 2, 0},
      {CP1251("СобратьВитраж"), construct<CMinigamePuzzleNEW>, "ambient_magnate_room", 2, 0},
      {CP1251("СобратьБумагуВПолиции"), construct<CMinigamePoliceLetter>, "ambient_cop", 4, 0},
      {CP1251("КарнавальныйПазл"), construct<CMinigameCarnivalPuzzle>, nullptr, -1, 0},
      {CP1251("ПазлСЖивотными"), construct<CMinigameOldDirectorPuzzle>, "ambient_oldman", -1, 0},
      {CP1251("СобратьАрхив"), construct<CMinigamePoliceArchive>, "ambient_cop", 4, 0},
      {CP1251("СобратьСхемуПлазматрона"), construct<CMinigamePlasmatronBlueprint>, "ambient_lab12", 3, 0},
      {CP1251("СобратьПлазматрон"), construct<CMiniGamePlasmatronPuzzle>, nullptr, 3, 0},
      {CP1251("ИсправитьПультУправления"), construct<CMiniGamePowerFieldControlPuzzle>, nullptr, 3, 0},
  };
  minigameRegister(rows, int(sizeof rows / sizeof rows[0]));
}
