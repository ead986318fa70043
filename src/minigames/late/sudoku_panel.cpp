/*
 * Runs the panel game. Load reads the pictures and the button and socket boxes from the ini file.
 * Clicks pick a button up, seat it in a socket or send it home, and Update moves the held button
 * with the cursor, judges a full panel and steps the win sequence. A seated button and its socket
 * point at each other through link, and the two must stay paired. Progress counts the seated
 * buttons plus one once the rules text has shown; kind sprites are shared, so each draw moves one
 * to its button and resets it.
 */
#include "minigames/late/sudoku_panel.h"

#include <string>

#include "minigames/first/mg_util.h"
#include "minigames/late/layout_ini.h"
#include "minigames/late/sprite_extender.h"
#include "platform/ini.h"
#include "platform/strings.h"

namespace {

constexpr const char* kSudokuDir = "data\\l11_1\\minigame1\\";
constexpr const char* kSudokuIni = "data\\l11_1\\minigame1\\cut.ini";

}  // namespace

void PointMover::Restart() {
  x = homeX;
  y = homeY;
  hoverTime = 0.0f;
  travel = 0.0f;
  link = -1;
}

int PointMover::Step(float dt) {
  travel -= dt;
  if (travel > 0.0f) {
    int dx = int(float(homeX - x) * dt / travel);
    int dy = int(float(homeY - y) * dt / travel);
    x += dx;
    y += dy;
    // Still gliding even when a truncated step is 0, so the button always arrives home.
    return 1;
  }
  x = homeX;
  y = homeY;
  hoverTime = 0.0f;
  travel = 0.0f;
  link = -1;
  return 0;
}

CSudokuPultMinigame::CSudokuPultMinigame(const char* identifier) : CMinigame(identifier) {}

CSudokuPultMinigame::~CSudokuPultMinigame() {
  ReleaseSprites();
}

int CSudokuPultMinigame::Load() {
  rulesKey = "LEVEL11_1_MINIGAME01_RULES";
  hintNameKey = "LEVEL11_1_MINIGAME01_HINT_NAME";
  winTimer = 0.0f;
  held = hover = -1;
  returning = 0;
  // Deviation: Load empties every socket, so the counter of filled ones starts again with them.
  progress = 0;
  pulse = 0.0f;
  // Deviation: a second Load replaces the pictures rather than leaking them.
  ReleaseSprites();
  background = new SpriteExtender((std::string(kSudokuDir) + "back.jpg").c_str(), 0);
  background->PieceReset();
  tray = new SpriteExtender((std::string(kSudokuDir) + "bottom.jpg").c_str(), 0);
  tray->homeX = lateIniCoord(kSudokuIni, "bottom", "x");
  tray->homeY = lateIniCoord(kSudokuIni, "bottom", "y");
  tray->PieceReset();
  for (int k = 0; k < 4; ++k) {
    char file[160];
    strFormat(file, sizeof file, "%sbutt%.1i.tga", kSudokuDir, k + 1);
    kinds[k] = new SpriteExtender(file, 0);
  }
  for (int i = 0; i < kCount; ++i) {
    char section[32];
    strFormat(section, sizeof section, "butt%.2i", i + 1);
    PointMover& b = buttons[i];
    b = PointMover{};
    b.homeX = b.x = lateIniCoord(kSudokuIni, section, "x");
    b.homeY = b.y = lateIniCoord(kSudokuIni, section, "y");
    b.width = lateIniCoord(kSudokuIni, section, "w");
    b.height = lateIniCoord(kSudokuIni, section, "h");
    // The kind picks one of the four kind pictures; a button whose kind lies outside 0..3 is never
    // drawn.
    b.kind = iniGetInt(kSudokuIni, section, "index", 0);
    strFormat(section, sizeof section, "socket%.2i", i + 1);
    PointMover& s = sockets[i];
    s = PointMover{};
    s.homeX = s.x = lateIniCoord(kSudokuIni, section, "x");
    s.homeY = s.y = lateIniCoord(kSudokuIni, section, "y");
    s.width = lateIniCoord(kSudokuIni, section, "w");
    s.height = lateIniCoord(kSudokuIni, section, "h");
    // This is the socket's wanted kind, compared with its button's kind once the panel is full.
    s.kind = iniGetInt(kSudokuIni, section, "i", 0);
  }
  return 1;
}

int CSudokuPultMinigame::ReleaseSprites() {
  delete background;
  background = nullptr;
  delete tray;
  tray = nullptr;
  for (SpriteExtender*& k : kinds) {
    delete k;
    k = nullptr;
  }
  return 1;
}

void CSudokuPultMinigame::Clear() {
  ReleaseSprites();
}

void CSudokuPultMinigame::Start() {
  state = kPlaying;
  active = 1;
  won = 0;
}

void CSudokuPultMinigame::Solve() {
  state = kSolved;
  won = 1;
}

int CSudokuPultMinigame::OnMouseMove(uint32_t, uint32_t packedPos) {
  mouseX = mgPosX(packedPos);
  mouseY = mgPosY(packedPos);
  // Hover stays frozen while buttons glide home or one is carried, and its timer restarts only
  // when the hovered button changes.
  if (returning == 1 || held >= 0) return 1;
  for (int i = 0; i < kCount; ++i) {
    if (!buttons[i].Hit(mouseX, mouseY)) continue;
    if (i != hover && i != held) {
      hover = i;
      buttons[i].hoverTime = 0.0f;
    }
    return 1;
  }
  hover = -1;
  return 1;
}

