#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "scene/map.h"

namespace {

// Whole pixels, truncated.
// Deviation: a distance that is NaN or does not fit an int32 becomes the longest weight instead of being converted.
// (Positions read from a file may be NaN or far apart.)
int32_t linkWeight(const CMapPoint* a, const CMapPoint* b) {
  float dx = a->x - b->x;
  float dy = a->y - b->y;
  float d = std::sqrt(dx * dx + dy * dy);
  if (!(d < 2147483648.0f)) return INT32_MAX;
  return int32_t(d);
}

struct RouteLink {
  int to;
  int32_t weight;
};

}  // namespace

// One shortest-path pass per source over adjacency lists. The next hop toward a target is
// found by walking back from the target: each point's predecessor is the first point (the
// source, then the others by index) that is linked to it and lies on a shortest path to it;
// the walks are shared between targets.
// Deviation: distances are 64-bit, so far-apart points cannot overflow them.
void CMapPointList::BuildRouteTable() {
  const int n = points.GetCount();
  if (int64_t(table.GetCount()) == int64_t(n) * n) return;
  table.Free();
  // Bounded: the table holds n x n entries.
  if (n > MAP_ROUTE_MAX_POINTS) {
    logPrintf("map: a route graph of %d points has no route table (at most %d)\n", n, MAP_ROUTE_MAX_POINTS);
    return;
  }
  table.Reserve(n * n);
  for (int i = 0; i < n * n; ++i) table.Add(-1);
  // A link counts only where it is listed at the lower-indexed point; repeats count once.
  std::vector<std::vector<RouteLink>> links(static_cast<size_t>(n));
  std::vector<int> listed;
  for (int i = 0; i < n; ++i) {
    const CMapPoint* p = points[i];
    if (!p) continue;
    listed.clear();
    for (int32_t j : p->links) {
      if (j > i && j < n && points[j]) listed.push_back(j);
    }
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    for (int j : listed) {
      int32_t w = linkWeight(p, points[j]);
      links[size_t(i)].push_back({j, w});
      links[size_t(j)].push_back({i, w});
    }
  }
  std::vector<int64_t> dist(static_cast<size_t>(n));
  std::vector<int> pred(static_cast<size_t>(n));
  std::vector<int> hop(static_cast<size_t>(n));
  std::vector<uint8_t> mark(static_cast<size_t>(n));
  std::vector<int> walk;
  using Item = std::pair<int64_t, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> heap;
  for (int s = 0; s < n; ++s) {
    if (!points[s]) continue;
    // Shortest distances from s in whole pixels (-1: unreachable).
    std::fill(dist.begin(), dist.end(), -1);
    dist[size_t(s)] = 0;
    heap.push({0, s});
    while (!heap.empty()) {
      auto [d, u] = heap.top();
      heap.pop();
      if (d > dist[size_t(u)]) continue;
      for (const RouteLink& l : links[size_t(u)]) {
        int64_t nd = d + l.weight;
        int64_t& dv = dist[size_t(l.to)];
        if (dv < 0 || nd < dv) {
          dv = nd;
          heap.push({nd, l.to});
        }
      }
    }
    // Predecessors: the source ranks first, then the points by index.
    for (int c = 0; c < n; ++c) {
      pred[size_t(c)] = -1;
      mark[size_t(c)] = 0;
      if (dist[size_t(c)] < 0) continue;
      for (const RouteLink& l : links[size_t(c)]) {
        int64_t dk = dist[size_t(l.to)];
        if (dk < 0 || dk + l.weight != dist[size_t(c)]) continue;
        int& best = pred[size_t(c)];
        if (best < 0 || (best != s && (l.to == s || l.to < best))) best = l.to;
      }
    }
    // The hop of a target is the last point of its walk before a point at distance 0; a walk
    // that stops or runs into a loop (zero-length links) gives -1.
    for (int t = 0; t < n; ++t) {
      if (t == s || dist[size_t(t)] < 0) continue;
      int value = -1;
      walk.clear();
      for (int c = t;;) {
        if (mark[size_t(c)] == 2) {
          value = hop[size_t(c)];
          break;
        }
        if (mark[size_t(c)] == 1) break;
        mark[size_t(c)] = 1;
        walk.push_back(c);
        int k = pred[size_t(c)];
        if (k < 0) break;
        if (dist[size_t(k)] == 0) {
          value = c;
          break;
        }
        c = k;
      }
      for (int c : walk) {
        hop[size_t(c)] = value;
        mark[size_t(c)] = 2;
      }
      table[s * n + t] = value;
    }
  }
}

CMapPoint* CMapPointList::GetPoint(int i) const {
  return i >= 0 && i < points.GetCount() ? points[i] : nullptr;
}

int CMapPointList::FindPath(int from, int to, CArray<int32_t>* path) const {
  const int n = points.GetCount();
  if (from < 0 || from >= n || to < 0 || to >= n || !path) return 0;
  path->Free();
  int current = from;
  // A table read from a file may hold a cycle: no path visits more than n points.
  for (int step = 0; step < n; ++step) {
    int64_t at = int64_t(current) * n + to;
    if (at < 0 || at >= table.GetCount()) break;
    int next = table[int(at)];
    if (next < 0 || next >= n) break;
    if (path->GetSize() == 0) *path->At(0) = from;
    *path->At(path->GetSize()) = next;
    if (next == to) break;
    current = next;
  }
  return path->GetSize() > 0 ? 1 : 0;
}

void CMap::RebuildRouteTables() {
  for (CMapPointList* g : routeGraphs) {
    if (!g) continue;
    g->table.Free();
    g->BuildRouteTable();
  }
}

namespace {

const CMapPointList* graphAt(const CMap& m, int graph) {
  return graph >= 0 && graph < m.routeGraphs.GetCount() ? m.routeGraphs[graph] : nullptr;
}

}  // namespace

int CMap::FindNearestPoint(int graph, float px, float py) const {
  const CMapPointList* g = graphAt(*this, graph);
  return g ? g->FindNearestPoint(px, py) : -1;
}

int CMap::FindNearestEndPoint(int graph, float px, float py) const {
  const CMapPointList* g = graphAt(*this, graph);
  return g ? g->FindNearestEndPoint(px, py) : -1;
}

CMapPoint* CMap::GetRoutePoint(int graph, int i) const {
  const CMapPointList* g = graphAt(*this, graph);
  return g ? g->GetPoint(i) : nullptr;
}

int CMap::FindPath(int graph, int from, int to, CArray<int32_t>* path) const {
  const CMapPointList* g = graphAt(*this, graph);
  return g ? g->FindPath(from, to, path) : 0;
}
