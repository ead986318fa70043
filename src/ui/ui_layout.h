// Reading widget keys from a menu layout ini: values that are present but broken, and
// sprites or fonts that cannot be loaded, are reported in the log with the file, section and
// key, and the widget keeps what could be read.
#pragma once

class CGraphFont;
struct CSprite;

// iniGetInt, logging a value that is not a whole number (its leading number, if any, is used).
int uiReadInt(const char* ini, const char* section, const char* key, int def);
// Loads the sprite the key names; null when the key is empty. A file that gives no image is
// logged and not kept.
CSprite* uiReadSprite(const char* ini, const char* section, const char* key);
// Loads the font the key names; null when the key is empty or the font cannot be loaded.
CGraphFont* uiReadFont(const char* ini, const char* section, const char* key);
// Copies the key's string into out (size bytes, cut to fit); empty when missing.
void uiReadString(const char* ini, const char* section, const char* key, char* out, int size);
