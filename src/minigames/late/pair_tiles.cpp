/*
 * Runs the find-the-pair game for a given config. Load picks five distinct answer pictures, builds
 * the twenty tiles from koord.ini and deals. Each click toggles a tile's selection. Play judges
 * the tiles once two or more are selected; on a match it counts a pair, flashes for 0.3 s and
 * deals again, and at five pairs it wins.
 */
#include "minigames/late/pair_tiles.h"

#include <string>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/late/layout_ini.h"
#include "platform/ini.h"
#include "platform/math.h"
#include "platform/strings.h"
#include "platform/timer.h"
#include "world/trigger_system.h"

CMinigamePairTiles::CMinigamePairTiles(const char* identifier, const PairTilesConfig& config_)
    : CStagedMinigame(identifier), config(config_) {
  rulesKey = config.rulesKey;
  hintNameKey = config.hintNameKey;
  for (int32_t& d : deal) d = -1;
  for (int32_t& a : answers) a = -1;
}

CMinigamePairTiles::~CMinigamePairTiles() {
  ReleaseSprites();
  sprites.SetSize(0);
}

// Linear congruential step; bits 16 .. 30 scaled by n give a value in 0 .. n-1. For n = 19, the
// largest draw 32767 gives 32767 x 19 >> 15 = 18.
int CMinigamePairTiles::Rand(int n) {
  randState = randState * 214013u + 2531011u;
  return int((((randState >> 16) & 0x7FFFu) * uint32_t(n)) >> 15);
}

int CMinigamePairTiles::Load() {
  randState = uint32_t(int64_t(timerGetTime()));
  const std::string dir = config.folder;
  std::string files[22];
  const char* names[22];
  files[0] = dir + "back.jpg";
  files[1] = dir + config.hoverFrame;
  files[2] = dir + config.glow;
  for (int n = 1; n <= 19; ++n) {
    char name[64];
    strFormat(name, sizeof name, config.tilePattern, n);
    files[2 + n] = dir + name;
  }
  for (int i = 0; i < 22; ++i) names[i] = files[i].c_str();
  mgLoadSprites(sprites, names, 22);
  randState = uint32_t(int64_t(timerGetTime()));

  // Five distinct pictures from 0 .. 18, drawn again until unused. Deal uses answers[pairsFound]
  // as the double picture of each round.
  for (int i = 0; i < 5; ++i) {
    int v;
    bool used;
    do {
      v = Rand(19);
      used = false;
      for (int k = 0; k < i; ++k) used = used || answers[k] == v;
    } while (used);
    answers[i] = v;
  }
  const std::string ini = dir + "koord.ini";
  for (int i = 0; i < kTiles; ++i) {
    // Existing tiles are kept along with their selection; only missing tiles are made, each placed
    // from koord.ini section i + 1.
    if (tiles[i]) continue;
    char section[32];
    strFormat(section, sizeof section, config.sectionPattern, i + 1);
    PrintTile* t = new PrintTile;
    t->x = lateIniCoord(ini.c_str(), section, "x");
    t->y = lateIniCoord(ini.c_str(), section, "y");
    // Deal below replaces this picture.
    t->picture = i == kTiles - 1 ? answers[0] : i;
    tiles[i] = t;
  }
  // Tiles made anew after ReleaseSprites come unselected: the count follows what is selected.
  selectedCount = 0;
  for (PrintTile* t : tiles) selectedCount += t->selected;
  Deal();
  return 1;
}

void CMinigamePairTiles::Deal() {
  for (int32_t& d : deal) d = -1;
  firstSelected = secondSelected = -1;
  // Each picture 0 .. 18 goes to a random free tile among 0 .. 18, drawing again until a free tile
  // comes up. deal[19] stays -1 until the step below.
  for (int v = 0; v < 19; ++v) {
    int p;
    do {
      p = Rand(19);
    } while (deal[p] != -1);
    deal[p] = v;
  }
  // Tile r's picture moves to tile 19 and tile r takes the answer. The answer still sits where it
  // was first dealt, so it shows twice and every other picture once. If r already held the answer,
  // tile 19 gets the answer instead, with the same result.
  int r = Rand(19);
  deal[19] = deal[r];
  // answers has five entries, so the index is kept at 4 or below.
  if (pairsFound >= 5) pairsFound = 4;
  deal[r] = answers[pairsFound];
  for (int i = 0; i < kTiles; ++i) {
    if (tiles[i]) tiles[i]->picture = deal[i];
  }
}

int CMinigamePairTiles::ReleaseSprites() {
  mgReleaseSprites(sprites);
  for (PrintTile*& t : tiles) {
    delete t;
    t = nullptr;
  }
  return 1;
}

void CMinigamePairTiles::Clear() {
  ReleaseSprites();
}

