/*
 * Starts the desktop's opener as a child process and follows it up later. Open checks the target,
 * forks, and learns through a pipe whether the program could be started; a started child goes into
 * a list. ReportFinished goes through that list without blocking, logs failures and reaps the
 * ended children, which would stay as zombies if it were not called. The list and the program path
 * have no lock, so calls must not overlap between threads.
 */
#include "engine/platform/sdl/SystemOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace engine::sdl {
namespace {

// Written in lower case, because the scheme is lowered before it is compared.
constexpr std::string_view kOpenableSchemes[] = {"http", "https", "mailto", "bazaar", "market", "myket"};

std::filesystem::path& Program() {
  static std::filesystem::path program;
  return program;
}

// An opener still running, with what it was asked to open.
struct Running {
  pid_t pid;
  std::string target;
};
std::vector<Running>& StillRunning() {
  static std::vector<Running> running;
  return running;
}

// What xdg-open's exit statuses mean.
std::string ExitReason(int status) {
  switch (status) {
    case 1:
      return "it was called wrongly";
    case 2:
      return "the file does not exist";
    case 3:
      return "no program to open it is installed";
    case 4:
      return "the program that should open it failed";
    default:
      return "it ended with status " + std::to_string(status);
  }
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  // The character is taken as unsigned because tolower is undefined for negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool IsExistingFileOrFolder(std::string_view target) {
  std::filesystem::path path(target);
  std::error_code error;
  // An absolute path starts with "/", so the opener cannot read it as an option. The error_code
  // overloads make an unreadable path count as absent instead of throwing.
  return path.is_absolute() &&
         (std::filesystem::is_regular_file(path, error) || std::filesystem::is_directory(path, error));
}

}  // namespace

bool SystemOpener::IsOpenableUrl(std::string_view target) {
  const size_t colon = target.find(':');
  // Both sides of the colon need text: "mailto:" alone and ":name" are refused.
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == target.size()) return false;
  const std::string scheme = LowerCase(target.substr(0, colon));
  if (std::find(std::begin(kOpenableSchemes), std::end(kOpenableSchemes), scheme) == std::end(kOpenableSchemes))
    return false;
  // An address has no spaces or control characters; text that has them is not one.
  return std::none_of(target.begin(), target.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

void SystemOpener::SetProgram(std::filesystem::path program) { Program() = std::move(program); }

bool SystemOpener::Open(std::string_view target) {
  if (!IsOpenableUrl(target) && !IsExistingFileOrFolder(target)) {
    Log::Warning("not opening \"" + std::string(target) +
                 "\": it is neither a web address nor an existing file or folder");
    return false;
  }
  const std::string program = Program().empty() ? std::string("xdg-open") : Program().string();
  const std::string argument(target);
  // Everything the child needs is prepared before the fork.
  char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};

  // The exec failure, if any, comes back through a pipe that a successful exec closes.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    Log::Error("cannot open \"" + argument + "\": the system opener cannot be started: " + std::strerror(errno));
    return false;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    // Returns only on failure. A program name without a slash is looked up in PATH.
    execvp(argv[0], argv);
    const int failure = errno;
    (void)!write(report[1], &failure, sizeof failure);
    // Ends the child without running the exit handlers or flushing the stream buffers it copied
    // from the parent.
    _exit(127);
  }
  // The parent's copy of the write end must go, or the read below would never see the end of the
  // pipe.
  close(report[1]);
  int failure = 0;
  ssize_t got = -1;
  if (child > 0) {
    // Waits for the exec, not for the opener to finish: no bytes means the exec closed the pipe
    // and succeeded, while bytes carry the child's errno. A read broken off by a signal is
    // repeated.
    while ((got = read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {}
    // After a failed exec the child is about to exit, so it is reaped here and never listed.
    if (got > 0)
      while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
    else
      StillRunning().push_back({child, argument});
  } else {
    // Saved at once, since the close below may change errno.
    failure = errno;
  }
  close(report[0]);
  if (child < 0 || got > 0) {
    Log::Error("cannot open \"" + argument + "\": " + program + " cannot be started: " + std::strerror(failure) +
               (Program().empty() ? " (it comes with xdg-utils)" : ""));
    return false;
  }
  return true;
}

void SystemOpener::ReportFinished() {
  std::vector<Running>& running = StillRunning();
  std::erase_if(running, [](const Running& opener) {
    int status = 0;
    // Asks for this process only, so other children of the program are left alone. Zero means it
    // is still running and stays listed.
    const pid_t ended = waitpid(opener.pid, &status, WNOHANG);
    if (ended == 0) return false;
    if (ended == opener.pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
      Log::Warning("\"" + opener.target + "\" was not opened: " + ExitReason(WEXITSTATUS(status)));
    else if (ended == opener.pid && WIFSIGNALED(status))
      Log::Warning("\"" + opener.target + "\" was not opened: the opener was stopped by signal " +
                   std::to_string(WTERMSIG(status)));
    return true;  // ended, or no longer ours to wait for
  });
}

}  // namespace engine::sdl
