/*
 * Loads and draws two kinds of button from layout ini sections. UIWndButtonPrompt reads an
 * optional "prompt" section into a UIWndButtonIE that it owns, shows that prompt only while the
 * button is active or pressed, and draws it under its own sprite. UIWndButtonIE also loads eight
 * edge sprites into sprite slots 4 to 11 and draws a left piece, a stretched middle and a right
 * piece for the current state. Since a prompt is itself a button that may load a prompt, a
 * file-scope depth counter bounds the recursion.
 */
#include "ui/ui_button.h"

#include "graphics/gr.h"
#include "platform/log.h"
#include "ui/ui_layout.h"

namespace {

// Deviation: prompt nesting is bounded, as a section chain that loops back on itself would never end.
// (Prompts are buttons that may name prompts of their own.)
constexpr int kMaxPromptDepth = 4;
// Number of prompt Loads now in progress, shared by every button; it is raised and lowered around
// each nested Load.
int g_promptDepth = 0;

// Left pieces go to sprite slots 4 to 7 and right pieces to 8 to 11; DrawPieces indexes both by
// state & 3.
const char* const kPieceKeys[8] = {"leftignore",  "leftnormal",  "leftactive",  "leftpress",
                                   "rightignore", "rightnormal", "rightactive", "rightpress"};

}  // namespace

UIWndButtonPrompt::~UIWndButtonPrompt() {
  delete prompt;
  prompt = nullptr;
}

void UIWndButtonPrompt::Load(const char* ini, const char* section) {
  UIWndSprite::Load(ini, section);
  char promptSection[64];
  uiReadString(ini, section, "prompt", promptSection, sizeof promptSection);
  if (!promptSection[0]) return;
  // At the limit this button keeps no prompt. A chain A→B→C→D→E gives B to E as prompts, and E
  // loads none.
  if (g_promptDepth >= kMaxPromptDepth) {
    logPrintf("ui: %s [%s] prompt \"%s\": prompts nested too deep, skipped\n", ini ? ini : "", name, promptSection);
    return;
  }
  // Loading again replaces the earlier prompt, which this button owns.
  delete prompt;
  UIWndButtonIE* p = new UIWndButtonIE;
  prompt = p;
  ++g_promptDepth;
  p->Load(ini, promptSection);
  --g_promptDepth;
  // The prompt takes no input; OnFocusChanged alone decides whether it is shown.
  p->SetState(UI_STATE_IGNORE);
  uiSetFont(p, font);
}

void UIWndButtonPrompt::OnFocusChanged() {
  if (prompt) prompt->disabled = (state == UI_STATE_ACTIVE || state == UI_STATE_PRESS) ? 0 : 1;
}

int UIWndButtonPrompt::Draw() {
  // The prompt is drawn first, so the button sprite lies over it.
  if (prompt) prompt->Draw();
  return UIWndSprite::Draw();
}

void UIWndButtonIE::Load(const char* ini, const char* section) {
  UIWndButtonPrompt::Load(ini, section);
  for (int i = 0; i < 8; ++i) {
    if (CSprite* s = uiReadSprite(ini, section, kPieceKeys[i])) {
      // A missing or failed key keeps the sprite already in that slot.
      grReleaseSprite(sprites[4 + i]);
      sprites[4 + i] = s;
    }
  }
}

int UIWndButtonIE::Draw() {
  if (disabled) return 0;
  DrawPieces();
  return 0;
}

void UIWndButtonIE::DrawPieces() {
  int st = state & 3;
  CSprite* l = sprites[4 + st];
  CSprite* r = sprites[8 + st];
  CSprite* m = sprites[st];
  int lw = l ? l->width : 0;
  int rw = r ? r->width : 0;
  // The middle width is taken from the magnitude of xs. With xs 200 and end pieces 20 and 30, the
  // middle is 150 wide from x+20 and the right piece starts at x+170.
  int axs = xs < 0 ? -xs : xs;
  sMaterial mat = uiMaterial(colour);
  if (m) {
    int mw = axs - lw - rw;
    int mh = m->height;
    // flip bits 0 to 3 mirror the middle horizontally for each state, and bits 4 to 7 mirror it
    // vertically.
    if (flip & (1 << st)) mw = -mw;
    if (flip & (1 << (st + 4))) mh = -mh;
    grDrawRegion(mat, x + lw, y, mw, mh, m, 0, 0, m->width, m->height, colour, 0);
  }
  // The ends are drawn after the middle, so they cover its edges.
  if (l) grDrawRegion(mat, x, y, l->width, l->height, l, 0, 0, l->width, l->height, colour, 0);
  if (r) grDrawRegion(mat, x + axs - rw, y, r->width, r->height, r, 0, 0, r->width, r->height, colour, 0);
  DrawLabel();
  DrawBounds();
  if (prompt) prompt->Draw();
}
