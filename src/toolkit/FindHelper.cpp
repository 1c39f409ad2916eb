/*
 * The first match ends the recursive walk, so a grandchild under the first child wins over a
 * second child of the same name.
 */
#include "toolkit/FindHelper.h"

namespace ZintarEngine {

engine::Transform* FindHelper::FindChild(const engine::Transform& t, std::string_view targetName) {
  for (size_t i = 0; i < t.ChildCount(); ++i) {
    engine::Transform* child = t.Child(i);
    if (child->Owner().Name() == targetName) return child;
    if (engine::Transform* below = FindChild(*child, targetName)) return below;
  }
  return nullptr;
}

}  // namespace ZintarEngine
