/*
 * Maps type names to widget classes and builds a parent's widgets from a layout ini. uiLoadLayout
 * walks every section name, skips sections without "type" and hands the rest to uiCreateChild.
 * uiCreateChild creates the widget with UIWndCreate, adds it to the parent, passes on the parent's
 * font, then loads the widget and sets its state, in that order. A widget the parent refuses is
 * deleted at once.
 */
#include "ui/ui_factory.h"

#include <vector>

#include "platform/ini.h"
#include "platform/log.h"
#include "platform/strings.h"
#include "ui/ui.h"

UIWnd* UIWndCreate(const char* typeName) {
  // A null or empty name gives no widget, just as an unknown one does.
  if (!typeName || !typeName[0]) return nullptr;
  if (!StrCmpNoCase(typeName, "sprite")) return new UIWndSprite;
  if (!StrCmpNoCase(typeName, "ieButton")) return new UIWndButtonIE;
  if (!StrCmpNoCase(typeName, "text")) return new UITextStatic;
  if (!StrCmpNoCase(typeName, "switch")) return new UISwitch;
  if (!StrCmpNoCase(typeName, "progress")) return new UIProgress;
  if (!StrCmpNoCase(typeName, "switchselect")) return new UISwitchSelect;
  if (!StrCmpNoCase(typeName, "ieEdit")) return new UIEditIE;
  if (!StrCmpNoCase(typeName, "AnimWnd")) return new UIAnimWnd;
  return nullptr;
}

UIWnd* uiCreateChild(UIWnd* parent, const char* ini, const char* section, int state) {
  if (!parent || !section) return nullptr;
  char type[64];
  // The type is copied into a 64-byte local, cut to fit.
  strCopyN(type, iniGetString(ini, section, "type", ""), sizeof type);
  UIWnd* w = UIWndCreate(type);
  if (!w) {
    logPrintf("ui: %s [%s]: unknown widget type \"%s\", skipped\n", ini ? ini : "", section, type);
    return nullptr;
  }
  if (!parent->AddChild(w)) {
    delete w;
    return nullptr;
  }
  // The font is set before Load, so Load runs with a font already in place.
  if (!w->font) uiSetFont(w, parent->font);
  w->Load(ini, section);
  w->SetState(state);
  return w;
}

int uiLoadLayout(UIWnd* parent, const char* ini, int state) {
  if (!parent || !ini) return 0;
  // A 32768-byte buffer for the section-name list: zero-terminated names ending with an empty one.
  std::vector<char> names(32768);
  int used = iniGetSectionNames(ini, names.data(), int(names.size()));
  if (used <= 0 || !names[0]) {
    logPrintf("ui: %s: no layout sections\n", ini);
    return 0;
  }
  int added = 0;
  // Stops at the bytes reported or at the empty name; adding strLength + 1 steps past each
  // terminator.
  for (const char* s = names.data(); s < names.data() + used && *s; s += strLength(s) + 1) {
    // Sections without a type are the items and arrows that other sections name.
    if (!iniGetString(ini, s, "type", nullptr)) continue;
    if (uiCreateChild(parent, ini, s, state)) ++added;
  }
  // Counts the widgets actually added, not the sections visited.
  return added;
}
