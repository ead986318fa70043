// Menu effects: twinkling stars that decorate the menu frames, kept in a list the menu
// updates with its dt and draws over its frame.
#pragma once

#include "platform/array.h"

struct CSprite;

class cMenuFx {
 public:
  virtual ~cMenuFx() = default;
  virtual void Draw() {}
  virtual void Update(int) {}
};

// A star playing a 10-frame rotating animation at a fixed point, scaled a little differently
// each time, then waiting 2 to 6 s before it plays again.
class cMenuFx_Star : public cMenuFx {
 public:
  cMenuFx_Star(int x, int y);
  ~cMenuFx_Star() override;
  void Draw() override;
  void Update(int dt) override;

  CSprite* sprite = nullptr;
  int wait = 0;
  int time = 0;
  int x = 0, y = 0;
  float scale = 1.0f;
};

class cMenuFxList {
 public:
  cMenuFxList() = default;
  ~cMenuFxList() { Clear(); }
  cMenuFxList(const cMenuFxList&) = delete;
  cMenuFxList& operator=(const cMenuFxList&) = delete;

  void AddEffect(cMenuFx* effect);
  void UpdateAll(int dt);
  void DrawAll();
  void Clear();

  TArray<cMenuFx*> effects;
};

// A new list of four stars at the given points (x0, y0, x1, y1, ...).
cMenuFxList* appMakeStars(const int (&points)[8]);
