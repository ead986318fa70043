// The widget factory by type name, and the way menus build their widgets from a layout file.
#pragma once

#include "ui/ui_wnd.h"

// A new, unloaded widget of the class whose type name equals typeName ignoring case:
// "sprite", "text", "AnimWnd", "ieButton", "ieEdit", "switch", "switchselect", "progress".
// Null for any other name.
UIWnd* UIWndCreate(const char* typeName);

// Creates the widget named by the section's "type", adds it to parent, gives it the parent's
// font when it has none, loads it from the section and sets its state. Null (logged) when the
// type is unknown or the parent refuses it.
UIWnd* uiCreateChild(UIWnd* parent, const char* ini, const char* section, int state);

// Builds a widget for every section of the layout file that has a "type", in file order;
// answers the number of widgets added.
int uiLoadLayout(UIWnd* parent, const char* ini, int state);
