// Writes the sample's comics under the names the first screen registers, with their pictures
// and their font in data\comics (their caption texts are in the text source
// data\translation.ini [Comics]):
// - data\1-1.anm, a new game's comic: a fading, tinted sky, a turning sun on a curve, a flock
//   of flapping birds, a caption panel that waits for the player (hold point) and a second
//   caption with a skip point, both above the "Press any key" prompt;
// - data\3-1.anm, the comic the uncle's house leaves behind (loaded by that location's loading
//   screen): the sky darkening to night, the moon rising and a caption that waits above the
//   "Press any key" prompt.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "animation/anim_io.h"
#include "animation/animation.h"
#include "common/content_paths.h"
#include "common/content_picture.h"
#include "graphics/gr_debugfont.h"
#include "platform/file.h"
#include "platform/strings.h"

namespace {

using Picture = ContentPicture;

bool writeSky() {
  Picture p(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) p.set(x, y, uint8_t(20 + y / 3), uint8_t(40 + y / 2), uint8_t(120 + y / 2), 255);
  return p.save("data\\comics\\sky.tga");
}

bool writeSun() {
  Picture p(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float dx = float(x) - 31.5f, dy = float(y) - 31.5f, d = std::sqrt(dx * dx + dy * dy);
      bool ray = std::fabs(dy) < 3.0f && d < 31.0f;  // one bar so that turning shows
      if (d < 20.0f)
        p.set(x, y, 255, 220, 40, 255);
      else if (ray)
        p.set(x, y, 255, 160, 20, 255);
      else if (d < 24.0f)
        p.set(x, y, 255, 200, 60, uint8_t(255.0f * (24.0f - d) / 4.0f));
    }
  return p.save("data\\comics\\sun.tga");
}

// A full moon: a pale disc with a soft rim and a few grey seas.
bool writeMoon() {
  Picture p(64, 64);
  const struct {
    float x, y, r;
  } seas[] = {{24.0f, 22.0f, 6.0f}, {38.0f, 30.0f, 4.5f}, {28.0f, 40.0f, 5.0f}, {40.0f, 17.0f, 2.5f}};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float dx = float(x) - 31.5f, dy = float(y) - 31.5f, d = std::sqrt(dx * dx + dy * dy);
      if (d >= 24.0f) continue;
      uint8_t shade = 236;
      for (const auto& s : seas) {
        float sx = float(x) - s.x, sy = float(y) - s.y;
        if (sx * sx + sy * sy < s.r * s.r) shade = 196;
      }
      uint8_t a = d < 22.0f ? 255 : uint8_t(255.0f * (24.0f - d) / 2.0f);
      p.set(x, y, shade, shade, uint8_t(shade + 12), a);
    }
  return p.save("data\\comics\\moon.tga");
}

// Two 32 x 32 frames stacked: wings up, wings down.
bool writeBird() {
  Picture p(32, 64);
  for (int frame = 0; frame < 2; ++frame)
    for (int x = 2; x < 30; ++x) {
      int dist = x < 16 ? 16 - x : x - 15;
      int y = frame == 0 ? 16 - dist / 2 : 16 + dist / 2;
      for (int t = 0; t < 3; ++t) p.set(x, frame * 32 + y + t, 30, 30, 40, 255);
    }
  return p.save("data\\comics\\bird.tga");
}

// A caption panel whose size is not a power of two (always drawn unrotated). Its face is
// opaque: a see-through face would show the sky's colour steps as bands behind the caption.
bool writePanel() {
  Picture p(200, 80);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 200; ++x) {
      bool border = x < 3 || y < 3 || x >= 197 || y >= 77;
      if (border)
        p.set(x, y, 250, 250, 250, 255);
      else
        p.set(x, y, 20, 20, 30, 255);
    }
  return p.save("data\\comics\\panel.tga");
}

// The font: printable ASCII in 12 x 16 cells, the 5 x 7 debug glyphs doubled, 16 per row.
bool writeFont() {
  const int cellW = 12, cellH = 16, perRow = 16, first = 33, last = 126;
  const int rows = (last - first + perRow) / perRow;
  Picture p(cellW * perRow, cellH * rows);
  char head[64];
  strFormat(head, sizeof head, "0 %d %d\n", cellH, last - first + 1);
  std::string metrics = head;
  for (int code = first; code <= last; ++code) {
    int i = code - first, cx = (i % perRow) * cellW, cy = (i / perRow) * cellH;
    if (const uint8_t* g = grDebugGlyph((unsigned char)code)) {
      for (int r = 0; r < GR_DEBUG_FONT_ROWS; ++r)
        for (int c = 0; c < 5; ++c)
          if (g[r] & (0x10 >> c))
            for (int k = 0; k < 4; ++k) p.set(cx + 2 * c + (k & 1), cy + 1 + 2 * r + (k >> 1), 255, 255, 255, 255);
    }
    char line[64];
    strFormat(line, sizeof line, "%d %d %d 1 10 1\n", code, cx, cy);
    metrics += line;
  }
  if (!p.save("data\\comics\\font.tga")) return false;
  return fileWriteAll(contentPath("data\\comics\\font.fh").c_str(), metrics.data(), int(metrics.size())) ==
         int(metrics.size());
}

}  // namespace

