// Writes the sample game's design file data\test.tsf: a small story of four locations on the
// engine's first four progress steps (their level, trigger and building names), each with a
// hidden-object task, items used on the scene or joined in the inventory, hints, speech
// bubbles, a minigame and a diary page; the map with its route graph; the last location ends
// the game.
#include <cstdio>
#include <string>
#include <vector>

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

// Names the engine's progress steps use (design-file names in code page 1251).
const char* const kLetterGame = CP1251("ПисьмоДяди");
const char* const kGearsGame = CP1251("РасставитьШестеренки");
const char* const kMemoryGame = CP1251("Память");
const char* const kJigsawGame = CP1251("СобратьПлазматрон");
const char* const kLabyrinthGame = CP1251("ЛабиринтЛогики");
const char* const kBlueprintGame = CP1251("СобратьСхемуПлазматрона");
const char* const kMatch3Game = CP1251("Матч3ВПолиции");
const char* const kDocuments = CP1251("ДомДяди_Документы");

struct Step {
  const char* level;
  const char* building;
  const char* wonTrigger;  // global trigger the progress step fires
  const char* winTrigger;  // the level's own closing trigger (the one the level-up word enables)
};
const Step kSteps[4] = {
    {"Level01", CP1251("Администрация"), CP1251("ВыйгралиАдминистрацию"), CP1251("ВыйгратьУровень")},
    {"Level02", CP1251("Бар"), CP1251("ВыйгралиБар01"), CP1251("ВыйтиИзУровня")},
    {"Level03", CP1251("Дом дяди"), CP1251("ВыйгралиДомДяди01"), CP1251("КонецУровня1")},
    {"Level05", CP1251("Полиция"), CP1251("ВыйгралиПолицию"), CP1251("УровеньЗакончен")},
};

CLevel* addLevel(CTriggerSystem& world, const char* name, const char* background) {
  CLevel* l = append(world.levels, new CLevel(name, nullptr));
  l->titleKey = nameDup("TITLE");
  CObject* back = addObject(l, "Background");
  back->defaultState = nameDup("Idle01");
  addState(back, "Idle01", background, 0, 0)->objEvent = 0;
  return l;
}

// A task of one kind of object, needed n times.
CTarget* addTask(CTriggerSystem& world, const char* name, const char* text, const char* kind, int needed,
                 const char* icon, const char* doneIcon) {
  CTarget* t = append(world.targets, new CTarget());
  t->nameKey = nameDup(name);
  t->textKey = nameDup(text);
  t->foundEffect = nameDup("GET_EFFECT");
  t->foundSound = nameDup("object_found");
  t->closeEffect = nameDup("GET_EFFECT");
  CTargetObjectToFindDesc* d = append(t->objects, new CTargetObjectToFindDesc());
  d->sceneObjectName = nameDup(kind);
  d->name = nameDup(kind);
  d->textKey = nameDup(kind);
  d->needed = needed;
  d->iconFile = nameDup(icon);
  d->doneIconFile = nameDup(doneIcon);
  return t;
}

// Hidden objects of one kind: a press on any of them takes it and counts it into the task.
void addFinds(CLevel* l, const char* task, const char* kind, const char* sprite, const float (*at)[2], int n) {
  CTriggerCondition* any = node(COND_ANY);
  for (int i = 0; i < n; ++i) {
    std::string name = std::string(kind) + "0" + char('1' + i);
    addHiddenObject(l, name.c_str(), sprite, at[i][0], at[i][1]);
    any->AddChild(pressOn(name.c_str(), "Idle01"));
  }
  CTrigger* take = addTrigger(l->triggers, (std::string("Take") + kind).c_str(), any, 0);
  CTriggerAction* found = addAction(take);
  found->objectName = nameDup("MDOWN_OBJ");
  found->objectState = nameDup("Found");
  found->targetName = nameDup(task);
  found->foundObjectName = nameDup(kind);
  found->flyerSprite = nameDup(sprite);
}

// The task done: a trigger whose condition holds once every object of the task has landed.
CTrigger* addTaskDone(CLevel* l, const char* name, const char* task) {
  CTriggerCondition* c = leaf();
  c->targetName = nameDup(task);
  c->targetState = nameDup("IS_DONE_FOR_TRIGGER");
  CTrigger* t = addTrigger(l->triggers, name, c);
  targetAction(t, task, "CLOSE");
  return t;
}

