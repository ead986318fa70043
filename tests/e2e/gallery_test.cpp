// The puzzles gallery of the sample game walked entry by entry: each entry is hovered (its
// title shows), opened from the gallery, played for a few frames (its screen is a shot: with
// GAME_E2E_SHOTS set to a folder it is written there as TGA), left through the exit question
// and the gallery comes back; no entry may raise a message box. At the end the gallery's
// "back" leads to the main menu, which must be on the screen.
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/app_root.h"
#include "app/app_world.h"
#include "scene/bubble.h"
#include "world/trigger_system.h"
#include "app/menu_puzzles.h"
#include "e2e_fixture.h"
#include "support/temp_dir.h"
#include "host/host_sys.h"
#include "host/host_window.h"
#include "minigames/first/fake.h"
#include "minigames/first/uncle_letter.h"
#include "minigames/late/fortepiano.h"
#include "minigames/late/sprite_extender.h"
#include "minigames/late/sudoku_panel.h"
#include "minigames/second/dna.h"
#include "minigames/second/drop_circle.h"
#include "minigames/second/memory.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/framework/staged_minigame.h"
#include "platform/cp1251.h"
#include "entry/harness.h"
#include "platform/settings.h"
#include "scene/interface_button.h"
#include "scene/level.h"
#include "world/names.h"
#include "world/trigger_system.h"

namespace {

std::vector<std::string> g_boxes;

int recordBox(const char* text, const char* caption, unsigned) {
  g_boxes.push_back(std::string(caption ? caption : "") + ": " + (text ? text : ""));
  return HOST_IDOK;
}

UIMenuPuzzles* gallery() { return dynamic_cast<UIMenuPuzzles*>(appScreenFromTop(0)); }

// The minigame of the replay level while it is active, else null.
CMinigame* replayedMinigame() {
  CTriggerSystem* world = appWorld();
  CLevel* level = world ? world->FindLevel("MinigameReplayLevel01") : nullptr;
  return level && level->minigame && level->minigame->active ? level->minigame : nullptr;
}

// Golden screens of the picture jigsaws whose background the game draws shifted right: its
// faint picture must lie under the places the pieces snap to.
struct ShiftedJigsaw {
  const char* name;
  uint64_t hash;
};
const ShiftedJigsaw kShiftedJigsaws[] = {
    {CP1251("СобратьБумагуВПолиции"), 0x72d465e0517f32f1ull},
    {CP1251("СобратьВитраж"), 0x020cb0d04d0997acull},
    {CP1251("СобратьПисьмо"), 0x3e6e40e91d954368ull},
};

class GalleryWalk : public SamplePlaythrough {
 protected:
  void TearDown() override {
    SamplePlaythrough::TearDown();
    hostSetMessageBoxBackend(nullptr);
  }

  // The gallery of a new player with every entry unlocked, null when it does not open.
  UIMenuPuzzles* openGallery() {
    newPlayer("Ann");
    profileSetInt("Ann", "MinigameCount", 54);
    clickWidget("puzzles");
    if (!framesUntil("MENU_PUZZLES", 20)) return nullptr;
    frames(20);
    return gallery();
  }

  // Launches the gallery's entry (turning to its page first, either way: a gallery come back to
  // from a replay opens on that game's page): true once its minigame is active.
  bool launch(int entry) {
    for (UIMenuPuzzles* g = gallery(); g && g->page != entry / 12; g = gallery()) {
      const int before = g->page;
      clickWidget(g->page < entry / 12 ? "arrow_r" : "arrow_l");
      frames(2);
      if (!gallery() || gallery()->page == before) return false;
    }
    UIMenuPuzzles* g = gallery();
    if (!g) return false;
    int cx = 0, cy = 0;
    g->GetCellCentre(entry % 12, &cx, &cy);
    click(cx, cy);
    return framesUntil("GamePuzzle", 40) && framesUntilTrue([] { return replayedMinigame() != nullptr; }, 80);
  }

  // Opens the gallery's entry of that minigame: null when the gallery, the entry or the game
  // is missing.
  CMinigame* launchNamed(const char* name) {
    UIMenuPuzzles* g = openGallery();
    if (!g) return nullptr;
    for (int i = 0; i < g->entries.count; ++i)
      if (std::string(g->entries.data[i]->name) == name) return launch(i) ? replayedMinigame() : nullptr;
    return nullptr;
  }

  // Opens the gallery's memory game: null when the gallery, the entry or the game is missing.
  CMinigameMemory* launchMemory() { return dynamic_cast<CMinigameMemory*>(launchNamed(CP1251("Память"))); }

  // The side panel's Rules button.
  static CInterfaceButton* rulesButton() {
    for (CInterfaceButton* b : appWorld()->hudButtons)
      if (b && b->type == 13) return b;
    return nullptr;
  }

