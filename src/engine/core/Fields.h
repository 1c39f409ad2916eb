#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Utf.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Component;
class SceneObject;
class Transform;

// A template that cannot be built: the message names the file, the object and the field.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where references are resolved once the whole tree of a template is built.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  // Finds an object by its path inside the template; null when missing.
  virtual SceneObject* FindInTemplate(const std::string& path) const = 0;
  virtual void Defer(std::function<void()> resolve) = 0;
};

// The one declaration of a class's authored fields: `void Author(Fields& f) { f("playBtn", playBtn); }`.
// Reading a template walks the declaration and binds each field the template names; a name in the
// template that the declaration lacks is an error.
class Fields {
 public:
  // Reserved keys may stand in the source beside the fields (a component's "type").
  Fields(const nlohmann::json& source, ReferenceResolver* resolver, std::string where,
         std::initializer_list<const char*> reserved = {});

  template <class T>
  Fields& operator()(const char* name, T& value) {
    // Templates name few of the fields a class declares: once every key is bound, skip the lookups.
    if (bound_ == sourceSize_) return *this;
    if (const nlohmann::json* found = Take(name)) Read(*found, value, name);
    return *this;
  }

  // Whether the source names this key (bound or not).
  bool Has(const char* name) const;

  // After the declaration ran: every key of the source must be declared (or reserved).
  void CheckUnknown() const;

  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;
  [[noreturn]] static void FailAt(const std::string& where, const std::string& field, const std::string& problem);
  const std::string& Where() const { return where_; }

  // Binds a record of type T (a class with `void Author(Fields&)`) from a JSON object.
  template <class T>
  static void BindRecord(const nlohmann::json& source, T& record, ReferenceResolver* resolver, std::string where) {
    Fields fields(source, resolver, std::move(where));
    record.Author(fields);
    fields.CheckUnknown();
  }

 private:
  template <class T>
  static constexpr bool kIsRecord = requires(T& t, Fields& f) {
    t.Author(f);
  };

  void Read(const nlohmann::json& j, bool& v, const std::string& field) const;
  void Read(const nlohmann::json& j, int32_t& v, const std::string& field) const;
  void Read(const nlohmann::json& j, float& v, const std::string& field) const;
  void Read(const nlohmann::json& j, std::string& v, const std::string& field) const;
  void Read(const nlohmann::json& j, std::u16string& v, const std::string& field) const;
  void Read(const nlohmann::json& j, Vector2& v, const std::string& field) const;
  void Read(const nlohmann::json& j, Vector3& v, const std::string& field) const;
  void Read(const nlohmann::json& j, Color& v, const std::string& field) const;
  void Read(const nlohmann::json& j, Sprite& v, const std::string& field) const;
  void Read(const nlohmann::json& j, AudioClip& v, const std::string& field) const;
  void Read(const nlohmann::json& j, SceneObject*& v, const std::string& field) const;
  void Read(const nlohmann::json& j, Transform*& v, const std::string& field) const;

  template <class E>
  requires std::is_enum_v<E>
  void Read(const nlohmann::json& j, E& v, const std::string& field) const {
    int32_t raw = 0;
    Read(j, raw, field);
    v = static_cast<E>(raw);
  }

  template <class T>
  void Read(const nlohmann::json& j, std::vector<T>& v, const std::string& field) const {
    if (!j.is_array()) Fail(field, "expected an array");
    v.clear();
    v.resize(j.size());  // sized once, so deferred references into elements stay valid
    for (size_t i = 0; i < j.size(); ++i) Read(j[i], v[i], field + "[" + std::to_string(i) + "]");
  }

  template <class T>
  requires kIsRecord<T>
  void Read(const nlohmann::json& j, T& record, const std::string& field) const {
    if (!j.is_object()) Fail(field, "expected an object");
    BindRecord(j, record, resolver_, where_ + "." + field);
  }

  // A reference to a component: the path of its object inside the template; null for none.
  template <class T>
  requires std::is_base_of_v<Component, T>
  void Read(const nlohmann::json& j, T*& v, const std::string& field) const {
    v = nullptr;
    DeferObject(
        j, field,
        [slot = &v, where = where_, field, path = j.is_string() ? j.get<std::string>() : ""](SceneObject* object) {
          T* component = FindComponentOn<T>(object);
          if (!component) FailAt(where, field, "the object at \"" + path + "\" has no component of the field's type");
          *slot = component;
        });
  }

  template <class T>
  static T* FindComponentOn(SceneObject* object);

  void RequireResolver(const std::string& field) const;
  // Resolves a path once the whole template is built and hands the object to assign.
  void DeferObject(const nlohmann::json& j, const std::string& field, std::function<void(SceneObject*)> assign) const;
  // The source's value for a declared name, marking it bound; null when the source lacks it.
  const nlohmann::json* Take(const char* name);

  // The keys of a small source, looked up by a plain scan (cheaper than the JSON map for a few keys).
  struct Key {
    const std::string* name;
    const nlohmann::json* value;
    bool bound;
  };
  static constexpr size_t kMaxScannedKeys = 16;

  const nlohmann::json& source_;
  ReferenceResolver* resolver_;
  std::string where_;
  Key keys_[kMaxScannedKeys];
  size_t keyCount_ = 0;  // 0 with a larger source: then the JSON map is searched
  bool scanned_ = false;
  size_t sourceSize_ = 0;  // keys to bind: the source's keys less the reserved ones present
  size_t bound_ = 0;
  std::vector<std::string> boundNames_;  // only for sources too large to scan
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
T* Fields::FindComponentOn(SceneObject* object) {
  return object->GetComponent<T>();
}
}  // namespace engine
