// The level in which the puzzles gallery replays one minigame ("MinigameReplayLevel01").
#pragma once

class CTriggerSystem;

// Appends the replay level to the design: a dark backdrop ("Темнота") and four triggers that
// open the minigame named by the gallery, close it once it is over and return to the gallery.
// Writes the backdrop picture into the sample folder set with contentSetRoot; false when that
// fails.
bool addReplayLevel(CTriggerSystem& world);
