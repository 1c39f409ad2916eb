#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace ZintarEngine {

// Depth-first searches below a transform: children in order, each child before its own children;
// the starting transform itself is never tested.
class FindHelper {
 public:
  static engine::Transform* FindChild(const engine::Transform& t, std::string_view targetName);

  template <class T>
  static T* FindChild(const engine::Transform& t) {
    for (size_t i = 0; i < t.ChildCount(); ++i) {
      engine::Transform* child = t.Child(i);
      if (T* found = child->Owner().GetComponent<T>()) return found;
      if (T* below = FindChild<T>(*child)) return below;
    }
    return nullptr;
  }

  // Null (nullopt) when t has no children; else every T of all descendants, in search order.
  template <class T>
  static std::optional<std::vector<T*>> FindChilds(const engine::Transform& t) {
    if (t.ChildCount() == 0) return std::nullopt;
    std::vector<T*> found;
    Collect(t, found);
    return found;
  }

 private:
  template <class T>
  static void Collect(const engine::Transform& t, std::vector<T*>& found) {
    for (size_t i = 0; i < t.ChildCount(); ++i) {
      engine::Transform* child = t.Child(i);
      if (T* component = child->Owner().GetComponent<T>()) found.push_back(component);
      Collect(*child, found);
    }
  }
};

}  // namespace ZintarEngine
