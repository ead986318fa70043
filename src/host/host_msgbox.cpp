/*
 * Shows a native SDL message box for hostMessageBox: the low four flag bits choose the buttons,
 * the next four the icon.
 */
#include "host/host_msgbox.h"

#include <SDL.h>

namespace {

int dialogMessageBox(const char* text, const char* caption, unsigned flags) {
  SDL_MessageBoxButtonData buttons[2];
  int count = 0;
  // Yes/No and OK/Cancel get two buttons with Return on the first and Escape on the second; any
  // other kind gets a single OK that both keys press.
  unsigned kind = flags & 0xF;
  if (kind == HOST_MB_YESNO) {
    buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, HOST_IDYES, "Yes"};
    buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, HOST_IDNO, "No"};
  } else if (kind == HOST_MB_OKCANCEL) {
    buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, HOST_IDOK, "OK"};
    buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, HOST_IDCANCEL, "Cancel"};
  } else {
    buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                        HOST_IDOK, "OK"};
  }
  unsigned icon = flags & 0xF0;
  // ICONINFORMATION and any unknown icon value show as information.
  Uint32 sdlFlags = icon == HOST_MB_ICONERROR     ? SDL_MESSAGEBOX_ERROR
                    : icon == HOST_MB_ICONWARNING ? SDL_MESSAGEBOX_WARNING
                                                  : SDL_MESSAGEBOX_INFORMATION;
  SDL_MessageBoxData data{};
  data.flags = sdlFlags;
  data.window = nullptr;
  data.title = caption ? caption : "";
  data.message = text ? text : "";
  data.numbuttons = count;
  data.buttons = buttons;
  int pressed = -1;
  // When the dialog cannot be shown or reports no button, the text is logged and the first
  // button's id is returned, the same answer the headless fallback gives.
  if (SDL_ShowMessageBox(&data, &pressed) != 0 || pressed < 0) {
    SDL_Log("[message box] %s: %s", data.title, data.message);
    return buttons[0].buttonid;
  }
  return pressed;
}

}  // namespace

void hostInstallDialogMessageBox() { hostSetMessageBoxBackend(dialogMessageBox); }