  // The head bubble holds the text of that key and, once shown, draws it on the screen: the
  // box its lines are centred in holds the dark strokes of the letters (the balloon itself is
  // light there).
  void expectBubbleShows(const char* key) {
    const char16_t* text = appWorld()->GetTextByName(key);
    ASSERT_TRUE(text && text[0]) << "no text " << key;
    ASSERT_TRUE(framesUntilTrue([] {
      return appWorld()->bubbles.GetSize() > 0 && appWorld()->bubbles[0]->state == BUBBLE_SHOWN;
    }, 80)) << "no bubble shows " << key;
    const CBubbleText* b = appWorld()->bubbles[0];
    ASSERT_EQ(std::u16string(b->fullText), std::u16string(text)) << key;
    int w = 0, h = 0, pitch = 0;
    const uint16_t* s = harnessScreen(&w, &h, &pitch);
    ASSERT_NE(s, nullptr);
    const int x0 = int(b->box[0] + b->textRect[0]), y0 = int(b->box[1] + b->textRect[1]);
    int dark = 0;
    for (int y = y0; y < y0 + int(b->textRect[3]) && y < h; ++y)
      for (int x = x0; x < x0 + int(b->textRect[2]) && x < w; ++x) {
        const uint16_t p = s[size_t(y) * size_t(pitch / 2) + size_t(x)];
        dark += ((p >> 11) & 31) + ((p >> 5) & 63) / 2 + (p & 31) < 30;
      }
    EXPECT_GT(dark, 40 * int(b->lines.GetSize())) << key << ": the bubble's lines do not show";
    shot(key);
  }

  // The minigame shows a bubble (its rules when it opens): once it is shown a key closes it.
  // False when no bubble is shown or it stays.
  bool closeRulesBubble() {
    if (!framesUntilTrue([] {
          return appWorld()->bubbles.GetSize() > 0 && appWorld()->bubbles[0]->state == BUBBLE_SHOWN;
        }, 120))
      return false;
    key("Space");
    return framesUntilTrue([] { return appWorld()->bubbles.GetSize() == 0; }, 80);
  }

  // Closes each bubble as it shows, with a key, until none has come for a second. False when
  // a bubble stays.
  bool closeBubbles() {
    for (int n = 0; n < 8; ++n) {
      if (!framesUntilTrue([] { return appWorld()->bubbles.GetSize() > 0; }, 40)) return true;
      if (!framesUntilTrue([] { return appWorld()->bubbles[0]->state == BUBBLE_SHOWN; }, 120)) return false;
      key("Space");
      frames(20);
    }
    return false;
  }

