// The second laboratory lock board (the zoo alarm).
#pragma once

#include "minigames/first/laboratory_lock.h"

class CMinigameLaboratoryLock2 : public CMinigameLaboratoryLock {
 public:
  explicit CMinigameLaboratoryLock2(const char* identifier);
};
