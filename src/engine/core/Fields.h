#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/assets/Sprite.h"
#include "engine/core/FieldPlan.h"
#include "engine/core/TemplateBuild.h"
#include "engine/core/TemplateReference.h"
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

// The one declaration of a class's authored fields: `void Author(Fields& f) { f("playBtn", playBtn); }`.
// A source is read once: walking the declaration converts the value of each field the source names
// into a FieldPlan (a name in the source that the declaration lacks is an error). Walking the
// declaration again with that plan sets the fields, matched by their place in the declaration, so
// copies of a template are bound without looking at the source or at names.
class Fields {
 public:
  // Reading. References to objects are collected by references (null outside object templates,
  // where a reference is an error). Reserved keys may stand in the source beside the fields (a
  // component's "type").
  Fields(const nlohmann::json& source, FieldPlan& plan, ReferenceCollector* references, std::string where,
         std::initializer_list<const char*> reserved = {});
  // Replaying plan; build receives the references (it may be null when the plan has none).
  Fields(const FieldPlan& plan, TemplateBuild* build)
      : plan_(nullptr),
        references_(nullptr),
        next_(plan.entries.data()),
        end_(plan.entries.data() + plan.entries.size()),
        replayed_(&plan),
        build_(build) {}
  Fields(const Fields&) = delete;
  Fields& operator=(const Fields&) = delete;

  template <class T>
  Fields& operator()(const char* name, T& value) {
    if (!source_) {
      if (next_ != end_ && next_->index == declared_++) Replay(name, value);
      return *this;
    }
    const auto index = declared_++;
    // Templates name few of the fields a class declares: once every key is bound, skip the lookups.
    if (bound_ == sourceSize_) return *this;
    if (const nlohmann::json* found = Take(name))
      plan_->entries.push_back({index, TypeTag<T>(), Read<T>(*found, name)});
    return *this;
  }

  // Whether the source names this key (bound or not).
  bool Has(const char* name) const;

  // After the declaration ran: every key of the source must be declared (or reserved).
  void CheckUnknown() const;

  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;
  [[noreturn]] static void FailAt(const std::string& where, const std::string& field, const std::string& problem);
  const std::string& Where() const { return where_; }

  // Binds a record of type T (a class with `void Author(Fields&)`) from a JSON object that holds no
  // references to objects.
  template <class T>
  static void BindRecord(const nlohmann::json& source, T& record, std::string where,
                         std::initializer_list<const char*> reserved = {}) {
    FieldPlan plan;
    Fields reading(source, plan, nullptr, std::move(where), reserved);
    record.Author(reading);
    reading.CheckUnknown();
    Fields replaying(plan, nullptr);
    record.Author(replaying);
  }

 private:
  template <class T>
  static constexpr bool kIsRecord = requires(T& t, Fields& f) {
    t.Author(f);
  };
  template <class T>
  struct IsList : std::false_type {};
  template <class T>
  struct IsList<std::vector<T>> : std::true_type {};
  // A pointer to an object, its transform or one of its components: a path inside the template.
  template <class T>
  static constexpr bool kIsReference = std::is_pointer_v<T> &&
                                       (std::is_same_v<T, SceneObject*> || std::is_same_v<T, Transform*> ||
                                        std::is_base_of_v<Component, std::remove_pointer_t<T>>);

  template <class T>
  static const void* TypeTag() {
    static const char tag = 0;
    return &tag;
  }

  template <class T>
  class StoredValue;
  template <class T>
  class ListValue;
  template <class T>
  class RecordValue;
  template <class T>
  class ReferenceValue;

  template <class T>
  void Replay(const char* name, T& value);

  // The value of one field, converted; fails with the field's name for a value of the wrong form.
  template <class T>
  std::unique_ptr<FieldValue<T>> Read(const nlohmann::json& j, const std::string& field) const;

  void Convert(const nlohmann::json& j, bool& v, const std::string& field) const;
  void Convert(const nlohmann::json& j, int32_t& v, const std::string& field) const;
  void Convert(const nlohmann::json& j, float& v, const std::string& field) const;
  void Convert(const nlohmann::json& j, std::string& v, const std::string& field) const;
  void Convert(const nlohmann::json& j, std::u16string& v, const std::string& field) const;
  void Convert(const nlohmann::json& j, Vector2& v, const std::string& field) const;
  void Convert(const nlohmann::json& j, Vector3& v, const std::string& field) const;
  void Convert(const nlohmann::json& j, Color& v, const std::string& field) const;
  void Convert(const nlohmann::json& j, Sprite& v, const std::string& field) const;
  void Convert(const nlohmann::json& j, AudioClip& v, const std::string& field) const;

  // A reference's path, checked, collected for resolving once the template is read.
  TemplateReference& CollectReference(const nlohmann::json& j, const std::string& field,
                                      TemplateReference::KindProbe isKind) const;
  [[noreturn]] void FailReplay(const char* name) const;
  // The source's value for a declared name, marking it bound; null when the source lacks it.
  const nlohmann::json* Take(const char* name);

  // The keys of a small source, looked up by a plain scan (cheaper than the JSON map for a few keys).
  struct Key {
    const std::string* name;
    const nlohmann::json* value;
    bool bound;
  };
  static constexpr size_t kMaxScannedKeys = 16;

