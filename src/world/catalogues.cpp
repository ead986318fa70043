// The world's catalogues: resource (re)load, the name indexes of texts and masks with their
// searches, the lookups, and text measuring and drawing in catalogue fonts.
#include "world/catalogues.h"

#include <algorithm>
#include <initializer_list>

#include "animation/anim_list.h"
#include "graphics/font.h"
#include "graphics/gr.h"
#include "platform/log.h"
#include "platform/timer.h"
#include "scene/interface_button.h"
#include "scene/level.h"
#include "world/animation_mask.h"
#include "world/catalogue_records.h"
#include "world/csv_manager.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

// Scene-side hooks that LoadResources and ReloadResources call only when they are set.
CatalogueHooks g_CatalogueHooks;
// Reseeded from the timer on every LoadResources.
CRandom g_WorldRandom;

namespace {

// The world deletes catalogue records through its services; the catalogue code that creates
// them installs the deleters.
void installDeleters() {
  // Only unset slots are filled, so a deleter installed earlier stays in place and the repeated
  // calls from LoadResources, LoadTextList and the Add methods change nothing.
  WorldServices& s = g_WorldServices;
  if (!s.deleteTexture) s.deleteTexture = [](CTexture* t) { delete t; };
  if (!s.deleteText) s.deleteText = [](CGlobalText* t) { delete t; };
  if (!s.deleteMask) s.deleteMask = [](CAnimationMaskDesc* m) { delete m; };
  if (!s.releaseFont) s.releaseFont = [](CGraphFont* f) { grReleaseFont(f); };
  if (!s.deleteButton) s.deleteButton = [](CInterfaceButton* b) { delete b; };
}

// Index 0 .. n - 1 ordered by name (unsigned bytes, equal names in insertion order). Entries
// without a name stay where a neighbour swap would leave them, as the bubble sort does.
template <class NameAt>
void rebuildIndex(CArray<int32_t>& index, int n, NameAt nameAt) {
  // The index is emptied first, so a count of 0 or less leaves an empty index.
  index.Free();
  if (n <= 0) return;
  index.SetSize(n);
  bool allNamed = true;
  for (int i = 0; i < n; ++i) {
    index[i] = i;
    if (nameEmpty(nameAt(i))) allNamed = false;
  }
  if (allNamed) {
    // Without unnamed entries the bubble sort's result is the stable order; get it faster.
    std::stable_sort(index.begin(), index.end(),
                     [&](int32_t a, int32_t b) { return nameCmp(nameAt(a), nameAt(b)) < 0; });
    return;
  }
  // With an unnamed entry, the order comes from nameBubbleSort itself. Names are read through
  // index[i] because positions move while the entries stay put.
  nameBubbleSort(
      n, [&](int i) { return nameAt(index[i]); }, [&](int a, int b) { std::swap(index[a], index[b]); });
}

template <class NameAt>
int searchIndex(const CArray<int32_t>& index, int listSize, NameAt nameAt, const char* key) {
  // An index whose length differs from the list finds nothing, and an index entry outside the list
  // reads as unnamed.
  if (index.GetSize() != listSize) return -1;
  int k = nameBinarySearch(
      index.GetSize(),
      [&](int i) -> const char* {
        int e = index[i];
        return e >= 0 && e < listSize ? nameAt(e) : nullptr;
      },
      key);
  // The search finds an index position and maps it back to a list position. For example, index {2,
  // 0, 1} with a match at position 0 returns entry 2.
  return k < 0 ? -1 : index[k];
}

template <class T>
T* entryAt(const CArray<T*>& list, int i) {
  // An out-of-range index, including the -1 of a failed search, gives null, which every Get method
  // passes on.
  return i >= 0 && i < list.GetSize() ? list[i] : nullptr;
}

void deleteButtons(CArray<CInterfaceButton*>& list) {
  for (CInterfaceButton*& b : list) worldDelete(g_WorldServices.deleteButton, b);
  list.Free();
}

template <size_t N>
void createButtons(CArray<CInterfaceButton*>& list, const int (&types)[N], std::initializer_list<int> hidden) {
  for (int type : types) {
    CInterfaceButton* b = new CInterfaceButton(type);
    // Every type gets one button, appended in the order of the types array; the types in hidden
    // start with visible 0.
    if (std::find(hidden.begin(), hidden.end(), type) != hidden.end()) b->visible = 0;
    *list.At(list.GetSize()) = b;
  }
}

// A loaded image or font has a size; the registry hands out an empty sprite for a file that
// does not load.
bool spriteLoaded(const CSprite* s) {
  return s && s->width > 0 && s->height > 0;
}

}  // namespace

