#include "authoring/ContentWriter.h"

#include <nlohmann/json.hpp>

#include "content/ContentKeys.h"
#include "engine/core/Utf.h"

namespace TavroWordGame {
namespace {

using nlohmann::ordered_json;
namespace Keys = ContentKeys;

ordered_json LevelToJson(const LevelDataClass& level) {
  ordered_json answers = ordered_json::array();
  for (const std::u16string& answer : level.answers) answers.push_back(engine::Utf16ToUtf8(answer));
  return ordered_json{
      {Keys::LevelName, engine::Utf16ToUtf8(level.name)},
      {Keys::LevelRewardCoin, level.rewardCoin},
      {Keys::LevelAnswers, std::move(answers)},
      {Keys::LevelDuplicateWords, engine::Utf16ToUtf8(level.duplicateWords)},
      {Keys::LevelTutorialType, static_cast<int32_t>(level.tutorialType)},
      {Keys::LevelMsgTutorial, engine::Utf16ToUtf8(level.msgTutorial)},
  };
}

// The season's own fields on one line each, its levels one a line.
std::string SeasonToJson(const SeasonGameClass& season) {
  const auto field = [](const char* key, const ordered_json& value) {
    return "      " + ordered_json(key).dump() + ": " + value.dump() + ",\n";
  };
  std::string text = "    {\n";
  text += field(Keys::SeasonName, engine::Utf16ToUtf8(season.name));
  text += field(Keys::SeasonIcon, season.icon.name);
  text += field(Keys::SeasonRewardCoin, season.rewardCoin);
  text += field(Keys::SeasonAssets, ordered_json{{Keys::AssetsDeckSpr, season.Assets.deckSpr.name},
                                                 {Keys::AssetsAnswerBGSpr, season.Assets.answerBGSpr.name}});
  text += "      " + ordered_json(Keys::SeasonLevels).dump() + ": [";
  for (std::size_t i = 0; i < season.Levels.size(); ++i) {
    text += (i == 0 ? "\n" : ",\n");
    text += "        " + LevelToJson(season.Levels[i]).dump();
  }
  text += season.Levels.empty() ? "]\n" : "\n      ]\n";
  return text + "    }";
}

}  // namespace

std::string ContentWriter::SeasonsToJson(const std::vector<SeasonGameClass>& seasons) {
  std::string text = "{\n  " + ordered_json(Keys::Seasons).dump() + ": [";
  for (std::size_t i = 0; i < seasons.size(); ++i) {
    text += (i == 0 ? "\n" : ",\n");
    text += SeasonToJson(seasons[i]);
  }
  text += seasons.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return text;
}

std::string ContentWriter::PackToText(const ExtraWordDatabase::PackWordClass& pack) {
  std::string text;
  for (std::u16string_view word : pack.words) {
    text += engine::Utf16ToUtf8(word);
    text += '\n';
  }
  return text;
}

}  // namespace TavroWordGame
