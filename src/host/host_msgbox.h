// The message-box dialog of a desktop session.
#pragma once

#include "host/host_sys.h"

// Makes hostMessageBox show a real dialog (used only when a display exists).
void hostInstallDialogMessageBox();
