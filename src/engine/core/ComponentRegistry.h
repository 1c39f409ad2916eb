#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Component;

// Component types by the names that object templates use for them.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  static bool Add(const char* name) {
    Add(name, typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    return true;
  }
  static void Add(std::string name, std::type_index type, Factory factory);
  // Null when no type has that name.
  static std::unique_ptr<Component> Create(std::string_view name);
  // The factory of a type by name, null when none; it stays valid for the whole run.
  static const Factory* Find(std::string_view name);
  static bool Has(std::string_view name);
  static std::string NameOf(const Component& component);
};

}  // namespace engine

#define TAVRO_CONCAT_INNER(a, b) a##b
#define TAVRO_CONCAT(a, b) TAVRO_CONCAT_INNER(a, b)
// In the component's source file, inside its namespace: TAVRO_COMPONENT(Image);
#define TAVRO_COMPONENT(Type)                                                   \
  [[maybe_unused]] static const bool TAVRO_CONCAT(tavroRegistered_, __LINE__) = \
      ::engine::ComponentRegistry::Add<Type>(#Type)
