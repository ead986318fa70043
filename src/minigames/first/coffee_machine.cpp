/*
 * A coffee-machine puzzle built from eleven buttons, two labels and 13 lamps. Clicks reach Press,
 * which only requests lamp toggles and latches or unlatches buttons. Play then fades each
 * requested lamp over about a third of a second, flips it, and declares the win once the lamps
 * equal target. Clicks and hover are ignored while any lamp is switching, so Press always reads
 * settled lamps. Draw renders the background, the lamps, highlighted buttons, labels, and the cup
 * filling after the win.
 */
#include "minigames/first/coffee_machine.h"

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/rand_seed.h"
#include "platform/timer.h"
#include "world/trigger_system.h"

// The sprite indices are fixed: buttons draw with the sprite numbered by their kind (2 to 5), 6 to
// 9 are the cup fill stages, 10 is the tap and 11 the pouring coffee.
static const char* const kCoffeeFiles[12] = {
    "data\\l5\\minigame1\\5_mg_back.jpg",
    "data\\l5\\minigame1\\5_mg_lamp_on.tga",
    "data\\l5\\minigame1\\5_mg_butt_a.tga",
    "data\\l5\\minigame1\\5_mg_butt_sugar-min_a.tga",
    "data\\l5\\minigame1\\5_mg_butt_sugar-plus_a.tga",
    "data\\l5\\minigame1\\5_mg_butt_ok-a.tga",
    "data\\l5\\minigame1\\5_mg_cup-0.tga",
    "data\\l5\\minigame1\\5_mg_cup-1.tga",
    "data\\l5\\minigame1\\5_mg_cup-2.tga",
    "data\\l5\\minigame1\\5_mg_cup-3.tga",
    "data\\l5\\minigame1\\5_mg_tap.tga",
    "data\\l5\\minigame1\\coffee.tga",
};

namespace {

// kind doubles as a sprite index. Labels have id -1 and kind -1, so Press ignores them and Draw
// gives them text only.
struct ElementDef {
  int id, x, y, w, h, kind;
  const char* key;
};

const ElementDef kElements[13] = {
    {0, 141, 177, 169, 36, 2, "LEVEL05_MINIGAME01_ButtonText01"},
    {1, 141, 225, 169, 36, 2, "LEVEL05_MINIGAME01_ButtonText02"},
    {2, 141, 276, 169, 36, 2, "LEVEL05_MINIGAME01_ButtonText03"},
    {3, 141, 327, 169, 36, 2, "LEVEL05_MINIGAME01_ButtonText04"},
    {4, 342, 177, 169, 36, 2, "LEVEL05_MINIGAME01_ButtonText05"},
    {5, 342, 225, 169, 36, 2, "LEVEL05_MINIGAME01_ButtonText06"},
    {6, 342, 276, 169, 36, 2, "LEVEL05_MINIGAME01_ButtonText07"},
    {7, 342, 327, 169, 36, 2, "LEVEL05_MINIGAME01_ButtonText08"},
    {8, 188, 117, 43, 34, 3, nullptr},
    {9, 422, 117, 43, 34, 4, nullptr},
    {10, 440, 399, 95, 56, 5, "LEVEL05_MINIGAME01_ButtonText09"},
    {-1, 237, 155, 177, 23, -1, "LEVEL05_MINIGAME01_LabelText01"},
    {-1, 251, 63, 150, 25, -1, "LEVEL05_MINIGAME01_LabelText02"},
};

// Keeps the colour's RGB and replaces its top byte with the alpha taken from a.
uint32_t WithAlpha(uint32_t colour, float a) {
  return (colour & 0xFFFFFFu) | uint32_t(mgByte(a * 255.0f)) << 24;
}

}  // namespace

CMinigameCoffeeMachine::CMinigameCoffeeMachine(const char* id) : CStagedMinigame(id) {
  closingKeepsInput = 1;
  rulesKey = "LEVEL05_MINIGAME01_RULES";
  hintNameKey = "LEVEL05_MINIGAME01_HINT_NAME";
  elements.SetSize(13);
  for (int i = 0; i < 13; ++i) {
    const ElementDef& d = kElements[i];
    CCoffeeButton* e = new CCoffeeButton();
    e->id = d.id;
    e->x = d.x;
    e->y = d.y;
    e->width = d.w;
    e->height = d.h;
    e->kind = d.kind;
    // Text indices are resolved once, here, so every element keeps -1 if the trigger system does
    // not exist yet.
    e->textIndex = (d.key && g_TriggerSystem) ? g_TriggerSystem->FindTextIndex(d.key) : -1;
    elements[i] = e;
  }
}

