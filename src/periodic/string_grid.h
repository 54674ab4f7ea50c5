#pragma once
// A rectangular grid of texts, addressed [row, column] from 0, whose size is
// fixed when it is made.
#include <cstddef>
#include <string>
#include <vector>

namespace atomscope {

class StringGrid {
public:
    // Every cell starts as the empty text.
    StringGrid(int rows, int columns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }

    // Both throw std::out_of_range for a cell outside the grid.
    const std::string& at(int row, int col) const { return cells_[index(row, col)]; }
    void set(int row, int col, std::string text) { cells_[index(row, col)] = std::move(text); }

private:
    std::size_t index(int row, int col) const;

    int rows_;
    int columns_;
    std::vector<std::string> cells_;
};

}  // namespace atomscope
