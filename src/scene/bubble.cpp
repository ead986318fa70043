/*
 * Implements the comic speech bubble: a fixed table of 22 balloon pieces, wrapped text lines, a
 * prompt line and an optional speaker portrait, run by a four-state fade. The factories give a
 * bubble fixed rectangles and a font, wrap its text through the world's WrapText and set its
 * reading time. The caller then calls Show, steps UpdateFade each frame and draws until done is
 * set. UpdateFade only reads timer and turns to fading out once it has reached zero. A static
 * initializer registers the delete service the world uses to free queued bubbles.
 */
#include "scene/bubble.h"

#include "animation/animation.h"
#include "graphics/sprite.h"
#include "scene/hint_box.h"
#include "world/names.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

namespace {

// Frees each wrapped line and then the array; used before rewrapping and in the destructor.
void freeLines(CArray<char16_t*>& lines) {
  for (char16_t*& s : lines) wideFree(s);
  lines.Free();
}

// Null counts as length 0.
int wideLength(const char16_t* s) {
  int n = 0;
  while (s && s[n]) ++n;
  return n;
}

// The balloon: catalogue texture and rectangle relative to the box's top-left.
struct BalloonPiece {
  int texture;
  int x, y, w, h;
};

// Each entry is texture, x, y, w, h in box-relative pixels; BubblePiece and Draw walk exactly
// these 22.
constexpr BalloonPiece kBalloon[22] = {
    {42, 22, 3, 67, 48},    {43, 89, 6, 37, 44},    {43, 126, 6, 37, 44},  {43, 163, 6, 37, 44},
    {44, 200, 0, 119, 50},  {43, 319, 6, 37, 44},   {43, 356, 6, 37, 44},  {43, 393, 6, 37, 44},
    {45, 430, 3, 65, 48},   {46, 430, 51, 62, 60},  {47, 430, 111, 64, 51}, {48, 393, 111, 37, 49},
    {48, 356, 111, 37, 49}, {48, 319, 111, 37, 49}, {49, 200, 111, 119, 55}, {48, 163, 111, 37, 49},
    {48, 126, 111, 37, 49}, {48, 89, 111, 37, 49},  {50, 22, 111, 67, 51},  {51, 0, 73, 89, 38},
    {52, 24, 51, 65, 22},   {53, 89, 50, 341, 61},
};

// The colour of a text line at opacity a: alpha only (material A) or all channels (material B).
void textLook(ColorRGBA colour, int straightAlpha, float a, sMaterial* m, uint32_t* c) {
  // With straight alpha only the alpha byte is scaled; otherwise every channel is scaled and the
  // additive material is used.
  if (straightAlpha) {
    *m = HUD_MATERIAL_ALPHA;
    *c = hudScaleAlpha(colour.Word(), a);
  } else {
    *m = HUD_MATERIAL_ADD;
    *c = hudScaleAll(colour.Word(), a);
  }
}

// The world deletes its queued bubbles through this service.
const bool kDeleteBubbleService = [] {
  // Runs during static initialization; the constructor refers to this flag, which ties the
  // registration to any use of CBubbleText.
  g_WorldServices.deleteBubble = [](CBubbleText* b) { delete b; };
  return true;
}();

}  // namespace

int BubblePiece(int i, const float box[4], int mirrored, int* x, int* y, int* w, int* h) {
  if (i < 0 || i >= 22) return -1;
  const BalloonPiece& p = kBalloon[i];
  float px = float(p.x);
  *w = p.w;
  if (mirrored) {
    // Mirroring reflects the piece inside the box width, e.g. box width 495 and piece x 22, w 67
    // give 495 - 22 - 67 = 406, and the negative width flips it in place.
    px = box[2] - float(p.x) - float(p.w);
    *w = -p.w;
  }
  *x = int(box[0] + px);
  *y = int(box[1] + float(p.y));
  *h = p.h;
  return p.texture;
}

// Widths below 51 give 1; otherwise 50 is subtracted, e.g. a width of 180 gives a 130-pixel
// middle.
int ComicsPromptMiddleWidth(int textWidth) { return textWidth < 51 ? 1 : textWidth - 50; }

CBubbleText::CBubbleText() { (void)kDeleteBubbleService; }

CBubbleText::~CBubbleText() {
  wideFree(fullText);
  freeLines(lines);
  wideFree(prompt);
  worldReleaseSprite(speakerSprite);
  nameFree(speakerSpriteFile);
}

void CBubbleText::SetSprite(const char* file) {
  worldReleaseSprite(speakerSprite);
  nameFree(speakerSpriteFile);
  speakerSpriteFile = nameDup(file);
  LoadSprite();
}

