#include "periodic/element_database.h"

#include "periodic/element_table_data.h"

namespace atomscope {

namespace {

template <int Columns>
StringGrid gridOf(const char* const (&texts)[kElementCount][Columns]) {
    StringGrid grid(kElementCount, Columns);
    for (int row = 0; row < kElementCount; ++row)
        for (int col = 0; col < Columns; ++col) grid.set(row, col, texts[row][col]);
    return grid;
}

}  // namespace

// Members are initialised in declaration order: the basic grid first.
ElementDatabase::ElementDatabase()
    : ElementsBasicData(gridOf(kElementsBasicTexts)), ElementsOtherData(gridOf(kElementsOtherTexts)) {}

}  // namespace atomscope