int CTriggerSystem::LoadResources() {
  installDeleters();
  g_WorldRandom.setSeed(uint32_t(int64_t(timerGetTime())));

  cCSVManager& csv = csvManager();
  // The CSV manager is shared. It is reset here, so only the texture and font lists are loaded,
  // and both are read out before LoadTextList resets it again.
  csv.Reset();
  csv.LoadFile(TEXTURE_LIST_FILE);
  csv.LoadFile(FONT_LIST_FILE);

  // Scene sprites, trigger sprites and masks load in that order; a mask that already holds bytes
  // is not read again.
  if (g_CatalogueHooks.loadSceneSprites) g_CatalogueHooks.loadSceneSprites(this);
  for (CTrigger* t : triggers) {
    if (t) t->LoadSprite();
  }
  for (CAnimationMaskDesc* m : masks) {
    if (m) m->Load();
  }

  // Fonts.
  for (CGraphFont*& f : fonts) worldDelete(g_WorldServices.releaseFont, f);
  fonts.Free();
  // fonts is sized to the row count so that a font's index is its row in the font list.
  if (csv.GetFontCount() > 0) fonts.SetSize(csv.GetFontCount());
  for (int i = 0; i < csv.GetFontCount(); ++i) {
    const char* name = csv.GetFontName(i);
    if (!name) continue;
    CGraphFont* font = grLoadFont(name, csv.GetFontAlphaName(i));
    // A font that comes back without a size is released, and its row stores null, so GetFont
    // reports it as absent.
    if (font && !spriteLoaded(font)) {
      logPrintf("%s: font %s did not load\n", FONT_LIST_FILE, name);
      grReleaseFont(font);
      font = nullptr;
    }
    fonts[i] = font;
  }

  for (CEffect* e : effects) {
    if (e && g_CatalogueHooks.restartEffect) g_CatalogueHooks.restartEffect(e);
  }

  // Textures, each at its row position.
  for (CTexture*& t : textures) worldDelete(g_WorldServices.deleteTexture, t);
  textures.Free();
  if (csv.GetTextureCount() > 0) textures.SetSize(csv.GetTextureCount());
  for (int i = 0; i < csv.GetTextureCount(); ++i) {
    const char* name = csv.GetTextureName(i);
    if (nameEmpty(name)) continue;
    const char* alpha = csv.GetTextureAlphaName(i);
    CTexture* t = new CTexture(name, alpha);
    t->sprite = grLoadSprite(name, nameEmpty(alpha) ? nullptr : alpha, 0);
    if (t->sprite && !spriteLoaded(t->sprite)) {
      logPrintf("%s: texture %d (%s) did not load\n", TEXTURE_LIST_FILE, i, name);
      grReleaseSprite(t->sprite);
      t->sprite = nullptr;
    }
    if (t->sprite) {
      const int count = csv.GetFrameCount(i);
      const float time = csv.GetTime(i);
      // The picture's row count, clipY2, caps the frame count. For example, 64 rows allow count 4
      // but not 100. A time of 0.1 s passes as 100 ms, while 70 s (70000 ms) or a NaN time keeps
      // one frame.
      const int rows = grSpriteObject(t->sprite)->clipY2;
      // Counts beyond the picture's rows and times beyond the sprite's 16-bit field would
      // give frames of no height or a wrapped time; such a row keeps one frame.
      if (count > rows || count > TEXTURE_MAX_FRAMES || !(time >= 0.0f && time * 1000.0f <= 65535.0f)) {
        logPrintf("%s: texture %d (%s): frame count %d or time %d ms out of range; one frame kept\n", TEXTURE_LIST_FILE,
                  i, name, count, int(time * 1000.0f));
      } else if (count >= 1) {
        t->frameCount = count;
        t->frameTime = time;
        grSpriteSetFrames(t->sprite, uint16_t(int(t->frameTime * 1000.0f)), count);
      }
    }
    // The texture goes to slot i, so GetTexture(i) follows the row order of the texture list.
    textures[i] = t;
  }

  // Texts load last because LoadTextList resets the shared CSV manager.
  LoadTextList();

  // The button lists are rebuilt on every load, each deleted before it is created again.
  deleteButtons(hudButtons2);
  deleteButtons(hudButtons);
  deleteButtons(mapButtons);
  createButtons(hudButtons, HUD_BUTTON_TYPES, {2, 13});
  createButtons(hudButtons2, HUD_BUTTON2_TYPES, {12});
  createButtons(mapButtons, MAP_BUTTON_TYPES, {});

  // The map text indexes are looked up in the global world when one is set, otherwise in this one,
  // and are stored on this world.
  CTriggerSystem* current = g_TriggerSystem ? g_TriggerSystem : this;
  mapLevelTextIndex = current->FindTextIndex("MAP_LEVEL_TEXT");
  mapScoreTextIndex = current->FindTextIndex("SCORE_MAP_TEXT");
  return 1;
}

