#pragma once
#include <filesystem>
#include <string_view>

namespace engine::sdl {

// Hands a web address or a file to the desktop's opener (xdg-open). The target travels as one
// argument of a direct exec, never through a shell, and only plain web/store addresses and existing
// files are passed on, so no authored text can become an option or a command.
class SystemOpener {
 public:
  // False (and logged) when the target is refused or the opener cannot be started. The opener runs
  // on its own; ReportFinished says later whether it managed.
  static bool Open(std::string_view target);
  // Logs each opener that has ended without opening its target (xdg-open's status says why) and
  // reaps those that ended. Cheap: called once a frame.
  static void ReportFinished();

  static bool IsOpenableUrl(std::string_view target);

  // Another opener program (tests); an empty path restores xdg-open.
  static void SetProgram(std::filesystem::path program);
};

}  // namespace engine::sdl
