// cFieldDrawer: the framed panel behind the dialogs, nine sprites (corners, edges, centre)
// with the edges and the centre stretched over the box. Takes no input.
#pragma once

#include "ui/ui_wnd.h"

class cFieldDrawer : public UIWnd {
 public:
  cFieldDrawer();
  ~cFieldDrawer() override;
  // Reads "pos", "size", "color" and the nine "spr_*" keys of a layout section.
  void LoadField(const char* ini, const char* section);
  int Draw() override;
  void ReleaseSprites();

  enum { TOP, BOTTOM, LEFT, RIGHT, TOP_LEFT, BOTTOM_LEFT, TOP_RIGHT, BOTTOM_RIGHT, CENTER, PIECES };
  uint32_t fieldColour = 0;
  CSprite* pieces[PIECES] = {};
  uint8_t loaded = 0;
};
