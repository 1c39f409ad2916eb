#pragma once
#include <filesystem>
#include <memory>

#include "engine/core/Paths.h"
#include "engine/core/Templates.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "services/sandbox/SandboxServices.h"

// A headless engine for one test: a fixed frame time that the test steps. It registers the store and
// ads stand-ins as the game's start-up does; a test's own double registers after it is made.
class TestEngine {
 public:
  explicit TestEngine(float frameTime = 1.0f / 60.0f)
      : backendOwned_(std::make_unique<engine::HeadlessBackend>(frameTime)),
        backend_(backendOwned_.get()),
        engine_(std::move(backendOwned_)) {
    TavroWordGame::SandboxServices::Register();
  }

  engine::Engine& Engine() { return engine_; }
  engine::HeadlessBackend& Backend() { return *backend_; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_.Frame();
  }
  void StepTime(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_.Frame(dt);
  }

 private:
  std::unique_ptr<engine::HeadlessBackend> backendOwned_;
  engine::HeadlessBackend* backend_;
  engine::Engine engine_;
};

// Points the assets folder at a fixture folder for one test, and back afterwards.
class ScopedAssets {
 public:
  explicit ScopedAssets(const std::filesystem::path& dir) : previous_(engine::Paths::AssetsDir()) {
    engine::Paths::SetAssetsDir(dir);
    engine::Templates::ClearCache();
  }
  ~ScopedAssets() {
    engine::Paths::SetAssetsDir(previous_);
    engine::Templates::ClearCache();
  }

 private:
  std::filesystem::path previous_;
};
