/*
 * Runs the player-profile screens. UIMenuPlayer reads up to PLAYER_MAX profile names and makes one
 * text button per name below the layout widgets. It marks the button of cur_player by giving it
 * the [player] state sprites, and picking a button stores the new cur_player at once.
 * UIMenuPlayerConfirm deletes a profile and then either replaces the list or, when no profile is
 * left, opens the create dialog. UIMenuPlayerCreate filters typed characters; after its fade-out
 * it stores the new profile with default settings and then closes or rebuilds the list.
 */
#include <initializer_list>

#include "app/menu_player.h"

#include <cstring>

#include "app/app_root.h"
#include "app/menu_fx.h"
#include "graphics/font.h"
#include "graphics/gr.h"
#include "platform/ini.h"
#include "platform/settings.h"
#include "platform/strings.h"
#include "sound/snd.h"
#include "ui/ui_button.h"
#include "ui/ui_edit.h"

namespace {
const int kPlayerStars[8] = {186, 114, 621, 123, 617, 426, 191, 442};
const char* const kListIni = "data/menu/player.ini";
const char* const kDeleteIni = "data/menu/player_delete.ini";
const char* const kCreateIni = "data/menu/player_create.ini";
// These keys of the [player] section fill sprite slots 0 to 3 of a marked button, in this order.
const char* const kStateKeys[4] = {"ignore", "normal", "active", "press"};
// A new name may hold only ASCII letters, digits, underscore and space.
const char* const kAllowed = "qwertyuiopasdfghjklzxcvbnm1234567890QWERTYUIOPASDFGHJKLZXCVBNM_ ";

// Applies the player's stored volumes, with the current master volumes as the defaults.
void applyVolumes(const char* player) {
  float s = sndGetMasterVolume(SND_GROUP_SOUND), m = sndGetMasterVolume(SND_GROUP_MUSIC);
  profileGetFloat(player, "SoundVolume", &s, 0.0f, 1.0f, s);
  profileGetFloat(player, "MusicVolume", &m, 0.0f, 1.0f, m);
  sndSetMasterVolume(s, SND_GROUP_SOUND);
  sndSetMasterVolume(m, SND_GROUP_MUSIC);
}
}  // namespace

UIMenuPlayer::UIMenuPlayer() {
  SetName("MENU_PLAYER");
  closeMode = DIALOG_CLOSE_AT_ONCE;
  iniCacheFree();
  iniCacheInit();
  const char* sections[] = {"strcaption", "create", "delete", "ok"};
  for (int i = 0; i < 4; ++i) {
    UIWnd* w = AddLayoutWidget(kListIni, sections[i], i == 0 ? UI_STATE_IGNORE : UI_STATE_NORMAL);
    if (w) w->select = 0;
  }
  frame.LoadField(kListIni, "table");
  effects = appMakeStars(kPlayerStars);
  vSpace = iniGetInt(kListIni, "additional", "v_space", 0);
  namesY = iniGetInt(kListIni, "additional", "names_y", 0);
  namesX = iniGetInt(kListIni, "additional", "names_x", 0);
  const char* fontFile = iniGetString(kListIni, "player", "font", "");
  // An empty font key leaves the player buttons with a null font.
  playerFont = fontFile[0] ? grLoadFont(fontFile, nullptr) : nullptr;
  playerCount = profileCountPlayers();
  // With five or more profiles the create button is removed, so no further profile can be added
  // from this list.
  if (playerCount >= PLAYER_MAX)
    if (UIWnd* create = FindChild("create")) RemoveChild(create);
  // The count is clamped after the check, so names and buttons are only ever indexed 0 to 4.
  if (playerCount > PLAYER_MAX) playerCount = PLAYER_MAX;
  for (int i = 0; i < playerCount; ++i) profileGetPlayerName(i, names[i], PLAYER_NAME_SIZE);
  gameIniGetString("main", "cur_player", selected, sizeof selected);
  int xa = iniGetInt(kListIni, "player", "xalign", 0), ya = iniGetInt(kListIni, "player", "yalign", 0);
  int bxs = iniGetInt(kListIni, "player", "xs", 0), bys = iniGetInt(kListIni, "player", "ys", 0);
  // The buttons stack down from namesY in steps of vSpace. With namesY=200 and vSpace=40, the
  // third button sits at y=280.
  for (int i = 0; i < playerCount; ++i) {
    UIWndButtonIE* b = new UIWndButtonIE();
    // A button that AddChild refuses is deleted and its slot stays null. MarkSelected skips null
    // slots, and OnCommand never matches one.
    if (!AddChild(b)) {
      delete b;
      continue;
    }
    uiSetFont(b, playerFont);
    b->SetTextA(names[i]);
    b->SetName(names[i]);
    b->xalign = int8_t(xa);
    b->yalign = int8_t(ya);
    b->x = int16_t(namesX);
    b->y = int16_t(namesY + vSpace * i);
    b->xs = int16_t(bxs);
    b->ys = int16_t(bys);
    b->disabled = 0;
    b->SetState(UI_STATE_NORMAL);
    buttons[i] = b;
  }
  // This runs after all the buttons exist, so the current player's button gets its marker.
  MarkSelected();
  fade = MenuFade{};
}

