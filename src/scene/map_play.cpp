/*
 * Runs the map's play: hover and clicks on buildings and ground, the hero's walk along a route
 * graph, each building's unlock, glow and pulse timers, drifting clouds, comics timing and the
 * fade states. A click becomes a path through RouteHeroTo; Update then moves the hero at a fixed
 * speed along heroPath, whose first two entries are the segment being walked, with segmentDistance
 * the distance covered on it. Arriving at an open building, Update finds the level and calls
 * EnterLevel, which starts the fade-out and pushes the loading screen through the installed hook.
 * Hover, clicks and walking act only in MAP_SHOWN, apart from skipping comics.
 */
#include <cmath>
#include <initializer_list>

#include "animation/anim_list.h"
#include "animation/animation.h"
#include "graphics/gr.h"
#include "graphics/sprite.h"
#include "platform/types.h"
#include "scene/level.h"
#include "scene/map.h"
#include "sound/music_manager.h"
#include "ui/ui_sprite.h"
#include "ui/ui_wnd.h"
#include "world/animation_mask.h"
#include "world/catalogue_records.h"
#include "world/names.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

// Installed by the shell (MapInstallLoadingScreen), so that the scene library alone does not
// pull in the application's screen stack.
void (*CMap::s_pushLoadingScreen)() = nullptr;
int CMap::s_endPictures[4] = {-1, -1, -1, -1};

namespace {

constexpr int kBottomRows = 542;  // the map HUD's bottom 58 rows take no map input
// Map units per second: at 0.1 s a frame the hero moves 15 units.
constexpr float kWalkSpeed = 150.0f;

// 0 when either point is missing, so Update treats such a segment as already walked.
float pointDist(const CMapPoint* a, const CMapPoint* b) {
  if (!a || !b) return 0.0f;
  float dx = b->x - a->x;
  float dy = b->y - a->y;
  return std::sqrt(dx * dx + dy * dy);
}

// Shifts every entry down one place; only called with at least two entries.
void removeFirst(CArray<int32_t>& path) {
  int n = path.GetSize();
  for (int i = 1; i < n; ++i) path[i - 1] = path[i];
  path.SetSize(n - 1);
}

// Level of a building: exists and enabled. Without a world every building is open.
bool levelOpen(const char* levelName) {
  CTriggerSystem* world = g_TriggerSystem;
  if (!world) return true;
  const CLevel* level = world->FindLevel(levelName);
  return level && level->enabled;
}

}  // namespace

void GetMapScrollOffset(float* sx, float* sy) {
  *sx = 0.0f;
  *sy = 0.0f;
  if (g_TriggerSystem && g_TriggerSystem->map) {
    *sx = g_TriggerSystem->map->scrollX;
    *sy = g_TriggerSystem->map->scrollY;
  }
}

// ---- Map objects ----

int CMapObject::IsAvailable() const { return !locked && levelOpen(levelName) ? 1 : 0; }

// Loads only what is missing, so it can run again after ReleaseSprites. animPeriod in seconds
// becomes the frame time in milliseconds (0.5 gives 500). A mask is looked up by file name first
// and added only when the world lacks it, so objects with the same mask file share one entry.
int CMapObject::LoadSprites() {
  int frameTime = int(animPeriod * 1000.0f);
  if (secondSpriteFile && !secondSprite) {
    secondSprite = worldLoadSprite(secondSpriteFile);
    if (frameCount > 1 && secondSprite) grSpriteSetFrames(secondSprite, uint16_t(frameTime), frameCount);
  }
  if (spriteFile && !sprite) {
    sprite = worldLoadSprite(spriteFile);
    if (sprite && frameCount > 1) grSpriteSetFrames(sprite, uint16_t(frameTime), frameCount);
    CTriggerSystem* world = g_TriggerSystem;
    if (sprite && !nameEmpty(maskFile) && world) {
      maskIndex = world->FindMaskIndex(maskFile);
      if (maskIndex < 0) maskIndex = world->AddAnimationMask(maskFile, sprite->width, sprite->height, frameCount, frameTime);
    }
  }
  if (frameCount > 1) {
    animPhase = float(g_MapRandom.randNext()) / 32768.0f;
    animRate = 1.0f;
    if (animPeriod > 0.00001f) animRate = 1.0f / animPeriod;
  }
  return 1;
}

