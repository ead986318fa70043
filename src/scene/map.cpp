/*
 * Reads, writes and deep-copies the map's route graphs, buildings and decorations, and looks
 * buildings and decorations up by name. Each Save writes fields in the order its Load reads them,
 * and writes a default object for a null entry so the counts read back still match. Load clears
 * the map, fills the lists, then rebuilds the name-sorted index arrays that FindObjectIndex and
 * FindDecorationIndex search. Clone gives every object its own strings and sprite references, so
 * copies and originals are freed independently.
 */
#include "scene/map.h"

#include <cmath>

#include "graphics/sprite.h"
#include "platform/random.h"
#include "world/design_io.h"
#include "world/names.h"
#include "world/world_services.h"

// Random phases of animated map objects and every random field of the clouds.
CRandom g_MapRandom;

// Replaces any earlier links; the loop stops once the reader reports failure, so a short stream
// leaves fewer links than the count said.
void CMapPoint::Load(CDesignReader& r) {
  links.Free();
  x = r.ReadFloat();
  y = r.ReadFloat();
  int n = r.ReadCount(4);
  links.Reserve(n);
  for (int i = 0; i < n && r.Ok(); ++i) links.Add(r.ReadInt());
}

void CMapPoint::Save(CDesignWriter& w) const {
  w.WriteFloat(x);
  w.WriteFloat(y);
  w.WriteInt(links.GetCount());
  for (int32_t l : links) w.WriteInt(l);
}

CMapPoint* CMapPoint::Clone() const {
  CMapPoint* c = new CMapPoint();
  c->x = x;
  c->y = y;
  c->links.Reserve(links.GetCount());
  for (int32_t l : links) c->links.Add(l);
  return c;
}

CMapPointList::~CMapPointList() {
  for (CMapPoint* p : points) delete p;
}

// Smallest encoded point: x and y as floats plus the link count, 4 bytes each.
static constexpr int kPointMinBytes = 12;

// Deletes the old points first, then reads the points and after them the flat route table, in the
// order Save writes them.
void CMapPointList::Load(CDesignReader& r) {
  for (CMapPoint* p : points) delete p;
  points.Free();
  table.Free();
  int n = r.ReadCount(kPointMinBytes);
  points.Reserve(n);
  for (int i = 0; i < n && r.Ok(); ++i) {
    CMapPoint* p = new CMapPoint();
    p->Load(r);
    points.Add(p);
  }
  int m = r.ReadCount(4);
  table.Reserve(m);
  for (int i = 0; i < m && r.Ok(); ++i) table.Add(r.ReadInt());
}

void CMapPointList::Save(CDesignWriter& w) const {
  w.WriteInt(points.GetCount());
  for (const CMapPoint* p : points) {
    // A null point is written as a default one (0, 0, no links) so the written count still matches
    // the entries that follow.
    if (p) {
      p->Save(w);
    } else {
      CMapPoint().Save(w);
    }
  }
  w.WriteInt(table.GetCount());
  for (int32_t v : table) w.WriteInt(v);
}

// Null points stay null in the copy, and the route table is copied as it stands, so it keeps
// matching the points.
CMapPointList* CMapPointList::Clone() const {
  CMapPointList* c = new CMapPointList();
  c->points.Reserve(points.GetCount());
  for (const CMapPoint* p : points) c->points.Add(p ? p->Clone() : nullptr);
  c->table.Reserve(table.GetCount());
  for (int32_t v : table) c->table.Add(v);
  return c;
}

// Example: points at distances 5, 3 and 3 give index 1. With endOnly, points with two or more
// links are skipped.
static int nearestPoint(const TArray<CMapPoint*>& points, float x, float y, bool endOnly) {
  int best = -1;
  float bestDist = 0.0f;
  for (int i = 0; i < points.GetCount(); ++i) {
    const CMapPoint* p = points[i];
    if (!p) continue;
    if (endOnly && p->links.GetCount() > 1) continue;
    float dx = p->x - x;
    float dy = p->y - y;
    float d = std::sqrt(dx * dx + dy * dy);
    if (best < 0 || d < bestDist) {
      best = i;
      bestDist = d;
    }
  }
  return best;
}

int CMapPointList::FindNearestPoint(float x, float y) const { return nearestPoint(points, x, y, false); }
int CMapPointList::FindNearestEndPoint(float x, float y) const { return nearestPoint(points, x, y, true); }

