// The 26 progress steps of the story, the player's profile (highest step, the hint-tutorial
// option, the gallery count and the page scores), the developer word and the progress file.
#include <cstring>
#include <utility>

#include "platform/cp1251.h"
#include "platform/file.h"
#include "platform/log.h"
#include "platform/memory.h"
#include "platform/settings.h"
#include "platform/strings.h"
#include "scene/interface_button.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/target.h"
#include "world/catalogue_records.h"
#include "world/design_io.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_system.h"
#include "world/world_calls.h"

namespace {

// Steps run from 1 to kLastStep, one row of kSteps each. A stored progress of 27 or more marks a
// finished game, which ApplyGameProgress clamps back to this value.
constexpr int kLastStep = 26;
// Number of page scores read and written, under the keys ScoreLevel01 to ScoreLevel27.
constexpr int kPages = 27;

// Indexed by progress minus one through MinigameCountForProgress. The last value, 54, is also the
// cap SaveProfile reads with and the count it writes for a won game.
int kMinigameCount[27] = {2,  4,  6,  8,  10, 12, 16, 19, 21, 23, 25, 27, 29, 31,
                          33, 34, 36, 37, 38, 40, 42, 45, 47, 49, 50, 52, 54};

// Per step: levels holds one or two level names (the second may be null), all reserved once the
// step is reached. trigger is the step's won-trigger. building is where the hero is moved and
// whose marker is cleared unless noMarker is set. route is the route graph made current at that
// step.
struct ProgressStep {
  const char* levels[2];
  const char* trigger;
  const char* building;
  bool noMarker;
  int route;
};

const ProgressStep kSteps[kLastStep] = {
    {{"Level01", nullptr}, CP1251("ВыйгралиАдминистрацию"), CP1251("Администрация"), false, 0},
    {{"Level02", nullptr}, CP1251("ВыйгралиБар01"), CP1251("Бар"), false, 0},
    {{"Level03", nullptr}, CP1251("ВыйгралиДомДяди01"), CP1251("Дом дяди"), false, 0},
    {{"Level05", nullptr}, CP1251("ВыйгралиПолицию"), CP1251("Полиция"), false, 0},
    {{"Level05_2", nullptr}, CP1251("ВыйгралиПолицию2"), CP1251("Полиция"), true, 0},
    {{"Level06", nullptr}, CP1251("ВыйгралиПристань"), CP1251("Пристань"), false, 1},
    {{"Level07", "Level08"}, CP1251("ВыйгралиЛабораторию"), CP1251("Лаборатория"), false, 1},
    {{"Level05_3", nullptr}, CP1251("ВыйгралиПолицию3"), CP1251("Полиция"), true, 1},
    {{"Level02_2", nullptr}, CP1251("ВыйгралиБар02"), CP1251("Бар"), true, 1},
    {{"Level09", nullptr}, CP1251("ВыйгралиСтарогоДиректора"), CP1251("Дом директора"), false, 1},
    {{"Level10", nullptr}, CP1251("ВыйгралиХоллМагната"), CP1251("Дом магната1"), false, 1},
    {{"Level11", nullptr}, CP1251("ВыйгралиКабинетМагната"), CP1251("Дом магната2"), false, 1},
    {{"Level12", nullptr}, CP1251("ВыйгралиСторожку"), CP1251("Сторожка в зоопарке"), false, 1},
    {{"Level01_2", nullptr}, CP1251("ВыйгралиАдминистрацию2"), CP1251("Администрация"), true, 1},
    {{"Level09_1", nullptr}, CP1251("ВыйгралиСтарогоДиректора2"), CP1251("Дом директора"), true, 1},
    {{"Level13", nullptr}, CP1251("ВыйгралиБиблиотеку"), CP1251("Библиотека"), false, 1},
    {{"Level02_3", nullptr}, CP1251("ВыйгралиБар03"), CP1251("Бар"), true, 1},
    {{"Level10_1", nullptr}, CP1251("ВыйгралиХоллМагната2"), CP1251("Дом магната1"), true, 1},
    {{"Level11_1", nullptr}, CP1251("ВыйгралиКабинетМагната2"), CP1251("Дом магната2"), true, 1},
    {{"Level05_4", nullptr}, CP1251("ВыйгралиПолицию4"), CP1251("Полиция"), true, 1},
    {{"Level02_4", nullptr}, CP1251("ВыйгралиБар04"), CP1251("Бар"), true, 1},
    {{"Level14", nullptr}, CP1251("ВыйгралиОтель"), CP1251("Отель"), false, 1},
    {{"Level06_2", nullptr}, CP1251("ВыйгралиПристань2"), CP1251("Пристань"), true, 2},
    {{"Level15", nullptr}, CP1251("ВыйгралиСвалку"), CP1251("Свалка"), false, 2},
    {{"Level16", nullptr}, CP1251("ВыйгралиАмбар"), CP1251("Спрятаные животные"), false, 2},
    {{"Level02_5", nullptr}, CP1251("ВыйгралиБар05"), CP1251("Бар"), true, 2},
};

const char* const kWinPictures[4] = {"data\\menu\\win.jpg", "data\\menu\\score.tga", "data\\menu\\fame1.tga",
                                     "data\\menu\\fame2.tga"};

// The current player from game.ini [main] "cur_player"; the player's name (the key prefix),
// or null without one.
const char* selectPlayer() {
  char name[260] = {};
  gameIniGetString("main", "cur_player", name, sizeof name);
  // Null when profileSetPlayer rejects the name. LoadProfile still passes that null on to
  // profileGetInt, while SaveProfile returns early on it.
  if (!profileSetPlayer(name)) return nullptr;
  return g_currentPlayer;
}

// Hides the building's second sprite. An unknown name, an index outside the list or an empty slot
// is skipped.
void clearBuildingMarker(CMap* map, const char* building) {
  if (!map) return;
  int i = map->FindObjectIndex(building);
  if (i >= 0 && i < map->buildings.GetSize() && map->buildings[i]) map->buildings[i]->secondSpriteShown = 0;
}

void addItem(CTriggerSystem* w, const char* name) {
  if (w->inventory) w->inventory->AddObject(name, nullptr);
}

// The story items and flags that a step leaves behind, for a world at progress step.
void applyStepExtras(CTriggerSystem* w, int k, int step) {
  // k is the step being replayed and step is the one reached. Some items are added only while
  // their step is the current one, others up to step 19. For example, the step 3 item is added
  // only when step is 3, so replaying at step 4 leaves it out.
  switch (k) {
    case 3:
      if (step == 3) addItem(w, CP1251("ДомДяди_Документы"));
      break;
    case 7:
      clearBuildingMarker(w->map, CP1251("Склад"));
      // Set on every replay from step 7 onward, not only at step 7.
      w->plasmatronFilled = 1;
      if (step == 7) addItem(w, CP1251("Лаборатория_Трамблер"));
      break;
    case 16:
      if (step <= 19) addItem(w, CP1251("СледыИзБиблиотеки"));
      break;
    case 17:
      if (step <= 19) addItem(w, CP1251("Бар_Улики"));
      break;
    case 18:
      if (step == 18) addItem(w, CP1251("МагнатХолл_ПодозрительныеВещи"));
      break;
    case 19:
      if (step == 19) addItem(w, CP1251("МагнатКабинет_Улики"));
      break;
    case 25:
      // The five items are added whenever step 25 is replayed, and the extra item only when 25 is
      // the current step.
      for (const char* n : {CP1251("Амбар_Слон"), CP1251("Амбар_Жираф"), CP1251("Амбар_Пантера"), CP1251("Амбар_Котег"),
                            CP1251("Амбар_Зебра")})
        addItem(w, n);
      if (step == 25) addItem(w, CP1251("Амбар_Чек"));
      break;
    default:
      break;
  }
}

// Returns the index of an existing texture for the file, or appends a new one-frame texture. The
// new index is the array size before the write.
int ensureTexture(CTriggerSystem* w, const char* file) {
  int i = w->FindTextureByFile(file);
  if (i >= 0) return i;
  CTexture* t = new CTexture(file, nullptr);
  t->frameCount = 1;
  t->sprite = worldLoadSprite(file);
  i = w->textures.GetSize();
  *w->textures.At(i) = t;
  return i;
}

CMapObject* findBuilding(CMap* map, const char* name) {
  if (!map) return nullptr;
  int i = map->FindObjectIndex(name);
  return (i >= 0 && i < map->buildings.GetSize()) ? map->buildings[i] : nullptr;
}

}  // namespace

