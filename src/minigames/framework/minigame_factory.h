// Builds minigames from the identifiers the level data names them by.
#pragma once

class CMinigame;

// A new minigame for the identifier (exact bytes), with its music set, skip delay 20 and
// loaded; null for a null or empty identifier. An identifier that matches no row (or whose
// row builds nothing) gives the placeholder picture (g_CreateFakeMinigame; null only while no
// batch provides it); one that matches no row is named in the log, once per identifier.
// The caller owns it.
CMinigame* CreateMinigame(const char* identifier);

// One row of the factory table: the identifier, the constructor, the custom track (null keeps
// the class's) and the music type while playing (-1 keeps the class's).
struct MinigameFactoryEntry {
  const char* identifier;
  CMinigame* (*construct)(const char* identifier);
  const char* trackName;
  int playMusicType;
  int noTrack;
};

// The constructor of a row: a new T for the identifier.
template <class T>
CMinigame* minigameConstruct(const char* identifier) {
  return new T(identifier);
}

// Adds rows to the table (tried in registration order after the rows added before); the
// minigame batches call it from their registration functions. Null entries are ignored.
void minigameRegister(const MinigameFactoryEntry* entries, int count);
// Removes every registered row and forgets the unknown identifiers already logged (tests).
void minigameClearRegistry();

// The placeholder picture built for an identifier that matches no row (null until a batch
// provides it; the factory then answers null).
extern CMinigame* (*g_CreateFakeMinigame)(const char* identifier);
// The replacement game of a skipped minigame, built by the level with the skipped identifier
// (null until a batch provides it).
extern CMinigame* (*g_CreateChangeMinigame)(const char* identifier);
