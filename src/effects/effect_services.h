// Installs what the world asks of the effects: deleting the effects it owns, the rising score
// text of its score routine, and the restart of running effects when the catalogues reload.
// It runs on its own when the program starts (the factory's file installs it); the shell may
// call it again, for instance after a test replaced the services.
#pragma once

void effectsInstallWorldServices();

// Names of the hint effects the world's hint routine creates.
constexpr const char* EFFECT_HINT_OBJECT = "OBJECT_EFFECT";
constexpr const char* EFFECT_HINT_INV_OBJECT = "INV_OBJECT_EFFECT";
