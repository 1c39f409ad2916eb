#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {
class Animator;
class Image;
class SceneObject;
class TextLabel;
class Transform;
}  // namespace engine

namespace TavroWordGame {

// One layout of the answer grid: row objects, each with lineOfItemsCount cells made from the cell
// template. Cell c of a row stands at child index c; its label shows one letter, its image is the
// background and the label's parent is the cell object with its animation controller.
class AnswerLineDataClass {
 public:
  virtual ~AnswerLineDataClass() = default;

  int32_t lineOfItemsCount = 10;
  std::vector<std::vector<engine::TextLabel*>> items;  // [row][cell]
  std::vector<std::vector<engine::Image*>> itemsBG;    // [row][cell]
  std::vector<engine::Transform*> lines;               // the row objects, by row index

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

 protected:
  // Fills the rows from these row objects, in order, each with its cells; the cells' backgrounds
  // start as the board's default cell sprite.
  void BuildRows(const std::vector<engine::Transform*>& rows);

  std::string itemPrefab;  // resource path of one cell
};

}  // namespace TavroWordGame
