#include "content/SeasonGameClass.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Fields.h"

namespace TavroWordGame {
namespace {

using engine::FieldRule;

// A sprite is an asset name below the sprites folder: relative, no way out of it.
bool IsSafeAssetName(const engine::Sprite& sprite) {
  const std::string_view name = sprite.name;
  if (name.empty()) return true;
  if (name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  if (name.find(':') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

// An asset outside the assets folder is refused, never looked up.
constexpr engine::FieldCheck<engine::Sprite> kSafeAsset{&IsSafeAssetName, "is not a relative asset name"};

}  // namespace

void SeasonGameClass::AssetsClass::Author(engine::Fields& f) {
  f("deckSpr", deckSpr, FieldRule::Refuse, &kSafeAsset)("answerBGSpr", answerBGSpr, FieldRule::Refuse, &kSafeAsset);
}

void SeasonGameClass::Author(engine::Fields& f) {
  f("name", name, FieldRule::Required)("icon", icon, FieldRule::Refuse, &kSafeAsset)("rewardCoin", rewardCoin)(
      "Assets", Assets)("Levels", Levels, FieldRule::Required);
}

}  // namespace TavroWordGame
