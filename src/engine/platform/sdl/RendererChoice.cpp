/*
 * Decides between software and accelerated rendering. Probe gathers facts from the environment and
 * /dev/dri, and Choose turns them into a decision with its reason, without touching the system
 * itself.
 */
#include "engine/platform/sdl/RendererChoice.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine::sdl {

RendererChoice::Machine RendererChoice::Probe() {
  Machine machine;
  const char* always = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  const char* gallium = std::getenv("GALLIUM_DRIVER");
  // Unset, empty and "0" all count as off, and only then is GALLIUM_DRIVER considered.
  if (always && *always && std::string(always) != "0") {
    machine.softwareDriverSetting = std::string("LIBGL_ALWAYS_SOFTWARE=") + always;
  } else if (gallium) {
    const std::string name = gallium;
    if (name == "llvmpipe" || name == "softpipe" || name == "swr")
      machine.softwareDriverSetting = "GALLIUM_DRIVER=" + name;
  }
  std::error_code error;
  // With the error code, a /dev/dri that cannot be opened gives an empty loop instead of an
  // exception, leaving graphicsDevice false.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    const std::string name = entry.path().filename().string();
    if ((name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) &&
        access(entry.path().c_str(), R_OK | W_OK) == 0) {
      machine.graphicsDevice = true;
      break;
    }
  }
  return machine;
}

RendererChoice RendererChoice::Choose(const std::string& requested, const Machine& machine) {
  // An explicit request outranks the probe; any other text falls through to detection.
  if (requested == "software") return {true, "asked for with --renderer"};
  if (requested == "accelerated") return {false, "asked for with --renderer"};
  if (!machine.softwareDriverSetting.empty())
    return {true, "the OpenGL driver draws in software (" + machine.softwareDriverSetting + ")"};
  if (!machine.graphicsDevice)
    return {true, "the OpenGL driver draws in software (no graphics device that can be opened in /dev/dri)"};
  return {false, "a graphics device is present"};
}

}  // namespace engine::sdl