// The level starts: its task, ambience and hint target.
CTrigger* addStart(CLevel* l, const char* task, const char* ambient) {
  l->enabled = 0;
  l->hintType = 2;
  l->hintTarget = nameDup(task);
  CTrigger* start = addTrigger(l->triggers, "Start", leaf());
  targetAction(start, task, "ACTIVATE");
  worldAction(start, "SET_AMBIENT_SOUND", ambient);
  return start;
}

// A press on an object in a state while an item is carried ("NULL": nothing carried).
CTriggerCondition* pressWith(const char* object, const char* state, const char* item) {
  CTriggerCondition* c = node(COND_ALL);
  c->AddChild(pressOn(object, state));
  c->AddChild(leaf())->carriedItem = nameDup(item);
  return c;
}

// The item used on the closed object: the object takes its click state and the item is used up.
CTrigger* addUseItem(CLevel* l, const char* name, const char* object, const char* item) {
  CTrigger* t = addTrigger(l->triggers, name, pressWith(object, "Closed", item));
  CTriggerAction* click = addAction(t);
  click->objectName = nameDup(object);
  click->objectVerb = nameDup("ON_CLICK");
  CTriggerAction* used = addAction(t);
  used->oldItemName = nameDup(item);
  used->itemVerb = nameDup("REMOVE");
  return t;
}

void hintOn(CTrigger* t, const char* type, const char* verb, const char* name) {
  worldAction(t, "SET_HINT_TYPE", type);
  worldAction(t, verb, name);
}

// The minigame won: the level's closing trigger is enabled and runs in the next pass.
CTrigger* addMinigameWon(CLevel* l, const char* game, const char* winTrigger, const char* name = "MinigameWon") {
  CTriggerCondition* c = leaf();
  c->minigameName = nameDup(game);
  c->minigameState = nameDup("IS_DONE");
  CTrigger* t = addTrigger(l->triggers, name, c);
  CTriggerAction* a = addAction(t);
  a->triggerName = nameDup(winTrigger);
  a->triggerVerb = nameDup("ENABLE");
  return t;
}

// The first minigame won, the object (now in its state) opens the second one on a press; the
// second minigame's win then closes the level. Answers the trigger of the first one's win.
CTrigger* addSecondMinigame(CLevel* l, const char* first, const char* object, const char* state, const char* second,
                            const char* winTrigger) {
  CTrigger* open = addTrigger(l->triggers, "OpenSecondMinigame", pressOn(object, state));
  open->enabled = 0;
  CTriggerAction* game = addAction(open);
  game->minigameName = nameDup(second);
  game->minigameVerb = nameDup("OPEN");
  CTrigger* firstWon = addMinigameWon(l, first, "OpenSecondMinigame");
  hintOn(firstWon, "HINT_OBJECT", "SET_HINT_OBJECT", object);
  addMinigameWon(l, second, winTrigger, "SecondMinigameWon");
  return firstWon;
}

// The level's closing trigger: the diary's page of the level, the next progress step (or the
// given one), and back to the map. Disabled until the story (or the developers' level-up word)
// enables it.
CTrigger* addLevelWon(CLevel* l, int step, int nextStep = 0) {
  CTrigger* won = addTrigger(l->triggers, kSteps[step - 1].winTrigger, leaf());
  won->enabled = 0;
  worldAction(won, "WIN_SHOW_PAGE");
  worldAction(won, "SET_GAME_PROGRESS", std::to_string((nextStep ? nextStep : step) + 1).c_str());
  return won;
}

// A game finished: its progress lies past the last of the story's 26 steps, which applies the
// last step and sends a later start back to the main menu.
constexpr int kFinishedGame = 27;

