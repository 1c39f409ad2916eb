#include "engine/platform/WindowBackend.h"

namespace engine {

std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions&, std::string& error) {
  error = "this build has no window backend yet";
  return nullptr;
}

}  // namespace engine
