// Builds worlds of the design data in memory for the world and scene tests: small pieces for
// table tests, and a full world with every record kind, every string field and every
// run-time field set to distinct values.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "world/trigger_system.h"
#include "world/world_services.h"

class CTriggerSystem;
class CLevel;
class CObject;
class CState;
class CTrigger;
class CTriggerAction;
class CTriggerCondition;
class CTarget;
class CInventoryObject;

// Distinct values for every field, so a field read into the wrong place shows.
class WorldValueGen {
 public:
  // "<prefix><n>" with a fresh n each call.
  const char* Str(const char* prefix = "s");
  int Int();
  float Float();

 private:
  std::vector<std::unique_ptr<std::string>> strings_;
  int next_ = 1;
};

// Small pieces (names are copied; null leaves a field absent).
CLevel* wbAddLevel(CTriggerSystem& world, const char* name, int enabled = 1);
CLevel* wbAddSubLevel(CLevel* parent, const char* name, int enabled = 1);
// An object with one state of that name (visible, objEvent, hlEvent and highlightable as
// given) made current.
CObject* wbAddObject(CLevel* level, const char* name, const char* stateName, int visible = 1,
                     int objEvent = 1, int hlEvent = 1, int highlightable = 1);
CState* wbAddState(CObject* object, const char* stateName);
CTrigger* wbAddTrigger(CLevel* level, const char* name, CTriggerCondition* condition, bool eventList = false);
CTrigger* wbAddGlobalTrigger(CTriggerSystem& world, const char* name, CTriggerCondition* condition);
CTriggerAction* wbAddAction(CTrigger* trigger, const char* worldVerb, bool elseList = false);
CTarget* wbAddTarget(CTriggerSystem& world, const char* name, int active, std::vector<int> needed);
void wbAddItemDesc(CTriggerSystem& world, const char* name);
CInventoryObject* wbHoldItem(CTriggerSystem& world, const char* name);

// A world with every record kind: two levels (one with a sub-level), objects with several
// states, triggers of both lists with nested conditions and actions, targets, global
// triggers, held items, descriptions (one "Plasmatron") and a map with two route graphs,
// buildings and decorations. All strings set; run-time fields set to non-default values;
// lists sorted so a save, load and save again gives the same bytes.
void wbBuildFullWorld(CTriggerSystem& world, WorldValueGen& gen);

// The design file bytes of a world (SaveScript into a temporary file).
std::vector<unsigned char> wbSaveBytes(CTriggerSystem& world);

// Fixture of the world and scene tests: a fresh current world and recording world services.


struct ServiceLog {
  std::vector<std::string> actions;  // worldVerb of each executed action ("<object>:" prefix on objects)
  std::vector<std::string> sounds;   // "name@pan"
  std::vector<std::string> bubbles;
  std::vector<std::string> tipsShown;
  std::vector<int> scoreEffects;     // amounts
  std::string tipName;
  int tipShown = 0;
};

extern ServiceLog* g_serviceLog;

// Installs recording services and makes a new world the current one.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ServiceLog log;
  CTriggerSystem* world = nullptr;

 private:
  WorldServices saved_;
  CTriggerSystem* savedWorld_ = nullptr;  // the program's static world when it is linked in
};

// A fake minigame for the conditions' minigame option.
struct FakeMinigame {
  const char* identifier = nullptr;
  int won = 0;
  int closed = 0;
};
inline CMinigame* asMinigame(FakeMinigame* m) { return reinterpret_cast<CMinigame*>(m); }
