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

namespace {

template <class T>
CMinigame* construct(const char* identifier) {
  return new T(identifier);
}

}  // namespace

// The factory rows of this batch (identifier, class, custom track, music type, no-track flag),
// in the order of the factory table.
void minigamesRegisterLateBatch() {
  static const MinigameFactoryEntry rows[] = {
      {CP1251("ТестоваяИгра"), construct<CMinigameGears>, nullptr, -1, 0},
      {CP1251("НайтиНужныйКлюч"), construct<CMinigameKeys>, nullptr, -1, 0},
      {CP1251("ЗаказыБармена"), construct<CMinigameCheques>, nullptr, 2, 0},
      {CP1251("СортироватьСледы"), construct<CMinigameImprints>, nullptr, -1, 0},
      {CP1251("ФоткаЗоопарка"), construct<CMinigamePhotoZOO>, nullptr, -1, 0},
      {CP1251("НаполнитьХолодильник"), construct<CMinigameHexamino>, nullptr, 2, 0},
      {CP1251("РасставитьШестеренки"), construct<CMinigameGears>, "ambient_director_dark", 2, 0},
      {CP1251("ДомДиректораСледы"), construct<CAnimalWallPaperMinigame>, nullptr, 4, 0},
      {CP1251("СобратьФлаги"), construct<CMinigameFlags>, "ambient_river", 2, 0},
      {CP1251("Матч3ВПолиции"), construct<CKolbyMatch3Minigame>, "ambient_cop", 4, 0},
      {CP1251("ОткрытьРояль"), construct<CFortepianoMinigame>, "ambient_magnate_hall", 0, 0},
      {CP1251("ПультСудоку"), construct<CSudokuPultMinigame>, "ambient_magnate_room", -1, 0},
      {CP1251("КассетаИзБоулинга"), construct<CMinigameBowlingPhoto>, nullptr, -1, 0},
      {CP1251("ПочинитьКофеварку"), construct<CMinigameCoffeeMachineConstruct>, "ambient_cop", 4, 0},
  };
  minigameRegister(rows, int(sizeof rows / sizeof rows[0]));
}