int CBubbleText::LoadSprite() {
  // Loads only when no sprite is held, so repeated calls load once.
  if (!speakerSprite) speakerSprite = worldLoadSprite(speakerSpriteFile);
  return 1;
}

int CBubbleText::ReleaseSprite() {
  worldReleaseSprite(speakerSprite);
  return 1;
}

void CBubbleText::SetText(const char16_t* text) {
  // A null or empty text keeps the previous prompt and its scale.
  if (!text || !text[0]) return;
  wideFree(prompt);
  prompt = wideDup(text);
  promptScale = 1.0f;
}

void CBubbleText::SetWrappedText(const char16_t* text) {
  if (!text) return;
  wideFree(fullText);
  freeLines(lines);
  fullText = wideDup(text);
  if (fullText && g_TriggerSystem) {
    float scale = 1.0f;
    // WrapText fits the text into textRect's width and height and may shrink it; a non-positive
    // scale falls back to 1.0.
    g_TriggerSystem->WrapText(fullText, &lines, &scale, textFont, textRect[2], textRect[3], 1.0f);
    textScale = scale > 0.0f ? scale : 1.0f;
  }
  // The timer is set from the caller's text length even if the copy failed, e.g. 50 characters
  // give 2.0 + 4.0 = 6.0 seconds, and 20 characters give 3.6, which is raised to 4.0.
  float reading = 2.0f + 0.08f * float(wideLength(text));
  timer = reading > 4.0f ? reading : 4.0f;
}

void CBubbleText::Show() {
  // Only a hidden bubble starts; Show while fading or shown is ignored.
  if (state != BUBBLE_HIDDEN) return;
  state = BUBBLE_FADING_IN;
  started = 1;
}

void CBubbleText::Hide() {
  if (state == BUBBLE_SHOWN) state = BUBBLE_FADING_OUT;
}

int CBubbleText::UpdateFade(float dt) {
  // A full fade takes a quarter second, e.g. dt 0.05 moves alpha by 0.2.
  float step = 4.0f * dt;
  switch (state) {
    case BUBBLE_HIDDEN:
      alpha = 0.0f;
      break;
    case BUBBLE_FADING_IN:
      alpha += step;
      if (alpha >= 1.0f) {
        alpha = 1.0f;
        state = BUBBLE_SHOWN;
      }
      break;
    case BUBBLE_SHOWN:
      alpha = 1.0f;
      if (timer <= 0.0f) {
        timer = 0.0f;
        state = BUBBLE_FADING_OUT;
      }
      break;
    case BUBBLE_FADING_OUT:
      alpha -= step;
      if (alpha <= 0.0f) {
        alpha = 0.0f;
        // done marks the end of the fade; the state is left at fading out.
        done = 1;
      }
      break;
    default:
      break;
  }
  return 1;
}

int CBubbleText::Draw(float alphaArg) {
  // The bubble's own fade is multiplied by the caller's alpha; nothing is drawn when the product
  // is zero or less.
  float a = alpha * alphaArg;
  if (a <= 0.0f) return 1;
  CTriggerSystem* world = g_TriggerSystem;
  uint32_t white = hudWhite(a);
  if (speakerSprite) {
    if (CSprite* frame = world ? world->GetTexture(54) : nullptr) {
      // The frame texture 54 and the portrait are both centred on anchor.
      hudDrawTexture(54, int(anchor[0]) - frame->width / 2, int(anchor[1]) - frame->height / 2, frame->width,
                     frame->height, HUD_MATERIAL_ALPHA, white);
    }
    CSprite* s = speakerSprite;
    grDrawRegion(HUD_MATERIAL_ALPHA, int(anchor[0]) - s->width / 2, int(anchor[1]) - s->height / 2, s->width,
                 s->height, s, 0, 0, s->width, s->height, white, 0);
  }
  for (int i = 0; i < 22; ++i) {
    int px, py, pw, ph;
    int texture = BubblePiece(i, box, mirrored, &px, &py, &pw, &ph);
    hudDrawTexture(texture, px, py, pw, ph, HUD_MATERIAL_ALPHA, white);
  }
  // Without a world only the portrait and the balloon are drawn, since the text needs its fonts.
  if (!world) return 1;
  if (hasPrompt && prompt) {
    sMaterial m;
    uint32_t c;
    textLook(promptColor, promptStraightAlpha, a, &m, &c);
    // The prompt is placed at the right edge and vertical middle of promptRect, offset by box.
    world->DrawText(promptFont, prompt, box[0] + promptRect[0] + promptRect[2],
                    box[1] + promptRect[1] + promptRect[3] * 0.5f, promptScale, m, c, 0, 1, 0);
  }
  int n = lines.GetSize();
  if (n > 0) {
    sMaterial m;
    uint32_t c;
    textLook(textColor, textStraightAlpha, a, &m, &c);
    float h = world->GetFontHeight(textFont) * textScale;
    float lx = box[0] + textRect[0] + textRect[2] * 0.5f;
    // The n lines are centred as a block in textRect, e.g. height 105, h 20 and 3 lines put the
    // first line's centre at 22.5 + 10 = 32.5 below the rect top.
    float ly = box[1] + textRect[1] + (textRect[3] - h * float(n)) * 0.5f + h * 0.5f;
    for (int i = 0; i < n; ++i) {
      world->DrawText(textFont, lines[i], lx, ly, textScale, m, c, 0, 0, 0);
      ly += h;
    }
  }
  return 1;
}

