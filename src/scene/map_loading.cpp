// Kept apart from the map's play code: only the game, not every user of the scene library,
// links the application's screen stack.
#include "app/app_root.h"
#include "scene/loading_screen.h"
#include "scene/map.h"

void MapInstallLoadingScreen() {
  CMap::s_pushLoadingScreen = [] { UIAppRootPushScreen(new UILevelLoadingScreen()); };
}
