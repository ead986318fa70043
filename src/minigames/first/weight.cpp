/*
 * Runs the balance puzzle. Eight objects start in a row along the bottom. A click lifts one, and
 * the next click either swaps it with an object already on a pan, puts it on a free pan place, or
 * sends it back to its row slot. Each frame AfterStage sums the pans and moves the needle towards
 * that sum. It declares the win once sum and needle are both zero with every object on a pan. Play
 * only holds the win, and Draw turns the needle sprite by NeedleAngle.
 */
#include "minigames/first/weight.h"

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/rand_seed.h"

static const char* const kWeightFiles[11] = {
    "data\\l3\\minigame02\\3_mg_BALANCE_back.jpg",
    "data\\l15\\minigame1\\bottom.tga",
    "data\\l3\\minigame02\\3_mg_BALANCE_arrow.tga",
    "data\\l3\\minigame01\\anchor.tga",
    "data\\l3\\minigame01\\ball.tga",
    "data\\l3\\minigame01\\flowers.tga",
    "data\\l3\\minigame01\\globe.tga",
    "data\\l3\\minigame01\\record.tga",
    "data\\l3\\minigame01\\ring.tga",
    "data\\l3\\minigame01\\teapot.tga",
    "data\\l3\\minigame01\\telephone.tga",
};

// Weight per kind, and the pan place each kind takes in Solve. Places 0..3 receive kinds 1, 2, 6
// and 7 (4 + 7 + 4 + 9 = 24) and places 4..7 kinds 0, 3, 4 and 5 (15 + 6 + 2 + 1 = 24), so the
// pans balance.
static const float kWeights[8] = {15, 4, 7, 6, 2, 1, 4, 9};
static const int kSolution[8] = {7, 0, 1, 6, 5, 4, 2, 3};
// Places 0..3 are one pan and 4..7 the other; entry 8 is the needle pivot (326, 122), matching
// Draw's rotation point, and PlaceAt stops before it.
static const float kPlacePoints[9][2] = {{88, 289},  {177, 289}, {88, 376},  {177, 376}, {403, 289},
                                         {492, 289}, {403, 376}, {492, 376}, {326, 122}};

CMinigameWeight::CMinigameWeight(const char* id) : CStagedMinigame(id) {
  rulesKey = "LEVEL03_MINIGAME02_RULES";
  hintNameKey = "LEVEL03_MINIGAME02_HINT_NAME";
  winSound = "mg03_2_arrow_zero";
  winTimerKept = 1;
}

CMinigameWeight::~CMinigameWeight() {
  Clear();
  elements.Free();
  places.Free();
  sprites.Free();
}

// Half-open 70-pixel box from its top-left corner, so boxes that touch do not both claim the
// shared edge.
static bool InBox(float x, float y, int px, int py) {
  float fx = float(px), fy = float(py);
  return x <= fx && fx < x + CMinigameWeight::kBox && y <= fy && fy < y + CMinigameWeight::kBox;
}

// The lowest index wins where boxes overlap.
int CMinigameWeight::ElementAt(int px, int py, bool placedOnly) const {
  for (int i = 0; i < elements.GetSize(); ++i) {
    const CMinigameWeightElement* e = elements[i];
    if (placedOnly && e->place < 0) continue;
    if (InBox(e->x, e->y, px, py)) return i;
  }
  return -1;
}

int CMinigameWeight::PlaceAt(int px, int py) const {
  int n = places.GetSize() < kPlaces ? places.GetSize() : kPlaces;
  for (int i = 0; i < n; ++i)
    if (InBox(places[i].x, places[i].y, px, py)) return i;
  return -1;
}

// Maps the needle value linearly so that 30 units give about 2.339 radians; the clamp stops the
// turn there, so any imbalance beyond 30 either way looks the same.
float CMinigameWeight::NeedleAngle() const {
  float angle = needle / 30.0f * 3.1415f * 0.7444444f;
  if (angle < -2.3386722f) angle = -2.3386722f;
  if (angle > 2.3386722f) angle = 2.3386722f;
  return angle;
}