  // The screen's pixels inside the boxes of the main menu's buttons (the top screen).
  static std::vector<uint16_t> mainMenuButtons() {
    std::vector<uint16_t> out;
    int w = 0, h = 0, pitch = 0;
    const uint16_t* s = harnessScreen(&w, &h, &pitch);
    UIWnd* menu = appScreenFromTop(0);
    if (!s || !menu) return out;
    for (const char* name : {"start", "player", "options", "scores", "puzzles", "exit"}) {
      const UIWnd* b = menu->FindChild(name);
      if (!b) continue;
      for (int y = b->y; y < b->y + b->ys && y < h; ++y)
        for (int x = b->x; x < b->x + b->xs && x < w; ++x) out.push_back(s[size_t(y) * size_t(pitch / 2) + size_t(x)]);
    }
    return out;
  }
};

TEST_F(GalleryWalk, EveryEntryOpensItsMinigameAndComesBack) {
  hostSetMessageBoxBackend(recordBox);
  newPlayer("Ann");
  // Every minigame of the gallery unlocked for the new player.
  profileSetInt("Ann", "MinigameCount", 54);
  const std::vector<uint16_t> buttons = mainMenuButtons();
  ASSERT_FALSE(buttons.empty());
  clickWidget("puzzles");
  ASSERT_TRUE(framesUntil("MENU_PUZZLES", 20));
  frames(20);
  ASSERT_NE(gallery(), nullptr);
  EXPECT_EQ(g_boxes, std::vector<std::string>()) << "opening the gallery";
  const int count = gallery()->entries.count;
  EXPECT_EQ(count, 54);

  for (int i = 0; i < count; ++i) {
    g_boxes.clear();
    UIMenuPuzzles* g = gallery();
    ASSERT_NE(g, nullptr) << "entry " << i;
    const std::string name = g->entries.data[i]->name;
    SCOPED_TRACE("entry " + std::to_string(i) + " " + name);
    while (g->page < i / 12) {
      clickWidget("arrow_r");
      frames(2);
    }
    int cx = 0, cy = 0;
    g->GetCellCentre(i % 12, &cx, &cy);
    hostInjectMouseMove(cx, cy);
    frames(1);
    ASSERT_EQ(g->hovered, i % 12);
    EXPECT_NE(g->entries.data[i]->title[0], 0) << "the hovered entry has no title";
    click(cx, cy);
    ASSERT_TRUE(framesUntil("GamePuzzle", 40)) << topKind();
    ASSERT_TRUE(framesUntilTrue([] { return replayedMinigame() != nullptr; }, 80))
        << "no minigame opened; current level " << appWorld()->currentLevel;
    EXPECT_EQ(std::string(replayedMinigame()->identifier), name);
    EXPECT_EQ(dynamic_cast<CMinigameFake*>(replayedMinigame()), nullptr) << "the name is no minigame of the factory";
    frames(24);  // past the minigame's fade-in
    shot(("gallery_entry" + std::to_string(i)).c_str());
    for (const ShiftedJigsaw& j : kShiftedJigsaws)
      if (name == j.name) expectGolden(j.hash, ("gallery_" + std::to_string(i)).c_str());
    // No hint box of a button the mouse is not on.
    for (CArray<CInterfaceButton*>* list : {&appWorld()->hudButtons, &appWorld()->hudButtons2})
      for (CInterfaceButton* b : *list) EXPECT_EQ(b->hintAlpha, 0.0f) << "button of type " << b->type;
    key("Escape");
    ASSERT_TRUE(framesUntilTrue([&] { return topKind() != "GamePuzzle"; }, 10));
    frames(20);  // the question fades in before it takes a click
    clickWidget("ok");
    ASSERT_TRUE(framesUntil("MENU_PUZZLES", 60)) << topKind();
    frames(17);  // the gallery's fade-in
    EXPECT_EQ(gallery()->page, i / 12);
    EXPECT_EQ(g_boxes, std::vector<std::string>());
  }

  // Back from the gallery: the main menu, on screen. Its buttons look as they did before the
  // gallery, but for the few pixels where the scrolling sky shows through their round ends.
  clickWidget("back");
  ASSERT_TRUE(framesUntil("MENU_MAIN", 40)) << topKind();
  frames(20);
  const std::vector<uint16_t> now = mainMenuButtons();
  ASSERT_EQ(now.size(), buttons.size());
  size_t same = 0;
  for (size_t k = 0; k < now.size(); ++k) same += now[k] == buttons[k];
  EXPECT_GT(same, now.size() * 95 / 100) << "the main menu's buttons are not on the screen";
  shot("gallery_main_menu");
}

// The page buttons are drawn from pictures in every state the pages put them in: the "<" of
// the first page and the ">" of the last are disabled, and a disabled button without its
// pieces would show only its bare label.
TEST_F(GalleryWalk, PageButtonsHaveTheirPicturesOnEveryPage) {
  UIMenuPuzzles* g = openGallery();
  ASSERT_NE(g, nullptr);
  ASSERT_GT(g->pageCount, 1);
  bool disabledSeen = false;
  for (int page = 0; page < g->pageCount; ++page) {
    ASSERT_EQ(gallery()->page, page);
    for (const char* name : {"arrow_l", "arrow_r"}) {
      SCOPED_TRACE(std::string(name) + " on page " + std::to_string(page));
      const UIWnd* b = gallery()->FindChild(name);
      ASSERT_NE(b, nullptr);
      const int st = b->state & 3;
      disabledSeen = disabledSeen || st == UI_STATE_IGNORE;
      EXPECT_NE(b->sprites[st], nullptr) << "no middle piece in state " << st;
      EXPECT_NE(b->sprites[4 + st], nullptr) << "no left piece in state " << st;
      EXPECT_NE(b->sprites[8 + st], nullptr) << "no right piece in state " << st;
    }
    if (page == 0) shot("gallery_first_page");
    clickWidget("arrow_r");
    frames(2);
  }
  EXPECT_TRUE(disabledSeen) << "no page button was disabled";
  shot("gallery_last_page");
}

// Every minigame of the gallery that takes part in the world's help (only the uncle's letter,
// read and closed with a click, does not) has a rules text: the key its class names is in the
// world's text catalogue (text_list.csv with its text in translation.ini), so the opening
// bubble, the rules button and the diary tell the player how to win it.
TEST_F(GalleryWalk, EveryEntryHasItsRulesText) {
  hostSetMessageBoxBackend(recordBox);
  newPlayer("Ann");
  clickWidget("puzzles");
  ASSERT_TRUE(framesUntil("MENU_PUZZLES", 20));
  ASSERT_NE(gallery(), nullptr);
  ASSERT_EQ(gallery()->entries.count, 54);
  for (PuzzleEntry* entry : gallery()->entries) {
    SCOPED_TRACE(entry->name);
    CMinigame* m = CreateMinigame(entry->name);
    ASSERT_NE(m, nullptr);
    if (!m->helpEnabled) {
      EXPECT_EQ(m->rulesKey, nullptr);
      delete m;
      continue;
    }
    ASSERT_NE(m->rulesKey, nullptr);
    const char16_t* text = appWorld()->GetTextByName(m->rulesKey);
    EXPECT_TRUE(text && text[0]) << "no rules text " << m->rulesKey;
    if (text && text[0]) {
      // The bubble that shows it on opening wraps it with font 0 into 436 x 105 pixels; the
      // pieces between forced breaks are never shrunk, so more lines reach into its prompt.
      CArray<char16_t*> lines;
      float scale = 1.0f;
      appWorld()->WrapText(text, &lines, &scale, 0, 436.0f, 105.0f, 1.0f);
      EXPECT_LE(float(lines.GetSize()) * appWorld()->GetFontHeight(0) * scale, 105.0f)
          << m->rulesKey << " takes " << lines.GetSize() << " lines";
      for (char16_t*& line : lines) wideFree(line);
      lines.Free();
    }
    delete m;
  }
}

// Whether a rules text holds a word, in any letter case (the sample's texts are ASCII).
bool textSays(const char16_t* text, const char* word) {
  std::string lower;
  for (const char16_t* c = text; c && *c; ++c) lower += char(std::tolower(*c < 128 ? int(*c) : int('?')));
  return lower.find(word) != std::string::npos;
}

// How the minigames that move things take the mouse: only the police exam marks a word from a
// press to the release; the jigsaws, the gears, the fridge, the safe sockets and the labyrinths
// pick a thing up with one press and put it down with the next, a release does nothing. A rules
// text may tell the player to drag only where a release ends the move; the others say click.
struct MoveInput {
  const char* rulesKey;
  bool releaseEndsTheMove;
};
const MoveInput kMoveInputs[] = {
    {"LEVEL05_2_MINIGAME01_RULES", true},   {"LEVEL08_MINIGAME02_RULES", false},
    {"LEVEL07_MINIGAME02_RULES", false},    {"LEVEL05_MINIGAME02_RULES", false},
    {"LEVEL09_MINIGAME02_RULES", false},    {"LEVEL10_MINIGAME01_RULES", false},
    {"LEVEL05_3_MINIGAME02_RULES", false},  {"LEVEL11_MINIGAME01_RULES", false},
    {"LEVEL11_MINIGAME02_RULES", false},    {"LEVEL05_3_MINIGAME01_RULES", false},
    {"LEVEL06_2_MINIGAME01_RULES", false},  {"LEVEL01_2_MINIGAME02_RULES", false},
    {"LEVEL02_4_MINIGAME02_RULES", false},  {"LEVEL12_MINIGAME01_RULES", false},
    {"LEVEL05_3_MINIGAME03_RULES", false},  {"LEVEL01_MINIGAME02_RULES", false},
};

TEST_F(GalleryWalk, RulesSayDragOnlyWhereAReleaseEndsTheMove) {
  newPlayer("Ann");
  for (const MoveInput& row : kMoveInputs) {
    const char16_t* text = appWorld()->GetTextByName(row.rulesKey);
    ASSERT_TRUE(text && text[0]) << "no rules text " << row.rulesKey;
    EXPECT_EQ(textSays(text, "drag"), row.releaseEndsTheMove) << row.rulesKey;
    if (!row.releaseEndsTheMove) {
      EXPECT_TRUE(textSays(text, "click")) << row.rulesKey;
    }
  }
  // No other entry of the gallery says drag.
  clickWidget("puzzles");
  ASSERT_TRUE(framesUntil("MENU_PUZZLES", 20));
  ASSERT_NE(gallery(), nullptr);
  for (PuzzleEntry* entry : gallery()->entries) {
    CMinigame* m = CreateMinigame(entry->name);
    ASSERT_NE(m, nullptr);
    const char16_t* text = m->rulesKey ? appWorld()->GetTextByName(m->rulesKey) : nullptr;
    if (textSays(text, "drag")) {
      bool listed = false;
      for (const MoveInput& row : kMoveInputs) listed = listed || std::string(row.rulesKey) == m->rulesKey;
      EXPECT_TRUE(listed) << m->rulesKey << " says drag";
    }
    delete m;
  }
}

// A game that starts again when it is lost says why: the ring toss out of rings and the bar
// stand with a tray at the guest show their lost texts, which the catalogue holds.
TEST_F(GalleryWalk, LostGamesSayWhyTheyStartAgain) {
  newPlayer("Ann");
  clickWidget("puzzles");
  ASSERT_TRUE(framesUntil("MENU_PUZZLES", 20));
  for (const char* key : {"LEVEL15_MINIGAME02_LOST", "LEVEL02_MINIGAME02_LOST"}) {
    const char16_t* text = appWorld()->GetTextByName(key);
    EXPECT_TRUE(text && text[0]) << "no lost text " << key;
  }
}

// The ring toss opens without a rules bubble: its Rules button on the side panel shows them.
TEST_F(GalleryWalk, RingTossRulesButtonShowsItsRules) {
  ASSERT_NE(dynamic_cast<CMinigameDropCircle*>(launchNamed(CP1251("КиданиеКолец"))), nullptr)
      << "the gallery's ring toss did not open: " << topKind();
  frames(24);
  EXPECT_EQ(appWorld()->bubbles.GetSize(), 0) << "the ring toss opened with a bubble";
  CInterfaceButton* rules = rulesButton();
  ASSERT_NE(rules, nullptr);
  click(int(rules->x + rules->width / 2), int(rules->y + rules->height / 2));
  expectBubbleShows("LEVEL15_MINIGAME02_RULES");
}

// Games played from the gallery to a loss say why on the screen: the lost text comes up in a
// bubble whose lines are drawn.
TEST_F(GalleryWalk, LostGamesShowWhyOnTheScreen) {
  struct LosingPlay {
    const char* name;
    const char* lostKey;
    // Plays the opened game to its loss with the player's clicks and keys.
    std::function<void(CMinigame*)> lose;
  };
  const LosingPlay plays[] = {
      // Six rings dropped left of the middle basket miss at least one basket.
      {CP1251("КиданиеКолец"), "LEVEL15_MINIGAME02_LOST",
       [&](CMinigame* m) {
         auto* game = dynamic_cast<CMinigameDropCircle*>(m);
         ASSERT_NE(game, nullptr);
         for (int ring = 0; ring < 6 && appWorld()->bubbles.GetSize() == 0; ++ring) {
           ASSERT_TRUE(framesUntilTrue([&] { return game->state == 2 || appWorld()->bubbles.GetSize() > 0; }, 200));
           if (appWorld()->bubbles.GetSize() > 0) break;
           click(190, 300);
           ASSERT_TRUE(framesUntilTrue([&] { return game->state != 3; }, 400)) << "ring " << ring;
         }
       }},
      // After the rules and the call to listen, the game plays the tune; the player then
      // presses a key other than its first note.
      {CP1251("ОткрытьРояль"), "LEVEL10_1_MINIGAME01_LOST",
       [&](CMinigame* m) {
         auto* game = dynamic_cast<CFortepianoMinigame*>(m);
         ASSERT_NE(game, nullptr);
         ASSERT_TRUE(closeBubbles());
         ASSERT_TRUE(framesUntilTrue([&] { return game->phase == 1; }, 400)) << "the tune is not played";
         const SpriteExtender* key = game->keyRest[(game->tune[0] + 1) % CFortepianoMinigame::kKeys];
         ASSERT_TRUE(key && key->sprite);
         click(key->homeX + key->sprite->width / 2, key->homeY + key->sprite->height * 3 / 4);
       }},
      // The check pressed while the two strands differ.
      {CP1251("СравнитьДНК"), "LEVEL05_4_MINIGAME02_LOST",
       [&](CMinigame* m) {
         auto* game = dynamic_cast<CMinigameDNA*>(m);
         ASSERT_NE(game, nullptr);
         ASSERT_TRUE(closeRulesBubble());
         ASSERT_TRUE(game->sprites[1] && game->sprites[3]);
         if (game->Aligned()) {
           const DnaButton& b = game->buttons[0];
           click(b.x + game->sprites[1]->width / 2, b.y + game->sprites[1]->height / 2);
         }
         ASSERT_FALSE(game->Aligned());
         click(game->checkX + game->sprites[3]->width / 2, game->checkY + game->sprites[3]->height / 2);
       }},
      // Every socket filled, button 0 in a socket of another kind: the panel is judged wrong.
      {CP1251("ПультСудоку"), "LEVEL11_1_MINIGAME01_LOST",
       [&](CMinigame* m) {
         auto* game = dynamic_cast<CSudokuPultMinigame*>(m);
         ASSERT_NE(game, nullptr);
         ASSERT_TRUE(closeRulesBubble());
         constexpr int n = CSudokuPultMinigame::kCount;
         int socketOf[n];
         for (int i = 0; i < n; ++i) socketOf[i] = i;
         for (int k = 0; k < n; ++k)
           if (game->sockets[k].kind != game->buttons[0].kind) {
             std::swap(socketOf[0], socketOf[k]);
             break;
           }
         ASSERT_NE(game->sockets[socketOf[0]].kind, game->buttons[0].kind);
         for (int i = 0; i < n; ++i) {
           const PointMover &b = game->buttons[i], &s = game->sockets[socketOf[i]];
           click(b.x + b.width / 2, b.y + b.height / 2);
           frames(2);
           ASSERT_EQ(game->held, i) << "button " << i << " not picked up";
           click(s.x + s.width / 2, s.y + s.height / 2);
           frames(2);
           ASSERT_EQ(game->held, -1) << "button " << i << " not seated";
         }
       }},
  };
  UIMenuPuzzles* g = openGallery();
  ASSERT_NE(g, nullptr);
  for (const LosingPlay& play : plays) {
    SCOPED_TRACE(play.lostKey);
    int entry = -1;
    for (int i = 0; i < gallery()->entries.count; ++i)
      if (std::string(gallery()->entries.data[i]->name) == play.name) entry = i;
    ASSERT_GE(entry, 0) << "no gallery entry";
    ASSERT_TRUE(launch(entry)) << topKind();
    frames(24);
    play.lose(replayedMinigame());
    ASSERT_FALSE(HasFatalFailure());
    const char16_t* lost = appWorld()->GetTextByName(play.lostKey);
    ASSERT_TRUE(lost && lost[0]) << "no lost text";
    ASSERT_TRUE(framesUntilTrue([&] {
      return appWorld()->bubbles.GetSize() > 0 && std::u16string(appWorld()->bubbles[0]->fullText) == lost;
    }, 200)) << "the lost game shows no lost text";
    expectBubbleShows(play.lostKey);
    // Back to the gallery for the next game.
    ASSERT_TRUE(closeBubbles());
    key("Escape");
    ASSERT_TRUE(framesUntilTrue([&] { return topKind() != "GamePuzzle"; }, 10));
    frames(20);
    clickWidget("ok");
    ASSERT_TRUE(framesUntil("MENU_PUZZLES", 60)) << topKind();
    frames(17);
  }
}

// Mean brightness (0 .. 255) of the screen's part where a replayed minigame stands.
double replayAreaBrightness() {
  int w = 0, h = 0, pitch = 0;
  const uint16_t* s = harnessScreen(&w, &h, &pitch);
  double sum = 0;
  int n = 0;
  for (int y = 50; y < 550 && y < h; y += 2)
    for (int x = 50; x < 640 && x < w; x += 2) {
      const uint16_t p = s[size_t(y) * size_t(pitch / 2) + size_t(x)];
      sum += ((p >> 11) & 31) * 255.0 / 31 + ((p >> 5) & 63) * 255.0 / 63 + (p & 31) * 255.0 / 31;
      ++n;
    }
  return n ? sum / n / 3 : 0;
}

// A won minigame that keeps its input while it closes (the bar's trays) fades out, and from
// the step it has closed to the gallery's fade-in, no frame shows its bright picture again.
TEST_F(GalleryWalk, AfterAWonGameNoFrameShowsItsPictureBrightAgain) {
  auto* game = dynamic_cast<CStagedMinigame*>(launchNamed(CP1251("ПодносыЕдутВБаре")));
  ASSERT_NE(game, nullptr) << topKind();
  frames(24);
  ASSERT_TRUE(closeBubbles());
  const double playing = replayAreaBrightness();
  game->won = 1;
  game->Close();  // as a win does once its time has run
  bool closed = false;
  int galleryFrames = 0;
  for (int f = 0; f < 400 && galleryFrames < 3; ++f) {
    frames(1);
    if (topKind() == "MENU_PUZZLES") {
      ++galleryFrames;
    } else if (replayedMinigame() == nullptr) {
      closed = true;
    }
    if (closed || galleryFrames > 0) {
      EXPECT_LT(replayAreaBrightness(), playing / 2) << "frame " << f << (galleryFrames ? " of the gallery" : "");
    }
  }
  EXPECT_TRUE(closed);
  EXPECT_EQ(galleryFrames, 3) << "the gallery never came back";
}

// The uncle's letter has no rules and closes on a click: its own lines say so, last on the
// sheet, and a click then closes it as read.
TEST_F(GalleryWalk, UnclesLetterSaysThatAClickGoesOn) {
  auto* letter = dynamic_cast<CMinigameUncleLetter*>(launchNamed(CP1251("ПисьмоДяди")));
  ASSERT_NE(letter, nullptr) << "the gallery's letter did not open: " << topKind();
  ASSERT_TRUE(framesUntilTrue([&] { return letter->state == 2; }, 80));
  ASSERT_GT(letter->lines.GetSize(), 1);
  std::string last;
  for (const char16_t* c = letter->lines[letter->lines.GetSize() - 1]; *c; ++c)
    last += char(*c < 128 ? std::tolower(int(*c)) : '?');
  EXPECT_NE(last.find("click"), std::string::npos) << "the letter ends with \"" << last << "\"";
  shot("uncle_letter");
  click(400, 300);
  EXPECT_TRUE(framesUntilTrue([&] { return letter->won && letter->closed; }, 40)) << "a click did not close it";
}

// The screen strip beside a replayed minigame is painted every frame: a hint box shown there
// over the rules button leaves no trace once the mouse has left the button.
TEST_F(GalleryWalk, TheRulesHintLeavesNoTraceBesideTheMinigame) {
  UIMenuPuzzles* g = openGallery();
  ASSERT_NE(g, nullptr);
  // The piranha aquarium on the first page: its water ends left of the panel's strip.
  const std::u16string wanted = u"Piranha aquarium";
  int entry = -1;
  for (int i = 0; i < 12 && i < g->entries.count; ++i)
    if (std::u16string(g->entries.data[i]->title).rfind(wanted, 0) == 0) entry = i;
  ASSERT_GE(entry, 0) << "no piranha aquarium on the first page";
  ASSERT_TRUE(launch(entry)) << topKind();
  frames(24);
  // Once the rules bubble is closed the buttons take hovers.
  ASSERT_TRUE(closeRulesBubble()) << "no rules bubble, or it stays";
  frames(10);
  CInterfaceButton* rules = rulesButton();
  ASSERT_NE(rules, nullptr);
  ASSERT_TRUE(rules->visible);
  // The strip right of the minigame under the button, where its hint box opens.
  const int top = int(rules->y + rules->height);
  const auto strip = [top] {
    int w = 0, h = 0, pitch = 0;
    const uint16_t* s = harnessScreen(&w, &h, &pitch);
    std::vector<uint16_t> px;
    for (int y = top; s && y < top + 30 && y < h; ++y) {
      const auto* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(s) + size_t(y) * pitch);
      px.insert(px.end(), row + 680, row + w);
    }
    return px;
  };
  const std::vector<uint16_t> before = strip();
  hostInjectMouseMove(int(rules->x + rules->width / 2), int(rules->y + rules->height / 2));
  ASSERT_TRUE(framesUntilTrue([&] { return rules->hintAlpha >= 1.0f; }, 40)) << "the hint box does not open";
  EXPECT_TRUE(strip() != before) << "the hint box is not seen";
  hostInjectMouseMove(300, 400);
  ASSERT_TRUE(framesUntilTrue([&] { return rules->hintAlpha <= 0.0f; }, 40)) << "the hint box does not close";
  frames(2);
  EXPECT_TRUE(strip() == before) << "the closed hint box is still on the screen";
}