// Screen coordinates become map coordinates by removing the scroll. A point outside the sprite box
// misses; inside it, any mask decides at the object's current animation time, and a mask index
// with no mask found misses. Without a sprite the box is empty.
int CMapObject::HitTest(int px, int py) const {
  float sx, sy;
  GetMapScrollOffset(&sx, &sy);
  int mx = int(float(px) - sx);
  int my = int(float(py) - sy);
  float w = sprite ? float(sprite->width) : 0.0f;
  float h = sprite ? float(sprite->height) : 0.0f;
  if (!(x <= float(mx) && float(mx) < x + w && y <= float(my) && float(my) < y + h)) return 0;
  if (maskIndex < 0) return 1;
  CTriggerSystem* world = g_TriggerSystem;
  const CAnimationMaskDesc* mask = world ? world->GetAnimationMask(maskIndex) : nullptr;
  if (!mask) return 0;
  int lx = int(float(mx) - x);
  int ly = int(float(my) - y);
  if (lx >= int(w) || ly >= int(h)) return 0;
  return mask->HitTest(lx, ly, int(animPhase * 1000.0f * animPeriod)) ? 1 : 0;
}

int CMapObject::OnMouseMove(int px, int py) {
  if (!clickable || !HitTest(px, py)) return 0;
  // The toggle sound plays only when the object was not hovered at the last Update, so one pass
  // over it gives one sound.
  if (!wasHovered && g_TriggerSystem) g_TriggerSystem->PlaySoundPos("menu_toggle", float(px), float(py));
  wasHovered = hovered = hoveredAgain = 1;
  return 1;
}

int CMapObject::OnMouseDown(int key, int px, int py) {
  if (!clickable || key != UI_KEY_MOUSE_LEFT || !HitTest(px, py)) return 0;
  if (g_TriggerSystem) g_TriggerSystem->PlaySoundPos("menu_click", float(px), float(py));
  wasHovered = hovered = hoveredAgain = 1;
  return 1;
}

void CMapObject::Update(float dt) {
  // wasHovered keeps this frame's hover for OnMouseMove's sound check; the map's input handlers
  // clear the hover flags again.
  wasHovered = hovered;
  // One full turn of the backdrop every 1/0.03, about 33 seconds.
  scrollPhase += 0.03f * dt;
  if (scrollPhase >= 1.0f) scrollPhase -= 1.0f;
  int open = IsAvailable();
  // Glow rises only after a delay: glowDelay climbs at 5 per second and reaches 1 after 0.2 s.
  // Until then glow falls at 4 per second; afterwards it rises at 2 per second up to 1.
  if ((clickable && open) || hoveredAgain) {
    glowDelay += 5.0f * dt;
    if (glowDelay >= 1.0f) {
      glowDelay = 1.0f;
      glow += 2.0f * dt;
      if (glow > 1.0f) glow = 1.0f;
    } else {
      glow -= 4.0f * dt;
      if (glow < 0.0f) glow = 0.0f;
    }
  } else {
    glowDelay = 0.0f;
    glow -= 4.0f * dt;
    if (glow < 0.0f) glow = 0.0f;
  }
  // Going from closed to open starts a one-second unlock; a closed building drops it.
  if (open && !wasOpen) {
    unlocking = 1;
    unlockTime = 0.0f;
  } else if (!open) {
    unlocking = 0;
    unlockTime = 0.0f;
  }
  wasOpen = open;
  // While open and not unlocking, the arrows fade in over half a second, the pulse cycles once a
  // second and the first sprite is shown; otherwise both reset.
  if (clickable) {
    if (open && !unlocking) {
      arrowsFade += 2.0f * dt;
      if (arrowsFade > 1.0f) arrowsFade = 1.0f;
      pulsePhase += dt;
      if (pulsePhase >= 1.0f) pulsePhase -= 1.0f;
      secondSpriteShown = 0;
    } else {
      arrowsFade = 0.0f;
      pulsePhase = 0.0f;
    }
  }
  // Once unlockTime passes 1 the unlock ends, and pulse and arrows restart from zero.
  if (unlocking) {
    unlockTime += dt;
    if (unlockTime > 1.0f) {
      unlocking = 0;
      unlockTime = 0.0f;
      pulsePhase = 0.0f;
      arrowsFade = 0.0f;
      secondSpriteShown = 0;
    }
  }
}

// ---- Clouds ----

