// The game program.
#include "entry/entry.h"

int main(int argc, char** argv) { return WinMain(argc, argv); }