int CTriggerSystem::ReloadResources(int levelIndex) {
  LoadResources();
  if (!g_CatalogueHooks.activateLevel) return 1;
  // A negative index activates every level; otherwise only that level is activated, if it exists.
  if (levelIndex < 0) {
    for (CLevel* l : levels) {
      if (l) g_CatalogueHooks.activateLevel(l);
    }
  } else if (CLevel* l = GetLevel(levelIndex)) {
    g_CatalogueHooks.activateLevel(l);
  }
  return 1;
}

void CTriggerSystem::LoadTextList() {
  // Level start texts and trigger texts reload before the global text list.
  installDeleters();
  for (CLevel* l : levels) {
    if (l && g_CatalogueHooks.loadLevelStartTexts) g_CatalogueHooks.loadLevelStartTexts(l);
  }
  for (CTrigger* t : triggers) {
    if (t) t->LoadTexts(nullptr);
  }
  cCSVManager& csv = csvManager();
  csv.Reset();
  csv.LoadFile(TEXT_LIST_FILE);
  for (CGlobalText*& t : texts) worldDelete(g_WorldServices.deleteText, t);
  texts.Free();
  textIndex.Free();
  // The index is rebuilt once after the last row: the same order as rebuilding after each.
  texts.SetSize(csv.GetTextNameCount());
  // n counts only rows that have a name, so texts stays compact. For example, rows "A", null, "B"
  // give texts A and B at 0 and 1, and SetSize(n) trims the unused tail.
  int n = 0;
  for (int i = 0; i < csv.GetTextNameCount(); ++i) {
    if (const char* name = csv.GetTextName(i)) texts[n++] = new CGlobalText(name);
  }
  texts.SetSize(n);
  // The index orders by name only, so it can be built before the texts are read.
  RebuildTextIndex();
  for (CGlobalText* t : texts) {
    if (t) t->LoadText();
  }
}

int CTriggerSystem::AddGlobalText(const char* name) {
  // A null name adds nothing; an empty name adds an entry that LoadText leaves without text.
  if (!name) return -1;
  installDeleters();
  CGlobalText* t = new CGlobalText(name);
  t->LoadText();
  // The new entry's list position is returned, and the rebuilt index lets FindTextIndex find it by
  // name.
  const int at = texts.GetSize();
  *texts.At(at) = t;
  RebuildTextIndex();
  return at;
}

int CTriggerSystem::AddText(const char* name) {
  return AddGlobalText(name);
}

int CTriggerSystem::AddAnimationMask(const char* path, int width, int height, int frames, int cycleMs) {
  if (!path) return -1;
  installDeleters();
  CAnimationMaskDesc* m = new CAnimationMaskDesc(path, width, height, frames, cycleMs);
  m->Load();
  const int at = masks.GetSize();
  *masks.At(at) = m;
  RebuildMaskIndex();
  return at;
}