CMapObject::~CMapObject() { Release(); }

void CMapObject::Release() {
  worldReleaseSprite(sprite);
  worldReleaseSprite(secondSprite);
  nameFree(name);
  nameFree(levelName);
  nameFree(spriteFile);
  nameFree(secondSpriteFile);
  nameFree(maskFile);
  // After a reload the next Update sees wasOpen 0, so a building that is open starts its unlock
  // animation again.
  pulsePhase = arrowsFade = 0.0f;
  wasOpen = 0;
  unlockTime = 0.0f;
  unlocking = 0;
  glow = 0.0f;
  locked = 0;
  glowDelay = 0.0f;
  hovered = hoveredAgain = 0;
}

void CMapObject::Load(CDesignReader& r) {
  Release();
  unlocking = r.ReadInt();
  locked = r.ReadInt();
  levelName = r.ReadString();
  name = r.ReadString();
  secondSpriteFile = r.ReadString();
  spriteFile = r.ReadString();
  maskFile = r.ReadString();
  frameCount = r.ReadInt();
  maskIndex = r.ReadInt();
  secondSpriteShown = r.ReadInt();
  clickable = r.ReadInt();
  x = r.ReadFloat();
  y = r.ReadFloat();
  animPeriod = r.ReadFloat();
  // Animated objects get a random start phase in 0..1 (the draw divided by 32768) so they do not
  // move in step; a period near zero falls back to rate 1.
  if (frameCount > 1) {
    animPhase = float(g_MapRandom.randNext()) / 32768.0f;
    animRate = animPeriod > 0.00001f ? 1.0f / animPeriod : 1.0f;
  }
}

void CMapObject::Save(CDesignWriter& w) const {
  w.WriteInt(unlocking);
  w.WriteInt(locked);
  w.WriteString(levelName);
  w.WriteString(name);
  w.WriteString(secondSpriteFile);
  w.WriteString(spriteFile);
  w.WriteString(maskFile);
  w.WriteInt(frameCount);
  w.WriteInt(maskIndex);
  w.WriteInt(secondSpriteShown);
  w.WriteInt(clickable);
  w.WriteFloat(x);
  w.WriteFloat(y);
  w.WriteFloat(animPeriod);
}

// Sprites are loaded again only where the source had them, so each object releases its own; hover,
// glow and unlock timers start at their defaults.
CMapObject* CMapObject::Clone() const {
  CMapObject* c = new CMapObject();
  c->unlocking = unlocking;
  c->locked = locked;
  c->levelName = nameDup(levelName);
  c->name = nameDup(name);
  c->secondSpriteFile = nameDup(secondSpriteFile);
  c->spriteFile = nameDup(spriteFile);
  c->maskFile = nameDup(maskFile);
  c->frameCount = frameCount;
  c->maskIndex = maskIndex;
  c->secondSpriteShown = secondSpriteShown;
  c->clickable = clickable;
  c->x = x;
  c->y = y;
  c->animPeriod = animPeriod;
  c->arrowsFade = arrowsFade;
  c->scrollPhase = scrollPhase;
  c->backdrop = backdrop;
  c->pulsePhase = pulsePhase;
  c->wasOpen = wasOpen;
  c->animPhase = animPhase;
  c->animRate = animRate;
  if (sprite) c->sprite = worldLoadSprite(spriteFile);
  if (secondSprite) c->secondSprite = worldLoadSprite(secondSpriteFile);
  return c;
}

void CMapObject::SetLevelName(const char* newName) { nameSet(levelName, newName); }

// The half sizes are integer divisions: a 101-pixel-wide sprite at x 10 gives a centre x of 60.
void CMapObject::GetCenter(float* cx, float* cy) const {
  if (sprite) {
    *cx = x + float(sprite->width / 2);
    *cy = y + float(sprite->height / 2);
  } else {
    *cx = x;
    *cy = y;
  }
}

CMap::~CMap() { Clear(); }

