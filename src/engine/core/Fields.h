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
#include "engine/core/FieldRule.h"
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

// A field that cannot be read, with its place ("Seasons[0].name") and its problem apart, for callers
// that report them in their own form.
class FieldError : public TemplateError {
 public:
  FieldError(std::string entry, std::string problem);
  const std::string& Entry() const { return entry_; }
  const std::string& Problem() const { return problem_; }

 private:
  std::string entry_;
  std::string problem_;
};

// The one declaration of a class's authored fields: `void Author(Fields& f) { f("playBtn", playBtn); }`,
// with a FieldRule and a FieldCheck where a field needs them. A source is read once: walking the
// declaration converts the value of each field the source names into a FieldPlan (a name in the
// source that the declaration lacks is an error). Walking the declaration again with that plan sets
// the fields, matched by their place in the declaration, so copies of a template are bound without
// looking at the source or at names. A record read once (ReadRecord) is set as it is read, and a
// record is written (Write) in the order of its declaration.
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
  Fields& operator()(const char* name, T& value, FieldRule rule = FieldRule::Optional,
                     const FieldCheck<T>* check = nullptr) {
    if (written_) {
      (*written_)[name] = ToJson(value, name);
      return *this;
    }
    if (!source_) {
      if (next_ != end_ && next_->index == declared_++) Replay(name, value);
      return *this;
    }
    const auto index = declared_++;
    // Templates name few of the fields a class declares: once every key is bound, skip the lookups.
    const nlohmann::json* found = bound_ == sourceSize_ ? nullptr : Take(name);
    if (!found) {
      if (HasFlag(rule, FieldRule::Required) && !missing_) missing_ = name;
    } else if (!plan_) {
      ReadInto(*found, name, value, rule, check);
    } else if (auto read = Read<T>(*found, name, rule, check)) {
      plan_->entries.push_back({index, TypeTag<T>(), std::move(read)});
    }
    return *this;
  }

  // Whether the source names this key (bound or not).
  bool Has(const char* name) const;

  // After the declaration ran: every key of the source must be declared (or reserved), then every
  // required field named.
  void Finish() const;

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
    reading.Finish();
    Fields replaying(plan, nullptr);
    record.Author(replaying);
  }

  // Sets a record straight from a JSON object read once, without a plan: content read at start.
  // Throws FieldError for the first field that cannot be read or is refused.
  template <class T>
  static void ReadRecord(const nlohmann::json& source, T& record, std::string where) {
    if (!source.is_object()) FailAt(where, "", "must be an object");
    Fields reading(source, std::move(where));
    record.Author(reading);
    reading.Finish();
  }

  // The record's fields, every one, in the order of its declaration.
  template <class T>
  static nlohmann::ordered_json Write(const T& record) {
    nlohmann::ordered_json written = nlohmann::ordered_json::object();
    Fields writing(written);
    // Author takes the fields by reference to read them too; writing only looks at them.
    const_cast<T&>(record).Author(writing);
    return written;
  }

 private:
  template <class T>
  static constexpr bool kIsRecord = requires(T& t, Fields& f) {
    t.Author(f);
  };
  // Reading a record once (plan is null).
  Fields(const nlohmann::json& source, std::string where);
  explicit Fields(nlohmann::ordered_json& written) : plan_(nullptr), references_(nullptr), written_(&written) {}
  void Scan(const nlohmann::json& source, std::initializer_list<const char*> reserved);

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
  // Null when a check that does not refuse failed: the field keeps its value.
  template <class T>
  std::unique_ptr<FieldValue<T>> Read(const nlohmann::json& j, const std::string& field, FieldRule rule,
                                      const FieldCheck<T>* check) const;
  // The same, set straight into the field.
  template <class T>
  void ReadInto(const nlohmann::json& j, const std::string& field, T& value, FieldRule rule,
                const FieldCheck<T>* check) const;
  // A value that is neither a list, a record nor a reference, with its checks; false (logged) when
  // a check failed that does not refuse.
  template <class T>
  bool ReadPlain(const nlohmann::json& j, const std::string& field, T& value, FieldRule rule,
                 const FieldCheck<T>* check) const;
  // "where.field", or either alone when the other is empty.
  static std::string Join(const std::string& where, const std::string& field);
  static std::string OutOfRange(const EnumRange& range, int32_t value);
  // A failed check: refuses (throws) or logs and returns false.
  bool Rejected(FieldRule rule, const std::string& field, const std::string& problem) const;

  template <class T>
  nlohmann::ordered_json ToJson(const T& value, const char* name) const;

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
  static nlohmann::ordered_json Plain(bool v) { return v; }
  static nlohmann::ordered_json Plain(int32_t v) { return v; }
  static nlohmann::ordered_json Plain(float v) { return v; }
  static nlohmann::ordered_json Plain(const std::string& v) { return v; }
  static nlohmann::ordered_json Plain(const std::u16string& v) { return Utf16ToUtf8(v); }
  static nlohmann::ordered_json Plain(const Vector2& v) { return {v.x, v.y}; }
  static nlohmann::ordered_json Plain(const Vector3& v) { return {v.x, v.y, v.z}; }
  static nlohmann::ordered_json Plain(const Color& v) { return {v.r, v.g, v.b, v.a}; }
  static nlohmann::ordered_json Plain(const Sprite& v) { return v.name; }
  static nlohmann::ordered_json Plain(const AudioClip& v) { return v.name; }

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

  const nlohmann::json* source_ = nullptr;  // null when replaying or writing
  FieldPlan* plan_;                         // null when reading a record once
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
  const char* missing_ = nullptr;        // the first required field the source lacks
  // Writing.
  nlohmann::ordered_json* written_ = nullptr;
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
std::unique_ptr<FieldValue<T>> Fields::Read(const nlohmann::json& j, const std::string& field, FieldRule rule,
                                            const FieldCheck<T>* check) const {
  if constexpr (IsList<T>::value) {
    using Item = typename T::value_type;
    if (!j.is_array()) Fail(field, "must be an array");
    std::vector<std::unique_ptr<FieldValue<Item>>> items;
    items.reserve(j.size());
    bool references = false;
    for (size_t i = 0; i < j.size(); ++i) {
      items.push_back(Read<Item>(j[i], field + "[" + std::to_string(i) + "]", rule, nullptr));
      if (!items.back()) items.back() = std::make_unique<StoredValue<Item>>(Item{});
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
    if (!j.is_object()) Fail(field, "must be an object");
    auto record = std::make_unique<RecordValue<T>>();
    Fields reading(j, record->plan, references_, Join(where_, field));
    T declaration{};
    declaration.Author(reading);
    reading.Finish();
    return record;
  } else {
    T value{};
    if (!ReadPlain(j, field, value, rule, check)) return nullptr;
    return std::make_unique<StoredValue<T>>(std::move(value));
  }
}

template <class T>
void Fields::ReadInto(const nlohmann::json& j, const std::string& field, T& value, FieldRule rule,
                      const FieldCheck<T>* check) const {
  if constexpr (IsList<T>::value) {
    if (!j.is_array()) Fail(field, "must be an array");
    value.clear();
    value.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      ReadInto<typename T::value_type>(j[i], field + "[" + std::to_string(i) + "]", value[i], rule, nullptr);
  } else if constexpr (kIsReference<T>) {
    Fail(field, "references to objects are only allowed inside object templates");
  } else if constexpr (kIsRecord<T>) {
    if (!j.is_object()) Fail(field, "must be an object");
    Fields reading(j, Join(where_, field));
    value.Author(reading);
    reading.Finish();
  } else {
    T read{};
    if (ReadPlain(j, field, read, rule, check)) value = std::move(read);
  }
}

template <class T>
bool Fields::ReadPlain(const nlohmann::json& j, const std::string& field, T& value, FieldRule rule,
                       const FieldCheck<T>* check) const {
  if constexpr (std::is_enum_v<T>) {
    int32_t raw = 0;
    Convert(j, raw, field);
    if constexpr (requires { FieldRange(T{}); }) {
      constexpr EnumRange range = FieldRange(T{});
      if (raw < range.first || raw > range.last) return Rejected(rule, field, OutOfRange(range, raw));
    }
    value = static_cast<T>(raw);
  } else {
    Convert(j, value, field);
  }
  if (check && !check->accepts(value)) return Rejected(rule, field, std::string(check->problem) + ": " + j.dump());
  return true;
}

template <class T>
nlohmann::ordered_json Fields::ToJson(const T& value, const char* name) const {
  if constexpr (IsList<T>::value) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& item : value) list.push_back(ToJson(item, name));
    return list;
  } else if constexpr (kIsReference<T>) {
    FailAt("", name, "references to objects are not written");
  } else if constexpr (kIsRecord<T>) {
    return Write(value);
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<int32_t>(value);
  } else {
    return Plain(value);
  }
}

}  // namespace engine
