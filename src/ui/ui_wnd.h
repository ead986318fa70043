// UIWnd: the base of every widget, menu, screen and of the screen-stack root. A box with a
// name, a UTF-16 text, up to twelve sprites, a font, a colour and a state, plus a list of
// children of which one is current. Input goes down to the current child, commands go up to
// the parents, update and draw run over the children.
#pragma once

#include <cstdint>

#include "graphics/gr.h"

// Widget states.
enum : int { UI_STATE_IGNORE = 0, UI_STATE_NORMAL = 1, UI_STATE_ACTIVE = 2, UI_STATE_PRESS = 3 };

// The key codes of the mouse buttons in OnKeyDown and OnKeyUp (keyboard keys come with their
// own key codes), and the flag of the held left button in the word of OnMouseMove.
enum : int { UI_KEY_MOUSE_LEFT = 1, UI_KEY_MOUSE_RIGHT = 2, UI_KEY_MOUSE_MIDDLE = 4 };
enum : uint32_t { UI_MOVE_LBUTTON = 1 };

constexpr int UI_MAX_CHILDREN = 128;  // slots of the child array; the last stays null
constexpr int UI_TEXT_SIZE = 1024;    // UTF-16 units including the terminator
constexpr int UI_NAME_SIZE = 16;      // bytes including the terminator
constexpr int UI_SOUND_NAME_SIZE = 16;
constexpr int UI_SPRITE_SLOTS = 12;
constexpr uint32_t UI_BOUNDS_COLOUR = 0xFFFF00FFu;

// Set by the widget-bounds debug word: every widget then frames its box.
extern int g_UIBoundsDebug;

// Plays a state-change sound (group SOUND). Tests may replace it to record the calls.
using UIPlaySoundFn = void (*)(const char* name);
extern UIPlaySoundFn g_UIPlaySound;

class UIWnd {
 public:
  UIWnd();
  // Releases the sprites, removes and deletes every child, releases the font.
  virtual ~UIWnd();
  UIWnd(const UIWnd&) = delete;
  UIWnd& operator=(const UIWnd&) = delete;

  // Virtual operations, in slot order.
  virtual void Load(const char* ini, const char* section);
  virtual int OnKeyDown(int key, uint32_t lParam);
  virtual int OnKeyUp(int key, uint32_t lParam);
  virtual int OnChar(int ch, uint32_t lParam);
  virtual int Move(int dx, int dy);
  virtual int OnMouseMove(uint32_t wParam, uint32_t lParam);
  virtual int OnEvent3(int a, int b, int c);
  virtual int OnCommand(UIWnd* sender);
  virtual void OnFocusChanged();
  virtual int Update(int ms);
  virtual int Draw();
  // Appends the child and makes it current; null when the child is null or the array is full.
  virtual UIWnd* AddChild(UIWnd* child);
  // Takes the child out of the list and deletes it.
  virtual void RemoveChild(UIWnd* child);
  virtual int OnEvent0();
  virtual int HitTest(int px, int py);
  virtual void SetValue(float value);
  virtual float GetValue();
  virtual void SetState(int s);
  virtual void OnEvent1(int a);

  // Sets the colour of this widget and of all its descendants.
  void SetColor(uint32_t c);
  // printf-style text of at most 255 characters, widened byte by byte.
  void SetTextF(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void SetTextA(const char* s);
  void SetTextW(const char16_t* s);
  // Copies the low byte of every text unit into buffer (size bytes, always terminated);
  // answers the number of characters copied.
  int GetTextA(char* buffer, int size) const;
  // Sets the name, cut to the 15 characters the field holds.
  void SetName(const char* s);
  // The first child whose name equals s ignoring case (s compared as cut to the name field).
  UIWnd* FindChild(const char* s);
  int SelectChild(int index, int step);
  void HoverChildAt(uint32_t wParam, uint32_t lParam);
  // The hover of a window uncovered again (a screen whose dialog closed): the press or
  // highlight left on its current child from before gives way, and the child under the
  // packed point takes the highlight, as a mouse move there would give it.
  void RefreshHoverAt(uint32_t lParam);
  void SetStateSound(int oldState, int newState);
  void DrawStateSprite();
  void DrawLabel();
  // Frames the box in the debug colour when g_UIBoundsDebug is set.
  void DrawBounds();
  // Number of children (non-null entries at the head of the child array).
  int CountChildren() const;
  static int CountChildren(const UIWnd* w) { return w ? w->CountChildren() : 0; }
  UIWnd* GetCurrentChild() const { return current >= 0 ? children[current] : nullptr; }

  UIWnd* parent = nullptr;
  UIWnd* children[UI_MAX_CHILDREN] = {};
  char16_t text[UI_TEXT_SIZE] = {};
  char name[UI_NAME_SIZE] = {};
  int8_t current = -1;
  int16_t x = 0, y = 0, xs = 0, ys = 0;
  uint8_t state = UI_STATE_NORMAL;
  int8_t xalign = 0, yalign = 0;
  uint8_t flip = 0;  // bit s mirrors state sprite s horizontally, bit s + 4 vertically
  CSprite* sprites[UI_SPRITE_SLOTS] = {};
  CGraphFont* font = nullptr;
  int32_t timer = 0;
  char sndNormalActive[UI_SOUND_NAME_SIZE] = {};
  char sndActivePress[UI_SOUND_NAME_SIZE] = {};
  uint8_t disabled = 0;
  uint8_t select = 0;
  uint32_t colour = 0xFFFFFFFFu;
};

// The material of widget drawing: plain for untinted white, alpha-scaled otherwise.
sMaterial uiMaterial(uint32_t colour);

// Shares the font: releases the widget's own font and gives it a new reference to font.
void uiSetFont(UIWnd* w, CGraphFont* font);
