// The catalogue families as tables: each named viewer's rows agree with its
// fields and selector, and a family of its own needs nothing but its table
// to become a working screen.
#include <gtest/gtest.h>

#include "screens/catalogue_screen.h"
#include "support/test_app.h"
#include "viewing/catalogues.h"

namespace atomscope {
namespace {

// Slider and dropdown tables follow different rules for `value`, so the row loop branches on
// `slider()`. The name argument serves only to tell in a failure message which family and row
// broke.
template <class Viewer>
void checkFamily(const char* name) {
    const CatalogueFamily& family = Viewer::kFamily;
    // A mismatch ends this call only; the caller still goes on to the families after it.
    ASSERT_EQ(Viewer::kFields.size(), family.entries.size()) << name << ": a model field per row";
    for (std::size_t i = 0; i < family.entries.size(); ++i) {
        const CatalogueEntry& e = family.entries[i];
        EXPECT_TRUE(e.file && e.object && e.heading) << name << " row " << i;
        if (family.slider()) {
            // Ascending values; a value's variants each have their dropdown text.
            if (i > 0) {
                // Equal neighbours pass, because rows that share one slider value are variants of
                // each other; only a drop in value fails.
                EXPECT_LE(family.entries[i - 1].value, e.value) << name << " row " << i;
            }
            const auto variants = family.variants(e.value);
            // Where `variants()` gives nothing for the value, the row may leave its option null.
            if (!variants.empty()) {
                EXPECT_TRUE(e.option) << name << " row " << i << " in a variant group";
            }
        } else {
            // The value must be the row's own position: the third row holds 2. Inserting or moving
            // a row means renumbering those after it.
            EXPECT_EQ(e.value, static_cast<float>(i)) << name << ": a dropdown row's index";
            EXPECT_TRUE(e.option) << name << " row " << i;
        }
    }
}

TEST(CatalogueFamilies, NamedViewersRowsAgreeWithTheirFieldsAndSelectors) {
    checkFamily<Alcohols>("Alcohols");
    checkFamily<Alkanes>("Alkanes");
    checkFamily<Alkenes>("Alkenes");
    checkFamily<Alkynes>("Alkynes");
    checkFamily<Biomolecules>("Biomolecules");
    checkFamily<N_oxides>("N_oxides");
    checkFamily<N_oxyacids>("N_oxyacids");
    checkFamily<P_oxyacids>("P_oxyacids");
    checkFamily<SMolecules>("SMolecules");
    checkFamily<XeMolecules>("XeMolecules");
}

// Values count up from 0 in row order, and the last column is the dropdown text, which may be
// shorter than the heading, as with "Methane (tetrahedral)".
constexpr CatalogueEntry kSmallDropdownFamily[]{
    {"methane", "Methane", "Methane (tetrahedral)", 0, "Methane"},
    {"SF6", "SF6", "SF₆ (octahedral)", 1, "SF₆"},
    {"XeF2", "XeF2", "XeF₂ (linear)", 2, "XeF₂"},
};
// Each value has a single row, so no option text is given.
constexpr CatalogueEntry kSmallSliderFamily[]{
    {"ethane", "Ethane", "Ethane", 2},
    {"propane", "Propane", "Propane", 3},
};

// Names come back in table order, so comparing with a one-name list also proves that no other
// model of the family is found.
std::vector<std::string> shownModels(const Screen& s, const std::span<const CatalogueEntry> entries) {
    std::vector<std::string> shown;
    for (const CatalogueEntry& e : entries)
        if (s.find(e.object)) shown.push_back(e.object);
    return shown;
}

TEST(CatalogueFamilies, AFamilyOfItsOwnIsATableAndAScreenEntry) {
    // The builders below capture both families by reference, so these are declared before the app
    // and outlive it.
    const CatalogueFamily dropdownFamily{kSmallDropdownFamily, "MainMenu", true, GestureForm::Standard, nullptr, true};
    const CatalogueFamily sliderFamily{kSmallSliderFamily, "MainMenu", false, GestureForm::Standard, "Carbons"};
    testing::TestApp app;
    app.add("MainMenu", [](Screen&) {});
    app.add("Dropdown family", [&](Screen& s) { buildCatalogueScreen(s, dropdownFamily); });
    app.add("Slider family", [&](Screen& s) { buildCatalogueScreen(s, sliderFamily); });

    Screen& d = app.open("Dropdown family");
    EXPECT_EQ(d.findShown("Heading").get<Label>().text(), "Methane (tetrahedral)");
    EXPECT_EQ(shownModels(d, kSmallDropdownFamily), std::vector<std::string>{"Methane"});
    auto& dropdown = d.findShown("Dropdown").get<Dropdown>();
    EXPECT_EQ(dropdown.options, (std::vector<std::string>{"Methane", "SF₆", "XeF₂"}));
    EXPECT_NE(d.findAny("Shape"), nullptr) << "the family explains shapes";
    EXPECT_NE(d.findAny("ResetViewButton"), nullptr);
    EXPECT_NE(d.findAny("Measure"), nullptr);
    // No frame runs before the checks, so heading and model must change within the call itself.
    dropdown.setIndex(2);
    EXPECT_EQ(d.findShown("Heading").get<Label>().text(), "XeF₂ (linear)");
    EXPECT_EQ(shownModels(d, kSmallDropdownFamily), std::vector<std::string>{"XeF2"});
    // The viewer's own back-key check leads to the family's back target.
    app.engine.setAndroid(true);
    // One frame with the key held must be enough to leave. Key and platform are then put back for
    // the slider half.
    app.input.setBackHeld(true);
    app.frame();
    app.input.setBackHeld(false);
    app.engine.setAndroid(false);
    EXPECT_EQ(app.screen().name(), "MainMenu");

    Screen& s = app.open("Slider family");
    auto& slider = s.findShown("Slider").get<Slider>();
    // The ends come from the table's lowest and highest values, 2 and 3.
    EXPECT_EQ(slider.min(), 2.0f);
    EXPECT_EQ(slider.max(), 3.0f);
    slider.setValue(3);
    EXPECT_EQ(s.findShown("Heading").get<Label>().text(), "Propane");
    // The value is a float but must read "3", without decimals.
    EXPECT_EQ(s.findShown("SliderValue").get<Label>().text(), "3");
    EXPECT_EQ(shownModels(s, kSmallSliderFamily), std::vector<std::string>{"Propane"});
}

}  // namespace
}  // namespace atomscope
