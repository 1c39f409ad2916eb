#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardPages.h"
#include "board/FeroltGameManager.h"
#include "content/LevelDataClass.h"
#include "content/SeasonGameClass.h"
#include "data/DatabaseManager.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/PolylineRenderer.h"
#include "engine/ui/TextLabel.h"
#include "frame/CanvasManager.h"
#include "support/FreshProcessTest.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

// The game's own assets with the player database swapped for a small one: its template and content
// come from tests/fixtures/board (one season; the extra words ab, bad, bed, dab and bee).
class BoardAssets {
 public:
  BoardAssets() {
    namespace fs = std::filesystem;
    const fs::path game = engine::Paths::AssetsDir();
    const fs::path fixture = TAVRO_TEST_FIXTURES "/board";
    for (const auto& entry : fs::directory_iterator(game)) {
      const fs::path name = entry.path().filename();
      if (name != "Managers" && name != "content") fs::create_symlink(entry.path(), folder.Path() / name);
    }
    fs::create_directory(folder.Path() / "Managers");
    for (const auto& entry : fs::directory_iterator(game / "Managers"))
      if (entry.path().filename() != "DatabaseManager.json")
        fs::create_symlink(entry.path(), folder.Path() / "Managers" / entry.path().filename());
    fs::create_symlink(fixture / "Managers" / "DatabaseManager.json",
                       folder.Path() / "Managers" / "DatabaseManager.json");
    fs::create_symlink(fixture / "content", folder.Path() / "content");
  }

  const std::filesystem::path& Path() const { return folder.Path(); }

 private:
  TempFolder folder;
};

// Remembers what the board asked of the pages around it.
class RecordingPages : public TavroWordGame::BoardPages {
 public:
  int extraWordEffects = 0;
  int tutorialsEnded = 0;
  int resultPages = 0;
  int popUpsHidden = 0;
  engine::Transform* extraWordTarget = nullptr;

  void ExtraWordEffect() override { ++extraWordEffects; }
  engine::Transform* ExtraWordTarget() const override { return extraWordTarget; }
  void EndTutorial() override { ++tutorialsEnded; }
  void ShowResultPage() override { ++resultPages; }
  void HideExtraWordPopUp() override { ++popUpsHidden; }
};

// The game page's template on the canvas of a headless engine, in a fresh process;
// the board alone, without the page's controls.
// The helpers play as a player does: the pointer goes to a letter item's place on the screen.
class BoardFixture : public FreshProcessTest {
 protected:
  static constexpr float kFrame = 0.01f;

  void SetUp() override {
    engine::Random::Seed(11);
    test.emplace(kFrame);
    CanvasManager* canvas = CanvasManager::Instance();
    ASSERT_NE(canvas, nullptr);
    page = engine::Templates::Instantiate("Pages/Game", &canvas->GetRoot(CanvasManager::RootsEnum::Pages)->Owner());
    ASSERT_NE(page, nullptr);
    board = page->GetComponent<TavroWordGame::FeroltGameManager>();
    ASSERT_NE(board, nullptr);
    // The page framework shows the page's content; here it is shown by hand, and the board reports
    // to the recorder instead of the game page.
    page->Find("Content")->SetActive(true);
    board->SetPages(&pages);
    season.Assets.deckSpr = {"seasons/01_deck"};
    season.Assets.answerBGSpr = {"seasons/01_answer_bg"};
  }

  static TavroWordGame::LevelDataClass Level(std::vector<std::u16string> answers, std::u16string duplicates = u"") {
    TavroWordGame::LevelDataClass level;
    level.name = u"test";
    level.answers = std::move(answers);
    level.duplicateWords = std::move(duplicates);
    return level;
  }

  TavroWordGame::DatabaseManager& Database() { return *TavroWordGame::DatabaseManager::Instance(); }

  // Lays the level out and lets the panels finish their show animation.
  void Play(const TavroWordGame::LevelDataClass& level) {
    board->InitLevel(season, level);
    Wait(0.5f);
  }

  void Step() { test->StepTime(kFrame); }
  void Wait(float seconds) { test->StepTime(kFrame, static_cast<int>(seconds / kFrame + 0.5f)); }

  engine::Vector2 ItemPosition(size_t item) const {
    const engine::Vector3 p = board->WordsAnimator[item]->GetTransform().Position();
    return {p.x, p.y};
  }
  // The shown letter item with this letter, skipping `skip` of them.
  size_t ItemWith(char16_t letter, size_t skip = 0) const {
    for (size_t k = 0; k < board->words().size(); ++k)
      if (board->WordsTxt[k]->Text() == std::u16string(1, letter) && skip-- == 0) return k;
    ADD_FAILURE() << "no letter item shows that letter";
    return 0;
  }

  void PointAt(engine::Vector2 position, bool held) {
    test->Backend().SetPointer(position, held);
    Step();
  }
  void Press(size_t item) { PointAt(ItemPosition(item), true); }
  void DragTo(size_t item) { PointAt(ItemPosition(item), true); }
  // Off every letter: the centre of the wheel.
  void DragOff() { PointAt(WheelCentre(), true); }
  void Release() {
    test->Backend().LiftPointer();
    Step();
  }
  engine::Vector2 WheelCentre() const {
    const engine::Vector3 p = board->wordsPanel->GetTransform().Position();
    return {p.x, p.y};
  }

  // Presses the letters of word one after another (a letter item not yet used for each) and lifts
  // the pointer.
  void Trace(std::u16string_view word) {
    std::vector<size_t> used;
    for (size_t i = 0; i < word.size(); ++i) {
      size_t skip = 0;
      size_t item = ItemWith(word[i]);
      while (std::find(used.begin(), used.end(), item) != used.end()) item = ItemWith(word[i], ++skip);
      used.push_back(item);
      if (i == 0)
        Press(item);
      else
        DragTo(item);
    }
    Release();
  }

  // The clip names played so far.
  std::vector<std::string> Played() {
    std::vector<std::string> clips;
    for (const auto& play : test->Backend().Sound().Plays()) clips.push_back(play.clip);
    return clips;
  }
  size_t TimesPlayed(const std::string& clip) {
    const auto clips = Played();
    return static_cast<size_t>(std::count(clips.begin(), clips.end(), clip));
  }

  std::u16string CellText(size_t row, size_t cell) const { return board->Layout().Label(row, cell)->Text(); }
  const std::string& CellSprite(size_t row, size_t cell) const {
    return board->Layout().Background(row, cell)->sprite.name;
  }
  std::string CellState(size_t row, size_t cell) const {
    return board->Layout().CellAnimator(row, cell)->CurrentState();
  }

  BoardAssets gameAssets;
  ScopedAssets assets{gameAssets.Path()};
  std::optional<TestEngine> test;
  RecordingPages pages;
  TavroWordGame::SeasonGameClass season;
  engine::SceneObject* page = nullptr;
  TavroWordGame::FeroltGameManager* board = nullptr;
};
