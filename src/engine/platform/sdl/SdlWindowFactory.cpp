#include "engine/platform/WindowBackend.h"
#include "engine/platform/sdl/SdlBackend.h"

namespace engine {

std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions& options, std::string& error) {
  return sdl::SdlBackend::Create(options, error);
}

}  // namespace engine
