// Fixtures of the widget kit tests: a temporary working folder with a display, small TGA
// sprites and a bitmap font written into it, menu layouts written as ini text, a record of
// the state sounds and commands, and access to the screen memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "ui/ui.h"

// Font written by writeTestFont: every code 33..332 is a 6-pixel glyph (advance 6), the line
// height is 8 and a space advances 4.
constexpr int kGlyphW = 6;
constexpr int kLineH = 8;

// A solid 32-bit TGA of w x h in colour (0xAARRGGBB).
void writeSolidTga(const std::string& path, int w, int h, uint32_t argb);
// The font image (32-bit TGA) and its metrics file beside it (extension "fh").
void writeTestFont(const std::string& tgaPath);

// A widget that counts what reaches it: commands from its children, draws, updates, focus.
class RecordingWnd : public UIWndSprite {
 public:
  int OnCommand(UIWnd* sender) override {
    commands.push_back(sender ? sender->name : std::string("(null)"));
    return 1;
  }
  int Draw() override {
    if (drawLog) drawLog->push_back(name);
    return drawAnswer;
  }
  int Update(int ms) override {
    if (drawLog) drawLog->push_back(std::string("u:") + name);
    UIWnd::Update(ms);
    return drawAnswer;
  }
  void OnFocusChanged() override {
    ++focusChanges;
    UIWnd::OnFocusChanged();
  }
  ~RecordingWnd() override {
    if (deleted) ++*deleted;
  }
  std::vector<std::string> commands;
  std::vector<std::string>* drawLog = nullptr;
  int drawAnswer = 0;
  int focusChanges = 0;
  int* deleted = nullptr;
};

// Working folder, display and a clean ini cache, log and sound record for each test.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Reads what the kit logged so far (closes the log).
  std::string logText();
  // Screen memory access (RGB565).
  uint16_t pixel(int px, int py);
  void clearScreen();
  // Number of live sprites in the registry besides the screen.
  int liveSprites();

  TempDir dir{true};

 public:
  static std::vector<std::string> sounds;

 protected:
  UIPlaySoundFn realSound = nullptr;  // the kit's own hook, replaced during each test
};

// Packed position of a mouse event.
uint32_t at(int px, int py);
