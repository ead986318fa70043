#include <cmath>

#include "scene/map.h"

namespace {

int linkWeight(const CMapPoint* a, const CMapPoint* b) {
  float dx = a->x - b->x;
  float dy = a->y - b->y;
  return int(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

void CMapPointList::BuildRouteTable() {
  const int n = points.GetCount();
  if (table.GetCount() == n * n) return;
  table.Free();
  table.Reserve(n * n);
  for (int i = 0; i < n * n; ++i) table.Add(-1);
  // Weights: a link counts only where it is listed at the lower-indexed point.
  TArray<int32_t> weight;
  weight.Reserve(n * n);
  for (int i = 0; i < n * n; ++i) weight.Add(-1);
  for (int i = 0; i < n; ++i) {
    const CMapPoint* p = points[i];
    if (!p) continue;
    for (int32_t j : p->links) {
      if (j <= i || j >= n || !points[j]) continue;
      int w = linkWeight(p, points[j]);
      weight[i * n + j] = w;
      weight[j * n + i] = w;
    }
  }
  TArray<int32_t> dist;
  TArray<int32_t> done;
  TArray<int32_t> order;
  dist.Reserve(n);
  done.Reserve(n);
  order.Reserve(n);
  for (int i = 0; i < n; ++i) {
    dist.Add(-1);
    done.Add(0);
    order.Add(0);
  }
  for (int s = 0; s < n; ++s) {
    if (!points[s]) continue;
    order[0] = s;
    for (int i = 0, k = 1; i < n; ++i) {
      if (i != s) order[k++] = i;
    }
    // Shortest distances from s in whole pixels (-1: unreachable).
    for (int i = 0; i < n; ++i) {
      dist[i] = -1;
      done[i] = 0;
    }
    dist[s] = 0;
    for (;;) {
      int u = -1;
      for (int i = 0; i < n; ++i) {
        if (!done[i] && dist[i] >= 0 && (u < 0 || dist[i] < dist[u])) u = i;
      }
      if (u < 0) break;
      done[u] = 1;
      for (int v = 0; v < n; ++v) {
        int w = weight[u * n + v];
        if (w < 0 || done[v]) continue;
        if (dist[v] < 0 || dist[u] + w < dist[v]) dist[v] = dist[u] + w;
      }
    }
    // Walk back from every target to the source's neighbour on a shortest path.
    for (int t = 0; t < n; ++t) {
      if (t == s || dist[t] < 0) continue;
      int c = t;
      // Zero-length links could let the walk cycle; a walk longer than n hops gives up.
      for (int step = 0; step <= n; ++step) {
        int next = -1;
        for (int oi = 0; oi < n; ++oi) {
          int k = order[oi];
          int w = weight[k * n + c];
          if (w < 0 || dist[k] < 0) continue;
          if (dist[k] + w == dist[c]) {
            next = k;
            break;
          }
        }
        if (next < 0) break;
        if (dist[next] == 0) {
          table[s * n + t] = c;
          break;
        }
        c = next;
      }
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
    int at = current * n + to;
    if (at < 0 || at >= table.GetCount()) break;
    int next = table[at];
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
