// Registration of every minigame class with the factory, batch by batch. The shell calls
// minigamesRegisterAll() once at start-up (tests call it or a single batch's function).
#pragma once

void minigamesRegisterAll();

void minigamesRegisterJigsaw();       // framework/: the jigsaw family and the blueprint puzzle
void minigamesRegisterFirstBatch();   // first/
void minigamesRegisterSecondBatch();  // second/
void minigamesRegisterLateBatch();    // late/
