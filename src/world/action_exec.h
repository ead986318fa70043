// The action executors that the world installs as its executeAction services.
#pragma once

class CTriggerSystem;
class CTriggerAction;
class CLevel;
class CObject;

// Runs every filled section of an action for the level whose trigger fired (null: global).
void worldExecuteAction(CTriggerSystem* world, CTriggerAction* action, CLevel* level);
// The same for an explicit scene object (either may be null).
void worldExecuteActionOnObject(CTriggerSystem* world, CTriggerAction* action, CObject* object, CLevel* level);
// Installs the two executors as the world services executeAction and executeActionOnObject,
// through which CTriggerSystem::ExecuteAction and ExecuteActionOnObject reach them
// (called by worldInstallActionServices).
void worldInstallActionExecutors();