CMinigameCoffeeMachine::~CMinigameCoffeeMachine() {
  Clear();
  elements.Free();
  sprites.Free();
}

void CMinigameCoffeeMachine::Latch(int b) {
  if (b >= 0 && b < elements.GetSize()) elements[b]->latched = 1;
}

void CMinigameCoffeeMachine::Unlatch(int b) {
  if (b >= 0 && b < elements.GetSize()) elements[b]->latched = 0;
}

// Buttons come before labels in the array, so a button wins any overlap.
int CMinigameCoffeeMachine::ElementAt(int px, int py) const {
  for (int i = 0; i < elements.GetSize(); ++i) {
    const CCoffeeButton* e = elements[i];
    if (e->visible && !e->latched && e->x <= px && px < e->x + e->width && e->y <= py && py < e->y + e->height)
      return i;
  }
  return -1;
}

bool CMinigameCoffeeMachine::AnySwitching() const {
  for (int i = 0; i < kLamps; ++i)
    if (switchRequest[i]) return true;
  return false;
}

bool CMinigameCoffeeMachine::AtTarget() const {
  for (int i = 0; i < kLamps; ++i)
    if (lamps[i] != target[i]) return false;
  return true;
}

// Only requests a toggle; the lamp itself flips when Play finishes its fade.
void CMinigameCoffeeMachine::Switch(int a, int b) {
  if (a >= 0) switchRequest[a] = 1;
  if (b >= 0) switchRequest[b] = 1;
}

void CMinigameCoffeeMachine::ResetGroup(int first, int last, int from, int to) {
  // Only lit lamps get a request, so once the fades end the whole group is dark.
  for (int i = first; i <= last; ++i)
    if (lamps[i]) switchRequest[i] = 1;
  for (int b = from; b <= to; ++b) Unlatch(b);
}

// Each group is a chain walked one link per press, and the lit lamp moves by toggling it together
// with its successor. Left group: button 2 on an all-dark group lights lamp 3, then button 1 moves
// it to 2, button 0 to 1 and button 3 to 0. Right group: button 5 lights 7, then button 7 moves it
// to 4, button 6 to 5 and button 4 to 6. Any press out of order clears the group, and a latched
// button cannot be clicked again.
void CMinigameCoffeeMachine::Press(const CCoffeeButton& e) {
  auto allOff = [this](int first, int last) {
    for (int i = first; i <= last; ++i)
      if (lamps[i]) return false;
    return true;
  };
  auto left = [this]() { ResetGroup(0, 3, 0, 3); };
  auto right = [this]() { ResetGroup(4, 7, 4, 7); };
  auto sugar = [this]() { ResetGroup(8, 12, 8, 9); };
  switch (e.id) {
    case 0:
      lamps[2] ? (Switch(2, 1), Latch(0)) : left();
      break;
    case 1:
      lamps[3] ? (Switch(3, 2), Latch(1)) : left();
      break;
    case 2:
      allOff(0, 3) ? (Switch(3), Latch(2)) : left();
      break;
    case 3:
      lamps[1] ? (Switch(1, 0), Latch(3)) : left();
      break;
    case 4:
      lamps[5] ? (Switch(5, 6), Latch(4)) : right();
      break;
    case 5:
      allOff(4, 7) ? (Switch(7), Latch(5)) : right();
      break;
    case 6:
      lamps[4] ? (Switch(4, 5), Latch(6)) : right();
      break;
    case 7:
      lamps[7] ? (Switch(7, 4), Latch(7)) : right();
      break;
    // Sugar chain: button 8 lights lamp 8, button 9 moves it to 11, button 9 again to 12, button 8
    // to 9, and button 9 to 10, which latches both sugar buttons. A sugar reset unlatches only
    // buttons 8 and 9.
    case 8:
      if (allOff(8, 12)) {
        Switch(8);
        Latch(8);
        Unlatch(9);
      } else if (lamps[12]) {
        Switch(12, 9);
        Latch(8);
        Unlatch(9);
      } else {
        sugar();
      }
      break;
    case 9:
      if (lamps[8]) {
        Switch(8, 11);
        Latch(8);
        Unlatch(9);
      } else if (lamps[11]) {
        Switch(11, 12);
        Latch(9);
        Unlatch(8);
      } else if (lamps[9]) {
        Switch(9, 10);
        Latch(8);
        Latch(9);
      } else {
        sugar();
      }
      break;
    case 10:
      // OK wins only when the lamps already equal target; otherwise the second rules text is
      // shown.
      if (won) break;
      if (AtTarget()) {
        mgPlaySound(pourSound);
        won = 1;
        winTimer = 0.0f;
      } else {
        mgShowText("LEVEL05_MINIGAME01_RULES2");
      }
      break;
    default:
      break;
  }
}

