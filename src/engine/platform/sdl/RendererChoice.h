#pragma once
#include <string>

namespace engine::sdl {

// Which renderer the window draws with, and why (for the log). OpenGL on a driver that draws in
// software costs far more than SDL's own software renderer: tens of milliseconds to start, several
// times longer a frame and over a hundred megabytes. So the software renderer is chosen where the
// driver is a software one, and the accelerated one where there is a graphics device.
struct RendererChoice {
  bool software = false;
  std::string reason;

  // What the machine offers, as read by Probe; a parameter so that the rules can be tested.
  struct Machine {
    std::string softwareDriverSetting;  // LIBGL_ALWAYS_SOFTWARE, or a software GALLIUM_DRIVER
    bool graphicsDevice = false;        // a render node or card under /dev/dri that can be opened
  };
  static Machine Probe();

  // requested: "software", "accelerated" or "auto".
  static RendererChoice Choose(const std::string& requested, const Machine& machine);
};

}  // namespace engine::sdl
