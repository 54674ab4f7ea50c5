#include <gtest/gtest.h>

#include "appdata/messages.h"
#include "screens/all_screens.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

// Every choice of a catalogue dropdown writes a heading that names the same
// molecule as the option the student picked: the option is the heading, or
// the heading followed by a note in parentheses ("XeF₂ (linear)"), in every
// language.
struct DropdownCase {
    const char* screen;
    float slider;  // set first, to show the dropdown; 0: the screen as it opens
    const char* dropdown;
};

TEST(CatalogueHeadings, AgreeWithTheDropdownOptions) {
    const DropdownCase cases[] = {
        {"ALKENES", 3, "PropeneDropdown"},          {"ALKENES", 4, "ButeneDropdown"},
        {"Biomolecules", 0, "Dropdown"},           {"N-Oxides", 0, "Dropdown"},
        {"Nitrogen Oxy-Acids", 0, "Dropdown"},     {"Phosphorus Oxy-Acids", 0, "Dropdown"},
        {"S_Molecules", 0, "Dropdown"},            {"Xe- molecules", 0, "Dropdown"},
    };
    for (const LanguageInfo& language : kLanguages)
    for (const DropdownCase& c : cases) {
        setLanguage(language.code, LanguageSource::chosen);
        testing::TestApp app;
        registerAllScreens(app.registry);
        Screen& s = app.open(c.screen);
        if (c.slider != 0) s.findShown("Slider").get<Slider>().setValue(c.slider);
        auto& dropdown = s.findShown(c.dropdown).get<Dropdown>();
        // Index 0 first: the heading the screen opens with (or the slider set).
        for (int i = 0; i < static_cast<int>(dropdown.options.size()); ++i) {
            dropdown.setIndex(i);
            const std::string heading = s.findShown("Heading").get<Label>().text();
            const std::string& option = dropdown.options[static_cast<std::size_t>(i)];
            const bool agrees = option == heading || option.rfind(heading + " (", 0) == 0;
            EXPECT_TRUE(agrees) << language.code << " " << c.screen << " option " << i << ": \"" << option
                                << "\" under \"" << heading << "\"";
        }
    }
    resetLanguage();
}

// The slider catalogues open on their first model under its heading.
TEST(CatalogueHeadings, SliderScreensOpenUnderTheirFirstHeading) {
    const std::pair<const char*, const char*> cases[] = {
        {"Alcohols", "Methanol"}, {"ALKANES", "Methane"},  {"ALKENES", "Ethene"},
        {"ALKYNES", "Ethyne"},    {"N-Oxides", "Nitrogen monoxide"},
    };
    for (auto [screen, heading] : cases) {
        testing::TestApp app;
        registerAllScreens(app.registry);
        EXPECT_EQ(app.open(screen).findShown("Heading").get<Label>().text(), heading) << screen;
    }
}

}  // namespace
}  // namespace atomscope
