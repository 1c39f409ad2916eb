/*
 * Captures the screen to a file in the cache folder and writes a log line pairing it with the
 * share text stored in the database. The work runs as a routine on RoutineManager, so the caller
 * goes on at once and hands in a function for whatever must follow.
 */
#include "screens/AndroidNativeHelper.h"

#include "data/DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Utf.h"
#include "engine/routine/Routine.h"
#include "frame/RoutineManager.h"

namespace ZintarEngine {
namespace {

std::string ShareBody() {
  const auto* database = TavroWordGame::DatabaseManager::Instance();
  return database ? engine::Utf16ToUtf8(database->Share.body) : std::string();
}

engine::Routine ShareScreenShot(std::function<void()> next) {
  // Once the frame has ended its picture is complete; a capture taken earlier could lack part of
  // it.
  co_await engine::EndOfFrame{};
  const std::filesystem::path file = AndroidNativeHelper::ScreenshotPath();
  if (!engine::Paths::EnsureDir(file.parent_path()) || !engine::Engine::Current().GetBackend().CaptureScreen(file))
    engine::Log::Warning("Share: no screenshot could be written to " + file.string());
  else
    engine::Log::Info("Share: " + file.string() + " with the text \"" + ShareBody() + "\"");
  // Reached after a failed capture too, so a caller waiting for its turn still gets it.
  if (next) next();
}

}  // namespace

std::filesystem::path AndroidNativeHelper::ScreenshotPath() { return engine::Paths::CacheDir() / ScreenshotFileName; }

void AndroidNativeHelper::ShareScreenShotNS(std::function<void()> NextAction) {
  RoutineManager::Instance()->RoutineRunner(ShareScreenShot(std::move(NextAction)));
}

void AndroidNativeHelper::OpenVotePageCafeBazaar() { engine::Engine::Current().GetBackend().OpenUrl(ShareBody()); }

}  // namespace ZintarEngine
