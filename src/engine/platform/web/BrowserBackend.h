#pragma once
#include <memory>

#include "engine/platform/Backend.h"

namespace engine::web {

// The backend of the browser build: the SDL backend (emscripten's SDL2 on the page's canvas) for
// everything but opening addresses, which the browser does itself in a new tab. The page runs no
// programs and has no files of the player's to show, so only web addresses are opened.
class BrowserBackend final : public Backend {
 public:
  explicit BrowserBackend(std::unique_ptr<Backend> sdl) : sdl_(std::move(sdl)) {}

  const char* Name() const override { return "browser"; }
  std::optional<float> FixedFrameTime() const override { return sdl_->FixedFrameTime(); }
  double Now() override { return sdl_->Now(); }
  InputFrame PollInput() override { return sdl_->PollInput(); }
  void Paint(const DrawList& list) override { sdl_->Paint(list); }
  bool CaptureScreen(const std::filesystem::path& pngFile) override { return sdl_->CaptureScreen(pngFile); }
  AudioOutput& Audio() override { return sdl_->Audio(); }
  bool OpenUrl(std::string_view target) override;

 private:
  std::unique_ptr<Backend> sdl_;
};

}  // namespace engine::web
