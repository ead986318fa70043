// The sprite registry: sprites shared by name with reference counts, the render target and
// the small accessors of the gr API.
#include <cstring>

#include "graphics/font.h"
#include "graphics/gr.h"
#include "graphics/gr_internal.h"
#include "platform/log.h"
#include "platform/strings.h"

namespace {

// Slots are never compacted: a removed sprite leaves a null, so the indexes handed out by
// grRegistryAdd stay valid.
struct Registry {
  CSpriteExt** data = nullptr;
  int count = 0;
  int capacity = 0;
};
Registry g_registry;

// Allocates 500 zeroed slots on first use only.
void registryReserve() {
  if (g_registry.data) return;
  g_registry.capacity = 500;
  g_registry.data = new CSpriteExt*[size_t(g_registry.capacity)]();
}

bool nameFits(const char* name) { return strLength(name) < SPRITE_NAME_SIZE; }

}  // namespace

CSpriteExt* g_grRenderTarget = nullptr;

// A free null slot is reused before the array grows. Growth is by half: 500 slots become 750, and
// the existing pointers are copied over.
int grRegistryAdd(CSpriteExt* sprite) {
  registryReserve();
  for (int i = 0; i < g_registry.count; ++i) {
    if (!g_registry.data[i]) {
      g_registry.data[i] = sprite;
      return i;
    }
  }
  if (g_registry.count >= g_registry.capacity) {
    int capacity = g_registry.capacity + g_registry.capacity / 2;
    CSpriteExt** data = new CSpriteExt*[size_t(capacity)]();
    std::memcpy(data, g_registry.data, sizeof(CSpriteExt*) * size_t(g_registry.count));
    delete[] g_registry.data;
    g_registry.data = data;
    g_registry.capacity = capacity;
  }
  g_registry.data[g_registry.count] = sprite;
  return g_registry.count++;
}

// Clears every slot holding this sprite but leaves count unchanged, so later slots keep their
// indexes.
void grRegistryRemove(CSpriteExt* sprite) {
  for (int i = 0; i < g_registry.count; ++i)
    if (g_registry.data[i] == sprite) g_registry.data[i] = nullptr;
}

// Only the slot array is freed. Any sprites still registered are not deleted here.
void grRegistryFree() {
  delete[] g_registry.data;
  g_registry = Registry{};
}

int grRegistryCount() { return g_registry.count; }

CSpriteExt* grRegistryAt(int index) {
  if (index < 0 || index >= g_registry.count) return nullptr;
  return g_registry.data[index];
}

// Returns the first sprite whose name matches by pathCompare. Null slots are skipped, and a null
// name finds nothing.
CSpriteExt* grFindSprite(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < g_registry.count; ++i) {
    CSpriteExt* s = g_registry.data[i];
    if (s && pathCompare(s->name, name) == 0) return s;
  }
  return nullptr;
}

// Builds the directory, then "/_", then the file's name with its extension changed to tga. When no
// directory is found, dir is empty and the result starts with "/_".
void grDefaultAlphaName(const char* file, char* out, int size) {
  char dir[1024];
  char name[1024];
  if (!pathDirectory(file, dir)) dir[0] = 0;
  const char* base = pathFileName(file);
  strCopyN(name, base ? base : "", int(sizeof name) - 8);
  pathChangeExt(name, "tga", name);
  strFormat(out, size_t(size), "%s/_%s", dir, name);
}

// The sprite is added to the registry before it loads. It keeps the reference it was constructed
// with, so no reference is added here. An explicit alpha name takes precedence; otherwise one is
// derived from the file name.
CSpriteExt* grRegisterSprite(CSpriteExt* sprite, const char* alphaFile, const char* file, const char* name) {
  if (!sprite) return nullptr;
  grRegistryAdd(sprite);
  strCopyN(sprite->file, file ? file : "", SPRITE_NAME_SIZE);
  strCopyN(sprite->name, name ? name : "", SPRITE_NAME_SIZE);
  if (alphaFile && alphaFile[0]) {
    strCopyN(sprite->alphaFile, alphaFile, SPRITE_NAME_SIZE);
  } else if (file && file[0]) {
    char buf[1024];
    grDefaultAlphaName(file, buf, int(sizeof buf));
    // Deviation: a default alpha name that does not fit is left out rather than cut to another file's name.
    if (nameFits(buf)) strCopyN(sprite->alphaFile, buf, SPRITE_NAME_SIZE);
  }
  sprite->Load();
  return sprite;
}

// A sprite already registered under this name gets one more reference and is reloaded only on
// request. A new sprite uses the file as both its name and its file.
CSprite* grLoadSprite(const char* file, const char* alphaFile, int reload) {
  if (!file || !file[0]) return nullptr;
  // Deviation: names that do not fit the 127-character fields are refused instead of being cut short.
  if (!nameFits(file) || (alphaFile && !nameFits(alphaFile))) {
    logPrintf("grLoadSprite: name too long: %s\n", file);
    return nullptr;
  }
  if (CSpriteExt* found = grFindSprite(file)) {
    grSpriteAddRef(found);
    if (reload) found->Load();
    return grSpriteHandle(found);
  }
  return grSpriteHandle(grRegisterSprite(new CSpriteExt(), alphaFile, file, file));
}

