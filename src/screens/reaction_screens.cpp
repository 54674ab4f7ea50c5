// The reaction screens: a mechanism stepped through with previous and next
// buttons, played or scrubbed with its slider, each step a model with a
// caption, its charges and the curly arrows of what happens next.
#include "appdata/messages.h"
#include "content/curly_arrow.h"
#include "screens/all_screens.h"
#include "screens/viewer_screen.h"
#include "viewing/reaction_steps.h"
#include "viewing/screen_label.h"

namespace atomscope {

namespace {

// A partial charge that textbooks mark on a polar bond's atoms.
struct PartialCharge {
    int atom;  // from 1
    bool positive;
};

// The formal charge of every charged atom of a step (the carbocation's
// carbon, hydroxide's oxygen, the bromide ion) and "δ+" or "δ−" on the atoms
// of its polar bonds, each on its own atom, shown with its step.
void stepCharges(Screen& screen, Camera& camera, const Molecule& molecule, Object& model, bool formal,
                 const std::vector<PartialCharge>& partial) {
    if (formal) chargeMarks(screen, camera.object(), molecule, model);
    AtomLabels& labels = chargeMarkLabels(screen, camera.object());
    for (const PartialCharge& p : partial)
        if (p.atom >= 1 && static_cast<std::size_t>(p.atom) <= molecule.atoms.size())
            addAtomMark(labels, *model.children()[static_cast<std::size_t>(p.atom - 1)],  // atoms first, in the file's order
                        model.name() + " partial charge " + std::to_string(p.atom),
                        p.positive ? "\xCE\xB4+" : "\xCE\xB4\xE2\x88\x92", p.positive, 15.0f);
}

// A curly arrow of a step: which of its models (0 for the first or only).
struct StepArrow {
    ElectronPush push;
    std::size_t model = 0;
};

// One molecule of a step. Where a step shows several, `model` names each
// (the same name in consecutive steps lets its atoms slide) and a label
// stands above it (the text reactions.<screen>.label.<step>.<model>).
struct Species {
    const char* file;
    const char* model = nullptr;
};

// A step's caption is the text reactions.<screen>.step.<number>.
struct Step {
    // One model, or alternatives shown side by side.
    std::vector<Species> models;
    // The transition state's charge belongs to the whole species, not to the
    // five-bonded carbon its file puts it on.
    bool markCharges = true;
    // Bonds half made or half broken, by atom numbers from 1 (drawn dashed).
    std::vector<std::pair<int, int>> partialBonds = {};
    // The electron moves that lead to the next step.
    std::vector<StepArrow> arrows = {};
    // δ+ and δ− on polar bonds (of the first model).
    std::vector<PartialCharge> partialCharges = {};
    // A transition state's formula in brackets with ‡ and its overall charge,
    // above the model.
    const char* bracket = nullptr;
};

Molecule stepMolecule(const Species& species, const Step& step) {
    Molecule molecule = loadMolecule(species.file);
    for (MoleculeBond& b : molecule.bonds)
        for (const auto& [from, to] : step.partialBonds)
            if ((b.from + 1 == from && b.to + 1 == to) || (b.from + 1 == to && b.to + 1 == from)) b.partial = true;
    return molecule;
}

// A step's object: its model, or a group holding its models side by side
// (along the screen's longer side), each with its label above it and room
// for the label between them. Returns the radius that frames it; `pitch`
// gets the distance between the models' centres.
// `texts` starts the ids of the step's texts ("reactions.SN2_reaction.label.2").
float buildStep(Screen& screen, Camera& camera, const Step& step, const std::string& name, const std::string& texts,
                Ref<Object>& out, float& pitch, std::vector<Molecule>& molecules) {
    if (step.models.size() == 1) {
        const Molecule molecule = stepMolecule(step.models.front(), step);
        Object& model = buildMoleculeModel(screen, molecule, name);
        stepCharges(screen, camera, molecule, model, step.markCharges, step.partialCharges);
        for (const StepArrow& a : step.arrows) buildCurlyArrow(screen, model, molecule, a.push);
        if (step.bracket) {
            Object& text = ui::label(screen, name + " bracket", step.bracket, ui::center({0, 0}, {260, 36}));
            text.get<Label>().align = Align::Center;
            text.get<Label>().fontSize = 20;
            auto& follow = text.add<ScreenLabel>();
            follow.cam = camera;
            follow.target = model;
        }
        molecules.push_back(molecule);
        out = model;
        return modelRadius(model);
    }
    Object& group = screen.create(name);
    std::vector<Object*> models;
    float radius = 0.0f;
    for (const Species& species : step.models) {
        const Molecule molecule = stepMolecule(species, step);
        molecules.push_back(molecule);
        Object& model = buildMoleculeModel(screen, molecule, species.model, &group);
        stepCharges(screen, camera, molecule, model, step.markCharges,
                    &species == &step.models.front() ? step.partialCharges : std::vector<PartialCharge>{});
        for (const StepArrow& a : step.arrows)
            if (&step.models[a.model] == &species) buildCurlyArrow(screen, model, molecule, a.push);
        radius = std::max(radius, modelRadius(model));
        models.push_back(&model);
    }
    const Vec2 size = screen.size();
    const bool wide = size.x >= size.y;
    const Vec3 along = wide ? Vec3(1, 0, 0) : Vec3(0, -1, 0);  // the first on the left or on top
    pitch = 2.0f * radius + 2.0f;
    for (std::size_t i = 0; i < models.size(); ++i) {
        const float offset = (static_cast<float>(i) - 0.5f * static_cast<float>(models.size() - 1)) * pitch;
        models[i]->setLocalPosition(along * offset);
        // The label's anchor: a point above the model that does not turn with it.
        Object& anchor = screen.create(std::string(step.models[i].model) + " label anchor", &group);
        anchor.setLocalPosition(along * offset + Vec3(0, radius, 0));
        Object& text = ui::label(screen, name + " label " + std::to_string(i + 1), tr(texts + "." + std::to_string(i + 1)),
                                 ui::center({0, 0}, {170, 36}));
        text.get<Label>().align = Align::Center;
        text.get<Label>().fontSize = 14;
        text.get<Label>().wrap = true;
        text.get<Label>().textColor = {0.80f, 0.86f, 0.94f, 1};
        auto& follow = text.add<ScreenLabel>();
        follow.cam = camera;
        follow.target = anchor;
    }
    out = group;
    return 0.5f * pitch * static_cast<float>(models.size() - 1) + radius;
}

// `tilt` turns the start view (Euler degrees) where the default hides one
// species behind another. The heading is the text reactions.<screen>.heading.
void reaction(Screen& screen, const std::vector<Step>& steps, Vec3 tilt = {-20.0f, 25.0f, 0.0f}) {
    const std::string texts = "reactions." + screen.name();
    Object& camera = viewerFrame(screen, tr(texts + ".heading"), screens::kReactionCubes, true);
    auto& viewer = screen.create("Viewer").add<ReactionSteps>();
    float radius = 1.0f;
    float pitch = 1e9f;  // the least distance between models shown side by side
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Ref<Object> model;
        float apart = 1e9f;
        viewer.species.emplace_back();
        const std::string number = std::to_string(i + 1);
        radius = std::max(radius, buildStep(screen, camera.get<Camera>(), steps[i], "Step " + number,
                                            texts + ".label." + number, model, apart, viewer.species.back()));
        pitch = std::min(pitch, apart);
        model->setShown(i == 0);
        viewer.steps.push_back(model);
        viewer.captions.push_back(tr(texts + ".step." + number));
    }
    // Every step starts in the same view, so the way back to it is the same.
    const Quat view = viewingRotation(viewer.steps.front().get(), tilt);
    for (auto& step : viewer.steps) step->setLocalRotation(view);
    viewer.cam = camera.get<Camera>();
    viewer.current = viewer.steps.front();
    viewer.rotationSpeed = kViewerRotationSpeed;
    viewer.zoomSpeed = kViewerZoomSpeed;
    viewer.buildMotion();

