// The settings readers over any bytes: the same input as game.ini, as the profile file (every
// player listed, chosen and read) and as the high-score file.
#include <cstring>

#include "fuzz_common.h"
#include "platform/ini.h"
#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzSetup();
  iniCacheFree();
  fuzzWrite("game.ini", data, size);
  profileInitPaths();
  // The profile and score files live in the user folder game.ini names (absolute paths).
  fuzzWrite(g_profilePath, data, size);
  fuzzWrite(g_scoresPath, data, size);
  iniCacheFree();
  int n = 0;
  gameIniGetInt("main", "width", &n);
  float f = 0;
  gameIniGetFloat("main", "volume", &f);
  char text[1024];
  gameIniGetString("main", "name", text, sizeof text);
  const int players = profileCountPlayers();
  char name[260];
  for (int i = -1; i <= players && i < 40; ++i) profileGetPlayerName(i, name, sizeof name);
  profileGetPlayerName(0, name, sizeof name);
  if (profileIsValidName(name) && profileSetPlayer(name)) {
    profileGetInt("level", "done", &n, 0, 100, 1);
    profileGetFloat("music", "volume", &f, 0.0f, 1.0f, 0.5f);
    profileGetString("main", "last", text, sizeof text);
    char16_t wide[256];
    profileGetStringW("main", "name", wide, 256);
    profileSetInt("level", "done", 3);
  }
  for (int i = 0; i < 12; ++i) {
    const std::string section = "score" + std::to_string(i);
    scoresGetInt(section.c_str(), "score", &n);
    scoresGetString(section.c_str(), "name", text, sizeof text);
  }
  scoresSetInt("score0", "score", 10);
  iniCacheFree();
  return 0;
}
