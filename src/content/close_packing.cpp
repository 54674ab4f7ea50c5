#include "content/close_packing.h"

#include <algorithm>
#include <iterator>

namespace atomscope {

namespace {

// Be Mg Sc Ti Co Zn Y Zr Tc Ru Cd Gd Tb Dy Ho Er Tm Lu Hf Re Os Tl
constexpr int kHexagonal[] = {4, 12, 21, 22, 27, 30, 39, 40, 43, 44, 48, 64, 65, 66, 67, 68, 69, 71, 72, 75, 76, 81};
// Al Ca Ni Cu Sr Rh Pd Ag Ce Yb Ir Pt Au Pb Ac Th
constexpr int kCubic[] = {13, 20, 28, 29, 38, 45, 46, 47, 58, 70, 77, 78, 79, 82, 89, 90};

}  // namespace

ClosePacking closePacking(int z) {
    if (std::find(std::begin(kHexagonal), std::end(kHexagonal), z) != std::end(kHexagonal)) return ClosePacking::Hexagonal;
    if (std::find(std::begin(kCubic), std::end(kCubic), z) != std::end(kCubic)) return ClosePacking::Cubic;
    return ClosePacking::None;
}

}  // namespace atomscope