int CMinigamePairTiles::OnMouseMove(uint32_t, uint32_t packedPos) {
  if (won) return 1;
  mouseX = mgPosX(packedPos);
  mouseY = mgPosY(packedPos);
  for (int i = 0; i < kTiles; ++i) {
    if (!tiles[i] || !tiles[i]->Hit(mouseX, mouseY)) continue;
    // The hover sound plays only when the hovered tile changes. With no tile under the mouse,
    // hover keeps its last tile.
    if (i != hover) {
      if (config.hoverSoundAtMouse)
        mgPlaySoundPos(config.hoverSound, float(mouseX), float(mouseY));
      else
        mgPlaySound(config.hoverSound);
    }
    hover = i;
    break;
  }
  return 1;
}

int CMinigamePairTiles::OnKeyDown(uint32_t key, uint32_t packedPos) {
  CheckWinEffectDone();
  if (won || key != UI_KEY_MOUSE_LEFT) return 1;
  // A found pair flashes 0.3 s before the new deal; clicks then would count the pair again.
  if (successTimer >= 1.0f) return 1;
  mouseX = mgPosX(packedPos);
  mouseY = mgPosY(packedPos);
  for (PrintTile* t : tiles) {
    if (!t || !t->Hit(mouseX, mouseY)) continue;
    // A second click on a tile unselects it, and selectedCount follows.
    t->selected = !t->selected;
    selectedCount += t->selected ? 1 : -1;
    mgPlaySound(config.pushSound);
    break;
  }
  return 1;
}

void CMinigamePairTiles::Play(float dt) {
  if (won) {
    HoldWin(dt, 1.0f);
    return;
  }
  // A success sets successTimer to 1.0. It then runs to 1.3 before the next deal, which gives the
  // 0.3 s flash.
  if (successTimer >= 1.0f) {
    successTimer += dt;
    if (successTimer >= 1.3f) {
      successTimer = 0.0f;
      Deal();
    }
  }
  // Judges the first two selected tiles in index order: equal pictures count a pair, and anything
  // else shows the mistake text.
  if (selectedCount > 1) {
    firstSelected = secondSelected = -1;
    for (int i = 0; i < kTiles; ++i) {
      if (!tiles[i] || !tiles[i]->selected) continue;
      if (firstSelected < 0)
        firstSelected = i;
      else if (secondSelected < 0)
        secondSelected = i;
    }
    if (firstSelected >= 0 && secondSelected >= 0 &&
        tiles[firstSelected]->picture == tiles[secondSelected]->picture) {
      mgPlaySound(config.successSound);
      ++pairsFound;
      successTimer += 1.0f;
    } else {
      mgPlaySound(config.errorSound);
      mgShowText(config.mistakeKey);
    }
    // Every tile loses its selection, not only the two judged ones, so no third one stays behind.
    for (PrintTile* t : tiles) {
      if (t) t->selected = 0;
    }
    selectedCount = 0;
    firstSelected = secondSelected = -1;
  }
  // Five pairs win; the answers table holds one picture per pair.
  if (pairsFound >= 5) {
    Win();
    won = 1;
    winTimer = 0.0f;
  }
}

int CMinigamePairTiles::Draw(float alpha) {
  const float a = fade * alpha;
  if (a > 0.0f) {
    const uint32_t c = mgWhite(a);
    mgDrawOwn(MG_BLEND, mgSprite(sprites, 0), 0, 0, c);
    const uint32_t glow = ColorRGBA(255, 255, 255, 255).Scale(a).Word();
    for (int i = 0; i < kTiles; ++i) {
      const PrintTile* t = tiles[i];
      if (!t) continue;
      if (t->picture >= 0) mgDrawOwn(MG_BLEND, mgSprite(sprites, 3 + t->picture), t->x, t->y, c);
      // The glow covers the selected tiles, or every tile during the success flash.
      if (t->selected || successTimer >= 1.0f)
        mgDrawOwn(sMaterial{1, 4, 1, 31}, mgSprite(sprites, 2), t->x, t->y, glow);
      // The hover frame sits 3 px up and left of the tile.
      if (i == hover) mgDrawOwn(MG_BLEND, mgSprite(sprites, 1), t->x - 3, t->y - 3, c);
    }
    if (CTriggerSystem* world = g_TriggerSystem) {
      char key[96];
      // With 2 pairs found, "..._RESULT_%i_5" becomes "..._RESULT_2_5".
      strFormat(key, sizeof key, config.resultPattern, pairsFound);
      if (const char16_t* text = world->GetTextByName(key))
        world->DrawText(3, text, 330.0f, 540.0f, 1.0f, MG_BLEND, mgWhite(a), 0, 0, 0);
    }
  }
  DrawEffect(a);
  return 1;
}
