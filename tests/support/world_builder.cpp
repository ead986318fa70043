/*
 * Builds trigger-system worlds in memory for tests, either piece by piece through the wb helpers
 * or as one fully populated world, and hosts the WorldTest fixture. WorldValueGen hands out
 * distinct strings, ints and floats from one counter, so every field of a full world has a value
 * unlike any other and a save/load round trip that mixes up fields shows. wbSaveBytes turns a
 * world into its saved file bytes. WorldTest swaps the global services for fakes that record calls
 * into the fixture's log, and owns the world it creates.
 */
#include "support/world_builder.h"

#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/object.h"
#include "scene/state.h"
#include "scene/target.h"
#include "support/temp_dir.h"
#include "platform/strings.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_action.h"
#include "world/trigger_condition.h"
#include "world/trigger_system.h"

// The string is kept in its own heap object owned by strings_, so the returned pointer stays valid
// while strings_ grows, for as long as the generator lives; e.g. Str("act") with next_ at 5 gives
// "act5".
const char* WorldValueGen::Str(const char* prefix) {
  strings_.push_back(std::make_unique<std::string>(std::string(prefix) + std::to_string(next_++)));
  return strings_.back()->c_str();
}

// Shares next_ with Str and Float: after Str("x") took 3, Int returns 1004 and leaves next_ at 5.
int WorldValueGen::Int() { return 1000 + next_++; }
// The .5 fraction keeps every generated float non-integral, e.g. next_ 7 gives 7.5.
float WorldValueGen::Float() { return 0.5f + float(next_++); }

// Writes the item into the slot at index GetSize(), the first one past the current end, and
// returns it so a caller can create, add and fill in one expression.
template <class T>
static T* append(CArray<T*>& list, T* item) {
  *list.At(list.GetSize()) = item;
  return item;
}

CLevel* wbAddLevel(CTriggerSystem& world, const char* name, int enabled) {
  // Top-level levels have no parent level.
  CLevel* l = append(world.levels, new CLevel(name, nullptr));
  l->enabled = enabled;
  return l;
}

CLevel* wbAddSubLevel(CLevel* parent, const char* name, int enabled) {
  // Sets parent as the new level's parent.
  CLevel* l = append(parent->subLevels, new CLevel(name, parent));
  l->enabled = enabled;
  return l;
}

CState* wbAddState(CObject* object, const char* stateName) {
  // The state's other fields, and the object's current state, are left to the caller.
  CState* s = append(object->states, new CState());
  s->name = nameDup(stateName);
  return s;
}

CObject* wbAddObject(CLevel* level, const char* name, const char* stateName, int visible, int objEvent,
                     int hlEvent, int highlightable) {
  CObject* o = append(level->objects, new CObject(nullptr));
  o->name = nameDup(name);
  // Without a state name the object has no states and its current state is not set.
  if (stateName) {
    CState* s = wbAddState(o, stateName);
    s->visible = visible;
    s->objEvent = objEvent;
    s->hlEvent = hlEvent;
    s->highlightable = highlightable;
    // Index 0 is the state just added, since the object was created without states.
    o->currentState = 0;
  }
  // Re-sorted after each add, so the object index stays in step with the objects list.
  level->SortObjectIndex();
  return o;
}

// A bare enabled trigger with no actions; the condition may be null.
static CTrigger* newTrigger(const char* name, CTriggerCondition* condition) {
  CTrigger* t = new CTrigger();
  t->name = nameDup(name);
  t->enabled = 1;
  t->condition = condition;
  return t;
}

CTrigger* wbAddTrigger(CLevel* level, const char* name, CTriggerCondition* condition, bool eventList) {
  CTrigger* t = append(eventList ? level->eventTriggers : level->triggers, newTrigger(name, condition));
  // Both lists are re-sorted whichever one grew.
  level->SortTriggers();
  level->SortEventTriggers();
  return t;
}

