// The map between locations: buildings that lead to levels, decorations, clouds, the route
// graphs the hero walks on, the hero's place and the map's fade state.
#pragma once

#include <cstdint>

#include "platform/array.h"
#include "platform/random.h"

class CDesignReader;
class CDesignWriter;
class C_AnimationList;
class C_Animation;
struct CSprite;

// Route graphs with more points get no route table (it holds points x points entries).
constexpr int MAP_ROUTE_MAX_POINTS = 2048;

class CMapPoint {
 public:
  virtual ~CMapPoint() = default;
  void Load(CDesignReader& r);
  void Save(CDesignWriter& w) const;
  CMapPoint* Clone() const;

  float x = 0.0f;
  float y = 0.0f;
  TArray<int32_t> links;
};

class CMapPointList {
 public:
  CMapPointList() = default;
  CMapPointList(const CMapPointList&) = delete;
  CMapPointList& operator=(const CMapPointList&) = delete;
  virtual ~CMapPointList();

  void Load(CDesignReader& r);
  void Save(CDesignWriter& w) const;
  CMapPointList* Clone() const;
  // Index of the nearest point (lower index on a tie), -1 for an empty graph.
  int FindNearestPoint(float x, float y) const;
  // The same over the end points (at most one link), -1 when there is none.
  int FindNearestEndPoint(float x, float y) const;
  // Fills the all-pairs next-hop table (nothing when it already holds n x n entries).
  void BuildRouteTable();
  CMapPoint* GetPoint(int i) const;
  // from followed by every hop up to to; 0 (path untouched) for bad indices or a null path,
  // else 1 when the path is not empty.
  int FindPath(int from, int to, CArray<int32_t>* path) const;

  TArray<CMapPoint*> points;
  TArray<int32_t> table;  // next hop, from x n + to
};

class CMapCloud {
 public:
  CMapCloud() = default;
  // A new cloud from the map's random source: anywhere, or at the left or right edge.
  explicit CMapCloud(int atEdge);
  virtual ~CMapCloud() = default;
  void Update(float dt);
  int Draw();
  int32_t finished = 0;
  int32_t texture = 0;
  float scale = 1.0f;
  float x = 0.0f;
  float y = 0.0f;
  float speedX = 0.0f;
  float speedY = 0.0f;
  int32_t mirrored = 0;
  int32_t flipped = 0;
  float opacity = 1.0f;
};

class CMapObject {
 public:
  CMapObject() = default;
  CMapObject(const CMapObject&) = delete;
  CMapObject& operator=(const CMapObject&) = delete;
  virtual ~CMapObject();

  // Releases both sprites, frees the strings and zeroes the play fields.
  void Release();
  void Load(CDesignReader& r);
  void Save(CDesignWriter& w) const;
  CMapObject* Clone() const;
  void SetLevelName(const char* name);
  // Centre in map coordinates: the sprite box's centre, or (x, y) without a sprite.
  void GetCenter(float* cx, float* cy) const;
  // Not locked and the world's level of that name exists and is enabled (open without a world).
  int IsAvailable() const;
  int LoadSprites();
  // Screen point against the sprite box and the hit mask.
  int HitTest(int px, int py) const;
  int OnMouseMove(int px, int py);
  int OnMouseDown(int key, int px, int py);
  void Update(float dt);
  int Draw();
  int DrawLabel();
  int DrawArrows();

  int32_t wasHovered = 0;
  float arrowsFade = 0.0f;
  float scrollPhase = 0.0f;
  int32_t backdrop = 0;
  float pulsePhase = 0.0f;
  int32_t secondSpriteShown = 0;
  int32_t clickable = 0;
  int32_t unlocking = 0;
  float unlockTime = 0.0f;
  int32_t locked = 0;
  int32_t wasOpen = 0;
  int32_t hovered = 0;
  float glow = 0.0f;
  float glowDelay = 0.0f;
  int32_t hoveredAgain = 0;
  char* name = nullptr;
  char* levelName = nullptr;
  char* spriteFile = nullptr;
  char* secondSpriteFile = nullptr;
  CSprite* sprite = nullptr;
  CSprite* secondSprite = nullptr;
  char* maskFile = nullptr;
  int32_t maskIndex = -1;
  int32_t frameCount = 1;
  float x = 0.0f;
  float y = 0.0f;
  float animPeriod = 0.0f;
  float animPhase = 0.0f;
  float animRate = 1.0f;
};

// The map's states: hidden while a level plays, fading in, shown (it takes input and walks the
// hero), fading out to a level.
enum : int32_t { MAP_HIDDEN = 0, MAP_FADING_IN = 1, MAP_SHOWN = 2, MAP_FADING_OUT = 3 };

class CMap {
 public:
  CMap() { routeGraphs.Reserve(10); }
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;
  virtual ~CMap();

