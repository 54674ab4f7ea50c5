#pragma once
// A generated ball-and-stick structure for frame-time benchmarks: atoms on a
// cubic grid 1.5 units apart, chained in a snake through the grid, with
// bonds split into two halves in the atoms' colours and some double and
// triple bonds as parallel sticks (as molecule models are drawn), and a
// camera that frames it. Built straight from the platform's primitives, so
// its cost is the renderer's, not a molecule file's: an object per atom and
// half-stick, or above a few hundred atoms one impostor batch with a
// two-coloured stick a bond (as large molecules are drawn).
#include "platform/screen.h"

namespace atomscope {

struct BenchStructure {
    Object* root = nullptr;
    int atoms = 0;
    int sticks = 0;
};

BenchStructure buildBenchStructure(Screen& screen, int atoms);

}  // namespace atomscope