// Progress 1 to 27 reads the table at progress minus one, and anything else gives 0. For example,
// progress 7 reads index 6, which gives 16.
int MinigameCountForProgress(int progress) {
  if (progress < 1 || progress > 27) return 0;
  return kMinigameCount[progress - 1];
}

// Reads the highest step (kept in 0 to 30, default 0), the hint-tutorial flag (default 1) and the
// 27 page scores in page order. The opening comics must be queued before ApplyGameProgress,
// because that call starts pendingComics and then frees it.
void CTriggerSystem::LoadProfile() {
  levelScores.Clear();
  const char* player = selectPlayer();
  highestGameProgress = 0;
  trackGoodMove = 1;
  profileGetInt(player, "GameProgress", &highestGameProgress, 0, 30, 0);
  profileGetInt(player, "TrackGoodMove", &trackGoodMove, 0, 1, 1);
  for (int i = 1; i <= kPages; ++i) {
    char key[32];
    strFormat(key, sizeof key, "ScoreLevel%02i", i);
    int v = 0;
    profileGetInt(player, key, &v, -100000, 100000, 0);
    levelScores.Add(v);
  }
  if (highestGameProgress == 0) SetPendingComics("data\\1-1.anm");
  ApplyGameProgress(highestGameProgress);
}

// The stored minigame count never goes down. It is raised to the table value for the highest step,
// or to 54 on a won game. For example, stored 20 with highest 9 gives the table value 21, so 21 is
// written; stored 30 stays 30.
void CTriggerSystem::SaveProfile() {
  const char* player = selectPlayer();
  if (!player) return;
  profileSetInt(player, "GameProgress", highestGameProgress);
  profileSetInt(player, "TrackGoodMove", trackGoodMove);
  int count = 0;
  profileGetInt(player, "MinigameCount", &count, 0, 54, 0);
  if (winGame) {
    count = 54;
  } else {
    int table = MinigameCountForProgress(highestGameProgress);
    if (table > count) count = table;
  }
  profileSetInt(player, "MinigameCount", count);
  for (int i = 1; i <= kPages; ++i) {
    char key[32];
    strFormat(key, sizeof key, "ScoreLevel%02i", i);
    // Pages beyond the loaded scores are written as 0.
    profileSetInt(player, key, i - 1 < levelScores.GetCount() ? levelScores[i - 1] : 0);
  }
}