CMapCloud::CMapCloud(int atEdge) {
  // For draws in 0..32767, (r * k) >> 15 gives 0..k-1: texture 28..30, speed 7..20, y 50..549, x
  // 140..1059.
  texture = 28 + ((g_MapRandom.randNext() * 3) >> 15);
  scale = 0.8f + 0.2f * float(g_MapRandom.randNext()) / 32768.0f;
  speedX = float(7 + ((g_MapRandom.randNext() * 14) >> 15));
  speedY = 0.0f;
  y = float(50 + ((g_MapRandom.randNext() * 500) >> 15));
  x = float(140 + ((g_MapRandom.randNext() * 920) >> 15));
  // An edge cloud gets a new y in 0..599; with the draws above its speed is positive, so it starts
  // at -140 and drifts right to 1340.
  if (atEdge) {
    y = float((g_MapRandom.randNext() * 600) >> 15);
    x = speedX > 0.0f ? -140.0f : 1340.0f;
  }
  finished = 0;
  // 0 or 1 for draws below 32768.
  mirrored = g_MapRandom.randNext() >> 14;
  flipped = 0;
  opacity = 0.5f + 0.5f * float(g_MapRandom.randNext()) / 32768.0f;
}

// Finished once past 1340 moving right or -140 moving left; a cloud with no horizontal speed
// finishes at once.
void CMapCloud::Update(float dt) {
  x += speedX * dt;
  y += speedY * dt;
  if (speedX > 0.0f) {
    if (x >= 1340.0f) finished = 1;
  } else if (speedX == 0.0f) {
    finished = 1;
  } else if (x <= -140.0f) {
    finished = 1;
  }
}

void CMap::CreateClouds() {
  for (int i = 0; i < 10; ++i) *clouds.At(clouds.GetSize()) = new CMapCloud(0);
}

void CMap::SpawnCloud() { *clouds.At(clouds.GetSize()) = new CMapCloud(1); }

// ---- Sprites ----

int CMap::LoadSprites() {
  for (CMapObject* o : buildings) {
    if (o) o->LoadSprites();
  }
  for (CMapObject* o : decorations) {
    if (o) o->LoadSprites();
  }
  // Deviation: only the first picture load fills the sky; later ones keep the clouds instead of adding ten more.
  // (The pictures are reloaded with every level the world loads.)
  if (clouds.GetSize() == 0) CreateClouds();
  return 1;
}

// Only sprites are released; names and mask indices stay, so LoadSprites can restore them.
int CMap::ReleaseSprites() {
  for (CArray<CMapObject*>* list : {&buildings, &decorations}) {
    for (CMapObject* o : *list) {
      if (!o) continue;
      worldReleaseSprite(o->sprite);
      worldReleaseSprite(o->secondSprite);
    }
  }
  return 1;
}

// ---- Hero and routing ----

void CMap::MoveHeroToObject(const char* objectName) {
  // With an invalid current graph no point is found and the hero stays where it is.
  if (nameEmpty(objectName)) return;
  for (const CMapObject* o : buildings) {
    if (!o || !nameEq(o->name, objectName)) continue;
    float cx, cy;
    o->GetCenter(&cx, &cy);
    const CMapPoint* p = GetRoutePoint(currentRouteGraph, FindNearestEndPoint(currentRouteGraph, cx, cy));
    if (!p) continue;
    heroX = p->x;
    heroY = p->y;
    return;
  }
}

// A walk under way is re-routed from the point ahead, heroPath[1], keeping the current segment; an
// idle hero starts from the nearest graph point. Returns 0, changing nothing, when no path is
// found.
int CMap::RouteHeroTo(int target, int* start) {
  int prev = -1;
  if (heroPath.GetSize() >= 2) {
    prev = heroPath[0];
    *start = heroPath[1];
  } else {
    *start = FindNearestPoint(currentRouteGraph, heroX, heroY);
  }
  CArray<int32_t> p;
  FindPath(currentRouteGraph, *start, target, &p);
  int n = p.GetSize();
  if (n == 0) return 0;
  if (prev >= 0 && n >= 2 && p[1] == prev) {
    // Back through the point the hero came from: turn round on the segment.
    float len = pointDist(GetRoutePoint(currentRouteGraph, *start), GetRoutePoint(currentRouteGraph, prev));
    heroPath.SetSize(n);
    heroPath[0] = *start;
    heroPath[1] = prev;
    for (int i = 2; i < n; ++i) heroPath[i] = p[i];
    // The covered distance is mirrored so the hero keeps its place: 30 of a 100-unit segment
    // walked from prev becomes 70 walked from start.
    float d = len - segmentDistance;
    segmentDistance = d < 0.0f ? 0.0f : (d > len ? len : d);
  } else if (prev >= 0) {
    heroPath.SetSize(n + 1);
    heroPath[0] = prev;
    for (int i = 0; i < n; ++i) heroPath[i + 1] = p[i];
  } else {
    heroPath.SetSize(n);
    for (int i = 0; i < n; ++i) heroPath[i] = p[i];
    segmentDistance = 0.0f;
  }
  return 1;
}

