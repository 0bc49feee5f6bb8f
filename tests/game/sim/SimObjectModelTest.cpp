/*
 * Checks the shared base of zones and facilities on its own, through a small object whose level
 * rows are plain pointers set by each test. Evaluating reads the current and next rows into
 * properties and raises change hooks, which the object stores as text to compare in order. The
 * last test skips evaluation and sets properties by hand to check the display lines made from
 * them. The tests run on SimModelTest under the alias SimObjectModel, which hides the real class
 * name from there on, so RecordingObject has to be defined before it.
 */
#include "tests/game/sim/SimModelFixture.h"

#include <stdexcept>

namespace simtest {
namespace {

// A bare sim object: its level rows are set by the test and every hook is written down.
class RecordingObject final : public SimObjectModel {
public:
    // Not owned: each test keeps the lists alive as locals while the object points at them. Null
    // stands for a level without rows.
    const BuffList *current = nullptr, *next = nullptr;
    const ConsumeList *currentConsume = nullptr, *nextConsume = nullptr;
    // Starts built and below the top. Level 0 makes IsBuilt false, and 3 or more makes IsMaxLevel
    // true, which the display lines depend on.
    int level = 1, maxLevel = 3;
    std::vector<std::string> hooks;

    // Takes doubles so that whole and fractional hooks share one format: 5 prints as "5" and 0.25
    // as "0.25".
    void Hook(const char *name, double o, double n) {
        std::ostringstream s;
        s << name << " " << o << " " << n;
        hooks.push_back(s.str());
    }
    std::string ConditionTargetName() const override { return "Object"; }
    int Id() const override { return 1; }
    int SortOnUI() const override { return 0; }
    int Level() const override { return level; }
    void SetLevel(int l) override { level = l; }
    int MaxLevel() const override { return maxLevel; }
    bool IsMaxLevel() const override { return level >= maxLevel; }
    bool IsBuilt() const override { return level > 0; }
    std::string NameIdt() const override { return ""; }
    std::string DescIdt() const override { return ""; }
    std::string IconPath() const override { return ""; }
    std::optional<GameCurrencyNum> GetFirstUpgradeCost() const override { return std::nullopt; }
    bool CheckAndUpdateNextLvUnlockCondition(ConditionList *) override { return false; }
    bool CanUpgrade() const override { return false; }
    const BuffList *CurrentLvBuffInfoList() const override { return current; }
    const BuffList *NextLvBuffInfoList() const override { return next; }
    const ConsumeList *CurrentLvConsumeInfoList() const override { return currentConsume; }
    const ConsumeList *NextLvConsumeInfoList() const override { return nextConsume; }
    std::vector<SimObjectUiPropertyType> GetSelfPropertyDisplayWhenSelected() const override { return {}; }

