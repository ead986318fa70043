// The routines the picture jigsaws share: their Load, tray, press, states with the picture
// ending, and drawing with the text on the sheet.
#include "minigames/framework/jigsaw_picture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/font.h"
#include "graphics/gr.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "platform/strings.h"
#include "platform/timer.h"
#include "platform/types.h"
#include "scene/interface_button.h"
#include "world/names.h"
#include "world/trigger_system.h"

// Every picture jigsaw draws from this one generator, for piece turns and tray spots; LoadPicture
// reseeds it.
CRandom g_PictureJigsawRandom;

namespace {

constexpr sMaterial kPictureNormal{4, 4, 1, 30};
constexpr sMaterial kPicture{4, 2, 1, 30};
// Capacity of the sheet text buffer in UTF-16 units, terminator included, so longer texts are cut
// after 10239 units.
constexpr int kSheetUnits = 10240;

uint32_t pictureByte(float v) { return uint32_t(std::clamp(int(v), 0, 255)); }

// Draws the whole sprite, untinted, with the given alpha byte; a null sprite draws nothing.
void drawAt(sMaterial m, CSprite* s, int x, int y, uint32_t alpha) {
  if (s) grDrawRegion(m, x, y, s->width, s->height, s, 0, 0, s->width, s->height, (alpha << 24) | 0xFFFFFFu, 0);
}

std::string inDir(const PictureJigsawDesc& d, const char* name) { return std::string(d.dir) + name; }

}  // namespace

// The puzzle owns the button: the old one is deleted before the new one replaces it. With
// placeAt54, the hit rectangle spans from (54, 335) to that point plus the button's width and
// height.
void CMiniGamePlasmatronPuzzle::ReplaceRotateButton(int type, bool placeAt54) {
  delete rotateButton;
  rotateButton = new CInterfaceButton(type);
  if (!placeAt54) return;
  rotateButton->x = 54.0f;
  rotateButton->y = 335.0f;
  rotateButton->circular = 0;
  rotateButton->hitRect[0] = int32_t(rotateButton->x);
  rotateButton->hitRect[1] = int32_t(rotateButton->y);
  rotateButton->hitRect[2] = int32_t(rotateButton->x + rotateButton->width);
  rotateButton->hitRect[3] = int32_t(rotateButton->y + rotateButton->height);
}

int CMiniGamePlasmatronPuzzle::LoadPicture(const PictureJigsawDesc& d, CSprite*& finished) {
  g_PictureJigsawRandom.setSeed(uint32_t(int(timerGetTime())));
  ResetForLoad();
  pieceCount = d.pieces;
  GrowSpriteArrays(pieceCount + 2);
  // The assembled picture is loaded only while the slot is empty, so it survives repeated Loads
  // until the owner releases it.
  if (d.finished && !finished) {
    const std::string file = inDir(d, d.finished);
    finished = grLoadSprite(file.c_str(), nullptr, 0);
    // A picture that could not be read comes back empty: it counts as missing.
    if (finished && (finished->width <= 0 || finished->height <= 0)) {
      grReleaseSprite(finished);
      finished = nullptr;
    }
    if (!finished) logPrintf("jigsaw: cannot load picture %s\n", file.c_str());
  }
  LoadSpriteOnce(0, inDir(d, "back.jpg").c_str());
  LoadSpriteOnce(1, inDir(d, d.layer).c_str());
  const std::string layout = inDir(d, "koord.ini");
  if (!fileExists(layout.c_str())) logPrintf("jigsaw: layout %s is missing, every place reads as 0\n", layout.c_str());
  // Section names take the form "p01" and so on; the piece sprite and its ".raw" mask come from
  // the same folder.
  char section[16], name[260];
  for (int n = 1; n <= pieceCount; ++n) {
    strFormat(section, sizeof section, "p%02i", n);
    const float x = float(iniGetInt(layout.c_str(), section, "x", 0));
    const float y = float(iniGetInt(layout.c_str(), section, "y", 0));
    const float w = float(iniGetInt(layout.c_str(), section, "w", 0));
    const float h = float(iniGetInt(layout.c_str(), section, "h", 0));
    *places.At(places.GetSize()) = Point2f(x, y);
    *boxes.At(boxes.GetSize()) = Point2f(w, h);
    strFormat(name, sizeof name, "%sp%02i.tga", d.dir, n);
    LoadSpriteOnce(n + 1, name);
    strFormat(name, sizeof name, "%sp%02i.raw", d.dir, n);
    RegisterPieceMask(n + 1, name);
  }
  for (int i = 0; i < pieceCount; ++i) {
    CMiniGamePuzzleElement* p = new CMiniGamePuzzleElement();
    p->spriteIndex = i + 2;
    // The tray spot is chosen before the turn below, so it is always computed for the piece's turn
    // at that moment.
    Point2f c = GetRandomTrayPosition(i + 2, p->rotation);
    p->x = c.x;
    p->y = c.y;
    // Most pieces start unturned or upside down: 4 in 11 each, a quarter turn 2 and 1 in 11.
    const int r = (g_PictureJigsawRandom.randNext() * 11) >> 15;
    // For example, r 9 gives a quarter turn of 1 and r 10 gives 3.
    p->rotation = r <= 3 ? 0 : r <= 7 ? 2 : r <= 9 ? 1 : 3;
    *pieces.At(pieces.GetSize()) = p;
  }
  ShufflePieces(g_PictureJigsawRandom);
  return 1;
}

