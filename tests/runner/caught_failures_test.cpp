// Caught failures speak: each guarded operation that stops is counted by the
// engine, once a kind with its screen and object, and the dump lists them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/action.h"
#include "platform/component.h"
#include "platform/widgets.h"
#include "runner/dump.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

// Both methods go through the same unset reference, so the one fault can be met from two places:
// `update` in the engine's per-frame step and `read` from a button's action. What tells the two
// kinds apart in the log is where they were caught.
struct Reader : Component {
    Ref<Label> label;  // never set
    void update() override { label->setText("x"); }
    void read() { label->setText("y"); }
};

TEST(CaughtFailures, CountedOnceAKindWithTheirScreenAndObjectAndDumped) {
    testing::TestApp app;
    app.add("s", [](Screen& s) {
        Reader& reader = s.create("Reader").add<Reader>();
        Object& button = s.create("Broken button");
        button.add<Button>("Go").onClick = {bind(Ref<Reader>(reader), &Reader::read)};
    });
    Screen& s = app.open("s");
    EXPECT_EQ(app.engine.failures().total(), 0);
    // Three frames here and one after each press make the five failing steps expected below.
    app.frame(3);
    app.engine.pressButton(*s.find("Broken button"));
    app.frame();
    app.engine.pressButton(*s.find("Broken button"));
    app.frame();

    const FailureLog& log = app.engine.failures();
    EXPECT_EQ(log.total(), 5 + 2);  // five per-frame steps, two clicks
    ASSERT_EQ(log.kinds().size(), 2u);
    // Kinds stand in the order they first occurred. The frames ran before the first press, so the
    // step is at index 0 and the click at 1.
    const CaughtFailure& step = log.kinds()[0];
    EXPECT_EQ(step.what, "missing reference");
    EXPECT_EQ(step.screen, "s");
    EXPECT_NE(step.object.find("\"Reader\""), std::string::npos) << step.object;
    // The closing parenthesis matters: the object is called Reader too, but its name stands in
    // quotes, so only the class name can match this.
    EXPECT_NE(step.object.find("Reader)"), std::string::npos) << step.object << ": names the component's class";
    EXPECT_NE(step.object.find("per-frame step"), std::string::npos) << step.object;
    EXPECT_EQ(step.count, 5);
    const CaughtFailure& click = log.kinds()[1];
    EXPECT_NE(click.object.find("\"Broken button\", click"), std::string::npos) << click.object;
    EXPECT_EQ(click.count, 2);
    EXPECT_NE(log.report().find("Broken button"), std::string::npos);

    // The dump's count is the total of 7, not the number of kinds, which is 2.
    const auto dump = nlohmann::json::parse(dumpState(app.engine, {}));
    EXPECT_EQ(dump["failures"]["count"], 7);
    ASSERT_EQ(dump["failures"]["kinds"].size(), 2u);
    EXPECT_EQ(dump["failures"]["kinds"][1]["object"], click.object);
    EXPECT_EQ(dump["failures"]["kinds"][1]["count"], 2);
}

}  // namespace
}  // namespace atomscope
