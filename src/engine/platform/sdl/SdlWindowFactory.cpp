#include "engine/platform/WindowBackend.h"
#include "engine/platform/sdl/SdlBackend.h"

namespace engine {
namespace {

std::unique_ptr<Backend> CreateSdlBackend(const WindowOptions& options, std::string& error) {
  return sdl::SdlBackend::Create(options, error);
}

// Runs when the module is loaded, or at start in a program that links the backend in.
[[maybe_unused]] const bool registered = (RegisterWindowBackend(&CreateSdlBackend), true);

}  // namespace
}  // namespace engine