void CMap::BuildingClick(int b) {
  CMapObject* o = b >= 0 && b < buildings.GetSize() ? buildings[b] : nullptr;
  if (!o) return;
  float cx, cy;
  o->GetCenter(&cx, &cy);
  int target = FindNearestEndPoint(currentRouteGraph, cx, cy);
  int start = -1;
  if (!RouteHeroTo(target, &start)) {
    // With no path, only an idle hero already on the target point counts as standing at the
    // building: an open building with a known level is entered at once, and a closed one shows
    // message 2.
    if (heroPath.GetSize() != 0 || start != target) return;
    // The hero stands at the building.
    heroMessage = 2;
    if (o->IsAvailable()) {
      heroMessage = 0;
      if (CTriggerSystem* world = g_TriggerSystem) {
        pendingLevel = world->FindLevelIndex(o->levelName);
        if (pendingLevel >= 0) EnterLevel();
      }
    }
    ShowHeroMessage();
    heroMessage = 0;
    targetBuilding = -1;
    segmentDistance = 0.0f;
    return;
  }
  // Message 2 is kept for arrival at a closed building.
  heroMessage = o->IsAvailable() ? 0 : 2;
  int n = heroPath.GetSize();
  if (targetBuilding == b && heroMessage == 0 && n >= 2) {
    // A second click on the building the hero walks to: arrive in the next step.
    heroPath[0] = heroPath[n - 2];
    heroPath[1] = heroPath[n - 1];
    heroPath.SetSize(2);
    const CMapPoint* a = GetRoutePoint(currentRouteGraph, heroPath[0]);
    const CMapPoint* z = GetRoutePoint(currentRouteGraph, heroPath[1]);
    // The segment counts as fully walked with the hero at its end, so the next Update removes it
    // and arrives.
    segmentDistance = pointDist(a, z);
    if (z) {
      heroX = z->x;
      heroY = z->y;
    }
  }
  targetBuilding = b;
}

// The click is turned into whole map units and routed to the nearest graph point. A target more
// than 50 units from the click sets message 1, shown at once when the hero already stands there,
// else by Update on arrival.
void CMap::GroundClick(int px, int py) {
  float mx = float(int(float(px) - scrollX));
  float my = float(int(float(py) - scrollY));
  int target = FindNearestPoint(currentRouteGraph, mx, my);
  int start = -1;
  auto farFrom = [&](int point) {
    const CMapPoint* p = GetRoutePoint(currentRouteGraph, point);
    if (!p) return true;
    float dx = p->x - mx;
    float dy = p->y - my;
    return std::sqrt(dx * dx + dy * dy) > 50.0f;
  };
  if (!RouteHeroTo(target, &start)) {
    if (heroPath.GetSize() != 0 || start != target) return;
    heroMessage = farFrom(target) ? 1 : 0;
    ShowHeroMessage();
    heroMessage = 0;
    targetBuilding = -1;
    segmentDistance = 0.0f;
    return;
  }
  targetBuilding = -1;
  heroMessage = 0;
  int n = heroPath.GetSize();
  if (n >= 2 && farFrom(heroPath[n - 1])) heroMessage = 1;
}

// Goes from the highest index down and routes to each open, clickable building in turn, so the
// lowest such index is handled last. Setting autoWalk makes every later left click repeat this.
void CMap::WalkToOpenBuilding() {
  for (int i = buildings.GetSize() - 1; i >= 0; --i) {
    CMapObject* o = buildings[i];
    if (!o || !o->clickable || !o->IsAvailable()) continue;
    autoWalk = 1;
    BuildingClick(i);
  }
}

// Only from MAP_SHOWN, so a second arrival during the fade cannot push a second loading screen;
// without the hook the state still changes.
void CMap::EnterLevel() {
  if (state != MAP_SHOWN) return;
  stateTimer = 0.0f;
  state = MAP_FADING_OUT;
  if (s_pushLoadingScreen) s_pushLoadingScreen();
}