int CBubbleText::DrawShade(float alphaArg) {
  float a = alpha * alphaArg;
  if (a <= 0.0f) return 1;
  // The alpha is 75% of a, e.g. a 1.0 gives 191 (0xBF) over the full 800x600 screen, with white
  // RGB.
  uint32_t c = (uint32_t(int(a * 255.0f * 0.75f)) << 24) | 0x00FFFFFFu;
  hudDrawTexture(9, 0, 0, 800, 600, HUD_MATERIAL_ALPHA, c);
  return 1;
}

namespace {

// The factories differ only in their x offsets and mirroring; the box is 495x166 at y 50. The text
// is wrapped after textRect and textFont are set, because SetWrappedText reads them.
CBubbleText* newBubble(const char16_t* text, float textX, float promptX, float boxX, int mirrored) {
  CBubbleText* b = new CBubbleText();
  b->textRect[0] = textX;
  b->textRect[1] = 19.0f;
  b->textRect[2] = 436.0f;
  b->textRect[3] = 105.0f;
  b->textFont = 0;
  b->SetWrappedText(text);
  b->promptRect[0] = promptX;
  b->promptRect[1] = 126.0f;
  b->promptRect[2] = 406.0f;
  b->promptRect[3] = 17.0f;
  b->hasPrompt = 1;
  b->promptFont = 0;
  // Without a world there is no prompt text, and Draw skips the prompt though hasPrompt is 1.
  if (g_TriggerSystem) b->SetText(g_TriggerSystem->GetTextByName("PRESS_ANY_KEY_FOR_TEXT_BUBBLE"));
  b->box[0] = boxX;
  b->box[1] = 50.0f;
  b->box[2] = 495.0f;
  b->box[3] = 166.0f;
  b->mirrored = mirrored;
  return b;
}

}  // namespace

CBubbleText* CreateSpeechBubble(const char* speaker, const char16_t* text) {
  // A portrait bubble sits at x 106, unmirrored, with text 40 pixels into the box.
  CBubbleText* b = newBubble(text, 40.0f, 60.0f, 106.0f, 0);
  b->SetSprite(speaker);
  return b;
}

// A text bubble is mirrored and moved right to x 177, with no portrait.
CBubbleText* CreateTextBubble(const char16_t* text) { return newBubble(text, 21.0f, 41.0f, 177.0f, 1); }

void DrawComicsPrompt(float alpha, C_Animation* comics) {
  CTriggerSystem* world = g_TriggerSystem;
  if (!(alpha > 0.0f) || !comics || !world) return;
  const char16_t* text = world->GetTextByName("PRESS_ANY_KEY_FOR_COMICS");
  if (!text) return;
  // Font 3 measures the prompt; the middle strip of texture 107 stretches to that width minus 50
  // and is centred on the 800-pixel screen, with caps 128 and 127 on either side.
  int w = ComicsPromptMiddleWidth(int(world->GetTextWidth(3, text)));
  int x = (800 - w) / 2;
  int av = int(alpha * 255.0f);
  // An alpha above 1.0 clamps to opaque white.
  uint32_t c = av > 255 ? 0xFFFFFFFFu : ((uint32_t(av) << 24) | 0x00FFFFFFu);
  if (CSprite* left = world->GetTexture(128)) {
    hudDrawTexture(128, x - left->width, 535, left->width, left->height, HUD_MATERIAL_ALPHA, c);
  }
  if (CSprite* mid = world->GetTexture(107)) hudDrawTexture(107, x, 535, w, mid->height, HUD_MATERIAL_ALPHA, c);
  if (CSprite* right = world->GetTexture(127)) {
    hudDrawTexture(127, x + w, 535, right->width, right->height, HUD_MATERIAL_ALPHA, c);
  }
  world->DrawText(3, text, 400.0f, 560.0f, 1.0f, HUD_MATERIAL_ALPHA, c, 2, 0, 0);
}