// Picks a random top-left for the piece's box inside the tray rectangle, with the box swapped for
// a quarter turn, then returns the sprite centre that puts the box in the right corner. For
// example, trayLeft 50 with offset 100 gives x 150; with turn 0, an 80 x 60 sprite then has its
// centre at (190, y + 30).
Point2f CMiniGamePlasmatronPuzzle::PictureTrayPosition(const PictureJigsawDesc& d, int s, int t) {
  const bool odd = t == 1 || t == 3;
  float w = d.defaultSize, h = d.defaultSize;
  // Pieces without a layout box fall back to a square of defaultSize.
  if (s - 2 >= 0 && s - 2 < boxes.GetSize()) {
    w = boxes[s - 2].x;
    h = boxes[s - 2].y;
    if (odd) std::swap(w, h);
  }
  const int ry = jigsawRandomOffset(g_PictureJigsawRandom, float(d.trayHeight) - h);
  const int rx = jigsawRandomOffset(g_PictureJigsawRandom, float(d.trayWidth) - w);
  const float x = float(d.trayLeft + rx), y = float(d.trayTop + ry);
  float sw = d.defaultSize, sh = d.defaultSize;
  if (CSprite* sprite = GetPieceSprite(s)) {
    sw = float(sprite->width);
    sh = float(sprite->height);
  }
  if (odd) std::swap(sw, sh);
  // The sprite's box corner follows the turn: turn 1 aligns the sprite's left edge and box bottom,
  // turn 2 the right edge and bottom, and turn 3 the right edge and top.
  switch (t) {
    case 1:
      return Point2f(x + sw / 2, y + (h - sh) + sh / 2);
    case 2:
      return Point2f(x + (w - sw) + sw / 2, y + (h - sh) + sh / 2);
    case 3:
      return Point2f(x + (w - sw) + sw / 2, y + sh / 2);
    default:
      return Point2f(x + sw / 2, y + sh / 2);
  }
}

// While the finished picture is shown, any press moves on to kHolding and is not passed to the
// engine.
int CMiniGamePlasmatronPuzzle::PicturePress(const PictureJigsawDesc& d, uint32_t key, uint32_t packedPos) {
  PressPrologue();
  if (state == kPictureShown) {
    state = kHolding;
    stateTimer = 0.0f;
    return 0;
  }
  return HandlePress(key, packedPos, d.panning);
}

