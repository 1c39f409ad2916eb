#pragma once
#include <string>
#include <string_view>

namespace engine {

// A sprite is addressed by its asset name: "ui/coin" is assets/Sprites/ui/coin.png. A name that starts
// with CachePrefix names a picture the game wrote to its cache folder ("cache:shared img" is
// <cache>/shared img.png); such a picture may be rewritten, and is drawn as it is on disk.
// The backend loads the pixels when it first draws it; game code only passes the handle around.
struct Sprite {
  static constexpr std::string_view CachePrefix = "cache:";

  std::string name;

  bool IsEmpty() const { return name.empty(); }
  bool InCache() const { return name.starts_with(CachePrefix); }
  // The name after the cache prefix, or the whole name.
  std::string_view Path() const {
    return InCache() ? std::string_view(name).substr(CachePrefix.size()) : std::string_view(name);
  }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine
