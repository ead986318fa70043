// Content drawn pixel by pixel: a shader gives each pixel's colour and opacity, the writers
// store it as 32-bit TGA or JPEG below the content root, creating the folders on the way.
#pragma once

#include <functional>
#include <string>

// Sets r, g, b (and a, 255 at entry) of the pixel at x, y.
using ContentShader = std::function<void(int x, int y, int& r, int& g, int& b, int& a)>;

// A picture at a full path (not below the content root): JPEG for a ".jpg" name, else 32-bit
// TGA; its folders are created.
bool contentShadeFile(const std::string& path, int w, int h, const ContentShader& shade, int jpegQuality = 90);

bool contentShadeTga(const std::string& relative, int w, int h, const ContentShader& shade);
// The opacity the shader gives is dropped: JPEG has none.
bool contentShadeJpeg(const std::string& relative, int w, int h, const ContentShader& shade);
// An 8-bit grey picture (an alpha image or a hit mask source) of the shader's a.
bool contentShadeAlpha(const std::string& relative, int w, int h, const ContentShader& shade);
// A text or binary file below the content root.
bool contentWriteFile(const std::string& relative, const std::string& bytes);

// A font of the engine's built-in 5 x 7 glyphs (printable ASCII) scaled by scale in cells of
// cellW x cellH: white glyphs in image (".jpg" or ".tga"), their coverage with a soft one-pixel
// edge in alpha, and the metrics beside the image (".fh").
bool contentWriteDebugFont(const std::string& image, const std::string& alpha, int cellW, int cellH, int scale);