void CMiniGamePlasmatronPuzzle::UpdatePicture(float dt, bool winSoundOnce) {
  SelectDefaultCursor();
  BeforeStage(dt);
  CTriggerSystem* world = g_TriggerSystem;
  switch (state) {
    case kPlaying: {
      fade = 1.0f;
      inputEnabled = 1;
      int loose = 0;
      for (CMiniGamePuzzleElement* p : pieces) {
        if (p && p->state != JIGSAW_PIECE_PLACED) ++loose;
      }
      // While any piece is loose, winTimer does not advance.
      if (loose > 0) break;
      won = 1;
      winTimer += dt;
      // After two seconds with every piece placed, the won text appears and the picture is shown.
      // winTimer stays at 2, so the drawing code sees a finished win.
      if (winTimer >= 2.0f) {
        ShowKeyText(wonTextKey);
        state = kPictureShown;
        winTimer = 2.0f;
        stateTimer = 0.0f;
      }
      break;
    }
    case kPictureShown:
      stateTimer += dt;
      break;
    case kHolding:
      // Closed by the level before the picture was complete: the end without a win.
      if (won && !effect) {
        Win();
        if (winSound && world) world->PlaySound(winSound);
        // Clearing winSound makes the win sound play at most once.
        if (winSoundOnce) winSound = nullptr;
      }
      StepStage(dt);
      break;
    default:
      StepStage(dt);  // idle, fade-in and fade-out as the engine
      break;
  }
  AfterStage(dt);
  UpdateEffect(dt);
}

void CMiniGamePlasmatronPuzzle::DrawPicture(const PictureJigsawDesc& d, float dd, CSprite* finished) {
  const float a = fade * dd;
  if (a > 0.0f) {
    DrawLayers(a, d.backX, d.backY, d.layerX, d.layerY);
    // The guide's alpha falls with the square of the fade: 51 at full fade and 12 at half.
    if (d.guide) drawAt(kPicture, finished, d.finishedX, d.finishedY, pictureByte(51.0f * a * a));
    if (!d.buttonLast) DrawRotateButton(a);
    DrawPieces(a);
  }
  if (d.pictureEnding && (state == kPictureShown || state == kHolding || state == kFadingOut)) {
    // The picture fades in over the first second shown, stays full while holding, and fades out
    // with stateTimer in any later state.
    const float k = state == kPictureShown ? std::min(stateTimer, 1.0f)
                    : state == kHolding    ? 1.0f
                                           : 1.0f - std::min(stateTimer, 1.0f);
    const uint32_t p = pictureByte(dd * 255.0f * fade * k);
    drawAt(kPicture, finished, d.finishedX, d.finishedY, p);
    CTriggerSystem* world = g_TriggerSystem;
    if (d.sheetKey && world) {
      char16_t text[kSheetUnits];
      const char16_t* src = iniGetText("data/translation.ini", "GlobalText", d.sheetKey);
      int n = 0;
      // A null or empty text leaves an empty, terminated buffer.
      for (; src && src[n] && n < kSheetUnits - 1; ++n) text[n] = src[n];
      text[n] = 0;
      CArray<char16_t*> lines;
      float scale = 1.0f;
      // Breaks the text into lines for the sheet's width and height and may shrink scale so that
      // it fits.
      world->WrapText(text, &lines, &scale, 0, d.sheetW, d.sheetH, 1.0f);
      CGraphFont* font = world->GetFont(0);
      const float lineHeight = float(CGraphFont::GetHeight(font));
      int cx = d.sheetX, cy = d.sheetY;
      // Only sheetX is checked, so -1 there centres the text on the picture, or on its top-left
      // when the picture is missing.
      if (cx < 0) {
        cx = d.finishedX + (finished ? finished->width / 2 : 0);
        cy = d.finishedY + (finished ? finished->height / 2 : 0);
      }
      const int count = lines.GetSize();
      for (int i = 0; i < count; ++i) {
        // Centres the lines around cy: 3 lines of height 20 at scale 1 start at cy - 30, cy - 10
        // and cy + 10.
        const float y = float(cy) + (float(i) - float(count) * 0.5f) * lineHeight * scale;
        if (font && lines[i]) {
          // Alpha comes from the picture fade, and the RGB is 0.
          CGraphFont::DrawText(kPictureNormal, font, int(std::lround(float(cx))), int(std::lround(y)), scale, scale, lines[i],
                               p << 24, 0, 0, 0);
        }
      }
      // The wrapped lines are freed every frame, since they are made again on each draw.
      for (char16_t*& line : lines) wideFree(line);
      lines.Free();
    }
  }
  if (d.buttonLast) DrawRotateButton(a);
  DrawEffect(a);
}