// Sets the lamps straight to target with won cleared, so the next Play sees AtTarget and runs the
// normal win with its pour sound.
void CMinigameCoffeeMachine::Solve() {
  busy = 0;
  for (int i = 0; i < kLamps; ++i) {
    switchTimer[i] = 0.0f;
    switchRequest[i] = 0;
    lamps[i] = target[i];
  }
  winTimer = 0.0f;
  won = 0;
}

int CMinigameCoffeeMachine::OnKeyDown(uint32_t key, uint32_t pos) {
  CheckWinEffectDone();
  for (CCoffeeButton* e : elements) e->hover = 0;
  if (active) mgDropCarriedObject();
  if (state != kPlaying || key != UI_KEY_MOUSE_LEFT || AnySwitching()) return 1;
  int i = ElementAt(mgPosX(pos), mgPosY(pos));
  if (i < 0) return 1;
  CCoffeeButton* e = elements[i];
  e->hover = 1;
  mgPlaySoundPos(clickSound, float(e->x) + float(e->width) * 0.5f, float(e->y) + float(e->height) * 0.5f);
  Press(*e);
  return 1;
}

int CMinigameCoffeeMachine::OnMouseMove(uint32_t, uint32_t pos) {
  // before is the first element hovered on the last move, so the toggle sound plays only when the
  // hovered element changes.
  int before = -1;
  for (int i = 0; i < elements.GetSize(); ++i) {
    if (elements[i]->hover && before < 0) before = i;
    elements[i]->hover = 0;
  }
  if (state != kPlaying || AnySwitching()) return 1;
  int i = ElementAt(mgPosX(pos), mgPosY(pos));
  if (i < 0) return 1;
  CCoffeeButton* e = elements[i];
  e->hover = 1;
  if (i != before)
    mgPlaySoundPos("mg04_1_toggle", float(e->x) + float(e->width) * 0.5f, float(e->y) + float(e->height) * 0.5f);
  return 1;
}

void CMinigameCoffeeMachine::Restart() {
  busy = 0;
}

void CMinigameCoffeeMachine::Play(float dt) {
  busy = 0;
  for (int i = 0; i < kLamps; ++i) {
    if (!switchRequest[i]) continue;
    busy = 1;
    // A timer at zero means the switch has not started; setting 0.01 marks it as started so the
    // lamp sound plays only once. At 3 per second a toggle finishes after about a third of a
    // second, for example seven steps of 0.05 s.
    if (switchTimer[i] <= 0.0f) {
      switchTimer[i] = 0.01f;
      mgPlaySoundPos("mg04_1_lamp", lampPos[i][0], lampPos[i][1]);
    }
    switchTimer[i] += 3.0f * dt;
    if (switchTimer[i] >= 1.0f) {
      lamps[i] = (lamps[i] + 1) % 2;
      switchTimer[i] = 0.0f;
      switchRequest[i] = 0;
    }
  }
  if (!won && AtTarget()) {
    mgPlaySound(pourSound);
    won = 1;
    winTimer = 0.0f;
  }
  // The win waits until every requested lamp has finished switching.
  if (won && !AnySwitching()) {
    HoldWin(dt, 1.0f, 0.5f);
    if (state == kHolding) Win();  // the win effect starts as the board is held
  }
}

