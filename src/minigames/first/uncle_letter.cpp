/*
 * Shows a letter as a notice. Load loads its three pictures, looks the letter text up by name,
 * word-wraps it into owned wide-string lines and shrinks the signature's scale to fit its box.
 * Draw paints the dimmed backdrop, the paper, the lines centred in a 212-pixel band and the
 * signature just below them. Load and Clear both free the lines first, so repeated loads do not
 * leak them.
 */
#include "minigames/first/uncle_letter.h"

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "world/names.h"
#include "world/trigger_system.h"

static const char* const kLetterFiles[] = {"data\\black01.tga", "data\\minigame_glow.jpg", "data\\l1\\paper.tga"};
static const char* const kLetterText = "LEVEL01_LETTER_TEXT";
static const char* const kLetterSign = "LEVEL01_LETTER_SIGN";

// The colour word with its alpha byte multiplied by a.
static uint32_t scaleAlpha(uint32_t colour, float a) {
  // Keeps the red, green and blue bytes and scales only the top byte, so a fade never changes the
  // hue.
  return (colour & 0x00FFFFFFu) | (uint32_t(mgByte(float(colour >> 24) * a)) << 24);
}

CMinigameUncleLetter::CMinigameUncleLetter(const char* id) : CMinigameNotice(id) {
  helpEnabled = 0;
  shownInput = 0;  // the level keeps drawing its scene under the letter
}

void CMinigameUncleLetter::Opening() {
  mgPlaySound("letter_open");
}

CMinigameUncleLetter::~CMinigameUncleLetter() {
  Clear();
  sprites.Free();
  lines.Free();
}

void CMinigameUncleLetter::FreeLines() {
  for (int i = 0; i < lines.GetSize(); ++i) wideFree(lines[i]);
  lines.SetSize(0);
}

int CMinigameUncleLetter::Draw(float alpha) {
  float a = opacity * alpha;
  if (a <= 0.0f) return 1;
  mgDrawBackdrop(GetSprite(0), GetSprite(1), a, -29, 4);
  if (CSprite* s = GetSprite(2)) mgDraw(MG_BLEND, s, 123, 111, 420, 315, mgWhite(a));
  CTriggerSystem* world = g_TriggerSystem;
  // Without the trigger system only the backdrop and paper are drawn.
  if (!world) return 1;
  float y = 361.0f;
  int count = lines.GetSize();
  if (count > 0) {
    uint32_t colour = scaleAlpha(letterColour, a);
    float h = world->GetFontHeight(letterFont) * letterScale;
    // Centres the block in the 212-pixel band starting at 149; e.g. 4 lines of height 20 give (212
    // - 80) / 2 = 66, so top is 215 and the first line is drawn at y 225, each further line h
    // lower.
    float top = float(int((212.0f - float(count) * h) / 2.0f)) + 149.0f;
    y = float(int(top + h / 2.0f));
    for (int i = 0; i < count; ++i) {
      world->DrawText(letterFont, lines[i], 334.0f, y, letterScale, MG_BLEND, colour, 0, 0, 0);
      y = float(int(y + h));
    }
  }
  // The signature goes 22 pixels below the point after the last line, or below 361 when there are
  // no lines.
  if (const char16_t* sign = world->GetTextByName(kLetterSign)) {
    world->DrawText(signFont, sign, 505.0f, y + 22.0f, signScale, MG_BLEND, scaleAlpha(signColour, a), 0, 1, 0);
  }
  return 1;
}

void CMinigameUncleLetter::Clear() {
  FreeLines();
  ReleaseSprites();
}

int CMinigameUncleLetter::Load() {
  mgLoadSprites(sprites, kLetterFiles, 3);
  FreeLines();
  letterScale = 1.0f;
  signScale = 1.0f;
  letterColour = 0xFF000000u;
  signColour = 0xFF000000u;
  letterFont = 0;
  signFont = 0;
  CTriggerSystem* world = g_TriggerSystem;
  if (!world) return 1;
  if (const char16_t* text = world->GetTextByName(kLetterText)) {
    // letterScale is passed by pointer; whatever it holds afterwards is the scale Draw uses for
    // every line.
    world->WrapText(text, &lines, &letterScale, letterFont, 341.0f, 212.0f, 1.0f);
  }
  if (const char16_t* sign = world->GetTextByName(kLetterSign)) {
    float width = world->GetTextWidth(signFont, sign) * signScale;
    // The signature is fitted in two steps, first to 319 pixels wide and then to 32 high; e.g. a
    // width of 400 at scale 1 becomes scale 0.7975 before the height test.
    if (width > 319.0f) signScale = 319.0f / width * signScale;
    float height = world->GetFontHeight(signFont) * signScale;
    if (height > 32.0f) signScale = 32.0f / height * signScale;
  }
  return 1;
}

int CMinigameUncleLetter::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}

CSprite* CMinigameUncleLetter::GetSprite(int i) const {
  return mgSprite(sprites, i);
}
