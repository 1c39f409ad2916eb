#pragma once
#include <memory>

namespace engine {

// A reference that reads empty once its object is destroyed: the live-object test.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* object) : object_(object) {  // NOLINT: implicit by design, like a plain pointer
    if (object_) token_ = object_->Token();
  }

  T* Get() const { return (object_ && !token_.expired()) ? object_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace engine
