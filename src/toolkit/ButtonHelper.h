#pragma once
#include <functional>
#include <vector>

namespace engine {
class Button;
}

namespace ZintarEngine {

// Wiring of a button's click.
class ButtonHelper {
 public:
  // Removes every listener, then adds action (or each of actions, in order).
  static void SetListener(engine::Button& button, std::function<void()> action);
  static void SetListener(engine::Button& button, const std::vector<std::function<void()>>& actions);
  // Adds each of actions, in order, keeping the listeners there are.
  static void AddListener(engine::Button& button, const std::vector<std::function<void()>>& actions);
};

}  // namespace ZintarEngine
