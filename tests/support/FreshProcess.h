#pragma once
#include <cstdint>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/Provider.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Analytics.h"
#include "frame/PageChanger.h"
#include "services/sandbox/SandboxAds.h"
#include "services/sandbox/SandboxServices.h"
#include "services/sandbox/SandboxStore.h"
#include "support/TempFolder.h"
#include "toolkit/TimeManager.h"

// While it lives, the process is as a new one is, except that its data and cache folders are in a
// temporary folder of its own and the random numbers start from a fixed seed; it is put back so
// when it ends. Tests get it through FreshProcessTest; a benchmark holds one itself.
class FreshProcess {
 public:
  static constexpr uint32_t kSeed = 1;

  explicit FreshProcess(const std::filesystem::path& parent = std::filesystem::temp_directory_path())
      : folder_(parent) {
    Restart();
    engine::ProviderRegistrations::Restore(AtStart());
  }
  ~FreshProcess() {
    Restart();
    engine::ProviderRegistrations::Restore(AtStart());
    engine::Paths::Reset();
  }
  FreshProcess(const FreshProcess&) = delete;
  FreshProcess& operator=(const FreshProcess&) = delete;

  const std::filesystem::path& Folder() const { return folder_.Path(); }

  // As a new run of the program over the same folders, for a test that starts the game twice: all
  // is put back but the Providers' registrations (the program's, and a test's clock or doubles).
  void Restart() {
    engine::PlayerPrefs::Close();  // first: closing may still write, into the folders of then
    engine::Analytics::Reset();
    TavroWordGame::SandboxServices::Store().Reset();
    TavroWordGame::SandboxServices::Ads().Reset();
    engine::Settings::Reset();
    engine::Paths::Reset();
    engine::Paths::SetDataDir(folder_.Path() / "data");
    engine::Paths::SetCacheDir(folder_.Path() / "cache");
    engine::Templates::ClearCache();
    engine::Log::SetSink({});
    engine::Time::Reset();
    engine::Input::SetFrame({});
    engine::Random::Seed(kSeed);
    ZintarEngine::TimeManager::Reset();
    TavroWordGame::PageChanger::CurrentPage = TavroWordGame::PagesEnum::None;
  }

  // The Providers' registrations of the process's start: saved on the first call, which the test
  // program makes before its first test and a benchmark at its first FreshProcess.
  static const engine::ProviderRegistrations::Saved& AtStart() {
    static const engine::ProviderRegistrations::Saved saved = engine::ProviderRegistrations::Save();
    return saved;
  }

 private:
  TempFolder folder_;
};
