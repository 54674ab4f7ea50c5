#include "navigation/menu_selectors.h"

#include "navigation/back_key.h"
#include "navigation/screen_names.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace atomscope {

namespace {

struct Link {
    const char* object;
    const char* screen;
};

// Every comparison is made, exactly and case-sensitively.
template <std::size_t N>
void openMatching(Engine& engine, const std::string& name, const Link (&links)[N]) {
    for (const Link& l : links)
        if (name == l.object) engine.loadScreen(l.screen);
}

constexpr Link kMoleculeCubes[]{
    {"sulphur cube", screens::kSulphurMolecules},
    {"xenon cube", screens::kXenonMolecules},
    {"ethers cube", screens::kEthers},
    {"biomolecules cube", screens::kBiomolecules},
};

constexpr Link kReactionCubes[]{
    {"markownikoff cube", screens::kMarkownikoffRule},
    {"grignard cube", screens::kGrignardReagentFormation},
    {"sn2 cube", screens::kSN2Reaction},
    {"sn1 cube", screens::kSN1Reaction},
    {"e2 cube", screens::kE2Elimination},
    {"bromination cube", screens::kBromineAddition},
    {"nitration cube", screens::kNitration},
    {"cyanide cube", screens::kCyanideAddition},
};

}  // namespace

void ModelsMenuScript::onHydrocarbonDropChange() {
    const int index = screen().findShown("HydrocarbonDropdown").get<Dropdown>().index();
    switch (index) {
        case ALKANES: engine().loadScreen(screens::kAlkanes); break;
        case ALKENES: engine().loadScreen(screens::kAlkenes); break;
        case ALKYNES: engine().loadScreen(screens::kAlkynes); break;
        case BENZENE: engine().loadScreen(screens::kAromatics); break;
        case CYCLOHEXANE: engine().loadScreen(screens::kCyclohexane); break;
        default: break;
    }
}

void ModelsMenuScript::onInorganicDropChange() {
    const int index = screen().findShown("InorganicDropdown").get<Dropdown>().index();
    switch (index) {
        case N_OXYACIDS: engine().loadScreen(screens::kNitrogenOxyAcids); break;
        case P_OXYACIDS: engine().loadScreen(screens::kPhosphorusOxyAcids); break;
        case N_OXIDES: engine().loadScreen(screens::kNitrogenOxides); break;
        case S_MOLECULES: engine().loadScreen(screens::kSulphurMolecules); break;
        case XE_MOLECULES: engine().loadScreen(screens::kXenonMolecules); break;
        default: break;
    }
}

void ProMoleculesSelection::update() {
    if (backKeyCheck(engine(), screens::kModelsMenu)) return;
    if (!input().pointerDown()) return;
    ray = screen().rayThrough(input().pointerPosition());
    hit = screen().raycast(ray);
    if (!hit) return;
    openMatching(engine(), hit->object->name(), kMoleculeCubes);
}

void ReactionMenuSelection::update() {
    if (backKeyCheck(engine(), screens::kMainMenu)) return;
    if (input().pointerDown()) ray = screen().rayThrough(input().pointerPosition());
    hit = screen().raycast(ray);
    if (!hit) return;
    openMatching(engine(), hit->object->name(), kReactionCubes);
}

}  // namespace atomscope