UIMenuPlayer::~UIMenuPlayer() {
  grReleaseFont(playerFont);
  playerFont = nullptr;
}

void UIMenuPlayer::MarkSelected() {
  for (int i = 0; i < playerCount; ++i) {
    UIWnd* b = buttons[i];
    if (!b) continue;
    // An empty selection marks no button. Otherwise the button whose name matches exactly, case
    // included, gets the sprites.
    bool mark = selected[0] && std::strcmp(names[i], selected) == 0;
    for (int s = 0; s < 4; ++s) {
      // Every slot is released first, so unmarked buttons end with no state sprites and a repeated
      // mark does not leak the earlier ones.
      grReleaseSprite(b->sprites[s]);
      b->sprites[s] = nullptr;
      if (mark) {
        const char* file = iniGetString(kListIni, "player", kStateKeys[s], "");
        b->sprites[s] = file[0] ? grLoadSprite(file, nullptr, 0) : nullptr;
      }
    }
  }
}

int UIMenuPlayer::OnCommand(UIWnd* sender) {
  const char* c = sender ? sender->name : "";
  if (StrCmpNoCase(c, "ok") == 0 || StrCmpNoCase(c, "escape") == 0) {
    // The chosen player becomes the profile player and its volumes take effect before the fade-out
    // begins.
    profileSetPlayer(selected);
    applyVolumes(selected);
    fade.Start(MENU_FADE_OUT);
    return 1;
  }
  if (StrCmpNoCase(c, "delete") == 0) {
    // The confirmation gets a copy of the selected name, and the list stays beneath it.
    UIAppRootPushScreen(new UIMenuPlayerConfirm(selected));
    return 1;
  }
  if (StrCmpNoCase(c, "create") == 0) {
    UIAppRootPushScreen(new UIMenuPlayerCreate());
    return 1;
  }
  if (StrCmpNoCase(c, "strcaption") == 0) return 1;
  // A player button: its name (the widget name holds at most 15 characters) picks the
  // listed player it belongs to.
  for (int i = 0; i < playerCount; ++i) {
    if (buttons[i] != sender) continue;
    strCopyN(selected, names[i], sizeof selected);
    gameIniSetString("main", "cur_player", selected);
    MarkSelected();
    break;
  }
  // Any other command, including a name that matches no button, is consumed here.
  return 1;
}

int UIMenuPlayer::Update(int ms) {
  if (effects) effects->UpdateAll(ms);
  appMenuMusic();
  // The two screens beneath keep updating while this dialog is open. Screen 1 is skipped when it
  // is this dialog, which happens when something is stacked above it.
  if (UIWnd* two = appScreenFromTop(2)) two->Update(ms);
  if (UIWnd* one = appScreenFromTop(1); one && one != this) one->Update(ms);
  // The clock counts seconds, so 16 ms adds 0.016.
  fade.clock += float(ms) * 0.001f;
  if (fade.state == MENU_FADE_IN) {
    if (fade.clock >= fade.fadeIn) fade.Start(MENU_FADE_IDLE);
  } else if (fade.state == MENU_FADE_IDLE) {
    // This screen's own widgets take input and update only while the dialog is idle.
    UIWnd::Update(ms);
  } else if (fade.state == MENU_FADE_OUT && fade.clock >= fade.fadeOut) {
    fade.clock = 0.0f;
    UIAppRootPopScreen(this);
  }
  return 1;
}

int UIMenuPlayer::Draw() {
  // k is the fade factor. The screens beneath are drawn first, then the veil, the frame and the
  // stars in the faded colour, and then the widgets.
  float k = fade.Factor();
  if (UIWnd* two = appScreenFromTop(2)) two->Draw();
  if (UIWnd* one = appScreenFromTop(1); one && one != this) one->Draw();
  appDrawVeil(k);
  SetColor(appFadeColour(k));
  // The frame takes the same colour, so it fades together with the widgets.
  frame.fieldColour = colour;
  frame.Draw();
  if (effects) effects->DrawAll();
  UIWndSprite::Draw();
  return 1;
}

