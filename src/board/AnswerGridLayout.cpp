/*
 * Fits an answer grid into an area: it measures the columns at scale 1, picks one scale for the
 * whole grid, then places the row centres around the origin.
 */
#include "board/AnswerGridLayout.h"

#include <algorithm>

namespace TavroWordGame {

float AnswerGridLayout::RowWidth(size_t cells, const Spacing& spacing) {
  if (cells == 0) return 0;
  return static_cast<float>(cells) * spacing.cell + static_cast<float>(cells - 1) * spacing.betweenCells;
}

// Unscaled centre of a cell, with the row centred on 0: three cells of 10 with gaps of 2 are 34
// wide and sit at -12, 0 and 12.
float AnswerGridLayout::CellX(size_t index, size_t cells, const Spacing& spacing) {
  return -0.5f * RowWidth(cells, spacing) + 0.5f * spacing.cell +
         static_cast<float>(index) * (spacing.cell + spacing.betweenCells);
}

AnswerGridLayout::AnswerGridLayout(const std::vector<std::vector<size_t>>& rowLengths, const Spacing& spacing,
                                   const Area& area) {
  // The grid's size at scale 1.
  std::vector<engine::Vector2> natural;
  float width = 0, height = 0;
  size_t filled = 0;
  for (const std::vector<size_t>& rows : rowLengths) {
    engine::Vector2 size;
    for (size_t cells : rows) size.x = std::max(size.x, RowWidth(cells, spacing));
    if (!rows.empty()) {
      const auto count = static_cast<float>(rows.size());
      size.y = count * spacing.cell + (count - 1) * spacing.betweenRows;
      // Only a column with rows adds width, and the gap comes before the second and later ones.
      width += size.x + (filled++ > 0 ? spacing.betweenColumns : 0);
      height = std::max(height, size.y);
    }
    natural.push_back(size);
  }

  const float roomX = std::max(area.size.x - 2 * area.margin, 0.0f);
  const float roomY = std::max(area.size.y - 2 * area.margin, 0.0f);
  // The largest allowed cell sets the starting scale, which the room in either direction can only
  // reduce.
  scale = area.largestCell > 0 && spacing.cell > 0 ? area.largestCell / spacing.cell : 1;
  if (width > 0) scale = std::min(scale, roomX / width);
  if (height > 0) scale = std::min(scale, roomY / height);

  float left = -0.5f * width * scale;
  for (size_t c = 0; c < rowLengths.size(); ++c) {
    Column column;
    column.size = natural[c] * scale;
    if (!rowLengths[c].empty()) {
      column.centreX = left + 0.5f * column.size.x;
      left += column.size.x + spacing.betweenColumns * scale;
    }
    const float rowPitch = (spacing.cell + spacing.betweenRows) * scale;
    // Rows run downwards from the top: two rows with a scaled cell of 10 and gap of 2 lie at 6 and
    // -6.
    const float top = 0.5f * column.size.y - 0.5f * spacing.cell * scale;
    for (size_t r = 0; r < rowLengths[c].size(); ++r)
      column.rows.push_back({column.centreX, top - static_cast<float>(r) * rowPitch});
    // An empty column is added too, so column indices match rowLengths.
    columns.push_back(std::move(column));
  }
}

}  // namespace TavroWordGame
