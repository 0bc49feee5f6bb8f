/*
 * Checks how NumberRoller writes a number into a label, either at once or by rolling towards it.
 * The fixture places the roller on the label's own object and points valueText at it. Tests call
 * SetTargetValue, whose second argument asks for the roll, and read the label's text after
 * stepping the harness.
 */
#include "WidgetFixture.h"

#include "game/ui/widgets/NumberRoller.h"

using namespace engine;
using AppLogic::NumberRoller;

namespace widgettest {
namespace {

struct NumberRollerTest : WidgetTest {
    NumberRoller* roller = nullptr;
    Text* label = nullptr;
    NumberRollerTest() {
        label = text("Value");
        roller = label->gameObject().addComponent<NumberRoller>();
        roller->valueText = label;
    }
};

TEST_F(NumberRollerTest, CashWritesAtOnceThenRollsOverOneSecondOfRealTime) {
    roller->SetTargetValue(1500, false);
    EXPECT_EQ(label->text, "1,500");
    roller->SetTargetValue(2500000, true);
    EXPECT_EQ(roller->_currValue, 2500000) << "the target is kept at once";
    time().timeScale = 0;   // the roll runs on real time
    h.stepFor(0.5);
    EXPECT_NE(label->text, "1,500");
    EXPECT_NE(label->text, "2.50M") << "halfway still rolling";
    // Brings the total to 1.1 s, just past the one second roll, so the text must now be the final
    // value.
    h.stepFor(0.6);
    EXPECT_EQ(label->text, "2.50M");
}

TEST_F(NumberRollerTest, FirstRollStartsAtMinusOneAndEasesOutCubic) {
    // Without separators the text parses as a whole number. With a comma in it, std::stoll would
    // stop there and read "1,001" as 1.
    roller->format = NumberRoller::Format::NoFormat;
    EXPECT_EQ(roller->_currValue, -1);
    roller->SetTargetValue(1001, true);
    h.step();   // the tween reads its start
    h.step();
    const long long early = std::stoll(label->text);
    EXPECT_GE(early, -1);
    // Out-cubic: after 1/60 s the value has gone about 3 * (1/60) of the way, far more than linear.
    EXPECT_GT(early, 1002 / 60);
    h.stepFor(1.1);
    EXPECT_EQ(label->text, "1001");
}

TEST_F(NumberRollerTest, FormatsByKind) {
    struct Case { NumberRoller::Format format; long long value; const char* shown; };
    for (const Case& c : {Case{NumberRoller::Format::NoFormat, -7, "-7"}, Case{NumberRoller::Format::NoFormat, 12345, "12345"},
                          Case{NumberRoller::Format::Cash, 999999, "999,999"}, Case{NumberRoller::Format::Diamond, 1234, "1,234"}}) {
        roller->format = c.format;
        roller->SetTargetValue(c.value, false);
        EXPECT_EQ(label->text, c.shown) << c.value;
    }
}

// The same value again skips the formatting, so whatever else moved must still bring a write.
TEST_F(NumberRollerTest, TheSameValueIsWrittenAgainWhenTheTextTheFormatOrTheTargetMoved) {
    roller->SetTargetValue(1500, false);
    label->text = "edited elsewhere";
    roller->SetTargetValue(1500, false);
    EXPECT_EQ(label->text, "1,500") << "the text's own string changed";
    // Assigning the format does not rewrite the label; the change takes effect with the next
    // SetTargetValue, even though the value is the same.
    roller->format = NumberRoller::Format::NoFormat;
    roller->SetTargetValue(1500, false);
    EXPECT_EQ(label->text, "1500") << "the format changed";
    Text* other = text("Other");
    roller->valueText = other;
    roller->SetTargetValue(1500, false);
    EXPECT_EQ(other->text, "1500") << "another text";
}

} // namespace
} // namespace widgettest