int CMinigameCoffeeMachine::Draw(float alpha) {
  float a = alpha * fade;
  if (a <= 0.0f) {
    DrawEffect(a);
    return 1;
  }
  uint32_t white = mgWhite(a);
  mgDraw(MG_BLEND, mgSprite(sprites, 0), 0, 0, 692, 600, white);
  CSprite* lamp = mgSprite(sprites, 1);
  for (int i = 0; i < kLamps; ++i) {
    float f;
    if (switchRequest[i]) {
      // During a switch a lit lamp fades out and a dark one fades in, both following switchTimer.
      f = lamps[i] ? 1.0f - switchTimer[i] : switchTimer[i];
    } else {
      f = lamps[i] ? 1.0f : 0.0f;
    }
    if (f > 0.0f) mgDrawOwn(MG_BLEND, lamp, int(lampPos[i][0]), int(lampPos[i][1]), mgWhite(a * f));
  }
  for (const CCoffeeButton* e : elements) {
    if (!e->visible || e->kind < 0 || !(e->hover || e->latched)) continue;
    CSprite* s = mgSprite(sprites, e->kind);
    uint32_t colour = e->latched ? mgArgb(mgByte(a * 255.0f), 155, 155, 155) : white;
    mgDraw(MG_BLEND, s, e->x, e->y, e->width, e->height, colour);
    // After a win the OK button pulses: t is 3 times winTimer and f is twice its fraction folded
    // at 1. So winTimer 0.1 gives 0.6, and 0.25 gives 1.5 folded to 0.5, which makes three pulses
    // per second of winTimer.
    if (e->id == 10 && winTimer > 0.0f) {
      float t = 3.0f * winTimer;
      float f = 2.0f * (t - float(int(t)));
      if (f > 1.0f) f = 2.0f - f;
      int g = mgByte(f * a * 255.0f);
      mgDraw(MG_ADD, s, e->x, e->y, e->width, e->height, mgArgb(255, g, g, g));
    }
  }
  if (CTriggerSystem* world = g_TriggerSystem) {
    for (const CCoffeeButton* e : elements) {
      const char16_t* text = world->GetText(e->textIndex);
      if (!text || !e->visible) continue;
      // Font 0 at most at scale 1, shrunk to fit the box, centred on it.
      float w = world->GetTextWidth(0, text), h = world->GetFontHeight(0);
      float scale = 1.0f;
      // Example: a 169-wide box with text 200 wide gives scale 0.845, and the height check after
      // it can only shrink the scale further.
      if (w > float(e->width) && w > 0.0f) scale = float(e->width) / w;
      if (h * scale > float(e->height) && h > 0.0f) scale = float(e->height) / h;
      uint32_t colour = WithAlpha(e->hover ? e->hoverTextColour : e->textColour, a);
      world->DrawText(0, text, float(e->x) + float(e->width) * 0.5f, float(e->y) + float(e->height) * 0.5f, scale,
                      MG_BLEND, colour, 0, 0, 0);
    }
  }
  CSprite* cups[4] = {mgSprite(sprites, 6), mgSprite(sprites, 7), mgSprite(sprites, 8), mgSprite(sprites, 9)};
  // The cup crossfades through its four stages over the first second of winTimer. At t 0.5, cup 1
  // is drawn full and cup 2 at about (0.5 - 0.33) / 0.33 ≈ 0.52 of a.
  float t = winTimer;
  if (!won) {
    mgDrawOwn(MG_BLEND, cups[0], 287, 438, white);
  } else if (t < 0.33f) {
    mgDrawOwn(MG_BLEND, cups[0], 287, 438, white);
    mgDrawOwn(MG_BLEND, cups[1], 287, 438, mgWhite(a * t / 0.33f));
  } else if (t < 0.66f) {
    mgDrawOwn(MG_BLEND, cups[1], 287, 438, white);
    mgDrawOwn(MG_BLEND, cups[2], 287, 438, mgWhite(a * (t - 0.33f) / 0.33f));
  } else if (t < 1.0f) {
    mgDrawOwn(MG_BLEND, cups[2], 287, 438, white);
    mgDrawOwn(MG_BLEND, cups[3], 287, 438, mgWhite(a * (t - 0.66f) / 0.34f));
  } else {
    mgDrawOwn(MG_BLEND, cups[3], 287, 438, white);
  }
  // The pour sprite shows only while the cup is filling, with its frame taken from the running
  // timer.
  if (won && t < 1.0f) mgDrawOwn(MG_BLEND, mgSprite(sprites, 11), 321, 440, white, int(timerGetTime()));
  mgDrawOwn(MG_BLEND, mgSprite(sprites, 10), 290, 423, white);
  DrawEffect(a);
  return 1;
}

void CMinigameCoffeeMachine::Clear() {
  for (CCoffeeButton* e : elements) delete e;
  elements.Free();
  ReleaseSprites();
}

int CMinigameCoffeeMachine::Load() {
  randSeedAFromClock();
  // A replay starts from dark lamps and free buttons, not from the machine a play left behind.
  for (int i = 0; i < kLamps; ++i) {
    lamps[i] = switchRequest[i] = 0;
    switchTimer[i] = 0.0f;
  }
  for (CCoffeeButton* e : elements) e->latched = e->hover = 0;
  winTimer = 0.0f;
  busy = 0;
  mgLoadSprites(sprites, kCoffeeFiles, 12);
  if (sprites[11]) grSpriteSetFrames(sprites[11], 1000, 4);
  return 1;
}

int CMinigameCoffeeMachine::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}