// Rebuilds the world for a step by replaying steps 1 to step. A highest progress of 27 or more is
// clamped to kLastStep and remembered as complete for the stored progress and the final screen.
void CTriggerSystem::ApplyGameProgress(int step) {
  bool complete = false;
  if (highestGameProgress >= 27) {
    highestGameProgress = kLastStep;
    complete = true;
  }

  // What the restore below must not lose of the map.
  float heroX = 0.0f, heroY = 0.0f;
  int mapState = 0, routeGraph = -1, targetBuilding = -1;
  CArray<CMapObject*> savedObjects;
  CArray<int32_t> savedObjectIndex;
  float water = 0.0f;
  bool hasWater = false;
  if (map) {
    heroX = map->heroX;
    heroY = map->heroY;
    mapState = map->state;
    routeGraph = map->currentRouteGraph;
    targetBuilding = map->targetBuilding;
    // The decorations and their index are moved into the locals, leaving the map's arrays empty.
    // Anything added to them during the replay is deleted at the end, and the saved set is swapped
    // back in.
    std::swap(savedObjects.data, map->decorations.data);
    std::swap(savedObjects.size, map->decorations.size);
    std::swap(savedObjectIndex.data, map->decorationIndex.data);
    std::swap(savedObjectIndex.size, map->decorationIndex.size);
    // The water building's animation phase is carried across the replay and written back
    // afterwards.
    if (CMapObject* b = findBuilding(map, CP1251("Вода"))) {
      water = b->animPhase;
      hasWater = true;
    }
  }

  // Clamped to [0, highestGameProgress]; for example, step 30 with highest 26 becomes 26.
  if (step < 0) step = 0;
  if (step > highestGameProgress) step = highestGameProgress;

  SetControlPoint(-1);
  if (g_WorldServices.closeTip) g_WorldServices.closeTip();
  // Runs while winGame is still set, so a won game saves MinigameCount as 54 before the flag is
  // cleared below.
  SaveProfile();
  // Deviation: a finished game keeps its stored progress past the last step, so every later start opens the main menu.
  // (Saving the clamped step would reopen the last page.)
  if (complete) {
    if (const char* player = selectPlayer()) profileSetInt(player, "GameProgress", kLastStep + 1);
  }

  if (map) {
    map->stateTimer = 0.0f;
    map->state = mapState;
    map->clickedBuilding = -1;
    // pendingComics is handed over here, before nameFree releases it further down.
    map->StartComics(pendingComics);
  }

  const bool won = winGame != 0;
  // A won game loads the end pictures, updates the high scores and shows only button 4 of the
  // first five. Otherwise buttons 0 to 3 are shown and button 4 is hidden.
  if (won) {
    for (int i = 0; i < 4; ++i) CMap::s_endPictures[i] = ensureTexture(this, kWinPictures[i]);
    if (map) map->UpdateHighScores();
    for (int i = 0; i < mapButtons.GetSize() && i < 5; ++i) {
      if (mapButtons[i]) mapButtons[i]->visible = i == 4 ? 1 : 0;
    }
  } else {
    for (int i = 0; i < mapButtons.GetSize() && i < 5; ++i) {
      if (mapButtons[i]) mapButtons[i]->visible = i == 4 ? 0 : 1;
    }
  }
  winGame = 0;
  nameFree(pendingComics);

  if (map) {
    map->heroX = heroX;
    map->heroY = heroY;
    map->currentRouteGraph = routeGraph;
    map->targetBuilding = targetBuilding;
    // Decorations created since the first swap are deleted before the saved ones are swapped back.
    for (CMapObject*& o : map->decorations) {
      delete o;
      o = nullptr;
    }
    std::swap(savedObjects.data, map->decorations.data);
    std::swap(savedObjects.size, map->decorations.size);
    std::swap(savedObjectIndex.data, map->decorationIndex.data);
    std::swap(savedObjectIndex.size, map->decorationIndex.size);
    if (hasWater) {
      if (CMapObject* b = findBuilding(map, CP1251("Вода"))) b->animPhase = water;
    }
  }

  gameProgress = step;
  pageProgressPage = step;
  pageProgressText = 0;
  diaryPage = step;
  UpdatePageProgress();

  // At step 0 route graph 0 becomes current, and the hero is put on its point nearest a fixed
  // position when that graph and point exist.
  if (step == 0 && map) {
    map->currentRouteGraph = 0;
    if (map->routeGraphs.GetCount() > 0 && map->routeGraphs[0]) {
      CMapPointList* g = map->routeGraphs[0];
      int p = g->FindNearestPoint(866.0f, 135.0f);
      if (p >= 0 && g->points[p]) {
        map->heroX = g->points[p]->x;
        map->heroY = g->points[p]->y;
      }
    }
  }

  // For each step up to the current one, the row's levels are reserved. The current step selects
  // its route, moves the hero and forces its won-trigger. Earlier steps disable their trigger and
  // levels, but only when the trigger is found. For example, at step 3 rows 1 and 2 are disabled
  // and row 3 is forced.
  for (int k = 1; k <= kLastStep && step >= k; ++k) {
    const ProgressStep& row = kSteps[k - 1];
    for (const char* ln : row.levels) {
      if (CLevel* l = FindLevel(ln)) l->reserved = 1;
    }
    if (CTrigger* t = FindTrigger(row.trigger)) {
      if (step == k) {
        if (map) map->currentRouteGraph = row.route;
        if (map) map->MoveHeroToObject(row.building);
        // Deviation: the step's won-trigger is checked even when the data leaves it disabled.
        // After the restore no condition can tell this step from the ordinary map pass, so
        // content keeps won-triggers disabled (the map pass then never fires them early) and
        // only this call runs them.
        t->CheckForced(nullptr);
      } else {
        t->enabled = 0;
        for (const char* ln : row.levels) {
          if (CLevel* l = FindLevel(ln)) l->enabled = 0;
        }
      }
    }
    // Markers are cleared for every step replayed, the current one included.
    if (!row.noMarker) clearBuildingMarker(map, row.building);
    applyStepExtras(this, k, step);
  }

  // baseScore is the sum of the scores of the pages already passed, capped by how many were
  // loaded; for example, step 3 sums levelScores[0] to levelScores[2].
  int sum = 0;
  int pages = step < levelScores.GetCount() ? step : levelScores.GetCount();
  for (int i = 0; i < pages; ++i) sum += levelScores[i];
  baseScore = sum;
  referenceScore = 0.0f;
  score = 0.0f;
  levelScore = 0.0f;
  progressValue = 0.0f;
  color = 0xFFFFFFFFu;
  scoreDropped = 0;

  // Deviation: a game won in this very step shows its end pictures first; their button leads to the main menu.
  // (Returning at once would leave them unseen.)
  if (complete && !won) wsPushScreen(WORLD_SCREEN_MAIN_MENU_AFTER_GAME);
}

