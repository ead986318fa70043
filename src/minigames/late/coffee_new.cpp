/*
 * Runs the coffee button panel. Load loads the scene sprites and eleven buttons from kRows, and it
 * draws a hidden recipe: for each k, one button of the pair 2k and 2k + 1, plus a random order of
 * the five recipe positions. Expected(i), which is recipe.numbers[order[i]], is the button step i
 * needs. OnKeyDown records up to five presses into entered. Play checks each press against
 * Expected and clears the panel 0.3 s into a wrong state; after five right presses it brews for 4
 * s and wins. Draw shows the lamps, the cup frames and the OK caption.
 */
#include "minigames/late/coffee_new.h"

#include <string>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "platform/timer.h"
#include "world/trigger_system.h"

namespace {

constexpr const char* kCoffeeDir = "data\\l5\\minigame1\\";

// A button's normal and pressed pictures, its top-left corner, and the spot of its lamp.
struct ButtonRow {
  const char* normal;
  const char* pressed;
  int x, y, lampX, lampY;
};
// Rows 0 to 9 are the pair buttons, with rows 2k and 2k + 1 forming pair k in the recipe draw; row
// 10 is the OK button, whose lamp values Load never copies.
constexpr ButtonRow kRows[11] = {
    {"butt1.tga", "butt1_p.tga", 142, 190, 108, 196},
    {"butt2.tga", "butt2_p.tga", 142, 240, 108, 246},
    {"butt3.tga", "butt3_p.tga", 142, 290, 108, 296},
    {"butt5.tga", "butt5_p.tga", 142, 340, 108, 346},
    {"butt5.tga", "butt5_p.tga", 344, 190, 517, 196},
    {"butt6.tga", "butt6_p.tga", 344, 240, 517, 246},
    {"butt1.tga", "butt1_p.tga", 344, 290, 517, 296},
    {"butt4.tga", "butt5_p.tga", 344, 340, 517, 346},
    {"butt_minus.tga", "butt_minus_p.tga", 231, 145, 287, 110},
    {"butt_plus.tga", "butt_plus_p.tga", 329, 145, 335, 110},
    {"5_mg_butt_ok-a.tga", "butt_ok_red.tga", 440, 432, 0, 0},
};

// The returned picture is owned by the button it is stored in and freed in ReleaseButtons.
CSprite* load(const char* file) {
  return grLoadSprite((std::string(kCoffeeDir) + file).c_str(), nullptr, 0);
}

}  // namespace

// A hit must be strictly inside the normal picture's rectangle; a button with no picture never
// hits.
bool CoffeePanelButton::Hit(int px, int py) const {
  return normal && px > x && px < x + normal->width && py > y && py < y + normal->height;
}

// -1 marks a step with no entry; Entry returns the same value for an index out of range.
void CoffeeCode::Clear() {
  for (int i = 0; i < 5; ++i) {
    numbers[i] = -1;
    reserved[i] = 0;
  }
}

// Only numbers take part in the comparison; reserved is ignored.
bool CoffeeCode::operator==(const CoffeeCode& o) const {
  for (int i = 0; i < 5; ++i) {
    if (numbers[i] != o.numbers[i]) return false;
  }
  return true;
}

CMinigameCoffeeMachineNew::CMinigameCoffeeMachineNew(const char* identifier) : CStagedMinigame(identifier) {
  rulesKey = "LEVEL05_MINIGAME01_RULES2";
  hintNameKey = "LEVEL05_MINIGAME01_HINT_NAME";
}

CMinigameCoffeeMachineNew::~CMinigameCoffeeMachineNew() {
  ReleaseSprites();
  sprites.SetSize(0);
}

// A linear congruential step; the top 15 bits scaled by 30562 over 32768 give 0 to 30561, which
// Load uses through & 1 and % 5.
int CMinigameCoffeeMachineNew::Rand() {
  randState = randState * 214013u + 2531011u;
  return int((((randState >> 16) & 0x7FFFu) * 30562u) >> 15);
}

// Pointers are nulled after release, so calling this again, as Load and ReleaseSprites both do,
// frees nothing twice.
void CMinigameCoffeeMachineNew::ReleaseButtons() {
  for (CoffeePanelButton& b : buttons) {
    if (b.normal) grReleaseSprite(b.normal);
    if (b.pressedSprite) grReleaseSprite(b.pressedSprite);
    b.normal = b.pressedSprite = nullptr;
  }
}

