// What trigger actions do to a level: OPEN and CLOSE of the level verbs and the hint settings
// of the SET_HINT_* verbs. (The level's step, CLevel::Update, is defined with the world step.)
#pragma once

class CLevel;

// A hidden, enabled level that is neither done nor failed starts fading in.
void levelOpen(CLevel* level);
// A shown level starts fading out.
void levelClose(CLevel* level);

// The hint settings: "HINT_OBJECT" 1, "HINT_TARGET" 2, "HINT_INV_OBJECT" 3, "HINT_SEQ" 4, else 0.
void levelSetHintType(CLevel* level, const char* text);
// Owned copies; a null or empty text leaves the setting null.
void levelSetHintObject(CLevel* level, const char* text);
void levelSetHintTarget(CLevel* level, const char* text);
void levelSetHintInvObject(CLevel* level, const char* text);
void levelSetHintSeqText(CLevel* level, const char* text);
void levelSetHintSeqTrigger(CLevel* level, const char* text);
// The text read as a decimal integer; 1 without a text.
void levelSetHintCost(CLevel* level, const char* text);
