// Installs what the world asks of the effects: deleting the effects it owns, the rising score
// text of its score routine, and the restart of running effects when the catalogues reload.
// The shell calls it once at start-up (before the world loads anything).
#pragma once

void effectsInstallWorldServices();
