#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "appdata/messages.h"
#include "content/element_style.h"
#include "creator/creator_studio.h"
#include "navigation/screen_names.h"
#include "platform/renderer.h"
#include "screens/all_screens.h"
#include "screens/viewer_screen.h"
#include "viewing/screen_label.h"

namespace atomscope {

namespace {

using Nudge = void (CreatorStudio::*)();

// A group of nudges (move, turn or scale the selection): a card with its
// caption on top and, for each axis, a − and a + button either side of the
// axis's letter in the axis's colour.
struct NudgeGroup {
    Object* card;
    Object* caption;
    std::array<Object*, 3> letters;
    std::array<Object*, 6> buttons;  // −x, +x, −y, +y, −z, +z
};

constexpr Color kGroupCard{0.15f, 0.20f, 0.29f, 1.0f};
constexpr Color kStepper{0.24f, 0.32f, 0.46f, 1.0f};
// The axes' colours of the orbitals' axes, lightened to read as text on the card.
constexpr Color kAxisInk[] = {{0.98f, 0.52f, 0.50f, 1}, {0.52f, 0.88f, 0.52f, 1}, {0.58f, 0.70f, 1.0f, 1}};
constexpr float kCaptionDp = 18.0f, kCardPad = 4.0f, kStepGap = 3.0f;
// The group's height: its caption and three rows of buttons a finger hits.
constexpr float kGroupDp = 2 * kCardPad + kCaptionDp + 2.0f + 3 * 44.0f + 2 * kStepGap;

// `title` names the group's objects; its caption is the message ui.creator.<title in lower case>.
NudgeGroup nudgeGroup(Screen& screen, Ref<CreatorStudio> studio, const char* title,
                      const std::array<std::pair<Nudge, Nudge>, 3>& axes, const std::array<const char*, 6>& names) {
    NudgeGroup g{};
    g.card = &ui::panel(screen, std::string(title) + " group", ui::byLayout);
    g.card->get<Panel>().background = kGroupCard;
    std::string id = std::string("ui.creator.") + title;
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    g.caption = &ui::label(screen, std::string(title) + " caption", tr(id), ui::byLayout, g.card);
    auto& caption = g.caption->get<Label>();
    caption.fontSize = 15;
    caption.align = Align::Center;
    caption.textColor = ui::kLightInk;
    const char* letters[] = {"x", "y", "z"};
    for (std::size_t a = 0; a < 3; ++a) {
        g.buttons[2 * a] = &ui::button(screen, names[2 * a], "\xE2\x88\x92", ui::byLayout, {bind(studio, axes[a].first)}, g.card);
        g.letters[a] = &ui::label(screen, std::string(title) + " axis " + letters[a], letters[a], ui::byLayout, g.card);
        g.buttons[2 * a + 1] = &ui::button(screen, names[2 * a + 1], "+", ui::byLayout, {bind(studio, axes[a].second)}, g.card);
        auto& letter = g.letters[a]->get<Label>();
        letter.align = Align::Center;
        letter.fontSize = 17;
        letter.textColor = kAxisInk[a];
        for (Object* b : {g.buttons[2 * a], g.buttons[2 * a + 1]}) {
            b->get<Button>().background = kStepper;
            b->get<Button>().fontSize = 22;
        }
    }
    return g;
}

// The group's parts inside its card, where the layout put the card.
void placeGroup(const ui::Frame& f, const NudgeGroup& g) {
    // The card's padding gives way first where two buttons a finger hits
    // would not fit across otherwise (three cards on a 320 dp phone).
    const Rect card = g.card->get<Panel>().rect();
    const float pad = std::clamp((card.width() - f.px(2.0f * 44.0f + kStepGap)) / 2.0f, 0.0f, f.px(kCardPad));
    Rect inner = ui::inset(card, pad);
    ui::place(*g.caption, ui::cutTop(inner, f.px(kCaptionDp), f.px(2.0f)));
    const auto rows = ui::rows(inner, 3, f.px(kStepGap));
    for (std::size_t a = 0; a < 3; ++a) {
        Rect row = rows[a];
        // Too narrow for the letter between two buttons a finger hits (the
        // largest text on a small phone): the buttons share the row, the
        // rows still in x, y, z order.
        const bool letter = row.width() >= f.px(2.0f * 44.0f + 12.0f);
        g.letters[a]->setShown(letter);
        const float button = letter ? std::clamp((row.width() - f.px(16.0f)) / 2.0f, f.px(44.0f), f.px(64.0f))
                                    : (row.width() - f.px(kStepGap)) / 2.0f;
        ui::place(*g.buttons[2 * a], ui::cutLeft(row, button));
        ui::place(*g.buttons[2 * a + 1], ui::cutRight(row, button));
        if (letter) ui::place(*g.letters[a], row);
    }
}

// A template of the palette with its caption beneath.
struct Template {
    // Plain pointers that own nothing, so a Template can be copied into the layout function while
    // the screen's objects stay where they are.
    Object* object;
    ScreenLabel* caption;
    float size;  // its length in the world, shown `kTemplateDp` long on the screen
};
constexpr float kTemplateDp = 44.0f;

// `name` names the caption's object; `text` is its message id.
Template paletteEntry(Screen& screen, Camera& camera, Object& target, const char* name, const char* text, float size) {
    Object& caption = ui::label(screen, std::string(name) + " caption", tr(text), ui::byLayout);
    caption.get<Label>().align = Align::Center;
    caption.get<Label>().fontSize = 14;
    auto& follow = caption.add<ScreenLabel>();
    follow.cam = camera;
    follow.target = target;
    return {&target, &follow, size};
}

// Puts a template where a pixel is, at the depth that shows it `kTemplateDp`
// long, with its caption below it.
void placeTemplate(ui::Frame& f, const Camera& camera, const Template& t, Rect cell) {
    const Rect band = ui::cutBottom(cell, f.px(20.0f));
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView() * 0.5f));
    // At depth d the view is 2 · d · tanHalf high, so a length s covers s · height / (2 · d ·
    // tanHalf) pixels; this solves that for d. With a 50 degree view, a frame 800 high and a
    // template 44 pixels long, the atom (0.9) lands about 17.5 away and the bond (1.5) about 29.2,
    // and both look equally long.
    const float depth = t.size * f.size.y / (2.0f * tanHalf * f.px(kTemplateDp));
    const Ray ray = camera.screenPointToRay(cell.center());
    // Depth is measured along z, not along the slanted ray, hence the division. For a direction of
    // (0.6, 0, 0.8) and a depth of 8 the step is 10, which moves 6 sideways and 8 forward. It
    // relies on the camera looking along +z.
    t.object->setPosition(ray.origin + ray.direction * (depth / ray.direction.z));
    ui::place(t.caption->object(), band);
    // Measured from the cell's centre, where the template now appears, to the middle of the
    // caption's band. The update follows at once so the caption uses the new offset and position.
    t.caption->offset = band.center() - cell.center();
    t.caption->update();
}

}  // namespace