// Message 1 shows MAP_HERO_NO_WAY, 2 shows MAP_HERO_NO_ONE_AT_HOME, in a bubble with picture 24's
// file; every call clears heroMessage.
void CMap::ShowHeroMessage() {
  CTriggerSystem* world = g_TriggerSystem;
  if ((heroMessage == 1 || heroMessage == 2) && world && world->textures.GetSize() >= 25 && world->textures[24]) {
    const char* key = heroMessage == 1 ? "MAP_HERO_NO_WAY" : "MAP_HERO_NO_ONE_AT_HOME";
    world->ShowBubbleText(world->textures[24]->file, world->GetTextByName(key));
  }
  heroMessage = 0;
}

void CMap::BeginFadeIn() {
  if (state != MAP_HIDDEN) return;
  autoWalk = 0;
  autoWalkFade = 0.0f;
  state = MAP_FADING_IN;
  stateTimer = 0.0f;
  pendingLevel = -1;
}

// Ignored while a comic runs; a name the world does not know leaves comics null.
void CMap::StartComics(const char* animationName) {
  if (comics) return;
  CTriggerSystem* world = g_TriggerSystem;
  comicsTime = comicsShownTime = comicsFade = 0.0f;
  comics = world && world->animations ? world->animations->Find(animationName) : nullptr;
  // Deviation: a comic whose file did not load (no nodes) is not started; it would only dim the map and hold its input.
  if (comics && comics->GetRootCount() == 0) comics = nullptr;
  if (comics) comics->BuildStopList();
}

void CMap::ResetComics() {
  comics = nullptr;
  comicsTime = comicsShownTime = comicsFade = 0.0f;
}

// ---- Input ----

int CMap::OnMouseMove(int packedPos) {
  // Hover flags are cleared before the state check, so no building stays lit while the map fades;
  // buildings are tried from the highest index down, so the one drawn last, on top, wins.
  if (endOfGame) return 1;
  int px = packedX(uint32_t(packedPos));
  int py = packedY(uint32_t(packedPos));
  if (py >= kBottomRows) return 0;
  for (CMapObject* o : buildings) {
    if (o) o->hovered = o->hoveredAgain = 0;
  }
  if (state != MAP_SHOWN) return 0;
  for (int i = buildings.GetSize() - 1; i >= 0; --i) {
    if (buildings[i] && buildings[i]->OnMouseMove(px, py)) return 1;
  }
  return 0;
}

// While a comic runs every button is taken: Escape, or any button once the shown time sits at a
// stop, jumps to the next stop.
int CMap::OnMouseDown(int key, int packedPos) {
  if (comics) {
    if (key == UI_KEY_ESCAPE || comics->IsStopReached(comicsShownTime)) {
      comicsTime = comicsShownTime = comics->SkipToNextStop(comicsShownTime);
    }
    return 1;
  }
  if (endOfGame) return 1;
  if (key != UI_KEY_MOUSE_LEFT || state != MAP_SHOWN) return 0;
  // With autoWalk set, every left click repeats the walk, whatever was clicked.
  if (autoWalk) {
    WalkToOpenBuilding();
    return 1;
  }
  int px = packedX(uint32_t(packedPos));
  int py = packedY(uint32_t(packedPos));
  if (py >= kBottomRows) return 0;
  for (CMapObject* o : buildings) {
    if (o) o->hovered = o->hoveredAgain = 0;
  }
  for (int i = buildings.GetSize() - 1; i >= 0; --i) {
    if (buildings[i] && buildings[i]->OnMouseDown(1, px, py)) {
      BuildingClick(i);
      return 1;
    }
  }
  GroundClick(px, py);
  return 1;
}

// ---- Update ----

int CMap::UpdateComics(float dt) {
  // comicsTime runs on, capped at the duration; once the drawn time reaches the end, comicsFade
  // rises for one second and the comic is then dropped.
  if (!comics) return 0;
  float duration = comics->GetDuration();
  comicsTime += dt;
  if (comicsTime > duration) comicsTime = duration;
  if (comicsShownTime >= duration) {
    comicsFade += dt;
    if (comicsFade > 1.0f) ResetComics();
  }
  return 1;
}

