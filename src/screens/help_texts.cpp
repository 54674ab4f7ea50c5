#include "screens/help_texts.h"

#include <array>
#include <utility>

namespace atomscope {

namespace {

// What every molecule viewer shares: how to handle the model and read its
// colours.
#define HANDLING                                                                                             \
    "Drag to turn the molecule; pinch or scroll to zoom; double-tap or press Reset view to start again. "    \
    "Measure, then tap two atoms for their distance or three for the angle between them.\n"
#define REACTION_CONTROLS                                                                                    \
    "Play runs the mechanism and the slider moves to any moment of it; Next and Previous go to the steps, and "  \
    "Speed slows it down. The curly arrows (Arrows) each move a pair of electrons from a lone pair or a bond to " \
    "where a new bond forms or to the atom that takes them."
#define COLOURS                                                                                              \
    "Colours: carbon grey, hydrogen white, oxygen red, nitrogen blue, sulphur yellow, "                 \
    "phosphorus orange, fluorine and chlorine green."
#define SHAPES                                                                                               \
    "Shape names the geometry around the central atom in VSEPR terms: AX4E means four bonded atoms (X) and " \
    "one lone pair (E). Lone pairs shows where the lone pairs sit: they push the bonds closer together.\n"

constexpr std::pair<std::string_view, std::string_view> kHelp[] = {
    {"MainMenu",
     "Welcome to Atomscope. Pick what you want to explore: molecules in 3D, the periodic table, the shapes of "
     "atomic orbitals, crystal packings, reactions step by step, or build a molecule yourself. "
     "Settings, at the top, changes the colours and the text size."},
    {"Settings",
     "Colour-blind-safe colours give the atoms colours that stay apart for every common kind of colour "
     "blindness, and write each atom's symbol on it. Text size makes the writing larger. Both stay as you set "
     "them until you close the app; the molecule shows how they look."},
    {"3DmodelsMenu",
     "Choose a family of molecules. Hydrocarbons holds the alkanes, alkenes, alkynes, benzene and "
     "cyclohexane; Inorganic molecules holds the oxy-acids, oxides and the sulphur and xenon compounds."},
    {"ALKANES",
     "Alkanes: chains of carbon atoms joined by single bonds, each carbon tetrahedral (AX4, 109.5°). "
     "Move the slider to add carbon atoms.\n" HANDLING COLOURS},
    {"ALKENES",
     "Alkenes hold at least one C=C double bond; the two carbons of the double bond and their four neighbours "
     "lie in one plane. Move the slider for the number of carbons, then pick an isomer.\n" HANDLING COLOURS},
    {"ALKYNES",
     "Alkynes hold a C≡C triple bond; the atoms along it lie on a straight line (180°). Move the slider for "
     "the number of carbons.\n" HANDLING COLOURS},
    {"AROMATICS",
     "Benzene: a flat ring of six carbon atoms whose bonds are all alike, a bond and a half each; the second, "
     "thinner stick shows the shared electrons.\n" HANDLING COLOURS},
    {"Cyclohexane",
     "Cyclohexane folds into a chair so that every carbon keeps its tetrahedral angle. Turn it with the "
     "arrows and look along a C–C bond: the hydrogens are staggered.\n" COLOURS},
    {"Alcohols",
     "Alcohols carry an –OH group on a carbon atom. Move the slider for the number of carbons.\n" HANDLING COLOURS},
    {"Nitrogen Oxy-Acids", "Acids of nitrogen with oxygen and hydrogen. Pick one from the list.\n" SHAPES HANDLING COLOURS},
    {"Phosphorus Oxy-Acids",
     "Acids of phosphorus: phosphorus sits in a tetrahedron of oxygens. Pick one from the list.\n" SHAPES HANDLING
         COLOURS},
    {"N-Oxides", "The oxides of nitrogen. The slider counts the oxygen atoms.\n" SHAPES HANDLING COLOURS},
    {"S_Molecules", "Sulphur and its compounds. Pick one from the list.\n" SHAPES HANDLING COLOURS},
    {"Xe- molecules",
     "A noble gas that bonds: xenon's compounds with fluorine and oxygen show almost every VSEPR shape. Pick one "
     "from the list.\n" SHAPES HANDLING COLOURS},
    {"VSEPR_Shapes",
     "The classic shapes of VSEPR, from linear BeCl₂ to square planar XeF₄: electron domains (bonds and lone "
     "pairs) keep as far apart as they can, and lone pairs, which take more room, squeeze the bonds. Pick one from "
     "the list.\n" SHAPES HANDLING COLOURS},
    {"Ethers", "An ether: an oxygen atom between two carbon chains, bent like water.\n" HANDLING COLOURS},
    {"Biomolecules", "Sugars and their relatives. Pick one from the list.\n" HANDLING COLOURS},
    {"Orbitals",
     "The shapes of atomic orbitals: the surfaces holding 90 % of the electron's probability. Choose the shell n, "
     "the letter and the orbital. Warm lobes are where the wave function is positive, blue where it is negative. "
     "Show to scale compares their true sizes. Cut open shows the inside, where the nodes are dark; the slider "
     "moves the cut. The plot shows how far from the nucleus the electron is found. Hybrids shows sp, sp\xC2\xB2 "
     "and sp\xC2\xB3, alone or as the full set.\n"
     "Drag to turn, pinch or scroll to zoom; the back key first closes an open list."},
    {"MoleculeCubes", "Tap a cube to open its family of molecules. Drag to turn the cubes."},
    {"ReactionCubes", "Tap a cube to follow a reaction mechanism step by step. Drag to turn the cubes."},
    {"MarkownikoffRule",
     "Adding HBr to propene. The hydrogen goes to the carbon that already has more hydrogens, so the more stable "
     "carbocation forms.\n" REACTION_CONTROLS "\n" HANDLING COLOURS},
    {"GrignardReagentFormation",
     "Magnesium slips between carbon and bromine to make a Grignard reagent.\n" REACTION_CONTROLS "\n" HANDLING
         COLOURS},
    {"SN2_reaction",
     "SN2: hydroxide attacks the carbon from the side away from bromine, and bromide leaves as the carbon turns "
     "inside out.\n" REACTION_CONTROLS "\n" HANDLING COLOURS},
    {"SN1_reaction",
     "SN1: the bromoalkane first ionises to a carbocation (the slow step), then water adds and loses H\xE2\x81\xBA.\n"
     REACTION_CONTROLS "\n" HANDLING COLOURS},
    {"E2_elimination",
     "E2: the base removes a hydrogen while bromide leaves, in one step, making a C=C double bond.\n"
     REACTION_CONTROLS "\n" HANDLING COLOURS},
    {"BromineAddition",
     "Bromine adds to ethene through a bridged bromonium ion; the second bromine comes from the other face.\n"
     REACTION_CONTROLS "\n" HANDLING COLOURS},
    {"Nitration",
     "Benzene swaps a hydrogen for a nitro group and stays aromatic: the nitronium ion adds, then H\xE2\x81\xBA "
     "leaves.\n" REACTION_CONTROLS "\n" HANDLING COLOURS},
    {"CyanideAddition",
     "Cyanide adds to the C=O of ethanal, then the oxygen takes H\xE2\x81\xBA: a cyanohydrin.\n"
     REACTION_CONTROLS "\n" HANDLING COLOURS},
    {"PeriodicTable",
     "Tap an element for its data. The list at the top right colours the table by a property: dark cells have "
     "low values, bright ones high values, grey ones no data. Type a name, symbol or atomic number in the search "
     "field and press Enter. From an element, See its orbitals and See its crystal lead on."},
    {"HCPStructure",
     "Hexagonal close packing: layers of spheres stacked A B A B. Top view looks down on the layers, where the "
     "A and B places show; Side view looks along them. Build empties the stack: each Add layer lays the next "
     "layer on the places marked by dots, and the third layer shows its choice. Holes marks the tetrahedral and "
     "octahedral holes between the first two layers. Tap a layer to pick it, then hide, show or make it "
     "see-through with the menu below the crystal; the list at the top left shows the unit cell, its atoms cut "
     "where the cell cuts them. Drag or use the arrows to turn, pinch or scroll to zoom. Each sphere touches 12 "
     "others: together they fill 74 % of the space."},
    {"CCPStructure",
     "Cubic close packing: layers of spheres stacked A B C A B C. Top view looks down on the layers, where the "
     "A, B and C places show; Side view looks along them. Build empties the stack: each Add layer lays the next "
     "layer on the places marked by dots, and the third layer shows its choice. Holes marks the tetrahedral and "
     "octahedral holes between the first two layers. Tap a layer to pick it, then hide, show or make it "
     "see-through with the menu below the crystal; the list at the top left shows the unit cell, a face-centred "
     "cube with its atoms cut where the cell cuts them. Drag or use the arrows to turn, pinch or scroll to zoom. "
     "Each sphere touches 12 others: together they fill 74 % of the space."},
    {"CrystalLattices",
     "The lattices met beside the close packings: simple cubic, body-centred cubic, rock salt, caesium "
     "chloride, zinc blende, fluorite, diamond and graphite. The unit cell shows each atom cut where the cell "
     "cuts it: an eighth at a corner, a quarter on an edge, a half on a face, so the atoms per cell can be "
     "counted as the sum beside it. The second view shows 2 \xC3\x97 2 \xC3\x97 2 cells with the contacts "
     "between neighbours. Drag or use the arrows to turn, pinch or scroll to zoom."},
    {"CreatorStudio",
     "Build your own molecule: tap the atom or the bond at the top to add one, tap a part to select it, then "
     "move, turn or size it with the + and − buttons. Join to… links two parts; Delete removes the selected "
     "part."},
    {"MoleculeBuilder",
     "Build a molecule atom by atom: choose an element, tap empty space for the first atom, then tap an atom to "
     "bond the next one to it. Fill with H adds the hydrogens each atom needs, Tidy lays the atoms on their VSEPR "
     "directions, and Shape names the geometry around the selected atom. Save keeps your molecule as a file.\n" HANDLING
         COLOURS},
    {"MyMolecule",
     "Your own molecule file (MOL, SDF, XYZ or PDB): drop it on the window or press Open…. Choose ball and "
     "stick, space filling or sticks; Symbols and Numbers label the atoms.\n" HANDLING COLOURS},
};

#undef HANDLING
#undef COLOURS
#undef SHAPES

}  // namespace

std::string_view helpText(std::string_view screenName) {
    for (const auto& [name, text] : kHelp)
        if (name == screenName) return text;
    return {};
}

}  // namespace atomscope
