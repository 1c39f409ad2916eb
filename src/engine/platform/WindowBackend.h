#pragma once
#include <memory>
#include <string>

#include "engine/platform/Backend.h"

namespace engine {

struct WindowOptions {
  int width = 540;  // initial window size in pixels; the canvas is scaled into it
  int height = 960;
  std::string title = "Tavro";
};

// Opens the device backend with a window. Null, with the reason in error, when there is no display.
std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions& options, std::string& error);

}  // namespace engine
