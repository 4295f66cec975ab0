// Sprite-sheet cells: the UV rectangle of a cell of a sheet of columns x rows, counted
// row-major from the top left.
#pragma once

// Columns below 1 count as 1; rows of 0 count as the columns value, then below 1 as 1: no
// sheet divides by zero.
int UfmSheetColumns(int columns);
int UfmSheetRows(int columns, int rows);

// u-min, v-min, u-max, v-max of the cell, in single precision.
void UfmCellRect(float rect[4], int columns, int rows, int cell);
