/*
 * Lists the found extra words through a pooled scroll list that asks for its rows by index. Show
 * fixes the word count for this opening, writes the heading and refreshes the list; the list then
 * calls back into CreateRow, which fills a reused row or makes a new one. The callbacks are set in
 * Awake and read the count and the live word list, so both must be current before a refresh.
 */
#include "screens/FoundWordsPopUpController.h"

#include <string>
#include <vector>

#include "data/DatabaseManager.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "screens/PooledScrollRect.h"
#include "toolkit/PersianTextFixHelper.h"

namespace TavroWordGame {

TAVRO_COMPONENT(FoundWordsPopUpController);

namespace {

// A reference, not a copy: thousands of words would otherwise be copied for each row.
const std::vector<std::u16string>& FoundWords() { return DatabaseManager::Instance()->SeasonsData.extraWordsFinded; }

void SetLabel(engine::SceneObject* row, const char* child, const std::u16string& text) {
  // A template without this child, or a child without a label, leaves that text out and the rest
  // of the row still works.
  engine::SceneObject* object = row->Find(child);
  engine::TextLabel* label = object ? object->GetComponent<engine::TextLabel>() : nullptr;
  if (label) label->SetText(text);
}

}  // namespace

void FoundWordsPopUpController::Author(engine::Fields& f) {
  SceneBehaviourMinimalUI::Author(f);
  f("backBtn", backBtn)("countTxt", countTxt)("emptyMessage", emptyMessage)("list", list);
  f("rowTemplate", rowTemplate);
}

void FoundWordsPopUpController::Awake() {
  SceneBehaviourMinimalUI::Awake();
  if (backBtn) backBtn->onClick.AddListener([this] { ApplyBack(); });
  if (list) {
    list->CreateItemCallback = [this](int32_t index, engine::SceneObject* pooled) { return CreateRow(index, pooled); };
    list->HaveItemCallback = [this] { return wordCount > 0; };
  }
}

void FoundWordsPopUpController::Show() {
  SceneBehaviourMinimalUI::Show();
  // Set before Refresh, since HaveItemCallback and CreateRow both measure against it.
  wordCount = static_cast<int32_t>(FoundWords().size());
  if (countTxt) {
    std::u16string count = CountMessage;
    // The 3 is the length of "{0}". CountMessage has to contain it, as replace throws when find
    // comes back with npos. The number goes in before the text is fixed for display, so the helper
    // gets the whole phrase.
    count.replace(count.find(u"{0}"), 3, engine::U16(std::to_string(wordCount)));
    countTxt->SetText(PersianTextFixHelper::GetStringFixed(count, 0));
  }
  if (emptyMessage) emptyMessage->SetActive(wordCount == 0);
  if (list) {
    // Each opening starts at the first word found.
    list->StopMovement();
    list->SetContentAnchoredPos({0, 0});
    list->Refresh(wordCount);
  }
}

// A null result means there is no row for this index, either because it lies outside the counted
// words or because the template could not be made.
engine::SceneObject* FoundWordsPopUpController::CreateRow(int32_t index, engine::SceneObject* pooled) {
  const std::vector<std::u16string>& words = FoundWords();
  // The list ends where the words counted at the opening end (more cannot be found meanwhile).
  if (index < 0 || index >= wordCount || static_cast<size_t>(index) >= words.size()) return nullptr;
  engine::SceneObject* row = pooled;
  if (!row) {
    row = engine::Templates::Instantiate(rowTemplate, nullptr);
    if (!row) {
      engine::Log::Error("the found-words list cannot make its rows from \"" + rowTemplate + "\"");
      return nullptr;
    }
  }
  // A reused row still carries its former word, so the name and both labels are written every
  // time. Index 0 is numbered 1.
  row->SetName("Row" + std::to_string(index));
  SetLabel(row, "Number", engine::U16(std::to_string(index + 1)));
  SetLabel(row, "Word", PersianTextFixHelper::GetStringFixed(words[static_cast<size_t>(index)], 0));
  return row;
}

}  // namespace TavroWordGame