int CMinigameCoffeeMachineNew::Load() {
  randState = uint32_t(int64_t(timerGetTime()));
  const char* files[10] = {"back.jpg",       "5_mg_lamp_on.tga", "coffee.tga",     "tap.tga",      "5_mg_cup-0.tga",
                           "5_mg_cup-1.tga", "5_mg_cup-2.tga",   "5_mg_cup-3.tga", "lamp_red.tga", "lamp_off.tga"};
  std::string paths[10];
  const char* names[10];
  for (int i = 0; i < 10; ++i) {
    paths[i] = std::string(kCoffeeDir) + files[i];
    names[i] = paths[i].c_str();
  }
  // Checked before loading, so the coffee animation frames are set only when this call fills the
  // previously empty entry 2.
  const bool coffeeNew = mgSprite(sprites, 2) == nullptr;
  mgLoadSprites(sprites, names, 10);
  if (coffeeNew && sprites[2]) grSpriteSetFrames(sprites[2], 1000, 4);

  // Deviation: a second Load replaces the button pictures rather than leaking them.
  ReleaseButtons();
  for (int i = 0; i < kButtons; ++i) {
    CoffeePanelButton& b = buttons[i];
    b = CoffeePanelButton{};
    b.x = kRows[i].x;
    b.y = kRows[i].y;
    b.normal = load(kRows[i].normal);
    b.pressedSprite = load(kRows[i].pressed);
    // Only the ten pair buttons have lamps; the lamp arrays hold ten entries.
    if (i < 10) {
      lampX[i] = kRows[i].lampX;
      lampY[i] = kRows[i].lampY;
    }
  }
  // OK starts out pressed, showing its pressed picture and colour until Play clears it during
  // brewing. Without a trigger system the caption stays -1 and Draw writes no text.
  CoffeePanelButton& ok = buttons[kOk];
  ok.pressed = 1;
  if (g_TriggerSystem) ok.caption = g_TriggerSystem->FindTextIndex("LEVEL05_MINIGAME01_ButtonText09");

  randState = uint32_t(int64_t(timerGetTime()));
  recipe.Clear();
  // Picks one button per pair: random bits 1, 0, 0, 1, 1 give the recipe 1, 2, 4, 7, 9.
  for (int k = 0; k < 5; ++k) recipe.numbers[k] = 2 * k + (Rand() & 1);
  for (int32_t& o : order) o = -1;
  // Redraws until the value is unused, which builds a permutation of 0 to 4. With order 3, 0, 4,
  // 1, 2, the first press must be recipe.numbers[3].
  for (int i = 0; i < 5; ++i) {
    int p;
    bool used;
    do {
      p = Rand() % 5;
      used = false;
      for (int k = 0; k < i; ++k) used = used || order[k] == p;
    } while (used);
    order[i] = p;
  }
  entered.Clear();
  pressCount = 0;
  errorTimer = brewTimer = 0.0f;
  return 1;
}

int CMinigameCoffeeMachineNew::ReleaseSprites() {
  mgReleaseSprites(sprites);
  ReleaseButtons();
  return 1;
}

void CMinigameCoffeeMachineNew::Clear() {
  ReleaseSprites();
}

int CMinigameCoffeeMachineNew::OnMouseMove(uint32_t, uint32_t packedPos) {
  if (!won) {
    mouseX = mgPosX(packedPos);
    mouseY = mgPosY(packedPos);
  }
  return 1;
}

// Clears the entries and the pressed look of the ten pair buttons; OK keeps its state.
void CMinigameCoffeeMachineNew::ClearPanel() {
  entered.Clear();
  pressCount = 0;
  for (int i = 0; i < 10; ++i) buttons[i].pressed = 0;
}

int CMinigameCoffeeMachineNew::OnKeyDown(uint32_t key, uint32_t packedPos) {
  CheckWinEffectDone();
  // Right click clears the panel before the won check, so it works at any time.
  if (key == UI_KEY_MOUSE_RIGHT) {
    ClearPanel();
    return 1;
  }
  if (key != UI_KEY_MOUSE_LEFT || won) return 1;
  mouseX = mgPosX(packedPos);
  mouseY = mgPosY(packedPos);
  // Only the first button hit counts; a press after the fifth lights the button but is not
  // recorded.
  for (int i = 0; i < 10; ++i) {
    if (!buttons[i].Hit(mouseX, mouseY)) continue;
    buttons[i].pressed = 1;
    if (pressCount < 5) entered.numbers[pressCount++] = i;
    break;
  }
  return 1;
}