// Puts each object on its solution place without setting won; AfterStage then finds the pans
// balanced and wins once the needle has moved back to zero.
void CMinigameWeight::Solve() {
  if (state != kPlaying || won) return;
  hovered = held = -1;
  for (CMinigameWeightElement* e : elements) {
    if (e->kind < 0 || e->kind >= 8 || kSolution[e->kind] >= places.GetSize()) continue;
    e->place = kSolution[e->kind];
    e->x = places[e->place].x;
    e->y = places[e->place].y;
  }
}

int CMinigameWeight::OnKeyDown(uint32_t, uint32_t pos) {
  CheckWinEffectDone();
  hovered = -1;
  if (state != kPlaying || won) return 1;
  int px = mgPosX(pos), py = mgPosY(pos);
  if (held < 0) {
    int i = ElementAt(px, py, false);
    if (i >= 0) {
      hovered = held = i;
      elements[i]->place = -1;
      // The 35-pixel offset centres the 70-pixel box on the cursor.
      elements[i]->x = float(px) - 35.0f;
      elements[i]->y = float(py) - 35.0f;
      mgPlaySoundPos("mg02_1_food_pickup", float(px), float(py));
    }
    return 1;
  }
  CMinigameWeightElement* h = elements[held];
  // The held object is taken off the pans first, so the placed-only search below cannot find the
  // object itself. Its row slot is the fallback position, e.g. kind 3 at x 259.
  h->place = -1;
  h->x = 49.0f + 70.0f * float(h->kind);
  h->y = 522.0f;
  // Clicking an object on a pan swaps: the held one takes its place and position, and the clicked
  // one is lifted and becomes held.
  int e = ElementAt(px, py, true);
  if (e >= 0) {
    CMinigameWeightElement* other = elements[e];
    h->place = other->place;
    h->x = other->x;
    h->y = other->y;
    other->place = -1;
    other->x = float(px) - 35.0f;
    other->y = float(py) - 35.0f;
    hovered = held = e;
    mgPlaySoundPos("mg02_1_food_pickup", float(px), float(py));
    return 1;
  }
  int place = PlaceAt(px, py);
  if (place >= 0) {
    bool taken = false;
    // A place is free when no other object lies on it; a taken place leaves the held object at its
    // row slot.
    for (const CMinigameWeightElement* o : elements) taken = taken || (o != h && o->place == place);
    if (!taken) {
      h->place = place;
      h->x = places[place].x;
      h->y = places[place].y;
      mgPlaySoundPos("mg03_2_weigh", h->x + 35.0f, h->y);
    }
  }
  // The drop sound plays only when the object ends up back in the row.
  if (h->place < 0) mgPlaySoundPos("mg02_1_food_drop", h->x + 35.0f, h->y);
  held = -1;
  return 1;
}

int CMinigameWeight::OnMouseMove(uint32_t, uint32_t pos) {
  hovered = -1;
  if (state != kPlaying || won) return 1;
  int px = mgPosX(pos), py = mgPosY(pos);
  if (held < 0) {
    hovered = ElementAt(px, py, false);
  } else {
    elements[held]->x = float(px) - 35.0f;
    elements[held]->y = float(py) - 35.0f;
  }
  return 1;
}

void CMinigameWeight::BeforeStage(float dt) {
  pulse += dt;
  if (pulse >= 1.0f) pulse -= 1.0f;
}

// Recomputes the sum each frame: places 0..3 subtract their weights and places 4..7 add them. The
// needle moves towards the sum at 5 units per second, e.g. 0.8 seconds from 0 to 4. The start
// sound needs the previous frame's sum to equal the needle, so it plays only on the first frame of
// a movement.
void CMinigameWeight::AfterStage(float dt) {
  if (state != kPlaying) return;
  float previous = balance;
  balance = balanceOffset;
  int unplaced = 0;
  for (const CMinigameWeightElement* e : elements) {
    if (e->place < 0) {
      ++unplaced;
    } else if (e->place < 4) {
      balance -= e->weight;
    } else if (e->place < kPlaces) {
      balance += e->weight;
    }
  }
  if (balance > needle) {
    if (previous == needle) mgPlaySound("mg03_2_arrow_start");
    needle += 5.0f * dt;
    if (needle >= balance) {
      needle = balance;
      mgPlaySound("mg03_2_arrow_stop");
    }
  } else if (balance < needle) {
    if (previous == needle) mgPlaySound("mg03_2_arrow_start");
    needle -= 5.0f * dt;
    if (needle <= balance) {
      needle = balance;
      mgPlaySound("mg03_2_arrow_stop");
    }
  }
  // Exact float comparison works here: the needle is snapped to the sum at the end of a move, and
  // the weights are small whole numbers that add exactly.
  if (!won && balance == 0.0f && needle == 0.0f && unplaced == 0) {
    winTimer = 0.0f;
    won = 1;
    Win();
    mgPlaySound(winSound);
  }
}

