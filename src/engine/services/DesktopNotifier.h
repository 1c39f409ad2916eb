#pragma once
#include <optional>
#include <string>

namespace engine {

// Shows notifications on the desktop, outside the game's window. Show never waits: the desktop's
// notification service is asked on a thread of the notifier's own, and what went wrong is read back
// on the main thread with TakeProblem.
class DesktopNotifier {
 public:
  virtual ~DesktopNotifier() = default;
  virtual void Show(const std::string& title, const std::string& body) = 0;
  // The next problem the notifier met (no service, a refused notification), once each.
  virtual std::optional<std::string> TakeProblem() = 0;
};

}  // namespace engine
