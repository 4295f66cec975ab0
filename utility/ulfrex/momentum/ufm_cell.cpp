// Sprite-sheet cells.
#include "utility/ulfrex/momentum/ufm_cell.h"

#include <cstdint>

// Clamps sheet sizes to at least 1 and turns a cell index into its UV rectangle.
int UfmSheetColumns(int columns) { return columns < 1 ? 1 : columns; }

int UfmSheetRows(int columns, int rows) {
    const int r = rows == 0 ? columns : rows;
    return r < 1 ? 1 : r;
}

void UfmCellRect(float rect[4], int columns, int rows, int cell) {
    // Columns must be clamped already. On a 4 x 2 sheet, cell 6 is column 2, row 1: 0.5, 0.5,
    // 0.75, 1.
    const int c = cell % columns, r = cell / columns;
    const float du = 1.0f / static_cast<float>(columns), dv = 1.0f / static_cast<float>(rows);
    rect[0] = du * static_cast<float>(c);
    rect[1] = static_cast<float>(r) * dv;
    rect[2] = du * static_cast<float>(int64_t(c) + 1);
    rect[3] = dv * static_cast<float>(int64_t(r) + 1);
}