void buildLevel01(CTriggerSystem& world) {
  CLevel* hall = addLevel(world, "Level01", "data\\levels\\hall\\back.jpg");
  CTrigger* start = addStart(hall, "FindKeys", "ambient_magnate_room");
  hall->enabled = 1;
  // A new case opens with the welcome; once the player has closed it, the tip on the task list.
  CTriggerAction* welcome = addAction(start);
  welcome->tipName = nameDup("TIP_WELCOME");
  welcome->tipVerb = nameDup("OPEN");
  CTriggerCondition* welcomed = leaf();
  welcomed->tipName = nameDup("TIP_WELCOME");
  welcomed->tipState = nameDup("IS_DONE");
  CTriggerAction* tip = addAction(addTrigger(hall->triggers, "TipFindObjects", welcomed));
  tip->tipName = nameDup("TIP_FIND_OBJECTS");
  tip->tipVerb = nameDup("OPEN");

  CObject* cabinet = addObject(hall, "Cabinet");
  cabinet->defaultState = nameDup("Closed");
  addState(cabinet, "Closed", "data\\levels\\hall\\cabinet.tga", 420, 180)->clickState = nameDup("Open");
  CState* open = addState(cabinet, "Open", "data\\levels\\hall\\cabinet_open.tga", 420, 180);
  open->soundName = nameDup("cabinet_open");
  open->transDuration = 0.5f;
  CObject* lamp = addObject(hall, "Lamp", "Cabinet");
  lamp->defaultState = nameDup("Idle01");
  addState(lamp, "Idle01", "data\\levels\\hall\\lamp.tga", 10, -40)->objEvent = 0;

  const float keys[2][2] = {{120, 420}, {560, 90}};
  addFinds(hall, "FindKeys", "Key", "data\\levels\\hall\\key.tga", keys, 2);
  addHiddenObject(hall, "Glove", "data\\levels\\hall\\glove.tga", 300, 330);

  // The cabinet's inside: a close-up opened over the hall.
  CLevel* inside = append(hall->subLevels, new CLevel("Cabinet_Inside", hall));
  inside->enabled = 1;
  addHiddenObject(inside, "Letter", "data\\levels\\hall\\letter.tga", 250, 200);

  CTrigger* done = addTaskDone(hall, "KeysDone", "FindKeys");
  done->messageKey = nameDup("MSG_KEYS_FOUND");
  CTriggerAction* add = addAction(done);
  add->itemName = nameDup("Key");
  add->itemTargetName = nameDup("FindKeys");
  add->itemVerb = nameDup("ADD");
  hintOn(done, "HINT_INV_OBJECT", "SET_HINT_INV_OBJECT", "Key");
  worldAction(done, "SET_HINT_OBJECT", "Cabinet");

  // The key used on the closed cabinet opens it; without it the cabinet is locked.
  CTrigger* openCabinet = addUseItem(hall, "OpenCabinet", "Cabinet", "Key");
  CTriggerAction* fire = addAction(openCabinet);
  fire->eventTriggerName = nameDup("CabinetOpened");
  fire->eventTriggerVerb = nameDup("ACTIVATE");
  fire->eventObjectName = nameDup("Cabinet");
  CTrigger* locked = addTrigger(hall->triggers, "CabinetLocked", pressWith("Cabinet", "Closed", "NULL"), 0);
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

  addMinigameWon(hall, kLetterGame, kSteps[0].winTrigger);
  worldAction(addLevelWon(hall, 1), "CLOSE_LEVEL");

  CTarget* keysTask = addTask(world, "FindKeys", "FIND_KEYS", "Key", 2, "data\\levels\\hall\\key_icon.tga",
                              "data\\levels\\hall\\key_done.tga");
  keysTask->objects[0]->spareSpriteFile = nameDup("data\\inventory\\key.tga");
}

