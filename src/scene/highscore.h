// The ten-place high-score table of scores.ini, section "default", keys "name_%d" and
// "scores_%d" for places 1 to 10.
#pragma once

constexpr int HIGHSCORE_PLACES = 10;
constexpr int HIGHSCORE_NAME_SIZE = 256;

struct HighScoreEntry {
  char name[HIGHSCORE_NAME_SIZE] = {};
  int score = 0;
};

void highScoreRead(HighScoreEntry (&table)[HIGHSCORE_PLACES]);
// Writes every entry with a name; entries without a name leave their keys as they are.
void highScoreWrite(const HighScoreEntry (&table)[HIGHSCORE_PLACES]);
// Enters (name, total) into the table: the first place whose name is empty or whose score is
// at most the total; the later entries move down and the tenth drops out. Returns the 0-based
// place, -1 for none (always for a total of 0 or less).
int highScoreInsert(HighScoreEntry (&table)[HIGHSCORE_PLACES], const char* name, int total);