// Every button the game can make is drawn from pictures the sample has and names a hint it
// has: a sprite index without a picture leaves the button invisible (the jigsaws' rotate
// button), a hint key without a text shows an empty box.
TEST_F(GalleryWalk, EveryButtonHasItsPicturesAndHint) {
  newPlayer("Ann");
  for (int type = 0; type < 16; ++type) {
    SCOPED_TRACE("button of type " + std::to_string(type));
    CInterfaceButton b(type);
    for (int i = 0; i < 4; ++i) {
      if (b.sprites[i] >= 0) {
        EXPECT_NE(appWorld()->GetTexture(b.sprites[i]), nullptr) << "sprite " << b.sprites[i];
      }
      if (b.overlaySprites[i] >= 0) {
        EXPECT_NE(appWorld()->GetTexture(b.overlaySprites[i]), nullptr) << "overlay " << b.overlaySprites[i];
      }
    }
    if (b.hintKey && b.hintKey[0]) {
      const char16_t* hint = appWorld()->GetTextByName(b.hintKey);
      EXPECT_TRUE(hint && hint[0]) << "no hint text " << b.hintKey;
    }
  }
}

// A sliding deal of the wrong parity cannot be put in order by slides alone; the board's
// one swap is the way out, and its rules must say that some deals need it.
TEST_F(GalleryWalk, SlidingTilesRulesSayThatSomeDealsNeedTheSwap) {
  newPlayer("Ann");
  const char16_t* text = appWorld()->GetTextByName("LEVEL03_MINIGAME01_RULES");
  ASSERT_TRUE(text && text[0]);
  std::string lower;
  for (const char16_t* c = text; *c; ++c) lower += char(*c < 128 ? std::tolower(int(*c)) : '?');
  EXPECT_NE(lower.find("need"), std::string::npos) << lower;
  EXPECT_NE(lower.find("swap"), std::string::npos) << lower;
}

