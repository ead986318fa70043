#include "robust_fixture.h"

#include <cstdio>
#include <filesystem>

#include "graphics/gr.h"
#include "platform/ini.h"
#include "platform/log.h"

void RobustTest::SetUp() {
  logClose();
  iniCacheFree();
  grInit(800, 600, 16, 0, nullptr);
}

void RobustTest::TearDown() {
  // The links go first: removing the folder must never reach into the sample through them.
  std::error_code ec;
  for (const std::string& l : links_) std::filesystem::remove(l, ec);
  grDone();
  iniCacheFree();
  logClose();
}

void RobustTest::put(const std::string& relative, const Bytes& bytes) {
  namespace fs = std::filesystem;
  // A damaged copy must never be written through a link into the sample: every linked folder
  // on the way becomes a real folder of links, and a linked file is replaced by a real one.
  std::error_code ec;
  std::string at = dir.path();
  std::string rest = relative;
  for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
    at += "/" + rest.substr(0, slash);
    if (fs::is_symlink(at, ec)) {
      const fs::path target = fs::read_symlink(at, ec);
      fs::remove(at, ec);
      makeDirs(at);
      for (const auto& e : fs::directory_iterator(target, ec)) {
        const std::string link = at + "/" + e.path().filename().string();
        fs::create_symlink(e.path(), link, ec);
        links_.push_back(link);
      }
    } else {
      makeDirs(at);
    }
  }
  const std::string path = dir.file(relative);
  if (fs::is_symlink(path, ec)) fs::remove(path, ec);
  writeFile(path, bytes);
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

bool RobustTest::mirrorSample(const std::string& relative) {
  namespace fs = std::filesystem;
  const std::string sample = sampleDir();
  if (sample.empty() || !pathExists(sample + "/" + relative)) return false;
  std::string from = sample, to = dir.path(), rest = relative;
  for (;;) {
    const size_t slash = rest.find('/');
    const std::string part = rest.substr(0, slash);
    for (const auto& e : fs::directory_iterator(from)) {
      const std::string name = e.path().filename().string();
      const std::string link = to + "/" + name;
      if (name == part || pathExists(link)) continue;
      fs::create_symlink(e.path(), link);
      links_.push_back(link);
    }
    if (slash == std::string::npos) return true;
    from += "/" + part;
    to += "/" + part;
    makeDirs(to);
    rest = rest.substr(slash + 1);
  }
}
