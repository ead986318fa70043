/*
 * Defines the one service table; every pointer starts empty until a subsystem installs it.
 */
#include "world/world_services.h"

WorldServices g_WorldServices;
