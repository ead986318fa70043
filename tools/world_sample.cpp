// Writes the sample game's design file data\test.tsf: a first location with hidden objects
// and a task, a close-up sub-scene, triggers with nested conditions and several kinds of
// actions, inventory items and a small map with two locations.
#include <cstdio>
#include <string>

#include "common/content_paths.h"
#include "common/content_picture.h"
#include "platform/cp1251.h"
#include "host/host_sys.h"
#include "platform/file.h"
#include "replay_level.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/object.h"
#include "scene/state.h"
#include "scene/target.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_action.h"
#include "world/trigger_condition.h"
#include "world/trigger_system.h"

namespace {

template <class T>
T* append(CArray<T*>& list, T* item) {
  *list.At(list.GetSize()) = item;
  return item;
}

CState* addState(CObject* o, const char* name, const char* sprite, float x, float y, int visible = 1) {
  CState* s = append(o->states, new CState());
  s->name = nameDup(name);
  s->spriteFile = nameDup(sprite);
  s->basePos = Point2f(x, y);
  s->targetPos = Point2f(x, y);
  s->visible = visible;
  s->objEvent = 1;
  s->hlEvent = 1;
  return s;
}

CObject* addObject(CLevel* l, const char* name, const char* parent = nullptr) {
  CObject* o = append(l->objects, new CObject(parent));
  o->name = nameDup(name);
  o->textKey = nameDup(name);
  return o;
}

// A hidden object: found on a press, it leaves the scene and counts into the task.
CObject* addHiddenObject(CLevel* l, const char* name, const char* sprite, float x, float y) {
  CObject* o = addObject(l, name);
  o->defaultState = nameDup("Idle01");
  addState(o, "Idle01", sprite, x, y)->highlightable = 1;
  CState* gone = addState(o, "Found", sprite, x, y, 0);
  gone->objEvent = 0;
  gone->hlEvent = 0;
  gone->flyerSprite = nameDup(sprite);
  return o;
}

CTriggerCondition* leaf() { return new CTriggerCondition(); }

CTriggerCondition* node(int kind) {
  CTriggerCondition* c = new CTriggerCondition();
  c->kind = kind;
  return c;
}

CTrigger* addTrigger(CArray<CTrigger*>& list, const char* name, CTriggerCondition* cond, int onceOnly = 1) {
  CTrigger* t = append(list, new CTrigger());
  t->name = nameDup(name);
  t->enabled = 1;
  t->onceOnly = onceOnly;
  t->condition = cond;
  return t;
}

CTriggerAction* addAction(CTrigger* t) { return append(t->thenActions, new CTriggerAction()); }

CTriggerAction* targetAction(CTrigger* t, const char* target, const char* verb) {
  CTriggerAction* a = addAction(t);
  a->targetName = nameDup(target);
  a->targetVerb = nameDup(verb);
  return a;
}

CTriggerAction* worldAction(CTrigger* t, const char* verb, const char* param = nullptr) {
  CTriggerAction* a = addAction(t);
  a->worldVerb = nameDup(verb);
  a->worldParam = nameDup(param);
  return a;
}

// A press on the named object, in the named state.
CTriggerCondition* pressOn(const char* object, const char* state = nullptr) {
  CTriggerCondition* c = leaf();
  c->objectRef = nameDup("MDOWN_OBJ");
  c->objectName = nameDup(object);
  c->stateName = nameDup(state);
  return c;
}

const char* const kLetterGame = CP1251("ПисьмоДяди");

void buildHall(CTriggerSystem& world) {
  CLevel* hall = append(world.levels, new CLevel("Hall", nullptr));
  hall->enabled = 1;
  hall->titleKey = nameDup("TITLE");
  hall->hintType = 2;
  hall->hintTarget = nameDup("FindKeys");

  CObject* back = addObject(hall, "Background");
  back->defaultState = nameDup("Idle01");
  addState(back, "Idle01", "data\\levels\\hall\\back.jpg", 0, 0)->objEvent = 0;

  CObject* cabinet = addObject(hall, "Cabinet");
  cabinet->defaultState = nameDup("Closed");
  addState(cabinet, "Closed", "data\\levels\\hall\\cabinet.tga", 420, 180)->clickState = nameDup("Open");
  CState* open = addState(cabinet, "Open", "data\\levels\\hall\\cabinet_open.tga", 420, 180);
  open->soundName = nameDup("cabinet_open");
  open->transDuration = 0.5f;

  CObject* lamp = addObject(hall, "Lamp", "Cabinet");
  lamp->defaultState = nameDup("Idle01");
  addState(lamp, "Idle01", "data\\levels\\hall\\lamp.tga", 10, -40)->objEvent = 0;

  addHiddenObject(hall, "Key01", "data\\levels\\hall\\key.tga", 120, 420);
  addHiddenObject(hall, "Key02", "data\\levels\\hall\\key.tga", 560, 90);
  addHiddenObject(hall, "Glove", "data\\levels\\hall\\glove.tga", 300, 330);

  CLevel* inside = append(hall->subLevels, new CLevel("Cabinet_Inside", hall));
  inside->enabled = 1;
  addHiddenObject(inside, "Letter", "data\\levels\\hall\\letter.tga", 250, 200);

  // The task starts with the level.
  CTrigger* start = addTrigger(hall->triggers, "Start", leaf());
  targetAction(start, "FindKeys", "ACTIVATE");
  worldAction(start, "SET_AMBIENT_SOUND", "hall_ambient");
  CTriggerAction* tip = addAction(start);
  tip->tipName = nameDup("Tip_FindObjects");
  tip->tipVerb = nameDup("SHOW");

  // A press on either key takes it and counts it.
  CTriggerCondition* eitherKey = node(COND_ANY);
  eitherKey->AddChild(pressOn("Key01", "Idle01"));
  eitherKey->AddChild(pressOn("Key02", "Idle01"));
  CTrigger* take = addTrigger(hall->triggers, "TakeKey", eitherKey, 0);
  CTriggerAction* found = addAction(take);
  found->objectName = nameDup("MDOWN_OBJ");
  found->objectState = nameDup("Found");
  found->targetName = nameDup("FindKeys");
  found->foundObjectName = nameDup("Key");
  found->flyerSprite = nameDup("data\\levels\\hall\\key.tga");

  // Both keys found and the level not done yet: close the task, the key goes to the inventory.
  CTriggerCondition* keysDone = node(COND_ALL);
  CTriggerCondition* task = keysDone->AddChild(leaf());
  task->targetName = nameDup("FindKeys");
  task->targetState = nameDup("IS_DONE_FOR_TRIGGER");
  CTriggerCondition* notDone = keysDone->AddChild(node(COND_NOT));
  notDone->levelName = nameDup("Hall");
  notDone->levelState = nameDup("IS_DONE");
  CTrigger* done = addTrigger(hall->triggers, "KeysDone", keysDone);
  done->messageKey = nameDup("MSG_KEYS_FOUND");
  targetAction(done, "FindKeys", "CLOSE");
  CTriggerAction* add = addAction(done);
  add->itemName = nameDup("Key");
  add->itemTargetName = nameDup("FindKeys");
  add->itemVerb = nameDup("ADD");

  // The key used on the closed cabinet opens it.
  CTriggerCondition* useKey = node(COND_ALL);
  useKey->AddChild(pressOn("Cabinet", "Closed"));
  useKey->AddChild(leaf())->carriedItem = nameDup("Key");
  CTrigger* openCabinet = addTrigger(hall->triggers, "OpenCabinet", useKey);
  CTriggerAction* click = addAction(openCabinet);
  click->objectName = nameDup("Cabinet");
  click->objectVerb = nameDup("ON_CLICK");
  CTriggerAction* remove = addAction(openCabinet);
  remove->oldItemName = nameDup("Key");
  remove->itemVerb = nameDup("REMOVE");
  CTriggerAction* fire = addAction(openCabinet);
  fire->eventTriggerName = nameDup("CabinetOpened");
  fire->eventTriggerVerb = nameDup("ACTIVATE");
  fire->eventObjectName = nameDup("Cabinet");
  // A press on the cabinet without the key only says so.
  CTriggerCondition* noKey = node(COND_ALL);
  noKey->AddChild(pressOn("Cabinet", "Closed"));
  noKey->AddChild(leaf())->carriedItem = nameDup("NULL");
  CTrigger* locked = addTrigger(hall->triggers, "CabinetLocked", noKey, 0);
  locked->messageKey = nameDup("MSG_CABINET_LOCKED");

  CTrigger* opened = addTrigger(hall->eventTriggers, "CabinetOpened", nullptr);
  opened->speakerName = nameDup("data\\menu\\hero.tga");
  opened->bubbleKey = nameDup("BUBBLE_CABINET");
  CTriggerAction* enter = addAction(opened);
  enter->levelName = nameDup("Cabinet_Inside");
  enter->levelVerb = nameDup("OPEN");
  CTriggerAction* game = addAction(opened);
  game->minigameName = nameDup(kLetterGame);
  game->minigameVerb = nameDup("OPEN");

  // The letter read: progress and back to the map.
  CTriggerCondition* letterRead = leaf();
  letterRead->minigameName = nameDup(kLetterGame);
  letterRead->minigameState = nameDup("IS_DONE");
  CTrigger* read = addTrigger(hall->triggers, "LetterRead", letterRead);
  worldAction(read, "SET_IS_DONE");
  worldAction(read, "SET_GAME_PROGRESS", "2");
  worldAction(read, "CLOSE_LEVEL");

  CTarget* keys = append(world.targets, new CTarget());
  keys->nameKey = nameDup("FindKeys");
  keys->textKey = nameDup("FIND_KEYS");
  keys->foundEffect = nameDup("GET_EFFECT");
  keys->foundSound = nameDup("object_found");
  keys->closeEffect = nameDup("GET_EFFECT");
  CTargetObjectToFindDesc* key = append(keys->objects, new CTargetObjectToFindDesc());
  key->sceneObjectName = nameDup("Key");
  key->name = nameDup("Key");
  key->textKey = nameDup("KEY");
  key->needed = 2;
  key->iconFile = nameDup("data\\levels\\hall\\key_icon.tga");
  key->doneIconFile = nameDup("data\\levels\\hall\\key_done.tga");
  key->spareSpriteFile = nameDup("data\\inventory\\key.tga");
}

void buildStation(CTriggerSystem& world) {
  CLevel* station = append(world.levels, new CLevel("Station", nullptr));
  station->titleKey = nameDup("TITLE");
  CObject* back = addObject(station, "Background");
  back->defaultState = nameDup("Idle01");
  addState(back, "Idle01", "data\\levels\\station\\back.jpg", 0, 0)->objEvent = 0;

  // On the map: once the hall is done, the station opens.
  CTriggerCondition* c = node(COND_ALL);
  CTriggerCondition* hallDone = c->AddChild(leaf());
  hallDone->levelName = nameDup("Hall");
  hallDone->levelState = nameDup("IS_DONE");
  CTriggerCondition* closed = c->AddChild(node(COND_NOT));
  closed->levelName = nameDup("Station");
  closed->levelState = nameDup("IS_ENABLED");
  CTrigger* unlock = addTrigger(world.triggers, "UnlockStation", c);
  worldAction(unlock, "SET_LEVEL_ENABLED", "Station");
  worldAction(unlock, "SET_CURRENT_BUILDING", "StationBuilding");
  worldAction(unlock, "SET_CUR_BUILDING_UNLOCKED");
}

void buildInventory(CTriggerSystem& world) {
  struct Item {
    const char* name;
    const char* icon;
  } items[] = {{"Key", "data\\inventory\\key.tga"},
               {"Letter", "data\\inventory\\letter.tga"},
               {"Plasmatron", "data\\inventory\\plasmatron.tga"}};
  for (const Item& it : items) {
    CInventoryObjectDesc* d = append(world.inventory->descs, new CInventoryObjectDesc());
    d->name = nameDup(it.name);
    d->textKey = nameDup(it.name);
    d->icon = nameDup(it.icon);
    d->cursorIcon = nameDup(it.icon);
  }
  world.inventory->descs[0]->hoverObject = nameDup("Cabinet");
}

CMapObject* addMapObject(CArray<CMapObject*>& list, const char* name, const char* level, const char* sprite,
                         float x, float y) {
  CMapObject* o = append(list, new CMapObject());
  o->name = nameDup(name);
  o->levelName = nameDup(level);
  o->spriteFile = nameDup(sprite);
  o->clickable = level ? 1 : 0;
  o->x = x;
  o->y = y;
  return o;
}

void buildMap(CTriggerSystem& world) {
  CMap* map = world.map;
  map->pendingLevel = -1;
  map->state = 2;
  CMapPointList* route = new CMapPointList();
  const float pts[3][2] = {{150, 420}, {420, 380}, {760, 340}};
  for (int i = 0; i < 3; ++i) {
    CMapPoint* p = new CMapPoint();
    p->x = pts[i][0];
    p->y = pts[i][1];
    if (i < 2) p->links.Add(i + 1);
    route->points.Add(p);
  }
  // Next hops along the chain 0 - 1 - 2.
  const int32_t table[9] = {-1, 1, 1, 0, -1, 2, 1, 1, -1};
  for (int32_t v : table) route->table.Add(v);
  map->routeGraphs.Add(route);
  map->currentRouteGraph = 0;
  map->heroX = 150;
  map->heroY = 420;
  addMapObject(map->buildings, "Backdrop", nullptr, "data\\map\\map.jpg", 0, 0);
  addMapObject(map->buildings, "HallBuilding", "Hall", "data\\map\\hall.tga", 90, 300);
  addMapObject(map->buildings, "StationBuilding", "Station", "data\\map\\station.tga", 700, 230)->locked = 1;
  CMapObject* smoke = addMapObject(map->decorations, "Smoke", nullptr, "data\\map\\smoke.tga", 720, 180);
  smoke->frameCount = 4;
  smoke->animPeriod = 1.0f;
}

void selectDefaultStates(CLevel* level) {
  for (CObject* o : level->objects) o->SetStateByName(o->defaultState);
  for (CLevel* sub : level->subLevels) selectDefaultStates(sub);
}

// The hero's portrait beside his speech bubbles: a face on a round plate.
bool writeHeroPortrait() {
  ContentPicture p(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      int dx = x - 32, dy = y - 32, d = dx * dx + dy * dy;
      if (d < 30 * 30) p.set(x, y, 60, 90, 150);
      if (d < 18 * 18) p.set(x, y, 235, 195, 160);
      if ((dx == -7 || dx == 7) && dy == -5) p.set(x, y, 30, 30, 30);
      if (dy == 8 && dx > -7 && dx < 7) p.set(x, y, 150, 60, 60);
    }
  return p.save("data\\menu\\hero.tga");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <sample folder>\n", argv[0]);
    return 2;
  }
  std::string dataDir = std::string(argv[1]) + "/data";
  hostMakeDir(argv[1]);
  hostMakeDir(dataDir.c_str());

  contentSetRoot(argv[1]);
  if (!writeHeroPortrait()) {
    std::fprintf(stderr, "world_sample: could not write the hero's portrait\n");
    return 1;
  }

  CTriggerSystem world;
  buildHall(world);
  buildStation(world);
  buildInventory(world);
  buildMap(world);
  if (!addReplayLevel(world)) return 1;
  world.RefreshAfterLoad();
  // Every object starts in its default state, as the loader would choose it.
  for (CLevel* level : world.levels) selectDefaultStates(level);

  std::string path = dataDir + "/test.tsf";
  world.SaveScript(path.c_str());
  world.Clear();
  if (!fileExists(path.c_str())) {
    std::fprintf(stderr, "world_sample: could not write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
