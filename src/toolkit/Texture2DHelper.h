#pragma once
#include <string_view>

namespace engine {
class Texture2D;
}

namespace ZintarEngine {

// Pictures kept in the preference store, as Base64 text of their PNG bytes.
class Texture2DHelper {
 public:
  // Stores tex under key; false (and logged) when it could not be encoded or written, and then an
  // unencodable picture leaves the key as it was.
  static bool Save(const engine::Texture2D& tex, std::string_view key);

  // Loads the picture under key into tex, replacing its pixels and size. A missing key leaves tex
  // unchanged and returns false; so does text that is not Base64 of a PNG, which is logged.
  static bool Load(engine::Texture2D& tex, std::string_view key);
};

}  // namespace ZintarEngine
