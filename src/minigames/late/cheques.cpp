/*
 * Runs the cheque pile on the staged cycle. Load places one fixed bottom cheque and twenty random
 * pairs made from nine pictures; both cheques of a pair share one tint and come from the same row
 * of three pictures. Clicks toggle marks on the top pair only. Once both are marked, a 0.3 s wait
 * starts, after which the pair counts as removed. TopPair falls as removed rises, so hit tests and
 * drawing see only the pairs left on the pile.
 */
#include "minigames/late/cheques.h"

#include <string>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "platform/math.h"
#include "platform/strings.h"
#include "platform/timer.h"
#include "world/animation_mask.h"
#include "world/trigger_system.h"

namespace {

constexpr const char* kChequesDir = "data\\l2_4\\minigame01\\";
// Seven tints, one picked at random for each pair.
constexpr uint32_t kTints[7] = {0xFFFEDBE2u, 0xFFFEDBF8u, 0xFFDEDBFEu, 0xFFDBFEFBu,
                                0xFFDBFEDCu, 0xFFFDF9B1u, 0xFFFFD2C7u};

}  // namespace

CMinigameCheques::CMinigameCheques(const char* identifier) : CStagedMinigame(identifier) {
  rulesKey = "LEVEL02_4_MINIGAME01_RULES";
  hintNameKey = "LEVEL02_4_MINIGAME01_HINT_NAME";
}

CMinigameCheques::~CMinigameCheques() {
  // Frees the pairs and sprite references, then empties the array.
  ReleaseSprites();
  sprites.SetSize(0);
}

int CMinigameCheques::Rand(int n) {
  // A linear congruential step. The top 15 bits are scaled to the range 0 to n-1; for example,
  // bits 16384 with n 100 give 50.
  randState = randState * 214013u + 2531011u;
  return int((((randState >> 16) & 0x7FFFu) * uint32_t(n)) >> 15);
}

void CMinigameCheques::SetPicture(ChequeRecord& r, int picture) {
  // A picture index from 0 to 8 selects mask k and sprite 1 + k.
  r.mask = masks[picture];
  r.sprite = mgSprite(sprites, 1 + picture);
}

void CMinigameCheques::FreePairs() {
  for (auto& pair : pairs) {
    for (ChequeRecord*& r : pair) {
      // Nulling each pointer lets a later FreePairs or Draw skip it; both Load and ReleaseSprites
      // call this.
      delete r;
      r = nullptr;
    }
  }
}

int CMinigameCheques::Load() {
  int old = sprites.GetSize();
  // Grows the array to ten null slots. Sprites already loaded are kept and reused by a later Load.
  if (old < 10) {
    sprites.SetSize(10);
    for (int i = old; i < 10; ++i) sprites[i] = nullptr;
  }
  FreePairs();
  if (!sprites[0]) sprites[0] = grLoadSprite((std::string(kChequesDir) + "back.jpg").c_str(), nullptr, 0);
  for (int k = 0; k < 9; ++k) {
    char file[160], mask[160];
    strFormat(file, sizeof file, "%scheck%.2i.tga", kChequesDir, k + 1);
    strFormat(mask, sizeof mask, "%scheck%.2i.raw", kChequesDir, k + 1);
    if (!sprites[1 + k]) sprites[1 + k] = grLoadSprite(file, nullptr, 0);
    CSprite* s = sprites[1 + k];
    // Without a sprite or a world, the mask keeps its previous index, which starts as -1.
    if (s && g_TriggerSystem) {
      int index = g_TriggerSystem->FindAnimationMaskIndex(mask);
      // The mask is registered on first use, and its existing index is reused afterwards.
      if (index < 0) index = g_TriggerSystem->AddAnimationMask(mask, s->width, s->height, 1, 1000);
      masks[k] = index;
    }
  }
  // Reseeding from the clock gives each Load a different layout.
  randState = uint32_t(int64_t(timerGetTime()));

  // The draws happen in this fixed order. s3 chooses the picture row and s4 the column, so the
  // picture is s4 + 3 × s3, from 0 to 8.
  int s1 = Rand(100), s2 = Rand(100), s3 = Rand(3), s4 = Rand(3), s5 = Rand(2);
  bottom = ChequeRecord{};
  // The bottom cheque lies between 200 and 299 on both axes.
  bottom.y = 200 + s1;
  bottom.x = 200 + s2;
  SetPicture(bottom, s4 + 3 * s3);
  bottom.mirrored = s5;
  bottom.tint = 0xFFFFFFFFu;

  for (auto& pair : pairs) {
    ChequeRecord* a = new ChequeRecord;
    ChequeRecord* b = new ChequeRecord;
    // Cheque a's y ranges from 30 to 359; its x and cheque b's coordinates range from 30 to 329.
    a->y = 30 + Rand(330);
    a->x = 30 + Rand(300);
    b->y = 30 + Rand(300);
    b->x = 30 + Rand(300);
    int row = Rand(3);
    SetPicture(*a, 3 * row + Rand(3));
    a->mirrored = Rand(2);
    SetPicture(*b, 3 * row + Rand(3));
    b->mirrored = Rand(2);
    a->tint = b->tint = kTints[Rand(7)];
    pair[0] = a;
    pair[1] = b;
  }
  markedCount = 0;
  removed = 0;
  pairTimer = 0.0f;
  return 1;
}

int CMinigameCheques::ReleaseSprites() {
  mgReleaseSprites(sprites);
  FreePairs();
  // The bottom cheque is not on the heap, so only its sprite pointer is cleared.
  bottom.sprite = nullptr;
  return 1;
}

