#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "appdata/messages.h"
#include "content/molecule_model.h"
#include "navigation/menu_selectors.h"
#include "navigation/screen_names.h"
#include "platform/renderer.h"
#include "screens/all_screens.h"
#include "screens/ui.h"
#include "viewing/screen_label.h"

namespace atomscope {

namespace {

struct Cube {
    const char* name;     // what a tap recognises
    std::string caption;  // what a student reads beneath it
    Color color;
    // A small model of what the cube opens, inside a see-through cube.
    const char* model = nullptr;
};

// Captions a little smaller on phones, so that two columns hold their words.
constexpr float kCaptionFont = 18.0f, kPhoneCaptionFont = 15.0f;
// The models in the cubes: larger atoms and sticks than the viewers' own.
constexpr ModelStyle kChunky{0.55f, 0.12f, 0.13f, false, true};
const Quat kCubeTilt = glm::angleAxis(glm::radians(35.0f), Vec3(0, 1, 0)) * glm::angleAxis(glm::radians(-20.0f), Vec3(1, 0, 0));

// Tilted cubes with their captions, in a grid over the screen's free area
// with as many columns as make the cubes largest.
void cubeGrid(Screen& screen, Camera& camera, const std::vector<Cube>& cubes) {
    struct Placed {
        Object* cube;
        ScreenLabel* follow;
        Object* caption;
    };
    std::vector<Placed> placed;
    for (const Cube& c : cubes) {
        Object& cube = screen.create(c.name);
        Color look = c.color;
        if (c.model) look.a = 0.26f;
        cube.add<MeshRenderer>(Mesh::box(), makeMaterial(c.name, look, c.model != nullptr));
        cube.add<Collider>(Collider::box());
        if (c.model) {
            // Inside the cube, at its broadest towards the viewer, filling it
            // (its ends may reach through the glass) in balls and sticks thick
            // enough to read on a phone; a tap meets the cube's face first.
            Object& model = buildMoleculeModel(screen, loadMolecule(c.model), std::string(c.name) + " model", &cube, kChunky);
            model.setLocalScale(Vec3(0.6f / std::max(modelRadius(model), 0.5f)));
            model.setLocalRotation(glm::inverse(kCubeTilt) * viewingRotation(model));
        }
        Object& caption = ui::label(screen, std::string(c.name) + " caption", c.caption, ui::byLayout);
        auto& text = caption.get<Label>();
        text.align = Align::Center;
        text.wrap = true;
        text.fontSize = kCaptionFont;
        auto& follow = caption.add<ScreenLabel>();
        follow.cam = camera;
        follow.target = cube;
        placed.push_back({&cube, &follow, &caption});
    }
    ui::layout(screen, [placed, &camera](ui::Frame& f) {
        ui::header(f);
        const int n = static_cast<int>(placed.size());
        const float font = f.narrow() ? kPhoneCaptionFont : kCaptionFont;
        for (const Placed& p : placed) p.caption->get<Label>().fontSize = font;
        const float captionHeight = f.px(48.0f);  // two lines, three on phones
        // The column count that gives the largest cubes.
        int best = 1;
        // No caption may break inside a word: a cell holds its longest word.
        float longestWord = 0.0f;
        for (const Placed& p : placed) {
            const std::string& text = p.caption->get<Label>().text();
            for (std::size_t at = 0; at < text.size();) {
                const std::size_t end = std::min(text.find(' ', at), text.size());
                longestWord = std::max(longestWord, f.textWidth(text.substr(at, end - at), font));
                at = end + 1;
            }
        }
        auto cubeSide = [&](int columns) {
            const auto cells = ui::grid(f.free, n, columns, f.gap);
            const float side = std::min(cells[0].width(), cells[0].height() - captionHeight);
            return cells[0].width() >= longestWord + f.px(8.0f) ? side : side - 1e6f;
        };
        for (int c = 2; c <= n; ++c)
            if (cubeSide(c) > cubeSide(best)) best = c;
        const auto cells = ui::grid(f.free, n, best, f.gap);
        const Object& eye = camera.object();
        const float depth = -eye.position().z;  // the cubes stand on the plane z = 0
        const float pixelsPerUnit = f.size.y / (2.0f * depth * std::tan(glm::radians(camera.fieldOfView() * 0.5f)));
        camera.setCentreShift(Vec2(0.0f));
        for (std::size_t i = 0; i < placed.size(); ++i) {
            Rect cell = cells[i];
            const Rect captionBand = ui::cutBottom(cell, captionHeight);
            // A tilted cube, seen in perspective, shows about 1.9 sides across and 1.7 high.
            // At the least 26 dp, which a finger still hits at ~45 dp across.
            const float side = std::clamp(std::min(cell.width() / 1.9f, cell.height() / 1.7f), f.px(26.0f), f.px(170.0f));
            const Ray ray = camera.screenPointToRay(cell.center());
            const float t = (0.0f - ray.origin.z) / ray.direction.z;
            placed[i].cube->setPosition(ray.origin + ray.direction * t);
            // Every cube shows the viewer the same tilted corner, wherever it stands.
            placed[i].cube->setRotation(glm::rotation(Vec3(0, 0, 1), glm::normalize(ray.direction)) * kCubeTilt);
            placed[i].cube->setLocalScale(Vec3(side / pixelsPerUnit));
            ui::place(*placed[i].caption, captionBand);
            placed[i].follow->offset = captionBand.center() - cell.center();
            placed[i].follow->update();
        }
    });
}

Camera& cubeCamera(Screen& screen) {
    return ui::camera(screen, {0, 0, -10}, 50, {0.09f, 0.13f, 0.21f, 1}).get<Camera>();
}

Object& hint(Screen& screen, const std::string& text) {
    Object& o = ui::hint(screen, text);
    o.get<Label>().textColor = ui::kMutedInk;
    return o;
}

}  // namespace

// Tap a cube to open its family of molecules.
void buildMoleculeCubes(Screen& screen) {
    Camera& camera = cubeCamera(screen);
    ui::backButton(screen, screens::kModelsMenu);
    ui::heading(screen, tr("ui.menu.molecule_cubes"));
    hint(screen, tr("ui.cubes.molecules_hint"));
    cubeGrid(screen, camera,
            {{"sulphur cube", tr("ui.models.sulphur"), {0.93f, 0.82f, 0.22f, 1}, "SF6"},
             {"xenon cube", tr("ui.models.xenon"), {0.30f, 0.66f, 0.76f, 1}, "XeF4"},
             {"ethers cube", tr("ui.cubes.ethers"), {0.85f, 0.45f, 0.35f, 1}, "diethyl-ether"},
             {"biomolecules cube", tr("ui.cubes.biomolecules"), {0.40f, 0.75f, 0.40f, 1}, "alpha-D-glucopyranose"}});
    screen.create("Selection").add<ProMoleculesSelection>();
}

// Tap a cube to step through a reaction mechanism.
void buildReactionCubes(Screen& screen) {
    Camera& camera = cubeCamera(screen);
    ui::backButton(screen, screens::kMainMenu);
    ui::heading(screen, tr("ui.menu.reactions"));
    hint(screen, tr("ui.cubes.reactions_hint"));
    cubeGrid(screen, camera,
             {{"markownikoff cube", tr("ui.cubes.markovnikov"), {0.80f, 0.40f, 0.30f, 1},
               "markovnikov-1-reactants"},
              {"grignard cube", tr("ui.cubes.grignard"), {0.50f, 0.80f, 0.30f, 1}, "grignard-2-product"},
              {"sn2 cube", tr("ui.cubes.sn2"), {0.35f, 0.50f, 0.85f, 1}, "sn2-2-transition-state"},
              {"sn1 cube", tr("ui.cubes.sn1"), {0.45f, 0.60f, 0.95f, 1}, "sn1-2-carbocation"},
              {"e2 cube", tr("ui.cubes.e2"), {0.85f, 0.55f, 0.25f, 1}, "e2-1-reactants"},
              {"bromination cube", tr("ui.cubes.bromination"), {0.75f, 0.35f, 0.45f, 1}, "bromination-2-bromonium"},
              {"nitration cube", tr("ui.cubes.nitration"), {0.40f, 0.70f, 0.70f, 1}, "nitration-2-arenium"},
              {"cyanide cube", tr("ui.cubes.cyanide"), {0.60f, 0.50f, 0.85f, 1}, "cyanohydrin-2-alkoxide"}});
    screen.create("Selection").add<ReactionMenuSelection>();
}

}  // namespace atomscope
