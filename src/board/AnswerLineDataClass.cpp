#include "board/AnswerLineDataClass.h"

#include <algorithm>

#include "board/FeroltGameManager.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace TavroWordGame {

void AnswerLineDataClass::Author(Fields& f) { f("lineOfItemsCount", lineOfItemsCount)("itemPrefab", itemPrefab); }

void AnswerLineDataClass::Reset() {
  for (Transform* row : lines) row->Owner().SetActive(false);
}

TextLabel* AnswerLineDataClass::Label(size_t row, size_t cell) const {
  return row < items.size() && cell < items[row].size() ? items[row][cell] : nullptr;
}

Image* AnswerLineDataClass::Background(size_t row, size_t cell) const {
  return row < itemsBG.size() && cell < itemsBG[row].size() ? itemsBG[row][cell] : nullptr;
}

SceneObject* AnswerLineDataClass::Cell(size_t row, size_t cell) const {
  TextLabel* label = Label(row, cell);
  return label ? label->GameObject().Parent() : nullptr;
}

Animator* AnswerLineDataClass::CellAnimator(size_t row, size_t cell) const {
  SceneObject* object = Cell(row, cell);
  return object ? object->GetComponent<Animator>() : nullptr;
}

void AnswerLineDataClass::BuildRows(const std::vector<Transform*>& rows) {
  const size_t cells = static_cast<size_t>(std::max(lineOfItemsCount, 0));
  lines = rows;
  items.assign(rows.size(), std::vector<TextLabel*>(cells, nullptr));
  itemsBG.assign(rows.size(), std::vector<Image*>(cells, nullptr));
  const FeroltGameManager* board = FeroltGameManager::Instance();
  const Sprite background = board ? board->defaultAnswerSpr : Sprite{};
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < cells; ++c) {
      SceneObject* cell = Templates::Instantiate(itemPrefab, &rows[r]->Owner());
      if (!cell) return;  // the reason is logged; the rest of the grid stays empty
      TextLabel* label = cell->GetComponentInChildren<TextLabel>(true);
      Image* image = cell->GetComponentInChildren<Image>(true);
      if (!label || !image || !label->GameObject().Parent()) {
        Log::Error(itemPrefab + ": a grid cell needs a text label below its root and an image");
        SceneObject::Destroy(cell);
        return;
      }
      label->SetText(u"");
      image->sprite = background;
      items[r][c] = label;
      itemsBG[r][c] = image;
    }
  }
}

}  // namespace TavroWordGame
