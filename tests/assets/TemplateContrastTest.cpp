#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/FeroltGameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "support/FreshPlayerData.h"
#include "support/LabelContrast.h"
#include "support/ShippedTemplates.h"
#include "support/TestEngine.h"

// Every text label of every shipped template reads on what it is drawn over, by the rule of
// support/LabelContrast.h. The templates are built on a fresh player's data and run for a second
// first, so that the pages have set their buttons' states.

namespace {

using namespace label_contrast;

// A fresh player's data, and the canvas the pages are laid out on.
class ContrastFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = engine::SceneObject::Create("Canvas");
    canvas->GetTransform().SetSizeDelta({1080, 1920});
    canvas->GetTransform().SetAnchoredPosition({540, 960});
  }

  FreshPlayerData data;
  TestEngine test;
  engine::SceneObject* canvas = nullptr;
};

class TemplateContrastTest : public ContrastFixture, public ::testing::WithParamInterface<std::string> {};

// Whether another template names this one, as a part it lays out or nests.
bool IsPartOfOthers(const std::string& path) {
  const std::string quoted = "\"" + path + "\"";
  for (const std::string& other : ShippedTemplates()) {
    if (other == path) continue;
    std::ifstream in(std::filesystem::path(TAVRO_SOURCE_ASSETS) / (other + ".json"));
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (body.find(quoted) != std::string::npos) return true;
  }
  return false;
}

TEST_P(TemplateContrastTest, EveryLabelReadsOnWhatItIsDrawnOver) {
  engine::SceneObject* built = engine::Templates::Instantiate(GetParam(), canvas);
  ASSERT_NE(built, nullptr);
  test.Step(60);
  LabelJudge judge(IsPartOfOthers(GetParam()));
  judge.Walk(*built);
  EXPECT_TRUE(judge.failing.empty()) << GetParam() << " has labels below " << kMinimumRatio << ":1\n"
                                     << Describe(judge.failing);
}

INSTANTIATE_TEST_SUITE_P(Assets, TemplateContrastTest, ::testing::ValuesIn(ShippedTemplates()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           return TemplateTestName(param.param);
                         });

// The guess panel takes its colours from the board: the tracing colours, then a verdict's colour
// under the closing text colour.
TEST_F(ContrastFixture, TheGuessPanelReadsInEveryVerdict) {
  using State = TavroWordGame::GuessPanelClass::StateEnum;
  engine::SceneObject* built = engine::Templates::Instantiate("Pages/Game", canvas);
  ASSERT_NE(built, nullptr);
  auto* board = built->GetComponent<TavroWordGame::FeroltGameManager>();
  ASSERT_NE(board, nullptr);
  TavroWordGame::GuessPanelClass& panel = board->GuessPanel;
  ASSERT_TRUE(panel.IsComplete());
  LabelJudge judge;
  judge.Walk(*built);
  struct Case {
    const char* name;
    std::optional<State> verdict;  // none: while tracing
  };
  for (const Case& c : {Case{"tracing", std::nullopt}, Case{"wrong", State::Wrong}, Case{"correct", State::Correct},
                        Case{"extra word", State::ExtraWord}, Case{"found before", State::Exist}}) {
    panel.Add(u"\uFEE3\uFE8E\uFEE9");
    if (c.verdict) panel.Close(*c.verdict);
    const Reading reading = WorstReading(*panel.guessTxt, judge.LayersUnder(*panel.guessTxt));
    EXPECT_GE(reading.ratio, kMinimumRatio) << c.name << ": " << Hex(reading.text) << " on " << Hex(reading.background);
  }
}

// A letter that lands in its cell, solved or revealed by a hint, is drawn on the selected cell's
// sprite in the solved or the hinted colour.
TEST_F(ContrastFixture, LettersReadOnTheirCells) {
  engine::SceneObject* built = engine::Templates::Instantiate("Pages/Game", canvas);
  ASSERT_NE(built, nullptr);
  auto* board = built->GetComponent<TavroWordGame::FeroltGameManager>();
  ASSERT_NE(board, nullptr);
  engine::TextLabel* letter = board->AnswerSingleLineData.Label(0, 0);
  engine::Image* cell = board->AnswerSingleLineData.Background(0, 0);
  ASSERT_TRUE(letter && cell);
  cell->sprite = board->selectedAnswerSpr;
  letter->text = u"\uFEE1";
  const engine::Color solved = letter->color;
  for (const auto& [name, color] : {std::pair{"solved", solved}, std::pair{"hinted", board->hintedLetterColor}}) {
    letter->color = color;
    LabelJudge judge;
    judge.Walk(*built);
    const Reading reading = WorstReading(*letter, judge.LayersUnder(*letter));
    EXPECT_GE(reading.ratio, kMinimumRatio) << name << ": " << Hex(reading.text) << " on " << Hex(reading.background);
  }
}

