/*
 * Shows the loading screen between levels and performs the level switch in a single blocking pass.
 * The constructor builds the layout children and fills the start texts of the map's pending level.
 * The first Update steps a progress bar, redrawing and flipping after each step. During that pass
 * it switches the world to the pending level, prepares the level's comics, marks the level shown
 * and enables the press-any-key prompt. A key press afterwards removes the screen, and waiting,
 * the comics prompt and the level switch go through replaceable function pointers.
 */
#include "scene/loading_screen.h"

#include <initializer_list>

#include "animation/anim_list.h"
#include "animation/animation.h"
#include "graphics/font.h"
#include "graphics/gr.h"
#include "platform/ini.h"
#include "platform/syswindow.h"
#include "platform/timer.h"
#include "scene/level.h"
#include "scene/map.h"
#include "sound/music_manager.h"
#include "world/names.h"
#include "world/trigger_system.h"

// Busy wait on the millisecond clock: the pass blocks the main thread by design.
static void busyWait(int ms) {
  // Spins until the clock passes the end time. For example, a call at time 5000 with ms 200
  // returns once the clock reaches 5200.
  float end = timerGetTime() + float(ms);
  while (timerGetTime() < end) {
  }
}

// Replaceable hooks: the wait defaults to the busy wait, and the comics prompt defaults to none.
void (*g_LevelLoadingWait)(int ms) = busyWait;
void (*g_LevelLoadingComicsPrompt)(C_Animation* comics) = nullptr;

// The world's level switch; the index is made current first, as the switch expects.
static void activateLevel(CTriggerSystem* world, int index) {
  // currentLevel is written before SetCurrentLevel is called.
  world->currentLevel = index;
  world->SetCurrentLevel(index);
}

void (*g_LevelLoadingSetLevel)(CTriggerSystem* world, int index) = activateLevel;

static const struct {
  const char* section;
  int state;
} kChildren[] = {
    {"Fon", 0},     {"Dialog", 0},    {"Progress", 0},      {"PressAnyKey", 1},
    {"Loading", 1}, {"LevelTime", 0}, {"LevelLocation", 0}, {"LevelText", 0},
};

// Children are created in table order, with each section's state passed to AddLayoutWidget.
// Missing start texts are shown as empty strings, and PressAnyKey stays disabled until loading
// completes.
UILevelLoadingScreen::UILevelLoadingScreen() {
  for (const auto& c : kChildren) AddLayoutWidget(LEVEL_LOADING_LAYOUT, c.section, c.state);
  CTriggerSystem* world = g_TriggerSystem;
  if (world && world->map) {
    CLevel* level = world->GetLevel(world->map->pendingLevel);
    if (level) {
      if (UIWnd* w = Child("LevelTime")) w->SetTextW(level->startTime ? level->startTime : u"");
      if (UIWnd* w = Child("LevelLocation")) w->SetTextW(level->startLocation ? level->startLocation : u"");
      if (UIWnd* w = Child("LevelText")) w->SetTextW(level->startText ? level->startText : u"");
    }
  }
  if (UIWnd* w = Child("PressAnyKey")) w->disabled = 1;
}

UIWnd* UILevelLoadingScreen::Child(const char* section) { return FindChild(section); }

int UILevelLoadingScreen::OnKeyDown(int, uint32_t) {
  // The screen stack removes and deletes its child; nothing of this screen is touched after.
  if (finished && parent) parent->RemoveChild(this);
  return 1;
}

// Draws and flips immediately, because Update blocks and no frame loop runs during the pass.
void UILevelLoadingScreen::SetProgress(float value) {
  if (UIWnd* w = Child("Progress")) w->SetValue(value);
  Draw();
  grFlip();
}

static void setCurrentLevel(CTriggerSystem* world, int index) { g_LevelLoadingSetLevel(world, index); }

// Looks up the comics name under the level's name, key Name, in the loading-comics ini. If the
// animation exists, it loads the animation with its resources, sound keys and stop list before the
// prompt hook receives it.
static void prepareComics(CTriggerSystem* world) {
  CLevel* level = world->GetLevel(world->currentLevel);
  if (!level || nameEmpty(level->name)) return;
  const char* comics = iniGetString(LEVEL_LOADING_COMICS, level->name, "Name", "");
  if (nameEmpty(comics) || !world->animations) return;
  C_Animation* a = world->animations->Find(comics);
  if (!a) return;
  a->Load();
  a->LoadResources();
  a->BuildSoundKeys();
  a->BuildStopList();
  if (g_LevelLoadingComicsPrompt) g_LevelLoadingComicsPrompt(a);
}

