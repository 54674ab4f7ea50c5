#include "screens/all_screens.h"

#include <iostream>

#include "appdata/kept_settings.h"
#include "navigation/screen_history.h"
#include "navigation/screen_names.h"
#include "screens/catalogue_screen.h"
#include "screens/display_settings.h"
#include "screens/run_state.h"
#include "screens/ui.h"
#include "viewing/catalogues.h"

namespace atomscope {

namespace {

// Every screen is built with its help and in the student's display settings.
class HelpedRegistry {
public:
    explicit HelpedRegistry(ScreenRegistry& registry) : registry_(registry) {}
    void add(const char* name, void (*build)(Screen&)) {
        registry_.add(name, [build](Screen& screen) {
            ui::withHelp(screen, [build](Screen& s) {
                build(s);
                applyDisplaySettings(s, s.engine().runState<DisplaySettings>());
            });
        });
    }
    void setFileOpener(FileOpener opener) { registry_.setFileOpener(std::move(opener)); }

private:
    ScreenRegistry& registry_;
};

}  // namespace

void registerAllScreens(ScreenRegistry& screens) {
    HelpedRegistry registry(screens);
    registry.add(screens::kMainMenu, buildMainMenu);
    registry.add(screens::kAromatics, buildAromatics);
    registry.add(screens::kModelsMenu, buildModelsMenu);
    registry.add(screens::kMoleculeCubes, buildMoleculeCubes);
    registry.add(screens::kReactionCubes, buildReactionCubes);
    registry.add(screens::kCreatorStudio, buildCreatorStudio);
    registry.add(screens::kMoleculeBuilder, buildMoleculeBuilder);
    registry.add(screens::kPeriodicTable, buildPeriodicTable);
    registry.add(screens::kAlcohols, buildAlcohols);
    registry.add(screens::kAlkanes, buildAlkanes);
    registry.add(screens::kAlkenes, buildAlkenes);
    registry.add(screens::kAlkynes, buildAlkynes);
    registry.add(screens::kBiomolecules, buildBiomolecules);
    registry.add(screens::kNitrogenOxides, buildNitrogenOxides);
    registry.add(screens::kNitrogenOxyAcids, buildNitrogenOxyAcids);
    registry.add(screens::kPhosphorusOxyAcids, buildPhosphorusOxyAcids);
    registry.add(screens::kSulphurMolecules, buildSulphurMolecules);
    registry.add(screens::kXenonMolecules, buildXenonMolecules);
    registry.add(screens::kVseprShapes, [](Screen& s) { buildCatalogueScreen(s, kVseprShapes); });
    registry.add(screens::kEthers, buildEthers);
    registry.add(screens::kCyclohexane, buildCyclohexane);
    registry.add(screens::kMarkownikoffRule, buildMarkownikoffRule);
    registry.add(screens::kGrignardReagentFormation, buildGrignardReagentFormation);
    registry.add(screens::kSN2Reaction, buildSN2Reaction);
    registry.add(screens::kSN1Reaction, buildSN1Reaction);
    registry.add(screens::kE2Elimination, buildE2Elimination);
    registry.add(screens::kBromineAddition, buildBromineAddition);
    registry.add(screens::kNitration, buildNitration);
    registry.add(screens::kCyanideAddition, buildCyanideAddition);
    registry.add(screens::kOrbitals, buildOrbitals);
    registry.add(screens::kHcpStructure, buildHcpStructure);
    registry.add(screens::kCcpStructure, buildCcpStructure);
    registry.add(screens::kCrystalLattices, buildCrystalLattices);
    registry.add(screens::kMyMolecule, buildMyMolecule);
    registry.add(screens::kSettings, buildSettings);
    registry.setFileOpener(openMoleculeFile);
    watchScreenHistory(screens);
    // A run begins in the settings the student kept.
    ScreenWatcher watcher = screens.screenWatcher();
    watcher.opened = [history = watcher.opened](Engine& engine) {
        if (history) history(engine);
        loadKeptSettings(engine, std::cerr);
    };
    screens.setScreenWatcher(std::move(watcher));
}

}  // namespace atomscope
