// UITextStatic: a static text with word wrap inside the widget's width.
#pragma once

#include "ui/ui_sprite.h"

class UITextStatic : public UIWndSprite {
 public:
  int Draw() override;
};
