#pragma once
#include <cstddef>
#include <vector>

#include "engine/math/Vector2.h"

namespace TavroWordGame {

// Where the shown rows of the answer grid stand. Every row gets one common scale, so that all cells
// are the same size: as large as the grid's area allows with its margin kept free, but never larger
// than the largest cell. The columns stand side by side, each as wide as its longest row, and
// together centred in the area; each column's rows are centred in the area's height, so a column
// with fewer rows stands in the middle beside a full one.
//
// Sizes of cells and gaps are in the cell template's own units; the area, the margin, the largest
// cell and every result are in the area's units, with the origin at the area's centre.
class AnswerGridLayout {
 public:
  struct Spacing {
    float cell = 104;  // width and height of one cell
    float betweenCells = 8;
    float betweenRows = 16;
    float betweenColumns = 56;
  };
  struct Area {
    engine::Vector2 size;
    float margin = 0;       // kept free on every side
    float largestCell = 0;  // on screen; 0 sets no bound
  };
  struct Column {
    float centreX = 0;
    engine::Vector2 size;               // of the column's rows together, scaled
    std::vector<engine::Vector2> rows;  // the centre of each shown row, top to bottom
  };

  // rowLengths[c] holds the number of cells of each shown row of column c, top to bottom.
  AnswerGridLayout(const std::vector<std::vector<size_t>>& rowLengths, const Spacing& spacing, const Area& area);

  // Cells on screen are spacing.cell * Scale() wide.
  float Scale() const { return scale; }
  const std::vector<Column>& Columns() const { return columns; }

  // The centre of cell `index` of a row of `cells` cells, in the row's own unscaled units: left to
  // right, the row centred on its origin.
  static float CellX(size_t index, size_t cells, const Spacing& spacing);
  static float RowWidth(size_t cells, const Spacing& spacing);

 private:
  float scale = 1;
  std::vector<Column> columns;
};

}  // namespace TavroWordGame
