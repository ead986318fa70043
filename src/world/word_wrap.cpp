// Word wrap of wide texts in a catalogue font: the lines of a text inside a box and one scale
// factor for the whole text.
#include <cmath>
#include <string>
#include <vector>

#include "world/names.h"
#include "world/trigger_system.h"

namespace {

using Words = std::vector<std::u16string>;

// The runs of text between spaces; every word but the last keeps its one trailing space.
Words splitWords(const char16_t* text) {
  Words words;
  std::u16string cur;
  for (const char16_t* p = text; *p; ++p) {
    cur.push_back(*p);
    if (*p == u' ') {
      words.push_back(cur);
      cur.clear();
    }
  }
  if (!cur.empty()) words.push_back(cur);
  return words;
}

void freeLines(CArray<char16_t*>& lines) {
  for (char16_t*& s : lines) wideFree(s);
  lines.Free();
}

void appendLine(CArray<char16_t*>& lines, const std::u16string& line) {
  // wideDup gives null for an empty string; a line here always has a word.
  *lines.At(lines.GetSize()) = wideDup(line.c_str());
}

struct Wrapper {
  const CTriggerSystem* world;
  int font;

  float Width(const std::u16string& s) const { return world->GetTextWidth(font, s.c_str()); }

  // Scale for n lines: the box height over n font heights, or the box width over a line's
  // share of the text, whichever is smaller; never above maxScale.
  static float ScaleFor(int n, float W, float H, float bw, float bh, float maxScale) {
    const float sH = bh / (H * float(n));
    const float sW = bw * float(n) / W;
    const float s = sH < sW ? sH : sW;
    return s <= maxScale ? s : maxScale;
  }

  // Fills at most n lines of target width T at scale s, taking the words from the list.
  void Fill(Words& words, int n, float T, float s, CArray<char16_t*>& lines) const {
    size_t next = 0;
    for (int line = 0; line < n - 1 && next < words.size(); ++line) {
      float sum = 0.0f;
      size_t end = words.size();
      for (size_t k = next; k < words.size(); ++k) {
        const float w = Width(words[k]) * s;
        if (sum + w > T) {
          end = (w * 0.5f < T - sum) ? k + 1 : k;
          break;
        }
        sum += w;
      }
      if (end > next) {
        std::u16string text;
        for (size_t k = next; k < end; ++k) text += words[k];
        appendLine(lines, text);
        next = end;
      }
    }
    if (next < words.size()) {
      std::u16string text;
      for (size_t k = next; k < words.size(); ++k) text += words[k];
      appendLine(lines, text);
    }
    words.clear();
  }

  // Lowers the scale until every line fits the box width.
  float Shrink(const CArray<char16_t*>& lines, float s, float bw) const {
    for (const char16_t* line : lines) {
      const float w = world->GetTextWidth(font, line) * s;
      if (w > bw) s = s * bw / w;
    }
    return s;
  }
};

}  // namespace

int CTriggerSystem::WrapTextLayout(const char16_t* text, CArray<char16_t*>* lines, float* scale, int font,
                                   float boxWidth, float boxHeight, float maxScale) const {
  if (!text || !lines || !scale) return 0;
  Wrapper wr{this, font};
  Words words = splitWords(text);
  const float W = GetTextWidth(font, text);
  const float H = GetFontHeight(font);
  // Without font metrics (a missing font) nothing can be measured: one line at maxScale.
  if (W <= 0.0f || H <= 0.0f || words.empty()) {
    if (text[0]) appendLine(*lines, std::u16string(text));
    *scale = maxScale;
    return 1;
  }
  const int maxLines = int(std::floor(boxHeight / H));
  int n = int(std::ceil(W / (boxWidth * 0.8f)));
  bool tooLong = false;
  if (n >= maxLines) {
    n = int(std::ceil(W / boxWidth));
    if (n > maxLines) tooLong = true;
  }
  if (n < 1) n = 1;
  float s = Wrapper::ScaleFor(n, W, H, boxWidth, boxHeight, maxScale);
  wr.Fill(words, n, s * W / float(n), s, *lines);
  *scale = wr.Shrink(*lines, s, boxWidth);
  return tooLong ? 0 : 1;
}

void CTriggerSystem::WrapText(const char16_t* text, CArray<char16_t*>* lines, float* scale, int font, float boxWidth,
                              float boxHeight, float maxScale) const {
  if (!text || !text[0] || !lines || !scale) return;
  if (!(boxWidth > 1e-5f) || !(boxHeight > 1e-5f)) return;
  freeLines(*lines);

  const std::u16string all(text);
  if (all.find(u"<>") != std::u16string::npos) {
    size_t start = 0;
    for (;;) {
      const size_t cut = all.find(u"<>", start);
      const std::u16string segment =
          all.substr(start, cut == std::u16string::npos ? std::u16string::npos : cut - start);
      if (!segment.empty()) {
        CArray<char16_t*> part;
        float partScale = 0.0f;
        WrapTextLayout(segment.c_str(), &part, &partScale, font, boxWidth, boxHeight, maxScale);
        for (char16_t*& s : part) {
          *lines->At(lines->GetSize()) = s;
          s = nullptr;
        }
        part.Free();
      }
      if (cut == std::u16string::npos) break;
      start = cut + 2;
    }
    *scale = maxScale;
    return;
  }

  if (WrapTextLayout(text, lines, scale, font, boxWidth, boxHeight, maxScale)) return;
  freeLines(*lines);

  // Balanced layout: about sqrt(W * boxHeight / (boxWidth * H)) lines, shrunk to fit.
  Wrapper wr{this, font};
  Words words = splitWords(text);
  const float W = GetTextWidth(font, text);
  const float H = GetFontHeight(font);
  int n = int(std::lround(std::sqrt(W * boxHeight / (boxWidth * H))));
  if (n > int(words.size())) n = int(words.size());
  if (n < 1) n = 1;
  float s = Wrapper::ScaleFor(n, W, H, boxWidth, boxHeight, maxScale);
  wr.Fill(words, n, s * W / float(n), s, *lines);
  *scale = wr.Shrink(*lines, s, boxWidth);
}
