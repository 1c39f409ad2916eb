#pragma once
#include <utility>
#include <variant>

#include "content/ContentError.h"

namespace TavroWordGame {

// Either the loaded content or the error that stopped loading it.
template <typename T>
class ContentResult {
 public:
  ContentResult(T value) : state(std::move(value)) {}             // NOLINT: implicit on purpose
  ContentResult(ContentError error) : state(std::move(error)) {}  // NOLINT

  bool Ok() const { return std::holds_alternative<T>(state); }
  T& Value() { return std::get<T>(state); }
  const T& Value() const { return std::get<T>(state); }
  const ContentError& Error() const { return std::get<ContentError>(state); }

 private:
  std::variant<T, ContentError> state;
};

}  // namespace TavroWordGame
