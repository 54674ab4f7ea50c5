#include <gtest/gtest.h>

#include "support/test_app.h"
#include "viewing/catalogues.h"

namespace atomscope {
namespace {

// The alkene screen's logic with its slider, label and both variant
// dropdowns bound as on the real screen.
struct AlkeneVariants : ::testing::Test {
    testing::TestApp app;
    Screen* s = nullptr;
    Alkenes* a = nullptr;
    Object* propeneDrop = nullptr;
    Object* buteneDrop = nullptr;

    void SetUp() override {
        app.add("s", [](Screen&) {});
        s = &app.open("s");
        a = &s->create("viewer").add<Alkenes>();
        Ref<Alkenes> ref = *a;
        a->heading = s->create("heading").add<Label>("Ethene");
        s->create("SliderValue").add<Label>("2");
        for (auto [field, name] : {std::pair{&Alkenes::ethene, "ethene"}, {&Alkenes::propene, "propene"},
                                   {&Alkenes::propeneTwoDoublebond, "propadiene"}, {&Alkenes::but1ene, "but-1-ene"},
                                   {&Alkenes::but12diene, "buta-1,2-diene"}, {&Alkenes::but2ene_trans, "trans"},
                                   {&Alkenes::but2ene_cis, "cis"}, {&Alkenes::but13diene, "buta-1,3-diene"},
                                   {&Alkenes::but123triene, "butatriene"}}) {
            Object& m = s->create(name);
            m.setShown(false);
            a->*field = m;
        }
        a->current = a->ethene;
        a->ethene->setShown(true);
        auto& slider = s->create("Slider").add<Slider>(2, 4, true, 2);
        slider.onValueChanged.push_back(bind(ref, &Alkenes::onSliderChange));
        a->slider = slider;
        // Each dropdown object lies inside the object the viewer shows and hides.
        Object& propeneGroup = s->create("propene group");
        propeneDrop = &s->create("PropeneDropdown", &propeneGroup);
        propeneDrop->add<Dropdown>(std::vector<std::string>{"Propene", "Propadiene"})
            .onValueChanged.push_back(bind(ref, &Alkenes::onPropeneDropChange));
        Object& buteneGroup = s->create("butene group");
        buteneDrop = &s->create("ButeneDropdown", &buteneGroup);
        buteneDrop->add<Dropdown>(std::vector<std::string>(6, "b"))
            .onValueChanged.push_back(bind(ref, &Alkenes::onButeneDropChange));
        a->PropeneDropDown = propeneGroup;
        a->ButeneDropDown = buteneGroup;
        propeneGroup.setShown(false);
        buteneGroup.setShown(false);
    }
    void slide(float v) { a->slider->setValue(v); }
    void pick(Object* drop, int i) { drop->get<Dropdown>().setIndex(i); }
    bool propeneShown() const { return propeneDrop->shown(); }
    bool buteneShown() const { return buteneDrop->shown(); }
    std::string current() const { return a->current->name(); }
};

TEST_F(AlkeneVariants, TheTypicalSequence) {
    slide(3);
    EXPECT_EQ(current(), "propene");
    EXPECT_TRUE(propeneShown());
    EXPECT_EQ(propeneDrop->get<Dropdown>().index(), 0);
    EXPECT_EQ(s->findAny("SliderValue")->get<Label>().text(), "3");
    pick(propeneDrop, 1);
    EXPECT_EQ(current(), "propadiene");
    EXPECT_EQ(a->heading->text(), "Propa-1,2-diene");
    EXPECT_TRUE(propeneShown());
    slide(4);
    EXPECT_EQ(current(), "but-1-ene");
    EXPECT_FALSE(propeneShown());
    EXPECT_TRUE(buteneShown());
    pick(buteneDrop, 3);
    EXPECT_EQ(current(), "cis");
    EXPECT_EQ(a->heading->text(), "cis-But-2-ene");
    EXPECT_TRUE(buteneShown());
    slide(3);  // from butene index 3 back to propene
    EXPECT_EQ(current(), "propene");
    EXPECT_EQ(a->heading->text(), "Propene");
    EXPECT_TRUE(propeneShown());
    EXPECT_FALSE(buteneShown());
    EXPECT_EQ(buteneDrop->get<Dropdown>().index(), 3);  // hidden, keeps its index
    slide(4);
    EXPECT_EQ(current(), "but-1-ene");
    EXPECT_EQ(buteneDrop->get<Dropdown>().index(), 0);
    slide(2);
    EXPECT_EQ(current(), "ethene");
    EXPECT_FALSE(propeneShown());
    EXPECT_FALSE(buteneShown());
}

TEST_F(AlkeneVariants, ButeneVariantsByIndex) {
    slide(4);
    const std::pair<int, const char*> cases[] = {{1, "buta-1,2-diene"}, {2, "trans"}, {3, "cis"},
                                                 {4, "buta-1,3-diene"}, {5, "butatriene"}, {0, "but-1-ene"}};
    for (auto [index, model] : cases) {
        pick(buteneDrop, index);
        EXPECT_EQ(current(), model) << index;
        EXPECT_TRUE(buteneShown()) << index;
        EXPECT_FALSE(propeneShown()) << index;
    }
    pick(buteneDrop, 6);
    EXPECT_EQ(current(), "but-1-ene");
}

TEST_F(AlkeneVariants, PropeneIndexIsResetWhenTheSliderReturnsToThree) {
    slide(3);
    pick(propeneDrop, 1);
    slide(2);
    slide(3);
    EXPECT_EQ(propeneDrop->get<Dropdown>().index(), 0);
    EXPECT_EQ(current(), "propene");
}

TEST_F(AlkeneVariants, CisAndTransLeaveBothDropdownsAlone) {
    a->PropeneDropDown->setShown(true);  // an unusual state: both shown
    a->ButeneDropDown->setShown(true);
    a->chooseBut2eneTrans();
    EXPECT_TRUE(propeneShown());
    EXPECT_TRUE(buteneShown());
    a->chooseBut2eneCis();
    EXPECT_TRUE(propeneShown());
    EXPECT_TRUE(buteneShown());
}

TEST_F(AlkeneVariants, SliderValuesOutsideTheTableOnlyRelabel) {
    auto& slider = s->create("free").add<Slider>(0, 10, false, 2);
    a->slider = slider;
    for (float v : {1.0f, 5.0f, 2.5f}) {
        slider.setValue(v);
        a->onSliderChange();
        EXPECT_EQ(current(), "ethene");
    }
    EXPECT_EQ(s->findAny("SliderValue")->get<Label>().text(), "2.5");
}

TEST_F(AlkeneVariants, DropdownStepsStopAtAnUnsetField) {
    a->ButeneDropDown.reset();
    EXPECT_THROW(a->chooseEthene(), MissingReference);  // before the switch: no switch
    EXPECT_EQ(current(), "ethene");
    EXPECT_THROW(a->choosePropene(), MissingReference);  // after the switch: switched
    EXPECT_EQ(current(), "propene");
    EXPECT_EQ(a->heading->text(), "Propene");
}

}  // namespace
}  // namespace atomscope
