#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace ZintarEngine {

// Money text and lookups of names among strings and scene objects.
class StringHelper {
 public:
  // 1234567 -> "1,234,567"; fewer than four characters come back as they are; a minus sign stays
  // in front.
  static std::string MoneyFormat(int64_t value);
  static std::vector<std::string> GetStringNames(const std::vector<const engine::Component*>& objs);
  // The index of the first equal string, else -1.
  static int CheckExistName(const std::string& name, const std::vector<std::string>& lst);
  // The index of the first component whose object is named name, else -1.
  static int CheckExistName(const std::string& name, const std::vector<const engine::Component*>& lst);
  // The T component of the first object named name, else null.
  template <class T>
  static T* CheckExistName(const std::string& name, const std::vector<engine::SceneObject*>& objs) {
    for (engine::SceneObject* object : objs)
      if (object && object->Name() == name) return object->GetComponent<T>();
    return nullptr;
  }
};

}  // namespace ZintarEngine
