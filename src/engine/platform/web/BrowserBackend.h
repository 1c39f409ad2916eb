#pragma once
#include <memory>

#include "engine/platform/Backend.h"
#include "engine/platform/sdl/SdlBackend.h"

namespace engine::web {

// The backend of the browser build: the SDL backend (emscripten's SDL2 on the page's canvas) for
// everything but opening addresses, which the browser does itself in a new tab. The page runs no
// programs and has no files of the player's to show, so only web addresses are opened.
//
// While the page waits (hidden, or a phone turned sideways) its clock stands still: Now() leaves
// out the time spent waiting, so neither the game's scaled clock nor its real clock moves on.
class BrowserBackend final : public Backend {
 public:
  // Part of the assets comes after the first frame (the page loads them then): what needs them
  // waits until the page says they have arrived.
  explicit BrowserBackend(std::unique_ptr<sdl::SdlBackend> sdl) : sdl_(std::move(sdl)) { sdl_->AwaitAssets(); }

  const char* Name() const override { return "browser"; }
  std::optional<float> FixedFrameTime() const override { return sdl_->FixedFrameTime(); }
  double Now() override { return sdl_->Now() - waited_; }
  InputFrame PollInput() override;
  void Paint(const DrawList& list) override { sdl_->Paint(list); }
  bool CaptureScreen(const std::filesystem::path& pngFile) override { return sdl_->CaptureScreen(pngFile); }
  AudioOutput& Audio() override { return sdl_->Audio(); }
  bool OpenUrl(std::string_view target) override;

  // Stops the clock and the sound until Continue().
  void Wait();
  void Continue();
  // The phone's back gesture: the next frame reads it as the back key.
  void PressBack() { backPressed_ = true; }
  void AssetsArrived(bool moreToCome) { sdl_->AssetsArrived(moreToCome); }

 private:
  std::unique_ptr<sdl::SdlBackend> sdl_;
  double waited_ = 0;         // seconds spent waiting, left out of Now()
  double waitingSince_ = -1;  // the SDL clock when the wait began; negative while running
  bool backPressed_ = false;
};

}  // namespace engine::web
