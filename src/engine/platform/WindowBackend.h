#pragma once
#include <memory>
#include <string>

#include "engine/platform/Backend.h"

namespace engine {

struct WindowOptions {
  int width = 540;  // initial window size in pixels; the canvas is scaled into it
  int height = 960;
  std::string title = "Tavro";
  // "software", "accelerated", or "auto": the software renderer when the graphics driver itself
  // draws in software (it is faster there than OpenGL on the processor), else the accelerated one.
  std::string renderer = "auto";
};

// Opens the device backend with a window. Null, with the reason in error, when there is no display.
// The window backend lives in a module of its own, loaded here on first use, so that a run without
// a window loads none of its libraries; a program that links the backend in has it at once.
std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions& options, std::string& error);

// How the window backend makes itself known, from its module's (or program's) static initialiser.
using WindowBackendFactory = std::unique_ptr<Backend> (*)(const WindowOptions& options, std::string& error);
void RegisterWindowBackend(WindowBackendFactory factory);

}  // namespace engine
