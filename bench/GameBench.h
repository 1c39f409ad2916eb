#pragma once
// The shipped game's start scene for a benchmark, in a FreshProcess the benchmark holds, either headless
// (the game's work alone) or in a 540 x 960 window drawn by SDL's software renderer (which needs a
// display: run the benchmark under Xvfb).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/runtime/Engine.h"
#include "services/sandbox/SandboxServices.h"
#include "support/FreshProcess.h"

namespace game_bench {

// Null (with the benchmark skipped and told why) when the window cannot be had.
inline std::unique_ptr<engine::Engine> MakeEngine(benchmark::State& state, bool drawn) {
  if (!drawn) return std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>());
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY: run this benchmark under Xvfb (xvfb-run -a)");
    return nullptr;
  }
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_RENDER_VSYNC", "0", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto backend = engine::sdl::SdlBackend::Create({540, 960, "bench"}, error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  backend->SetFramePacing(false);
  backend->SetPaintEveryFrame(true);
  return std::make_unique<engine::Engine>(std::move(backend));
}

// The FreshProcess must be made before the engine, so that it ends after it.
inline void LoadGame(engine::Engine& engine) {
  engine::Settings::Set("configServer", "");
  TavroWordGame::SandboxServices::Register();
  engine.GetScene().LoadScene("Start");
}

inline void Steps(engine::Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
}

}  // namespace game_bench
