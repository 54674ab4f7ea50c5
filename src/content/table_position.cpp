#include "content/table_position.h"

#include <array>

namespace atomscope {

TablePosition tablePosition(int z) {
    constexpr std::array<int, 8> firstOfPeriod{1, 3, 11, 19, 37, 55, 87, 119};
    TablePosition p;
    for (int i = 0; i < 7; ++i)
        if (z >= firstOfPeriod[i] && z < firstOfPeriod[i + 1]) p.period = i + 1;
    if (p.period == 0) return p;
    const int k = z - firstOfPeriod[p.period - 1];  // place within the period, from 0
    if (p.period == 1) p.group = k == 0 ? 1 : 18;
    else if (k < 2) p.group = k + 1;
    else if (p.period <= 3) p.group = k + 11;
    else if (p.period <= 5) p.group = k + 1;
    else if (k <= 16) p.group = 0;  // La-Lu, Ac-Lr
    else p.group = k - 13;
    if (p.group == 0) p.block = 'f';
    else if (p.group <= 2 || z == 2) p.block = 's';
    else if (p.group <= 12) p.block = 'd';
    else p.block = 'p';
    return p;
}

int mainGroupValenceElectrons(int z) {
    const TablePosition p = tablePosition(z);
    if (p.block == 's') return z == 2 ? 2 : p.group;
    if (p.block == 'p') return p.group - 10;
    return 0;
}

}  // namespace atomscope
