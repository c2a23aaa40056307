/*
 * Paints a tile's cells as a two-shade checker; an invalid look number leaves the tile unchanged.
 */
#include "world/chunk.h"

#include "platform/render/visual.h"

namespace swarmfall {

void Chunk::ChangeType(int type) {
  if (!looks || type < 0 || type >= static_cast<int>(looks->size())) return;
  look = type;
  const GroundLook& l = (*looks)[static_cast<std::size_t>(type)];
  const int row = cellsPerRow > 0 ? cellsPerRow : 1;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    // With 4 cells per row, cell 6 is row 1, column 2: an odd sum, so it takes the mark shade.
    const int i = static_cast<int>(k) / row, j = static_cast<int>(k) % row;
    if (cells[k]) cells[k]->color = (i + j) % 2 == 0 ? l.color : l.mark;
  }
}

}  // namespace swarmfall
