#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Raised when stored bytes or text cannot be decoded: malformed, truncated or hostile input.
class SerializationError : public std::runtime_error {
 public:
  explicit SerializationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