CTrigger* wbAddGlobalTrigger(CTriggerSystem& world, const char* name, CTriggerCondition* condition) {
  CTrigger* t = append(world.triggers, newTrigger(name, condition));
  world.SortTriggers();
  return t;
}

CTriggerAction* wbAddAction(CTrigger* trigger, const char* worldVerb, bool elseList) {
  CTriggerAction* a = append(elseList ? trigger->elseActions : trigger->thenActions, new CTriggerAction());
  a->worldVerb = nameDup(worldVerb);
  return a;
}

// For name "T" and needed {2, 5} this adds T_obj0/T_scene0 needing 2 and T_obj1/T_scene1 needing
// 5.
CTarget* wbAddTarget(CTriggerSystem& world, const char* name, int active, std::vector<int> needed) {
  CTarget* t = append(world.targets, new CTarget());
  t->nameKey = nameDup(name);
  t->active = active;
  int i = 0;
  for (int n : needed) {
    CTargetObjectToFindDesc* d = append(t->objects, new CTargetObjectToFindDesc());
    // The scene object's name differs from the counted name, as content may have it.
    std::string objName = std::string(name) + "_obj" + std::to_string(i);
    // i is advanced only here, after objName used it, so both names of one entry share their
    // index.
    std::string sceneName = std::string(name) + "_scene" + std::to_string(i++);
    d->name = nameDup(objName.c_str());
    d->sceneObjectName = nameDup(sceneName.c_str());
    d->needed = n;
  }
  world.SortTargets();
  return t;
}

void wbAddItemDesc(CTriggerSystem& world, const char* name) {
  CInventoryObjectDesc* d = append(world.inventory->descs, new CInventoryObjectDesc());
  d->name = nameDup(name);
  world.inventory->SortDescs();
}

CInventoryObject* wbHoldItem(CTriggerSystem& world, const char* name) {
  CInventoryObject* item = append(world.inventory->items, new CInventoryObject());
  item->name = nameDup(name);
  // The slot is the item's position in the list, 0 for the first item held.
  item->slot = world.inventory->items.GetSize() - 1;
  return item;
}

// Full world.

static void fillAction(CTriggerAction* a, WorldValueGen& g) {
  a->x = g.Float();
  a->y = g.Float();
  // Each string field listed in CTriggerAction::kMemoryOrder gets its own fresh value.
  for (CTriggerAction::StringField f : CTriggerAction::kMemoryOrder) a->*f = nameDup(g.Str("act"));
}

// Fills every string field and five flag fields of one condition node with fresh values; only kind
// comes from the caller.
static CTriggerCondition* fullCondition(WorldValueGen& g, int kind) {
  CTriggerCondition* c = new CTriggerCondition();
  c->kind = kind;
  for (char** s : {&c->tipName, &c->tipState, &c->objectName, &c->stateName, &c->objectRef, &c->carriedItem,
                   &c->targetName, &c->targetState, &c->minigameName, &c->minigameState, &c->levelName,
                   &c->levelState, &c->heldItem}) {
    *s = nameDup(g.Str("cond"));
  }
  c->needsPlasmatronReady = g.Int();
  c->needsStateVisible = g.Int();
  c->needsSecondStateFlag = g.Int();
  c->needsFourthStateFlag = g.Int();
  c->needsStateHighlightable = g.Int();
  return c;
}