void buildLevel02(CTriggerSystem& world) {
  CLevel* bar = addLevel(world, "Level02", "data\\levels\\bar\\back.jpg");
  CTrigger* start = addStart(bar, "FindBottles", "ambient_bar");
  start->speakerName = nameDup("data\\menu\\hero.tga");
  start->bubbleKey = nameDup("BUBBLE_BAR");

  CObject* door = addObject(bar, "CellarDoor");
  door->defaultState = nameDup("Closed");
  addState(door, "Closed", "data\\levels\\bar\\door.tga", 480, 170)->clickState = nameDup("Open");
  CState* open = addState(door, "Open", "data\\levels\\bar\\door_open.tga", 480, 170);
  open->soundName = nameDup("cabinet_open");
  open->transDuration = 0.5f;

  const float bottles[3][2] = {{90, 300}, {300, 420}, {410, 120}};
  addFinds(bar, "FindBottles", "Bottle", "data\\levels\\bar\\bottle.tga", bottles, 3);
  CObject* battery = addHiddenObject(bar, "Battery", "data\\levels\\bar\\battery.tga", 220, 250);
  (void)battery;

  // The bottles found: the barman's torch (without a battery) flies to the inventory.
  CTrigger* done = addTaskDone(bar, "BottlesDone", "FindBottles");
  done->messageKey = nameDup("MSG_BOTTLES_FOUND");
  CTriggerAction* torch = addAction(done);
  torch->itemName = nameDup("Torch");
  torch->itemTargetName = nameDup("FindBottles");
  torch->itemVerb = nameDup("ADD");
  hintOn(done, "HINT_OBJECT", "SET_HINT_OBJECT", "Battery");

  // The battery: taken from the shelf into the inventory.
  CTrigger* takeBattery = addTrigger(bar->triggers, "TakeBattery", pressOn("Battery", "Idle01"));
  CTriggerAction* gone = addAction(takeBattery);
  gone->objectName = nameDup("Battery");
  gone->objectState = nameDup("Found");
  CTriggerAction* item = addAction(takeBattery);
  item->itemName = nameDup("Battery");
  item->itemSprite = nameDup("data\\levels\\bar\\battery.tga");
  item->itemVerb = nameDup("ADD");
  item->x = 235;
  item->y = 257;

  // Joined in the inventory: the battery taken up while the torch is held lights the torch.
  CTriggerCondition* join = node(COND_ALL);
  join->AddChild(leaf())->carriedItem = nameDup("Battery");
  join->AddChild(leaf())->heldItem = nameDup("Torch");
  CTrigger* lit = addTrigger(bar->triggers, "LightTorch", join);
  lit->speakerName = nameDup("data\\menu\\hero.tga");
  lit->bubbleKey = nameDup("BUBBLE_TORCH");
  CTriggerAction* drop = addAction(lit);
  drop->oldItemName = nameDup("Battery");
  drop->itemVerb = nameDup("REMOVE");
  CTriggerAction* transform = addAction(lit);
  transform->oldItemName = nameDup("Torch");
  transform->itemName = nameDup("LitTorch");
  transform->itemSprite = nameDup("data\\inventory\\lit_torch.tga");
  transform->itemVerb = nameDup("TRANSFORM");
  transform->x = 726;
  transform->y = 287;
  hintOn(lit, "HINT_INV_OBJECT", "SET_HINT_INV_OBJECT", "LitTorch");
  worldAction(lit, "SET_HINT_OBJECT", "CellarDoor");

  // The lit torch shows the cellar door's lock: the gear train.
  CTriggerAction* game = addAction(addUseItem(bar, "OpenCellar", "CellarDoor", "LitTorch"));
  game->minigameName = nameDup(kGearsGame);
  game->minigameVerb = nameDup("OPEN");
  CTrigger* dark = addTrigger(bar->triggers, "CellarDark", pressWith("CellarDoor", "Closed", "NULL"), 0);
  dark->messageKey = nameDup("MSG_CELLAR_DARK");

  // The gears turned, the open cellar door leads to the junk below: the logic labyrinth.
  addSecondMinigame(bar, kGearsGame, "CellarDoor", "Open", kLabyrinthGame, kSteps[1].winTrigger);
  worldAction(addLevelWon(bar, 2), "CLOSE_LEVEL");

  addTask(world, "FindBottles", "FIND_BOTTLES", "Bottle", 3, "data\\levels\\bar\\bottle_icon.tga",
          "data\\levels\\bar\\bottle_icon.tga");
}

