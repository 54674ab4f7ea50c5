// The three reaction screens: a mechanism stepped through with previous and
// next buttons, each step a model with a one-line caption.
#include "screens/all_screens.h"
#include "screens/viewer_screen.h"
#include "viewing/reaction_steps.h"
#include "viewing/screen_label.h"

namespace atomscope {

namespace {

// A "+" or "−" beside every charged atom of a step (the carbocation's
// carbon, hydroxide's oxygen, the bromide ion), shown with its step.
void chargeMarks(Screen& screen, Camera& camera, const Molecule& molecule, Object& model) {
    for (std::size_t i = 0; i < molecule.atoms.size(); ++i) {
        const int charge = molecule.atoms[i].charge;
        if (charge == 0) continue;
        Object* atom = model.children()[i];  // atoms first, in the file's order
        Object& mark = ui::label(screen, model.name() + " charge " + std::to_string(i + 1),
                                 charge > 0 ? "+" : "\xE2\x88\x92", ui::center({0, 0}, {28, 28}));
        auto& text = mark.get<Label>();
        text.fontSize = 24;
        text.align = Align::Center;
        text.textColor = charge > 0 ? Color{1.0f, 0.85f, 0.3f, 1} : Color{0.55f, 0.8f, 1.0f, 1};
        auto& follow = mark.add<ScreenLabel>();
        follow.cam = camera;
        follow.target = atom;
    }
}

struct Step {
    const char* file;
    const char* caption;
    // The transition state's charge belongs to the whole species, not to the
    // five-bonded carbon its file puts it on.
    bool markCharges = true;
};

void reaction(Screen& screen, const char* heading, const std::vector<Step>& steps) {
    Object& camera = viewerFrame(screen, heading, screens::kReactionCubes, true);
    auto& viewer = screen.create("Viewer").add<ReactionSteps>();
    float radius = 1.0f;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Molecule molecule = loadMolecule(steps[i].file);
        Object& model = buildMoleculeModel(screen, molecule, "Step " + std::to_string(i + 1));
        if (steps[i].markCharges) chargeMarks(screen, camera.get<Camera>(), molecule, model);
        radius = std::max(radius, modelRadius(model));
        model.setShown(i == 0);
        viewer.steps.emplace_back(model);
        viewer.captions.emplace_back(steps[i].caption);
    }
    viewer.steps.front()->setLocalRotation(viewingRotation(viewer.steps.front().get()));
    viewer.cam = camera.get<Camera>();
    viewer.current = viewer.steps.front();
    viewer.rotationSpeed = kViewerRotationSpeed;
    viewer.zoomSpeed = kViewerZoomSpeed;

    Object& caption = ui::label(screen, "Caption", "", ui::byLayout);
    caption.get<Label>().align = Align::Center;
    caption.get<Label>().wrap = true;
    viewer.caption = caption.get<Label>();
    Object& counter = ui::label(screen, "StepCounter", "", ui::byLayout);
    counter.get<Label>().align = Align::Center;
    counter.get<Label>().fontSize = 15;
    viewer.stepCounter = counter.get<Label>();
    Ref<ReactionSteps> ref = viewer;
    Object& previous = ui::button(screen, "PreviousStep", "\xE2\x80\xB9 Previous", ui::byLayout,
                                  {bind(ref, &ReactionSteps::previousStep)});
    Object& next = ui::button(screen, "NextStep", "Next \xE2\x80\xBA", ui::byLayout, {bind(ref, &ReactionSteps::nextStep)});

    // The caption (three lines at the most) and the step buttons below the
    // model; the charge marks beside their atoms, a fixed distance in dp.
    ui::Stack controls;
    controls.text(caption, 3, viewer.captions).row({{&previous, 120}, {&counter}, {&next, 120}});
    std::vector<ScreenLabel*> marks;
    for (Object* o : screen.objects())
        if (auto* mark = o->find<ScreenLabel>()) marks.push_back(mark);
    viewerLayout(screen, camera, radius, [controls, marks](ui::Frame& f) {
        controls.place(f, ui::controlsArea(f, controls, 320.0f, 640.0f), 640.0f);
        for (ScreenLabel* mark : marks) mark->offset = f.px(Vec2(26.0f, 24.0f));
    });
}

}  // namespace

void buildMarkownikoffRule(Screen& screen) {
    reaction(screen, "Markovnikov's rule: HBr + propene",
             {{"markovnikov-1-reactants",
               "Propene and HBr: the polarised H\xE2\x80\x93" "Br bond offers H\xE2\x81\xBA to the electrons of the C=C bond."},
              {"markovnikov-2-primary-carbocation",
               "H\xE2\x81\xBA on the middle carbon would give a primary carbocation: only one alkyl group "
               "stabilises it, so this path is slow."},
              {"markovnikov-2-secondary-carbocation",
               "H\xE2\x81\xBA on the end carbon gives a secondary carbocation, stabilised by two alkyl groups: "
               "this path wins."},
              {"markovnikov-3-major-product",
               "Br\xE2\x81\xBB bonds to the positive carbon: 2-bromopropane, the Markovnikov product (major)."},
              {"markovnikov-3-minor-product",
               "Through the primary carbocation only a little 1-bromopropane forms (minor product)."}});
}

void buildGrignardReagentFormation(Screen& screen) {
    reaction(screen, "Forming a Grignard reagent",
             {{"grignard-1-reactants", "Bromomethane meets magnesium metal in dry ether."},
              {"grignard-2-product",
               "Magnesium inserts into the C\xE2\x80\x93" "Br bond: methylmagnesium bromide, CH\xE2\x82\x83MgBr. "
               "Its carbon now carries a partial negative charge and attacks as a nucleophile."}});
}

void buildSN2Reaction(Screen& screen) {
    reaction(screen, "SN2: hydroxide + bromomethane",
             {{"sn2-1-reactants",
               "OH\xE2\x81\xBB attacks the carbon from the side opposite the bromine: backside attack."},
              {"sn2-2-transition-state",
               "Transition state: HO\xC2\xB7\xC2\xB7\xC2\xB7" "C\xC2\xB7\xC2\xB7\xC2\xB7" "Br in a line, the three H in one "
               "plane; carbon is trigonal bipyramidal.",
               false},
              {"sn2-3-products",
               "Br\xE2\x81\xBB leaves and the CH\xE2\x82\x83 umbrella has flipped: inversion of configuration."}});
}

}  // namespace atomscope