static CTrigger* fullTrigger(const char* name, WorldValueGen& g) {
  // Created with no condition; the tree built below replaces it.
  CTrigger* t = newTrigger(name, nullptr);
  t->enabled = 1;
  t->onceOnly = 1;
  t->fireCount = 3;
  t->speakerName = nameDup(g.Str("speaker"));
  t->bubbleKey = nameDup(g.Str("bubble"));
  t->messageKey = nameDup(g.Str("message"));
  // A nested tree: all( leaf, any( not-leaf, leaf ) ).
  CTriggerCondition* root = fullCondition(g, COND_ALL);
  root->AddChild(fullCondition(g, COND_TEST));
  CTriggerCondition* any = root->AddChild(fullCondition(g, COND_ANY));
  any->AddChild(fullCondition(g, COND_NOT));
  any->AddChild(fullCondition(g, COND_TEST));
  t->condition = root;
  // Two then-actions and one else-action, so both lists and the order within a list are exercised.
  for (int i = 0; i < 2; ++i) fillAction(append(t->thenActions, new CTriggerAction()), g);
  fillAction(append(t->elseActions, new CTriggerAction()), g);
  return t;
}

// Sets every field of the state to a fresh generated value except the name, which the caller
// chooses.
static void fullState(CState* s, const char* name, WorldValueGen& g) {
  s->reserved = g.Int();
  s->objEvent = g.Int();
  s->visible = g.Int();
  s->hlEvent = g.Int();
  s->highlightable = g.Int();
  s->pivot.x = g.Float();
  s->pivot.y = g.Float();
  s->straightAlpha = g.Int();
  s->effectName = nameDup(g.Str("effect"));
  s->soundName = nameDup(g.Str("sound"));
  s->spriteFile = nameDup(g.Str("sprite"));
  s->maskFile = nameDup(g.Str("mask"));
  s->frameCount = g.Int();
  s->name = nameDup(name);
  s->textKey = nameDup(g.Str("text"));
  s->bubbleTextKey = nameDup(g.Str("bubble"));
  s->speakerSpriteFile = nameDup(g.Str("speaker"));
  s->messageTextKey = nameDup(g.Str("message"));
  s->mirrorX = g.Int();
  s->mirrorY = g.Int();
  s->basePos.x = g.Float();
  s->basePos.y = g.Float();
  s->targetPos.x = g.Float();
  s->targetPos.y = g.Float();
  s->posDuration = g.Float();
  s->transDuration = g.Float();
  s->transMode = g.Int();
  s->animFrom = g.Float();
  s->animTo = g.Float();
  s->animDuration = g.Float();
  s->opacityFrom = g.Float();
  s->opacityTo = g.Float();
  s->opacityDuration = g.Float();
  s->scaleFrom = g.Float();
  s->scaleTo = g.Float();
  s->scaleDuration = g.Float();
  s->colorFrom = 0x80000000u + uint32_t(g.Int());
  s->colorTo = 0x90000000u + uint32_t(g.Int());
  s->colorDuration = g.Float();
  s->partnerState = nameDup(g.Str("partner"));
  s->clickState = nameDup(g.Str("click"));
  s->reservedName = nameDup(g.Str("reserved"));
  s->dropTarget = nameDup(g.Str("drop"));
  s->flyerSprite = nameDup(g.Str("flyer"));
  s->noHit = g.Int();
  s->mobile = g.Int();
  for (float& f : s->floorLine) f = g.Float();
  for (float& f : s->ceilingLine) f = g.Float();
}

// Gives the object three named states; parentName may be null for an object without a parent.
static CObject* fullObject(CLevel* level, const char* name, const char* parentName, WorldValueGen& g) {
  CObject* o = append(level->objects, new CObject(parentName));
  o->name = nameDup(name);
  o->textKey = nameDup(g.Str("objtext"));
  o->defaultState = nameDup("Idle01");
  fullState(append(o->states, new CState()), "Idle01", g);
  fullState(append(o->states, new CState()), "Idle02", g);
  fullState(append(o->states, new CState()), "Open", g);
  // The run-time current state differs from the default one.
  o->currentState = 2;
  return o;
}

