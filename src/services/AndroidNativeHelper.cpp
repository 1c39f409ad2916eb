/*
 * Shares a screenshot with the game's share text, and passes links and plain text to the backend.
 * ShareScreenShotNS starts a routine that captures the frame, then gives the file and text to the
 * registered ShareSheet. Text and sheet are both found through Provider, so either may be absent
 * and the routine still reaches its end.
 */
#include "services/AndroidNativeHelper.h"

#include "engine/base/Log.h"
#include "engine/base/Provider.h"
#include "engine/core/Paths.h"
#include "engine/core/Utf.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Engine.h"
#include "services/ShareSheet.h"
#include "services/ShareText.h"

namespace ZintarEngine {
namespace {

std::u16string ShareBody() {
  const auto* text = engine::Provider<const TavroWordGame::ShareText>::Find();
  return text ? text->ShareBody() : std::u16string();
}

// next is taken by value because the routine outlives the call that starts it, so its frame must
// own the callback.
engine::Routine ShareScreenShot(std::function<void()> next) {
  co_await engine::EndOfFrame{};
  std::filesystem::path file = AndroidNativeHelper::ScreenshotPath();
  // The folder has to exist before the backend writes into it; when it cannot be made, the capture
  // is not tried.
  if (!engine::Paths::EnsureDir(file.parent_path()) || !engine::Engine::Current().GetBackend().CaptureScreen(file)) {
    engine::Log::Warning("Share: no screenshot could be written to " + file.string());
    // The empty path tells the sheet that there is no picture; the text is still shared.
    file.clear();
  }
  const std::u16string body = ShareBody();
  engine::Log::Info("Share: " + (file.empty() ? std::string("no picture") : file.string()) + " with the text \"" +
                    engine::Utf16ToUtf8(body) + "\"");
  if (auto* sheet = engine::Provider<TavroWordGame::ShareSheet>::Find())
    sheet->ShowShare(file, AndroidNativeHelper::DisplayName, body);
  // Runs after a failed capture or without a sheet too, so the caller's flow does not stall.
  if (next) next();
}

}  // namespace

std::filesystem::path AndroidNativeHelper::ScreenshotPath() { return engine::Paths::CacheDir() / ScreenshotFileName; }

void AndroidNativeHelper::ShareScreenShotNS(std::function<void()> NextAction) {
  // On no page: the share goes on when the page that asked for it is closed.
  engine::RoutineScheduler::Current().Start(ShareScreenShot(std::move(NextAction)), nullptr);
}

void AndroidNativeHelper::OpenVotePageCafeBazaar() { OpenLink("the store page", engine::Utf16ToUtf8(ShareBody())); }

bool AndroidNativeHelper::OpenLink(std::string_view what, const std::string& target) {
  // The backend logs why just before (refused, or no opener to start).
  if (engine::Engine::Current().GetBackend().OpenUrl(target)) return true;
  engine::Log::Warning(std::string(what) + " was not opened: \"" + target + "\"");
  return false;
}

void AndroidNativeHelper::ShareActivity(const std::u16string& title, const std::u16string& subject,
                                        const std::u16string& body) {
  engine::Log::Info("Share: \"" + engine::Utf16ToUtf8(title) + "\" (" + engine::Utf16ToUtf8(subject) +
                    ") goes to the clipboard");
  // Only body is copied; title and subject appear in the log alone.
  engine::Engine::Current().GetBackend().SetClipboardText(engine::Utf16ToUtf8(body));
}

}  // namespace ZintarEngine
