/*
 * Cuts the flat list of puzzles into seasons of twenty levels and gives them names, rewards,
 * artwork names and tutorial texts. Tiers describes the puzzles to be made, and Build takes the
 * results in the same play order, so a puzzle's position alone decides its season, level number,
 * reward and tutorial. Build fills one season at a time through MakeLevel; only season 0 receives
 * tutorial messages, broken into rows with the caller's width test. No state is kept between
 * calls.
 */
#include "SeasonPlan.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "DisplayText.h"
#include "authoring/EditorialChecker.h"

namespace ContentBuilder {
namespace {

using TavroWordGame::LevelDataClass;
using TavroWordGame::SeasonGameClass;
using TavroWordGame::TutorialType;

// Taken from the checker's own constant so that the plan and the check cannot drift apart. Tiers
// uses it twice: the four-letter tier gets what is left of the first two seasons.
constexpr auto kSmallWheelLevels = static_cast<int32_t>(TavroWordGame::EditorialChecker::FirstSeasonSmallLevels);

// A journey through the year and the land, one theme a season. Names keep their ZWNJ
// (رنگین‌کمان); the display form keeps its effect on joining.
constexpr std::array<std::u16string_view, 100> kThemes = {
    u"سپیده",    u"شکوفه",    u"نسیم بهاری",  u"باران",        u"رنگین\u200Cکمان",
    u"چشمه",     u"آبشار",    u"رودخانه",     u"دریاچه",       u"ساحل",
    u"دریا",     u"جزیره",    u"جنگل",        u"کوهستان",      u"دشت لاله",
    u"باغ انار", u"گلستان",   u"نرگس",        u"بنفشه",        u"یاس",
    u"اقاقیا",   u"سرو",      u"چنار",        u"تاکستان",      u"نخلستان",
    u"کویر",     u"شقایق",    u"پروانه",      u"پرستو",        u"غروب",
    u"مهتاب",    u"ستاره",    u"کهکشان",      u"پاییز",        u"خزان",
    u"شب یلدا",  u"برف",      u"زمستان",      u"نوروز",        u"بهار",
    u"خورشید",   u"آسمان",    u"شبنم",        u"نیلوفر",       u"مروارید",
    u"صدف",      u"مرجان",    u"فیروزه",      u"یاقوت",        u"زمرد",
    u"کهربا",    u"بلور",     u"آیینه",       u"فانوس",        u"چراغ",
    u"شمع",      u"کاروان",   u"کاروانسرا",   u"قلعه",         u"برج",
    u"بازار",    u"کوچه باغ", u"حوض",         u"فواره",        u"کبوتر",
    u"قناری",    u"آهو",      u"غزال",        u"طاووس",        u"سیمرغ",
    u"ققنوس",    u"شاهین",    u"کاج",         u"بید مجنون",    u"گل سرخ",
    u"گندمزار",  u"زیتون",    u"انجیر",       u"شالیزار",      u"قله",
    u"دره",      u"مه",       u"ماه نو",      u"شهاب",         u"موج",
    u"بادبان",   u"لنگر",     u"دلفین",       u"لاک\u200Cپشت", u"کندو",
    u"بادبادک",  u"بادگیر",   u"آسیاب",       u"سفال",         u"قالی",
    u"کاشی",     u"گنبد",     u"سه\u200Cتار", u"عقاب",         u"جغد",
};

// A sentence begins on a row of its own; within it, rows break where the message label is full.
constexpr std::u16string_view kTraceMessage = u"انگشت خود را روی حروف بکشید تا کلمه بسازید";
constexpr std::u16string_view kHintMessage =
    u"کلمه\u200Cای را پیدا نمی\u200Cکنید؟\nدکمۀ راهنما یک حرف آن را نشان می\u200Cدهد";
// {count} stands for the number of extra words that earn the first reward.
constexpr std::u16string_view kExtraWordMessage =
    u"کلمه\u200Cهای درستی که در جدول نیستند، کلمۀ اضافی\u200Cاند.\nبا پیدا کردن {count} کلمۀ اضافی سکۀ جایزه بگیرید";
// Must occur in kExtraWordMessage: without it, find gives npos and the replace in TutorialMessage
// throws std::out_of_range.
constexpr std::u16string_view kCountPlaceholder = u"{count}";

// Takes the lowest digit first and inserts it in front, so 20 gives ۰ and then ۲۰. The do-while
// makes 0 one digit instead of an empty string. The value must not be negative, or the remainder
// would lead below U+06F0.
std::u16string PersianNumber(int32_t value) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'\u06F0' + value % 10));
    value /= 10;
  } while (value > 0);
  return digits;
}

// File numbers start at 1 and have at least two digits: index 0 with "icon" gives seasons/01_icon,
// index 99 gives seasons/100_icon. The artwork follows the season's position, so moving a theme in
// kThemes pairs it with other pictures.
engine::Sprite SeasonSprite(int32_t seasonIndex, const char* role) {
  char name[64];
  std::snprintf(name, sizeof name, "seasons/%02d_%s", seasonIndex + 1, role);
  return engine::Sprite{name};
}

