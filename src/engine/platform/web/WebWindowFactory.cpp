// The window of the browser build: the SDL backend on the page's canvas, which the page's style
// sizes to the whole page (SDL then follows the page's size, in device pixels).
#include "engine/platform/WindowBackend.h"
#include "engine/platform/sdl/SdlBackend.h"

namespace engine {

std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions& options, std::string& error) {
  auto backend = sdl::SdlBackend::Create(options, error);
  // The browser paces the frames; waiting inside one would only hold the page up.
  if (backend) backend->SetFramePacing(false);
  return backend;
}

}  // namespace engine