// A level with two triggers, one event trigger and two objects, the second naming the first as
// parent. At depth 0 one sub-level is added and filled at depth 1, so nesting stops after one
// step: "Level_B" gets "Level_B_closeup", whose triggers are "Level_B_closeup_checkA" and so on.
static void fullLevel(CLevel* l, WorldValueGen& g, int depth) {
  l->enabled = 1;
  l->done = 1;
  l->failed = 1;
  l->titleKey = nameDup(g.Str("title"));
  l->hintType = 2;
  l->hintObject = nameDup(g.Str("hintobj"));
  l->hintTarget = nameDup(g.Str("hinttarget"));
  l->hintInvObject = nameDup(g.Str("hintinv"));
  l->hintSeqText = nameDup(g.Str("hintseq"));
  l->hintSeqTrigger = nameDup(g.Str("hintseqtrig"));
  l->hintCost = 7;
  std::string base = l->name;
  append(l->triggers, fullTrigger((base + "_checkA").c_str(), g));
  append(l->triggers, fullTrigger((base + "_checkB").c_str(), g));
  append(l->eventTriggers, fullTrigger((base + "_event").c_str(), g));
  fullObject(l, (base + "_key").c_str(), nullptr, g);
  fullObject(l, (base + "_box").c_str(), (base + "_key").c_str(), g);
  if (depth == 0) {
    CLevel* sub = wbAddSubLevel(l, (base + "_closeup").c_str());
    fullLevel(sub, g, 1);
  }
}

static CMapObject* fullMapObject(CArray<CMapObject*>& list, const char* name, const char* levelName, WorldValueGen& g) {
  CMapObject* o = append(list, new CMapObject());
  o->unlocking = g.Int();
  o->locked = g.Int();
  o->levelName = nameDup(levelName);
  o->name = nameDup(name);
  o->secondSpriteFile = nameDup(g.Str("mapspr2_"));
  o->spriteFile = nameDup(g.Str("mapspr"));
  o->maskFile = nameDup(g.Str("mapmask"));
  o->frameCount = 3;
  o->maskIndex = g.Int();
  o->secondSpriteShown = g.Int();
  o->clickable = g.Int();
  o->x = g.Float();
  o->y = g.Float();
  o->animPeriod = g.Float();
  return o;
}

// Adds a chain of points where each point links only to the next one, and an n x n next-hop table
// laid out row by row by starting point.
static CMapPointList* routeGraph(CMap* map, std::vector<std::pair<float, float>> pts) {
  CMapPointList* g = new CMapPointList();
  int n = int(pts.size());
  for (int i = 0; i < n; ++i) {
    CMapPoint* p = new CMapPoint();
    p->x = pts[size_t(i)].first;
    p->y = pts[size_t(i)].second;
    if (i + 1 < n) p->links.Add(i + 1);
    g->points.Add(p);
  }
  // A chain: the next hop towards a higher index is i + 1, towards a lower one i - 1.
  for (int from = 0; from < n; ++from) {
    // For three points the rows are {-1, 1, 1}, {0, -1, 2} and {1, 1, -1}; -1 marks a point's own
    // cell.
    for (int to = 0; to < n; ++to) g->table.Add(from == to ? -1 : (to > from ? from + 1 : from - 1));
  }
  map->routeGraphs.Add(g);
  return g;
}

