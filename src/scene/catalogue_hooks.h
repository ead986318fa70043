// The scene's part of the world's catalogue (re)load: the sprites of the scene records, level
// activation and the levels' start texts.
#pragma once

// Installs the scene's catalogue hooks into the world (g_CatalogueHooks).
void sceneInstallCatalogueHooks();