// comics is not owned, so it is only forgotten. targetBuilding goes back to -1 and the hero's path
// is dropped, so no walk survives a clear.
void CMap::Clear() {
  comicsTime = comicsShownTime = comicsFade = 0.0f;
  comics = nullptr;
  autoWalk = 0;
  autoWalkFade = 0.0f;
  for (CMapPointList* g : routeGraphs) delete g;
  routeGraphs.Clear();
  for (CMapObject* o : buildings) delete o;
  buildings.Free();
  for (CMapCloud* c : clouds) delete c;
  clouds.Free();
  for (CMapObject* o : decorations) delete o;
  decorations.Free();
  buildingIndex.Free();
  decorationIndex.Free();
  segmentDistance = 0.0f;
  heroMessage = 0;
  targetBuilding = -1;
  heroPath.Free();
}

// Smallest encoded sizes: an empty graph is its two counts; a map object is the fourteen fields
// Save writes, taken as 4 bytes each.
static constexpr int kGraphMinBytes = 8;
static constexpr int kMapObjectMinBytes = 14 * 4;

static void loadMapObjects(CDesignReader& r, CArray<CMapObject*>& list) {
  int n = r.ReadCount(kMapObjectMinBytes);
  list.SetSize(n);
  for (int i = 0; i < n && r.Ok(); ++i) {
    list[i] = new CMapObject();
    list[i]->Load(r);
  }
}

static void saveMapObjects(CDesignWriter& w, const CArray<CMapObject*>& list) {
  w.WriteInt(list.GetSize());
  for (const CMapObject* o : list) {
    if (o) {
      o->Save(w);
    } else {
      CMapObject().Save(w);
    }
  }
}

void CMap::Load(CDesignReader& r) {
  Clear();
  pendingLevel = r.ReadInt();
  state = r.ReadInt();
  scrollX = r.ReadFloat();
  scrollY = r.ReadFloat();
  heroX = r.ReadFloat();
  heroY = r.ReadFloat();
  int n = r.ReadCount(kGraphMinBytes);
  routeGraphs.Reserve(n);
  for (int i = 0; i < n && r.Ok(); ++i) {
    CMapPointList* g = new CMapPointList();
    g->Load(r);
    routeGraphs.Add(g);
  }
  // The first graph becomes current only when there is one; otherwise currentRouteGraph keeps its
  // value, since Clear leaves it alone.
  if (routeGraphs.GetCount() > 0) currentRouteGraph = 0;
  loadMapObjects(r, buildings);
  // The first building is the backdrop, which Draw scrolls round horizontally.
  if (buildings.GetSize() > 0 && buildings[0]) buildings[0]->backdrop = 1;
  loadMapObjects(r, decorations);
  stateTimer = 0.0f;
  // Both indices must be rebuilt after loading, or the name lookups return -1 because their sizes
  // no longer match the lists; SortObjectIndex also rebuilds the route tables and snaps the hero
  // onto the graph.
  SortObjectIndex();
  SortDecorIndex();
}

void CMap::Save(CDesignWriter& w) const {
  w.WriteInt(pendingLevel);
  w.WriteInt(state);
  w.WriteFloat(scrollX);
  w.WriteFloat(scrollY);
  w.WriteFloat(heroX);
  w.WriteFloat(heroY);
  w.WriteInt(routeGraphs.GetCount());
  for (const CMapPointList* g : routeGraphs) {
    if (g) {
      g->Save(w);
    } else {
      CMapPointList().Save(w);
    }
  }
  saveMapObjects(w, buildings);
  saveMapObjects(w, decorations);
}

CMap* CMap::Clone() const {
  CMap* c = new CMap();
  c->autoWalk = autoWalk;
  c->autoWalkFade = autoWalkFade;
  c->heroMessage = heroMessage;
  c->targetBuilding = targetBuilding;
  c->segmentDistance = segmentDistance;
  c->pendingLevel = pendingLevel;
  c->heroPath.SetSize(heroPath.GetSize());
  for (int i = 0; i < heroPath.GetSize(); ++i) c->heroPath[i] = heroPath[i];
  for (const CMapPointList* g : routeGraphs) c->routeGraphs.Add(g ? g->Clone() : nullptr);
  c->currentRouteGraph = currentRouteGraph;
  c->decorations.SetSize(decorations.GetSize());
  for (int i = 0; i < decorations.GetSize(); ++i) c->decorations[i] = decorations[i] ? decorations[i]->Clone() : nullptr;
  c->buildings.SetSize(buildings.GetSize());
  for (int i = 0; i < buildings.GetSize(); ++i) c->buildings[i] = buildings[i] ? buildings[i]->Clone() : nullptr;
  c->clouds.SetSize(clouds.GetSize());
  for (int i = 0; i < clouds.GetSize(); ++i) c->clouds[i] = clouds[i] ? new CMapCloud(*clouds[i]) : nullptr;
  c->heroX = heroX;
  c->heroY = heroY;
  c->state = state;
  c->stateTimer = stateTimer;
  c->scrollX = scrollX;
  c->scrollY = scrollY;
  c->buildingIndex.SetSize(buildingIndex.GetSize());
  for (int i = 0; i < buildingIndex.GetSize(); ++i) c->buildingIndex[i] = buildingIndex[i];
  c->decorationIndex.SetSize(decorationIndex.GetSize());
  for (int i = 0; i < decorationIndex.GetSize(); ++i) c->decorationIndex[i] = decorationIndex[i];
  return c;
}