// The name also serves as the file. When nothing of that name can be read, Load falls back to a
// blank surface of the given size.
CSprite* grCreateSprite(uint16_t width, uint16_t height, const char* name) {
  const char* n = name ? name : "";
  if (!nameFits(n)) {
    logPrintf("grCreateSprite: name too long: %s\n", n);
    return nullptr;
  }
  CSpriteExt* s = new CSpriteExt();
  strCopyN(s->name, n, SPRITE_NAME_SIZE);
  strCopyN(s->file, n, SPRITE_NAME_SIZE);
  // Deviation: sizes beyond the 16-bit signed fields are limited to the largest image side.
  s->width = int16_t(width > IMG_SIDE_LIMIT ? IMG_SIDE_LIMIT : width);
  s->height = int16_t(height > IMG_SIDE_LIMIT ? IMG_SIDE_LIMIT : height);
  grRegistryAdd(s);
  s->Load();
  return grSpriteHandle(s);
}

// Load is not virtual, so the load inside grRegisterSprite runs CSpriteExt::Load. The later
// font->Load() call is resolved on the CGraphFont type.
CGraphFont* grLoadFont(const char* file, const char* alphaFile) {
  if (!file || !file[0]) return nullptr;
  if (!nameFits(file) || (alphaFile && !nameFits(alphaFile))) {
    logPrintf("grLoadFont: name too long: %s\n", file);
    return nullptr;
  }
  if (CSpriteExt* found = grFindSprite(file)) {
    // A picture registered under the same name is not a font and is not handed out as one.
    CGraphFont* font = dynamic_cast<CGraphFont*>(found);
    if (!font) {
      logPrintf("grLoadFont: %s is loaded as a picture, not as a font\n", file);
      return nullptr;
    }
    grSpriteAddRef(font);
    return font;
  }
  CGraphFont* font = new CGraphFont();
  grRegisterSprite(font, alphaFile, file, file);
  font->Load();
  return font;
}

// Bit 0 is carried over and the count above it drops by 2. With flags 3 (one reference, key set)
// next is 1, so the sprite is deleted; with flags 5 next is 3 and is stored. A sprite that is the
// render target clears it before deletion.
void grReleaseSprite(CSprite* handle) {
  CSpriteExt* s = grSpriteObject(handle);
  if (!s) return;
  uint32_t next = ((s->flags & ~1u) - 2) | (s->flags & 1u);
  if ((s->flags & ~1u) < 2 || next <= 1) {
    grRegistryRemove(s);
    if (g_grRenderTarget == s) g_grRenderTarget = nullptr;
    delete s;
    return;
  }
  s->flags = next;
}

void grReleaseFont(CGraphFont* font) {
  if (!font) return;
  grReleaseSprite(grSpriteHandle(font));
}

// Adds 2 because the count is kept above the key bit in bit 0.
CSpriteExt* grSpriteAddRef(CSpriteExt* sprite) {
  if (sprite) sprite->flags += 2;
  return sprite;
}

// The frame height is the clip bottom divided by the count. A 64-row clip split into 4 frames
// gives 16-row frames.
void grSpriteSetFrames(CSprite* handle, uint16_t frameTime, int count) {
  CSpriteExt* s = grSpriteObject(handle);
  if (!s) return;
  // Deviation: a frame count below 1 would divide by zero; one frame is kept instead.
  if (count < 1) count = 1;
  s->frameTime = frameTime;
  s->frameCount = uint16_t(count);
  s->height = int16_t(s->clipY2 / count);
}

uint16_t grSpriteGetFrameCount(CSprite* handle) {
  CSpriteExt* s = grSpriteObject(handle);
  return s ? s->frameCount : 0;
}

uint16_t grSpriteGetFrameTime(CSprite* handle) {
  CSpriteExt* s = grSpriteObject(handle);
  return s ? s->frameTime : 0;
}

const char* grSpriteGetName(CSprite* handle) { return handle ? handle->name : nullptr; }

// The unsigned values are stored in signed 16-bit fields, with no check against the sprite's size.
void grSetClipRect(CSprite* handle, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  CSpriteExt* s = grSpriteObject(handle);
  if (!s) return;
  s->clipX1 = int16_t(x1);
  s->clipY1 = int16_t(y1);
  s->clipX2 = int16_t(x2);
  s->clipY2 = int16_t(y2);
}

void grGetClipRect(CSprite* handle, int& x1, int& y1, int& x2, int& y2) {
  CSpriteExt* s = grSpriteObject(handle);
  if (!s) return;
  x1 = s->clipX1;
  y1 = s->clipY1;
  x2 = s->clipX2;
  y2 = s->clipY2;
}

// The render target holds no reference; grReleaseSprite clears it when that sprite is deleted.
CSprite* grSetRenderTarget(CSprite* handle) {
  g_grRenderTarget = grSpriteObject(handle);
  return handle;
}

CSprite* grGetRenderTarget() { return grSpriteHandle(g_grRenderTarget); }

// Lists every live registry slot with its index, size and file.
void grDBGOut() {
  logPrintf("\n---------------------- grDBGOut : START ----------------------\n");
  for (int i = 0; i < g_registry.count; ++i) {
    CSpriteExt* s = g_registry.data[i];
    if (s) logPrintf("Sprite[%d]: %dx%d %s\n", i, s->width, s->height, s->file);
  }
  logPrintf("---------------------- grDBGOut : FINISH ----------------------\n");
}