    Object& caption = ui::label(screen, "Caption", "", ui::byLayout);
    caption.get<Label>().align = Align::Center;
    caption.get<Label>().wrap = true;
    viewer.caption = caption.get<Label>();
    Object& counter = ui::label(screen, "StepCounter", "", ui::byLayout);
    counter.get<Label>().align = Align::Center;
    counter.get<Label>().fontSize = 15;
    viewer.stepCounter = counter.get<Label>();
    Ref<ReactionSteps> ref = viewer;
    Object& previous = ui::button(screen, "PreviousStep", tr("reactions.previous"), ui::byLayout,
                                  {bind(ref, &ReactionSteps::previousStep)});
    Object& next = ui::button(screen, "NextStep", tr("reactions.next"), ui::byLayout, {bind(ref, &ReactionSteps::nextStep)});
    viewer.previousButton = previous.get<Button>();
    viewer.nextButton = next.get<Button>();
    Object& play = ui::button(screen, "PlayButton", tr("reactions.play"), ui::byLayout, {bind(ref, &ReactionSteps::play)});
    Object& slider = ui::slider(screen, "ReactionSlider", ui::byLayout, 0.0f, static_cast<float>(steps.size() - 1),
                                false, 0.0f);
    slider.get<Slider>().onValueChanged.push_back(bind(ref, &ReactionSteps::scrub));
    Object& speed = ui::button(screen, "SpeedButton", "", ui::byLayout, {bind(ref, &ReactionSteps::changeSpeed)});
    viewer.playButton = play.get<Button>();
    viewer.slider = slider.get<Slider>();
    viewer.speedButton = speed.get<Button>();
    measureTool(screen);
    viewer.arrowsToggle =
        ui::toggle(screen, "Arrows", tr("reactions.arrows"), {bind(ref, &ReactionSteps::showArrows)}, true, &ui::toolbar(screen))
            .get<Toggle>();