  const nlohmann::json* source_ = nullptr;  // null when replaying
  FieldPlan* plan_;
  ReferenceCollector* references_;
  uint32_t declared_ = 0;  // fields declared so far
  // Replaying.
  const FieldPlan::Entry* next_ = nullptr;
  const FieldPlan::Entry* end_ = nullptr;
  const FieldPlan* replayed_ = nullptr;
  TemplateBuild* build_ = nullptr;
  // Reading.
  std::string where_;
  Key keys_[kMaxScannedKeys];
  size_t keyCount_ = 0;  // 0 with a larger source: then the JSON map is searched
  bool scanned_ = false;
  size_t sourceSize_ = 0;  // keys to bind: the source's keys less the reserved ones present
  size_t bound_ = 0;
  std::vector<std::string> boundNames_;  // only for sources too large to scan
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
class Fields::StoredValue final : public FieldValue<T> {
 public:
  explicit StoredValue(T value) : value_(std::move(value)) {}
  void Apply(T& target, TemplateBuild*) const override { target = value_; }
  bool HasReferences() const override { return false; }

 private:
  T value_;
};

// A list with references in it: each item is set in place once the list has its size.
template <class T>
class Fields::ListValue final : public FieldValue<std::vector<T>> {
 public:
  explicit ListValue(std::vector<std::unique_ptr<FieldValue<T>>> items) : items_(std::move(items)) {}
  void Apply(std::vector<T>& target, TemplateBuild* build) const override {
    target.clear();
    target.resize(items_.size());  // sized once, so the slots handed to the build stay valid
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->Apply(target[i], build);
  }
  bool HasReferences() const override { return true; }

 private:
  std::vector<std::unique_ptr<FieldValue<T>>> items_;
};

// A record: only the fields its source names are set, the others keep their values.
template <class T>
class Fields::RecordValue final : public FieldValue<T> {
 public:
  FieldPlan plan;
  void Apply(T& target, TemplateBuild* build) const override {
    Fields replaying(plan, build);
    target.Author(replaying);
  }
  bool HasReferences() const override { return plan.HasReferences(); }
};

template <class T>
class Fields::ReferenceValue final : public FieldValue<T> {
 public:
  explicit ReferenceValue(const TemplateReference& reference) : reference_(reference) {}
  void Apply(T& target, TemplateBuild* build) const override {
    target = nullptr;
    build->Pend(reference_, &target, &Assign);
  }
  bool HasReferences() const override { return true; }

 private:
  static void Assign(void* slot, SceneObject& object, Component* component, const TemplateReference& reference) {
    T& target = *static_cast<T*>(slot);
    if constexpr (std::is_same_v<T, SceneObject*>) {
      target = &object;
    } else if constexpr (std::is_same_v<T, Transform*>) {
      target = &object.GetTransform();
    } else {
      using Kind = std::remove_pointer_t<T>;
      target = component ? static_cast<Kind*>(component) : object.GetComponent<Kind>();
      if (!target) throw TemplateError(reference.missingComponent);
    }
  }
  const TemplateReference& reference_;
};

template <class T>
void Fields::Replay(const char* name, T& value) {
  if (next_->type != TypeTag<T>()) FailReplay(name);
  static_cast<const FieldValue<T>&>(*next_->value).Apply(value, build_);
  ++next_;
}

template <class T>
std::unique_ptr<FieldValue<T>> Fields::Read(const nlohmann::json& j, const std::string& field) const {
  if constexpr (IsList<T>::value) {
    using Item = typename T::value_type;
    if (!j.is_array()) Fail(field, "expected an array");
    std::vector<std::unique_ptr<FieldValue<Item>>> items;
    items.reserve(j.size());
    bool references = false;
    for (size_t i = 0; i < j.size(); ++i) {
      items.push_back(Read<Item>(j[i], field + "[" + std::to_string(i) + "]"));
      references = references || items.back()->HasReferences();
    }
    if (references) return std::make_unique<ListValue<Item>>(std::move(items));
    // Nothing to resolve: the finished list is copied whole.
    T list(items.size());
    for (size_t i = 0; i < items.size(); ++i) items[i]->Apply(list[i], nullptr);
    return std::make_unique<StoredValue<T>>(std::move(list));
  } else if constexpr (kIsReference<T>) {
    using Kind = std::remove_pointer_t<T>;
    if (j.is_null()) return std::make_unique<StoredValue<T>>(nullptr);
    TemplateReference::KindProbe isKind = nullptr;
    if constexpr (std::is_base_of_v<Component, Kind>)
      isKind = [](const Component& c) { return dynamic_cast<const Kind*>(&c) != nullptr; };
    return std::make_unique<ReferenceValue<T>>(CollectReference(j, field, isKind));
  } else if constexpr (kIsRecord<T>) {
    if (!j.is_object()) Fail(field, "expected an object");
    auto record = std::make_unique<RecordValue<T>>();
    Fields reading(j, record->plan, references_, where_ + "." + field);
    T declaration{};
    declaration.Author(reading);
    reading.CheckUnknown();
    return record;
  } else if constexpr (std::is_enum_v<T>) {
    int32_t raw = 0;
    Convert(j, raw, field);
    return std::make_unique<StoredValue<T>>(static_cast<T>(raw));
  } else {
    T value{};
    Convert(j, value, field);
    return std::make_unique<StoredValue<T>>(std::move(value));
  }
}

}  // namespace engine