// Rules that name only what the screen shows: the plates go by size alone and end on two
// piles with the mat empty; the door shows no marks, only the light of a key that stands
// right; the memory pairs a blue card with a red one by disc and letter (and its win names
// pairs); the guests' numbers mean nothing for play; the swap button's place is named; the
// fridge's shapes, which start piled in the tray, can be put back anywhere in it to spread them.
// The plates and the records can be won only by lifting ordered runs, which land only on a larger
// piece; the records win on both top spindles by size whatever their colours. The blueprint's
// tiles darken and lock in place; the DNA's button reads CHECK; the saucepans drop balls; the
// panel's pieces are paths.
TEST_F(GalleryWalk, RulesNameWhatTheScreenShows) {
  struct Case {
    const char* key;
    std::vector<const char*> says;
    std::vector<const char*> never;
  };
  const Case cases[] = {
      {"LEVEL02_MINIGAME01_RULES", {"smaller", "by size", "mat", "lower plate lifts it with the plates above",
                                    "no plate goes on a smaller"}, {"each set"}},
      {"LEVEL10_MINIGAME02_RULES", {"lower record lifts it with the records above",
                                    "only a smaller record goes on a larger", "large to small", "colours do not matter"},
       {}},
      {"LEVEL07_MINIGAME01_RULES", {"darkens", "locks"}, {}},
      {"LEVEL05_4_MINIGAME02_RULES", {"check"}, {"bar"}},
      {"LEVEL09_1_MINIGAME01_RULES", {"ball"}, {"ring"}},
      {"LEVEL08_MINIGAME01_RULES", {"path piece"}, {"stair"}},
      {"LEVEL13_MINIGAME_RULES", {"lights up"}, {"mark"}},
      {"LEVEL09_MINIGAME01_RULES", {"blue", "red", "disc", "letter"}, {"animal", "home"}},
      {"LEVEL09_MINIGAME01_WIN", {"pair"}, {"animal"}},
      {"LEVEL02_MINIGAME02_RULES", {"1 to 3"}, {}},
      {"LEVEL03_MINIGAME01_RULES", {"full bar shows swap", "at its right"}, {}},
      {"LEVEL02_4_MINIGAME02_RULES", {"back", "anywhere in the tray"}, {}},
  };
  newPlayer("Ann");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const char16_t* text = appWorld()->GetTextByName(c.key);
    ASSERT_TRUE(text && text[0]);
    for (const char* word : c.says) EXPECT_TRUE(textSays(text, word)) << "the text does not say " << word;
    for (const char* word : c.never) EXPECT_FALSE(textSays(text, word)) << "the text says " << word;
  }
}