    // The caption (four lines at the most: translations run longer than
    // English) and the step buttons below the model.
    ui::Stack controls, narrow;  // narrow: a phone at a large text size
    controls.text(caption, 4, viewer.captions)
        .row({{&previous, 108}, {&counter}, {&next, 108}})
        .row({{&play, 76}, {&slider}, {&speed, 88}});
    narrow.text(caption, 4, viewer.captions)
        .row({{&previous, 100}, {&counter}, {&next, 100}})
        .row({{&play, 64}, {&slider}, {&speed, 80}});
    // A name above its model, a transition state's bracket above it.
    std::vector<ScreenLabel*> labels, brackets;
    for (Object* o : screen.objects())
        if (auto* follow = o->find<ScreenLabel>())
            (o->name().find(" bracket") != std::string::npos ? brackets : labels).push_back(follow);
    viewerLayout(screen, camera, radius, [controls, narrow, labels, brackets, radius, pitch](ui::Frame& f) {
        const ui::Stack& stack = f.sizeDp().x < 360.0f ? narrow : controls;
        stack.place(f, ui::controlsArea(f, stack, 320.0f, 640.0f), 640.0f);
        const float sphere = 0.45f * std::min(f.free.width(), f.free.height());
        for (ScreenLabel* bracket : brackets) bracket->offset = Vec2(0.0f, 0.8f * sphere);
        // A label stands just above its model's sphere: the topmost one needs room under the header.
        if (!labels.empty()) f.free.max.y -= f.px(48.0f);
        // Side by side (as buildStep stands them on a wide screen), as wide as
        // the models stand apart once framed (the framing fills nine tenths of
        // the free area's smaller side with the radius); one above the other,
        // as wide as the free area lets a label of longer words be.
        const float apart = 0.45f * std::min(f.free.width(), f.free.height()) / radius * pitch;
        const float width = f.size.x >= f.size.y ? std::min(f.px(170.0f), apart - f.gap)
                                                 : std::min(f.px(240.0f), f.free.width() - 2.0f * f.gap);
        for (ScreenLabel* label : labels) {
            label->offset = f.px(Vec2(0.0f, 24.0f));
            Widget& w = label->object().get<Widget>();
            w.size = {width, f.px(44.0f)};
        }
    });
}

}  // namespace

// Where a curly arrow starts and ends (atom numbers from 1).
ElectronPush lonePair(int atom, int target) { return {{atom, 0}, {target, 0}}; }
ElectronPush bondTo(int a, int b, int target) { return {{a, b}, {target, 0}}; }