void CMinigameWeight::Play(float dt) {
  HoldWin(dt, 2.0f);
}

// Objects are drawn in index order with the held one last and fully glowing. Hover glow follows
// the pulse triangle, and after the win every object glows along a triangle over the first 2
// seconds of winTimer.
int CMinigameWeight::Draw(float alpha) {
  float a = fade * alpha;
  if (a > 0.0f) {
    uint32_t white = mgWhite(a);
    mgDrawOwn(MG_BLEND, mgSprite(sprites, 0), 0, 0, white);
    if (CSprite* s = mgSprite(sprites, 1)) mgDrawOwn(MG_BLEND, s, 0, 600 - s->height, white);
    if (CSprite* s = mgSprite(sprites, 2)) {
      // The needle sprite is rotated about the pivot at (326, 122), the same point as the ninth
      // place.
      grDrawRotated(MG_BLEND, 326, 122, s->width, s->height, s, 0, 0, s->width, s->height, white, 0, NeedleAngle());
    }
    float p = mgTriangle(pulse);
    for (int i = 0; i < elements.GetSize(); ++i) {
      if (i == held) continue;
      const CMinigameWeightElement* e = elements[i];
      CSprite* s = mgSprite(sprites, e->kind + 3);
      int x = int(e->x), y = int(e->y);
      mgDrawOwn(MG_BLEND, s, x, y, white);
      if (i == hovered) mgDrawOwn(MG_ADD, s, x, y, mgGlow(255.0f * a * p));
      if (winTimer > 0.0f && winTimer < 2.0f) mgDrawOwn(MG_ADD, s, x, y, mgGlow(255.0f * a * mgTriangle(winTimer * 0.5f)));
    }
    if (held >= 0 && held < elements.GetSize()) {
      const CMinigameWeightElement* e = elements[held];
      CSprite* s = mgSprite(sprites, e->kind + 3);
      mgDrawOwn(MG_BLEND, s, int(e->x), int(e->y), white);
      mgDrawOwn(MG_ADD, s, int(e->x), int(e->y), mgGlow(255.0f * a));
    }
  }
  DrawEffect(a);
  return 1;
}

void CMinigameWeight::DeleteElements() {
  for (CMinigameWeightElement* e : elements) delete e;
  elements.Free();
}

void CMinigameWeight::Clear() {
  ReleaseSprites();
  DeleteElements();
}

// Rebuilds all eight objects at their row slots with the table weights and resets the needle, the
// sum and the zero offset that AfterStage adds to every sum.
int CMinigameWeight::Load() {
  randSeedAFromClock();
  pulse = 0.0f;
  winTimer = 0.0f;
  DeleteElements();
  mgLoadSprites(sprites, kWeightFiles, 11);
  places.SetSize(9);
  for (int i = 0; i < 9; ++i) places[i] = Point2f(kPlacePoints[i][0], kPlacePoints[i][1]);
  balanceOffset = needle = balance = 0.0f;
  hovered = held = -1;
  elements.SetSize(8);
  for (int k = 0; k < 8; ++k) {
    CMinigameWeightElement* e = new CMinigameWeightElement();
    e->kind = k;
    e->weight = kWeights[k];
    e->x = 49.0f + 70.0f * float(k);
    e->y = 522.0f;
    elements[k] = e;
  }
  return 1;
}

int CMinigameWeight::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}
