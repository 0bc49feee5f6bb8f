// The sim's debug pages "模拟经营" and "数据统计" on the sample level 101 (debug roads on).
#include "tests/game/sim/upgrade/UpgradeFixture.h"

#include "engine/core/Engine.h"
#include "engine/debug/DebugGui.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/SimEvents.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace upgradetest {
namespace {

using engine::debug::DebugGui;

// Runs the debug pages without a window: a press or a typed value is queued in DebugGui by its
// label, and the next drawn frame acts on it. Press and Set therefore draw right after queuing. A
// widget can be checked with Shown only as far as the last frame drew it, so a test that changes
// the sim directly calls Draw first.
class SimCheatPage : public UpgradeTest {
public:
    SimCheatPage() {
        // The page draws in three states only, and Running is one of them.
        sim.State = AppLogic::SimState::Running;
        tokens.push_back(Nerith::Framework::EventBus::Global().Subscribe<AppLogic::TimeScalaChangeEvent>(
            [this](AppLogic::TimeScalaChangeEvent &) { ++timeScaleEvents; }));
    }
    void Draw() { DebugGui::instance().frame([&] { sim.OnGUI_DevZoneAndFacility(); }); }
    void Press(const std::string &label) {
        DebugGui::instance().press(label);
        Draw();
    }
    void Set(const std::string &label, const std::string &value) {
        DebugGui::instance().set(label, value);
        Draw();
    }
    std::vector<int> ZoneLevels() {
        std::vector<int> out;
        for (auto *z : sim.DevZoneModelList())
            out.push_back(z->Level());
        return out;
    }
    // Walks the facilities zone by zone, so entry 0 is the first facility of the first zone that
    // has any.
    std::vector<int> FacilityLevels() {
        std::vector<int> out;
        for (auto *z : sim.DevZoneModelList())
            for (auto *f : z->FacilityModelList)
                out.push_back(f->Level());
        return out;
    }
    bool Shown(const char *kind, const std::string &label) { return DebugGui::instance().shown(kind, label); }
    int timeScaleEvents = 0;
};

TEST_F(SimCheatPage, DrawsOnlyWhileTheLevelRunsIsInTheBackgroundOrPaused) {
    using State = AppLogic::SimState;
    for (State state : {State::Running, State::Background, State::Pause, State::EntryLevel, State::LeaveLevel}) {
        sim.State = state;
        Draw();
        // Written out here and not taken from the sim, so the two states of entering and leaving a
        // level must come out closed.
        const bool open = state == State::Running || state == State::Background || state == State::Pause;
        EXPECT_EQ(Shown("button", "一键升满建筑和设施"), open) << AppLogic::SimStateName(state);
    }
}

TEST_F(SimCheatPage, TheSliderSpeedsTheSimUpAndResetReturnsToOneWithoutTheEvent) {
    Set("调试时间缩放", "5");
    EXPECT_EQ(sim.debugTimeScale, 5);
    EXPECT_EQ(timeScaleEvents, 1);
    // The time scale shows in deltaTime only once a frame has run.
    h.step();
    EXPECT_FLOAT_EQ(engine::time().deltaTime, 5 * engine::time().unscaledDeltaTime) << "the whole sim runs 5x";
    engine::time().timeScale = 0;   // a pause
    // Drawing alone writes the slider's 5 back; nothing is pressed or typed.
    Draw();
    EXPECT_EQ(engine::time().timeScale, 5) << "the page overrides a pause while shown";
    Press("重置");
    EXPECT_EQ(engine::time().timeScale, 1);
    EXPECT_EQ(sim.debugTimeScale, 1);
    // Still the single event from moving the slider.
    EXPECT_EQ(timeScaleEvents, 1) << "the reset publishes nothing";
}

TEST_F(SimCheatPage, ATargetAtTheCurrentPlayerLevelRaisesTheFirstZoneAndItsFirstFacilityOnce) {
    const auto zones = ZoneLevels(), facilities = FacilityLevels();
    // The expected lists below change entry 0, which needs a first zone with a facility.
    ASSERT_FALSE(sim.DevZoneModelList().empty());
    ASSERT_FALSE(sim.DevZoneModelList()[0]->FacilityModelList.empty());
    const int saves = counter.saves;
    Set("指定升级到玩家等级", std::to_string(account.GlobalPlayerLevel));
    Press("升级到指定等级");
    // Copies of the old levels with only the first entries raised: comparing whole lists also
    // proves that the other zones and facilities stayed put.
    auto zonesAfter = zones, facilitiesAfter = facilities;
    zonesAfter[0] += 1;
    facilitiesAfter[0] += 1;
    EXPECT_EQ(ZoneLevels(), zonesAfter);
    EXPECT_EQ(FacilityLevels(), facilitiesAfter);
    EXPECT_EQ(counter.saves, saves + 1) << "one Debug transaction for the push";
}

TEST_F(SimCheatPage, TextThatIsNoWholeNumberDoesNothing) {
    const auto zones = ZoneLevels();
    const int saves = counter.saves;
    // A number with a letter behind it, an empty field and a fraction; each goes into both fields
    // and both buttons are pressed.
    for (const char *text : {"12a", "", "1.5"}) {
        Set("指定升级到玩家等级", text);
        Press("升级到指定等级");
        Set("指定升级到设施等级", text);
        Press("升级到指定设施等级");
    }
    EXPECT_EQ(ZoneLevels(), zones);
    // Refused text does not even cause a save.
    EXPECT_EQ(counter.saves, saves);
}

TEST_F(SimCheatPage, FacilityLevelZeroMaxesTheZonesOnlyAndTheMaxButtonMaxesEverything) {
    const auto facilities = FacilityLevels();
    // Zero stands for no facility target here: the zones go to their top and the facility levels
    // stay as they were.
    Set("指定升级到设施等级", "0");
    Press("升级到指定设施等级");
    for (auto *z : sim.DevZoneModelList())
        EXPECT_TRUE(z->IsMaxLevel()) << z->Id();
    EXPECT_EQ(FacilityLevels(), facilities);
    const int saves = counter.saves;
    Press("一键升满建筑和设施");
    for (auto *z : sim.DevZoneModelList())
        for (auto *f : z->FacilityModelList)
            EXPECT_TRUE(f->IsMaxLevel()) << f->Id();
    // However many facilities rise, the press is saved once.
    EXPECT_EQ(counter.saves, saves + 1);
}

TEST_F(SimCheatPage, AMaxedZoneShowsFullAndAnUnbuiltZonesFacilityCannotUpgrade) {
    // The loop has no break, so this ends as the last unbuilt zone that has a facility.
    DevZoneModel *unbuilt = nullptr;
    for (auto *z : sim.DevZoneModelList())
        if (z->CurrentState == DevZoneState::Unbuilt && !z->FacilityModelList.empty())
            unbuilt = z;
    ASSERT_NE(unbuilt, nullptr);
    // Both foldouts are opened: the facility's box is drawn inside the zone's.
    unbuilt->DebugFoldoutState = true;
    unbuilt->FacilityModelList[0]->DebugFoldoutState = true;
    Draw();
    EXPECT_TRUE(Shown("label", "所属区域还没建造"));
    EXPECT_TRUE(Shown("button", "建造"));
    int costLines = 0;
    // rfind with position 0 is a starts-with test; a match adds 1, giving one line for each
    // currency of the next level's cost.
    for (const auto &w : DebugGui::instance().lastFrameWidgets())
        costLines += w.label.rfind("建造消耗[GameCurrencyNum]:", 0) == 0;
    EXPECT_EQ(costLines, static_cast<int>(unbuilt->NextLevelInfo->UpgradeCost.size()));
    // Raises the zone a level a time until the sim refuses, which is at its top level.
    while (sim.ForceLevelUpDevZone(unbuilt->Id())) {
    }
    Draw();
    EXPECT_TRUE(Shown("label", "已满级"));
    EXPECT_FALSE(Shown("button", "建造"));
}

// An open zone's box starts with its two level totals and lists only the figures that are set; an open facility's
// box does the same with its own.
TEST_F(SimCheatPage, AnOpenZoneAndFacilityListOnlyTheirSetFigures) {
    auto &zone = Zone(1006);
    auto &facility = Facility(10061);
    zone.DebugFoldoutState = true;
    facility.DebugFoldoutState = true;
    // The figures are set by hand on the models, zeros among them, so the page's listing is tested
    // apart from the sums that normally fill them.
    zone.TotalImpress = 3;
    zone.TotalGrade = 0;
    zone.TotalRepairTimeReduce = 1.5f;
    facility.Tip = 12;
    facility.Grade = 0;
    facility.RepairTime = 2.5f;
    Draw();
    std::vector<std::string> figures;
    for (const auto &w : DebugGui::instance().lastFrameWidgets())
        if (w.kind == "label" && w.label.find("：") != std::string::npos)
            figures.push_back(w.label);
    const auto has = [&](const std::string &line) {
        return std::find(figures.begin(), figures.end(), line) != figures.end();
    };
    EXPECT_TRUE(has("总最大等级：" + std::to_string(zone.TotalMaxLevel)));
    EXPECT_TRUE(has("总等级：" + std::to_string(zone.TotalLevel)));
    for (const char *line : {"总好感度：3", "总维修时间减少：1.5", "小费：12", "维修时间：2.5"})
        EXPECT_TRUE(has(line)) << line;
    // Both prefixes are needed: the zone's total grade and the facility's grade begin with
    // different characters, and the test looks only at the start of a line.
    for (const char *prefix : {"总评分：", "评分："})
        for (const auto &l : figures)
            EXPECT_NE(l.rfind(prefix, 0), 0u) << "a zero is not listed: " << l;
}

// A zone being built shows its time left in the largest units, and ten minutes' speed-up finishes a short build.
TEST_F(SimCheatPage, AZoneBeingBuiltShowsItsTimeLeftAndTenMinutesFinishIt) {
    SetMoney(1000, 0);
    // The build button is drawn only in an open box, so the foldout and a Draw come before the
    // press.
    Zone(1006).DebugFoldoutState = true;
    Draw();
    Press("建造");
    ASSERT_EQ(Zone(1006).CurrentState, DevZoneState::UnderConstruction);
    Draw();
    // Gives an empty string when the line is not drawn, which the last check uses for a finished
    // build.
    const auto timeLeft = [] {
        for (const auto &w : DebugGui::instance().lastFrameWidgets())
            if (w.label.rfind("施工剩余时间:", 0) == 0)
                return w.label;
        return std::string();
    };
    EXPECT_EQ(timeLeft(), "施工剩余时间:30 seconds") << "the room's 30 s build";
    // Ten seconds on the clock and one frame leave slightly under 20 of the 30 seconds, and whole
    // seconds cut that to 19.
    Pass(10);
    Draw();
    EXPECT_EQ(timeLeft(), "施工剩余时间:19 seconds") << "ten seconds and a frame on, in whole seconds";
    // Ten minutes are 600 s against the 19 or so left, so the build is overdue at once.
    Press("加速10分钟");
    // No time passes; the sim needs this one frame to finish the zone.
    Pass(0);
    EXPECT_EQ(Zone(1006).CurrentState, DevZoneState::Operational);
    Draw();
    EXPECT_EQ(timeLeft(), "");
}

TEST_F(SimCheatPage, TheStatisticsPageShowsTotalsInMillionsAndOneOrTwoLinesAZone) {
    // Cached totals are set directly: 7 is shown as it is, and 1000000 in millions with two
    // decimals as 1.00M.
    sim.TotalFameValueCache = 7;
    sim.TotalPowerGenerationCache = 1'000'000;
    // The statistics page has its own draw call, so Draw is not used.
    DebugGui::instance().frame([&] { sim.OnStatisticsInfoGUI(); });
    EXPECT_TRUE(Shown("label", "总人气值:7"));
    EXPECT_TRUE(Shown("label", "当前总发电量:1.00M "));
    int zoneLines = 0;
    for (const auto &w : DebugGui::instance().lastFrameWidgets())
        if (w.label.rfind("关卡id101--", 0) == 0)
            ++zoneLines;
    EXPECT_EQ(zoneLines, static_cast<int>(sim.CountryDevZoneModelList().size())) << "no tenant signed: one line a zone";
}

} // namespace
} // namespace upgradetest
