/*
 * Runs a place-the-objects game: eight objects wait as icons in the bottom panel, a click picks
 * one up, and a click near its target starts it fading into the scene. Load copies timings and
 * text keys and calls LoadObjects to build the records from the layout record. OnKeyDown moves
 * each object between panel, carried and placing; Update turns placing into placed, runs each
 * icon's hint fade and steps the game from fade-in through play and win to fade-out. The field
 * carried, shared by all methods, holds the index following the cursor or -1. Start must follow
 * Load, since Update never leaves the idle state.
 */
#include "minigames/second/magnate_office.h"

#include <cmath>
#include <string>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"

namespace {

// No names are given, so LoadObjects builds the obj_N, icon_N and hint_N file names; the first
// coordinate table is where each object is drawn, the second the point the cursor must come within
// 35 pixels of.
const PlaceObjectsLayout kOffice = {
    "data/l9_2/minigame2/",
    "LEVEL09_2_MINIGAME02_RULES",
    "LEVEL09_2_MINIGAME02_HINT_NAME",
    35.0f,
    {},
    {{591, 254}, {431, 303}, {225, 286}, {552, 120}, {15, 282}, {188, 282}, {35, 182}, {604, 9}},
    {{609, 269}, {445, 337}, {254, 293}, {583, 166}, {45, 390}, {200, 434}, {48, 190}, {611, 49}},
};

// Named files such as rope_ico.tga, and a wider snap of 45 pixels.
const PlaceObjectsLayout kSeaWolf = {
    "data/l6/minigame2/",
    "LEVEL06_MINIGAME02_RULES",
    "LEVEL06_MINIGAME02_HINT_NAME",
    45.0f,
    {"rope", "rudder", "bell", "ring_buoy", "anchor", "lantern", "tube", "cap"},
    {{106, 408}, {195, 184}, {135, 26}, {568, 210}, {574, 282}, {128, 256}, {506, 121}, {515, 115}},
    {{237, 445}, {250, 285}, {160, 50}, {624, 244}, {618, 384}, {180, 370}, {519, 181}, {547, 138}},
};


}  // namespace

CMinigameMagnateOffice::CMinigameMagnateOffice(const char* id) : CMinigame(id), layout(&kOffice) {}

// The base constructor set the office layout; this one replaces it before any Load reads it.
CMinigameSeaWolfExamination::CMinigameSeaWolfExamination(const char* id) : CMinigameMagnateOffice(id) {
  layout = &kSeaWolf;
}

CMinigameMagnateOffice::~CMinigameMagnateOffice() {
  ReleaseSprites();
  objects.Free();
}

// Uses the cursor stored by OnMouseMove, with inclusive edges of an iconBox square. Icons stand 70
// apart, so neighbouring boxes share an edge: x = 120 hits both icon 0 (50..120) and icon 1, and
// callers looping upward take icon 0.
bool CMinigameMagnateOffice::IconHit(int k) const {
  const PlaceObjectDesc& o = objects[k];
  return o.iconX <= cursorX && cursorX <= o.iconX + iconBox && o.iconY <= cursorY && cursorY <= o.iconY + iconBox;
}

// Objects go to placing rather than placed, so they fade in; Update then marks them placed and
// wins once the state is playing.
void CMinigameMagnateOffice::Solve() {
  for (int k = 0; k < objects.count; ++k) objects[k].state = PlaceObjectDesc::kPlacing;
  carried = -1;
}

void CMinigameMagnateOffice::Start() {
  state = kFadingIn;
  stateTimer = 0.0f;
}

// Closing also marks the game won.
void CMinigameMagnateOffice::Close() {
  active = 0;
  closed = 1;
  won = 1;
}

int CMinigameMagnateOffice::OnMouseMove(uint32_t, uint32_t pos) {
  cursorX = mgPosX(pos);
  cursorY = mgPosY(pos);
  return 0;
}

// Any key acts, not only the left button. After a right press returns the carried object, the loop
// runs with nothing carried, so the same press can pick up the icon under the cursor.
int CMinigameMagnateOffice::OnKeyDown(uint32_t key, uint32_t) {
  CheckWinEffectDone();
  float cx = float(cursorX), cy = float(cursorY);
  if (key == UI_KEY_MOUSE_RIGHT && carried >= 0) {
    objects[carried].state = PlaceObjectDesc::kInPanel;
    carried = -1;
  }
  for (int k = 0; k < objects.count; ++k) {
    PlaceObjectDesc& o = objects[k];
    if (carried < 0) {
      if (o.state == PlaceObjectDesc::kInPanel && IconHit(k)) {
        mgPlaySoundPos("inventory_pickup", cx, cy);
        o.state = PlaceObjectDesc::kCarried;
        carried = k;
        return 0;
      }
    } else if (carried == k) {
      // The distance is truncated before the test: dx = 24, dy = 25 gives sqrt(1201) = 34.66, so
      // 34, within a snap of 35.
      int dx = cursorX - o.targetX, dy = cursorY - o.targetY;
      int d = int(sqrtf(float(dx * dx + dy * dy)));
      if (float(d) <= snapDistance) {
        mgPlaySoundPos("object_found", cx, cy);
        o.state = PlaceObjectDesc::kPlacing;
        o.placingTimer = 0.0f;
        carried = -1;
      } else if (cursorY >= 501) {
        mgPlaySoundPos("inventory_drop", cx, cy);
        o.state = PlaceObjectDesc::kInPanel;
        carried = -1;
      }
      return 0;
    }
  }
  return 0;
}

