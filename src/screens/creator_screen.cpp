#include <array>

#include "content/element_style.h"
#include "creator/creator_studio.h"
#include "navigation/screen_names.h"
#include "platform/renderer.h"
#include "screens/all_screens.h"
#include "screens/ui.h"
#include "viewing/screen_label.h"

namespace atomscope {

namespace {

using Nudge = void (CreatorStudio::*)();

// One group of six nudge buttons: a row per axis with − and +.
void nudgeGroup(Screen& screen, Ref<CreatorStudio> studio, const char* title, float top,
                const std::array<std::pair<Nudge, Nudge>, 3>& axes, const std::array<const char*, 6>& names) {
    Object& heading = ui::label(screen, std::string(title) + " caption", title, ui::topRight({-24, top}, {220, 34}));
    heading.get<Label>().fontSize = 24;
    const char* axisNames[] = {"x", "y", "z"};
    for (int a = 0; a < 3; ++a) {
        const float y = top - 40.0f - 56.0f * static_cast<float>(a);
        ui::label(screen, std::string(title) + " " + axisNames[a], axisNames[a], ui::topRight({-200, y}, {40, 48}));
        ui::button(screen, names[static_cast<std::size_t>(2 * a)], "\xE2\x88\x92", ui::topRight({-112, y}, {80, 48}),
                   {bind(studio, axes[static_cast<std::size_t>(a)].first)});
        ui::button(screen, names[static_cast<std::size_t>(2 * a + 1)], "+", ui::topRight({-24, y}, {80, 48}),
                   {bind(studio, axes[static_cast<std::size_t>(a)].second)});
    }
}

Object& paletteCaption(Screen& screen, Camera& camera, Object& target, const char* text) {
    Object& caption = ui::label(screen, std::string(text) + " caption", text, ui::center({0, 0}, {200, 32}));
    caption.get<Label>().align = Align::Center;
    auto& follow = caption.add<ScreenLabel>();
    follow.cam = camera;
    follow.target = target;
    follow.offset = {0, -58};
    return caption;
}

}  // namespace

// The molecule creator: a palette of one atom and one bond on the left, the
// molecule in the middle, the nudge buttons on the right.
void buildCreatorStudio(Screen& screen) {
    Camera& camera = ui::camera(screen, {0, 1, -12}, 50).get<Camera>();
    ui::backButton(screen, screens::kMainMenu);
    ui::heading(screen, "Molecule creator");

    Object& root = screen.create("ParentMolecule");
    // Each template is drawn and hit through its "shape" child, which alone
    // is scaled (see CreatorStudio).
    auto part = [&](const char* name, Vec3 at, Vec3 size, MeshPtr mesh, MaterialPtr material, Collider hitShape) -> Object& {
        Object& o = screen.create(name);
        o.setPosition(at);
        Object& shape = screen.create("shape", &o);
        shape.setLocalScale(size);
        shape.add<MeshRenderer>(std::move(mesh), std::move(material));
        shape.add<Collider>(hitShape);
        return o;
    };
    Object& atom = part("new atom", {-7.0f, 3.2f, 0}, Vec3(0.9f), Mesh::sphere(),
                        makeMaterial("C", elementStyle("C").color), Collider::sphere());
    Object& bond = part("new bond", {-7.0f, 0.6f, 0}, {0.22f, 1.5f, 0.22f}, Mesh::cylinder(),
                        makeMaterial("bond", {0.75f, 0.75f, 0.78f, 1}), Collider::capsule(0.9f, 1.0f));
    paletteCaption(screen, camera, atom, "Tap: new atom");
    paletteCaption(screen, camera, bond, "Tap: new bond");

    Ref<CreatorStudio> studio = screen.create("Creator").add<CreatorStudio>();
    studio->ParentMolecule = root;
    studio->newAtom = atom;
    studio->newBond = bond;
    ui::label(screen, "Selected caption", "Selected:", ui::topLeft({170, -86}, {120, 36}));
    Object& name = ui::label(screen, "currentName", "nothing", ui::topLeft({290, -86}, {300, 36}));
    name.get<Label>().textColor = {1.0f, 0.85f, 0.35f, 1};
    studio->currentName = name.get<Label>();

    nudgeGroup(screen, studio, "Move", -86,
               {{{&CreatorStudio::decreaseLocX, &CreatorStudio::increaseLocX},
                 {&CreatorStudio::decreaseLocY, &CreatorStudio::increaseLocY},
                 {&CreatorStudio::decreaseLocZ, &CreatorStudio::increaseLocZ}}},
               {"decreaseLocX", "increaseLocX", "decreaseLocY", "increaseLocY", "decreaseLocZ", "increaseLocZ"});
    nudgeGroup(screen, studio, "Turn", -300,
               {{{&CreatorStudio::decreaseRotX, &CreatorStudio::increaseRotX},
                 {&CreatorStudio::decreaseRotY, &CreatorStudio::increaseRotY},
                 {&CreatorStudio::decreaseRotZ, &CreatorStudio::increaseRotZ}}},
               {"decreaseRotX", "increaseRotX", "decreaseRotY", "increaseRotY", "decreaseRotZ", "increaseRotZ"});
    nudgeGroup(screen, studio, "Scale", -514,
               {{{&CreatorStudio::decreaseScaleX, &CreatorStudio::increaseScaleX},
                 {&CreatorStudio::decreaseScaleY, &CreatorStudio::increaseScaleY},
                 {&CreatorStudio::decreaseScaleZ, &CreatorStudio::increaseScaleZ}}},
               {"decreaseScaleX", "increaseScaleX", "decreaseScaleY", "increaseScaleY", "decreaseScaleZ",
                "increaseScaleZ"});

    ui::button(screen, "JoinButton", "Join to\xE2\x80\xA6", ui::bottomLeft({24, 24}, {180, 56}),
               {bind(studio, &CreatorStudio::parentTo)});
    Object& del = ui::button(screen, "DeleteButton", "Delete", ui::bottomLeft({220, 24}, {150, 56}),
                             {bind(studio, &CreatorStudio::deleteCurrent)});
    del.get<Button>().background = {0.75f, 0.25f, 0.25f, 1};
    Object& hint = ui::label(screen, "Hint",
                             "Tap the atom or the bond to add one, tap a part to select it. "
                             "Join: press it, then tap the part to attach the selection to.",
                             ui::bottomLeft({390, 20}, {620, 64}));
    hint.get<Label>().wrap = true;
    hint.get<Label>().fontSize = 18;
    hint.get<Label>().textColor = {0.70f, 0.78f, 0.88f, 1};
}

}  // namespace atomscope