UIMenuPlayerConfirm::UIMenuPlayerConfirm(const char* name) {
  SetName("PLAYER_DELETE");
  // A null name is stored as an empty string.
  strCopyN(player, name ? name : "", sizeof player);
  effects = appMakeStars(kPlayerStars);
  cFieldDrawer* table = new cFieldDrawer();
  if (AddChild(table)) {
    // The frame is loaded only once AddChild has taken it; if AddChild refuses it, it is deleted.
    table->LoadField(kDeleteIni, "table");
    // Deviation: the delete box's frame takes no input; as the first child over the buttons it took every hover.
    // (It kept the mouse from them.)
    table->SetState(UI_STATE_IGNORE);
  } else {
    delete table;
  }
  for (const char* s : {"text", "ok", "cancel"})
    if (UIWnd* w = AddLayoutWidget(kDeleteIni, s, UI_STATE_NORMAL)) w->select = 0;
}

UIMenuPlayerConfirm::~UIMenuPlayerConfirm() {
  // The star list made in the constructor is deleted here.
  delete effects;
}

int UIMenuPlayerConfirm::OnCommand(UIWnd* sender) {
  const char* c = sender ? sender->name : "";
  // These names are compared case by case, unlike the names in the list's handler.
  if (std::strcmp(c, "ok") == 0) {
    // After the deletion, the first remaining profile becomes cur_player, or an empty name when
    // none is left.
    profileDeletePlayer(player);
    char first[PLAYER_NAME_SIZE] = {};
    if (profileCountPlayers() > 0) profileGetPlayerName(0, first, sizeof first);
    gameIniSetString("main", "cur_player", first);
    if (profileCountPlayers() > 0) {
      // The old list is popped and a fresh one is pushed, so the list re-reads the profiles. With
      // no profile left, the create dialog opens instead.
      if (UIWnd* list = appFindScreen("MENU_PLAYER")) UIAppRootPopScreen(list);
      UIAppRootPushScreen(new UIMenuPlayer());
    } else {
      UIAppRootPushScreen(new UIMenuPlayerCreate());
    }
    // This dialog pops itself last, after the replacement screen has been pushed.
    UIAppRootPopScreen(this);
    return 1;
  }
  if (std::strcmp(c, "cancel") == 0 || std::strcmp(c, "escape") == 0) {
    UIAppRootPopScreen(this);
    return 1;
  }
  return UIWnd::OnCommand(sender);
}

int UIMenuPlayerConfirm::Update(int ms) {
  if (effects) effects->UpdateAll(ms);
  appMenuMusic();
  UIWnd::Update(ms);
  return 1;
}

int UIMenuPlayerConfirm::Draw() {
  // Only the screen directly beneath is drawn, and the stars go over the widgets.
  if (UIWnd* below = appScreenFromTop(1); below && below != this) below->Draw();
  UIWndSprite::Draw();
  if (effects) effects->DrawAll();
  return 1;
}

UIMenuPlayerCreate::UIMenuPlayerCreate() {
  // The name does not fit the 16-byte name field; nothing looks the dialog up by it.
  SetName("MENU_PLAYER_CREATE");
  closeMode = DIALOG_CLOSE_AT_ONCE;
  veil = false;
  const char* sections[] = {"text", "newname", "create"};
  for (int i = 0; i < 3; ++i)
    if (UIWnd* w = AddLayoutWidget(kCreateIni, sections[i], UI_STATE_NORMAL)) w->select = 0;
  frame.LoadField(kCreateIni, "table");
  effects = appMakeStars(kPlayerStars);
  fade = MenuFade{};
}

int UIMenuPlayerCreate::FindItemIndex(const char* n) {
  // Returns the index of the first child whose name matches without regard to case, or -1. It
  // relies on the children array ending with a null entry.
  for (int i = 0; children[i]; ++i)
    if (StrCmpNoCase(children[i]->name, n) == 0) return i;
  return -1;
}