// The molecule creator: a palette of one atom and one bond, the molecule in
// the middle, and the nudges in their groups below it (beside it on
// landscape screens).
void buildCreatorStudio(Screen& screen) {
    Object& cameraObject = ui::camera(screen, {0, 1, -12}, 50);
    Camera& camera = cameraObject.get<Camera>();
    ui::backButton(screen, screens::kMainMenu);
    ui::heading(screen, tr("ui.menu.creator"));
    ui::toolbarButton(screen, "BuilderButton", tr("ui.menu.builder"), {[&engine = screen.engine()] { engine.loadScreen(screens::kMoleculeBuilder); }});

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
    Object& atom = part("new atom", {}, Vec3(0.9f), Mesh::sphere(),
                        makeMaterial("C", elementStyle("C").color), Collider::sphere());
    Object& bond = part("new bond", {}, {0.22f, 1.5f, 0.22f}, Mesh::cylinder(),
                        makeMaterial("bond", {0.75f, 0.75f, 0.78f, 1}), Collider::capsule(0.9f, 1.0f));
    // A finger's worth around each template: a round hit shape 56 dp across
    // (the template is drawn kTemplateDp long), so a tap beside the thin
    // bond still takes it. Only the templates have one; copies leave it.
    for (auto [object, size] : {std::pair{&atom, 0.9f}, std::pair{&bond, 1.5f}})
        screen.create("touch target", object).add<Collider>(Collider::sphere(size * 28.0f / kTemplateDp));
    const Template palette[] = {paletteEntry(screen, camera, atom, "Tap: new atom", "ui.creator.new_atom", 0.9f),
                                paletteEntry(screen, camera, bond, "Tap: new bond", "ui.creator.new_bond", 1.5f)};

    Ref<CreatorStudio> studio = screen.create("Creator").add<CreatorStudio>();
    studio->ParentMolecule = root;
    studio->newAtom = atom;
    studio->newBond = bond;
    Object& selected = ui::label(screen, "Selected caption", tr("ui.creator.selected"), ui::byLayout);
    Object& name = ui::label(screen, "currentName", tr("ui.creator.nothing"), ui::byLayout);
    name.get<Label>().textColor = {1.0f, 0.85f, 0.35f, 1};
    studio->currentName = name.get<Label>();

    ui::Stack controls;
    const std::array<NudgeGroup, 3> groups{
        nudgeGroup(screen, studio, "Move",
                   {{{&CreatorStudio::decreaseLocX, &CreatorStudio::increaseLocX},
                     {&CreatorStudio::decreaseLocY, &CreatorStudio::increaseLocY},
                     {&CreatorStudio::decreaseLocZ, &CreatorStudio::increaseLocZ}}},
                   {"decreaseLocX", "increaseLocX", "decreaseLocY", "increaseLocY", "decreaseLocZ", "increaseLocZ"}),
        nudgeGroup(screen, studio, "Turn",
                   {{{&CreatorStudio::decreaseRotX, &CreatorStudio::increaseRotX},
                     {&CreatorStudio::decreaseRotY, &CreatorStudio::increaseRotY},
                     {&CreatorStudio::decreaseRotZ, &CreatorStudio::increaseRotZ}}},
                   {"decreaseRotX", "increaseRotX", "decreaseRotY", "increaseRotY", "decreaseRotZ", "increaseRotZ"}),
        nudgeGroup(screen, studio, "Scale",
                   {{{&CreatorStudio::decreaseScaleX, &CreatorStudio::increaseScaleX},
                     {&CreatorStudio::decreaseScaleY, &CreatorStudio::increaseScaleY},
                     {&CreatorStudio::decreaseScaleZ, &CreatorStudio::increaseScaleZ}}},
                   {"decreaseScaleX", "increaseScaleX", "decreaseScaleY", "increaseScaleY", "decreaseScaleZ",
                    "increaseScaleZ"})};
    Object& join = ui::button(screen, "JoinButton", tr("ui.creator.join"), ui::byLayout, {bind(studio, &CreatorStudio::parentTo)});
    Object& del = ui::button(screen, "DeleteButton", tr("ui.creator.delete"), ui::byLayout, {bind(studio, &CreatorStudio::deleteCurrent)});
    del.get<Button>().background = {0.75f, 0.25f, 0.25f, 1};
    // The three groups side by side, each a column of its axes; on a low
    // screen (a phone on its side) Join and Delete share the selection's row
    // in a wider column beside the molecule.
    ui::Stack low;
    controls.row({{&selected, 80}, {&name}}, 28)
        .row({{groups[0].card}, {groups[1].card}, {groups[2].card}}, kGroupDp, 6)
        .row({{&join}, {&del}});
    low.row({{&selected, 80}, {&name}, {&join, 110}, {&del, 110}})
        .row({{groups[0].card}, {groups[1].card}, {groups[2].card}}, kGroupDp, 6);
    Object& hint = ui::hint(screen, tr("ui.creator.hint"));
    hint.get<Label>().textColor = ui::kMutedInk;

    // The palette in a strip above the molecule on upright screens, in a
    // column at its left otherwise; the molecule grows at (0, 1, 0).
    ui::layout(screen, [&cameraObject, &camera, controls, low, groups, palette](ui::Frame& f) {
        ui::header(f);
        if (f.low()) low.place(f, ui::controlsArea(f, low, 430.0f, 430.0f), 430.0f);
        else controls.place(f, ui::controlsArea(f, controls, 352.0f, 400.0f), 400.0f);
        for (const NudgeGroup& g : groups) placeGroup(f, g);
        // A strip leaving the molecule less than a third of the screen
        // across (an upright phone at a large text size) gives way to the column.
        const float stripDp = kTemplateDp + 28.0f;
        const bool strip = f.size.y > f.size.x &&
                           f.free.height() - f.px(stripDp) - f.gap >= std::min(f.size.x, f.size.y) / 3.0f;
        Rect paletteArea = strip ? f.top(f.px(stripDp)) : f.left(f.px(120.0f));
        frameModels(cameraObject, 3.0f, f.free, 50.0f, {0, 1, 0});
        if (!strip) paletteArea = ui::centred(paletteArea, {paletteArea.width(), f.px(2.0f * (kTemplateDp + 48.0f))});
        const auto cells = strip ? ui::columns(ui::centred(paletteArea, {f.px(320.0f), paletteArea.height()}), 2, f.gap)
                                 : ui::rows(paletteArea, 2, f.gap);
        for (std::size_t i = 0; i < 2; ++i) placeTemplate(f, camera, palette[i], cells[i]);
    });
}

}  // namespace atomscope