// The looks that pages give their buttons later, as the player goes: each must read too.
TEST_F(ContrastFixture, TheLooksPagesGiveTheirButtonsRead) {
  auto disable = [](engine::SceneObject& button) { button.GetComponent<engine::Button>()->SetInteractable(false); };
  auto showSprite = [](const char* sprite) {
    return [sprite](engine::SceneObject& button) { button.GetComponent<engine::Image>()->sprite = {sprite}; };
  };
  struct Case {
    const char* templatePath;
    const char* button;  // inside the template
    std::function<void(engine::SceneObject&)> look;
    const char* name;
  };
  const char* const level = "Content/Panel/Scroll/Viewport/Rows/Row0/Level0";
  for (const Case& c : {
           Case{"Pages/ExtraWordPopUp", "Content/Panel/GetReward", disable, "reward not ready"},
           Case{"Pages/FreeCoinPopUp", "Content/Panel/List/FreeCoinItem", disable, "offer taken"},
           Case{"Pages/SelectLevel", level, showSprite("screens/level_open"), "level played"},
           Case{"Pages/SelectLevel", level, showSprite("screens/level_current"), "level to play"},
       }) {
    engine::SceneObject* built = engine::Templates::Instantiate(c.templatePath, canvas);
    ASSERT_NE(built, nullptr) << c.templatePath;
    engine::SceneObject* button = built->Find(c.button);
    ASSERT_TRUE(button && button->GetComponent<engine::Button>()) << c.templatePath << " " << c.button;
    c.look(*button);
    LabelJudge judge;
    judge.Walk(*built);
    EXPECT_TRUE(judge.failing.empty()) << c.templatePath << ", " << c.name << ":\n" << Describe(judge.failing);
    engine::SceneObject::Destroy(built);
  }
}

// The rule itself, on a small canvas: the ratios are WCAG's, and the background is found as the
// comment at the top says.
TEST(ContrastRule, RatiosAreWcags) {
  struct Case {
    Rgb a, b;
    double ratio;
  };
  for (const Case& c : {Case{{0, 0, 0}, {1, 1, 1}, 21}, Case{{1, 1, 1}, {1, 1, 1}, 1},
                        Case{{0x76 / 255.0, 0x76 / 255.0, 0x76 / 255.0}, {1, 1, 1}, 4.54},
                        Case{{1, 0, 0}, {1, 1, 1}, 4.0}, Case{{0, 0, 1}, {1, 1, 1}, 8.59}})
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << Hex(c.a) << " on " << Hex(c.b);
}

class ContrastRuleOnACanvas : public ::testing::Test {
 protected:
  engine::SceneObject* Place(engine::SceneObject* parent, const char* name, engine::Vector2 size) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent);
    object->GetTransform().SetSizeDelta(size);
    return object;
  }
  engine::Image* AddImage(engine::SceneObject* object, engine::Color color) {
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    return image;
  }
  engine::TextLabel* AddLabel(engine::SceneObject* object, engine::Color color) {
    auto* label = object->AddComponent<engine::TextLabel>();
    label->color = color;
    label->text = u"\u06F1\u06F2";
    return label;
  }
  double Worst(engine::SceneObject* root, const engine::TextLabel& label) {
    LabelJudge judge;
    judge.Walk(*root);
    return WorstReading(label, judge.LayersUnder(label)).ratio;
  }
  TestEngine test;
};

TEST_F(ContrastRuleOnACanvas, LaysTranslucentImagesOverTheOpaqueOneBeneath) {
  engine::SceneObject* root = Place(nullptr, "Root", {400, 400});
  AddImage(root, {1, 1, 1, 1});
  engine::SceneObject* veil = Place(root, "Veil", {200, 200});
  AddImage(veil, {0, 0, 0, 0.5f});
  // An image drawn after the label, and one beside it, are not under it.
  engine::SceneObject* beside = Place(root, "Beside", {50, 50});
  beside->GetTransform().SetAnchoredPosition({150, 150});
  AddImage(beside, {1, 0, 0, 1});
  engine::TextLabel* label = AddLabel(Place(veil, "Label", {100, 50}), {1, 1, 1, 1});
  AddImage(Place(root, "Later", {400, 400}), {0, 0, 0, 1});
  // White over half black on white: #808080 (rounded), ratio 3.95.
  EXPECT_NEAR(Worst(root, *label), ContrastRatio({1, 1, 1}, {0.5, 0.5, 0.5}), 1e-9);
}

TEST_F(ContrastRuleOnACanvas, AFilledBarCountsBothFullAndEmpty) {
  engine::SceneObject* bar = Place(nullptr, "Bar", {400, 80});
  AddImage(bar, {0, 0, 0, 1});
  engine::SceneObject* fill = Place(bar, "Fill", {400, 80});
  AddImage(fill, {1, 1, 1, 1})->type = engine::Image::ImageType::Filled;
  engine::TextLabel* label = AddLabel(Place(bar, "Count", {400, 80}), {0.5f, 0.5f, 0.5f, 1});
  EXPECT_NEAR(Worst(bar, *label),
              std::min(ContrastRatio({0.5, 0.5, 0.5}, {0, 0, 0}), ContrastRatio({0.5, 0.5, 0.5}, {1, 1, 1})), 1e-9);
}

TEST_F(ContrastRuleOnACanvas, NothingOpaqueBeneathMeansAnyGrey) {
  engine::SceneObject* root = Place(nullptr, "Root", {400, 400});
  AddImage(root, {0, 0, 0, 0.2f});
  engine::TextLabel* label = AddLabel(Place(root, "Label", {100, 50}), {0.5f, 0.5f, 0.5f, 1});
  // Some grey under a light veil matches the label's own grey.
  EXPECT_LT(Worst(root, *label), 1.1);
}

TEST_F(ContrastRuleOnACanvas, ADisabledButtonsFadeCounts) {
  engine::SceneObject* root = Place(nullptr, "Root", {400, 400});
  AddImage(root, {1, 1, 1, 1});
  engine::SceneObject* button = Place(root, "Button", {200, 100});
  engine::Image* fill = AddImage(button, {0.1f, 0.3f, 0.15f, 1});
  engine::TextLabel* label = AddLabel(Place(button, "Text", {200, 100}), {1, 1, 1, 1});
  const double enabled = Worst(root, *label);
  fill->stateTint = {0.78f, 0.78f, 0.78f, 0.5f};
  EXPECT_GT(enabled, kMinimumRatio);
  EXPECT_LT(Worst(root, *label), enabled / 2);
}

}  // namespace