// Inside a level, it presses the hint button and enables that level's win trigger from the table
// below. A level with an empty name, or one missing from the table, does nothing. Outside any
// level, it raises the highest progress by one and replays it. From 26 this reaches 27, which
// ApplyGameProgress treats as a finished game.
void CTriggerSystem::CheatLevelUp() {
  CLevel* level = GetCurrentLevel();
  if (level && !nameEmpty(level->name)) {
    OnHintButton();
    static const struct {
      const char* trigger;
      const char* levels[20];
    } kWinTriggers[] = {
        {CP1251("ВыйгратьУровень"), {"Level01"}},
        {CP1251("ВыйтиИзУровня"), {"Level02"}},
        {CP1251("КонецУровня1"), {"Level03"}},
        {CP1251("КонецУровня"), {"Level06", "Level06_2", "Level07", "Level08", "Level14", "Level15", "Level16"}},
        {CP1251("УровеньЗакончен"),
         {"Level01_2", "Level02_2", "Level02_3", "Level02_4", "Level02_5", "Level05", "Level05_2", "Level05_3",
          "Level05_4", "Level09", "Level09_1", "Level09_2", "Level10", "Level10_1", "Level11", "Level11_1", "Level12",
          "Level13"}},
    };
    for (const auto& row : kWinTriggers) {
      for (const char* ln : row.levels) {
        // The unused slots of each levels array are null, so they are skipped. The first matching
        // row ends the search.
        if (ln && nameEq(ln, level->name)) {
          if (CTrigger* t = level->FindTrigger(row.trigger)) t->enabled = 1;
          return;
        }
      }
    }
    return;
  }
  if (level) return;
  gameProgress = highestGameProgress + 1;
  highestGameProgress = gameProgress;
  ApplyGameProgress(highestGameProgress);
}

