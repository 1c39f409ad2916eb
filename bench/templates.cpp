// Instantiating a template of 200 objects (images, labels, buttons and references between them):
// copies built from the template's plan, and a first use, which reads the file into the plan.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "support/FreshProcess.h"

using namespace engine;

namespace {
// 20 rows of 10 objects: 200 in all, plus the root, in assets of their own below dir.
std::filesystem::path WriteTemplate(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "Bench");
  nlohmann::json rows = nlohmann::json::array();
  for (int r = 0; r < 20; ++r) {
    nlohmann::json cells = nlohmann::json::array();
    for (int c = 0; c < 9; ++c)
      cells.push_back({{"name", "Cell" + std::to_string(c)},
                       {"anchoredPosition", {c * 100, 0}},
                       {"sizeDelta", {90, 90}},
                       {"components",
                        {{{"type", "Image"}, {"sprite", "ui/cell"}, {"color", {1, 1, 1, 1}}},
                         {{"type", "TextLabel"}, {"text", "ب"}, {"fontSize", 48}}}}});
    rows.push_back({{"name", "Row" + std::to_string(r)},
                    {"anchorMin", {0, 1}},
                    {"anchorMax", {1, 1}},
                    {"anchoredPosition", {0, -r * 100}},
                    {"components", {{{"type", "Button"}, {"targetGraphic", "Row" + std::to_string(r) + "/Cell0"}}}},
                    {"children", cells}});
  }
  const nlohmann::json root = {{"name", "Grid"}, {"sizeDelta", {1000, 2000}}, {"children", rows}};
  std::ofstream(dir / "Bench" / "Grid.json") << root.dump();
  return dir;
}
}  // namespace

static void BM_Instantiate200Objects(benchmark::State& state) {
  const FreshProcess process;
  Paths::SetAssetsDir(WriteTemplate(process.Folder() / "assets"));
  Engine engine(std::make_unique<HeadlessBackend>());
  Templates::Instantiate("Bench/Grid", nullptr);  // read once; the plan stays cached
  // Destroying is timed apart, in batches, so that pausing the clock costs nothing per copy.
  constexpr int kBatch = 64;
  std::vector<SceneObject*> built;
  built.reserve(kBatch);
  for (auto _ : state) {
    built.push_back(Templates::Instantiate("Bench/Grid", nullptr));
    if (built.size() == kBatch) {
      state.PauseTiming();
      for (SceneObject* grid : built) SceneObject::Destroy(grid);
      engine.GetScene().ReleaseDestroyed();
      built.clear();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Instantiate200Objects)->Unit(benchmark::kMicrosecond);

static void BM_FirstInstantiate200Objects(benchmark::State& state) {
  const FreshProcess process;
  Paths::SetAssetsDir(WriteTemplate(process.Folder() / "assets"));
  Engine engine(std::make_unique<HeadlessBackend>());
  for (auto _ : state) {
    SceneObject* grid = Templates::Instantiate("Bench/Grid", nullptr);
    state.PauseTiming();
    SceneObject::Destroy(grid);
    engine.GetScene().ReleaseDestroyed();
    Templates::ClearCache();  // the next copy parses the file again
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstInstantiate200Objects)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