void buildLevel03(CTriggerSystem& world) {
  CLevel* house = addLevel(world, "Level03", "data\\levels\\uncle\\back.jpg");
  addStart(house, "FindPapers", "ambient_uncle");

  CObject* chest = addObject(house, "Chest");
  chest->defaultState = nameDup("Closed");
  addState(chest, "Closed", "data\\levels\\uncle\\chest.tga", 380, 330)->clickState = nameDup("Open");
  CState* open = addState(chest, "Open", "data\\levels\\uncle\\chest_open.tga", 380, 330);
  open->transDuration = 0.5f;

  const float papers[3][2] = {{80, 400}, {260, 240}, {560, 130}};
  addFinds(house, "FindPapers", "Paper", "data\\levels\\uncle\\paper.tga", papers, 3);

  CTrigger* done = addTaskDone(house, "PapersDone", "FindPapers");
  done->messageKey = nameDup("MSG_PAPERS_FOUND");
  hintOn(done, "HINT_OBJECT", "SET_HINT_OBJECT", "Chest");

  // The papers read, the chest opens on the uncle's card game; before that it stays shut.
  CTrigger* openChest = addTrigger(house->triggers, "OpenChest", pressOn("Chest", "Closed"));
  openChest->enabled = 0;
  CTriggerAction* enable = addAction(done);
  enable->triggerName = nameDup("OpenChest");
  enable->triggerVerb = nameDup("ENABLE");
  CTriggerAction* click = addAction(openChest);
  click->objectName = nameDup("Chest");
  click->objectVerb = nameDup("ON_CLICK");
  CTriggerAction* game = addAction(openChest);
  game->minigameName = nameDup(kMemoryGame);
  game->minigameVerb = nameDup("OPEN");
  CTriggerCondition* shut = node(COND_ALL);
  shut->AddChild(pressOn("Chest", "Closed"));
  CTriggerCondition* notYet = shut->AddChild(node(COND_NOT));
  notYet->targetName = nameDup("FindPapers");
  notYet->targetState = nameDup("IS_DONE_FOR_TRIGGER");
  addTrigger(house->triggers, "ChestShut", shut, 0)->messageKey = nameDup("MSG_CHEST_SHUT");

  // Under the cards in the open chest lies the uncle's blueprint, cut into tiles.
  addSecondMinigame(house, kMemoryGame, "Chest", "Open", kBlueprintGame, kSteps[2].winTrigger);
  CTrigger* won = addLevelWon(house, 3);
  worldAction(won, "ADD_COMICS", "data\\3-1.anm");
  worldAction(won, "CLOSE_LEVEL");

  addTask(world, "FindPapers", "FIND_PAPERS", "Paper", 3, "data\\levels\\uncle\\paper_icon.tga",
          "data\\levels\\uncle\\paper_icon.tga");
}

void buildLevel05(CTriggerSystem& world) {
  CLevel* police = addLevel(world, "Level05", "data\\levels\\police\\back.jpg");
  addStart(police, "FindPrints", "ambient_cop");

  CObject* board = addObject(police, "Board");
  board->defaultState = nameDup("Idle01");
  addState(board, "Idle01", "data\\levels\\police\\board.tga", 400, 110);

  const float prints[3][2] = {{60, 200}, {330, 380}, {590, 300}};
  addFinds(police, "FindPrints", "Print", "data\\levels\\police\\print.tga", prints, 3);
  CTrigger* done = addTaskDone(police, "PrintsDone", "FindPrints");
  done->messageKey = nameDup("MSG_PRINTS_FOUND");
  hintOn(done, "HINT_INV_OBJECT", "SET_HINT_INV_OBJECT", kDocuments);
  worldAction(done, "SET_HINT_OBJECT", "Board");

  // The uncle's documents pinned on the board: the torn plan is put together.
  CTrigger* pin = addTrigger(police->triggers, "PinDocuments", pressWith("Board", "Idle01", kDocuments));
  CTriggerAction* used = addAction(pin);
  used->oldItemName = nameDup(kDocuments);
  used->itemVerb = nameDup("REMOVE");
  CTriggerAction* game = addAction(pin);
  game->minigameName = nameDup(kJigsawGame);
  game->minigameVerb = nameDup("OPEN");
  CTrigger* empty = addTrigger(police->triggers, "BoardEmpty", pressWith("Board", "Idle01", "NULL"), 0);
  empty->messageKey = nameDup("MSG_BOARD_EMPTY");

  // The plan pieced together, the fingerprints go to the flasks of the laboratory table; before
  // that the table has nothing to test.
  CObject* lab = addObject(police, "Lab");
  lab->defaultState = nameDup("Idle01");
  addState(lab, "Idle01", "data\\levels\\police\\lab.tga", 60, 330);
  CTrigger* idle = addTrigger(police->triggers, "LabIdle", pressOn("Lab", "Idle01"), 0);
  idle->messageKey = nameDup("MSG_LAB_WAITS");
  CTriggerAction* quiet =
      addAction(addSecondMinigame(police, kJigsawGame, "Lab", "Idle01", kMatch3Game, kSteps[3].winTrigger));
  quiet->triggerName = nameDup("LabIdle");
  quiet->triggerVerb = nameDup("DISABLE");

  // The last location: its closing trigger wins the game and finishes it.
  CTrigger* won = addLevelWon(police, 4, kFinishedGame);
  worldAction(won, "SET_WIN_GAME");
  worldAction(won, "CLOSE_LEVEL");

  addTask(world, "FindPrints", "FIND_PRINTS", "Print", 3, "data\\levels\\police\\print_icon.tga",
          "data\\levels\\police\\print_icon.tga");
}