void buildMarkownikoffRule(Screen& screen) {
    reaction(screen,
             {{.models = {{"markovnikov-1-reactants"}},
               .arrows = {{bondTo(1, 2, 10)}, {bondTo(10, 11, 11)}},
               .partialCharges = {{10, true}, {11, false}}},
              {.models = {{"markovnikov-2-secondary-carbocation", "Major path"},
                          {"markovnikov-2-primary-carbocation", "Minor path"}},
               .arrows = {{lonePair(11, 2), 0}, {lonePair(11, 1), 1}}},
              {.models = {{"markovnikov-3-major-product", "Major path"},
                          {"markovnikov-3-minor-product", "Minor path"}}}});
}

void buildGrignardReagentFormation(Screen& screen) {
    reaction(screen,
             {{.models = {{"grignard-1-reactants"}},
               .partialCharges = {{1, true}, {5, false}}},
              {.models = {{"grignard-2-product"}},
               .partialCharges = {{1, false}, {6, true}}}});
}

void buildSN2Reaction(Screen& screen) {
    reaction(screen,
             {{.models = {{"sn2-1-reactants"}},
               .arrows = {{lonePair(6, 1)}, {bondTo(1, 5, 5)}},
               .partialCharges = {{1, true}, {5, false}}},
              {.models = {{"sn2-2-transition-state"}},
               .markCharges = false,
               .partialBonds = {{1, 6}, {1, 5}},
               .bracket = "[HO\xC2\xB7\xC2\xB7\xC2\xB7" "CH\xE2\x82\x83\xC2\xB7\xC2\xB7\xC2\xB7" "Br]\xE2\x80\xA1\xE2\x81\xBB"},
              {.models = {{"sn2-3-products"}}}});
}

// SN1: the rate-setting ionisation, then two fast steps.
void buildSN1Reaction(Screen& screen) {
    reaction(screen,
             {{.models = {{"sn1-1-reactants"}},
               .arrows = {{bondTo(1, 14, 14)}},
               .partialCharges = {{1, true}, {14, false}}},
              {.models = {{"sn1-2-carbocation"}},
               .arrows = {{lonePair(15, 1)}}},
              {.models = {{"sn1-3-oxonium"}},
               .arrows = {{lonePair(18, 17)}, {bondTo(15, 17, 15)}}},
              {.models = {{"sn1-4-products"}}}});
}

// E2: one concerted step, the base's H and the leaving group anti-periplanar.
void buildE2Elimination(Screen& screen) {
    reaction(screen,
             {{.models = {{"e2-1-reactants"}},
               .arrows = {{lonePair(12, 4)}, {{{1, 4}, {1, 2}}}, {bondTo(2, 8, 8)}},
               .partialCharges = {{2, true}, {8, false}}},
              {.models = {{"e2-2-products"}}}});
}

// Electrophilic addition of bromine through the bridged bromonium ion.
void buildBromineAddition(Screen& screen) {
    reaction(screen,
             {{.models = {{"bromination-1-reactants"}},
               .arrows = {{bondTo(1, 2, 7)}, {lonePair(7, 2)}, {bondTo(7, 8, 8)}},
               .partialCharges = {{7, true}, {8, false}}},
              {.models = {{"bromination-2-bromonium"}},
               .arrows = {{lonePair(8, 1)}, {bondTo(1, 7, 7)}}},
              {.models = {{"bromination-3-product"}}}});
}

// Electrophilic aromatic substitution: the arenium ion, then loss of H+.
void buildNitration(Screen& screen) {
    reaction(screen,
             {{.models = {{"nitration-1-reactants"}},
               .arrows = {{bondTo(1, 2, 13)}, {bondTo(13, 14, 14)}}},
              {.models = {{"nitration-2-arenium"}},
               .arrows = {{{{1, 7}, {1, 2}}}}},
              {.models = {{"nitration-3-products"}}}},
             {-62.0f, 20.0f, 0.0f});  // from the side, so NO2+ stands clear of the ring
}

// Nucleophilic addition to a carbonyl: cyanide, then protonation by HCN.
void buildCyanideAddition(Screen& screen) {
    reaction(screen,
             {{.models = {{"cyanohydrin-1-reactants"}},
               .arrows = {{lonePair(8, 2)}, {bondTo(2, 3, 3)}},
               .partialCharges = {{2, true}, {3, false}}},
              {.models = {{"cyanohydrin-2-alkoxide"}},
               .arrows = {{lonePair(3, 10)}, {bondTo(10, 11, 11)}}},
              {.models = {{"cyanohydrin-3-product"}}}});
}

}  // namespace atomscope