// The memory cards played by clicks: once the rules bubble is closed, an animal and its home
// stay face up. A bubble asked for with an empty text is no bubble: the next click turns a card.
TEST_F(GalleryWalk, MemoryCardsTakeClicksAfterTheRulesBubble) {
  CMinigameMemory* memory = launchMemory();
  ASSERT_NE(memory, nullptr) << "the gallery's memory game did not open: " << topKind();
  ASSERT_TRUE(closeRulesBubble()) << "no rules bubble, or it stays";
  ASSERT_TRUE(framesUntilTrue([&] { return memory->state == 2; }, 80));
  const auto clickCard = [&](int c) { click(memory->cardX[c] + 30, memory->cardY[c] + 30); };
  clickCard(0);
  clickCard(12);  // the elephant of the savanna
  ASSERT_TRUE(framesUntilTrue([&] { return memory->state == 2; }, 80));
  EXPECT_TRUE(memory->faceUp[0] && memory->faceUp[12]) << "the pair did not stay face up";

  appWorld()->ShowText(u"");
  clickCard(1);
  EXPECT_EQ(memory->first, 1) << "the click after an empty text turned no card";
}

// The rules bubble holds the memory game, whose cards fade in only once it is closed; the
// pointer that rested on a card all along is where the press lands, and that card turns.
TEST_F(GalleryWalk, MemoryCardUnderAPointerAtRestTakesThePress) {
  CMinigameMemory* memory = launchMemory();
  ASSERT_NE(memory, nullptr) << "the gallery's memory game did not open: " << topKind();
  const int x = memory->cardX[0] + 30, y = memory->cardY[0] + 30;
  hostInjectMouseMove(x, y);
  frames(2);
  ASSERT_TRUE(closeRulesBubble()) << "no rules bubble, or it stays";
  ASSERT_TRUE(framesUntilTrue([&] { return memory->state == 2; }, 80));
  hostInjectMouseButton(1, true, x, y);
  frames(1);
  hostInjectMouseButton(1, false, x, y);
  frames(1);
  EXPECT_EQ(memory->first, 0) << "the card under the pointer did not turn";
}

