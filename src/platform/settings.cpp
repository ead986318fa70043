/*
 * Finds the user data folder, keeps the paths to profile.ini and scores.ini inside it, and offers
 * typed reads and writes. Profile values live in the current player's section under keys built as
 * prefix_key, and each profile call does nothing while no player is chosen. Reads from game.ini
 * prefer the user copy and fall back to the working copy, while writes go only to the user copy.
 * profileInitPaths fills the paths that the profile and scores calls use, so it has to run first.
 */
#include "platform/settings.h"

#include <string>

#include "host/host_sys.h"
#include "platform/ini.h"
#include "platform/strings.h"

char g_profilePath[260];
char g_scoresPath[260];
char g_currentPlayer[260];
int g_playerCount = 0;

namespace {

constexpr int kPlayerListBytes = 16384;
constexpr int kKeyBytes = 600;

// The user copy of game.ini, in the user data folder. Taken before reading the working copy,
// whose value must survive in the result ring until the user copy is read.
std::string userGameIni() {
  char folder[256];
  sysGetUserDataPath(folder);
  return std::string(folder) + "/game.ini";
}

// prefix, "_", then key (the prefix and "_" alone when key is null).
void buildKey(const char* prefix, const char* key, char* out) {
  // Prefix "snd" and key "vol" give "snd_vol"; longer results are cut to 599 characters.
  strFormat(out, kKeyBytes, "%s_%s", prefix ? prefix : "", key ? key : "");
}

// The current player's value of prefix_key, or null without a player.
const char* profileValue(const char* prefix, const char* key) {
  if (!g_currentPlayer[0]) return nullptr;
  char name[kKeyBytes];
  buildKey(prefix, key, name);
  return iniGetString(g_profilePath, g_currentPlayer, name, "");
}

// Walks the section names of profile.ini; fn returns true to stop.
template <class F>
void forEachPlayer(F fn) {
  // The list is one static buffer of zero-separated names ended by an empty one, so fn must not
  // start another walk.
  static char list[kPlayerListBytes];
  iniGetSectionNames(g_profilePath, list, kPlayerListBytes);
  for (const char* p = list; *p; p += strLength(p) + 1)
    if (fn(p)) return;
}

}  // namespace

void sysGetUserDataPath(char* out) {
  if (!out) return;
  const char* name = iniGetString("game.ini", "main", "path", "");
  if (!name[0]) name = iniGetString("game.ini", "main", "name", "");
  std::string folder(name);
  // Every character other than an ASCII letter or digit becomes a space, so "My-Game!" names the
  // folder "My Game ". An empty name leaves the home folder itself.
  for (char& c : folder) {
    bool keep = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!keep) c = ' ';
  }
  std::string path = hostUserDataHome();
  if (!folder.empty()) path += "/" + folder;
  strCopyN(out, path.c_str(), 256);
}

void profileInitPaths() {
  // The base folder may be missing on a fresh account: create each of its levels.
  std::string base = hostUserDataHome();
  // Starting at index 1 skips a leading '/', so "/a/b/c" creates "/a", then "/a/b", then "/a/b/c".
  for (size_t slash = base.find('/', 1); slash != std::string::npos; slash = base.find('/', slash + 1))
    hostMakeDir(base.substr(0, slash).c_str());
  hostMakeDir(base.c_str());

  char folder[256];
  sysGetUserDataPath(folder);
  hostMakeDir(folder);
  strFormat(g_profilePath, sizeof g_profilePath, "%s/profile.ini", folder);
  strFormat(g_scoresPath, sizeof g_scoresPath, "%s/scores.ini", folder);
}

int profileIsValidName(const char* name) {
  if (!name || !name[0] || strLength(name) >= int(sizeof g_currentPlayer)) return 0;
  for (const char* p = name; *p; ++p)
    if (*p == ']' || *p == '[' || *p == '=' || *p == '\r' || *p == '\n') return 0;
  return 1;
}

int profileSetPlayer(const char* name) {
  // Deviation: a name that could not be stored as its own section header ("[", "]", "=", line ends) is refused.
  if (!profileIsValidName(name)) return 0;
  // The name is stored before writing, so main_name goes into the new player's own section.
  strCopyN(g_currentPlayer, name, int(sizeof g_currentPlayer));
  profileSetString("main", "name", name);
  return 1;
}

int profileCountPlayers() {
  int n = 0;
  forEachPlayer([&](const char*) {
    ++n;
    return false;
  });
  g_playerCount = n;
  return n;
}

void profileGetPlayerName(int index, char* out, int size) {
  if (!out || index < 0) return;
  int i = 0;
  forEachPlayer([&](const char* name) {
    // The index counts sections in file order.
    if (i++ != index) return false;
    strCopyN(out, name, size);
    return true;
  });
}