  // Deletes the graphs, buildings, clouds and decorations; the state, hero position,
  // scroll, current building and current route graph stay.
  void Clear();
  void Load(CDesignReader& r);
  void Save(CDesignWriter& w) const;
  CMap* Clone() const;

  int FindObjectIndex(const char* name) const;
  int FindDecorationIndex(const char* name) const;
  CMapObject* GetCurrentObject();
  void SetCurrentBuilding(const char* name);
  // Sorts the building index and puts the hero on the nearest point of the current graph.
  void SortObjectIndex();
  void SortDecorIndex();
  // Puts the hero on the end point nearest to the building that opens that level.
  void MoveHeroToLevelObject(const char* levelName);
  // The same for the building of that name.
  void MoveHeroToObject(const char* objectName);

  // Route graphs.
  void RebuildRouteTables();
  int FindNearestPoint(int graph, float x, float y) const;
  int FindNearestEndPoint(int graph, float x, float y) const;
  CMapPoint* GetRoutePoint(int graph, int i) const;
  int FindPath(int graph, int from, int to, CArray<int32_t>* path) const;

  // Sprites of every building and decoration, then the clouds. Returns 1.
  int LoadSprites();
  int ReleaseSprites();
  void CreateClouds();
  void SpawnCloud();

  // Play: dt in seconds, positions packed (x low, y high, signed 16 bits).
  int Update(float dt);
  int UpdateComics(float dt);
  int OnMouseMove(int packedPos);
  int OnMouseMove(int key, int packedPos) { (void)key; return OnMouseMove(packedPos); }
  int OnMouseDown(int key, int packedPos);
  // The play action: routes the hero to the open building with the lowest index.
  void WalkToOpenBuilding();
  void StartRouteToClickedObject() { WalkToOpenBuilding(); }
  // State 2 -> 3 and the level loading screen pushed.
  void EnterLevel();
  void ShowHeroMessage();
  void BeginFadeIn();
  void StartComics(const char* animationName);
  void ResetComics();
  // End of game: sums the level scores and enters them into the table of scores.ini.
  void UpdateHighScores();

  // Drawing.
  int Draw();
  int DrawObjectOverlays();
  int DrawComics(float alpha);
  int DrawFade();

  // Pushes the level loading screen (replaceable by tests), and the catalogue indices of the
  // world's end-game pictures.
  static void (*s_pushLoadingScreen)();
  static int s_endPictures[4];  // win.jpg, score.tga, fame1.tga, fame2.tga catalogue indices

  int32_t endOfGame = 0;
  int32_t totalScore = 0;
  int32_t highScorePlace = -1;
  float comicsTime = 0.0f;
  float comicsShownTime = 0.0f;
  float comicsFade = 0.0f;
  C_Animation* comics = nullptr;  // not owned
  int32_t autoWalk = 0;
  float autoWalkFade = 0.0f;
  float cloudTimer = 0.0f;
  CArray<CMapCloud*> clouds;
  int32_t currentBuilding = -1;
  int32_t currentRouteGraph = -1;
  TArray<CMapPointList*> routeGraphs;
  int32_t pendingLevel = -1;
  int32_t heroMessage = 0;
  int32_t targetBuilding = -1;
  float segmentDistance = 0.0f;
  CArray<int32_t> heroPath;
  float heroX = 0.0f;
  float heroY = 0.0f;
  int32_t state = MAP_SHOWN;
  float stateTimer = 0.0f;
  float scrollX = 0.0f;
  float scrollY = 0.0f;
  CArray<CMapObject*> decorations;
  CArray<int32_t> decorationIndex;
  CArray<CMapObject*> buildings;
  CArray<int32_t> buildingIndex;

  // Fields the world's map screen keeps here.
  int32_t busy = 0;            // no input while set
  float barOffset = 0.0f;      // 0..1: the map HUD slid down by 58 pixels at 1
  int32_t clickedBuilding = -1;
  int32_t hoverBlocked = 0;

 private:
  // Routes the hero to point target of the current graph; 0 when no path was found. start
  // receives the point the route starts from.
  int RouteHeroTo(int target, int* start);
  void BuildingClick(int b);
  void GroundClick(int px, int py);
};

// The map source file's random state (starts at 125423).
extern CRandom g_MapRandom;

// The end screen's score: a minus sign for a negative total, then the magnitude clamped to
// 999999 in decimal (out holds 16 units).
void MapScoreText(int total, char16_t* out);

// Left edge (map coordinates) of a name plate of text width textW between caps of width capW
// centred on anchorX, kept inside the 1200-pixel map.
float MapLabelLeft(float anchorX, float textW, int capW);

// Makes CMap::EnterLevel push a new level loading screen onto the application's screen
// stack; the shell calls it once at start-up.
void MapInstallLoadingScreen();

// The map's scroll offset: (0, 0) without a world or map.
void GetMapScrollOffset(float* sx, float* sy);
