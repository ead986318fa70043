// The user data folder and typed access to game.ini, profile.ini and scores.ini.
#pragma once

extern char g_profilePath[260];
extern char g_scoresPath[260];
extern char g_currentPlayer[260];
extern int g_playerCount;

// Writes the user data folder (no closing separator) into out (256 bytes or more).
void sysGetUserDataPath(char* out);
void profileInitPaths();

// A name that can be stored as a profile section: not empty, shorter than 260 bytes, no ']',
// '[', '=' or line break.
int profileIsValidName(const char* name);
int profileSetPlayer(const char* name);
int profileCountPlayers();
// out holds size bytes (the name is cut to fit); untouched when there is no such player.
void profileGetPlayerName(int index, char* out, int size = 260);
int profilePlayerExists(const char* name);
void profileDeletePlayer(const char* name);
void profileGetInt(const char* prefix, const char* key, int* out, int min, int max, int def);
void profileGetFloat(const char* prefix, const char* key, float* out, float min, float max, float def);
void profileGetString(const char* prefix, const char* key, char* out, int size);
void profileGetStringW(const char* prefix, const char* key, char16_t* out, int size);
void profileSetInt(const char* prefix, const char* key, int value);
void profileSetFloat(const char* prefix, const char* key, float value);
void profileSetString(const char* prefix, const char* key, const char* value);

int gameIniGetInt(const char* section, const char* key, int* out);
float gameIniGetFloat(const char* section, const char* key, float* out);
// out holds size bytes; values are at most 1023 characters.
void gameIniGetString(const char* section, const char* key, char* out, int size = 1024);
void gameIniSetInt(const char* section, const char* key, int value);
void gameIniSetString(const char* section, const char* key, const char* value);

int scoresGetInt(const char* section, const char* key, int* out);
void scoresGetString(const char* section, const char* key, char* out, int size = 1024);
void scoresSetInt(const char* section, const char* key, int value);
void scoresSetString(const char* section, const char* key, const char* value);
