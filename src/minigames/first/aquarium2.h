// The letters aquarium: the magnet-rod aquarium with five letter tiles and seven piranhas.
#pragma once

#include "minigames/first/aquarium.h"

class CMiniGameAquarium2 : public CMiniGameAquarium {
 public:
  explicit CMiniGameAquarium2(const char* identifier);

  void Build() override;
};
