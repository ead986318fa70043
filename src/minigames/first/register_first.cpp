/*
 * Registers this batch of minigames: it sets the global constructors for the fake and replacement
 * rounds, routes the world's hint button to replacement rounds, and passes a table of fifteen
 * factory rows to minigameRegister, each row giving an identifier, a class, an optional ambient
 * track and a music type.
 */
#include "minigames/first/aquarium.h"
#include "minigames/first/aquarium2.h"
#include "minigames/first/aquarium3.h"
#include "minigames/first/bar_stand.h"
#include "minigames/first/change_minigame.h"
#include "minigames/first/fake.h"
#include "minigames/first/laboratory_lock.h"
#include "minigames/first/laboratory_lock2.h"
#include "minigames/first/library_door.h"
#include "minigames/first/lockpick.h"
#include "minigames/first/photo_compare.h"
#include "minigames/first/police_exam.h"
#include "minigames/first/sokoban.h"
#include "minigames/first/spider.h"
#include "minigames/first/uncle_letter.h"
#include "minigames/first/weight.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/register_all.h"
#include "platform/cp1251.h"
#include "world/world_services.h"

// The factory rows of this batch (identifier, class, custom track, music type, no-track flag),
// in the order of the factory table.
void minigamesRegisterFirstBatch() {
  // The fake and replacement rounds get their constructors through these two globals; neither
  // class appears in the table below.
  g_CreateFakeMinigame = minigameConstruct<CMinigameFake>;
  g_CreateChangeMinigame = minigameConstruct<CChangeMinigame>;
  // The world's hint button gives a replacement round its own hint instead of the skip dialog.
  g_WorldServices.replacementRoundHint = [](CMinigame* m) -> int {
    // dynamic_cast yields null for any minigame that is not a CChangeMinigame or derived from one,
    // so the callback returns 0 for every other round and returns 1 only after showing the
    // replacement round's own hint.
    CChangeMinigame* round = dynamic_cast<CChangeMinigame*>(m);
    if (!round) return 0;
    round->ShowHint();
    return 1;
  };
  // Static storage keeps the rows alive after this function returns, so the pointer handed to
  // minigameRegister stays valid. Two rows share CMinigameBarStand under different identifiers,
  // and rows with nullptr have no custom track.
  static const MinigameFactoryEntry rows[] = {
      {CP1251("ЗоопаркСигнализация"), minigameConstruct<CMinigameLaboratoryLock2>, "c_03_insects", MUSIC_INGAME, 0},
      {CP1251("ПирогиВДуховке"), minigameConstruct<CMiniGameAquarium3>, "ambient_oven", MUSIC_MINIGAME_FAST, 0},
      {CP1251("ДостатьБуквыИзАквариума"), minigameConstruct<CMiniGameAquarium2>, "ambient_aquarium", MUSIC_MINIGAME_FAST, 0},
      {CP1251("ЭкзаменВПолиции"), minigameConstruct<CMinigamePoliceExam>, nullptr, MUSIC_DETECTIVE, 0},
      {CP1251("ДомДядиВесы"), minigameConstruct<CMinigameWeight>, "ambient_uncle", -1, 0},
      {CP1251("РасставитьГрузНаПалубе"), minigameConstruct<CMinigameSokoban>, "ambient_river", -1, 0},
      {CP1251("СравнитьСнимки"), minigameConstruct<CMinigamePhotoCompare>, nullptr, MUSIC_DETECTIVE, 0},
      {CP1251("ОткрытьДверьОтмычками"), minigameConstruct<CMinigameLockpick>, "ambient_hotel_room", MUSIC_DETECTIVE, 0},
      {CP1251("ПодносыЕдутВБаре2"), minigameConstruct<CMinigameBarStand>, "ambient_bar", MUSIC_MINIGAME_FAST, 0},
      {CP1251("ПодносыЕдутВБаре"), minigameConstruct<CMinigameBarStand>, "ambient_bar", MUSIC_MINIGAME_FAST, 0},
      {CP1251("РасставитьТарелкиВБаре"), minigameConstruct<CMinigameSpider>, nullptr, -1, 0},
      {CP1251("ПисьмоДяди"), minigameConstruct<CMinigameUncleLetter>, nullptr, -1, 0},
      {CP1251("АквариумСПираньями"), minigameConstruct<CMiniGameAquarium>, "ambient_aquarium", MUSIC_MINIGAME_FAST, 0},
      {CP1251("ОткрытьДверьВБиблиотеке"), minigameConstruct<CMinigameLibraryDoor>, "ambient_library", MUSIC_INGAME, 0},
      {CP1251("ОткрытьЗамокНаСкладе"), minigameConstruct<CMinigameLaboratoryLock>, "ambient_lab2", MUSIC_INGAME_LAB, 0},
  };
  // The count comes from the array size, 15 here, so adding or removing a row needs no other edit.
  minigameRegister(rows, int(sizeof rows / sizeof rows[0]));
}