void CMinigameCoffeeMachineNew::Play(float dt) {
  if (won) {
    HoldWin(dt, 1.0f);
    return;
  }
  bool wrong = false;
  // Every recorded press is checked against its step. When pressCount reaches 5 it is bumped to 6,
  // so the full code is judged only on the next frame.
  if (pressCount < 6) {
    const int n = pressCount < 5 ? pressCount : 5;
    for (int i = 0; i < n; ++i) wrong = wrong || entered.Entry(i) != Expected(i);
    if (pressCount > 4) ++pressCount;
  } else {
    // Puts each step's entry back at its recipe position; the result equals the recipe exactly
    // when every step i pressed Expected(i).
    CoffeeCode code;
    for (int i = 0; i < 5; ++i) {
      if (order[i] >= 0 && order[i] < 5) code.numbers[order[i]] = entered.Entry(i);
    }
    // While brewing, OK is shown released and brewTimer keeps adding dt; the win comes after 4 s
    // in total.
    if (code == recipe) {
      buttons[kOk].pressed = 0;
      brewTimer += dt;
      if (brewTimer >= 4.0f) {
        Win();
        won = 1;
        winTimer = 0.0f;
      }
    } else {
      wrong = true;
    }
  }
  // errorTimer keeps adding dt while the entries are wrong, so the red lamp shows for 0.3 s before
  // everything is cleared.
  if (wrong) {
    errorTimer += dt;
    if (errorTimer >= 0.3f) {
      ClearPanel();
      errorTimer = 0.0f;
    }
  }
}

int CMinigameCoffeeMachineNew::Draw(float alpha) {
  const float a = fade * alpha;
  if (a > 0.0f) {
    const uint32_t c = mgWhite(a);
    mgDrawOwn(MG_BLEND, mgSprite(sprites, 0), 0, 0, c);
    for (const CoffeePanelButton& b : buttons) mgDrawOwn(MG_BLEND, b.pressed ? b.pressedSprite : b.normal, b.x, b.y, c);
    // All ten lamps are drawn off first; the lit lamps of the recorded presses go on top of them.
    for (int i = 0; i < 10; ++i) mgDrawOwn(MG_BLEND, mgSprite(sprites, 9), lampX[i], lampY[i], c);
    for (int i = 0; i < 5 && i < pressCount; ++i) {
      const int b = entered.Entry(i);
      if (b < 0 || b >= 10) continue;
      // A press is shown green when it is the button its step expects and red otherwise, drawn 5
      // px up and left of the off lamp.
      CSprite* lamp = mgSprite(sprites, b == Expected(i) ? 1 : 8);
      mgDrawOwn(MG_BLEND, lamp, lampX[b] - 5, lampY[b] - 5, c);
    }
    if (brewTimer > 0.0f) {
      // The cup frame goes by whole seconds: 2.5 s gives t 2500 and frame 4 + 2 = 6, and it stays
      // at 7 from 3 s on.
      const int t = int(brewTimer * 1000.0f);
      int cup = 4 + t / 1000;
      if (cup > 7) cup = 7;
      mgDrawOwn(MG_BLEND, mgSprite(sprites, cup), 285, 438, c);
      const CoffeePanelButton& ok = buttons[kOk];
      // Alternates every 250 ms between full brightness and 0.8.
      const float blink = ((t / 250) % 2 == 1) ? 1.0f : 0.8f;
      mgDrawOwn(MG_BLEND, ok.pressed ? ok.pressedSprite : ok.normal, ok.x, ok.y, mgWhiteByte(a * 255.0f * blink));
      // The coffee stream animation runs on the brew time in milliseconds and is hidden once won.
      if (!won) mgDrawOwn(MG_BLEND, mgSprite(sprites, 2), 320, 440, c, t);
    }
    const CoffeePanelButton& ok = buttons[kOk];
    CTriggerSystem* world = g_TriggerSystem;
    if (world && ok.caption >= 0 && ok.normal) {
      if (const char16_t* text = world->GetText(ok.caption)) {
        const uint32_t colour = ok.pressed ? ok.pressedColour : ok.normalColour;
        // Keeps the colour's RGB and scales its alpha byte by a; alpha 0xFF at a 0.5 comes out at
        // about 127.
        const uint32_t withAlpha = (colour & 0x00FFFFFFu) | (uint32_t(mgByte(float(colour >> 24) * a)) << 24);
        // The caption is anchored at the centre of OK's normal picture.
        world->DrawText(1, text, float(ok.x) + float(ok.normal->width / 2), float(ok.y) + float(ok.normal->height / 2),
                        0.5f, MG_BLEND, withAlpha, 0, 0, 0);
      }
    }
    // The tap is drawn last, over the cup.
    mgDrawOwn(MG_BLEND, mgSprite(sprites, 3), 288, 422, c);
  }
  DrawEffect(a);
  return 1;
}
