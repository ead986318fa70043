// What the shell offers the world: the tips, the cursor, the screens the world pushes and the
// comics prompt, installed into the world's services at start-up.
#pragma once

void appInstallWorldServices();
// The screen the world asks for (a WorldScreen value).
void appPushWorldScreen(int screen);
