// main() of the browser build. The player's data folder is loaded from the browser's storage first
// (that answer comes later, from the browser); then the game starts with the defaults of every
// option, as a page has no command line, and the browser runs its frames.
#include <cstdio>
#include <exception>
#include <memory>

#include "app/GameApp.h"
#include "engine/core/Paths.h"
#include "engine/platform/web/BrowserFrameLoop.h"
#include "engine/platform/web/PersistentFolder.h"
#include "engine/runtime/Engine.h"

int main() {
  engine::web::PersistentFolder::Open(engine::Paths::DataDir(), [] {
    int status = 0;
    std::unique_ptr<engine::Engine> engine;
    try {
      engine = GameApp::Start(CommandLine{}, status);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "tavro: %s\n", error.what());
    }
    if (!engine) {
      std::fprintf(stderr, "tavro: the game could not start\n");
      return;
    }
    engine::web::BrowserFrameLoop::Start(std::move(engine));
  });
  return 0;
}
