/*
 * Keeps two maps that Add fills together: name to factory, for building components, and C++ type
 * to name, for messages.
 */
#include "engine/core/ComponentRegistry.h"

#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {
namespace {
struct Registry {
  std::unordered_map<std::string, ComponentRegistry::Factory> factories;
  std::unordered_map<std::type_index, std::string> names;
};
// Filled from static initialisers, so it must exist before any of them runs.
Registry& Instance() {
  static Registry registry;
  return registry;
}
}  // namespace

void ComponentRegistry::Add(std::string name, std::type_index type, Factory factory) {
  // The name is copied here first because the next statement moves it away. Adding a name again
  // replaces its factory.
  Instance().names[type] = name;
  Instance().factories[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  const Factory* factory = Find(name);
  return factory ? (*factory)() : nullptr;
}

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view name) {
  const auto& factories = Instance().factories;
  auto it = factories.find(std::string(name));
  // An unordered_map keeps its elements in place when it grows, so this pointer outlives later
  // calls to Add.
  return it == factories.end() ? nullptr : &it->second;
}

bool ComponentRegistry::Has(std::string_view name) { return Instance().factories.contains(std::string(name)); }

std::string ComponentRegistry::NameOf(const Component& component) {
  const auto& names = Instance().names;
  // typeid on a polymorphic reference gives the object's most derived type, which is the key Add
  // stored.
  auto it = names.find(typeid(component));
  return it == names.end() ? std::string(typeid(component).name()) : it->second;
}

}  // namespace engine
