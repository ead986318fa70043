#include "robust_fixture.h"

#include <cstdio>

#include "graphics/gr.h"
#include "platform/ini.h"
#include "platform/log.h"

void RobustTest::SetUp() {
  logClose();
  iniCacheFree();
  grInit(800, 600, 16, 0, nullptr);
}

void RobustTest::TearDown() {
  grDone();
  iniCacheFree();
  logClose();
}

void RobustTest::put(const std::string& relative, const Bytes& bytes) {
  const size_t slash = relative.find_last_of('/');
  if (slash != std::string::npos) makeDirs(dir.file(relative.substr(0, slash)));
  writeFile(dir.file(relative), bytes);
}

bool RobustTest::copySample(const std::string& relative) {
  Bytes b = sampleBytes(relative);
  if (b.empty()) return false;
  put(relative, b);
  return true;
}

std::string RobustTest::takeLog() {
  logClose();
  std::string text = pathExists(dir.file("gerr.log")) ? readFile(dir.file("gerr.log")) : std::string();
  std::remove(dir.file("gerr.log").c_str());
  return text;
}
