// A comic speech bubble: a speaker portrait, a balloon of catalogue textures with the
// word-wrapped text and a prompt line. The world queues them and shows the head one.
#pragma once

#include <cstdint>

#include "platform/array.h"
#include "platform/math.h"

class C_Animation;
struct CSprite;

// The states of a bubble: waiting to be shown, fading in, shown (until its reading time ends
// or a click), fading out.
enum : int32_t { BUBBLE_HIDDEN = 0, BUBBLE_FADING_IN = 1, BUBBLE_SHOWN = 2, BUBBLE_FADING_OUT = 3 };

class CBubbleText {
 public:
  CBubbleText();
  CBubbleText(const CBubbleText&) = delete;
  CBubbleText& operator=(const CBubbleText&) = delete;
  virtual ~CBubbleText();

  // Replaces the portrait by the picture of that file (none for an empty name).
  void SetSprite(const char* file);
  int LoadSprite();
  int ReleaseSprite();
  // The prompt line (nothing for an empty text); its scale becomes 1.0.
  void SetText(const char16_t* text);
  // The full text, wrapped into lines with the text font inside textRect; the reading time
  // becomes max(4.0, 2.0 + 0.08 x characters). Nothing for null.
  void SetWrappedText(const char16_t* text);
  void SetMessage(const char16_t* text) { SetWrappedText(text); }
  // Hidden -> fading in (started). Hide: shown -> fading out.
  void Show();
  void Hide();
  // Fades in and out at 4.0 per second; dt in seconds. Returns 1.
  int UpdateFade(float dt);
  int Draw(float alphaArg);
  // The full-screen dimming behind the bubble.
  int DrawShade(float alphaArg);

  char16_t* fullText = nullptr;
  CArray<char16_t*> lines;
  float textRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  int32_t textFont = -1;
  int32_t textStraightAlpha = 1;
  float textScale = 1.0f;
  ColorRGBA textColor = ColorRGBA::FromWord(0xFF1E2932u);
  int32_t hasPrompt = 0;
  char16_t* prompt = nullptr;
  float promptRect[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  int32_t promptFont = 0;
  int32_t promptStraightAlpha = 1;
  float promptScale = 1.0f;
  ColorRGBA promptColor = ColorRGBA::FromWord(0xFF51120Cu);
  float box[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  int32_t reserved = 1;
  int32_t mirrored = 0;
  int32_t started = 0;
  int32_t state = BUBBLE_HIDDEN;
  float alpha = 0.0f;
  float timer = 0.0f;
  int32_t done = 0;
  float anchor[2] = {75.0f, 127.0f};
  CSprite* speakerSprite = nullptr;
  char* speakerSpriteFile = nullptr;
};

// Fills a new bubble the way the world queues it: with a speaker portrait (speaker not null)
// or as a mirrored text without portrait. The caller queues it.
CBubbleText* CreateSpeechBubble(const char* speaker, const char16_t* text);
CBubbleText* CreateTextBubble(const char16_t* text);

// Piece i (0..21) of the balloon: catalogue texture and screen rectangle for a box; a mirrored
// balloon gives a negative width (drawn mirrored left-right at the same place).
int BubblePiece(int i, const float box[4], int mirrored, int* x, int* y, int* w, int* h);
// Width of the comics prompt's stretched middle for a text of that width.
int ComicsPromptMiddleWidth(int textWidth);

// The "PRESS_ANY_KEY_FOR_COMICS" prompt under a comics animation.
void DrawComicsPrompt(float alpha, C_Animation* comics);