// The progress file: levels and targets by name with their run-time state.

void CTriggerSystem::SaveProgress(const char* fileName) {
  // Writes a level count, then each level's name followed by its state, then the same for targets.
  // An empty slot writes a null name and no state.
  CDesignWriter w;
  w.WriteInt(levels.GetSize());
  for (CLevel* l : levels) {
    w.WriteString(l ? l->name : nullptr);
    if (l) l->SaveState(w);
  }
  w.WriteInt(targets.GetSize());
  for (CTarget* t : targets) {
    w.WriteString(t ? t->nameKey : nullptr);
    if (t) t->SaveState(w);
  }
  // Written beside the old file and renamed over it, so a failed save keeps the old progress.
  fileWriteAll(fileName, w.Bytes().data(), int(w.Bytes().size()));
}

namespace {

// A name field as an owned copy (null for none).
char* readProgressName(CDesignReader& r) {
  return r.ReadString();
}

}  // namespace

void CTriggerSystem::LoadProgress(const char* fileName) {
  if (!fileExists(fileName)) return;
  unsigned char* data = nullptr;
  int size = fileReadAll(fileName, &data);
  if (!data) return;
  CDesignReader r(data, size, fileName);
  int count = r.ReadCount(8);
  // The loop stops once the reader fails, and a single log line reports the failure after both
  // lists.
  for (int i = 0; i < count && r.Ok(); ++i) {
    char* name = readProgressName(r);
    if (CLevel* l = FindLevel(name)) {
      l->LoadState(r);
    } else {
      CLevel scratch;  // keeps the reader in step past an unknown level
      scratch.LoadState(r);
    }
    nameFree(name);
  }
  count = r.ReadCount(8);
  for (int i = 0; i < count && r.Ok(); ++i) {
    char* name = readProgressName(r);
    if (CTarget* t = FindTarget(name)) {
      t->LoadState(r);
    } else {
      // An unknown target is parsed into a scratch object as well, so later entries stay aligned.
      CTarget scratch;
      scratch.LoadState(r);
    }
    nameFree(name);
  }
  if (r.Failed()) logPrintf("%s: progress file damaged at offset %d (%s)\n", fileName, r.ErrorOffset(), r.Error());
  memFree(data);
}
