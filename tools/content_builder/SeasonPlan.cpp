#include "SeasonPlan.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "DisplayText.h"

namespace ContentBuilder {
namespace {

using TavroWordGame::LevelDataClass;
using TavroWordGame::SeasonGameClass;
using TavroWordGame::TutorialType;

// A journey through the year and the land, one theme a season.
constexpr std::array<std::u16string_view, 42> kThemes = {
    u"سپیده",  u"شکوفه",  u"نسیم بهاری", u"باران", u"رنگین کمان", u"چشمه",     u"آبشار",    u"رودخانه", u"دریاچه",
    u"ساحل",   u"دریا",   u"جزیره",      u"جنگل",  u"کوهستان",    u"دشت لاله", u"باغ انار", u"گلستان",  u"نرگس",
    u"بنفشه",  u"یاس",    u"اقاقیا",     u"سرو",   u"چنار",       u"تاکستان",  u"نخلستان",  u"کویر",    u"شقایق",
    u"پروانه", u"پرستو",  u"غروب",       u"مهتاب", u"ستاره",      u"کهکشان",   u"پاییز",    u"خزان",    u"شب یلدا",
    u"برف",    u"زمستان", u"نوروز",      u"بهار",  u"خورشید",     u"آسمان",
};

constexpr int kWordsPerMessageRow = 4;

struct Tutorial {
  int32_t level;
  TutorialType type;
  std::u16string_view message;
};

constexpr std::array<Tutorial, 3> kTutorials = {{
    {0, TutorialType::ShowAnswer, u"انگشت خود را روی حروف بکشید تا کلمه بسازید"},
    {1, TutorialType::ShowHint,
     u"کلمه‌ای را پیدا نمی‌کنید؟ دکمه راهنما یک حرف آن را نشان می‌دهد"},
    {SeasonPlan::ExtraWordTutorialLevel, TutorialType::ShowExtraWordReward,
     u"کلمه‌های درست بیرون از جدول، کلمه اضافی‌اند. با جمع کردنشان سکه جایزه بگیرید"},
}};

std::u16string PersianNumber(int32_t value) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'\u06F0' + value % 10));
    value /= 10;
  } while (value > 0);
  return digits;
}

engine::Sprite SeasonSprite(int32_t seasonIndex, const char* role) {
  char name[64];
  std::snprintf(name, sizeof name, "seasons/%02d_%s", seasonIndex + 1, role);
  return engine::Sprite{name};
}

LevelDataClass MakeLevel(const Puzzle& puzzle, int32_t seasonIndex, int32_t levelIndex) {
  LevelDataClass level;
  level.name = PersianNumber(levelIndex + 1);
  level.rewardCoin = SeasonPlan::LevelReward(seasonIndex);
  level.answers = puzzle.answers;
  level.duplicateWords = PuzzleMaker::DuplicateLetters(puzzle);
  if (seasonIndex == 0) {
    for (const Tutorial& tutorial : kTutorials) {
      if (tutorial.level == levelIndex) {
        level.tutorialType = tutorial.type;
        level.msgTutorial = DisplayText::Shape(tutorial.message, kWordsPerMessageRow);
      }
    }
  }
  return level;
}

}  // namespace

std::vector<Tier> SeasonPlan::Tiers() {
  // wheel letters, levels, answers from .. to, shortest answer
  return {
      {3, 4 * LevelsPerSeason, 3, 4, 2},  {4, 8 * LevelsPerSeason, 3, 5, 2},   {5, 10 * LevelsPerSeason, 4, 6, 3},
      {6, 10 * LevelsPerSeason, 5, 8, 3}, {7, 10 * LevelsPerSeason, 6, 10, 3},
  };
}

int32_t SeasonPlan::SeasonCount() {
  int32_t levels = 0;
  for (const Tier& tier : Tiers()) levels += tier.levels;
  return levels / LevelsPerSeason;
}

int32_t SeasonPlan::LevelReward(int32_t seasonIndex) { return 10 + seasonIndex / 4; }

int32_t SeasonPlan::SeasonReward(int32_t seasonIndex) { return 100 + 5 * seasonIndex; }

std::vector<SeasonGameClass> SeasonPlan::Build(const std::vector<Puzzle>& puzzles) {
  std::vector<SeasonGameClass> seasons;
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
      season.Levels.push_back(MakeLevel(puzzles[s * LevelsPerSeason + static_cast<std::size_t>(l)], seasonIndex, l));
    }
    seasons.push_back(std::move(season));
  }
  return seasons;
}

}  // namespace ContentBuilder
