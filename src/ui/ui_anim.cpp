#include "ui/ui_anim.h"

#include "platform/file.h"
#include "platform/log.h"
#include "platform/strings.h"
#include "ui/ui_layout.h"

void UIAnimWnd::Load(const char* ini, const char* section) {
  UIWndSprite::Load(ini, section);
  char keyIni[256];
  uiReadString(ini, section, "animkey", keyIni, sizeof keyIni);
  if (keyIni[0]) LoadKeys(keyIni);
}

void UIAnimWnd::LoadKeys(const char* keyIni) {
  keyCount = 0;
  if (!fileExists(keyIni)) logPrintf("ui: [%s]: key-frame file \"%s\" not found\n", name, keyIni);
  for (int i = 0; i < UI_ANIM_MAX_KEYS; ++i) {
    char sec[16];
    strFormat(sec, sizeof sec, "%d", i);
    int time = uiReadInt(keyIni, sec, "time", 0);
    if (i > 0 && time == 0) break;
    UIAnimKey& k = keys[keyCount++];
    k.time = time;
    k.x = int16_t(uiReadInt(keyIni, sec, "x", 0));
    k.y = int16_t(uiReadInt(keyIni, sec, "y", 0));
    k.visible = uint8_t(uiReadInt(keyIni, sec, "visible", 0));
  }
}

int UIAnimWnd::Update(int ms) {
  int last = keyCount >= 2 ? keys[keyCount - 1].time : 0;
  // Deviation: a last key at time 0 or below has no period to loop over: the widget stays as it is.
  if (keyCount >= 2 && last > 0) {
    int t = timer % last;
    for (int i = 0; i + 1 < keyCount; ++i) {
      const UIAnimKey& a = keys[i];
      const UIAnimKey& b = keys[i + 1];
      if (!(a.time <= t && t <= b.time)) continue;
      // Deviation: two keys at the same time make an empty segment, which is skipped rather than divided by.
      if (b.time == a.time) continue;
      int64_t f = (int64_t(t - a.time) * 4096) / (int64_t(b.time) - a.time);
      x = int16_t(((int64_t(b.x) - a.x) * f + int64_t(a.x) * 4096) >> 12);
      y = int16_t(((int64_t(b.y) - a.y) * f + int64_t(a.y) * 4096) >> 12);
      disabled = a.visible ? 0 : 1;
      break;
    }
  }
  return UIWnd::Update(ms);
}
