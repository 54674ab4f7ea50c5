#pragma once
#include "platform/engine.h"

namespace atomscope {

// Names of the screens that only the screens themselves lead to.
namespace screens {
inline constexpr const char* kReactionCubes = "ReactionCubes";
inline constexpr const char* kPeriodicTable = "PeriodicTable";
inline constexpr const char* kHcpStructure = "HCPStructure";
inline constexpr const char* kCcpStructure = "CCPStructure";
inline constexpr const char* kCrystalLattices = "CrystalLattices";
inline constexpr const char* kCreatorStudio = "CreatorStudio";
inline constexpr const char* kAlcohols = "Alcohols";
inline constexpr const char* kMyMolecule = "MyMolecule";
}  // namespace screens

// Every screen of the app, by name.
void registerAllScreens(ScreenRegistry& registry);

// One builder per screen; each file of screens/ defines one or a family.
void buildMainMenu(Screen& screen);
void buildAromatics(Screen& screen);
void buildModelsMenu(Screen& screen);
void buildMoleculeCubes(Screen& screen);
void buildReactionCubes(Screen& screen);
void buildCreatorStudio(Screen& screen);
void buildMoleculeBuilder(Screen& screen);
void buildPeriodicTable(Screen& screen);
void buildCrystalLattices(Screen& screen);
void buildAlcohols(Screen& screen);
void buildAlkanes(Screen& screen);
void buildAlkenes(Screen& screen);
void buildAlkynes(Screen& screen);
void buildBiomolecules(Screen& screen);
void buildNitrogenOxides(Screen& screen);
void buildNitrogenOxyAcids(Screen& screen);
void buildPhosphorusOxyAcids(Screen& screen);
void buildSulphurMolecules(Screen& screen);
void buildXenonMolecules(Screen& screen);
void buildEthers(Screen& screen);
void buildCyclohexane(Screen& screen);
void buildMarkownikoffRule(Screen& screen);
void buildGrignardReagentFormation(Screen& screen);
void buildSN2Reaction(Screen& screen);
void buildSN1Reaction(Screen& screen);
void buildE2Elimination(Screen& screen);
void buildBromineAddition(Screen& screen);
void buildNitration(Screen& screen);
void buildCyanideAddition(Screen& screen);
void buildOrbitals(Screen& screen);
void buildHcpStructure(Screen& screen);
void buildCcpStructure(Screen& screen);
void buildMyMolecule(Screen& screen);
void buildSettings(Screen& screen);

// What the app does with a molecule file the user hands it: reads it whole,
// then shows it on "MyMolecule"; a file that cannot be read leaves the app
// as it was, with the reason in a "FileMessage" label on the current screen.
void openMoleculeFile(Engine& engine, const UserFile& file);

}  // namespace atomscope
