#include "minigames/register_all.h"

#include "minigames/framework/minigame_factory.h"

void minigamesRegisterAll() {
  static bool done = false;
  if (done) return;
  done = true;
  // The factory tries rows in registration order; identifiers never repeat across batches.
  minigamesRegisterJigsaw();
  minigamesRegisterFirstBatch();
  minigamesRegisterSecondBatch();
  minigamesRegisterLateBatch();
}
