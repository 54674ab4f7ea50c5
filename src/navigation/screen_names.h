#pragma once
// Every screen name that a component loads by a fixed name. Names are exact:
// case, blanks and punctuation count ("Xe- molecules" has a blank after the
// hyphen).
namespace atomscope::screens {

inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kModelsMenu = "3DmodelsMenu";
inline constexpr const char* kAlkanes = "ALKANES";
inline constexpr const char* kAlkenes = "ALKENES";
inline constexpr const char* kAlkynes = "ALKYNES";
inline constexpr const char* kAromatics = "AROMATICS";
inline constexpr const char* kCyclohexane = "Cyclohexane";
inline constexpr const char* kNitrogenOxyAcids = "Nitrogen Oxy-Acids";
inline constexpr const char* kPhosphorusOxyAcids = "Phosphorus Oxy-Acids";
inline constexpr const char* kNitrogenOxides = "N-Oxides";
inline constexpr const char* kSulphurMolecules = "S_Molecules";
inline constexpr const char* kXenonMolecules = "Xe- molecules";
inline constexpr const char* kVseprShapes = "VSEPR_Shapes";
inline constexpr const char* kEthers = "Ethers";
inline constexpr const char* kBiomolecules = "Biomolecules";
inline constexpr const char* kMoleculeCubes = "MoleculeCubes";
inline constexpr const char* kOrbitals = "Orbitals";
inline constexpr const char* kMarkownikoffRule = "MarkownikoffRule";
inline constexpr const char* kGrignardReagentFormation = "GrignardReagentFormation";
inline constexpr const char* kSN2Reaction = "SN2_reaction";
inline constexpr const char* kSN1Reaction = "SN1_reaction";
inline constexpr const char* kE2Elimination = "E2_elimination";
inline constexpr const char* kBromineAddition = "BromineAddition";
inline constexpr const char* kNitration = "Nitration";
inline constexpr const char* kCyanideAddition = "CyanideAddition";
inline constexpr const char* kSettings = "Settings";
inline constexpr const char* kMoleculeBuilder = "MoleculeBuilder";

}  // namespace atomscope::screens
