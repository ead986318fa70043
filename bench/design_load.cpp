// Design-file load time against the file's size: worlds of growing size (levels of named
// objects and triggers, global triggers) written by the engine's own save code and read back
// by designLoadBytes. The names arrive in sorted order, as saved; a load that grows with the
// size keeps the time per megabyte flat, which the table closing the run shows against the
// smallest file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/memory.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/state.h"
#include "world/design_io.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_action.h"
#include "world/trigger_system.h"

namespace {

template <class T>
T* append(CArray<T*>& list, T* item) {
  *list.At(list.GetSize()) = item;
  return item;
}

CTrigger* newTrigger(const char* name) {
  CTrigger* t = new CTrigger();
  t->name = nameDup(name);
  t->enabled = 1;
  CTriggerAction* a = append(t->thenActions, new CTriggerAction());
  a->worldVerb = nameDup("ShowObject");
  return t;
}

// The bytes of a world of scale k: four levels, each with 100 k objects of two states and
// 50 k triggers, and 50 k global triggers; the name lists grow with the file.
std::vector<unsigned char> designBytes(int k) {
  CTriggerSystem world;
  char name[64];
  for (int l = 0; l < 4; ++l) {
    std::snprintf(name, sizeof name, "Level_%03d", l);
    CLevel* level = append(world.levels, new CLevel(name, nullptr));
    level->enabled = 1;
    for (int o = 0; o < 100 * k; ++o) {
      CObject* obj = append(level->objects, new CObject(nullptr));
      std::snprintf(name, sizeof name, "Obj_%d_%06d", l, o);
      obj->name = nameDup(name);
      for (const char* st : {"Closed", "Open"}) {
        CState* s = append(obj->states, new CState());
        s->name = nameDup(st);
      }
      obj->currentState = 0;
    }
    for (int t = 0; t < 50 * k; ++t) {
      std::snprintf(name, sizeof name, "Trig_%d_%06d", l, t);
      append(level->triggers, newTrigger(name));
      std::snprintf(name, sizeof name, "Global_%d_%06d", l, t);
      append(world.triggers, newTrigger(name));
    }
  }
  world.RefreshAfterLoad();  // the sorted order a saved file has
  const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/bench_design_" +
                           std::to_string(k) + ".tsf";
  world.SaveScript(path.c_str());
  uint8_t* data = nullptr;
  const int size = fileReadAll(path.c_str(), &data);
  std::vector<unsigned char> bytes(data, data + (size > 0 ? size : 0));
  memFree(data);
  std::remove(path.c_str());
  world.Clear();
  return bytes;
}

const std::vector<unsigned char>& bytesFor(int scale) {
  static std::map<int, std::vector<unsigned char>> cache;
  auto it = cache.find(scale);
  if (it == cache.end()) it = cache.emplace(scale, designBytes(scale)).first;
  return it->second;
}

void BM_DesignLoad(benchmark::State& state) {
  const std::vector<unsigned char>& bytes = bytesFor(int(state.range(0)));
  for (auto _ : state) {
    CTriggerSystem world;
    benchmark::DoNotOptimize(designLoadBytes(&world, bytes.data(), int(bytes.size()), "data\\bench.tsf"));
    world.Clear();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
  state.counters["file_kb"] = double(bytes.size()) / 1024.0;
}

BENCHMARK(BM_DesignLoad)->Arg(1)->Arg(4)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

// Keeps every scale's file size and load time (median of the repetitions).
class LoadReporter : public benchmark::ConsoleReporter {
 public:
  struct Sample {
    double kb = 0;
    std::vector<double> ms;
  };
  std::map<int, Sample> samples;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const std::string n = r.benchmark_name();
      const int scale = std::atoi(n.substr(n.find('/') + 1).c_str());
      Sample& s = samples[scale];
      s.kb = r.counters.at("file_kb").value;
      s.ms.push_back(r.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  LoadReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double base = 0.0;
  std::printf("\n%8s %10s %10s %12s %9s\n", "scale", "file KB", "load ms", "ms per MB", "vs first");
  for (auto& [scale, s] : reporter.samples) {
    if (s.ms.empty()) continue;
    std::vector<double> v = s.ms;
    std::sort(v.begin(), v.end());
    const double ms = v[v.size() / 2], perMb = ms / (s.kb / 1024.0);
    if (base == 0.0) base = perMb;
    std::printf("%8d %10.0f %10.2f %12.2f %9.2f\n", scale, s.kb, ms, perMb, perMb / base);
  }
  benchmark::Shutdown();
  return 0;
}