// Fills the world with two levels, each with a sub-level, two targets, two global triggers,
// inventory items and descs, and a map with two route graphs and five map objects. Levels are
// added B before A, and descs include Plasmatron, which no held item uses. The world's inventory
// and map are filled in place, not created here.
void wbBuildFullWorld(CTriggerSystem& world, WorldValueGen& g) {
  world.mapEnabled = 0;
  world.plasmatronFilled = 1;
  world.plasmatronReady = 0.75f;

  fullLevel(wbAddLevel(world, "Level_B"), g, 0);
  fullLevel(wbAddLevel(world, "Level_A"), g, 0);

  for (const char* name : {"Target_A", "Target_B"}) {
    CTarget* t = append(world.targets, new CTarget());
    t->active = 1;
    t->singleSlot = 1;
    t->nameKey = nameDup(name);
    t->textKey = nameDup(g.Str("ttext"));
    t->foundEffect = nameDup(g.Str("tfx"));
    t->foundSound = nameDup(g.Str("tsnd"));
    for (int i = 0; i < 2; ++i) {
      CTargetObjectToFindDesc* d = append(t->objects, new CTargetObjectToFindDesc());
      d->sceneObjectName = nameDup(g.Str("scene"));
      d->name = nameDup(g.Str("find"));
      d->textKey = nameDup(g.Str("findtext"));
      d->needed = 3;
      d->found = 2;
      d->doneIconFile = nameDup(g.Str("done"));
      d->iconFile = nameDup(g.Str("icon"));
      d->arrivalEffect = nameDup(g.Str("arrfx"));
      d->arrivalSound = nameDup(g.Str("arrsnd"));
      d->spareSpriteFile = nameDup(g.Str("spare"));
    }
    t->closed = 1;
    t->appearance = g.Float();
    t->appearanceSpeed = g.Float();
    t->panelPos[0] = g.Float();
    t->panelPos[1] = g.Float();
    t->panelDest[0] = g.Float();
    t->panelDest[1] = g.Float();
    t->slideSpeed = g.Float();
    t->slideAccel = g.Float();
    t->slideMaxSpeed = g.Float();
    t->closeEffect = nameDup(g.Str("cfx"));
    t->closeSound = nameDup(g.Str("csnd"));
    t->slotIndex = 4;
  }

  append(world.triggers, fullTrigger("Global_A", g));
  append(world.triggers, fullTrigger("Global_B", g));
  world.currentLevel = 1;

  CInventory* inv = world.inventory;
  for (const char* name : {"Knife", "Rope"}) {
    CInventoryObject* item = append(inv->items, new CInventoryObject());
    item->name = nameDup(name);
    item->hoverObject = nameDup(g.Str("hover"));
    item->textKey = nameDup(g.Str("itemtext"));
    item->count = 2;
    item->icon = nameDup(g.Str("itemicon"));
    item->cursorIcon = nameDup(g.Str("itemcursor"));
    // Knife takes slot 0 and Rope slot 1.
    item->slot = inv->items.GetSize() - 1;
    item->pendingDesc = nameDup(g.Str("pending"));
  }
  for (const char* name : {"Knife", "Plasmatron", "Rope"}) {
    CInventoryObjectDesc* d = append(inv->descs, new CInventoryObjectDesc());
    d->name = nameDup(name);
    d->hoverObject = nameDup(g.Str("dhover"));
    d->textKey = nameDup(g.Str("dtext"));
    d->icon = nameDup(g.Str("dicon"));
    d->cursorIcon = nameDup(g.Str("dcursor"));
  }

  CMap* map = world.map;
  map->pendingLevel = 1;
  map->state = 1;
  map->scrollX = -g.Float();
  map->scrollY = -g.Float();
  routeGraph(map, {{100.0f, 200.0f}, {300.0f, 200.0f}, {500.0f, 260.0f}});
  routeGraph(map, {{50.0f, 50.0f}, {60.0f, 70.0f}});
  map->heroX = 300.0f;
  map->heroY = 200.0f;
  fullMapObject(map->buildings, "Backdrop", nullptr, g);
  fullMapObject(map->buildings, "Station", "Level_A", g);
  fullMapObject(map->buildings, "Harbour", "Level_B", g);
  fullMapObject(map->decorations, "Tree", nullptr, g);
  fullMapObject(map->decorations, "Bird", nullptr, g);

  world.RefreshAfterLoad();
  // The current state names survive the state sort.
  for (CLevel* l : world.levels) {
    // Each top-level level has exactly one sub-level, added by fullLevel at depth 0, so these are
    // all the levels the world has.
    for (CLevel* lv : {l, l->subLevels[0]}) {
      for (CObject* o : lv->objects) o->currentState = o->FindState("Open");
    }
  }
}

