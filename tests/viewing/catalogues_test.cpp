#include <gtest/gtest.h>

#include "support/test_app.h"
#include "viewing/catalogues.h"

namespace atomscope {
namespace {

// A screen with one viewer of class V whose model fields hold objects named
// after the fields, the first model current and shown, the rest hidden.
template <class V>
struct Fixture {
    testing::TestApp app;
    V* viewer = nullptr;
    Screen* s = nullptr;

    explicit Fixture(std::vector<std::pair<Ref<Object> V::*, const char*>> models) {
        app.add("s", [](Screen&) {});
        s = &app.open("s");
        viewer = &s->create("viewer").add<V>();
        viewer->cam = s->create("cam").add<Camera>();
        viewer->heading = s->create("heading").add<Label>("start");
        s->create("SliderValue").add<Label>();
        for (auto& [field, name] : models) {
            Object& m = s->create(name);
            m.setShown(false);
            viewer->*field = m;
        }
        viewer->current = viewer->*(models.front().first);
        viewer->current->setShown(true);
        if constexpr (requires { viewer->slider; }) viewer->slider = s->create("slider").add<Slider>(0.0f, 10.0f, false, 0.0f);
    }
    // The names of the shown models.
    std::vector<std::string> shown() const {
        std::vector<std::string> names;
        for (Object* o : s->objects())
            if (o->shown() && o->children().empty() && !o->find<Widget>() && !o->find<Camera>() && o->name() != "viewer")
                names.push_back(o->name());
        return names;
    }
    std::string heading() const { return viewer->heading->text(); }
    std::string current() const { return viewer->current ? viewer->current->name() : "<none>"; }
};

// -- slider catalogues: value -> model and heading -------------------------

struct SliderCase {
    float value;
    const char* model;  // expected current model; nullptr: no switch
    const char* heading;
    const char* label;
};

template <class V>
void checkSlider(std::vector<std::pair<Ref<Object> V::*, const char*>> models, const std::vector<SliderCase>& cases) {
    for (const SliderCase& c : cases) {
        Fixture<V> f(models);
        const std::string before = f.current();
        f.viewer->slider->setValue(c.value);
        if constexpr (requires { f.viewer->onSliderChange(); }) f.viewer->onSliderChange();
        else f.viewer->OnSliderChange();
        const std::string expected = c.model ? c.model : before;
        EXPECT_EQ(f.current(), expected) << "value " << c.value;
        EXPECT_EQ(f.shown(), std::vector<std::string>{expected}) << "value " << c.value;
        EXPECT_EQ(f.heading(), c.model ? c.heading : "start") << "value " << c.value;
        EXPECT_EQ(f.s->findAny("SliderValue")->template get<Label>().text(), c.label) << "value " << c.value;
    }
}

TEST(Catalogues, AlcoholSlider) {
    checkSlider<Alcohols>({{&Alcohols::methanol, "methanol"}, {&Alcohols::ethanol, "ethanol"}, {&Alcohols::propanol, "propanol"}},
                          {{1, "methanol", "Methanol", "1"},
                           {2, "ethanol", "Ethanol", "2"},
                           {3, "propanol", "Propan-2-ol", "3"},
                           {4, nullptr, "", "4"}});
}

TEST(Catalogues, AlkaneSlider) {
    checkSlider<Alkanes>({{&Alkanes::methane, "methane"}, {&Alkanes::ethane, "ethane"}, {&Alkanes::propane, "propane"},
                          {&Alkanes::butane, "butane"}},
                         {{1, "methane", "Methane", "1"},
                          {2, "ethane", "Ethane", "2"},
                          {3, "propane", "Propane", "3"},
                          {4, "butane", "Butane", "4"},
                          {2.5f, nullptr, "", "2.5"},
                          {0, nullptr, "", "0"}});
}

TEST(Catalogues, AlkyneSliderStartsAtTwoCarbons) {
    checkSlider<Alkynes>({{&Alkynes::ethyne, "ethyne"}, {&Alkynes::propyne, "propyne"}, {&Alkynes::butyne, "butyne"}},
                         {{1, nullptr, "", "1"},
                          {2, "ethyne", "Ethyne", "2"},
                          {3, "propyne", "Propyne", "3"},
                          {4, "butyne", "But-1-yne", "4"}});
}

// -- dropdown catalogues: index -> model and heading -----------------------

struct IndexCase {
    int index;
    const char* model;
    const char* heading;
};

template <class V>
void checkDropdown(std::vector<std::pair<Ref<Object> V::*, const char*>> models, const std::vector<IndexCase>& cases) {
    for (const IndexCase& c : cases) {
        Fixture<V> f(models);
        const std::string before = f.current();
        auto& dropdown = f.s->create("dropdown").template add<Dropdown>(std::vector<std::string>(12, "x"), -5);
        f.viewer->dropdown = dropdown;
        dropdown.setIndex(c.index);
        f.viewer->OnDropdownChange();
        const std::string expected = c.model ? c.model : before;
        EXPECT_EQ(f.current(), expected) << "index " << c.index;
        EXPECT_EQ(f.shown(), std::vector<std::string>{expected}) << "index " << c.index;
        EXPECT_EQ(f.heading(), c.model ? c.heading : "start") << "index " << c.index;
    }
}

TEST(Catalogues, BiomoleculeDropdown) {
    checkDropdown<Biomolecules>(
        {{&Biomolecules::alphaGlucose, "alphaGlucose"}, {&Biomolecules::betaGlucose, "betaGlucose"},
         {&Biomolecules::glyceraldehyde, "glyceraldehyde"}, {&Biomolecules::gluconicAcid, "gluconicAcid"},
         {&Biomolecules::dihydroxyacetone, "dihydroxyacetone"}, {&Biomolecules::erythrose, "erythrose"}},
        {{0, "alphaGlucose", "α-D-Glucose"}, {1, "betaGlucose", "β-D-Glucose"},
         {2, "glyceraldehyde", "D-Glyceraldehyde"}, {3, "gluconicAcid", "D-Gluconic acid"},
         {4, "dihydroxyacetone", "Dihydroxyacetone"}, {5, "erythrose", "D-Erythrose"}, {6, nullptr, ""}, {-1, nullptr, ""}});
}

TEST(Catalogues, NitrogenOxyacidDropdown) {
    checkDropdown<N_oxyacids>(
        {{&N_oxyacids::hyponitrous_res1, "res1"}, {&N_oxyacids::hyponitrous_res2, "res2"},
         {&N_oxyacids::nitric, "nitric"}, {&N_oxyacids::peroxynitric, "peroxynitric"},
         {&N_oxyacids::nitrous_cis, "cis"}, {&N_oxyacids::nitrous_trans, "trans"}},
        {{0, "res1", "trans-Hyponitrous acid"}, {1, "res2", "cis-Hyponitrous acid"}, {2, "nitric", "Nitric acid"},
         {3, "peroxynitric", "Peroxynitric acid"}, {4, "cis", "cis-Nitrous acid"}, {5, "trans", "trans-Nitrous acid"},
         {6, nullptr, ""}});
}

TEST(Catalogues, PhosphorusOxyacidDropdown) {
    checkDropdown<P_oxyacids>(
        {{&P_oxyacids::hypophosphoric, "hypo"}, {&P_oxyacids::cyclotrimetaphosphoric, "cyclo"},
         {&P_oxyacids::metaphosphoric, "meta"}, {&P_oxyacids::orthophosphoric, "ortho"},
         {&P_oxyacids::peroxophosphoric, "peroxo"}, {&P_oxyacids::phosphorous, "phosphorous"},
         {&P_oxyacids::pyrophosphoric, "pyroic"}, {&P_oxyacids::pyrophosphorus, "pyrous"}},
        {{0, "hypo", "Hypophosphoric acid"}, {1, "cyclo", "Cyclotrimetaphosphoric acid"},
         {2, "meta", "Metaphosphoric acid"}, {3, "ortho", "Orthophosphoric acid"},
         {4, "peroxo", "Peroxophosphoric acid"}, {5, "phosphorous", "Phosphorous acid"},
         {6, "pyroic", "Pyrophosphoric acid"}, {7, "pyrous", "Pyrophosphorous acid"}, {8, nullptr, ""}});
}

TEST(Catalogues, SulphurDropdown) {
    checkDropdown<SMolecules>(
        {{&SMolecules::S8, "S8"}, {&SMolecules::SulphurDioxide, "SO2"}, {&SMolecules::SulphurTrioxide, "SO3"},
         {&SMolecules::SulphurMonochloride, "S2Cl2"}, {&SMolecules::SulphurDifluride, "SF2"},
         {&SMolecules::SulphurTetrafluride, "SF4"}, {&SMolecules::SulphurHexafluride, "SF6"}},
        {{0, "S8", "α-Sulphur (S₈)"}, {1, "SO2", "Sulphur dioxide"}, {2, "SO3", "Sulphur trioxide"},
         {3, "S2Cl2", "Sulphur monochloride"}, {4, "SF2", "Sulphur difluoride"}, {5, "SF4", "Sulphur tetrafluoride"},
         {6, "SF6", "Sulphur hexafluoride"}, {7, nullptr, ""}});
}

TEST(Catalogues, XenonDropdown) {
    checkDropdown<XeMolecules>(
        {{&XeMolecules::XeF2, "XeF2"}, {&XeMolecules::XeF4, "XeF4"}, {&XeMolecules::XeF6, "XeF6"},
         {&XeMolecules::XeO4, "XeO4"}, {&XeMolecules::XeOF2, "XeOF2"}, {&XeMolecules::XeOF4, "XeOF4"},
         {&XeMolecules::XeO2F2, "XeO2F2"}, {&XeMolecules::XeO2F4, "XeO2F4"}, {&XeMolecules::XeO3F2, "XeO3F2"}},
        {{0, "XeF2", "XeF₂"}, {1, "XeF4", "XeF₄"}, {2, "XeF6", "XeF₆"}, {3, "XeO4", "XeO₄"}, {4, "XeOF2", "XeOF₂"},
         {5, "XeOF4", "XeOF₄"}, {6, "XeO2F2", "XeO₂F₂"}, {7, "XeO2F4", "XeO₂F₄"}, {8, "XeO3F2", "XeO₃F₂"},
         {9, nullptr, ""}, {-1, nullptr, ""}});
}

// -- nitrogen oxides: truncation and the monoxide/oxide dropdown ------------

struct NitrogenOxides : ::testing::Test {
    Fixture<N_oxides> f{{{&N_oxides::NitrogenMonoxide, "NO"}, {&N_oxides::DinitrogenOxide, "N2O"},
                         {&N_oxides::NitrogenDioxide, "NO2"}, {&N_oxides::DinitrogenTrioxide, "N2O3"},
                         {&N_oxides::DinitrogenTetraoxide, "N2O4"}, {&N_oxides::DinitrogenPentaoxide, "N2O5"}}};
    Object* dropdownObject = nullptr;
    int dropdownEvents = 0;
    void SetUp() override {
        dropdownObject = &f.s->create("dropdown object");
        auto& d = dropdownObject->add<Dropdown>(std::vector<std::string>{"NO", "N2O"}, 1);
        d.onValueChanged.push_back([this] {
            ++dropdownEvents;
            f.viewer->OnDropdownChange();
        });
        f.viewer->dropdown = *dropdownObject;
    }
    void slide(float v) {
        f.viewer->slider->setValue(v);
        f.viewer->OnSliderChange();
    }
};

TEST_F(NitrogenOxides, SliderTruncatesTowardZero) {
    slide(4.7f);
    EXPECT_EQ(f.current(), "N2O4");
    EXPECT_EQ(f.heading(), "Dinitrogen tetroxide");
    EXPECT_EQ(f.s->findAny("SliderValue")->get<Label>().text(), "4.7");
    slide(0.5f);  // integer 0: nothing but the label
    EXPECT_EQ(f.current(), "N2O4");
    EXPECT_EQ(f.s->findAny("SliderValue")->get<Label>().text(), "0.5");
    slide(1.9f);
    EXPECT_EQ(f.current(), "NO");
}

TEST_F(NitrogenOxides, ValueOneShowsTheDropdownAndResetsItWhichChoosesTwice) {
    dropdownObject->setShown(false);
    slide(1);
    EXPECT_TRUE(dropdownObject->shownSelf());
    EXPECT_EQ(dropdownObject->get<Dropdown>().index(), 0);
    EXPECT_EQ(dropdownEvents, 1);  // index 1 -> 0 ran the dropdown operation first
    EXPECT_EQ(f.current(), "NO");
    EXPECT_EQ(f.heading(), "Nitrogen monoxide");
    dropdownObject->get<Dropdown>().setIndex(1);
    EXPECT_EQ(f.current(), "N2O");
    EXPECT_EQ(f.heading(), "Dinitrogen oxide");
}

// The NO/N2O dropdown belongs to one oxygen atom only: at 2 to 5 it would
// name a molecule that is not shown.
TEST_F(NitrogenOxides, DropdownIsShownAtOneOxygenAtomOnly) {
    const struct {
        float from, to;
        const char* model;
        const char* heading;
    } cases[] = {{1, 2, "NO2", "Nitrogen dioxide"},
                 {1, 3, "N2O3", "Dinitrogen trioxide"},
                 {1, 4, "N2O4", "Dinitrogen tetroxide"},
                 {1, 5, "N2O5", "Dinitrogen pentoxide"},
                 {3, 1, "NO", "Nitrogen monoxide"},
                 {5, 1, "NO", "Nitrogen monoxide"}};
    for (const auto& c : cases) {
        slide(c.from);
        slide(c.to);
        EXPECT_EQ(dropdownObject->shownSelf(), c.to == 1) << c.from << " -> " << c.to;
        EXPECT_EQ(f.current(), c.model) << c.from << " -> " << c.to;
        EXPECT_EQ(f.heading(), c.heading) << c.from << " -> " << c.to;
    }
    slide(4);
    slide(0.5f);  // no model of 0 oxygen atoms: nothing changes
    EXPECT_FALSE(dropdownObject->shownSelf());
    EXPECT_EQ(f.current(), "N2O4");
}

// -- behaviour shared by every catalogue ------------------------------------

TEST(Catalogues, ChoosingTheCurrentModelAgainRewritesTheHeading) {
    Fixture<Alkanes> f({{&Alkanes::methane, "methane"}, {&Alkanes::ethane, "ethane"}});
    f.viewer->chooseMethane();
    EXPECT_EQ(f.shown(), std::vector<std::string>{"methane"});
    EXPECT_EQ(f.heading(), "Methane");
}

TEST(Catalogues, UnsetReferencesStopWhereTheyAreUsed) {
    {  // unset current: nothing changes
        Fixture<Alkanes> f({{&Alkanes::methane, "methane"}, {&Alkanes::ethane, "ethane"}});
        f.viewer->current.reset();
        EXPECT_THROW(f.viewer->chooseEthane(), MissingReference);
        EXPECT_EQ(f.shown(), std::vector<std::string>{"methane"});
        EXPECT_EQ(f.heading(), "start");
    }
    {  // unset model field: the old model hidden, no current, heading kept
        Fixture<Alkanes> f({{&Alkanes::methane, "methane"}});
        EXPECT_THROW(f.viewer->chooseButane(), MissingReference);
        EXPECT_TRUE(f.shown().empty());
        EXPECT_FALSE(f.viewer->current);
        EXPECT_EQ(f.heading(), "start");
    }
    {  // unset heading: the switch is done
        Fixture<Alkanes> f({{&Alkanes::methane, "methane"}, {&Alkanes::ethane, "ethane"}});
        f.viewer->heading.reset();
        EXPECT_THROW(f.viewer->chooseEthane(), MissingReference);
        EXPECT_EQ(f.shown(), std::vector<std::string>{"ethane"});
    }
    {  // no "SliderValue" label: the model switches, the operation stops after
        Fixture<Alkanes> f({{&Alkanes::methane, "methane"}, {&Alkanes::ethane, "ethane"}});
        f.s->destroy(*f.s->findAny("SliderValue"));
        f.viewer->slider->setValue(2);
        EXPECT_THROW(f.viewer->onSliderChange(), MissingReference);
        EXPECT_EQ(f.current(), "ethane");
    }
}

// The text starts at its band's left edge and crawls left a dp a frame;
// gone past the band's left edge, it comes in again at its right edge.
TEST(Catalogues, MarqueueCrawlsLeftThroughItsBandAndComesRound) {
    Fixture<Alcohols> f({{&Alcohols::methanol, "methanol"}});
    Object& text = f.s->create("text");
    Label& label = text.add<Label>("Hydroxyl");
    label.clip = true;
    label.pivot = {0, 0.5f};
    label.size = {200, 24};
    text.setPosition({100, 50, 0});  // the band: x 100 to 300
    f.viewer->mText = text;
    f.app.frame(60);
    EXPECT_FLOAT_EQ(label.clipRect().min.x, 100.0f);
    EXPECT_FLOAT_EQ(label.clipRect().max.x, 300.0f);
    EXPECT_FLOAT_EQ(text.position().x, 100.0f - 60.0f);
    const float width = label.size.x;
    f.app.frame(static_cast<int>(width) + 1);  // its right end past the band's left edge: round again
    EXPECT_GT(text.position().x, 100.0f);
    EXPECT_LE(text.position().x, 300.0f);
}

// -- slider snapping ---------------------------------------------------------

TEST(SliderAutoSelect, SnapsUpOnlyWhenLessThanFourTenthsBelow) {
    struct Case {
        float from, to;
    };
    for (const Case c : {Case{2.7f, 3.0f}, Case{2.6f, 2.6f}, Case{2.2f, 2.2f}, Case{3.0f, 3.0f}, Case{0.65f, 1.0f}}) {
        Fixture<Alkanes> f({{&Alkanes::methane, "methane"}, {&Alkanes::ethane, "ethane"}, {&Alkanes::propane, "propane"}});
        int events = 0;
        f.viewer->slider->setValue(c.from);
        f.viewer->slider->onValueChanged.push_back([&] {
            ++events;
            f.viewer->onSliderChange();
        });
        auto& snap = f.s->create("snap").add<SliderAutoSelect>();
        snap.slider = f.viewer->slider;
        f.app.frame();
        EXPECT_FLOAT_EQ(f.viewer->slider->value(), c.to) << c.from;
        EXPECT_EQ(events, c.from == c.to ? 0 : 1) << c.from;
        if (c.to == 3.0f && c.from != 3.0f) {
            EXPECT_EQ(f.current(), "propane");
        }
    }
}

}  // namespace
}  // namespace atomscope
