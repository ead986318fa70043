// The sample's replay gallery as a player sees it: the hover label of any entry leaves the Back
// button and the page arrows whole, and every icon's initials stand clear inside its ring.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/menu_puzzles.h"
#include "app_fixture.h"
#include "graphics/gr.h"
#include "graphics/sprite.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/settings.h"
#include "platform/strings.h"
#include "platform/types.h"

namespace {

// A box of the screen, as RGB565 words.
std::vector<uint16_t> screenBox(int x0, int y0, int w, int h) {
  std::vector<uint16_t> out;
  // The pitch is in bytes, so halving it gives the row stride in 16-bit pixels. The box must lie
  // inside the render target, because no bounds are checked.
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  grLockSurface(s);
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) out.push_back(s->pixels[size_t(y) * size_t(s->pitch / 2) + size_t(x)]);
  grUnlockSurface(s);
  return out;
}

class GallerySightTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Only these parts of the sample data are copied into the test folder, and the names are used
    // with their case as written.
    for (const char* part : {"data/menu", "data/fonts", "data/font", "data/puzzles_list.ini", "data/translation.ini",
                             "data/2hint_back01.tga", "data/2hint_back02.TGA", "data/2hint_back03.tga"})
      copySample(part);
  }
};

TEST_F(GallerySightTest, HoverLabelOfEveryEntryLeavesTheButtonsWhole) {
  // Ann is made current through game.ini with a MinigameCount of 54, and the test then needs more
  // than 8 entries, so that there is more than one page.
  profileSetPlayer("Ann");
  profileSetInt("Ann", "MinigameCount", 54);
  writeGameIni("cur_player=Ann\n");
  auto* g = static_cast<UIMenuPuzzles*>(push(new UIMenuPuzzles(nullptr)));
  g->fade.Start(MENU_FADE_IDLE);
  std::vector<const UIWnd*> buttons;
  for (const char* name : {"back", "arrow_l", "arrow_r"}) {
    buttons.push_back(g->FindChild(name));
    ASSERT_NE(buttons.back(), nullptr) << name;
  }
  ASSERT_GT(g->entries.count, 8);
  for (int page = 0; page < g->pageCount; ++page) {
    // Pages hold 12 cells, and the last page stops at the final entry.
    for (int cell = 0; cell < 12 && page * 12 + cell < g->entries.count; ++cell) {
      int x, y;
      g->GetCellCentre(cell, &x, &y);
      g->OnMouseMove(0, packPos(x, y));
      steps(13);  // the label is fully shown after 300 ms
      ASSERT_EQ(g->hovered, cell);
      // Both draws clear the screen to opaque black first, so pixels left from earlier frames
      // cannot count as a difference.
      grFillRect(0, 0, 800, 600, 0xFF000000u);
      g->Draw();
      std::vector<std::vector<uint16_t>> shown;
      for (const UIWnd* b : buttons) shown.push_back(screenBox(b->x, b->y, b->xs, b->ys));
      // The same frame is drawn again with no hover. Any difference inside a button's box means
      // the label drew over that button.
      g->hovered = -1;
      grFillRect(0, 0, 800, 600, 0xFF000000u);
      g->Draw();
      for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(shown[i], screenBox(buttons[i]->x, buttons[i]->y, buttons[i]->xs, buttons[i]->ys))
            << "the label of entry " << page * 12 + cell << " covers the button " << buttons[i]->name;
    }
    // Turns to the next page for the next pass of the loop.
    command(g, "arrow_r");
  }
}

// The initials are the brightest pixels of an icon, its ring the light grey round them: every
// letter pixel lies at least 6 pixels inside the ring's inner edge.
TEST_F(GallerySightTest, IconInitialsStandClearInsideTheirRing) {
  // Entries are counted up from 0 until a section has no name, so every listed puzzle is checked.
  for (int entry = 0;; ++entry) {
    char section[32], path[96];
    strFormat(section, sizeof section, "puzzle_%d", entry);
    if (!iniGetString("data/puzzles_list.ini", section, "name", "")[0]) break;
    strFormat(path, sizeof path, "data/menu/puzzles/puzzles_icons/icon%d.tga", entry);
    SCOPED_TRACE(path);
    ASSERT_TRUE(fileExists(path));
    CSprite* icon = grLoadSprite(path, nullptr, 0);
    ASSERT_NE(icon, nullptr);
    const int w = icon->width, h = icon->height;
    // The icon is drawn at the top-left corner on black and read back, so its pixels are judged as
    // drawn in RGB565.
    grFillRect(0, 0, 800, 600, 0xFF000000u);
    grDrawSprite(0, 0, icon, 0);
    grReleaseSprite(icon);
    const std::vector<uint16_t> px = screenBox(0, 0, w, h);
    std::vector<std::pair<int, int>> ring, letters;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint16_t p = px[size_t(y * w + x)];
        // Each 5- or 6-bit field is scaled to 0..255. For example, green 63 gives 255, and red 16
        // gives 16 * 255 / 31 = 131.
        const int r = (p >> 11) * 255 / 31, gr = ((p >> 5) & 63) * 255 / 63, b = (p & 31) * 255 / 31;
        const int lo = std::min({r, gr, b}), hi = std::max({r, gr, b});
        // Letter pixels have every channel at 248 or above. Ring pixels have all channels within
        // 220..245, no more than 8 apart. Any other pixel belongs to neither group.
        if (lo >= 248) letters.emplace_back(x, y);
        else if (lo >= 220 && hi <= 245 && hi - lo <= 8) ring.emplace_back(x, y);
      }
    ASSERT_FALSE(ring.empty());
    ASSERT_FALSE(letters.empty());
    // The ring's centre is the mean position of its pixels.
    double cx = 0, cy = 0;
    for (const auto& [x, y] : ring) cx += x, cy += y;
    cx /= double(ring.size()), cy /= double(ring.size());
    double inner = 1e9, farthest = 0;
    // Inner is the ring pixel nearest the centre, which is the inner edge, and farthest is the
    // letter pixel farthest out. With an inner edge of 40, the letters may reach at most 34.
    for (const auto& [x, y] : ring) inner = std::min(inner, std::hypot(x - cx, y - cy));
    for (const auto& [x, y] : letters) farthest = std::max(farthest, std::hypot(x - cx, y - cy));
    EXPECT_LE(farthest, inner - 6) << "the initials reach " << farthest << " from the centre, the ring starts at "
                                   << inner;
  }
}

}  // namespace
