// Menu layouts over any bytes: whatever widgets load are updated, hovered, drawn and freed.
#include "fuzz_common.h"
#include "graphics/font.h"
#include "graphics/gr.h"
#include "platform/ini.h"
#include "ui/ui_factory.h"
#include "ui/ui_wnd.h"

// The ini cache is cleared first so the layout is read from this input's bytes rather than from a
// copy kept since the last input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzGraphics();
  // Made and loaded once per process and shared by every input; written with forward slashes,
  // loaded by the backslash name the game uses.
  static CGraphFont* font = nullptr;
  if (!font) {
    fuzzWriteFont("data/menu/ui/font.tga");
    font = grLoadFont("data\\menu\\ui\\font.tga");
  }
  iniCacheFree();
  fuzzWrite("data/menu/main.ini", data, size);
  auto* root = new UIWnd;
  root->font = font;
  grSpriteAddRef(font);
  uiLoadLayout(root, "data\\menu\\main.ini", 1);
  for (int i = 0; i < 3; ++i) {
    root->Update(40);
    // Y is in the high half and x in the low half: (120,300), (320,390) and (520,480), all on the
    // 800 x 600 screen.
    root->OnMouseMove(0, uint32_t(300 + 90 * i) << 16 | uint32_t(120 + 200 * i));
    root->Draw();
  }
  delete root;
  iniCacheFree();
  return 0;
}
