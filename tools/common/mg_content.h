// Drawing helpers of the sample minigames' content: backdrops, pieces, tiles with glyphs,
// frames, hit masks and layout files, all written below the content root. Every picture is
// drawn from a few parameters, so that a minigame's content reads as one set.
#pragma once

#include <string>

#include "common/content_picture.h"
#include "common/content_shade.h"

// Piece outlines.
enum class MgShape { Box, Disc, Ring, Gem, Card, Star };

// A JPEG backdrop w x h: a vertical blend from top to bottom with a faint diagonal weave and a
// darker vignette. over, when given, is painted on it: it sets a (0 .. 255) where it covers.
bool mgBackdrop(const std::string& path, int w, int h, ContentRgb top, ContentRgb bottom,
                const ContentShader& over = nullptr);
// A JPEG of one even colour: a flash or fill that the game stretches over the screen, where
// any texture would grow into blocks.
bool mgFlatJpeg(const std::string& path, int w, int h, ContentRgb c);
// A TGA backdrop with alpha (a tray or strip): rounded box with a lighter rim. over, when
// given, is painted on it as mgBackdrop paints it, opaque where it covers.
bool mgTray(const std::string& path, int w, int h, ContentRgb c, int alpha = 230, const ContentShader& over = nullptr);
// A shaded piece with alpha: the shape in colour c lit from the top left, with text (at most
// a few characters, drawn with the built-in glyphs) in its middle when given.
bool mgPiece(const std::string& path, int w, int h, ContentRgb c, MgShape shape, const std::string& text = "");
// The same piece of w x h at (left, top) in a clear picture of width x height.
bool mgPieceIn(const std::string& path, int width, int height, int left, int top, int w, int h, ContentRgb c,
               MgShape shape, const std::string& text = "");
// The same as JPEG without alpha (a rectangular tile).
bool mgTileJpeg(const std::string& path, int w, int h, ContentRgb c, const std::string& text = "");
// A frame of thickness t in colour c, transparent inside.
bool mgFrame(const std::string& path, int w, int h, ContentRgb c, int t);
// A soft round glow (additive pictures: black where nothing shines).
bool mgGlow(const std::string& path, int w, int h, ContentRgb c);
// A raw hit mask of w x h bytes: 200 where the piece written by mgPiece with that shape is
// opaque, else 0.
bool mgMask(const std::string& path, int w, int h, MgShape shape);
// A text file (layout ini).
bool mgText(const std::string& path, const std::string& text);
// The three marks of the spot-the-difference games in a folder: the loupe, the miss cross
// and the found ring ("14_mg_FOTO_loupe.tga", "14_mg_FOTO_no.tga", "14_mg_FOTO_yes.tga").
bool mgPhotoMarks(const std::string& dir);
// The backdrop of a spot-the-difference game: two copies of one street photo, the left one
// from x 0 and the right one offset pixels further right, each 330 x 536 from y 48, narrower
// where the right one would reach the side panel at x 650. Inside each difference circle
// (cx, cy, r in left-photo coordinates) both photos show a ball, in another colour on the
// right; the photos agree everywhere else.
bool mgDifferencePhotos(const std::string& path, const float (*diffs)[3], int count, int offset, ContentRgb sky,
                        ContentRgb ground);
// The hover card of the placing games: kPlacingCardW x kPlacingCardH pixels with a frame of
// kPlacingCardFrame, inside which it shows the scene above the bottom panel (kPlacingSceneW x
// kPlacingSceneH) scaled down.
constexpr int kPlacingCardW = 108, kPlacingCardH = 82, kPlacingCardFrame = 2;
constexpr int kPlacingSceneW = 650, kPlacingSceneH = 500;

// A name with a number filled into its printf pattern.
std::string mgNum(const char* pattern, int n);
// A colour of a palette of twelve well-separated hues.
ContentRgb mgHue(int i);
// Whether the built-in glyph of c covers the point (x, y) of a scale-s glyph at (0, 0).
bool mgGlyphAt(char c, int x, int y, int s);

// A JPEG with its default alpha image beside it ("_name.tga", 8-bit grey) from one shader.
bool mgJpegWithAlpha(const std::string& path, int w, int h, const ContentShader& shade);

// The sample content of every minigame of the factory, by group; each returns false when a
// file could not be written.
bool mgWriteStoryMinigames();   // blueprint, labyrinths, match-three boards
bool mgWriteFirstMinigames();   // aquariums, locks, plates, bar, exam, photo, coffee, weights
bool mgWriteSecondMinigames();  // ring drop, saucepans, safe, DNA, discs, barley break, clown
bool mgWriteLateMinigames();    // wallpaper, fortepiano, cheques, coffee, flags, keys, ...
bool mgWriteJigsawMinigames();  // the jigsaw variants and the police archive
