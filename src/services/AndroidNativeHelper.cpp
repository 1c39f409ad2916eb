#include "services/AndroidNativeHelper.h"

#include "engine/base/Log.h"
#include "engine/base/Provider.h"
#include "engine/core/Paths.h"
#include "engine/core/Utf.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Engine.h"
#include "services/ShareText.h"

namespace ZintarEngine {
namespace {

std::string ShareBody() {
  const auto* text = engine::Provider<const TavroWordGame::ShareText>::Find();
  return text ? engine::Utf16ToUtf8(text->ShareBody()) : std::string();
}

engine::Routine ShareScreenShot(std::function<void()> next) {
  co_await engine::EndOfFrame{};
  const std::filesystem::path file = AndroidNativeHelper::ScreenshotPath();
  if (!engine::Paths::EnsureDir(file.parent_path()) || !engine::Engine::Current().GetBackend().CaptureScreen(file))
    engine::Log::Warning("Share: no screenshot could be written to " + file.string());
  else
    engine::Log::Info("Share: " + file.string() + " with the text \"" + ShareBody() + "\"");
  if (next) next();
}

}  // namespace

std::filesystem::path AndroidNativeHelper::ScreenshotPath() { return engine::Paths::CacheDir() / ScreenshotFileName; }

void AndroidNativeHelper::ShareScreenShotNS(std::function<void()> NextAction) {
  // On no page: the share goes on when the page that asked for it is closed.
  engine::RoutineScheduler::Current().Start(ShareScreenShot(std::move(NextAction)), nullptr);
}

void AndroidNativeHelper::OpenVotePageCafeBazaar() { engine::Engine::Current().GetBackend().OpenUrl(ShareBody()); }

}  // namespace ZintarEngine