// The temporary folder is not made the working folder, and it is removed when the function
// returns, after the bytes are read.
std::vector<unsigned char> wbSaveBytes(CTriggerSystem& world) {
  TempDir dir;
  std::string path = dir.file("test.tsf");
  world.SaveScript(path.c_str());
  std::string bytes = readFile(path);
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// Fixture.

ServiceLog* g_serviceLog = nullptr;

// Keeps the low byte of each UTF-16 unit, which is exact only for ASCII text; null gives an empty
// string.
static std::string narrow(const char16_t* s) {
  std::string out;
  for (; s && *s; ++s) out.push_back(char(*s));
  return out;
}

// Only its address is used, as a non-null effect pointer that the fake deleteEffect ignores.
static int s_fakeEffect;

// The fakes capture nothing and reach this fixture's log through g_serviceLog, which must be set
// before any of them can run.
void WorldTest::SetUp() {
  saved_ = g_WorldServices;
  savedWorld_ = g_TriggerSystem;
  g_TriggerSystem = nullptr;
  g_serviceLog = &log;
  WorldServices s;
  s.executeAction = [](CTriggerSystem*, CTriggerAction* a, CLevel*) {
    g_serviceLog->actions.push_back(a->worldVerb ? a->worldVerb : "");
  };
  s.executeActionOnObject = [](CTriggerSystem*, CTriggerAction* a, CObject* o, CLevel*) {
    g_serviceLog->actions.push_back(std::string(o && o->name ? o->name : "-") + ":" + (a->worldVerb ? a->worldVerb : ""));
  };
  s.showBubbleText = [](CTriggerSystem*, const char* speaker, const char16_t* text) {
    g_serviceLog->bubbles.push_back(std::string(speaker ? speaker : "-") + "|" + narrow(text));
  };
  s.showMessage = [](CTriggerSystem*, const char16_t* text) { g_serviceLog->bubbles.push_back("msg|" + narrow(text)); };
  // The pan is logged with two decimals, e.g. "door@-0.50".
  s.playSound = [](const char* name, float pan) {
    char buf[64];
    strFormat(buf, sizeof buf, "%.2f", double(pan));
    g_serviceLog->sounds.push_back(std::string(name) + "@" + buf);
  };
  s.startScoreEffect = [](int, int amount, float, float) -> CEffect* {
    g_serviceLog->scoreEffects.push_back(amount);
    return reinterpret_cast<CEffect*>(&s_fakeEffect);
  };
  s.deleteEffect = [](CEffect*) {};
  // An empty tipName in the log means no tip, reported as null.
  s.tipName = []() -> const char* { return g_serviceLog->tipName.empty() ? nullptr : g_serviceLog->tipName.c_str(); };
  s.tipShown = []() { return g_serviceLog->tipShown; };
  s.showTip = [](const char* name) { g_serviceLog->tipsShown.push_back(name); };
  s.minigameInfo = [](const CMinigame* m, MinigameInfo* out) {
    // Every minigame pointer passed in is read as a FakeMinigame, so tests must pass only those.
    const FakeMinigame* f = reinterpret_cast<const FakeMinigame*>(m);
    out->identifier = f->identifier;
    out->won = f->won;
    out->closed = f->closed;
  };
  s.deleteMinigame = [](CMinigame*) {};
  g_WorldServices = s;
  // Checks that no world exists and that creating one registers it as g_TriggerSystem.
  ASSERT_EQ(g_TriggerSystem, nullptr);
  world = new CTriggerSystem();
  ASSERT_EQ(g_TriggerSystem, world);
  world->soundOn = 1;
}

void WorldTest::TearDown() {
  // The world is deleted while the fakes are still installed, and deleting it is expected to clear
  // g_TriggerSystem before the saved world goes back.
  delete world;
  EXPECT_EQ(g_TriggerSystem, nullptr);
  g_TriggerSystem = savedWorld_;
  g_WorldServices = saved_;
  g_serviceLog = nullptr;
}
