// Word wrap of node texts: a paragraph is cut into words and balanced over as few lines as
// fit the box, shrinking the text when it does not fit at full size; "<>" separates
// paragraphs.
#include <cmath>
#include <string>
#include <vector>

#include "animation/anim_object.h"
#include "graphics/font.h"

namespace {

using U16 = std::u16string;

struct Paragraph {
  std::vector<U16> words;
  U16 text;
};

char16_t* newLine(const U16& s) {
  char16_t* line = new char16_t[s.size() + 1];
  for (size_t i = 0; i < s.size(); ++i) line[i] = s[i];
  line[s.size()] = 0;
  return line;
}

float widthOf(CGraphFont* font, const U16& s) { return FontTextWidth(font, s.c_str()); }

std::vector<U16> splitWords(const U16& text) {
  std::vector<U16> words;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(u' ', i);
    if (end == U16::npos) end = text.size();
    if (end > i) words.push_back(text.substr(i, end - i));
    i = end + 1;
  }
  for (size_t k = 0; k + 1 < words.size(); ++k) words[k] += u' ';
  return words;
}

// Steps 5 to 7 of fitting: the scale for n lines, the balanced lines, then shrinking for
// lines still wider than the box.
float layoutLines(TArray<char16_t*>& out, CGraphFont* font, const std::vector<U16>& words, float W, float H, float n,
                  float bw, float bh, float maxScale) {
  float scale = maxScale;
  float byHeight = bh / (H * n);
  if (byHeight < scale) scale = byHeight;
  if (W > 0.0f) {
    float byWidth = bw * n / W;
    if (byWidth < scale) scale = byWidth;
  }
  float target = W / n * scale;
  size_t next = 0;
  std::vector<U16> made;
  // Lines after the last word would stay empty and are not made.
  for (float line = 0.0f; line < n && next < words.size(); line += 1.0f) {
    U16 text;
    if (line + 1.0f >= n) {
      for (; next < words.size(); ++next) text += words[next];
    } else {
      float used = 0.0f;
      for (; next < words.size(); ++next) {
        float w = widthOf(font, words[next]) * scale;
        if (used + w <= target) {
          used += w;
          text += words[next];
          continue;
        }
        if (w / 2.0f < target - used) {
          text += words[next];
          ++next;
        }
        break;
      }
    }
    if (!text.empty()) made.push_back(text);
  }
  for (const U16& line : made) {
    float lw = widthOf(font, line) * scale;
    if (lw > bw) scale *= bw / lw;
  }
  for (const U16& line : made) out.Add(newLine(line));
  return scale;
}

// Fits one paragraph; 1 when it fits at a scale of at least 1.0.
int fitParagraph(TArray<char16_t*>& out, float& scale, CGraphFont* font, const U16& text, float bw, float bh,
                 float maxScale, std::vector<U16>& words, float& W, float& H) {
  scale = maxScale;
  words.clear();
  if (text.empty() || !(bw > 0.00001f) || !(bh > 0.00001f)) return 0;
  words = splitWords(text);
  W = widthOf(font, text);
  H = FontLineHeight(font);
  // A font without metrics has no line height; nothing can be laid out.
  if (!(H > 0.0f) || words.empty()) return 0;
  float fitLines = floorF(bh / H);
  int ok = 1;
  float n = ceilF(W / (0.8f * bw));
  if (!(n < fitLines)) {
    n = ceilF(W / bw);
    if (n > fitLines) ok = 0;
  }
  if (!(n >= 1.0f)) n = 1.0f;
  scale = layoutLines(out, font, words, W, H, n, bw, bh, maxScale);
  return ok && scale >= 1.0f ? 1 : 0;
}

}  // namespace

void animFreeLines(TArray<char16_t*>& lines) {
  for (char16_t* line : lines) delete[] line;
  lines.Clear();
}

void animWrapText(TArray<char16_t*>& out, float& scale, CGraphFont* font, const char16_t* text, float bw, float bh,
                  float maxScale) {
  if (!font || !text || !text[0] || !(bw > 0.00001f) || !(bh > 0.00001f)) return;
  animFreeLines(out);
  U16 all(text);
  std::vector<U16> words;
  float W = 0.0f, H = 0.0f, s = maxScale;
  if (all.find(u"<>") != U16::npos) {
    size_t i = 0;
    for (;;) {
      size_t end = all.find(u"<>", i);
      U16 para = all.substr(i, end == U16::npos ? U16::npos : end - i);
      if (!para.empty()) fitParagraph(out, s, font, para, bw, bh, maxScale, words, W, H);
      if (end == U16::npos) break;
      i = end + 2;
    }
    scale = maxScale;
    return;
  }
  if (fitParagraph(out, s, font, all, bw, bh, maxScale, words, W, H)) {
    scale = s;
    return;
  }
  animFreeLines(out);
  if (words.empty() || !(H > 0.0f)) return;
  double guess = std::nearbyint(std::sqrt(double(bh) * double(W) / (double(H) * double(bw))));
  if (guess > double(words.size())) guess = double(words.size());
  if (!(guess >= 1.0)) guess = 1.0;
  scale = layoutLines(out, font, words, W, H, float(guess), bw, bh, maxScale);
}