int UIMenuPlayerCreate::OnChar(int ch, uint32_t lParam) {
  // Enter acts as a click on create, which starts the fade-out.
  if (ch == APP_KEY_ENTER) {
    OnCommand(FindChild("create"));
    return 1;
  }
  int nameIndex = FindItemIndex("newname");
  UIWnd* field = nameIndex >= 0 ? children[nameIndex] : nullptr;
  UIWnd* create = FindChild("create");
  // Typing while create is the current child moves the focus back to the name field.
  if (create && GetCurrentChild() == create && field) {
    current = int8_t(nameIndex);
    field->SetState(UI_STATE_ACTIVE);
    create->SetState(UI_STATE_NORMAL);
  }
  // Characters out of range or not in kAllowed are consumed without being typed.
  if (ch <= 0 || ch > 255 || !std::strchr(kAllowed, ch)) return 1;
  if (field) {
    int len = 0;
    while (field->text[len]) ++len;
    // A name holds at most 7 characters. With len=6 the test is 7 >= 8, which is false, so the
    // character is typed; with len=7 it is refused.
    if (len + 1 >= 8) return 1;
    if (ch == ' ') {
      UIEditIE* edit = dynamic_cast<UIEditIE*>(field);
      int cur = edit ? edit->cursor : len;
      // A space is refused at the start of the name and next to an existing space on either side
      // of the cursor. Without an edit widget the cursor is taken as the end of the text. For
      // example, "ab" with the cursor at 2 accepts a space, while "ab " with the cursor at 3
      // refuses one.
      if (len == 0 || cur == 0 || (cur > 0 && field->text[cur - 1] == u' ') || field->text[cur] == u' ') return 1;
    }
  }
  return UIWnd::OnChar(ch, lParam);
}

int UIMenuPlayerCreate::OnCommand(UIWnd* sender) {
  const char* c = sender ? sender->name : "";
  // escape leads to the same fade-out as create, and the base handler still runs afterwards.
  if (std::strcmp(c, "create") == 0 || std::strcmp(c, "escape") == 0) fade.Start(MENU_FADE_OUT);
  return UIWnd::OnCommand(sender);
}

int UIMenuPlayerCreate::Update(int ms) {
  if (effects) effects->UpdateAll(ms);
  appMenuMusic();
  if (UIWnd* below = appScreenBelow(this)) below->Update(ms);
  fade.clock += float(ms) * 0.001f;
  if (fade.state == MENU_FADE_IN) {
    // This dialog uses fixed times of 0.4 s to fade in and 0.2 s to fade out, not the fields of
    // fade.
    if (fade.clock >= 0.4f) fade.Start(MENU_FADE_IDLE);
  } else if (fade.state == MENU_FADE_IDLE) {
    UIWnd::Update(ms);
  } else if (fade.state == MENU_FADE_OUT && fade.clock >= 0.2f) {
    fade.clock = 0.0f;
    UIWnd* field = FindChild("newname");
    char name[PLAYER_NAME_SIZE] = {};
    if (field) field->GetTextA(name, sizeof name);
    // An empty name fades the dialog back in instead of closing it.
    if (!name[0]) {
      fade.Start(MENU_FADE_IN);
      return 1;
    }
    profileSetPlayer(name);
    // The new profile gets tips on and the volumes from the [main] section, each starting from 0,
    // and the sound system takes those volumes at once.
    profileSetInt(name, "Tips", 1);
    float s = 0.0f, m = 0.0f;
    gameIniGetFloat("main", "SoundVolume", &s);
    gameIniGetFloat("main", "MusicVolume", &m);
    profileSetFloat(name, "SoundVolume", s);
    profileSetFloat(name, "MusicVolume", m);
    sndSetMasterVolume(s, SND_GROUP_SOUND);
    sndSetMasterVolume(m, SND_GROUP_MUSIC);
    gameIniSetString("main", "cur_player", name);
    UIAppRootPopScreen(this);
    // With only one profile the existing list is told to fade out without being rebuilt. Otherwise
    // the list is replaced by a fresh one that starts idle, so it shows the new name without
    // fading in.
    if (profileCountPlayers() == 1) {
      if (UIMenuPlayer* list = dynamic_cast<UIMenuPlayer*>(appFindScreen("MENU_PLAYER")))
        list->fade.state = MENU_FADE_OUT;
    } else {
      if (UIWnd* list = appFindScreen("MENU_PLAYER")) UIAppRootPopScreen(list);
      UIMenuPlayer* fresh = new UIMenuPlayer();
      UIAppRootPushScreen(fresh);
      fresh->fade.state = MENU_FADE_IDLE;
    }
  }
  return 1;
}

int UIMenuPlayerCreate::Draw() {
  return UIDialogBase::Draw();
}
