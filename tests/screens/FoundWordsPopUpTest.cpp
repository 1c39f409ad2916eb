#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Utf.h"
#include "engine/ui/TextLabel.h"
#include "screens/ExtraWordPopUpController.h"
#include "screens/FoundWordsPopUpController.h"
#include "screens/PooledScrollRect.h"
#include "support/GameScenario.h"
#include "toolkit/PersianTextFixHelper.h"

using namespace TavroWordGame;

namespace {

constexpr const char* kPanel = "Canvas/Pages/FoundWordsPopUp/Content/Panel/";

// Distinct Persian words of three letters, in a fixed order.
std::vector<std::u16string> MakeWords(size_t count) {
  const std::u16string letters = u"ابپتجدرزسشکگلمنوهی";
  std::vector<std::u16string> words;
  for (size_t i = 0; words.size() < count; ++i)
    words.push_back({letters[i % letters.size()], letters[(i / letters.size()) % letters.size()],
                     letters[(i / letters.size() / letters.size()) % letters.size()]});
  return words;
}

class FoundWordsList : public GameScenario {
 protected:
  // A level on the game page, with these extra words found in this order (a long list is put in
  // the record at once, as a returning player's is loaded).
  void Found(const std::vector<std::u16string>& words) {
    ASSERT_NO_FATAL_FAILURE(OpenLevelAt(0, 2));
    if (words.size() > 100) {
      Progress().extraWordsFinded = words;
      return;
    }
    for (const std::u16string& word : words) Progress().AddToExtraWordFinded(word);
  }
  void OpenList() {
    TapWhenReady(std::string(GamePath) + "ExtraWordButton");
    TapWhenReady("Canvas/Pages/ExtraWordPopUp/Content/Panel/FoundWords");
    ASSERT_TRUE(driver->StepUntil([] { return FoundWordsPopUpController::Instance()->show(); }, 1));
    driver->StepSeconds(0.7f);
  }
  static PooledScrollRect& List() { return *FoundWordsPopUpController::Instance()->List(); }
  static std::string Label(engine::SceneObject* row, const char* child) {
    return engine::Utf16ToUtf8(row->Find(child)->GetComponent<engine::TextLabel>()->Text());
  }
  static std::string Shaped(const std::u16string& text) {
    return engine::Utf16ToUtf8(PersianTextFixHelper::GetStringFixed(text, 0));
  }
  // Every live row shows the word of its index, the rows follow one another, and few are alive.
  void ExpectRowsShowTheirWords(const std::vector<std::u16string>& words) {
    const auto& rows = List().VirtualItems();
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.size(), 16u) << "only the rows near the visible part are alive";
    for (size_t i = 0; i < rows.size(); ++i) {
      const int32_t index = rows[i].index;
      if (i > 0) {
        EXPECT_EQ(index, rows[i - 1].index + 1);
      }
      ASSERT_LT(static_cast<size_t>(index), words.size());
      EXPECT_TRUE(rows[i].item->ActiveInHierarchy());
      EXPECT_EQ(Label(rows[i].item, "Number"), std::to_string(index + 1));
      EXPECT_EQ(Label(rows[i].item, "Word"), Shaped(words[static_cast<size_t>(index)]));
    }
  }
  // Moves the list toward its end by distance in one frame, as a fast drag does.
  void ScrollBy(float distance) {
    engine::Transform& content = *List().content;
    content.SetAnchoredPosition(content.AnchoredPosition() + engine::Vector2{0, distance});
    driver->Step();
  }
};

}  // namespace

TEST_F(FoundWordsList, ShowsThePlayersWordsInTheOrderFound) {
  const std::vector<std::u16string> words = {u"کتاب", u"باران", u"درخت"};
  ASSERT_NO_FATAL_FAILURE(Found(words));
  ASSERT_NO_FATAL_FAILURE(OpenList());
  ExpectRowsShowTheirWords(words);
  EXPECT_EQ(List().VirtualItems().size(), 3u);
  EXPECT_EQ(List().VirtualItems().front().index, 0) << "the first word found comes first";
  EXPECT_EQ(List().MaxIndex(), 3);
  EXPECT_EQ(engine::Utf16ToUtf8(
                PointerDriver::Find(std::string(kPanel) + "Count")->GetComponent<engine::TextLabel>()->Text()),
            Shaped(u"3 کلمه"));
  EXPECT_FALSE(PointerDriver::IsShown(std::string(kPanel) + "Scroll/Empty"));
  // The first row stands at the top of the list's window.
  const auto top = PointerDriver::Find(std::string(kPanel) + "Scroll/Viewport")->GetTransform().WorldCorners()[1].y;
  EXPECT_NEAR(List().VirtualItems().front().item->GetTransform().WorldCorners()[1].y, top - 6, 0.5f);
}

