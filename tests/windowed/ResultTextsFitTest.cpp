#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "engine/platform/sdl/TextRasterizer.h"
#include "support/GameScenario.h"
#include "support/LabelOverflow.h"

using namespace TavroWordGame;

namespace {

// The result's texts made while the game runs fit their rectangles as the authored ones do: the end of
// the season with the longest name, and the end of the game with the player's totals.
class ResultTextsFit : public GameScenario {
 protected:
  void ExpectTheResultFits() {
    ASSERT_TRUE(PointerDriver::IsShown(BoxPath()));
    engine::sdl::TextRasterizer text;
    std::vector<Overflow> overflows;
    CollectOverflows(*PointerDriver::Find("Canvas/Pages/ResultScreen"), text, overflows);
    for (const Overflow& o : overflows) ADD_FAILURE() << Describe(o);
  }
  static std::vector<SeasonGameClass> ShippedSeasons() {
    auto seasons = ContentLoader::LoadSeasons(ContentLoader::DefaultContentDir() / ContentLoader::SeasonsFileName);
    EXPECT_TRUE(seasons.Ok()) << seasons.Error().Describe();
    return seasons.Ok() ? seasons.Value() : std::vector<SeasonGameClass>{};
  }
  std::string box;
  std::string BoxPath() const { return "Canvas/Pages/ResultScreen/Content/Panel/" + box; }
};

TEST_F(ResultTextsFit, TheEndOfTheSeasonWithTheLongestName) {
  const std::vector<SeasonGameClass> seasons = ShippedSeasons();
  ASSERT_GE(seasons.size(), 2u);
  size_t longest = 0;
  for (size_t s = 0; s + 1 < seasons.size(); ++s)
    if (seasons[s].name.size() > seasons[longest].name.size()) longest = s;
  StartAt(static_cast<int32_t>(longest), static_cast<int32_t>(seasons[longest].Levels.size()) - 1);
  Start();
  FinishCurrentLevel();
  box = "Season";
  ExpectTheResultFits();
}

TEST_F(ResultTextsFit, TheEndOfTheGame) {
  const std::vector<SeasonGameClass> seasons = ShippedSeasons();
  ASSERT_FALSE(seasons.empty());
  const auto last = static_cast<int32_t>(seasons.size()) - 1;
  const auto lastLevel = static_cast<int32_t>(seasons.back().Levels.size()) - 1;
  StartAt(last, lastLevel);
  Start();
  // A rich player: more digits than a new one has.
  Database().CurrencyProfile.Coin.AddValue(987654321 - Coins());
  FinishCurrentLevel();
  box = "Finale";
  ExpectTheResultFits();
}

}  // namespace