int profilePlayerExists(const char* name) {
  if (!name || !name[0]) return 0;
  int found = 0;
  forEachPlayer([&](const char* p) {
    // Names match without regard to ASCII case.
    found = StrCmpNoCase(p, name) == 0;
    return found != 0;
  });
  return found;
}

void profileDeletePlayer(const char* name) {
  if (!name || !name[0]) return;
  iniDeleteSection(g_profilePath, name);
  // Deleting the current player clears the selection, after which profile reads and writes do
  // nothing.
  if (StrCmpNoCase(name, g_currentPlayer) == 0) g_currentPlayer[0] = 0;
}

void profileGetInt(const char* prefix, const char* key, int* out, int min, int max, int def) {
  const char* v = profileValue(prefix, key);
  if (!v || !out) return;
  // With no player, out is left untouched. An empty or missing value gives def.
  if (!v[0]) {
    *out = def;
    return;
  }
  // A number outside [min, max] also gives def, so with 0..10 and def 5 the text "12" yields 5.
  int n = strToInt(v);
  *out = (n < min || n > max) ? def : n;
}

void profileGetFloat(const char* prefix, const char* key, float* out, float min, float max, float def) {
  const char* v = profileValue(prefix, key);
  if (!v || !out) return;
  if (!v[0]) {
    *out = def;
    return;
  }
  // A NaN fails both comparisons and so yields def.
  float f = float(strToDouble(v));
  *out = (min <= f && f <= max) ? f : def;
}

void profileGetString(const char* prefix, const char* key, char* out, int size) {
  const char* v = profileValue(prefix, key);
  if (!v || !out || size <= 0) return;
  strCopyN(out, v, size);
}

void profileGetStringW(const char* prefix, const char* key, char16_t* out, int size) {
  const char* v = profileValue(prefix, key);
  if (!v || !out || size <= 0) return;
  int n = 0;
  // Bytes are not decoded: each becomes one unit, sign-extended above 0x7F, so byte 0xE9 becomes
  // 0xFFE9. At most size - 1 units are written.
  for (; n < size - 1 && v[n]; ++n) out[n] = char16_t(int16_t(int8_t(v[n])));
  out[n] = 0;
}

void profileSetInt(const char* prefix, const char* key, int value) {
  if (!g_currentPlayer[0]) return;
  char name[kKeyBytes];
  buildKey(prefix, key, name);
  iniWriteInt(g_profilePath, g_currentPlayer, name, value);
}

void profileSetFloat(const char* prefix, const char* key, float value) {
  if (!g_currentPlayer[0]) return;
  char name[kKeyBytes];
  buildKey(prefix, key, name);
  iniWriteFloat(g_profilePath, g_currentPlayer, name, value);
}

void profileSetString(const char* prefix, const char* key, const char* value) {
  if (!g_currentPlayer[0]) return;
  char name[kKeyBytes];
  buildKey(prefix, key, name);
  iniWriteString(g_profilePath, g_currentPlayer, name, value);
}

int gameIniGetInt(const char* section, const char* key, int* out) {
  std::string user = userGameIni();
  const char* work = iniGetString("game.ini", section, key, "");
  // The working value is the default for the user lookup, so a key missing from the user copy
  // falls back to it. A key missing from both gives "" and so 0.
  int n = strToInt(iniGetString(user.c_str(), section, key, work));
  if (out) *out = n;
  return n;
}

float gameIniGetFloat(const char* section, const char* key, float* out) {
  std::string user = userGameIni();
  const char* work = iniGetString("game.ini", section, key, "");
  float f = float(strToDouble(iniGetString(user.c_str(), section, key, work)));
  if (out) *out = f;
  return f;
}

void gameIniGetString(const char* section, const char* key, char* out, int size) {
  std::string user = userGameIni();
  const char* work = iniGetString("game.ini", section, key, "");
  strCopyN(out, iniGetString(user.c_str(), section, key, work), size);
}

void gameIniSetInt(const char* section, const char* key, int value) {
  // Writes touch only the user copy; the working game.ini is left as it is.
  iniWriteInt(userGameIni().c_str(), section, key, value);
}

void gameIniSetString(const char* section, const char* key, const char* value) {
  iniWriteString(userGameIni().c_str(), section, key, value);
}

int scoresGetInt(const char* section, const char* key, int* out) {
  // Missing scores read as 0, and missing strings as empty.
  int n = iniGetInt(g_scoresPath, section, key, 0);
  if (out) *out = n;
  return n;
}

void scoresGetString(const char* section, const char* key, char* out, int size) {
  strCopyN(out, iniGetString(g_scoresPath, section, key, ""), size);
}

void scoresSetInt(const char* section, const char* key, int value) {
  iniWriteInt(g_scoresPath, section, key, value);
}

void scoresSetString(const char* section, const char* key, const char* value) {
  iniWriteString(g_scoresPath, section, key, value);
}
