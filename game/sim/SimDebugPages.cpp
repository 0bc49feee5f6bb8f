// The sim's debug pages (debug builds): the actor page, the cheat and inspection page "模拟经营" and the
// statistics page "数据统计".
#include "game/sim/SimManager.h"

#ifdef HH_DEBUG_BUILD
#include "cfg/Enums.h"
#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/FacilityInfo.h"
#include "engine/core/Engine.h"
#include "engine/debug/DebugGui.h"
#include "game/account/AccountEvents.h"
#include "game/account/AccountManager.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/settings/DebugRoads.h"
#include "game/record/RecordManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimEvents.h"
#include "game/sim/SimMainCamera.h"
#include "record/SimRecords.h"

#include "cfg/rows/ConditionBase.h"
#include "cfg/rows/DevZoneLevelInfo.h"
#include "cfg/rows/FacilityLevelInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "game/config/RowDebugText.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace AppLogic {
namespace dbg = engine::debug::dbg;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;

namespace {
// Without an account manager the level reads 0, so the loops that compare it with a positive
// target then end only when the upgrades are refused.
int playerLevel() { return AccountManager::Instance() ? AccountManager::Instance()->GlobalPlayerLevel : 0; }

// A whole 32-bit number, or nothing ("12a" is nothing).
std::optional<int> wholeNumber(const std::string &text) {
    int value = 0;
    const char *end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    // The number must fill the text: "12a" stops before the end, and 2147483648 is reported as out
    // of range. A leading minus is accepted, so "-5" is -5, while "+5" and " 5" give nothing.
    if (ec != std::errc() || p != end || text.empty())
        return std::nullopt;
    return value;
}

// Fills the first {0} only. A pattern without one gets the value appended, so the figure still
// shows.
std::string fmt(const char *pattern, const std::string &a) {
    std::string s(pattern);
    const auto at = s.find("{0}");
    return at == std::string::npos ? s + a : s.replace(at, 3, a);
}

// %g keeps six significant digits and drops trailing zeros: 0.5 prints as 0.5, but 1234567 prints
// as 1.23457e+06. Large second counts on the page are therefore rounded.
std::string plain(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// One label per figure that is set; the zone's and the facility's boxes skip the zeros.
void FigureLabel(const char *name, double value, bool whole = true) {
    // The zero test runs on the double, before the cast. With whole set, the fraction is cut, so
    // 0.4 passes the test and shows as 0; figures that matter below 1 pass false to go through
    // plain().
    if (value != 0)
        dbg::label(std::string(name) + (whole ? std::to_string(static_cast<long long>(value)) : plain(value)));
}

void DevZoneFigureLabels(const DevZoneModel &zone) {
    // The two levels go straight to a label, so unlike the figures below they show even when they
    // are 0.
    dbg::label("总最大等级：" + std::to_string(zone.TotalMaxLevel));
    dbg::label("总等级：" + std::to_string(zone.TotalLevel));
    FigureLabel("房间建筑收入：", zone.TotalFacilityBuffValue);
    FigureLabel("租客房间收入：", zone.TotalIncomeWithBuff);
    FigureLabel("房间租客收入：", zone.TotalTenantIncomeWithBuff);
    FigureLabel("总发电量：", zone.TotalPowerGeneration);
    FigureLabel("总用电量：", zone.TotalPowerConsumption);
    FigureLabel("总名气值：", zone.TotalFameValue);
    FigureLabel("总名气值整数部分：", zone.TotalFameValueIntegerPart);
    FigureLabel("总名气值百分比部分：", zone.TotalFameValuePercentagePart);
    FigureLabel("总评分：", zone.TotalGrade);
    FigureLabel("总好感度：", zone.TotalImpress);
    FigureLabel("总维修时间减少：", zone.TotalRepairTimeReduce, false);
}

void FacilityFigureLabels(const FacilityModel &facility) {
    FigureLabel("小费：", facility.Tip);
    FigureLabel("发电量：", facility.PowerGeneration);
    FigureLabel("用电量：", facility.PowerConsumption);
    FigureLabel("交互时间：", facility.InteractionTime, false);
    FigureLabel("名气值：", facility.PlayerLevelValue);
    FigureLabel("评分：", facility.Grade);
    FigureLabel("好感度：", facility.Impress);
    FigureLabel("维修时间：", facility.RepairTime, false);
    FigureLabel("维修时间减少：", facility.RepairTimeReduce, false);
}

template <class Conditions> void DebugConditionLabels(const std::string &prefix, const Conditions &conditions) {
    for (const auto &line : cfg::ConditionDebugLines(prefix, conditions))
        dbg::label(line);
}

template <class Costs> void DebugCostLabels(const std::string &prefix, const Costs &costs) {
    for (const auto &line : cfg::CostDebugLines(prefix, costs))
        dbg::label(line);
}

std::string zoneName(const DevZoneModel &zone) { return Nerith::Framework::UiUtility::GetText(zone.Info.IdtName.str()); }

const char *stateName(DevZoneState state) {
    switch (state) {
    case DevZoneState::Inactive: return "Inactive";
    case DevZoneState::Unbuilt: return "Unbuilt";
    case DevZoneState::UnderConstruction: return "UnderConstruction";
    case DevZoneState::Operational: return "Operational";
    case DevZoneState::Upgrading: return "Upgrading";
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point at
    // a newly added state. A value that matches no case ends here instead of running off the end
    // of the function.
    throw std::logic_error("a zone state outside the five");
}
} // namespace

void SimManager::Init_Debug() {
    // A second gate, at run time, on top of the build switch around this code: without it open, no
    // page is registered.
    if (!Nerith::Framework::DebugRoadsOpen())
        return;
    using Nerith::Framework::GameConsole;
    // The callbacks hold a plain pointer to this manager, so the pages must not be drawn after it
    // is destroyed.
    GameConsole::AddDebug(this, "通用调试", [this] { OnGUI_Actor(); }, 0);
    GameConsole::AddDebug(this, "模拟经营", [this] { OnGUI_DevZoneAndFacility(); }, 0);
    GameConsole::AddDebug(this, "数据统计", [this] { OnStatisticsInfoGUI(); }, 0);
}

// The day and night value is worked out again before the event goes out, so a subscriber that
// reads it finds the one for the new scale. The caller must have stored the new debugTimeScale
// first.
void SimManager::OnSliderValueChanged() {
    CalculateRealTimeCdDayAndNight();
    Nerith::Framework::EventBus::Global().Publish(TimeScalaChangeEvent{});
}

// Walks the zones in list order, raising each zone and then its facilities, until the player level
// reaches the target or no upgrade is left to take. Zones late in the list may therefore stay
// untouched.
void SimManager::DebugUpgradeToPlayerLevel(int target) {
    {
        // One transaction spans the whole run, so the many upgrades share it. The inner block and
        // the Dispose at its end close it before the event below is published.
        RecordTransaction transaction(ETransactionName::Debug);
        for (auto *zone : DevZoneModelList()) {
            // The level is read after the upgrade, so the gain of that very step counts towards
            // the target. A refused upgrade ends the loop too, which is what stops it when the
            // target can't be reached.
            while (ForceLevelUpDevZone(zone->Id()) && playerLevel() < target)
                zone->UpdateModel_LevelChange();
            // The model is refreshed between two upgrades of the same facility, so the next
            // attempt starts from its new level.
            for (auto *facility : zone->FacilityModelList) {
                while (TryUpgradeFacility(*facility, false, false, nullptr, nullptr, nullptr) && playerLevel() < target)
                    facility->UpdateModel_LevelChange();
                // This break leaves only the facility loop; the same test after it leaves the zone
                // loop.
                if (playerLevel() >= target)
                    break;
            }
            if (playerLevel() >= target)
                break;
        }
        transaction.Dispose();
    }
    Nerith::Framework::EventBus::Global().Publish(GlobalPlayerLevelEffectFlyDone{});
}

// Has no target: each zone and facility is raised until its upgrade call returns false. Those
// refusals are the only bound, so both calls must refuse at some level or the loops would not end.
void SimManager::DebugUpgradeAllToMax() {
    RecordTransaction transaction(ETransactionName::Debug);
    for (auto *zone : DevZoneModelList()) {
        // The body is empty because the call in the condition is the step itself.
        while (ForceLevelUpDevZone(zone->Id())) {
        }
        for (auto *facility : zone->FacilityModelList)
            while (TryUpgradeFacility(*facility, false, false, nullptr, nullptr, nullptr)) {
            }
    }
    transaction.Dispose();
}

// The target bounds the facilities only. Zones are forced up as far as they will go first, then
// each facility climbs to the target: from level 3 with target 5 it takes two upgrades, and 5 < 5
// ends the loop. A facility already at or above the target is left alone, and one that refuses
// early doesn't hold up the next.
void SimManager::DebugUpgradeToFacilityLevel(int target) {
    {
        RecordTransaction transaction(ETransactionName::Debug);
        for (auto *zone : DevZoneModelList()) {
            while (ForceLevelUpDevZone(zone->Id()))
                zone->UpdateModel_LevelChange();
            for (auto *facility : zone->FacilityModelList)
                while (facility->Level() < target &&
                       TryUpgradeFacility(*facility, false, false, nullptr, nullptr, nullptr))
                    facility->UpdateModel_LevelChange();
        }
        // Closed before the event, so subscribers run outside the debug transaction.
        transaction.Dispose();
    }
    Nerith::Framework::EventBus::Global().Publish(GlobalPlayerLevelEffectFlyDone{});
}

void SimManager::OnGUI_DevZoneAndFacility() {
    // In the other states the page stays empty, and neither the time scale nor the zones are
    // touched.
    if (State != SimState::Running && State != SimState::Background && State != SimState::Pause)
        return;
    auto &time = engine::time();
    dbg::beginHorizontal();
    dbg::label(fmt("调试时间缩放:{0}", plain(debugTimeScale)), 120);
    const float value = dbg::slider("调试时间缩放", debugTimeScale, 0.1f, 5.0f);
    // The recalculation and its event run only on a pass where the slider gave a new value, not on
    // each pass while the page is open.
    if (value != debugTimeScale) {
        debugTimeScale = value;
        OnSliderValueChanged();
    }
    time.timeScale = debugTimeScale;   // every pass while shown, over a pause too
    if (dbg::button("重置")) {
        // The scale was already written above in this pass, so the reset has to set it here as
        // well; changing debugTimeScale alone would take effect only on the next pass.
        time.timeScale = 1;
        debugTimeScale = 1;
        CalculateRealTimeCdDayAndNight();
    }
    dbg::endHorizontal();
    // The camera may be absent while the page is shown, so its two labels are left out then.
    if (MainCamera) {
        dbg::label(fmt("模拟经营镜头输入是否禁用:{0}", MainCamera->isDisableInput ? "True" : "False"));
        dbg::label(fmt("模拟经营镜头移动是否禁用:{0}", MainCamera->DisableMoves() ? "True" : "False"));
    }

    dbg::beginVertical({true}, "时间");
    if (const auto *record = TargetCountryRecordState()) {
        const double sim = record->SimTime, real = record->RealTime;
        // SimTime is in seconds. 90061 is one day and 3661 seconds: the remainder by 86400 gives
        // hour 1, and the remainder by 3600, which is 61, gives minute 1. The casts cut the
        // fraction, so a started minute shows only once it is full.
        dbg::label("模拟时间:" + std::to_string(static_cast<int>(std::fmod(sim, 86400) / 3600)) + "时" +
                   std::to_string(static_cast<int>(std::fmod(sim, 3600) / 60)) + "分");
        dbg::label(fmt("模拟时间:{0}天", plain(sim / 86400)));
        dbg::label(fmt("模拟时间:{0}当前总秒数", plain(sim)));
        dbg::label(fmt("真实时间:{0}天", plain(real / 86400)));
    }
    dbg::label(fmt("获取游戏时间一天相等的真实时间:{0}秒", plain(GetSimTimeOneDayRealTime())));
    dbg::label(fmt("当前国家Id:{0}", std::to_string(TargetCountryId())));
    dbg::label(fmt("当前关卡Id:{0}", std::to_string(TargetLevelId())));
    dbg::endVertical();

    dbg::beginVertical({true}, "建筑设施");
    const bool mode = dbg::toggle("建筑设施可以强制升级", _debugUpgradeMode);
    // Forwards the mode only when the toggle flips, so SetDebugUpgradeMode isn't called on each
    // pass.
    if (mode != _debugUpgradeMode)
        SetDebugUpgradeMode(mode);
    dbg::beginHorizontal();
    dbg::label("指定升级到玩家等级:");
    dbg::textField("指定升级到玩家等级", _targetLevel);
    // The target is kept as text while it is being typed and parsed only on the press. If it isn't
    // a whole number, the press does nothing.
    if (dbg::button("升级到指定等级"))
        if (auto n = wholeNumber(_targetLevel))
            DebugUpgradeToPlayerLevel(*n);
    dbg::endHorizontal();
    if (dbg::button("一键升满建筑和设施"))
        DebugUpgradeAllToMax();
    // The button is the left operand on purpose: && stops at the first false, so testing
    // _debugNeighbours first would keep the button from being drawn when there are none. The same
    // order is kept for the two buttons below. Signing covers zones above level 0, of a room type,
    // that have no tenant signed.
    if (dbg::button("一键租客上阵") && _debugNeighbours)
        for (auto *zone : DevZoneModelList())
            if (zone->Level() > 0 && DevZoneModel::IsRoomType(zone->Info.Type) && !zone->IsSignTalent())
                _debugNeighbours->SignWaitingTenant(*zone);
    if (dbg::button("宠物一键上阵") && _debugNeighbours)
        _debugNeighbours->EmployPetAllDebug();
    if (dbg::button("测试弹钱UI") && _debugNeighbours)
        for (auto *zone : DevZoneModelList())
            _debugNeighbours->DebugIncomeFloatText(*zone);
    // Works like the player level row above, but hands the number to the facility variant, which
    // measures each facility's own level.
    dbg::beginHorizontal();
    dbg::label("指定升级到设施等级:");
    dbg::textField("指定升级到设施等级", _targetFactiltyLevel);
    if (dbg::button("升级到指定设施等级"))
        if (auto n = wholeNumber(_targetFactiltyLevel))
            DebugUpgradeToFacilityLevel(*n);
    dbg::endHorizontal();

    // The list comes from CountryDevZoneModelList, while the bulk actions above walk
    // DevZoneModelList, so the two need not cover the same zones.
    for (auto *zone : CountryDevZoneModelList()) {
        const std::string title = "关卡" + std::to_string(zone->Info.Level) + "-" + std::to_string(zone->Id()) + "-" +
                                  zoneName(*zone) + " 等级:" + std::to_string(zone->Level()) +
                                  " 状态:" + stateName(zone->CurrentState);
        // The fold state lives in the model, so each zone stays open or closed from one pass to
        // the next.
        zone->DebugFoldoutState = dbg::toggle(title, zone->DebugFoldoutState);
        // A folded zone is skipped before its box is begun, which keeps the begin and end calls
        // paired.
        if (!zone->DebugFoldoutState)
            continue;
        dbg::beginVertical({true});
        DevZoneFigureLabels(*zone);
        switch (zone->CurrentState) {
        case DevZoneState::Inactive: {
            std::string ids;
            // Joined with commas and no trailing one: 3 and 7 give "3,7", and an empty list leaves
            // only the caption.
            for (int id : zone->Info.ActiveDependent)
                ids += (ids.empty() ? "" : ",") + std::to_string(id);
            dbg::label("激活依赖区域Id:" + ids);
            break;
        }
        case DevZoneState::Unbuilt:
            // Without a next level there are no conditions or costs to read, so both lists are
            // left out.
            if (zone->NextLevelInfo) {
                DebugConditionLabels("建造解锁条件", zone->NextLevelInfo->UnlockConditions);
                DebugCostLabels("建造消耗", zone->NextLevelInfo->UpgradeCost);
            }
            if (dbg::button("建造"))
                TryStartUpgradeDevZone(*zone, nullptr, nullptr, nullptr, true);
            break;
        case DevZoneState::UnderConstruction:
        case DevZoneState::Upgrading:
            // Building and upgrading share this branch and its time source; only the caption tells
            // them apart.
            dbg::label((zone->CurrentState == DevZoneState::Upgrading ? "升级剩余时间:" : "施工剩余时间:") +
                       FormatUtility::FormatTimeLocalize(zone->GetUpgradeTimeRemain(), "0"));
            // The amount is in seconds: 600 is the ten minutes the button promises.
            if (dbg::button("加速10分钟"))
                DoAccelerateDevZoneUpgrade(zone->Id(), 600, false);
            break;
        case DevZoneState::Operational:
            // A null NextLevelInfo means the top level is reached. The break has to come before
            // the lines that read through the pointer, and it leaves only the switch, so the
            // facilities below are still drawn.
            if (!zone->NextLevelInfo) {
                dbg::label("已满级");
                break;
            }
            DebugConditionLabels("升级解锁条件", zone->NextLevelInfo->UnlockConditions);
            DebugCostLabels("升级消耗", zone->NextLevelInfo->UpgradeCost);
            if (dbg::button("升级"))
                TryStartUpgradeDevZone(zone->Id(), true);
            break;
        }
        dbg::beginVertical({true});
        for (auto *facility : zone->FacilityModelList) {
            const std::string name = std::to_string(facility->Id()) + "-" +
                                     Nerith::Framework::UiUtility::GetText(facility->Info.IdtName.str()) +
                                     " 等级:" + std::to_string(facility->Level());
            // Same scheme as for the zones: the state is kept in the facility, and a folded one is
            // skipped before its box begins.
            facility->DebugFoldoutState = dbg::toggle(name, facility->DebugFoldoutState);
            if (!facility->DebugFoldoutState)
                continue;
            dbg::beginVertical({true});
            FacilityFigureLabels(*facility);
            // The zone's state is tested before the facility's own level, so the upgrade button
            // appears only while the zone is Operational; a zone that is being upgraded holds its
            // facilities back as well.
            if (zone->CurrentState != DevZoneState::Operational)
                dbg::label("所属区域还没建造");
            else if (!facility->NextLevelInfo)
                dbg::label("已满级");
            else {
                DebugConditionLabels("升级解锁条件", facility->NextLevelInfo->UnlockConditions);
                // The cost listed is the one after the facility's own reduction, whereas the zone
                // costs above are listed straight from their row.
                DebugCostLabels("升级消耗", facility->NextLevelInfo->GetUpgradeCostBuff(facility->GetUpgradeCostReduceBuff()));
                if (dbg::button("升级"))
                    TryUpgradeFacility(*facility, true, true, nullptr, nullptr, nullptr);
            }
            dbg::endVertical();
        }
        // Closes the facility box, and the next call closes the zone's. Both were opened after the
        // fold test, so a new early exit between them would leave the boxes unbalanced.
        dbg::endVertical();
        dbg::endVertical();
    }
    dbg::endVertical();
}

// Only reads figures held elsewhere and changes nothing. Unlike the inspection page it doesn't
// test the sim state.
void SimManager::OnStatisticsInfoGUI() {
    auto money = [](int v) { return FormatUtility::FormatMoney(v); };
    dbg::beginVertical({true});
    dbg::label("总人气值:" + std::to_string(TotalFameValueCache));
    // Without the debug neighbours the tenant level shows as 0, so a 0 here doesn't prove that
    // there are no tenants.
    dbg::label("总租客等级: " + std::to_string(_debugNeighbours ? _debugNeighbours->TotalTenantLevel() : 0));
    dbg::label("当前总发电量:" + money(TotalPowerGenerationCache) + " ");
    dbg::label("当前总消耗电量:" + money(TotalElectricityConsumptionCache) + " ");
    dbg::label("当前可用电量:" + money(SurplusElectricityCache()) + " ");
    dbg::endVertical();
    dbg::beginVertical({true});
    for (auto *zone : CountryDevZoneModelList()) {
        dbg::label("关卡id" + std::to_string(zone->Info.Level) + "--" + zoneName(*zone) + "--收入:" +
                   std::to_string(zone->TotalIncomeWithBuff) + "租客收入" + std::to_string(zone->TotalTenantIncomeWithBuff) +
                   "建筑收入" + std::to_string(zone->TotalFacilityIncome));
        // The mood is asked for only where a tenant is signed and the debug neighbours exist.
        if (zone->IsSignTalent() && _debugNeighbours)
            dbg::label("租客心情值" + _debugNeighbours->TenantMoodName(*zone));
    }
    dbg::endVertical();
    dbg::beginVertical({true});
    // Levels come from the entries of each map, so a level without an entry has no line at all
    // rather than a zero.
    for (const auto &[level, income] : _income.WithBuffByLevel())
        dbg::label("关卡id" + std::to_string(level) + " 收入:" + money(income));
    for (const auto &[level, fame] : _progress.SimPlayerLevelCache())
        dbg::label("关卡id" + std::to_string(level) + " 名气值:" + money(fame));
    // These three are the running sums of the reported values, before the revenue coefficient and
    // the buff factors that the getters of SimIncomeStatistics apply. They need not match an
    // amount that is paid out.
    dbg::label("当前国家总收入:" + money(_income.TotalIncomeCacheWithBuff));
    dbg::label("当前总建筑收入:" + money(_income.TotalFacilityIncomeCache));
    dbg::label("当前总租客收入:" + money(_income.TotalTenantIncomeCache));
    dbg::endVertical();
}

} // namespace AppLogic
#else
namespace AppLogic {
void SimManager::Init_Debug() {}   // the shipped build has no debug pages
} // namespace AppLogic
#endif
