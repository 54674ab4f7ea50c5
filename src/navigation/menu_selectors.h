#pragma once
// Menus that open screens: the two dropdowns of the 3D models menu and the
// two menus of tappable 3D cubes.
#include <optional>

#include "platform/component.h"
#include "platform/screen.h"

namespace atomscope {

class ModelsMenuScript : public Component {
public:
    void onHydrocarbonDropChange();
    void onInorganicDropChange();

private:
    static constexpr int ALKANES = 0;
    static constexpr int ALKENES = 1;
    static constexpr int ALKYNES = 2;
    static constexpr int BENZENE = 3;
    static constexpr int CYCLOHEXANE = 4;
    static constexpr int N_OXYACIDS = 0;
    static constexpr int P_OXYACIDS = 1;
    static constexpr int N_OXIDES = 2;
    static constexpr int S_MOLECULES = 3;
    static constexpr int XE_MOLECULES = 4;
};

// Molecule cube menu: a press casts a ray; a cube hit opens its screen.
class ProMoleculesSelection : public Component {
public:
    void update() override;

private:
    std::optional<Hit> hit;
    Ray ray;
};

// Reaction cube menu: the ray of the last press is cast again every frame.
class ReactionMenuSelection : public Component {
public:
    void update() override;

private:
    std::optional<Hit> hit;
    Ray ray;
};

}  // namespace atomscope
