// main() of the browser build. The page first takes the lock on the player's data (another tab of
// the game may hold it: this one then waits), then loads the data folder from the browser's storage
// (that answer comes later, from the browser); then the game starts with the defaults of every
// option, as a page has no command line, and the browser runs its frames.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "app/GameApp.h"
#include "app/GameOpenElsewhere.h"
#include "engine/core/Paths.h"
#include "engine/core/Utf.h"
#include "engine/platform/web/BrowserFrameLoop.h"
#include "engine/platform/web/DataFolderLock.h"
#include "engine/platform/web/PersistentFolder.h"
#include "engine/runtime/Engine.h"
#include "frame/PageChanger.h"
#include "screens/GamePageController.h"

namespace {

// The second line under the shared message: this tab does not have to be reloaded.
constexpr const char16_t* kGoesOnHere =
    u"با بسته شدن آن، بازی همین‌جا ادامه پیدا می‌کند.";

EM_JS(void, tavro_game_did_not_start, (), {
  if (Module["onGameFailed"]) Module["onGameFailed"]();
});

// The later seasons' artwork waits until the player has played a level and left it: the first
// level is ready with less to download, and the map is the first page that shows that artwork.
bool LeftALevel() {
  using TavroWordGame::PageChanger, TavroWordGame::PagesEnum;
  static bool inLevel = false;
  if (PageChanger::CurrentPage == PagesEnum::Game) inLevel = true;
  return inLevel && PageChanger::CurrentPage != PagesEnum::Game;
}

void StartGame() {
  int status = 0;
  std::unique_ptr<engine::Engine> engine;
  try {
    engine = GameApp::Start(CommandLine{}, status);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tavro: %s\n", error.what());
  }
  if (!engine) {
    std::fprintf(stderr, "tavro: the game could not start\n");
    tavro_game_did_not_start();
    return;
  }
  engine::web::BrowserFrameLoop::Start(std::move(engine),
                                       {&TavroWordGame::GamePageController::PauseOnReturn, &LeftALevel});
}

}  // namespace

int main() {
  const std::string message = engine::Utf16ToUtf8(kGameOpenElsewhere) + "\n" + engine::Utf16ToUtf8(kGoesOnHere);
  engine::web::DataFolderLock::Take(message,
                                    [] { engine::web::PersistentFolder::Open(engine::Paths::DataDir(), &StartGame); });
  return 0;
}