// Binary search over the sorted index: position i reads the name of list[index[i]], and a hit is
// mapped back to the list index. A size mismatch gives -1, and out-of-range entries or null
// objects give a null name instead of a bad read.
static int findInIndex(const CArray<CMapObject*>& list, const CArray<int32_t>& index, const char* key) {
  int n = list.GetSize();
  if (index.GetSize() != n) return -1;
  int hit = nameBinarySearch(
      n,
      [&](int i) -> const char* {
        int k = index[i];
        return (k >= 0 && k < n && list[k]) ? list[k]->name : nullptr;
      },
      key);
  return hit < 0 ? -1 : index[hit];
}

int CMap::FindObjectIndex(const char* key) const { return findInIndex(buildings, buildingIndex, key); }
int CMap::FindDecorationIndex(const char* key) const { return findInIndex(decorations, decorationIndex, key); }

// An out-of-range current building is reset to -1, so later calls see the cleared value.
CMapObject* CMap::GetCurrentObject() {
  if (currentBuilding < 0 || currentBuilding >= buildings.GetSize()) {
    currentBuilding = -1;
    return nullptr;
  }
  return buildings[currentBuilding];
}

void CMap::SetCurrentBuilding(const char* key) { currentBuilding = FindObjectIndex(key); }

// Starts from the identity order and bubble-sorts by name by swapping index entries only, so the
// lists keep their order. Example: names c, a, b give index 1, 2, 0.
static void sortIndex(const CArray<CMapObject*>& list, CArray<int32_t>& index) {
  int n = list.GetSize();
  index.SetSize(n);
  for (int i = 0; i < n; ++i) index[i] = i;
  nameBubbleSort(
      n, [&](int i) -> const char* { return list[index[i]] ? list[index[i]]->name : nullptr; },
      [&](int a, int b) {
        int32_t t = index[a];
        index[a] = index[b];
        index[b] = t;
      });
}

void CMap::SortObjectIndex() {
  sortIndex(buildings, buildingIndex);
  RebuildRouteTables();
  // With a valid current graph the hero is snapped to its nearest point, so a loaded position
  // always lies on the graph.
  if (currentRouteGraph >= 0 && currentRouteGraph < routeGraphs.GetCount()) {
    if (const CMapPointList* g = routeGraphs[currentRouteGraph]) {
      int p = g->FindNearestPoint(heroX, heroY);
      if (p >= 0) {
        heroX = g->points[p]->x;
        heroY = g->points[p]->y;
      }
    }
  }
}

void CMap::SortDecorIndex() { sortIndex(decorations, decorationIndex); }

// The first building whose level name matches wins; if the graph has no end point the hero stays
// put.
void CMap::MoveHeroToLevelObject(const char* key) {
  if (nameEmpty(key)) return;
  if (currentRouteGraph < 0 || currentRouteGraph >= routeGraphs.GetCount()) return;
  const CMapPointList* g = routeGraphs[currentRouteGraph];
  if (!g) return;
  for (const CMapObject* o : buildings) {
    if (!o || !nameEq(o->levelName, key)) continue;
    float cx, cy;
    o->GetCenter(&cx, &cy);
    int p = g->FindNearestEndPoint(cx, cy);
    if (p < 0) continue;
    heroX = g->points[p]->x;
    heroY = g->points[p]->y;
    return;
  }
}
