#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TemplateBuild;

class FieldValueBase {
 public:
  virtual ~FieldValueBase() = default;
  // Whether applying it leaves references to resolve once the whole tree is built.
  virtual bool HasReferences() const = 0;
};

// A field's value as read from a source once: applying it sets a field of type T without reading
// the source again. References are handed to the build, which resolves them when the tree is whole.
template <class T>
class FieldValue : public FieldValueBase {
 public:
  virtual void Apply(T& target, TemplateBuild* build) const = 0;
};

// The fields a source named, in the order of the declaration (see Fields), with their values.
struct FieldPlan {
  struct Entry {
    uint32_t index;    // the place of the field in the declaration
    const void* type;  // identifies T, to catch a declaration that changed between reading and replaying
    std::unique_ptr<FieldValueBase> value;
  };
  std::vector<Entry> entries;
  std::string where;  // for messages

  bool HasReferences() const {
    for (const Entry& entry : entries)
      if (entry.value->HasReferences()) return true;
    return false;
  }
};

}  // namespace engine
