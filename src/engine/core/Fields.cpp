/*
 * Reads a JSON object's keys for a class's declaration, converts each value, and reports what does
 * not fit. A constructor scans the source once. Then, as the declaration runs, each field looks up
 * its key through Take and has the value turned into its C++ type by a Convert overload. Finish
 * must come last, because only then do the bound count and the first missing required name tell
 * whether source and declaration agree. Values of the wrong form throw FieldError with the joined
 * place, while failed checks go through Rejected, which may only log.
 */
#include "engine/core/Fields.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
// The base class is initialised first, so the message copies both strings before they are moved
// into the members.
FieldError::FieldError(std::string entry, std::string problem)
    : TemplateError(entry + ": " + problem), entry_(std::move(entry)), problem_(std::move(problem)) {}

// The source must outlive this object, which keeps pointers into it. A key gives at most one plan
// entry, so reserving sourceSize_ entries is enough.
Fields::Fields(const nlohmann::json& source, FieldPlan& plan, ReferenceCollector* references, std::string where,
               std::initializer_list<const char*> reserved)
    : source_(&source), plan_(&plan), references_(references), where_(std::move(where)) {
  plan.where = where_;
  Scan(source, reserved);
  plan.entries.reserve(sourceSize_);
}

Fields::Fields(const nlohmann::json& source, std::string where)
    : source_(&source), plan_(nullptr), references_(nullptr), where_(std::move(where)) {
  Scan(source, {});
}

// Counts the keys the declaration has to bind. With "type" reserved, {"type", "a", "b"} gives
// sourceSize_ 2 but keyCount_ 3. A source that is not an object counts as having no keys, so every
// field is absent.
void Fields::Scan(const nlohmann::json& source, std::initializer_list<const char*> reserved) {
  if (!source.is_object()) return;
  auto isReserved = [&reserved](const std::string& key) {
    return std::any_of(reserved.begin(), reserved.end(), [&key](const char* r) { return key[0] == r[0] && key == r; });
  };
  // The size includes reserved keys, so keys_ cannot overflow.
  scanned_ = source.size() <= kMaxScannedKeys;
  for (auto it = source.begin(); it != source.end(); ++it) {
    const bool skip = isReserved(it.key());
    if (!skip) ++sourceSize_;
    // A reserved key starts out bound, so Take passes over it and Finish does not report it as
    // unknown.
    if (scanned_)
      keys_[keyCount_++] = {&it.key(), &it.value(), skip};
    else if (skip)
      boundNames_.push_back(it.key());
  }
}

const nlohmann::json* Fields::Take(const char* name) {
  if (scanned_) {
    for (size_t i = 0; i < keyCount_; ++i) {
      Key& key = keys_[i];
      if (!key.bound && (*key.name)[0] == name[0] && *key.name == name) {
        key.bound = true;
        // Once this reaches sourceSize_, operator() stops looking names up.
        ++bound_;
        return key.value;
      }
    }
    return nullptr;
  }
  auto it = source_->find(name);
  if (it == source_->end()) return nullptr;
  ++bound_;
  boundNames_.emplace_back(name);
  return &*it;
}

bool Fields::Has(const char* name) const { return source_ && source_->is_object() && source_->contains(name); }

void Fields::Finish() const {
  // Replaying and writing have no source to check.
  if (!source_) return;
  // Equal counts mean every key was bound, which spares the search. Unknown keys are reported
  // before missing fields, so a misspelled required name shows up as the misspelling.
  if (bound_ != sourceSize_ && scanned_) {
    for (size_t i = 0; i < keyCount_; ++i)
      if (!keys_[i].bound) Fail(*keys_[i].name, "unknown field");
  } else if (bound_ != sourceSize_) {
    for (const auto& [key, value] : source_->items())
      if (std::find(boundNames_.begin(), boundNames_.end(), key) == boundNames_.end()) Fail(key, "unknown field");
  }
  if (missing_) Fail(missing_, "is missing");
}

void Fields::Fail(const std::string& field, const std::string& problem) const { FailAt(where_, field, problem); }

void Fields::FailAt(const std::string& where, const std::string& field, const std::string& problem) {
  throw FieldError(Join(where, field), problem);
}

std::string Fields::Join(const std::string& where, const std::string& field) {
  if (where.empty()) return field;
  if (field.empty()) return where;
  return where + "." + field;
}

// For a range of 0 to 3 with kind "a tutorial kind", 7 gives "is not a tutorial kind (0 to 3): 7".
std::string Fields::OutOfRange(const EnumRange& range, int32_t value) {
  std::string text = "is not ";
  text += range.kind;
  text += " (" + std::to_string(range.first) + " to " + std::to_string(range.last) + "): " + std::to_string(value);
  return text;
}

// The false result travels back through ReadPlain, so a single field gets no plan entry or
// assignment. A list item gets a default value instead, keeping the later items in place.
bool Fields::Rejected(FieldRule rule, const std::string& field, const std::string& problem) const {
  if (HasFlag(rule, FieldRule::Refuse)) Fail(field, problem);
  Log::Error(Join(where_, field) + ": " + problem + "; the field keeps its value");
  return false;
}

