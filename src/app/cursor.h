// The mouse cursor manager: the game hides the system pointer and draws its own cursor, chosen
// by name from a fixed list, as the last thing of every frame.
#pragma once

#include <cstdint>

#include "platform/array.h"

struct CSprite;

class CCursorDesc {
 public:
  CCursorDesc(const char* name, const char* image, const char* arrow1, const char* arrow2, float period, int frames,
              float hotX, float hotY);
  virtual ~CCursorDesc();
  CCursorDesc(const CCursorDesc&) = delete;
  CCursorDesc& operator=(const CCursorDesc&) = delete;

  void LoadSprites();
  void ReleaseSprites();

  int drawTop = 1, drawBottom = 1, drawLeft = 1, drawRight = 1;
  float hotX = 0.0f, hotY = 0.0f;
  float period = 1.0f;
  int frames = 1;
  float invPeriod = 1.0f;
  CSprite* image = nullptr;
  CSprite* arrow1 = nullptr;
  CSprite* arrow2 = nullptr;
  char* imageFile = nullptr;
  char* arrowFile1 = nullptr;
  char* arrowFile2 = nullptr;
  char* name = nullptr;
};

class CCursor {
 public:
  // Builds the fixed list of named cursors and loads their images.
  CCursor();
  virtual ~CCursor();
  CCursor(const CCursor&) = delete;
  CCursor& operator=(const CCursor&) = delete;

  void SetPosition(uint32_t wParam, uint32_t lParam);
  // Null, empty, "NULL" or an unknown name select the default cursor; answers the index.
  int SetCursor(const char* name);
  CCursorDesc* FindByName(const char* name);
  int AddCursor(const char* name, const char* image, const char* arrow1, const char* arrow2, float period, int frames,
                float hotX, float hotY);
  void Update(float dt);
  void Draw();
  void LoadSprites();
  void ReleaseSprites();
  // The bob distance of the arrows for the current phase (0 .. 5 pixels and back).
  float BobDistance() const;

  float phase = 0.0f;
  int visible = 1;
  float mouseX = 0.0f, mouseY = 0.0f;
  int currentIndex = 0;
  int defaultIndex = 0;
  CArray<CCursorDesc*> descs;
};

void cursorCreate();
void cursorDestroy();
void cursorShow(int show);
// Advances the animation of the current cursor by dt seconds (once per logic step).
void cursorStep(float dt);
// Draws the current cursor (last thing of a drawn frame).
void cursorDraw();
