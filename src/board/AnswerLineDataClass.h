#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "board/AnswerGridLayout.h"
#include "engine/core/Fields.h"

namespace engine {
class Animator;
class Image;
class SceneObject;
class TextLabel;
class Transform;
}  // namespace engine

namespace TavroWordGame {

// One layout of the answer grid: columns of row objects, each row with lineOfItemsCount cells made
// from the cell template. Cell c of a row stands at child index c; its label shows one letter, its
// image is the background and the label's parent is the cell object with its animation controller.
// Arrange places the columns, rows and cells of a level in the rectangle of the columns' parent.
class AnswerLineDataClass {
 public:
  virtual ~AnswerLineDataClass() = default;

  int32_t lineOfItemsCount = 10;
  std::vector<std::vector<engine::TextLabel*>> items;  // [row][cell]
  std::vector<std::vector<engine::Image*>> itemsBG;    // [row][cell]
  std::vector<engine::Transform*> lines;               // the row objects, by row index
  // The gaps between cells, rows and columns, in the cell template's units (its size is read from
  // the first cell made); the margin kept free around the grid and the largest cell, in the units of
  // the columns' parent.
  AnswerGridLayout::Spacing spacing;
  float margin = 30;
  float largestCell = 140;

  void Author(engine::Fields& f);

  // Makes the cells of every row, once.
  virtual void Init() {}
  // Hides every row.
  virtual void Reset();

  size_t RowCount() const { return lines.size(); }
  // Null outside the grid (or where a cell could not be made).
  engine::TextLabel* Label(size_t row, size_t cell) const;
  engine::Image* Background(size_t row, size_t cell) const;
  // The label's parent: the object that is shown for a letter of the answer.
  engine::SceneObject* Cell(size_t row, size_t cell) const;
  engine::Animator* CellAnimator(size_t row, size_t cell) const;

  // Places the shown rows of a level: row r shows its first lengths[r] cells (the caller shows and
  // hides them) and rows from lengths.size() on are not shown. Every row stays in its column.
  void Arrange(const std::vector<size_t>& lengths);

 protected:
  // Fills the rows from the children of these column objects, column by column in child order,
  // each row with its cells; the cells' backgrounds start as the board's default cell sprite.
  void BuildColumns(const std::vector<engine::Transform*>& columnRoots);

  std::string itemPrefab;  // resource path of one cell

 private:
  std::vector<engine::Transform*> columns;
  std::vector<size_t> columnRows;  // how many rows each column holds
};

}  // namespace TavroWordGame