// The hidden-object round that replaces a skipped minigame: a scene of ten objects, hidden
// until the round shows eight of them ("Idle02"); a click turns one ("Idle03") and it is found
// when the turn ends ("Idle04"). The round's task lists the ten.
void buildChangeMinigame(CTriggerSystem& world) {
  CLevel* l = addLevel(world, "ChangeMinigame01", "data\\levels\\uncle\\back.jpg");
  CTarget* task = append(world.targets, new CTarget());
  task->nameKey = nameDup(CP1251("ЗаменаМиниигр01"));
  task->textKey = nameDup("FIND_SWAPPED");
  struct Thing {
    const char* name;
    const char* sprite;
    const char* icon;
    float x, y;
  } things[10] = {
      {"SwapKey", "data\\levels\\hall\\key.tga", "data\\levels\\hall\\key_icon.tga", 70, 420},
      {"SwapGlove", "data\\levels\\hall\\glove.tga", "data\\levels\\hall\\glove.tga", 200, 300},
      {"SwapLetter", "data\\levels\\hall\\letter.tga", "data\\levels\\hall\\letter.tga", 520, 400},
      {"SwapBottle", "data\\levels\\bar\\bottle.tga", "data\\levels\\bar\\bottle_icon.tga", 330, 120},
      {"SwapBattery", "data\\levels\\bar\\battery.tga", "data\\inventory\\battery.tga", 600, 230},
      {"SwapTorch", "data\\levels\\bar\\torch.tga", "data\\inventory\\torch.tga", 120, 160},
      {"SwapPaper", "data\\levels\\uncle\\paper.tga", "data\\levels\\uncle\\paper_icon.tga", 420, 300},
      {"SwapPrint", "data\\levels\\police\\print.tga", "data\\levels\\police\\print_icon.tga", 260, 440},
      {"SwapLamp", "data\\levels\\hall\\lamp.tga", "data\\levels\\hall\\lamp.tga", 560, 80},
      {"SwapDocuments", "data\\inventory\\documents.tga", "data\\inventory\\documents.tga", 30, 60}};
  for (const Thing& t : things) {
    CObject* o = addObject(l, t.name);
    o->defaultState = nameDup("Idle01");
    addState(o, "Idle01", t.sprite, t.x, t.y, 0)->objEvent = 0;
    CState* shown = addState(o, "Idle02", t.sprite, t.x, t.y);
    shown->clickState = nameDup("Idle03");
    shown->highlightable = 1;
    CState* turn = addState(o, "Idle03", t.sprite, t.x, t.y);
    turn->transDuration = 0.3f;
    turn->partnerState = nameDup("Idle04");
    turn->flyerSprite = nameDup(t.sprite);
    addState(o, "Idle04", t.sprite, t.x, t.y, 0)->objEvent = 0;
    CTargetObjectToFindDesc* d = append(task->objects, new CTargetObjectToFindDesc());
    d->sceneObjectName = nameDup(t.name);
    d->name = nameDup(t.name);
    d->textKey = nameDup(t.name);
    d->needed = 1;
    d->iconFile = nameDup(t.icon);
    d->doneIconFile = nameDup(t.icon);
  }
}

// The progress steps' own triggers: disabled in the data, run once by the step they belong to.
// Each closes the location just won and opens the next one and its building.
void buildStepTriggers(CTriggerSystem& world) {
  for (int k = 0; k < 4; ++k) {
    CTrigger* t = addTrigger(world.triggers, kSteps[k].wonTrigger, leaf());
    t->enabled = 0;
    worldAction(t, "SET_LEVEL_DISABLED", kSteps[k].level);
    if (k + 1 >= 4) continue;
    worldAction(t, "SET_LEVEL_ENABLED", kSteps[k + 1].level);
    worldAction(t, "SET_CURRENT_BUILDING", kSteps[k + 1].building);
    worldAction(t, "SET_CUR_BUILDING_UNLOCKED");
  }
}