void CTriggerSystem::RebuildTextIndex() {
  // A null record reads as unnamed, which makes rebuildIndex use the bubble sort.
  rebuildIndex(textIndex, texts.GetSize(), [&](int i) -> const char* { return texts[i] ? texts[i]->name : nullptr; });
}

void CTriggerSystem::RebuildMaskIndex() {
  rebuildIndex(maskIndex, masks.GetSize(), [&](int i) -> const char* { return masks[i] ? masks[i]->file : nullptr; });
}

int CTriggerSystem::FindTextIndex(const char* name) const {
  return searchIndex(
      textIndex, texts.GetSize(), [&](int i) -> const char* { return texts[i] ? texts[i]->name : nullptr; }, name);
}

const char16_t* CTriggerSystem::GetTextByName(const char* name) const {
  return GetText(FindTextIndex(name));
}

const char16_t* CTriggerSystem::GetText(int i) const {
  CGlobalText* t = entryAt(texts, i);
  return t ? t->text : nullptr;
}

int CTriggerSystem::FindMaskIndex(const char* name) const {
  return searchIndex(
      maskIndex, masks.GetSize(), [&](int i) -> const char* { return masks[i] ? masks[i]->file : nullptr; }, name);
}

CAnimationMaskDesc* CTriggerSystem::GetMaskByName(const char* name) const {
  return GetAnimationMask(FindMaskIndex(name));
}

CAnimationMaskDesc* CTriggerSystem::GetAnimationMask(int i) const {
  return entryAt(masks, i);
}

CSprite* CTriggerSystem::GetTexture(int i) const {
  CTexture* t = entryAt(textures, i);
  return t ? t->sprite : nullptr;
}

// Textures have no name index, so this scans the list and returns the first record whose file
// matches.
int CTriggerSystem::FindTextureByFile(const char* file) const {
  if (nameEmpty(file)) return -1;
  for (int i = 0; i < textures.GetSize(); ++i) {
    if (textures[i] && nameEq(textures[i]->file, file)) return i;
  }
  return -1;
}

CSprite* CTriggerSystem::GetTextureSpriteByFile(const char* file) const {
  return GetTexture(FindTextureByFile(file));
}

C_Animation* CTriggerSystem::FindAnimation(const char* name) const {
  return animations ? animations->Find(name) : nullptr;
}

CGraphFont* CTriggerSystem::GetFont(int i) const {
  return entryAt(fonts, i);
}

float CTriggerSystem::GetTextWidth(int font, const char16_t* text) const {
  CGraphFont* f = GetFont(font);
  if (!f || !text) return 0.0f;
  return float(CGraphFont::TextWidth(f, text, 0x7FFFFFFF));
}

float CTriggerSystem::GetFontHeight(int font) const {
  CGraphFont* f = GetFont(font);
  return f ? float(CGraphFont::GetHeight(f)) : 0.0f;
}

void CTriggerSystem::DrawText(int font, const char16_t* text, float x, float y, float scale, sMaterial material,
                              uint32_t colour, int state, int xAlign, int yAlign) const {
  CGraphFont* f = GetFont(font);
  if (!f || !text) return;
  // The position is cut to whole pixels, and scale applies to both axes.
  CGraphFont::DrawText(material, f, int(x), int(y), scale, scale, text, colour, state, xAlign, yAlign);
}

void CTriggerSystem::ShowBubbleTextIfAny(const char* speaker, const char16_t* text) {
  if (text) ShowBubbleText(speaker, text);
}

int CTriggerSystem::IsAnyHudButtonPressed() const {
  // Returns 1 at the first pressed button in the HUD, second HUD or map list; null slots are
  // skipped.
  for (const CArray<CInterfaceButton*>* list : {&hudButtons, &hudButtons2, &mapButtons}) {
    for (const CInterfaceButton* b : *list) {
      if (b && b->pressed) return 1;
    }
  }
  return 0;
}
