/*
 * Replaces or extends the click listeners of a button, with the list form of SetListener built on
 * AddListener.
 */
#include "toolkit/ButtonHelper.h"

#include "engine/ui/Button.h"

namespace ZintarEngine {

void ButtonHelper::SetListener(engine::Button& button, std::function<void()> action) {
  button.onClick.RemoveAllListeners();
  button.onClick.AddListener(std::move(action));
}

void ButtonHelper::SetListener(engine::Button& button, const std::vector<std::function<void()>>& actions) {
  // Clearing comes first, so an empty list leaves the button without any listener.
  button.onClick.RemoveAllListeners();
  AddListener(button, actions);
}

void ButtonHelper::AddListener(engine::Button& button, const std::vector<std::function<void()>>& actions) {
  for (const auto& action : actions) button.onClick.AddListener(action);
}

}  // namespace ZintarEngine
