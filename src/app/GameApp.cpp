#include "app/GameApp.h"

#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>

#include "app/AutoPlayer.h"
#include "app/GameOpenElsewhere.h"
#include "app/PointerDriver.h"
#include "data/DatabaseManager.h"
#include "engine/base/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Utf.h"
#include "engine/platform/WindowBackend.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/prefs/DataFolderOwner.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screens/MainMenuPageController.h"
#include "screens/MapPageController.h"
#include "services/sandbox/SandboxServices.h"
#include "services/sandbox/ServiceDialog.h"

namespace {

// Tells a start-up measurement that the first frame is done, then stands aside.
class FirstFrameMark final : public engine::Engine::FrameObserver {
 public:
  explicit FirstFrameMark(engine::Engine& engine) : engine_(engine) { engine_.SetFrameObserver(this); }
  ~FirstFrameMark() override { engine_.SetFrameObserver(nullptr); }
  void FrameBegan() override {}
  void FrameEnded() override {
    std::fputs("first frame\n", stdout);
    std::fflush(stdout);
    // Giving up the observer slot here makes the message appear once. The destructor clears the
    // slot too, which covers a run that ends before any frame does.
    engine_.SetFrameObserver(nullptr);
  }

 private:
  engine::Engine& engine_;
};

int AutoPlay(engine::Engine& engine, engine::HeadlessBackend& backend, int32_t levels) {
  PointerDriver driver(engine, backend);
  AutoPlayer player(driver, std::cout);
  if (player.Play(levels)) return 0;
  std::fprintf(stderr, "tavro: autoplay stopped: %s\n", player.Problem().c_str());
  return 1;
}

// A second start on a data folder that a running game owns: the player reads why nothing happens,
// on standard error and, when a window was asked for, in a small window of its own until it is
// closed. Nothing of the player's is read or written for it.
void TellGameOpenElsewhere(const CommandLine& options) {
  using namespace engine;
  namespace ServiceDialog = TavroWordGame::ServiceDialog;
  std::fprintf(stderr, "tavro: %s\n", Utf16ToUtf8(kGameOpenElsewhere).c_str());
  if (options.headless) return;
  std::string error;
  std::unique_ptr<Backend> backend =
      CreateWindowBackend({options.windowWidth, options.windowHeight, "Tavro", options.renderer}, error);
  if (!backend) return;
  Engine engine(std::move(backend));
  SceneObject* root = ServiceDialog::MakeRoot("GameOpenElsewhere");
  SceneObject* panel = ServiceDialog::MakeRect("Panel", root, {0, 0}, {900, 520});
  panel->AddComponent<Image>()->color = {0.96f, 0.96f, 0.96f, 1};
  ServiceDialog::AddLabel(ServiceDialog::MakeRect("Message", panel, {0, 80}, {820, 240}), kGameOpenElsewhere, 52,
                          {0.1f, 0.1f, 0.1f, 1});
  ServiceDialog::MakeButton("Close", panel, {0, -150}, {340, 120}, u"باشه", {0.16f, 0.5f, 0.26f, 1})
      ->onClick.AddListener([] { Application::Quit(); });
  engine.Run(options.frames);
  if (options.screenshot) engine.GetBackend().CaptureScreen(*options.screenshot);
}

}  // namespace

int GameApp::Run(const CommandLine& options) {
  // Bad assets or content end the game with a message and a status, never with an abort.
  try {
    return RunGame(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tavro: %s\n", error.what());
    return 1;
  }
}

std::unique_ptr<engine::Engine> GameApp::Start(const CommandLine& options, int& status) {
  using namespace engine;
  status = 1;
  if (options.autoplay && !options.headless) {
    std::fprintf(stderr, "tavro: --autoplay plays without a window: add --headless\n");
    status = 2;
    return nullptr;
  }
  if (options.assetsDir) Paths::SetAssetsDir(*options.assetsDir);
  if (options.dataDir) Paths::SetDataDir(*options.dataDir);
  if (options.configServer) Settings::Set("configServer", *options.configServer);
  if (options.seed) Random::Seed(*options.seed);
  if (!Paths::EnsureDir(Paths::DataDir())) return nullptr;
  // Before anything of the player's is read or written: a second copy of the game on the same
  // folder would overwrite the first one's progress with its own older values.
  if (!DataFolderOwner::TryOwn(Paths::DataDir())) {
    TellGameOpenElsewhere(options);
    return nullptr;
  }
  std::error_code unreadable;
  if (!std::filesystem::is_directory(Paths::AssetsDir(), unreadable)) {
    std::fprintf(stderr, "tavro: the assets folder %s does not exist\n", Paths::AssetsDir().string().c_str());
    return nullptr;
  }

  std::unique_ptr<Backend> backend;
  if (options.headless) {
    backend = std::make_unique<HeadlessBackend>();
  } else {
    std::string error;
    backend = CreateWindowBackend({options.windowWidth, options.windowHeight, "Tavro", options.renderer}, error);
    if (!backend) {
      std::fprintf(stderr, "tavro: cannot open a window: %s\n(run with --headless to play without a display)\n",
                   error.c_str());
      return nullptr;
    }
  }
  // This program ends with its engine, however it ends.
  backend->LeaveToProcessEnd();
  // This build's store and ads: the local stand-ins.
  TavroWordGame::SandboxServices::Register();

  auto engine = std::make_unique<Engine>(std::move(backend));
  engine->GetScene().LoadScene("Start");
  if (TavroWordGame::DatabaseManager::Instance()->SeasonsData.Seasons.empty()) {
    std::fprintf(stderr, "tavro: there is no level to play: the content cannot be used (the log above says why)\n");
    return nullptr;
  }
  // The pages on the way in are made on the splash's first frames, one a frame, so that the first
  // frame comes sooner and the menu opens without a hitch. A page without its template still stops
  // the game with its name, then and not later on a blank screen. The browser's frame loop cannot
  // stop the game that way, so there they are made now.
  const std::array<void (*)(), 2> pages = {[] { TavroWordGame::MainMenuPageController::Instance(); },
                                           [] { TavroWordGame::MapPageController::Instance(); }};
  for (void (*make)() : pages)
#if defined(__EMSCRIPTEN__)
    make();
#else
    engine->AfterFirstFrame(make);
#endif
  status = 0;
  return engine;
}

int GameApp::RunGame(const CommandLine& options) {
  int status = 0;
  const std::unique_ptr<engine::Engine> engine = Start(options, status);
  if (!engine) return status;
  // At exit the write-ahead log goes into the store file, so the file alone holds the whole run.
  if (options.autoplay) {
    // The cast holds because Start refuses autoplay without headless, and headless makes the
    // backend a HeadlessBackend.
    const int code = AutoPlay(*engine, static_cast<engine::HeadlessBackend&>(engine->GetBackend()), *options.autoplay);
    engine::PlayerPrefs::Save();
    return code;
  }
  // Declared after engine and so destroyed before it, which keeps the reference in the mark's
  // destructor valid.
  std::optional<FirstFrameMark> mark;
  if (options.markFirstFrame) mark.emplace(*engine);
  engine->Run(options.frames);
  engine::PlayerPrefs::Save();
  // The preferences are already saved when a failed capture turns the status into 1.
  if (options.screenshot && !engine->GetBackend().CaptureScreen(*options.screenshot)) return 1;
  return 0;
}
