#pragma once
#include <memory>

namespace engine {

// Base of scene objects and components: carries the token that weak references watch.
// Destroying an object drops the token at once, so every WeakRef to it reads empty from then on,
// while the memory itself is released safely at the end of the frame.
class Object {
 public:
  Object() = default;
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  bool IsAlive() const { return alive_; }
  // Made on first use: most objects are never watched.
  std::weak_ptr<char> Token() const {
    if (alive_ && !token_) token_ = std::make_shared<char>(0);
    return token_;
  }

 protected:
  void DropToken() {
    alive_ = false;
    token_.reset();
  }

 private:
  bool alive_ = true;
  mutable std::shared_ptr<char> token_;
};

}  // namespace engine
