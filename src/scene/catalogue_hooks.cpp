#include "scene/catalogue_hooks.h"

#include "scene/bubble.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/target.h"
#include "world/catalogues.h"
#include "world/trigger_system.h"

namespace {

// The sprites that are not loaded yet: the Plasmatron item, the map, the inventory items,
// the queued text bubbles' speakers and the targets' objects to find. Each loader skips
// what it holds already.
void loadSceneSprites(CTriggerSystem* w) {
  if (w->plasmatronItem) w->plasmatronItem->LoadSprites();
  if (w->map) w->map->LoadSprites();
  if (w->inventory) {
    for (CInventoryObject* item : w->inventory->items) {
      if (item) item->LoadSprites();
    }
  }
  for (CBubbleText* b : w->bubbles) {
    if (b) b->LoadSprite();
  }
  for (CTarget* t : w->targets) {
    if (t) t->LoadSprites();
  }
}

}  // namespace

void sceneInstallCatalogueHooks() {
  g_CatalogueHooks.loadSceneSprites = loadSceneSprites;
  g_CatalogueHooks.activateLevel = [](CLevel* l) { l->Activate(); };
  g_CatalogueHooks.loadLevelStartTexts = [](CLevel* l) { l->LoadStartTexts(); };
}
