/*
 * Registers this batch's minigames with the factory by passing one table of rows to
 * minigameRegister. Each row ties an identifier, wrapped in CP1251, to a constructor template for
 * its class plus its track and music settings.
 */
#include "minigames/framework/minigame_factory.h"
#include "minigames/register_all.h"
#include "minigames/second/auto_clown.h"
#include "minigames/second/barley_break.h"
#include "minigames/second/dna.h"
#include "minigames/second/drop_circle.h"
#include "minigames/second/gramophone_discs.h"
#include "minigames/second/labyrinth.h"
#include "minigames/second/magnate_office.h"
#include "minigames/second/memory.h"
#include "minigames/second/notebook_m3.h"
#include "minigames/second/safe.h"
#include "minigames/second/saucepans.h"
#include "platform/cp1251.h"

// The factory rows of this batch (identifier, class, custom track, music type, no-track flag),
// in the order of the factory table.
void minigamesRegisterSecondBatch() {
  // The table is static, so its rows stay valid after the function returns. Two identifiers
  // construct CMinigamePhotoRobot. The CMinigameSeaWolfExamination row is the only one with the
  // no-track flag set.
  static const MinigameFactoryEntry rows[] = {
      {CP1251("ПройтиЛабиринт3"), minigameConstruct<CMinigameLabyrinth3>, nullptr, -1, 0},
      {CP1251("РассадитьЖивотных"), minigameConstruct<CMinigameLabyrinth2>, nullptr, -1, 0},
      {CP1251("СобериЕду"), minigameConstruct<CMinigameSaucepans>, nullptr, -1, 0},
      {CP1251("ДомДиректораУлики"), minigameConstruct<CMinigameMagnateOffice>, "ambient_magnate_room", MUSIC_DETECTIVE, 0},
      {CP1251("СравнитьДНК"), minigameConstruct<CMinigameDNA>, "ambient_cop", MUSIC_DETECTIVE, 0},
      {CP1251("ОденьКлоуна"), minigameConstruct<CMinigameAutoClown>, "ambient_escape", MUSIC_MINIGAME_FAST, 0},
      {CP1251("РасставитьПластинки"), minigameConstruct<CMinigameGramophoneDiscs>, nullptr, -1, 0},
      {CP1251("Фоторобот"), minigameConstruct<CMinigamePhotoRobot>, "ambient_photorobot", MUSIC_DETECTIVE, 0},
      {CP1251("Фоторобот1"), minigameConstruct<CMinigamePhotoRobot>, "ambient_photorobot", MUSIC_DETECTIVE, 0},
      {CP1251("ЭкзаменНаМорскогоВолка"), minigameConstruct<CMinigameSeaWolfExamination>, nullptr, MUSIC_INGAME, 1},
      {CP1251("Память"), minigameConstruct<CMinigameMemory>, "ambient_oldman", -1, 0},
      {CP1251("ПятнашкиКошки"), minigameConstruct<CMinigameBarleyBreak>, nullptr, -1, 0},
      {CP1251("ЛабиринтЛогики"), minigameConstruct<CMinigameLabyrinth>, nullptr, -1, 0},
      {CP1251("Матч3НаНоутбуке"), minigameConstruct<CMinigameNotebookM3>, nullptr, MUSIC_MINIGAME_FAST, 0},
      {CP1251("КиданиеКолец"), minigameConstruct<CMinigameDropCircle>, nullptr, -1, 0},
      {CP1251("ДверьСейфаСудоку"), minigameConstruct<CMinigameSafe>, "ambient_director", -1, 0},
  };
  // The row count comes from the array size, so adding or removing a row needs no other change;
  // the table now holds sixteen rows.
  minigameRegister(rows, int(sizeof rows / sizeof rows[0]));
}
