/*
 * Keeps the factory table in a function-local static vector, so batches can register rows at any
 * time before lookup. Minigames are built by a linear first-match search on the identifier. The
 * matched row's track, music type and noTrack flag override the defaults of the class it builds. A
 * miss, or a row that builds nothing, falls back to the placeholder constructor.
 */
#include "minigames/framework/minigame_factory.h"

#include <set>
#include <string>
#include <vector>

#include "minigames/framework/minigame.h"
#include "platform/log.h"
#include "world/names.h"

CMinigame* (*g_CreateFakeMinigame)(const char* identifier) = nullptr;
CMinigame* (*g_CreateChangeMinigame)(const char* identifier) = nullptr;

static std::vector<MinigameFactoryEntry>& registry() {
  static std::vector<MinigameFactoryEntry> rows;
  return rows;
}

void minigameRegister(const MinigameFactoryEntry* entries, int count) {
  if (!entries) return;
  for (int i = 0; i < count; ++i) {
    // Rows without an identifier or a constructor are dropped. Duplicate identifiers are kept, but
    // only the earliest is ever reached.
    if (entries[i].identifier && entries[i].construct) registry().push_back(entries[i]);
  }
}

// The unknown identifiers already named in the log.
static std::set<std::string>& reportedUnknown() {
  static std::set<std::string> names;
  return names;
}

void minigameClearRegistry() {
  registry().clear();
  reportedUnknown().clear();
}

CMinigame* CreateMinigame(const char* identifier) {
  if (nameEmpty(identifier)) return nullptr;
  CMinigame* game = nullptr;
  bool known = false;
  for (const MinigameFactoryEntry& row : registry()) {
    if (nameCmp(row.identifier, identifier) != 0) continue;
    known = true;
    game = row.construct(identifier);
    if (game) {
      if (row.trackName) game->trackName = row.trackName;
      if (row.playMusicType >= 0) game->playMusicType = row.playMusicType;
      if (row.noTrack) game->noTrack = 1;
    }
    // The search stops at the first match even when construct returned null, so later rows with
    // the same identifier are never tried.
    break;
  }
  // A misspelt identifier in the level data shows the placeholder; the log names it once.
  if (!known && reportedUnknown().insert(identifier).second)
    logPrintf("Minigame \"%s\": no minigame has this identifier, the placeholder picture stands in\n", identifier);
  if (!game && g_CreateFakeMinigame) game = g_CreateFakeMinigame(identifier);
  if (!game) return nullptr;
  // Setting skipDelay after construction overrides any value the constructor chose, and it applies
  // to the placeholder too.
  game->skipDelay = 20;
  game->Load();
  return game;
}
