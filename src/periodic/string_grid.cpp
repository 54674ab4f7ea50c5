#include "periodic/string_grid.h"

#include <stdexcept>

namespace atomscope {

StringGrid::StringGrid(int rows, int columns) : rows_(rows), columns_(columns) {
    if (rows < 0 || columns < 0) throw std::invalid_argument("StringGrid: negative size");
    cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
}

std::size_t StringGrid::index(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= columns_)
        throw std::out_of_range("StringGrid: cell [" + std::to_string(row) + ", " +
                                std::to_string(col) + "] outside " + std::to_string(rows_) +
                                " x " + std::to_string(columns_));
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(col);
}

}  // namespace atomscope
