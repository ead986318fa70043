/*
 * Switch widgets built from item children, of which only the current one updates and draws. Key
 * down presses the switch and its current item. Key up calls ChooseItem, which steps the current
 * index with wrap-around and sends the command. UISwitch::Load shares sizes and placement between
 * the box and its items. UISwitchSelect instead places items between two arrow sprites held by
 * value, mirrors its state onto them, and lets clicks on an arrow choose the direction.
 */
#include "ui/ui_switch.h"

#include "platform/strings.h"
#include "platform/types.h"
#include "ui/ui_layout.h"

namespace {

// Item keys run from "0" to "9". Reading stops at the first empty key even if later keys are set.
constexpr int kMaxItems = 10;

bool hitAt(UIWnd& w, uint32_t lParam) {
  return w.HitTest(packedX(lParam), packedY(lParam)) != 0;
}

// The section of item i: the value of key "<i>"; false when empty or missing (the list ends).
bool readItemSection(const char* ini, const char* section, int i, char* out, int size) {
  // Holds up to three digits and the terminator, which is enough for the indices used here.
  char key[4];
  strFormat(key, sizeof key, "%d", i);
  uiReadString(ini, section, key, out, size);
  return out[0] != 0;
}

}  // namespace

// ---- UISwitch ----

void UISwitch::Load(const char* ini, const char* section) {
  // A switch has no end pieces.
  UIWndButtonPrompt::Load(ini, section);
  LoadItems(ini, section);
}

void UISwitch::LoadItems(const char* ini, const char* section) {
  char itemSection[64];
  // AddChild makes each new item current, so after loading the last item read is the chosen one.
  for (int i = 0; i < kMaxItems && readItemSection(ini, section, i, itemSection, sizeof itemSection); ++i) {
    UIWndSprite* item = new UIWndSprite;
    if (!AddChild(item)) {
      delete item;
      break;
    }
    // The item is loaded after AddChild, so a font named in its own section replaces the one
    // AddChild gave it.
    item->Load(ini, itemSection);
    // The first sized item sets a missing switch size, and every item without a size takes the
    // switch's. For example, a switch with xs 0 takes xs 80 from item 0, and a later item with xs
    // 0 gets 80.
    if (xs) {
      if (!item->xs) item->xs = xs;
    } else {
      xs = item->xs;
    }
    if (ys) {
      if (!item->ys) item->ys = ys;
    } else {
      ys = item->ys;
    }
    // Move adds the offset, so the item's loaded x and y become offsets from the switch's corner.
    item->Move(x, y);
    if (!item->font) uiSetFont(item, font);
    item->SetState(UI_STATE_NORMAL);
  }
}

int UISwitch::OnKeyDown(int key, uint32_t lParam) {
  if (disabled || state != UI_STATE_ACTIVE) return 0;
  if (key == UI_KEY_ENTER || key == UI_KEY_RIGHT || key == UI_KEY_LEFT ||
      (key == UI_KEY_LBUTTON && hitAt(*this, lParam))) {
    SetState(UI_STATE_PRESS);
    // The item's state is written directly, not through SetState, so no state sound plays for it.
    if (UIWnd* item = GetCurrentChild()) item->state = UI_STATE_PRESS;
    return 1;
  }
  return 0;
}

int UISwitch::OnKeyUp(int key, uint32_t lParam) {
  if (disabled || state != UI_STATE_PRESS) return 0;
  // Left, Right and Enter press the switch, but only Left steps back. Any other key released while
  // pressed just returns the switch to active without a command.
  if (key == UI_KEY_ENTER || key == UI_KEY_RIGHT || (key == UI_KEY_LBUTTON && hitAt(*this, lParam)))
    return ChooseItem(1);
  if (key == UI_KEY_LEFT) return ChooseItem(-1);
  SetState(UI_STATE_ACTIVE);
  return 0;
}

int UISwitch::ChooseItem(int dir) {
  int count = CountChildren();
  // Without items there is nothing to choose; the click is still sent.
  if (count > 0) {
    // The index wraps. With 3 items, current 2 and dir 1 go to 0, and current -1 with dir -1 goes
    // to 2.
    int next = current + dir;
    if (next >= count) next = 0;
    if (next < 0) next = count - 1;
    current = int8_t(next);
  }
  SetState(UI_STATE_ACTIVE);
  if (UIWnd* item = GetCurrentChild()) item->state = UI_STATE_ACTIVE;
  return OnCommand(this);
}

int UISwitch::Update(int ms) {
  if (disabled) return 0;
  timer += ms;
  UIWnd* item = GetCurrentChild();
  return item ? item->Update(ms) : 0;
}