void CMinigameCheques::Clear() {
  ReleaseSprites();
}

int CMinigameCheques::OnMouseMove(uint32_t, uint32_t packedPos) {
  if (!won) {
    mouseX = mgPosX(packedPos);
    mouseY = mgPosY(packedPos);
  }
  return 1;
}

bool CMinigameCheques::Hit(const ChequeRecord& r, int x, int y) const {
  // Only the left and top edges are checked here; the mask's HitTest decides beyond them.
  if (x < r.x || y < r.y || !g_TriggerSystem) return false;
  const CAnimationMaskDesc* m = g_TriggerSystem->GetAnimationMask(r.mask);
  int mx = x - r.x, my = y - r.y;
  // Deviation: a mirrored cheque's mask is read turned over, as the cheque is drawn, so a click hits what is seen.
  if (r.mirrored && r.sprite) {
    // Both axes flip, matching the negative width and height DrawCheque uses for a mirrored
    // cheque.
    mx = r.sprite->width - 1 - mx;
    my = r.sprite->height - 1 - my;
  }
  return m && m->HitTest(mx, my, 0);
}

int CMinigameCheques::OnKeyDown(uint32_t key, uint32_t packedPos) {
  CheckWinEffectDone();
  // Checking the effect first lets any click end a finished win.
  if (won || key != UI_KEY_MOUSE_LEFT) return 1;
  mouseX = mgPosX(packedPos);
  mouseY = mgPosY(packedPos);
  const int top = TopPair();
  // top is negative once all twenty pairs are gone.
  if (top < 0 || !pairs[top][0] || !pairs[top][1]) return 1;
  // A completed pair waits 0.3 s before it leaves; clicks then would unbalance the count.
  if (pairTimer >= 1.0f) return 1;
  // Cheque 1 is tried first because it is drawn after cheque 0 and lies on top.
  for (int k = 1; k >= 0; --k) {
    ChequeRecord& r = *pairs[top][k];
    if (!Hit(r, mouseX, mouseY)) continue;
    r.marked = !r.marked;
    // Unmarking a cheque gives its count back.
    markedCount += r.marked ? 1 : -1;
    mgPlaySound("mg09_2_turn");
    break;
  }
  return 1;
}

void CMinigameCheques::Play(float dt) {
  if (won) {
    HoldWin(dt, 1.0f);
    return;
  }
  // A pairTimer at 1 or above means a completed pair is waiting. At 1.3, after 0.3 s, its marks
  // are cleared and it leaves the pile.
  if (pairTimer >= 1.0f) {
    pairTimer += dt;
    if (pairTimer >= 1.3f) {
      pairTimer = 0.0f;
      int top = TopPair();
      if (top >= 0) {
        for (ChequeRecord* r : pairs[top]) {
          if (r) r->marked = 0;
        }
      }
      ++removed;
    }
  }
  // With only the top pair clickable, a count above 1 means both of its cheques are marked.
  if (markedCount > 1) {
    mgPlaySound("inventory_success");
    pairTimer = 1.0f;
    markedCount = 0;
  }
  // pairTimer stays at 1 so no more clicks count. Win itself does not set won, so it is set here.
  // winTimer starts at 0, so HoldWin waits 1 s from now.
  if (removed >= kPairs) {
    pairTimer = 1.0f;
    Win();
    winTimer = 0.0f;
    won = 1;
  }
}

void CMinigameCheques::DrawCheque(const ChequeRecord& r, uint32_t colour, float a) const {
  CSprite* s = r.sprite;
  if (!s) return;
  // A negative width and height draw the cheque turned half round.
  int w = r.mirrored ? -s->width : s->width, h = r.mirrored ? -s->height : s->height;
  grDrawRegion(MG_BLEND, r.x, r.y, w, h, s, 0, 0, s->width, s->height, colour, 0);
  // A marked cheque is drawn a second time, additively, in white scaled by alpha, which brightens
  // it.
  if (r.marked) {
    grDrawRegion(MG_ADD, r.x, r.y, w, h, s, 0, 0, s->width, s->height, ColorRGBA(255, 255, 255, 255).Scale(a).Word(),
                 0);
  }
}

int CMinigameCheques::Draw(float alpha) {
  const float a = fade * alpha;
  if (a > 0.0f) {
    mgDrawOwn(MG_BLEND, mgSprite(sprites, 0), 0, 0, mgWhite(a));
    {
      ColorRGBA t = ColorRGBA::FromWord(bottom.tint);
      uint32_t c = mgArgb(mgByte(float(t.a) * a), t.r, t.g, t.b);
      DrawCheque(bottom, c, a);
    }
    for (int i = 0; i <= TopPair(); ++i) {
      // Lower pairs are darker. With none removed, the top pair (i 19) gets f 0.975 and the lowest
      // pair gets 0.5; each removal brightens every remaining pair by 0.025.
      float f = 1.0f - float(kPairs - i - removed) * 0.025f;
      for (const ChequeRecord* r : pairs[i]) {
        if (!r) continue;
        ColorRGBA t = ColorRGBA::FromWord(r->tint);
        uint32_t c = mgArgb(t.a, int(float(t.r) * f), int(float(t.g) * f), int(float(t.b) * f));
        DrawCheque(*r, c, a);
      }
    }
  }
  // The effect is drawn even when the fade is zero.
  DrawEffect(a);
  return 1;
}
