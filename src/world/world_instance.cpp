#include "world/trigger_system.h"

// The game's one world. Constructed before the program entry, it becomes the current world;
// the application shell refers to it by name so the linker keeps it.
CTriggerSystem g_World;