void buildInventory(CTriggerSystem& world) {
  struct Item {
    const char* name;
    const char* icon;
  } items[] = {{"Key", "data\\inventory\\key.tga"},
               {"Letter", "data\\inventory\\letter.tga"},
               {"Plasmatron", "data\\inventory\\plasmatron.tga"},
               {"Torch", "data\\inventory\\torch.tga"},
               {"Battery", "data\\inventory\\battery.tga"},
               {"LitTorch", "data\\inventory\\lit_torch.tga"},
               {kDocuments, "data\\inventory\\documents.tga"}};
  for (const Item& it : items) {
    CInventoryObjectDesc* d = append(world.inventory->descs, new CInventoryObjectDesc());
    d->name = nameDup(it.name);
    d->textKey = nameDup(it.name == kDocuments ? "Documents" : it.name);
    d->icon = nameDup(it.icon);
    d->cursorIcon = nameDup(it.icon);
  }
  world.inventory->descs[0]->hoverObject = nameDup("Cabinet");
  world.inventory->descs[5]->hoverObject = nameDup("CellarDoor");
  world.inventory->descs[6]->hoverObject = nameDup("Board");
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

// The map: 1200 x 600 with the four buildings on one route graph. The administration stands
// where a new game puts the hero (the route point nearest to (866, 135)). Each building has
// its own end point (one link); the two crossings have more. The map scrolls with the hero:
// each building, with its name plate, lies on the screen seen from the building before it.
void buildMap(CTriggerSystem& world) {
  CMap* map = world.map;
  map->pendingLevel = -1;
  map->state = 2;
  CMapPointList* route = new CMapPointList();
  struct Pt {
    float x, y;
    std::vector<int> links;
  } pts[6] = {{866, 175, {4}}, {580, 265, {4}}, {310, 350, {5}}, {660, 440, {5}},
              {650, 330, {5, 0, 1}}, {430, 360, {2, 4, 3}}};
  for (const Pt& pt : pts) {
    CMapPoint* p = new CMapPoint();
    p->x = pt.x;
    p->y = pt.y;
    for (int l : pt.links) p->links.Add(l);
    route->points.Add(p);
  }
  map->routeGraphs.Add(route);
  map->RebuildRouteTables();
  map->currentRouteGraph = 0;
  map->heroX = 866;
  map->heroY = 175;
  // The backdrop (sky and far hills) slides and wraps; the ground with the roads and the river
  // lies over it and stays with the buildings.
  addMapObject(map->buildings, "Backdrop", nullptr, "data\\map\\map.jpg", 0, 0);
  addMapObject(map->buildings, "Ground", nullptr, "data\\map\\ground.tga", 0, 100);
  addMapObject(map->buildings, kSteps[0].building, "Level01", "data\\map\\administration.tga", 801, 45);
  // The later buildings start locked in their closed look; the story opens each in turn, and the
  // progress step of a won location takes its closed look away for good.
  const struct {
    const char *level, *sprite, *closed;
    float x, y;
  } later[3] = {{"Level02", "data\\map\\bar.tga", "data\\map\\bar_closed.tga", 525, 140},
                {"Level03", "data\\map\\uncle.tga", "data\\map\\uncle_closed.tga", 260, 230},
                {"Level05", "data\\map\\police.tga", "data\\map\\police_closed.tga", 600, 310}};
  for (int k = 0; k < 3; ++k) {
    CMapObject* b = addMapObject(map->buildings, kSteps[k + 1].building, later[k].level, later[k].sprite, later[k].x,
                                 later[k].y);
    b->locked = 1;
    b->secondSpriteFile = nameDup(later[k].closed);
    b->secondSpriteShown = 1;
  }
  CMapObject* smoke = addMapObject(map->decorations, "Smoke", nullptr, "data\\map\\smoke.tga", 900, 10);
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
  buildLevel01(world);
  buildLevel02(world);
  buildLevel03(world);
  buildLevel05(world);
  buildChangeMinigame(world);
  buildStepTriggers(world);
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
