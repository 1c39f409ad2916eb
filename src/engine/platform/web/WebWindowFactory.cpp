// The window of the browser build: the SDL backend on the page's canvas, which the page's style
// sizes to the whole page (SDL then follows the page's size, in device pixels). It is linked in,
// so there is no module to load (the desktop's WindowBackend.cpp is not built here).
#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/WindowBackend.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/web/BrowserBackend.h"

namespace engine {
namespace {

// SDL sets the document's title to the window's: the window takes the page's own (Persian) title.
EM_JS(char*, tavro_page_title, (), { return stringToNewUTF8(document.title); });

}  // namespace

std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions& options, std::string& error) {
  WindowOptions browser = options;
  // The browser's own WebGL draws the frames; what the page's file system shows of the machine's
  // graphics devices (nothing) says nothing about it.
  if (browser.renderer == "auto") browser.renderer = "accelerated";
  const std::unique_ptr<char, decltype(&std::free)> title(tavro_page_title(), &std::free);
  if (title && *title) browser.title = title.get();
  auto sdl = sdl::SdlBackend::Create(browser, error);
  if (!sdl) return nullptr;
  // The browser paces the frames; waiting inside one would only hold the page up.
  sdl->SetFramePacing(false);
  return std::make_unique<web::BrowserBackend>(std::move(sdl));
}

}  // namespace engine
