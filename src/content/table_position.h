#pragma once
// Where an element stands in the periodic table, from its atomic number
// alone: period, group (IUPAC 1-18) and block.
namespace atomscope {

struct TablePosition {
    int period = 0;   // 1-7
    int group = 0;    // 1-18; 0 for the lanthanides and actinides
    char block = 0;   // 's', 'p', 'd' or 'f'
};

// Lanthanum to lutetium and actinium to lawrencium are the f block (group
// 0); helium, in group 18, is an s-block element. Numbers outside 1-118 give
// a position of period 0.
TablePosition tablePosition(int atomicNumber);

// Valence electrons of a main-group element (the s and p blocks); 0 for the
// d and f blocks, whose bonding VSEPR does not describe.
int mainGroupValenceElectrons(int atomicNumber);

}  // namespace atomscope