int CMinigameMagnateOffice::Update(float dt) {
  UpdateEffect(dt);
  // An empty object list never counts as all placed, and the win fires only while playing, so
  // objects placed during the fade-in wait for it.
  bool all = objects.count > 0;
  for (int k = 0; k < objects.count; ++k) all = all && objects[k].state == PlaceObjectDesc::kPlaced;
  if (all && state == kPlaying) {
    Win();
    stateTimer = 0.0f;
    state = kWon;
  }
  stateTimer += dt;
  if (state == kFadingIn && stateTimer >= fadeInTime) {
    stateTimer = 0.0f;
    state = kPlaying;
    ShowRules();
  } else if (state == kWon && stateTimer >= winTime) {
    stateTimer = 0.0f;
    state = kFadingOut;
  } else if (state == kFadingOut && stateTimer >= fadeOutTime) {
    Close();
  }
  for (int k = 0; k < objects.count; ++k) {
    PlaceObjectDesc& o = objects[k];
    // The hint timer always runs; each hint transition resets it, so it measures time in the
    // current hint state.
    o.hintTimer += dt;
    if (o.state == PlaceObjectDesc::kPlacing) {
      o.placingTimer += dt;
      if (o.placingTimer >= placingTime) {
        o.placingTimer = 0.0f;
        o.state = PlaceObjectDesc::kPlaced;
      }
    }
    if (o.hintState == PlaceObjectDesc::kHintFadingIn && o.hintTimer >= hintInTime) {
      o.hintState = PlaceObjectDesc::kHintShown;
      o.hintTimer = 0.0f;
    } else if (o.hintState == PlaceObjectDesc::kHintFadingOut && o.hintTimer >= hintOutTime) {
      o.hintState = PlaceObjectDesc::kHintHidden;
      o.hintTimer = 0.0f;
    }
    bool hit = IconHit(k);
    // A hint appears only over a panel icon while nothing is carried, and fades once the cursor
    // leaves, unless that object is the one carried.
    if (hit && o.state == PlaceObjectDesc::kInPanel && o.hintState == PlaceObjectDesc::kHintHidden && carried < 0) {
      mgPlaySoundPos("bottom_panel_toggle", float(cursorX), float(cursorY));
      o.hintState = PlaceObjectDesc::kHintFadingIn;
      o.hintTimer = 0.0f;
    } else if (!hit && o.hintState == PlaceObjectDesc::kHintShown && carried != k) {
      o.hintState = PlaceObjectDesc::kHintFadingOut;
      o.hintTimer = 0.0f;
    }
  }
  return 1;
}

// Layer 0 draws the object and its icon, layer 1 the hint; every level is scaled by the game fade
// and the caller's alpha. Halfway through placing (p = 0.5) the object shows at 0.5 and the panel
// icon at 0.25.
void CMinigameMagnateOffice::DrawLayer(int k, int layer, float alpha, float fade) {
  const PlaceObjectDesc& o = objects[k];
  auto colour = [&](float v) { return mgWhiteByte(v * fade * alpha * 255.0f); };
  if (layer == 0) {
    float objectV = 0.0f, iconV = 0.0f;
    switch (o.state) {
      case PlaceObjectDesc::kInPanel:
        iconV = 1.0f;
        break;
      case PlaceObjectDesc::kCarried:
        iconV = 0.5f;
        break;
      case PlaceObjectDesc::kPlacing: {
        float p = o.placingTimer / placingTime;
        if (p > 1.0f) p = 1.0f;
        objectV = p;
        iconV = (1.0f - p) * 0.5f;
        break;
      }
      case PlaceObjectDesc::kPlaced:
        objectV = 1.0f;
        break;
      default:
        break;
    }
    if (objectV > 0.0f) mgDrawOwn(MG_PLAIN, o.picture, o.pictureX, o.pictureY, colour(objectV));
    if (iconV > 0.0f) mgDrawOwn(MG_PLAIN, o.icon, o.iconX, o.iconY, colour(iconV));
    // The carried icon is drawn centred on the cursor, besides its dimmed copy left in the panel.
    if (o.state == PlaceObjectDesc::kCarried && o.icon)
      mgDrawOwn(MG_PLAIN, o.icon, cursorX - o.icon->width / 2, cursorY - o.icon->height / 2, colour(1.0f));
    return;
  }
  float h = 0.0f;
  if (o.hintState == PlaceObjectDesc::kHintFadingIn)
    h = o.hintTimer / hintInTime > 1.0f ? 1.0f : o.hintTimer / hintInTime;
  if (o.hintState == PlaceObjectDesc::kHintFadingOut)
    h = 1.0f - o.hintTimer / hintOutTime < 0.0f ? 0.0f : 1.0f - o.hintTimer / hintOutTime;
  if (o.hintState == PlaceObjectDesc::kHintShown) h = 1.0f;
  if (h > 0.0f && o.hint) {
    int iconW = o.icon ? o.icon->width : 0;
    // The hint is centred over the icon, hintOffset (-85) pixels above the icon's top.
    mgDrawOwn(MG_PLAIN, o.hint, o.iconX + iconW / 2 - o.hint->width / 2, o.iconY + hintOffset, colour(h));
  }
}

