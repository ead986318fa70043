// The widget kit: every widget class and the factory.
#pragma once

#include "ui/ui_anim.h"
#include "ui/ui_button.h"
#include "ui/ui_edit.h"
#include "ui/ui_factory.h"
#include "ui/ui_progress.h"
#include "ui/ui_sprite.h"
#include "ui/ui_switch.h"
#include "ui/ui_text.h"
#include "ui/ui_wnd.h"
