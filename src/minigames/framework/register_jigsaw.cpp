/*
 * Registers the jigsaw batch's eleven factory rows: the five picture jigsaws, the carnival and
 * animal puzzles, the police archive, the plasmatron blueprint, the plasmatron engine itself and
 * the control-panel puzzle. The identifiers pass through CP1251 because CreateMinigame compares
 * the level data's identifiers byte for byte.
 */
#include "minigames/register_all.h"

#include "minigames/framework/blueprint.h"
#include "minigames/framework/jigsaw.h"
#include "minigames/framework/jigsaw_archive.h"
#include "minigames/framework/jigsaw_levels.h"
#include "minigames/framework/jigsaw_picture_variants.h"
#include "minigames/framework/minigame_factory.h"
#include "platform/cp1251.h"

// The factory rows of this batch (identifier, class, custom track, music type), in the order of
// the factory table.
void minigamesRegisterJigsaw() {
  // A music type of -1 keeps the class's own play music, and a null track keeps the class's track.
  // Every row has noTrack 0, so no row forces the track off.
  static const MinigameFactoryEntry rows[] = {
      {CP1251("ПочинитьПаром"), minigameConstruct<CMinigamePuzzleShip>, "ambient_river", MUSIC_INGAME, 0},
      {CP1251("СобратьРыбу"), minigameConstruct<CMinigamePuzzleFish>, nullptr, MUSIC_INGAME, 0},
      {CP1251("СобратьПисьмо"), minigameConstruct<CMinigamePuzzleVERYNEW>, "ambient_magnate_room", MUSIC_INGAME, 0},
      {CP1251("СобратьВитраж"), minigameConstruct<CMinigamePuzzleNEW>, "ambient_magnate_room", MUSIC_INGAME, 0},
      {CP1251("СобратьБумагуВПолиции"), minigameConstruct<CMinigamePoliceLetter>, "ambient_cop", MUSIC_DETECTIVE, 0},
      {CP1251("КарнавальныйПазл"), minigameConstruct<CMinigameCarnivalPuzzle>, nullptr, -1, 0},
      {CP1251("ПазлСЖивотными"), minigameConstruct<CMinigameOldDirectorPuzzle>, "ambient_oldman", -1, 0},
      {CP1251("СобратьАрхив"), minigameConstruct<CMinigamePoliceArchive>, "ambient_cop", MUSIC_DETECTIVE, 0},
      {CP1251("СобратьСхемуПлазматрона"), minigameConstruct<CMinigamePlasmatronBlueprint>, "ambient_lab12", MUSIC_INGAME_LAB, 0},
      {CP1251("СобратьПлазматрон"), minigameConstruct<CMiniGamePlasmatronPuzzle>, nullptr, MUSIC_INGAME_LAB, 0},
      {CP1251("ИсправитьПультУправления"), minigameConstruct<CMiniGamePowerFieldControlPuzzle>, nullptr, MUSIC_INGAME_LAB, 0},
  };
  // The count comes from the array size, so adding a row needs no other change.
  minigameRegister(rows, int(sizeof rows / sizeof rows[0]));
}