int CMap::Update(float dt) {
  // While the map is fading or shown, menu music plays, replaced by a comics track for the named
  // comic files up to the given times.
  if (state >= MAP_FADING_IN && state <= MAP_FADING_OUT && g_MusicManager) {
    g_MusicManager->SetTrack(nullptr);
    g_MusicManager->SetMusicType(MUSIC_MENU);
    if (comics && comics->fileName) {
      const char* file = comics->fileName;
      if (nameEq(file, "data\\1-1.anm") && comicsShownTime <= 16.8f) g_MusicManager->SetMusicType(MUSIC_COMICS1);
      if (nameEq(file, "data\\3-1.anm")) g_MusicManager->SetMusicType(MUSIC_COMICS3);
      if (nameEq(file, "data\\4-1.anm") && comicsShownTime <= 19.5f) g_MusicManager->SetMusicType(MUSIC_COMICS4);
    }
  }
  if (state == MAP_HIDDEN || state == MAP_SHOWN) {
    stateTimer = 0.0f;
  } else if (state == MAP_FADING_IN) {
    bool full = stateTimer >= 1.0f;
    stateTimer += 2.0f * dt;
    if (stateTimer > 1.0f) stateTimer = 1.0f;
    if (full) state = MAP_SHOWN;
  }
  if (state == MAP_SHOWN) UpdateComics(dt);
  if (endOfGame) return 1;
  if (autoWalk) {
    autoWalkFade += 2.0f * dt;
    if (autoWalkFade > 1.0f) autoWalkFade = 1.0f;
  }
  // A new edge cloud about every 7.7 seconds (1/0.13); finished clouds are deleted and the rest
  // packed down in order.
  cloudTimer += 0.13f * dt;
  if (cloudTimer > 1.0f) {
    SpawnCloud();
    cloudTimer -= 1.0f;
  }
  int kept = 0;
  for (int i = 0; i < clouds.GetSize(); ++i) {
    CMapCloud* c = clouds[i];
    if (c) c->Update(dt);
    if (c && c->finished) {
      delete c;
      continue;
    }
    clouds[kept++] = c;
  }
  clouds.SetSize(kept);
  if (state == MAP_SHOWN) {
    // Segments walked past are removed; one entry left means arrival, while two or more place the
    // hero along the current segment by interpolation.
    if (heroPath.GetSize() < 2) {
      heroPath.Free();
    } else {
      segmentDistance += kWalkSpeed * dt;
      while (heroPath.GetSize() >= 2) {
        float len = pointDist(GetRoutePoint(currentRouteGraph, heroPath[0]), GetRoutePoint(currentRouteGraph, heroPath[1]));
        if (len > segmentDistance) break;
        segmentDistance -= len;
        removeFirst(heroPath);
      }
      if (heroPath.GetSize() == 1) {
        // Arrival.
        if (const CMapPoint* last = GetRoutePoint(currentRouteGraph, heroPath[0])) {
          heroX = last->x;
          heroY = last->y;
        }
        heroPath.Free();
        // Arrival at a target building repeats BuildingClick's rule: open with a known level
        // enters it, closed shows message 2; elsewhere any message GroundClick set is shown.
        if (targetBuilding >= 0 && targetBuilding < buildings.GetSize()) {
          heroMessage = 2;
          const CMapObject* o = buildings[targetBuilding];
          if (o && !o->locked && levelOpen(o->levelName)) {
            heroMessage = 0;
            if (CTriggerSystem* world = g_TriggerSystem) {
              pendingLevel = world->FindLevelIndex(o->levelName);
              if (pendingLevel >= 0) EnterLevel();
            }
          }
        }
        ShowHeroMessage();
        segmentDistance = 0.0f;
        heroMessage = 0;
        targetBuilding = -1;
      } else if (heroPath.GetSize() >= 2) {
        const CMapPoint* a = GetRoutePoint(currentRouteGraph, heroPath[0]);
        const CMapPoint* b = GetRoutePoint(currentRouteGraph, heroPath[1]);
        float len = pointDist(a, b);
        if (a && b && len > 0.00001f) {
          heroX = a->x + (b->x - a->x) / len * segmentDistance;
          heroY = a->y + (b->y - a->y) / len * segmentDistance;
        }
      }
    }
  }
  // Centres the hero on the 800 by 600 screen within the map: scrollX stays in -400..0, so heroX
  // 1000 gives -600, clamped to -400.
  float sx = 400.0f - heroX;
  float sy = 300.0f - heroY;
  if (sx > 0.0f) sx = 0.0f;
  if (sy > 0.0f) sy = 0.0f;
  if (sx < -400.0f) sx = -400.0f;
  if (sy < 0.0f) sy = 0.0f;
  scrollX = float(int(sx));
  scrollY = float(int(sy));
  // Buildings and decorations animate only while the map is fully shown.
  if (state == MAP_SHOWN) {
    for (CMapObject* o : buildings) {
      if (o) o->Update(dt);
    }
    for (CMapObject* o : decorations) {
      if (o) o->Update(dt);
    }
  }
  return 1;
}