// Music switches to the menu type on every call. elapsed accumulates the ms given across calls.
// The pass runs only while stage is 0 and then sets it to 2, so later calls just return 1.
int UILevelLoadingScreen::Update(int ms) {
  if (g_MusicManager) {
    g_MusicManager->SetTrack(nullptr);
    g_MusicManager->SetMusicType(MUSIC_MENU);
  }
  elapsed += ms;
  if (stage != 0) return 1;
  CTriggerSystem* world = g_TriggerSystem;
  SetProgress(0.0f);
  // The fixed waits in the pass add up to 100 + 200 + 200 + 100 + 100 = 700 ms.
  g_LevelLoadingWait(100);
  SetProgress(0.3f);
  g_LevelLoadingWait(200);
  SetProgress(0.4f);
  if (world) {
    if (world->map) {
      world->map->state = MAP_HIDDEN;
      world->map->stateTimer = 1.0f;
      // Hides the map with a state timer of 1 and makes the pending level current. The switch
      // itself runs only when that index names an existing level.
      world->currentLevel = world->map->pendingLevel;
    }
    if (world->GetLevel(world->currentLevel)) setCurrentLevel(world, world->currentLevel);
  }
  SetProgress(0.6f);
  g_LevelLoadingWait(200);
  SetProgress(0.7f);
  g_LevelLoadingWait(100);
  if (world) prepareComics(world);
  SetProgress(0.8f);
  if (world) {
    int level07 = world->FindLevelIndex("Level07");
    // When the current level is Level07, the switch moves on to Level08.
    if (level07 >= 0 && world->currentLevel == level07) setCurrentLevel(world, world->FindLevelIndex("Level08"));
    if (CLevel* level = world->GetLevel(world->currentLevel)) {
      level->fadeState = LEVEL_FADE_SHOWN;
      level->opacity = 1.0f;
      level->shown = 1;
      level->fadeProgress = 1.0f;
    }
  }
  g_LevelLoadingWait(100);
  SetProgress(0.9f);
  // Pads to one second of elapsed time, counting only the ms passed to Update. For example, an
  // elapsed of 16 waits 984 more.
  if (elapsed < 1000) g_LevelLoadingWait(1000 - elapsed);
  SetProgress(1.0f);
  // Deviation: a key or click given during the blocking pass is dropped; only one after it closes the screen.
  sysDropPendingInput();
  finished = 1;
  stage = 2;
  if (UIWnd* w = Child("PressAnyKey")) w->disabled = 0;
  if (UIWnd* w = Child("Loading")) w->disabled = 1;
  return 1;
}

// Centres the text on the widget's middle. With a material, the text is drawn in the given colour
// at unit scale; otherwise the aligned draw is used without a colour.
void UILevelLoadingScreen::DrawCentredText(UIWnd* w, uint32_t colour, bool withMaterial) {
  if (!w || !w->font) return;
  int cx = w->x + w->xs / 2;
  int cy = w->y + w->ys / 2;
  if (withMaterial) {
    CGraphFont::DrawText(sMaterial{2, 4, 1, 30}, w->font, cx, cy, 1.0f, 1.0f, w->text, colour, 0, 0, 0);
  } else {
    CGraphFont::DrawTextAligned(w->font, cx, cy, w->text, 0, 0, 0);
  }
}

int UILevelLoadingScreen::Draw() {
  for (const char* s : {"Fon", "Dialog", "Progress"}) {
    if (UIWnd* w = Child(s)) w->Draw();
  }
  for (const char* s : {"PressAnyKey", "Loading"}) {
    UIWnd* w = Child(s);
    if (w && !w->disabled) DrawCentredText(w, 0xFFFFFFFFu, false);
  }
  DrawCentredText(Child("LevelTime"), 0xFF000000u, true);
  DrawCentredText(Child("LevelLocation"), 0xFF000000u, true);
  UIWnd* body = Child("LevelText");
  CTriggerSystem* world = g_TriggerSystem;
  if (body && body->font && world && body->text[0]) {
    int font = -1;
    // Wrapping needs the font's index in the world's catalogue, and the loop keeps the last
    // matching index.
    for (int i = 0; i < world->fonts.GetSize(); ++i) {
      if (world->fonts[i] == body->font) font = i;
    }
    if (font >= 0) {
      CArray<char16_t*> lines;
      float scale = 1.0f;
      world->WrapText(body->text, &lines, &scale, font, float(body->xs), float(body->ys), 1.0f);
      int n = lines.GetSize();
      float h = float(CGraphFont::GetHeight(body->font));
      float cx = float(body->x) + float(body->xs) / 2.0f;
      float cy = float(body->y) + float(body->ys) / 2.0f;
      for (int i = 0; i < n; ++i) {
        // Centres the lines vertically as a block. For example, 3 lines of height 20 around cy 300
        // are drawn at 270, 290 and 310, and each wrapped line is freed after drawing.
        int y = int(cy + (float(i) - float(n) * 0.5f) * h);
        CGraphFont::DrawText(sMaterial{2, 4, 1, 30}, body->font, int(cx), y, 1.0f, 1.0f, lines[i], 0xFF000000u, 0, 0,
                             0);
        wideFree(lines[i]);
      }
      lines.Free();
    } else {
      // A font outside the catalogue cannot be wrapped by the world: one centred line.
      DrawCentredText(body, 0xFF000000u, true);
    }
  }
  return 1;
}
