// Fixture of the catalogue tests: a world in a fresh working folder with a data folder, the
// ini cache and the log started afresh, and writers of small pictures and fonts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/font.h"
#include "graphics/image.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "support/temp_dir.h"
#include "support/world_builder.h"
#include "world/csv_manager.h"

class CatalogueTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    logClose();
    iniCacheFree();
    makeDirs(dir.file("data"));
  }
  void TearDown() override {
    WorldTest::TearDown();
    csvManager().Reset();
    iniCacheFree();
    logClose();
  }
  std::string LogText() {
    logClose();
    return pathExists(dir.file("gerr.log")) ? readFile(dir.file("gerr.log")) : std::string();
  }
  // A relative data file (forward slashes) in the working folder.
  void Write(const std::string& relative, const std::string& bytes) {
    std::string path = dir.file(relative);
    makeDirs(path.substr(0, path.rfind('/')));
    writeFile(path, bytes);
  }
  // A 24-bit picture of w x h pixels, all one grey.
  void WritePicture(const std::string& relative, int w, int h) {
    std::string path = dir.file(relative);
    makeDirs(path.substr(0, path.rfind('/')));
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3, 0x80);
    cTGAImage tga;
    ASSERT_EQ(tga.Save(path.c_str(), rgb.data(), 24, w, -h), 0) << path;
  }
  // A font picture with its metrics file: every character 10 pixels wide (space too), lines
  // 20 pixels high.
  void WriteFont(const std::string& relativeTga) {
    WritePicture(relativeTga, 16, 20);
    std::string fh = "0 20 94\n";
    for (int c = 33; c < 127; ++c) fh += std::to_string(c) + " 0 0 10\n";
    Write(relativeTga.substr(0, relativeTga.size() - 3) + "fh", fh);
  }

  TempDir dir{true};
};

// A font made in memory with the same metrics as WriteFont: every character 10 wide, lines
// 20 high. Released with grReleaseFont.
inline CGraphFont* makeTestFont() {
  CGraphFont* f = new CGraphFont();
  f->glyphCount = 256;
  f->glyphSource = new uint16_t[512]();
  f->glyphMetrics = new uint16_t[256]();
  for (int c = 33; c < 256; ++c) f->glyphMetrics[c] = 10;
  f->clipX2 = 10;
  f->clipY2 = 20;
  f->width = 16;
  f->height = 20;
  return f;
}