// The layout files of the sample's minigames exist, and every picture a layout names (a value
// ending in ".tga" or ".jpg", relative to the layout's folder) exists beside it: a layout the
// game does not find leaves its minigame without pieces, and a missing name without a picture.
TEST(GalleryContent, MinigameLayoutsAndTheirPicturesExist) {
  const char* sample = std::getenv("GAME_SAMPLE_DIR");
  ASSERT_TRUE(sample && sample[0]) << "GAME_SAMPLE_DIR is not set";
  const std::string root = std::string(sample) + "/data/";
  const char* const layouts[] = {
      "l07/mini_game/koord.ini",  "l1_2/minigame02/gears.ini",  "l2/minigame1/data.ini",
      "l5_4/minigame02/coords.ini", "l5_3/minigame02/cut.ini",  "l9_2/minigame1/cut.ini",
      "l10_1/minigame/cut.ini",   "l10_1/minigame/gameplay.ini", "l11_1/minigame1/cut.ini",
      "l2_3/minigame02/koord.ini", "l2_4/minigame03/koord.ini", "l5/minigame2/koord.ini",
      "l8/mirra/mini_game/koord.ini", "l10/minigame1/koord.ini", "l9/minigame2/MG_Puzzle.ini",
      "l6_2/minigame01/koord.ini", "l5_3/minigame01/koord.ini", "l11/minigame01/koord.ini",
      "l11/minigame02/koord.ini", "l5_2/minigame02/koord.ini"};
  for (const char* layout : layouts) {
    const std::string path = root + layout;
    ASSERT_TRUE(pathExists(path)) << path;
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    const std::string text = readFile(path);
    size_t at = 0;
    while ((at = text.find('=', at)) != std::string::npos) {
      const size_t end = text.find_first_of("\r\n", at);
      const std::string value = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
      at = end == std::string::npos ? text.size() : end;
      const std::string ext = value.size() > 4 ? value.substr(value.size() - 4) : "";
      if (ext == ".tga" || ext == ".jpg") {
        EXPECT_TRUE(pathExists(folder + value)) << layout << " names " << value;
      }
    }
  }
}

}  // namespace
