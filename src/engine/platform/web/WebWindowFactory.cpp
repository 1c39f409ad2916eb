// The window of the browser build: the SDL backend on the page's canvas, which the page's style
// sizes to the whole page (SDL then follows the page's size, in device pixels). It is linked in,
// so there is no module to load (the desktop's WindowBackend.cpp is not built here).
#include "engine/platform/WindowBackend.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/web/BrowserBackend.h"

namespace engine {

std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions& options, std::string& error) {
  WindowOptions browser = options;
  // The browser's own WebGL draws the frames; what the page's file system shows of the machine's
  // graphics devices (nothing) says nothing about it.
  if (browser.renderer == "auto") browser.renderer = "accelerated";
  auto sdl = sdl::SdlBackend::Create(browser, error);
  if (!sdl) return nullptr;
  // The browser paces the frames; waiting inside one would only hold the page up.
  sdl->SetFramePacing(false);
  return std::make_unique<web::BrowserBackend>(std::move(sdl));
}

}  // namespace engine
