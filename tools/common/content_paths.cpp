/*
 * Keeps the content root in one global. contentPath joins a data path to it with forward slashes,
 * and contentMakeDirs creates each prefix of a folder path.
 */
#include "common/content_paths.h"

#include "host/host_sys.h"

namespace {

std::string g_root;

}  // namespace

void contentSetRoot(const std::string& root) { g_root = root; }

const std::string& contentRoot() { return g_root; }

std::string contentPath(const std::string& relative) {
  std::string p = g_root + "/" + relative;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

void contentMakeDirs(const std::string& folder) {
  std::string path;
  for (char c : folder + "/") {
    if (c == '\\' || c == '/') {
      // Skips the empty prefix before a leading slash and the bare root.
      if (!path.empty() && path != "/") hostMakeDir(path.c_str());
      path += '/';
    } else {
      path += c;
    }
  }
}

void contentMakeParentDirs(const std::string& file) {
  size_t cut = file.find_last_of("/\\");
  if (cut != std::string::npos) contentMakeDirs(file.substr(0, cut));
}
