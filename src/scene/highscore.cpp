/*
 * Keeps the ten-place high-score table in the scores store. At the end of a game the world's level
 * scores are summed, the table is read, the current player's total is inserted at its rank, and
 * the table is written back. Each place keeps its own pair of keys in one section, and the read,
 * insert, write order lets the insert rank against every stored entry.
 */
#include "scene/highscore.h"

#include <cstdint>
#include <cstring>

#include "platform/settings.h"
#include "platform/strings.h"
#include "scene/map.h"
#include "world/trigger_system.h"

namespace {

constexpr const char* kSection = "default";

// Keys for a 1-based place: place 3 gives "name_3" and "scores_3". 32 bytes fit every place up to
// 10.
void placeKeys(int place, char* nameKey, char* scoreKey) {
  strFormat(nameKey, 32, "name_%d", place);
  strFormat(scoreKey, 32, "scores_%d", place);
}

}  // namespace

void highScoreRead(HighScoreEntry (&table)[HIGHSCORE_PLACES]) {
  for (int i = 0; i < HIGHSCORE_PLACES; ++i) {
    char nameKey[32], scoreKey[32];
    placeKeys(i + 1, nameKey, scoreKey);
    // The entry is reset before reading, so a place the store does not fill keeps an empty name
    // and a score of 0.
    table[i] = HighScoreEntry();
    scoresGetString(kSection, nameKey, table[i].name, HIGHSCORE_NAME_SIZE);
    table[i].score = 0;
    scoresGetInt(kSection, scoreKey, &table[i].score);
  }
}

void highScoreWrite(const HighScoreEntry (&table)[HIGHSCORE_PLACES]) {
  for (int i = 0; i < HIGHSCORE_PLACES; ++i) {
    if (!table[i].name[0]) continue;
    char nameKey[32], scoreKey[32];
    placeKeys(i + 1, nameKey, scoreKey);
    scoresSetString(kSection, nameKey, table[i].name);
    scoresSetInt(kSection, scoreKey, table[i].score);
  }
}

int highScoreInsert(HighScoreEntry (&table)[HIGHSCORE_PLACES], const char* name, int total) {
  if (total <= 0) return -1;
  int place = -1;
  for (int i = 0; i < HIGHSCORE_PLACES; ++i) {
    // The test is "at most", so a tie ranks above the older entry. With stored scores 500, 300,
    // 300, a total of 300 takes place 1 (0-based).
    if (!table[i].name[0] || table[i].score <= total) {
      place = i;
      break;
    }
  }
  if (place < 0) return -1;
  // Shifting from the bottom up copies each entry before it is overwritten. The old tenth entry is
  // lost.
  for (int i = HIGHSCORE_PLACES - 1; i > place; --i) table[i] = table[i - 1];
  table[place] = HighScoreEntry();
  if (name) strCopyN(table[place].name, name, HIGHSCORE_NAME_SIZE);
  table[place].score = total;
  return place;
}

void CMap::UpdateHighScores() {
  // Reset first, so callers see total 0 and place -1 only being replaced by a real result.
  endOfGame = 1;
  totalScore = 0;
  highScorePlace = -1;
  if (CTriggerSystem* world = g_TriggerSystem) {
    // Deviation: summed wide so that extreme level scores cannot overflow.
    int64_t sum = 0;
    for (int32_t s : world->levelScores) sum += s;
    if (sum > INT32_MAX) sum = INT32_MAX;
    if (sum < INT32_MIN) sum = INT32_MIN;
    totalScore = int32_t(sum);
  }
  char player[HIGHSCORE_NAME_SIZE] = {};
  gameIniGetString("main", "cur_player", player, sizeof(player));
  HighScoreEntry table[HIGHSCORE_PLACES];
  highScoreRead(table);
  highScorePlace = highScoreInsert(table, player, totalScore);
  highScoreWrite(table);
}
