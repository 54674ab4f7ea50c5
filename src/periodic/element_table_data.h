#pragma once
// The fixed texts of the element database: one row per element in order of
// atomic number (row 0 is hydrogen), written by tools/gen_element_table.py
// into element_table_data.cpp.

namespace atomscope {

inline constexpr int kElementCount = 118;
inline constexpr int kElementsBasicColumns = 9;
inline constexpr int kElementsOtherColumns = 13;

extern const char* const kElementsBasicTexts[kElementCount][kElementsBasicColumns];
extern const char* const kElementsOtherTexts[kElementCount][kElementsOtherColumns];

}  // namespace atomscope
