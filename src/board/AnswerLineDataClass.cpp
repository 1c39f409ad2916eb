/*
 * Builds one answer grid and places it for a level. BuildColumns makes a fixed number of cells
 * under the row objects and keeps their labels and images in tables indexed by row and cell, with
 * rows numbered on through the columns. Arrange later turns word lengths into positions through
 * AnswerGridLayout and writes them to the transforms. It neither makes nor hides cells, so
 * BuildColumns has to come first and the caller sets which cells are active.
 */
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

void AnswerLineDataClass::Author(Fields& f) {
  f("lineOfItemsCount", lineOfItemsCount)("itemPrefab", itemPrefab);
  f("cellSpacing", spacing.betweenCells)("rowSpacing", spacing.betweenRows)("columnSpacing", spacing.betweenColumns);
  f("margin", margin)("largestCell", largestCell);
}

// Cells keep their text, colour and active state; a row that is shown again must have its cells
// set anew.
void AnswerLineDataClass::Reset() {
  for (Transform* row : lines) row->Owner().SetActive(false);
}

TextLabel* AnswerLineDataClass::Label(size_t row, size_t cell) const {
  return row < items.size() && cell < items[row].size() ? items[row][cell] : nullptr;
}

Image* AnswerLineDataClass::Background(size_t row, size_t cell) const {
  return row < itemsBG.size() && cell < itemsBG[row].size() ? itemsBG[row][cell] : nullptr;
}

// Reached through the label, not through a table of its own, so a cell that was never made gives
// null here and in CellAnimator.
SceneObject* AnswerLineDataClass::Cell(size_t row, size_t cell) const {
  TextLabel* label = Label(row, cell);
  return label ? label->GameObject().Parent() : nullptr;
}

Animator* AnswerLineDataClass::CellAnimator(size_t row, size_t cell) const {
  SceneObject* object = Cell(row, cell);
  return object ? object->GetComponent<Animator>() : nullptr;
}

// Columns holding 3 and 2 rows give columnRows {3, 2}, and row 3 is then the first child of the
// second column. Null roots are skipped, so columns and columnRows keep matching indices.
void AnswerLineDataClass::BuildColumns(const std::vector<Transform*>& columnRoots) {
  std::vector<Transform*> rows;
  columns.clear();
  columnRows.clear();
  for (Transform* column : columnRoots) {
    if (!column) continue;
    columns.push_back(column);
    columnRows.push_back(column->ChildCount());
    for (size_t i = 0; i < column->ChildCount(); ++i) rows.push_back(column->Child(i));
  }
  // A negative count must become 0 before the cast, which would otherwise wrap to a huge size.
  const size_t cells = static_cast<size_t>(std::max(lineOfItemsCount, 0));
  lines = rows;
  // The tables get their full size, filled with null, before any cell is made, so the early
  // returns below still leave them valid to index.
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
      if (r == 0 && c == 0) spacing.cell = cell->GetTransform().Size().x;
      items[r][c] = label;
      itemsBG[r][c] = image;
    }
  }
}

void AnswerLineDataClass::Arrange(const std::vector<size_t>& lengths) {
  if (columns.empty()) return;
  // A word longer than a row (reported when the level is laid out) shows the cells the row has.
  std::vector<size_t> cells(std::min(lengths.size(), lines.size()));
  for (size_t r = 0; r < cells.size(); ++r) cells[r] = std::min(lengths[r], items[r].size());
  std::vector<std::vector<size_t>> shown(columns.size());
  // `first` is the index of the column's first row; the loop's step adds the count of the column
  // being left, then moves to the next. With columnRows {5, 5} and 7 lengths, column 0 takes rows
  // 0 to 4 and column 1 takes rows 5 and 6.
  for (size_t c = 0, first = 0; c < columns.size(); first += columnRows[c++])
    for (size_t r = first; r < first + columnRows[c] && r < cells.size(); ++r) shown[c].push_back(cells[r]);
  // The columns share a parent: the grid's area.
  const Transform* parent = columns.front()->Parent();
  const Vector2 size = parent ? parent->Size() : Vector2{};
  const AnswerGridLayout placement(shown, spacing, AnswerGridLayout::Area{size, margin, largestCell});
  const Vector2 middle{0.5f, 0.5f};
  const float scale = placement.Scale();
  for (size_t c = 0, first = 0; c < columns.size(); first += columnRows[c++]) {
    const AnswerGridLayout::Column& placed = placement.Columns()[c];
    Transform& column = *columns[c];
    // Centred anchors and pivot make anchored positions offsets from the parent's centre, which is
    // the origin the layout's results use.
    column.SetAnchorMin(middle);
    column.SetAnchorMax(middle);
    column.SetPivot(middle);
    column.SetAnchoredPosition({placed.centreX, 0});
    column.SetSizeDelta(placed.size);
    for (size_t i = 0; i < placed.rows.size(); ++i) {
      const size_t r = first + i;
      Transform& row = *lines[r];
      row.SetAnchorMin(middle);
      row.SetAnchorMax(middle);
      row.SetPivot(middle);
      // The layout gives row centres in the area, but a row is a child of its column, so the
      // column's own offset comes off. The column stands at height 0, so y needs no change.
      row.SetAnchoredPosition({placed.rows[i].x - placed.centreX, placed.rows[i].y});
      // Size and cell positions stay in template units because the row's scale below brings both
      // to screen size; using scaled values here would apply the scale twice.
      row.SetSizeDelta({AnswerGridLayout::RowWidth(cells[r], spacing), spacing.cell});
      row.SetLocalScale({scale, scale, 1});
      for (size_t cell = 0; cell < cells[r]; ++cell)
        if (SceneObject* object = Cell(r, cell))
          object->GetTransform().SetLocalPosition({AnswerGridLayout::CellX(cell, cells[r], spacing), 0, 0});
    }
  }
}

}  // namespace TavroWordGame