int UISwitch::Draw() {
  if (disabled) return 0;
  UIWnd* item = GetCurrentChild();
  return item ? item->Draw() : 0;
}

// ---- UISwitchSelect ----

UISwitchSelect::UISwitchSelect() = default;

void UISwitchSelect::Load(const char* ini, const char* section) {
  // UISwitch::Load is bypassed, so its size sharing does not run. Items are sized and placed by
  // this class's AddChild instead.
  UIWndButtonIE::Load(ini, section);
  // The arrows read the fixed sections "left" and "right". Their loaded coordinates become offsets
  // from the switch's left and right edges.
  left.Load(ini, "left");
  left.Move(x, y);
  if (!left.font) uiSetFont(&left, font);
  left.state = UI_STATE_NORMAL;
  // The arrows are not children, so parent is set by hand. Move, SetState and Draw handle them
  // explicitly, and the child list never deletes them.
  left.parent = this;
  right.Load(ini, "right");
  right.Move(x + xs - right.xs, y);
  if (!right.font) uiSetFont(&right, font);
  right.state = UI_STATE_NORMAL;
  right.parent = this;
  char itemSection[64];
  for (int i = 0; i < kMaxItems && readItemSection(ini, section, i, itemSection, sizeof itemSection); ++i) {
    UIWndSprite* item = new UIWndSprite;
    // Items are loaded before AddChild, which then resizes them, offsets them and replaces their
    // font with the switch's.
    item->Load(ini, itemSection);
    if (!AddChild(item)) {
      delete item;
      break;
    }
  }
}

UIWnd* UISwitchSelect::AddChild(UIWnd* child) {
  if (!UIWnd::AddChild(child)) return nullptr;
  // An item fills the space between the arrows. With xs 200 and both arrows 20 wide, it gets xs
  // 160 and x = its own x + switch x + 20.
  child->xs = int16_t(xs - right.xs - left.xs);
  child->ys = ys;
  child->x = int16_t(child->x + x + left.xs);
  child->y = int16_t(child->y + y);
  uiSetFont(child, font);
  child->SetState(UI_STATE_NORMAL);
  return child;
}

void UISwitchSelect::SetState(int s) {
  UIWnd::SetState(s);
  // The current item and both arrows always show the switch's state, so pressing the switch also
  // shows the arrows pressed.
  if (UIWnd* item = GetCurrentChild()) item->state = uint8_t(s);
  left.state = uint8_t(s);
  right.state = uint8_t(s);
}

int UISwitchSelect::Move(int dx, int dy) {
  left.Move(dx, dy);
  right.Move(dx, dy);
  // The box follows its arrows and items, as every other widget's does.
  return UIWnd::Move(dx, dy);
}

int UISwitchSelect::OnKeyDown(int key, uint32_t lParam) {
  // The arrow under the input is pressed first. UISwitch::OnKeyDown then presses the switch, and
  // its SetState call reaches this override.
  if (state == UI_STATE_ACTIVE && !disabled) {
    if (key == UI_KEY_RIGHT || (key == UI_KEY_LBUTTON && hitAt(right, lParam)))
      right.OnKeyDown(UI_KEY_ENTER, lParam);
    else if (key == UI_KEY_LEFT || (key == UI_KEY_LBUTTON && hitAt(left, lParam)))
      left.OnKeyDown(UI_KEY_ENTER, lParam);
  }
  return UISwitch::OnKeyDown(key, lParam);
}

int UISwitchSelect::OnKeyUp(int key, uint32_t lParam) {
  if (state == UI_STATE_PRESS && !disabled) {
    // The arrows are checked before UISwitch, so a left-button release on the left arrow steps
    // back instead of forward. The arrow's own result is dropped and ChooseItem's is returned.
    if (key == UI_KEY_RIGHT || (key == UI_KEY_LBUTTON && hitAt(right, lParam))) {
      right.OnKeyUp(UI_KEY_ENTER, lParam);
      return ChooseItem(1);
    }
    if (key == UI_KEY_LEFT || (key == UI_KEY_LBUTTON && hitAt(left, lParam))) {
      left.OnKeyUp(UI_KEY_ENTER, lParam);
      return ChooseItem(-1);
    }
  }
  return UISwitch::OnKeyUp(key, lParam);
}

int UISwitchSelect::Draw() {
  if (disabled) return 0;
  // The arrows take the switch's colour each frame. They are drawn under the prompt and under the
  // current item.
  left.colour = colour;
  right.colour = colour;
  DrawPieces();
  left.Draw();
  right.Draw();
  DrawBounds();
  if (prompt) prompt->Draw();
  if (UIWnd* item = GetCurrentChild()) item->Draw();
  return 0;
}
