// Writes the content of every minigame of the factory that the other sample tools do not
// write: pictures, hit masks and layout files, drawn by the shared writers of tools/common
// (mg_*.cpp), so that every entry of the puzzles gallery opens a playable minigame.
#include <cstdio>

#include "common/content_paths.h"
#include "common/mg_content.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tool_minigames_sample <sample folder>\n");
    return 2;
  }
  contentSetRoot(argv[1]);
  bool ok = mgWriteStoryMinigames();
  ok = mgWriteFirstMinigames() && ok;
  ok = mgWriteSecondMinigames() && ok;
  ok = mgWriteLateMinigames() && ok;
  ok = mgWriteJigsawMinigames() && ok;
  if (!ok) {
    std::fprintf(stderr, "tool_minigames_sample: could not write the minigames' content under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
