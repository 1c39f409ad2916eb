#pragma once
#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"

namespace engine {

// Builds the template at resourcePath as a new scene root and returns the T on its root object.
// Null (logged) when the template cannot be built or its root carries no T; nothing is left behind.
template <class T>
T* InstantiateWithComponent(const std::string& resourcePath, const char* componentName) {
  SceneObject* object = Templates::Instantiate(resourcePath, nullptr);
  if (!object) return nullptr;
  if (T* component = object->GetComponent<T>()) return component;
  Log::Error(resourcePath + " has no " + componentName + " on its root object");
  SceneObject::Destroy(object);
  return nullptr;
}

}  // namespace engine