void Fields::FailReplay(const char* name) const {
  // where_ is empty while replaying, so the place comes from the plan.
  FailAt(replayed_->where, name, "declared with another type than when the template was read");
}

void Fields::Convert(const nlohmann::json& j, bool& v, const std::string& field) const {
  if (!j.is_boolean()) Fail(field, "expected true or false");
  v = j.get<bool>();
}

// Enums are read through here too, before their range check. 2.0 is refused because the JSON
// library stores it as floating point, and 2147483648 is one past the upper limit.
void Fields::Convert(const nlohmann::json& j, int32_t& v, const std::string& field) const {
  if (!j.is_number_integer()) Fail(field, "must be a whole number");
  // Read as signed, a number beyond the signed range would wrap into it.
  const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= std::numeric_limits<int32_t>::max()
                                           : j.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                                 j.get<int64_t>() <= std::numeric_limits<int32_t>::max();
  if (!fits) Fail(field, "is out of range");
  v = static_cast<int32_t>(j.get<int64_t>());
}

void Fields::Convert(const nlohmann::json& j, float& v, const std::string& field) const {
  if (!j.is_number()) Fail(field, "expected a number");
  v = j.get<float>();
}

void Fields::Convert(const nlohmann::json& j, std::string& v, const std::string& field) const {
  if (!j.is_string()) Fail(field, "must be a string");
  v = j.get<std::string>();
}

void Fields::Convert(const nlohmann::json& j, std::u16string& v, const std::string& field) const {
  if (!j.is_string()) Fail(field, "must be a string");
  v = Utf8ToUtf16(j.get_ref<const std::string&>());
}

namespace {
// Reads [a, b, …] of exactly `count` numbers (or at least `minimum`).
bool ReadNumbers(const nlohmann::json& j, float* out, size_t minimum, size_t count) {
  // Slots beyond the array's length keep the caller's defaults. On failure some slots may already
  // be written, so callers must not use them.
  if (!j.is_array() || j.size() < minimum || j.size() > count) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void Fields::Convert(const nlohmann::json& j, Vector2& v, const std::string& field) const {
  float n[2] = {0, 0};
  if (!ReadNumbers(j, n, 2, 2)) Fail(field, "expected [x, y]");
  v = {n[0], n[1]};
}

void Fields::Convert(const nlohmann::json& j, Vector3& v, const std::string& field) const {
  float n[3] = {0, 0, 0};
  // Two numbers are enough: [1, 2] gives z = 0.
  if (!ReadNumbers(j, n, 2, 3)) Fail(field, "expected [x, y, z]");
  v = {n[0], n[1], n[2]};
}

void Fields::Convert(const nlohmann::json& j, Color& v, const std::string& field) const {
  // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
  if (j.is_string()) {
    const auto& text = j.get_ref<const std::string&>();
    if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
      float channels[4] = {1, 1, 1, 1};
      bool ok = true;
      // "#FF8000" has 7 characters, so c runs from 0 to 2 and gives 1, 128/255 (about 0.502) and
      // 0, with alpha left at 1. Nine characters add a fourth round for alpha.
      for (size_t c = 0; c * 2 + 1 < text.size(); ++c) {
        const int hi = HexDigit(text[1 + c * 2]), lo = HexDigit(text[2 + c * 2]);
        // The channel computed from a bad digit is never used, as ok sends the text to the failure
        // below.
        if (hi < 0 || lo < 0) ok = false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) {
        v = {channels[0], channels[1], channels[2], channels[3]};
        return;
      }
    }
    Fail(field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  }
  float n[4] = {1, 1, 1, 1};
  if (!ReadNumbers(j, n, 3, 4)) Fail(field, "expected a colour [r, g, b, a]");
  v = {n[0], n[1], n[2], n[3]};
}

void Fields::Convert(const nlohmann::json& j, Sprite& v, const std::string& field) const {
  // An explicit null clears the sprite, whereas leaving the key out keeps the field's value.
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) Fail(field, "expected a sprite name");
  v = {j.get<std::string>()};
}

void Fields::Convert(const nlohmann::json& j, AudioClip& v, const std::string& field) const {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) Fail(field, "expected a sound clip name");
  v = {j.get<std::string>()};
}

// ReferenceValue keeps the returned reference rather than a copy, so the collected entry must stay
// in place as long as the plan is replayed. isKind is null for plain object and transform
// pointers, which need no component test.
TemplateReference& Fields::CollectReference(const nlohmann::json& j, const std::string& field,
                                            TemplateReference::KindProbe isKind) const {
  if (!j.is_string()) Fail(field, "expected the path of an object");
  if (!references_) Fail(field, "references to objects are only allowed inside object templates");
  return references_->Collect(j.get<std::string>(), isKind, where_, field);
}

}  // namespace engine