    void OnPropertiesChanged_Tip(int o, int n) override { Hook("Tip", o, n); }
    void OnPropertiesChanged_Grade(int o, int n) override { Hook("Grade", o, n); }
    void OnPropertiesChanged_PowerConsumption(int o, int n) override { Hook("PowerConsumption", o, n); }
    // Four hooks are recorded. Other properties can change without leaving a line, as the wealth
    // value does in the first test.
    void OnPropertiesChanged_ContractProductionSpeed(float o, float n) override { Hook("Speed", o, n); }
};

using SimObjectModel = SimModelTest;

// The rows are applied one by one, each hook getting the value before and after its own row: the
// tip goes 0 to 5, then 5 to 7. The next level's 11 is stored without a hook.
TEST_F(SimObjectModel, EveryCurrentLevelBeanRaisesItsHookAndTheLastOneWins) {
    RecordingObject object;
    const BuffList twoTips = {Buff<BuffInfo_Tip>(5), Buff<BuffInfo_Tip>(7), Buff<BuffInfo_Grade>(3),
                              Buff<BuffInfo_WealthValue>(9)};
    const BuffList next = {Buff<BuffInfo_Tip>(11)};
    object.current = &twoTips;
    object.next = &next;
    object.EvaluateSelfProperties();
    EXPECT_EQ(object.Tip, 7);
    EXPECT_EQ(object.TipNextLevel, 11);
    EXPECT_EQ(object.hooks, (std::vector<std::string>{"Tip 0 5", "Tip 5 7", "Grade 0 3"}));

    // Again with the same rows: every hook once more, equal values included.
    object.hooks.clear();
    const BuffList oneGrade = {Buff<BuffInfo_Grade>(3)};
    object.current = &oneGrade;
    object.EvaluateSelfProperties();
    // Grade is already 3 from the first list, so both evaluations report 3 to 3: hooks are raised
    // per row and not per difference.
    object.EvaluateSelfProperties();
    EXPECT_EQ(object.hooks, (std::vector<std::string>{"Grade 3 3", "Grade 3 3"}));
    // The tip is not in that row and keeps its value; without rows nothing changes and nothing is raised.
    EXPECT_EQ(object.Tip, 7);
    object.hooks.clear();
    object.current = object.next = nullptr;
    object.EvaluateSelfProperties();
    EXPECT_TRUE(object.hooks.empty());
    EXPECT_EQ(object.TipNextLevel, 11);
}

// The property holds a time, but the hook gets its inverse: 4 becomes 1 / 4 = 0.25, and 0 becomes
// speed 0 instead of a division by zero. In each evaluation the buff hooks come before the power
// hook, and power is reported again as 3 to 3.
TEST_F(SimObjectModel, ContractTimesReachTheHookAsSpeedsAndPowerComesFromTheConsumeList) {
    RecordingObject object;
    const BuffList zero = {Buff<BuffInfo_TimeConsumptionPerContract>(0.0f)};
    const BuffList four = {Buff<BuffInfo_TimeConsumptionPerContract>(4.0f)};
    const ConsumeList now = {Power(3)}, later = {Power(5)};
    object.current = &zero;
    object.currentConsume = &now;
    object.nextConsume = &later;
    object.EvaluateSelfProperties();
    object.current = &four;
    object.EvaluateSelfProperties();
    EXPECT_EQ(object.hooks,
              (std::vector<std::string>{"Speed 0 0", "PowerConsumption 0 3", "Speed 0 0.25", "PowerConsumption 3 3"}));
    EXPECT_EQ(object.PowerConsumptionNextLevel, 5);
}

TEST_F(SimObjectModel, PropertyLinesShowTheValueAndWhatTheNextLevelChanges) {
    // Just this line type gets a name entry, so the checks after the loop can compare a line that
    // has settings with one that has none.
    uiConfig.SimObjectUiPropertyUI[SimObjectUiPropertyType::TipUp].nameIdt = "SimObjectProperty_TipUp";
    RecordingObject o;
    struct Case {
        const char *what;
        SimObjectUiPropertyType type;
        std::function<void(RecordingObject &)> set;
        const char *current, *diff;
        // In the cases below 1 marks a change for the better, 2 one for the worse and 0 neither.
        // The sign does not decide it: -0.5 on interaction time is a 1, +1 on repair time a 2.
        int diffType;
    };
    using T = SimObjectUiPropertyType;
    // Most lines show the current value and next minus current, such as 1200 and 1500 giving
    // "1,200" and "+300". Consumption shows the difference 5 - 3 = 2 in both places, and fame
    // gives 70 - 50 as "+20%" with no current value. An unchanged contract time reads "+0", where
    // an unchanged grade reads "0".
    const Case cases[] = {
        {"consumption shows what is added", T::PowerConsumptionUp,
         [](RecordingObject &x) { x.PowerConsumption = 3, x.PowerConsumptionNextLevel = 5; }, "2", "+2", 0},
        {"more tips", T::TipUp, [](RecordingObject &x) { x.Tip = 1200, x.TipNextLevel = 1500; }, "1,200", "+300", 1},
        {"fewer tips", T::TipUp, [](RecordingObject &x) { x.Tip = 10, x.TipNextLevel = 8; }, "10", "-2", 2},
        {"no change", T::GradeUp, [](RecordingObject &x) { x.Grade = 4, x.GradeNextLevel = 4; }, "4", "0", 0},
        {"fame", T::FameUp, [](RecordingObject &x) { x.PlayerLevelValue = 50, x.NextPlayerLevelValue = 70; }, "",
         "+20%", 1},
        {"fame at the top", T::FameUp, [](RecordingObject &x) { x.level = 3; }, "Max", "0", 0},
        {"shorter interaction", T::InteractionTimeDown,
         [](RecordingObject &x) { x.InteractionTime = 3, x.InteractionTimeNextLevel = 2.5f; }, "3", "-0.5", 1},
        {"longer repair", T::RepairTimeDown, [](RecordingObject &x) { x.RepairTime = 2, x.RepairTimeNextLevel = 3; },
         "2", "+1", 2},
        {"more repair reduction", T::RepairTimeUp,
         [](RecordingObject &x) { x.RepairTimeReduce = 1, x.RepairTimeReduceNextLevel = 2; }, "1", "+1", 1},
        {"faster contracts", T::ContractGainPerSecondUp,
         [](RecordingObject &x) { x.TimeConsumptionPerContract = 4, x.TimeConsumptionPerContractNextLevel = 3; }, "4",
         "-1", 1},
        {"same contracts", T::ContractGainPerSecondUp,
         [](RecordingObject &x) { x.TimeConsumptionPerContract = 4, x.TimeConsumptionPerContractNextLevel = 4; }, "4",
         "+0", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case keeps values set by one from reaching the next; it stands at
        // level 1 of 3 unless the case changes that.
        RecordingObject x;
        c.set(x);
        const SelfPropertyDisplayData d = x.GetSelfPropertyDisplayData(c.type);
        EXPECT_EQ(d.PropertyCurrentValueStr, c.current);
        EXPECT_EQ(d.PropertyNextLvDiffStr, c.diff);
        EXPECT_EQ(d.NextLvDiffType, c.diffType);
        EXPECT_FALSE(d.IsSpecialDisplay);
    }
    // The name comes from the settings; a line without settings has none.
    EXPECT_FALSE(o.GetSelfPropertyDisplayData(T::TipUp).PropertyName.empty());
    EXPECT_TRUE(o.GetSelfPropertyDisplayData(T::GradeUp).PropertyName.empty());

    // Before the object is built the time lines show the first level's value.
    o.level = 0;
    // The current time is left at 0, so the expected "2.5" can come from the next-level value
    // alone.
    o.InteractionTimeNextLevel = 2.5f;
    const auto unbuilt = o.GetSelfPropertyDisplayData(T::InteractionTimeDown);
    EXPECT_TRUE(unbuilt.IsSpecialDisplay);
    EXPECT_EQ(unbuilt.SpecialDisplayStr, "2.5");

    // Values outside the known line types have to throw, so a wrong cast is noticed instead of
    // showing as an empty line.
    for (int bad : {11, 12, 13, -1})
        EXPECT_THROW(o.GetSelfPropertyDisplayData(static_cast<T>(bad)), std::out_of_range) << bad;
}

} // namespace
} // namespace simtest