namespace {

// Each helper adds a key at a new time (animKeyAdd refuses a time already keyed).
C_VectorKey* vec(VectorKeyList& list, float t, float x, float y, int filter = ANIM_FILTER_LINEAR) {
  C_VectorKey* k = list[animKeyAdd(list, t)];
  k->x = x;
  k->y = y;
  k->filterX.type = k->filterY.type = filter;
  return k;
}

C_FloatKey* num(FloatKeyList& list, float t, float v, int filter = ANIM_FILTER_LINEAR, int stop = ANIM_STOP_NONE) {
  C_FloatKey* k = list[animKeyAdd(list, t)];
  k->value = v;
  k->filter.type = filter;
  k->stopType = stop;
  return k;
}

C_ColorKey* colour(ColorKeyList& list, float t, uint32_t c, int filter = ANIM_FILTER_LINEAR) {
  C_ColorKey* k = list[animKeyAdd(list, t)];
  k->colour = c;
  k->filterB.type = k->filterG.type = k->filterR.type = filter;
  return k;
}

C_AnimationObject* node(const char* name, const char* sprite, float w, float h) {
  C_AnimationObject* n = new C_AnimationObject();
  n->SetName(name);
  n->SetSpritePath(sprite);
  if (w > 0.0f) vec(n->size, 0.0f, w, h);
  num(n->scale, 0.0f, 1.0f);
  return n;
}

// A caption in the comics font (12 pixels a letter, 8 a space) in a box 40 pixels narrower
// than its panel; the layout keeps a paragraph on one line while it fills at most 0.8 of the
// box.
C_AnimationObject* caption(const char* name, const char* key, uint32_t tint, float boxWidth = 380.0f) {
  C_AnimationObject* n = node(name, nullptr, 0.0f, 0.0f);
  n->SetFontPath("data\\comics\\font.tga");
  n->SetTextKey(key);
  n->textBoxWidth = boxWidth;
  n->textBoxHeight = 60.0f;
  num(n->alpha, 0.0f, 1.0f);
  colour(n->colorKeys, 0.0f, tint);
  return n;
}

bool writeNewGameComic() {
  C_Animation comic(contentPath("data\\1-1.anm").c_str());

  C_AnimationObject* sky = node("sky", "data\\comics\\sky.tga", 800.0f, 600.0f);
  num(sky->alpha, 0.0f, 0.0f);
  num(sky->alpha, 1.0f, 1.0f);
  colour(sky->colorKeys, 0.0f, 0x00FFFFFFu);
  colour(sky->colorKeys, 6.0f, 0x00FFA070u, ANIM_FILTER_CURVE);
  comic.AddRoot(sky);

  C_AnimationObject* sun = node("sun", "data\\comics\\sun.tga", 64.0f, 64.0f);
  vec(sun->position, 0.0f, -320.0f, 180.0f);
  C_VectorKey* arc = vec(sun->position, 6.0f, 250.0f, -200.0f, ANIM_FILTER_CURVE);
  arc->filterY.startValueTangent = -300.0f;  // rises steeply, then levels out
  arc->filterX.startTimeTangent = 0.5f;
  arc->filterX.endTimeTangent = 1.5f;
  C_VectorKey* whoosh = vec(sun->position, 2.0f, -120.0f, -40.0f, ANIM_FILTER_CURVE);
  animStrSet(whoosh->soundName, "comic_whoosh");
  num(sun->scale, 6.0f, 1.5f);
  num(sun->alpha, 0.0f, 1.0f);
  num(sun->rotation, 0.0f, 0.0f);
  num(sun->rotation, 6.0f, 3.14159f);
  comic.AddRoot(sun);

  C_AnimationObject* flock = node("flock", nullptr, 0.0f, 0.0f);
  vec(flock->position, 0.0f, -460.0f, -120.0f);
  vec(flock->position, 8.0f, 460.0f, -60.0f);
  num(flock->alpha, 0.0f, 1.0f);
  for (int i = 0; i < 2; ++i) {
    C_AnimationObject* bird = node(i ? "bird 2" : "bird 1", "data\\comics\\bird.tga", 32.0f, 32.0f);
    bird->frameCount = 2;
    vec(bird->position, 0.0f, i * 40.0f, i * 24.0f);
    bird->scale[0]->value = i ? 0.75f : 1.0f;
    num(bird->alpha, 0.0f, 1.0f);
    num(bird->framePhase, 0.0f, i * 0.5f);
    num(bird->framePhase, 8.0f, 16.0f + i * 0.5f);
    flock->AddChild(bird);
  }
  comic.AddRoot(flock);

  // The first caption waits at 3.0 s until the player skips, then fades out; it stands clear of
  // the "Press any key" prompt drawn from y 535 down.
  C_AnimationObject* panel = node("panel", "data\\comics\\panel.tga", 420.0f, 100.0f);
  vec(panel->position, 0.0f, 0.0f, 150.0f);
  num(panel->rotation, 0.0f, 0.05f);
  num(panel->alpha, 0.0f, 0.0f);
  num(panel->alpha, 0.8f, 0.0f);
  num(panel->alpha, 1.2f, 1.0f);
  num(panel->alpha, 3.0f, 1.0f, ANIM_FILTER_LINEAR, ANIM_STOP_HOLD);
  num(panel->alpha, 3.5f, 0.0f);
  panel->AddChild(caption("caption 1", "SAMPLE_COMIC_1", 0x00FFFFFFu));
  comic.AddRoot(panel);

  // The second caption has a skip point at 5.5 s.
  // It takes the first caption's place.
  C_AnimationObject* second = caption("caption 2", "SAMPLE_COMIC_2", 0x00FFE060u);
  vec(second->position, 0.0f, 0.0f, 150.0f);
  second->alpha[0]->value = 0.0f;
  num(second->alpha, 3.5f, 0.0f);
  num(second->alpha, 4.0f, 1.0f);
  num(second->alpha, 5.5f, 1.0f, ANIM_FILTER_LINEAR, ANIM_STOP_SKIP);
  num(second->alpha, 8.0f, 1.0f);
  comic.AddRoot(second);

  return comic.Save() == S_OK;
}

bool writeUncleComic() {
  C_Animation comic(contentPath("data\\3-1.anm").c_str());

  C_AnimationObject* sky = node("sky", "data\\comics\\sky.tga", 800.0f, 600.0f);
  num(sky->alpha, 0.0f, 0.0f);
  num(sky->alpha, 0.5f, 1.0f);
  colour(sky->colorKeys, 0.0f, 0x00FFA070u);
  colour(sky->colorKeys, 3.0f, 0x00303060u, ANIM_FILTER_CURVE);
  comic.AddRoot(sky);

  // The moon rising from the bottom right.
  C_AnimationObject* moon = node("moon", "data\\comics\\moon.tga", 64.0f, 64.0f);
  vec(moon->position, 0.0f, 260.0f, 260.0f);
  vec(moon->position, 3.0f, 200.0f, -160.0f, ANIM_FILTER_CURVE);
  num(moon->alpha, 0.0f, 1.0f);
  comic.AddRoot(moon);

  // The caption stands clear of the "Press any key" prompt drawn from y 535 down; the panel is
  // wide enough for each of its two sentences to stand on one line.
  C_AnimationObject* panel = node("panel", "data\\comics\\panel.tga", 560.0f, 100.0f);
  vec(panel->position, 0.0f, 0.0f, 150.0f);
  num(panel->alpha, 0.0f, 0.0f);
  num(panel->alpha, 1.0f, 0.0f);
  num(panel->alpha, 1.5f, 1.0f);
  num(panel->alpha, 3.0f, 1.0f, ANIM_FILTER_LINEAR, ANIM_STOP_HOLD);
  num(panel->alpha, 4.0f, 0.0f);
  panel->AddChild(caption("caption", "SAMPLE_COMIC_3", 0x00FFFFFFu, 520.0f));
  comic.AddRoot(panel);

  return comic.Save() == S_OK;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tool_anim_sample <sample folder>\n");
    return 2;
  }
  contentSetRoot(argv[1]);
  contentMakeDirs(contentPath("data\\comics"));
  bool ok = writeSky() && writeSun() && writeMoon() && writeBird() && writePanel() && writeFont() && writeNewGameComic() &&
            writeUncleComic();
  if (!ok) {
    std::fprintf(stderr, "tool_anim_sample: could not write the sample comics under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
