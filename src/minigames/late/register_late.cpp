/*
 * Registers this batch of late minigames with the factory. A single static table gives each
 * identifier, stored in CP1251, a constructor of its class, a custom track name, a music type and
 * a flag. The whole table is then handed to minigameRegister.
 */
#include "minigames/framework/minigame_factory.h"
#include "minigames/late/bowling_photo.h"
#include "minigames/late/cheques.h"
#include "minigames/late/coffee_construct.h"
#include "minigames/late/flags.h"
#include "minigames/late/flask_match3.h"
#include "minigames/late/fortepiano.h"
#include "minigames/late/gears.h"
#include "minigames/late/hexamino.h"
#include "minigames/late/imprints.h"
#include "minigames/late/keys.h"
#include "minigames/late/photo_zoo.h"
#include "minigames/late/sudoku_panel.h"
#include "minigames/late/wallpaper.h"
#include "minigames/register_all.h"
#include "platform/cp1251.h"

// The factory rows of this batch (identifier, class, custom track, music type, no-track flag),
// in the order of the factory table.
void minigamesRegisterLateBatch() {
  // The table is static, so its rows outlive the call. CMinigameGears appears under two
  // identifiers; the second has its own track and music type. Rows without a custom track give
  // nullptr.
  static const MinigameFactoryEntry rows[] = {
      {CP1251("ТестоваяИгра"), minigameConstruct<CMinigameGears>, nullptr, -1, 0},
      {CP1251("НайтиНужныйКлюч"), minigameConstruct<CMinigameKeys>, nullptr, -1, 0},
      {CP1251("ЗаказыБармена"), minigameConstruct<CMinigameCheques>, nullptr, MUSIC_INGAME, 0},
      {CP1251("СортироватьСледы"), minigameConstruct<CMinigameImprints>, nullptr, -1, 0},
      {CP1251("ФоткаЗоопарка"), minigameConstruct<CMinigamePhotoZOO>, nullptr, -1, 0},
      {CP1251("НаполнитьХолодильник"), minigameConstruct<CMinigameHexamino>, nullptr, MUSIC_INGAME, 0},
      {CP1251("РасставитьШестеренки"), minigameConstruct<CMinigameGears>, "ambient_director_dark", MUSIC_INGAME, 0},
      {CP1251("ДомДиректораСледы"), minigameConstruct<CAnimalWallPaperMinigame>, nullptr, MUSIC_DETECTIVE, 0},
      {CP1251("СобратьФлаги"), minigameConstruct<CMinigameFlags>, "ambient_river", MUSIC_INGAME, 0},
      {CP1251("Матч3ВПолиции"), minigameConstruct<CKolbyMatch3Minigame>, "ambient_cop", MUSIC_DETECTIVE, 0},
      {CP1251("ОткрытьРояль"), minigameConstruct<CFortepianoMinigame>, "ambient_magnate_hall", MUSIC_SILENCE, 0},
      {CP1251("ПультСудоку"), minigameConstruct<CSudokuPultMinigame>, "ambient_magnate_room", -1, 0},
      {CP1251("КассетаИзБоулинга"), minigameConstruct<CMinigameBowlingPhoto>, nullptr, -1, 0},
      {CP1251("ПочинитьКофеварку"), minigameConstruct<CMinigameCoffeeMachineConstruct>, "ambient_cop", MUSIC_DETECTIVE, 0},
  };
  // The count comes from the array size, so rows can be added without updating it.
  minigameRegister(rows, int(sizeof rows / sizeof rows[0]));
}
