#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

// A private X server for tests that need a window: Xvfb picks a free display number itself and
// reports it through a pipe. DISPLAY and SDL's video driver point at it while it lives. It must not
// reset when its last client leaves, or the next window would find no server for a moment. Windows
// draw with SDL's software renderer straight to the X server, so no GL driver takes part.
class XvfbDisplay {
 public:
  XvfbDisplay() {
    int report[2];
    if (pipe(report) != 0) return;
    const std::string fd = std::to_string(report[1]);
    pid_ = fork();
    if (pid_ == 0) {
      close(report[0]);
      const int devnull = open("/dev/null", O_WRONLY);
      if (devnull >= 0) {
        dup2(devnull, STDERR_FILENO);
        dup2(devnull, STDOUT_FILENO);
      }
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x2048x24", "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(report[1]);
    std::string number;
    pollfd wait{report[0], POLLIN, 0};
    char c = 0;
    while (pid_ > 0 && poll(&wait, 1, 10000) > 0 && read(report[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    close(report[0]);
    if (number.empty()) {
      Stop();
      return;
    }
    display_ = ":" + number;
    if (const char* previous = std::getenv("DISPLAY")) previousDisplay_ = previous;
    setenv("DISPLAY", display_->c_str(), 1);
    for (const auto& [name, value] : kVideoSettings) setenv(name, value, 1);
  }

  ~XvfbDisplay() {
    if (display_) {
      if (previousDisplay_) {
        setenv("DISPLAY", previousDisplay_->c_str(), 1);
      } else {
        unsetenv("DISPLAY");
      }
      for (const auto& [name, value] : kVideoSettings) unsetenv(name);
    }
    Stop();
  }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // The display's name (":N"), or none when Xvfb could not be started.
  const std::optional<std::string>& Display() const { return display_; }

 private:
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  static constexpr std::pair<const char*, const char*> kVideoSettings[] = {
      {"SDL_VIDEODRIVER", "x11"}, {"SDL_RENDER_DRIVER", "software"}, {"SDL_FRAMEBUFFER_ACCELERATION", "0"}};

  pid_t pid_ = -1;
  std::optional<std::string> display_;
  std::optional<std::string> previousDisplay_;
};