int CMinigameMagnateOffice::Draw(float alpha) {
  float F = 1.0f;
  if (state == kFadingIn) F = stateTimer / fadeInTime;
  if (state == kFadingOut) F = 1.0f - stateTimer / fadeOutTime;
  uint32_t white = mgWhiteByte(F * alpha * 255.0f);
  mgDrawOwn(MG_PLAIN, background, 0, 0, white);
  mgDrawOwn(MG_PLAIN, panel, 0, 500, white);
  // Every hint is drawn after every object, and the carried object last, so it lies over the rest.
  for (int layer = 0; layer < 2; ++layer)
    for (int k = 0; k < objects.count; ++k)
      if (k != carried) DrawLayer(k, layer, alpha, F);
  if (carried >= 0 && carried < objects.count) {
    DrawLayer(carried, 0, alpha, F);
    DrawLayer(carried, 1, alpha, F);
  }
  DrawEffect(alpha);
  return 1;
}

// LoadObjects rebuilds all eight records in the panel; Solve then sets them placing again so they
// are shown in the scene.
int CMinigameMagnateOffice::Load() {
  // Deviation: a game won and closed keeps its state when its level is activated again; only its pictures load.
  if (won && closed) {
    LoadObjects();
    Solve();
    return 0;
  }
  const PlaceObjectsLayout& L = *layout;
  stateTimer = 0.0f;
  active = 1;
  won = closed = inputEnabled = 0;
  fadeInTime = fadeOutTime = 1.0f;
  winTime = 4.5f;
  placingTime = hintInTime = hintOutTime = 0.5f;
  rulesKey = L.rulesKey;
  hintNameKey = L.hintKey;
  snapDistance = L.snap;
  state = kIdle;
  carried = -1;
  cursorX = cursorY = 0;
  LoadObjects();
  return 0;
}

// The background and panel are loaded once and kept; object sprites are released and loaded anew
// on every call.
void CMinigameMagnateOffice::LoadObjects() {
  const PlaceObjectsLayout& L = *layout;
  const std::string dir = L.folder;
  if (!background) background = grLoadSprite((dir + "back.jpg").c_str());
  if (!panel) panel = grLoadSprite((dir + "bottom.tga").c_str());
  // A second Load starts from a fresh panel rather than appending a second set.
  for (int k = 0; k < objects.count; ++k) {
    mgRelease(objects[k].picture);
    mgRelease(objects[k].icon);
    mgRelease(objects[k].hint);
  }
  objects.count = 0;
  // Eight records are always built; icons stand in a row at y 525 from x 50 in steps of 70, so
  // icon 7 is at x 540.
  for (int k = 0; k < 8; ++k) {
    PlaceObjectDesc o;
    o.targetX = L.target[k][0];
    o.targetY = L.target[k][1];
    o.pictureX = L.picture[k][0];
    o.pictureY = L.picture[k][1];
    std::string n = std::to_string(k);
    // Only names[0] decides the naming scheme for all eight objects.
    std::string object = L.names[0] ? dir + L.names[k] + ".tga" : dir + "obj_" + n + ".tga";
    std::string icon = L.names[0] ? dir + L.names[k] + "_ico.tga" : dir + "icon_" + n + ".tga";
    std::string hint = L.names[0] ? dir + L.names[k] + "_hint.tga" : dir + "hint_" + n + ".tga";
    o.picture = grLoadSprite(object.c_str());
    o.iconX = 50 + 70 * k;
    o.iconY = 525;
    o.icon = grLoadSprite(icon.c_str());
    o.hint = grLoadSprite(hint.c_str());
    objects.Add(o);
  }
}

// Emptying the list leaves Update and Draw nothing to loop over until the next Load.
int CMinigameMagnateOffice::ReleaseSprites() {
  mgRelease(background);
  mgRelease(panel);
  for (int k = 0; k < objects.count; ++k) {
    mgRelease(objects[k].picture);
    mgRelease(objects[k].icon);
    mgRelease(objects[k].hint);
  }
  objects.count = 0;
  carried = -1;
  return 1;
}