int CSudokuPultMinigame::OnKeyDown(uint32_t key, uint32_t packedPos) {
  if (won) CheckWinEffectDone();
  if (active) mgDropCarriedObject();
  if (returning == 1 || key != UI_KEY_MOUSE_LEFT) return 1;
  mouseX = mgPosX(packedPos);
  mouseY = mgPosY(packedPos);
  const float mx = float(mouseX), my = float(mouseY);
  if (held < 0) {
    for (int i = 0; i < kCount; ++i) {
      if (!buttons[i].Hit(mouseX, mouseY)) continue;
      // Taking a seated button out frees its socket and uncounts it.
      if (buttons[i].link >= 0) {
        sockets[buttons[i].link].link = -1;
        buttons[i].link = -1;
        --progress;
      }
      held = i;
      mgPlaySoundPos("mg01_2_item_pickup", mx, my);
      break;
    }
    return 1;
  }
  // With a button held, clicks with y below 441 can only seat it; a click there on no socket
  // leaves it held.
  if (mouseY < 441) {
    for (int k = 0; k < kCount; ++k) {
      PointMover& s = sockets[k];
      if (!s.Hit(mouseX, mouseY)) continue;
      PointMover& b = buttons[held];
      b.x = s.x;
      b.y = s.y;
      b.link = k;
      const int before = s.link;
      s.link = held;
      mgPlaySoundPos("mg01_2_item_slot", float(s.x), float(s.y));
      // An occupied socket swaps: the new button seats and the one it displaced becomes the held
      // one, so progress is unchanged.
      if (before < 0) {
        ++progress;
        held = -1;
      } else {
        buttons[before].link = -1;
        held = before;
      }
      hover = -1;
      // Deviation: where socket boxes overlap, the first takes the button; a second would seat it twice.
      break;
    }
    return 1;
  }
  // Clicks at y 441 or lower send the held button straight home.
  mgPlaySoundPos("mg01_2_item_drop", mx, my);
  buttons[held].Restart();
  held = -1;
  hover = -1;
  return 1;
}

int CSudokuPultMinigame::Update(float dt) {
  mgDefaultCursor();
  // The first Update shows the rules and lifts progress to 1, so eleven seated buttons make 12,
  // the first value above 11.
  if (progress == 0) {
    mgShowText(rulesKey);
    progress = 1;
  } else {
    if (held >= 0) {
      // The held button follows the cursor, offset 41 left and 25 up.
      buttons[held].x = mouseX - 41;
      buttons[held].y = mouseY - 25;
    }
    if (hover >= 0) {
      PointMover& h = buttons[hover];
      h.hoverTime += dt;
      // The pulse comes from hover time plus 0.5: hover time 0.3 gives t 0.8 and pulse 0.8, while
      // hover time 1.0 gives t 1.5 and pulse 1.0. Past t 2 it starts again.
      float t = h.hoverTime + 0.5f;
      pulse = t < 1.0f ? t : 2.5f - t;
      if (t > 2.0f) h.hoverTime = 0.0f;
    }
    if (returning == 1) {
      int result = returning;
      for (PointMover& b : buttons) {
        if (b.link < 0) result = b.Step(dt);
      }
      returning = result;
    }
  }
  if (progress > 11) {
    bool wrong = false;
    for (int k = 0; k < kCount; ++k) {
      PointMover& s = sockets[k];
      // Every wrong button is unseated, uncounted and set to glide home over half a second; right
      // ones stay.
      if (s.link < 0 || buttons[s.link].kind == s.kind) continue;
      PointMover& b = buttons[s.link];
      b.travel = 0.5f;
      b.link = -1;
      s.link = -1;
      --progress;
      hover = -1;
      returning = 1;
      wrong = true;
    }
    if (!wrong) {
      if (!won) {
        Win();
        won = 1;
      }
      winTimer += dt;
      if (winTimer >= 2.0f) {
        if (state != kWonTextShown) {
          mgShowText(wonTextKey);
          state = kWonTextShown;
          winTimer = 0.0f;
        } else {
          Solve();
          active = 0;
          closed = 1;
          Close();
        }
      }
    } else {
      mgShowText(lostKey);
    }
  }
  UpdateEffect(dt);
  return 1;
}

void CSudokuPultMinigame::DrawButton(int b, float alpha) {
  const PointMover& p = buttons[b];
  // A kind outside 0..3 or an unloaded picture skips the button.
  if (p.kind < 0 || p.kind >= 4 || !kinds[p.kind]) return;
  SpriteExtender* e = kinds[p.kind];
  e->homeX = p.x;
  e->homeY = p.y;
  e->PieceReset();
  e->Draw(alpha);
}

int CSudokuPultMinigame::Draw(float alpha) {
  if (background) background->Draw(alpha);
  if (tray) tray->Draw(alpha);
  // Seated buttons draw first, loose ones over them, then the hover glow, with the held button on
  // top.
  for (int b = 0; b < kCount; ++b) {
    if (b != held && buttons[b].link >= 0) DrawButton(b, alpha);
  }
  for (int b = 0; b < kCount; ++b) {
    if (b != held && buttons[b].link < 0) DrawButton(b, alpha);
  }
  // The glow is left out while buttons glide home.
  if (hover >= 0 && returning != 1) {
    const PointMover& p = buttons[hover];
    if (p.kind >= 0 && p.kind < 4 && kinds[p.kind]) {
      SpriteExtender* e = kinds[p.kind];
      e->homeX = p.x;
      e->homeY = p.y;
      e->PieceReset();
      e->mode = 1;
      e->DrawFaded(alpha, pulse);
      e->mode = 0;
    }
  }
  if (held >= 0) DrawButton(held, alpha);
  DrawEffect(alpha);
  return 1;
}
