// The battle pass's debug page "通行证": registered only with the console setting on, it shows the season and
// moves its clock, experience, levels and premium.
#include "tests/game/shop/BattlePassFixture.h"

#include "engine/debug/DebugGui.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/settings/configs/FeatureConfigs.h"

#include <gtest/gtest.h>

namespace battlepass {
namespace {

using engine::debug::DebugGui;
using Nerith::Framework::GameConsole;
using Nerith::Framework::GameConsoleConfig;

// Empties the console and sets its flag for the life of the object, then empties it again and puts
// the old flag back, so neither pages nor the setting leak into the next test.
struct DebugSetting {
    explicit DebugSetting(bool on) : saved(GameConsoleConfig::Instance()->IsDebug) {
        GameConsole::Clear();
        GameConsoleConfig::Instance()->IsDebug = on;
    }
    ~DebugSetting() {
        GameConsole::Clear();
        GameConsoleConfig::Instance()->IsDebug = saved;
    }
    bool saved;
};

// Member order matters: the setting is in place before the constructor body runs Init, and, as
// members are destroyed in reverse, it is restored only after the manager is gone.
struct DebugPass {
    engine::Harness h;
    DebugSetting setting;
    FakeGame game;
    BattlePassManager manager;
    explicit DebugPass(bool on) : setting(on) {
        manager.SetNeighbours(&game);
        manager.Load({});
        manager.Init();
    }
    void Press(const std::string &label) {
        DebugGui::instance().press(label);
        Draw();
    }
    void Draw() { GameConsole::Draw("通行证"); }
    bool Shown(const char *kind, const std::string &label) { return DebugGui::instance().shown(kind, label); }
};

TEST(BattlePassDebugPage, OnlyTheConsoleSettingRegistersThePage) {
    // Each pass destroys its DebugPass, which clears the console, so the second lookup cannot find
    // a page left from the first.
    for (bool on : {false, true}) {
        DebugPass p(on);
        EXPECT_EQ(GameConsole::Find("通行证") != nullptr, on) << on;
    }
}

TEST(BattlePassDebugPage, ItShowsTheSeasonAndItsButtonsMoveTheClockExperienceLevelsAndPremium) {
    DebugPass p(true);
    p.Draw();
    EXPECT_TRUE(p.Shown("label", "通行证id:1 当前状态:Activation(剩余时间:3600)"));
    EXPECT_TRUE(p.Shown("label", "升级进度：(等级)0/3  "));
    EXPECT_TRUE(p.Shown("label", "(经验值):0/10    "));

    p.Press("获得 5 经验");
    EXPECT_EQ(p.manager.CurrBattlePass()->CurrExp, 5);
    // 5 + 10 makes 15: ten buy level 1 and five stay.
    p.Press("获得 10 经验");
    EXPECT_EQ(p.manager.CurrBattlePass()->Level, 1) << "ten a level: one up, five over";
    EXPECT_EQ(p.manager.CurrBattlePass()->CurrExp, 5);
    // Level 1 plus ten would be 11; the season stops at 3.
    p.Press("升 10 级");
    EXPECT_EQ(p.manager.CurrBattlePass()->Level, 3) << "never past the cap";

    EXPECT_TRUE(p.Shown("button", "解锁高级挡位"));
    p.Press("解锁高级挡位");
    EXPECT_TRUE(p.manager.CurrBattlePass()->HasUnlockedPremium);
    // Draws once more, so the label checks read a page drawn wholly after the unlock.
    p.Draw();
    EXPECT_TRUE(p.Shown("label", "已解锁高级挡位"));
    EXPECT_FALSE(p.Shown("button", "解锁高级挡位"));

    // Three hours on the clock: the hour's activation and settlement are over.
    p.Press("通行证计时快进 3 h");
    // The jump is 10800 seconds against the 3600 left. The tick adds no time itself, and the check
    // leaves open which state follows.
    p.manager.Tick(0);
    EXPECT_NE(p.manager.CurrBattlePass()->CurrState, State::Activation);
}

} // namespace
} // namespace battlepass
