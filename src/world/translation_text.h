// Texts of the design data looked up in data\translation.ini by the key a record names.
#pragma once

// A heap copy (wideDup) of the key's text in the section, else in "AllLevels"; null for an
// empty key or when the text is missing or empty in both.
char16_t* translationLevelText(const char* section, const char* key);
// A heap copy of the key's text in the section only; null for an empty section or key, or a
// missing or empty text.
char16_t* translationSectionText(const char* section, const char* key);
