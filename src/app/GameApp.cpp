#include "app/GameApp.h"

#include <cstdio>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/platform/WindowBackend.h"
#include "engine/platform/headless/HeadlessBackend.h"

int GameApp::Run(const CommandLine& options) {
  using namespace engine;
  if (options.assetsDir) Paths::SetAssetsDir(*options.assetsDir);
  if (options.dataDir) Paths::SetDataDir(*options.dataDir);
  if (options.configServer) Settings::Set("configServer", *options.configServer);
  if (options.seed) Random::Seed(*options.seed);
  if (!Paths::EnsureDir(Paths::DataDir())) return 1;

  std::unique_ptr<Backend> backend;
  if (options.headless) {
    backend = std::make_unique<HeadlessBackend>();
  } else {
    std::string error;
    backend = CreateWindowBackend({options.windowWidth, options.windowHeight, "Tavro"}, error);
    if (!backend) {
      std::fprintf(stderr, "tavro: cannot open a window: %s\n(run with --headless to play without a display)\n",
                   error.c_str());
      return 1;
    }
  }

  Engine engine(std::move(backend));
  engine.GetScene().LoadScene("Start");
  engine.Run(options.frames);
  if (options.screenshot && !engine.GetBackend().CaptureScreen(*options.screenshot)) return 1;
  return 0;
}
