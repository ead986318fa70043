// The game program.
#include "platform/entry/entry.h"

int main(int argc, char** argv) { return WinMain(argc, argv); }
