// The reaction screens: a mechanism stepped through with previous and next
// buttons, played or scrubbed with its slider, each step a model with a
// caption, its charges and the curly arrows of what happens next.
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
// (the same name in consecutive steps lets its atoms slide) and `label`
// stands above it.
struct Species {
    const char* file;
    const char* model = nullptr;
    const char* label = nullptr;
};

struct Step {
    // One model, or alternatives shown side by side.
    std::vector<Species> models;
    const char* caption;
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
float buildStep(Screen& screen, Camera& camera, const Step& step, const std::string& name, Ref<Object>& out,
                float& pitch, std::vector<Molecule>& molecules) {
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
        Object& text = ui::label(screen, name + " label " + std::to_string(i + 1), step.models[i].label,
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
// species behind another.
void reaction(Screen& screen, const char* heading, const std::vector<Step>& steps, Vec3 tilt = {-20.0f, 25.0f, 0.0f}) {
    Object& camera = viewerFrame(screen, heading, screens::kReactionCubes, true);
    auto& viewer = screen.create("Viewer").add<ReactionSteps>();
    float radius = 1.0f;
    float pitch = 1e9f;  // the least distance between models shown side by side
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Ref<Object> model;
        float apart = 1e9f;
        viewer.species.emplace_back();
        radius = std::max(radius, buildStep(screen, camera.get<Camera>(), steps[i], "Step " + std::to_string(i + 1),
                                            model, apart, viewer.species.back()));
        pitch = std::min(pitch, apart);
        model->setShown(i == 0);
        viewer.steps.push_back(model);
        viewer.captions.emplace_back(steps[i].caption);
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
    Object& previous = ui::button(screen, "PreviousStep", "\xE2\x80\xB9 Previous", ui::byLayout,
                                  {bind(ref, &ReactionSteps::previousStep)});
    Object& next = ui::button(screen, "NextStep", "Next \xE2\x80\xBA", ui::byLayout, {bind(ref, &ReactionSteps::nextStep)});
    viewer.previousButton = previous.get<Button>();
    viewer.nextButton = next.get<Button>();
    Object& play = ui::button(screen, "PlayButton", "Play", ui::byLayout, {bind(ref, &ReactionSteps::play)});
    Object& slider = ui::slider(screen, "ReactionSlider", ui::byLayout, 0.0f, static_cast<float>(steps.size() - 1),
                                false, 0.0f);
    slider.get<Slider>().onValueChanged.push_back(bind(ref, &ReactionSteps::scrub));
    Object& speed = ui::button(screen, "SpeedButton", "", ui::byLayout, {bind(ref, &ReactionSteps::changeSpeed)});
    viewer.playButton = play.get<Button>();
    viewer.slider = slider.get<Slider>();
    viewer.speedButton = speed.get<Button>();
    measureTool(screen);
    viewer.arrowsToggle =
        ui::toggle(screen, "Arrows", "Arrows", {bind(ref, &ReactionSteps::showArrows)}, true, &ui::toolbar(screen))
            .get<Toggle>();

    // The caption (three lines at the most) and the step buttons below the
    // model.
    ui::Stack controls, narrow;  // narrow: a phone at a large text size
    controls.text(caption, 3, viewer.captions)
        .row({{&previous, 108}, {&counter}, {&next, 108}})
        .row({{&play, 76}, {&slider}, {&speed, 88}});
    narrow.text(caption, 3, viewer.captions)
        .row({{&previous}, {&next}})
        .row({{&slider}})
        .row({{&play, 64}, {&counter}, {&speed, 80}});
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
        // As wide as the models stand apart once framed (the framing fills
        // nine tenths of the free area's smaller side with the radius).
        const float apart = 0.45f * std::min(f.free.width(), f.free.height()) / radius * pitch;
        for (ScreenLabel* label : labels) {
            label->offset = f.px(Vec2(0.0f, 24.0f));
            Widget& w = label->object().get<Widget>();
            w.size = {std::min(f.px(170.0f), apart - f.gap), f.px(44.0f)};
        }
    });
}

}  // namespace

// Where a curly arrow starts and ends (atom numbers from 1).
ElectronPush lonePair(int atom, int target) { return {{atom, 0}, {target, 0}}; }
ElectronPush bondTo(int a, int b, int target) { return {{a, b}, {target, 0}}; }

