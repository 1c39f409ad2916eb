#pragma once

// Field names of seasons.json: the record fields' own names, so the file reads like the records.
namespace TavroWordGame::ContentKeys {

inline constexpr const char* Seasons = "Seasons";

inline constexpr const char* SeasonName = "name";
inline constexpr const char* SeasonIcon = "icon";
inline constexpr const char* SeasonLevels = "Levels";
inline constexpr const char* SeasonRewardCoin = "rewardCoin";
inline constexpr const char* SeasonAssets = "Assets";
inline constexpr const char* AssetsDeckSpr = "deckSpr";
inline constexpr const char* AssetsAnswerBGSpr = "answerBGSpr";

inline constexpr const char* LevelName = "name";
inline constexpr const char* LevelRewardCoin = "rewardCoin";
inline constexpr const char* LevelAnswers = "answers";
inline constexpr const char* LevelDuplicateWords = "duplicateWords";
inline constexpr const char* LevelTutorialType = "tutorialType";
inline constexpr const char* LevelMsgTutorial = "msgTutorial";

}  // namespace TavroWordGame::ContentKeys
