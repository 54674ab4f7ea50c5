#pragma once
// The pictures on the main menu's cards, painted by the app itself: shaded
// balls and sticks of the molecules it ships, orbital lobes, sphere packings
// and flat icons. Each is painted at about the size its card shows it, the
// first time it is asked for at that size, and kept; a card costs no drawing
// of its own afterwards. A small window holds small pictures (a picture
// four times as wide as shown would cost sixteen times the memory, twice:
// its pixels and its texture, and look no better).
#include "platform/widgets.h"

namespace atomscope::ui {

enum class CardPicture {
    Molecule,       // a ball-and-stick molecule
    PeriodicTable,  // the table's outline in its four blocks
    Orbital,        // a p orbital's two lobes of opposite phase about the nucleus
    MoleculeCube,   // a see-through cube with a molecule inside
    Reaction,       // two molecules, a curly arrow between them
    Hcp,            // close-packed layers stacked A B A
    Ccp,            // close-packed layers stacked A B C
    Creator,        // a molecule with a part being added
    MoleculeFile,   // a page with a molecule on it
    Builder,        // atoms placed one by one on a grid
};

// The picture, square, with a transparent background (so it sits on any
// card), for a card that shows it `side` pixels wide: 64, 128 or 256 pixels
// a side, the first of them at least as wide, else the largest.
PicturePtr cardPicture(CardPicture which, float side);

}  // namespace atomscope::ui