void buildMarkownikoffRule(Screen& screen) {
    reaction(screen, "Markovnikov's rule: HBr + propene",
             {{.models = {{"markovnikov-1-reactants"}},
               .caption = "Propene and HBr: the polarised H\xE2\x80\x93" "Br bond offers H\xE2\x81\xBA to the electrons "
                          "of the C=C bond.",
               .arrows = {{bondTo(1, 2, 10)}, {bondTo(10, 11, 11)}},
               .partialCharges = {{10, true}, {11, false}}},
              {.models = {{"markovnikov-2-secondary-carbocation", "Major path", "Major path\nsecondary carbocation"},
                          {"markovnikov-2-primary-carbocation", "Minor path", "Minor path\nprimary carbocation"}},
               .caption = "Two possible paths. H\xE2\x81\xBA on the end carbon gives a secondary carbocation, stabilised "
                          "by two alkyl groups: this path wins. On the middle carbon it would give a primary one, with "
                          "only one.",
               .arrows = {{lonePair(11, 2), 0}, {lonePair(11, 1), 1}}},
              {.models = {{"markovnikov-3-major-product", "Major path", "Major product\n2-bromopropane"},
                          {"markovnikov-3-minor-product", "Minor path", "Minor product\n1-bromopropane"}},
               .caption = "Br\xE2\x81\xBB bonds to the positive carbon: mostly 2-bromopropane, the Markovnikov product, "
                          "and only a little 1-bromopropane."}});
}

void buildGrignardReagentFormation(Screen& screen) {
    reaction(screen, "Forming a Grignard reagent",
             {{.models = {{"grignard-1-reactants"}},
               .caption = "Bromomethane meets magnesium metal in dry ether.",
               .partialCharges = {{1, true}, {5, false}}},
              {.models = {{"grignard-2-product"}},
               .caption = "Magnesium inserts into the C\xE2\x80\x93" "Br bond: methylmagnesium bromide, CH\xE2\x82\x83MgBr. "
                          "Its carbon now carries a partial negative charge and attacks as a nucleophile.",
               .partialCharges = {{1, false}, {6, true}}}});
}

void buildSN2Reaction(Screen& screen) {
    reaction(screen, "SN2: hydroxide + bromomethane",
             {{.models = {{"sn2-1-reactants"}},
               .caption = "OH\xE2\x81\xBB attacks the carbon from the side opposite the bromine: backside attack.",
               .arrows = {{lonePair(6, 1)}, {bondTo(1, 5, 5)}},
               .partialCharges = {{1, true}, {5, false}}},
              {.models = {{"sn2-2-transition-state"}},
               .caption = "Transition state: the dashed C\xC2\xB7\xC2\xB7\xC2\xB7O and C\xC2\xB7\xC2\xB7\xC2\xB7" "Br bonds "
                          "are partial, one forming, one breaking; HO, C and Br in a line, the three H in one plane "
                          "around a trigonal bipyramidal carbon.",
               .markCharges = false,
               .partialBonds = {{1, 6}, {1, 5}},
               .bracket = "[HO\xC2\xB7\xC2\xB7\xC2\xB7" "CH\xE2\x82\x83\xC2\xB7\xC2\xB7\xC2\xB7" "Br]\xE2\x80\xA1\xE2\x81\xBB"},
              {.models = {{"sn2-3-products"}},
               .caption = "Br\xE2\x81\xBB leaves and the CH\xE2\x82\x83 umbrella has flipped: inversion of "
                          "configuration."}});
}

// SN1: the rate-setting ionisation, then two fast steps.
void buildSN1Reaction(Screen& screen) {
    reaction(screen, "SN1: 2-bromo-2-methylpropane + water",
             {{.models = {{"sn1-1-reactants"}},
               .caption = "2-Bromo-2-methylpropane in water. The C\xE2\x80\x93" "Br bond is polar: bromine pulls its "
                          "electrons, leaving the carbon \xCE\xB4+.",
               .arrows = {{bondTo(1, 14, 14)}},
               .partialCharges = {{1, true}, {14, false}}},
              {.models = {{"sn1-2-carbocation"}},
               .caption = "Slow step: the C\xE2\x80\x93" "Br bond breaks by itself and Br\xE2\x81\xBB leaves. The "
                          "tertiary carbocation is flat; its three methyl groups stabilise the charge. Only this "
                          "step sets the rate: first order, SN1.",
               .arrows = {{lonePair(15, 1)}}},
              {.models = {{"sn1-3-oxonium"}},
               .caption = "Fast: a lone pair of water bonds to the empty p orbital, from either face of the flat "
                          "cation. A protonated alcohol (an oxonium ion) forms.",
               .arrows = {{lonePair(18, 17)}, {bondTo(15, 17, 15)}}},
              {.models = {{"sn1-4-products"}},
               .caption = "A second water takes H\xE2\x81\xBA: 2-methylpropan-2-ol, with H\xE2\x82\x83O\xE2\x81\xBA and "
                          "Br\xE2\x81\xBB in solution."}});
}

