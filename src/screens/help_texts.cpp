#include "screens/help_texts.h"

#include <string>
#include <vector>

#include "appdata/messages.h"

namespace atomscope {

namespace {

// What many screens' cards share, each on a line of its own after the
// screen's own text: how to handle a molecule, how to read its colours and
// shapes, how a mechanism plays.
constexpr const char* kHandling = "help.part.handling";
constexpr const char* kColours = "help.part.colours";
constexpr const char* kShapes = "help.part.shapes";
constexpr const char* kReactionControls = "help.part.reaction_controls";

struct Card {
    const char* screen;
    std::vector<const char*> parts;
};

// The screen's own text is help.<screen name>, its blanks written as "_".
const Card kCards[] = {
    {"MainMenu", {}},
    {"Settings", {}},
    {"3DmodelsMenu", {}},
    {"ALKANES", {kHandling, kColours}},
    {"ALKENES", {kHandling, kColours}},
    {"ALKYNES", {kHandling, kColours}},
    {"AROMATICS", {kHandling, kColours}},
    {"Cyclohexane", {kColours}},
    {"Alcohols", {kHandling, kColours}},
    {"Nitrogen Oxy-Acids", {kShapes, kHandling, kColours}},
    {"Phosphorus Oxy-Acids", {kShapes, kHandling, kColours}},
    {"N-Oxides", {kShapes, kHandling, kColours}},
    {"S_Molecules", {kShapes, kHandling, kColours}},
    {"Xe- molecules", {kShapes, kHandling, kColours}},
    {"VSEPR_Shapes", {kShapes, kHandling, kColours}},
    {"Ethers", {kHandling, kColours}},
    {"Biomolecules", {kHandling, kColours}},
    {"Orbitals", {}},
    {"MoleculeCubes", {}},
    {"ReactionCubes", {}},
    {"MarkownikoffRule", {kReactionControls, kHandling, kColours}},
    {"GrignardReagentFormation", {kReactionControls, kHandling, kColours}},
    {"SN2_reaction", {kReactionControls, kHandling, kColours}},
    {"SN1_reaction", {kReactionControls, kHandling, kColours}},
    {"E2_elimination", {kReactionControls, kHandling, kColours}},
    {"BromineAddition", {kReactionControls, kHandling, kColours}},
    {"Nitration", {kReactionControls, kHandling, kColours}},
    {"CyanideAddition", {kReactionControls, kHandling, kColours}},
    {"PeriodicTable", {}},
    {"HCPStructure", {}},
    {"CCPStructure", {}},
    {"CrystalLattices", {}},
    {"CreatorStudio", {}},
    {"MoleculeBuilder", {kHandling, kColours}},
    {"MyMolecule", {kHandling, kColours}},
};

}  // namespace

std::string helpText(std::string_view screenName) {
    for (const Card& card : kCards)
        if (card.screen == screenName) {
            std::string id = "help." + std::string(screenName);
            for (char& c : id)
                if (c == ' ') c = '_';
            std::string text = tr(id);
            for (const char* part : card.parts) text += "\n" + tr(part);
            return text;
        }
    return {};
}

}  // namespace atomscope