std::u16string TutorialMessage(TutorialType type, int32_t extraWordsForReward) {
  switch (type) {
    case TutorialType::ShowAnswer:
      return std::u16string(kTraceMessage);
    case TutorialType::ShowHint:
      return std::u16string(kHintMessage);
    case TutorialType::ShowExtraWordReward: {
      std::u16string message(kExtraWordMessage);
      // The number goes in before the text is shaped, because its digits take up width in the row.
      message.replace(message.find(kCountPlaceholder), kCountPlaceholder.size(), PersianNumber(extraWordsForReward));
      return message;
    }
    case TutorialType::Nothing:
      break;
  }
  return {};
}

// Looks only at the level's place within a season; MakeLevel limits the tutorials to season 0.
TutorialType TutorialAt(int32_t levelIndex) {
  if (levelIndex == 0) return TutorialType::ShowAnswer;
  if (levelIndex == 1) return TutorialType::ShowHint;
  if (levelIndex == SeasonPlan::ExtraWordTutorialLevel) return TutorialType::ShowExtraWordReward;
  return TutorialType::Nothing;
}

LevelDataClass MakeLevel(const Puzzle& puzzle, int32_t seasonIndex, int32_t levelIndex, int32_t extraWordsForReward,
                         const DisplayText::RowFits& messageRowFits) {
  LevelDataClass level;
  level.name = PersianNumber(levelIndex + 1);
  level.rewardCoin = SeasonPlan::LevelReward(seasonIndex);
  level.answers = puzzle.answers;
  level.duplicateWords = PuzzleMaker::DuplicateLetters(puzzle);
  // All other levels keep the defaults of LevelDataClass for both tutorial fields.
  if (seasonIndex == 0 && TutorialAt(levelIndex) != TutorialType::Nothing) {
    level.tutorialType = TutorialAt(levelIndex);
    level.msgTutorial =
        DisplayText::ShapeToFit(TutorialMessage(level.tutorialType, extraWordsForReward), messageRowFits);
  }
  return level;
}

}  // namespace

// The first two tiers share 40 levels, and the next two add 26 and 44 seasons, which makes 72.
// With 100 themes, at most 28 seasons remain for the open-ended last tier.
std::vector<Tier> SeasonPlan::Tiers() {
  // wheel letters, levels (0: as many whole seasons as the words allow), answers from .. to,
  // shortest answer. Three letters for the first five levels, four for the rest of the first
  // season and the second, then five to seven with more answers on bigger wheels.
  return {
      {3, kSmallWheelLevels, 3, 4, 2, true},
      {4, 2 * LevelsPerSeason - kSmallWheelLevels, 3, 5, 2},
      {5, 26 * LevelsPerSeason, 4, 7, 3},
      {6, 44 * LevelsPerSeason, 5, 9, 3},
      {7, 0, 6, 10, 3},
  };
}

int32_t SeasonPlan::ThemeCount() { return static_cast<int32_t>(kThemes.size()); }

// Integer division raises the reward by one coin every fourth season: seasons 0 to 3 give 10,
// season 4 gives 11, season 99 gives 34.
int32_t SeasonPlan::LevelReward(int32_t seasonIndex) { return 10 + seasonIndex / 4; }

int32_t SeasonPlan::SeasonReward(int32_t seasonIndex) { return 100 + 5 * seasonIndex; }

std::vector<SeasonGameClass> SeasonPlan::Build(const std::vector<Puzzle>& puzzles, int32_t extraWordsForReward,
                                               const DisplayText::RowFits& messageRowFits) {
  std::vector<SeasonGameClass> seasons;
  // Puzzles beyond the last whole season, or beyond the last theme, are dropped without a message:
  // 1450 puzzles give 72 seasons and leave ten out.
  const auto seasonCount = std::min<std::size_t>(puzzles.size() / LevelsPerSeason, kThemes.size());
  for (std::size_t s = 0; s < seasonCount; ++s) {
    const auto seasonIndex = static_cast<int32_t>(s);
    SeasonGameClass season;
    season.name = DisplayText::Shape(kThemes[s], 0);
    season.icon = SeasonSprite(seasonIndex, "icon");
    season.rewardCoin = SeasonReward(seasonIndex);
    season.Assets.deckSpr = SeasonSprite(seasonIndex, "deck");
    season.Assets.answerBGSpr = SeasonSprite(seasonIndex, "answer_bg");
    for (int32_t l = 0; l < LevelsPerSeason; ++l) {
      // Season 2, level 3 (both from 0) takes puzzle 2 * 20 + 3 = 43.
      season.Levels.push_back(MakeLevel(puzzles[s * LevelsPerSeason + static_cast<std::size_t>(l)], seasonIndex, l,
                                        extraWordsForReward, messageRowFits));
    }
    seasons.push_back(std::move(season));
  }
  return seasons;
}

}  // namespace ContentBuilder