// E2: one concerted step, the base's H and the leaving group anti-periplanar.
void buildE2Elimination(Screen& screen) {
    reaction(screen, "E2: 2-bromopropane + hydroxide",
             {{.models = {{"e2-1-reactants"}},
               .caption = "Hydroxide, a strong base, takes the H that is anti-periplanar to Br: H\xE2\x80\x93" "C\xE2\x80\x93"
                          "C\xE2\x80\x93" "Br in one plane, H and Br on opposite sides (180\xC2\xB0).",
               .arrows = {{lonePair(12, 4)}, {{{1, 4}, {1, 2}}}, {bondTo(2, 8, 8)}},
               .partialCharges = {{2, true}, {8, false}}},
              {.models = {{"e2-2-products"}},
               .caption = "All in one step (E2): the C\xE2\x80\x93H electrons become the C=C \xCF\x80 bond as "
                          "Br\xE2\x81\xBB leaves. Propene, water and bromide; the rate depends on both the "
                          "bromoalkane and the base."}});
}

// Electrophilic addition of bromine through the bridged bromonium ion.
void buildBromineAddition(Screen& screen) {
    reaction(screen, "Bromine + ethene",
             {{.models = {{"bromination-1-reactants"}},
               .caption = "The \xCF\x80 electrons of ethene repel the electrons of an approaching Br\xE2\x82\x82 and "
                          "polarise it: the near bromine becomes \xCE\xB4+, the far one \xCE\xB4\xE2\x88\x92.",
               .arrows = {{bondTo(1, 2, 7)}, {lonePair(7, 2)}, {bondTo(7, 8, 8)}},
               .partialCharges = {{7, true}, {8, false}}},
              {.models = {{"bromination-2-bromonium"}},
               .caption = "The \xCF\x80 bond attacks the near bromine and Br\xE2\x81\xBB leaves. The bromine bridges "
                          "both carbons: a three-membered bromonium ion (its shape estimated) that shields one face.",
               .arrows = {{lonePair(8, 1)}, {bondTo(1, 7, 7)}}},
              {.models = {{"bromination-3-product"}},
               .caption = "Br\xE2\x81\xBB attacks a carbon from the face opposite the bridge and the ring opens: the "
                          "two bromines end on opposite sides, anti addition. 1,2-Dibromoethane."}});
}

// Electrophilic aromatic substitution: the arenium ion, then loss of H+.
void buildNitration(Screen& screen) {
    reaction(screen, "Nitration of benzene",
             {{.models = {{"nitration-1-reactants"}},
               .caption = "Nitric and sulfuric acids make the nitronium ion, NO\xE2\x82\x82\xE2\x81\xBA, a strong "
                          "electrophile. Two \xCF\x80 electrons of the benzene ring attack its nitrogen.",
               .arrows = {{bondTo(1, 2, 13)}, {bondTo(13, 14, 14)}}},
              {.models = {{"nitration-2-arenium"}},
               .caption = "The arenium ion (\xCF\x83 complex): C1 holds both H and NO\xE2\x82\x82, the ring has lost "
                          "its aromaticity, and the positive charge is shared by three carbons (drawn on one).",
               .arrows = {{{{1, 7}, {1, 2}}}}},
              {.models = {{"nitration-3-products"}},
               .caption = "The C\xE2\x80\x93H bond's electrons return to the ring as H\xE2\x81\xBA leaves (taken by "
                          "HSO\xE2\x82\x84\xE2\x81\xBB): the aromatic ring is back. Nitrobenzene."}},
             {-62.0f, 20.0f, 0.0f});  // from the side, so NO2+ stands clear of the ring
}

// Nucleophilic addition to a carbonyl: cyanide, then protonation by HCN.
void buildCyanideAddition(Screen& screen) {
    reaction(screen, "Cyanide + ethanal",
             {{.models = {{"cyanohydrin-1-reactants"}},
               .caption = "The C=O bond is polar: carbon \xCE\xB4+, oxygen \xCE\xB4\xE2\x88\x92. The lone pair on the "
                          "carbon of cyanide attacks the carbonyl carbon, at about 107\xC2\xB0 to the C=O bond.",
               .arrows = {{lonePair(8, 2)}, {bondTo(2, 3, 3)}},
               .partialCharges = {{2, true}, {3, false}}},
              {.models = {{"cyanohydrin-2-alkoxide"}},
               .caption = "The \xCF\x80 electrons move onto oxygen: a tetrahedral alkoxide ion. CN\xE2\x81\xBB attacks "
                          "either face of the flat C=O equally, so both mirror-image forms are made.",
               .arrows = {{lonePair(3, 10)}, {bondTo(10, 11, 11)}}},
              {.models = {{"cyanohydrin-3-product"}},
               .caption = "The alkoxide takes H\xE2\x81\xBA from HCN and CN\xE2\x81\xBB is made again: "
                          "2-hydroxypropanenitrile, a cyanohydrin."}});
}

}  // namespace atomscope
