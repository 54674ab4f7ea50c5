#pragma once
// The pictures on the main menu's cards, painted by the app itself: shaded
// balls and sticks of the molecules it ships, orbital lobes, sphere packings
// and flat icons. Each is painted once, the first time it is asked for, and
// kept; a card costs no drawing of its own afterwards.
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

// The picture, square, with a transparent background (so it sits on any card).
PicturePtr cardPicture(CardPicture which);

}  // namespace atomscope::ui