TEST_F(FoundWordsList, WithNoWordFoundItSaysSo) {
  ASSERT_NO_FATAL_FAILURE(Found({}));
  ASSERT_NO_FATAL_FAILURE(OpenList());
  EXPECT_TRUE(List().VirtualItems().empty());
  EXPECT_TRUE(PointerDriver::IsShown(std::string(kPanel) + "Scroll/Empty"));
}

TEST_F(FoundWordsList, ThousandsOfWordsScrollWithAFewRowsAlive) {
  const std::vector<std::u16string> words = MakeWords(3000);
  ASSERT_NO_FATAL_FAILURE(Found(words));
  ASSERT_NO_FATAL_FAILURE(OpenList());
  ExpectRowsShowTheirWords(words);
  EXPECT_EQ(List().VirtualItems().front().index, 0);

  // A drag with the finger moves the rows with it.
  engine::SceneObject* viewport = PointerDriver::Find(std::string(kPanel) + "Scroll/Viewport");
  engine::Vector2 pointer = PointerDriver::PointOf(*viewport);
  test->Backend().SetPointer(pointer, true);
  driver->Step();
  for (int frame = 0; frame < 30; ++frame) {
    pointer.y += 25;
    test->Backend().SetPointer(pointer, true);
    driver->Step();
  }
  test->Backend().LiftPointer();
  driver->StepSeconds(3);
  EXPECT_GT(List().VirtualItems().front().index, 5);
  ExpectRowsShowTheirWords(words);

  // On to the last word, then back to the first.
  std::set<engine::SceneObject*> rowsSeen;
  while (List().VirtualItems().back().index < 2999) {
    ScrollBy(500);
    for (const auto& row : List().VirtualItems()) rowsSeen.insert(row.item);
  }
  driver->StepSeconds(2);
  ExpectRowsShowTheirWords(words);
  EXPECT_EQ(List().MaxIndex(), 3000);
  EXPECT_LE(rowsSeen.size(), 40u) << "rows are reused, not made for each word";
  while (List().VirtualItems().front().index > 0) ScrollBy(-500);
  driver->StepSeconds(2);
  ExpectRowsShowTheirWords(words);
}

// The wheel moves the list on past the rows alive when it was turned: they are filled as it goes.
TEST_F(FoundWordsList, TheWheelScrollsThroughTheWords) {
  const std::vector<std::u16string> words = MakeWords(500);
  ASSERT_NO_FATAL_FAILURE(Found(words));
  ASSERT_NO_FATAL_FAILURE(OpenList());
  engine::SceneObject* viewport = PointerDriver::Find(std::string(kPanel) + "Scroll/Viewport");
  test->Backend().SetPointer(PointerDriver::PointOf(*viewport), false);
  for (int notch = 0; notch < 40; ++notch) {
    test->Backend().TurnWheel({0, -1});
    driver->Step();
  }
  EXPECT_GT(List().VirtualItems().front().index, 20) << "toward the player: on down the list";
  ExpectRowsShowTheirWords(words);
  const int32_t reached = List().VirtualItems().front().index;
  test->Backend().TurnWheel({0, 10});
  driver->Step();
  EXPECT_LT(List().VirtualItems().front().index, reached) << "away: back up";
  ExpectRowsShowTheirWords(words);
}

TEST_F(FoundWordsList, BackClosesTheListAndKeepsTheExtraWordPopUp) {
  ASSERT_NO_FATAL_FAILURE(Found({u"کتاب"}));
  ASSERT_NO_FATAL_FAILURE(OpenList());
  TapWhenReady(std::string(kPanel) + "BackBtn");
  driver->StepSeconds(0.8f);
  EXPECT_FALSE(FoundWordsPopUpController::Instance()->show());
  EXPECT_TRUE(ExtraWordPopUpController::Instance()->show());

  // Opened again after another word: it starts again from the first word, with the new count.
  TapWhenReady(std::string(AutoPlayer::ExtraWordBackPath));
  driver->StepSeconds(0.8f);
  Progress().AddToExtraWordFinded(u"باران");
  ASSERT_NO_FATAL_FAILURE(OpenList());
  ExpectRowsShowTheirWords({u"کتاب", u"باران"});
  EXPECT_EQ(List().VirtualItems().size(), 2u);
  driver->PressBack();
  driver->StepSeconds(0.8f);
  EXPECT_FALSE(FoundWordsPopUpController::Instance()->show()) << "the back key closes the list first";
  EXPECT_TRUE(ExtraWordPopUpController::Instance()->show());
}
