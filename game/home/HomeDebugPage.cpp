// The home's debug page "家园系统" (debug builds): the garage's shops and cars, the free-upgrade switch, one
// step to the maximum, and every zone and facility with the build and upgrade of its state.
#include "game/home/HomeManager.h"

#ifdef HH_DEBUG_BUILD
#include "cfg/Enums.h"
#include "cfg/rows/HomeCarData.h"
#include "cfg/rows/HomeDevZoneInfo.h"
#include "cfg/rows/HomeFacilityInfo.h"
#include "engine/debug/DebugGui.h"
#include "cfg/rows/HomeDevZoneLevelInfo.h"
#include "cfg/rows/HomeFacilityLevelInfo.h"
#include "game/config/RowDebugText.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/settings/DebugRoads.h"
#include "game/home/HomeModels.h"
#include "game/record/RecordManager.h"

#include <cstdio>
#include <stdexcept>

namespace AppLogic {
namespace dbg = engine::debug::dbg;

namespace {
void labels(const std::vector<std::string> &lines) {
    for (const auto &line : lines)
        dbg::label(line);
}

// %g drops trailing zeros, so 1500.0 prints as 1500 and 2.50 as 2.5. It keeps six significant
// digits and turns to exponent form from a million up: 1500000 gives 1.5e+06.
std::string plain(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
} // namespace

// Init calls this whether or not the home scenes loaded, so the page can be drawn while there are
// no zones yet.
void HomeManager::Init_Debug() {
    if (!Nerith::Framework::DebugRoadsOpen())
        return;
    // The lambda holds a bare this, so it must not be called once the manager is destroyed.
    Nerith::Framework::GameConsole::AddDebug(this, "家园系统", [this] { OnGUI_DevZoneAndFacility(); }, 0);
}

// Draws in immediate mode: a toggle returns its new state, which is kept in the model, and a
// pressed button acts at once in the middle of the drawing. Every box opened must be closed again,
// which is why each continue stands before the beginVertical of its own item.
void HomeManager::OnGUI_DevZoneAndFacility() {
    using Nerith::Framework::UiUtility::GetText;
    dbg::beginVertical({true}, "豪车系统");
    for (auto &shop : _shops) {
        shop->DebugFoldoutState =
            dbg::toggle(std::to_string(shop->ShopId()) + " " + (shop->Unlock ? "已解锁" : "未解锁"), shop->DebugFoldoutState);
        if (!shop->DebugFoldoutState)
            continue;
        dbg::beginVertical({true});
        for (auto *car : shop->CarModels) {
            dbg::beginVertical({true});
            dbg::label("汽车 [" + std::to_string(car->Info->VehicleId) + "] : " + (car->HasBuy() ? "已购买" : "未购买"));
            dbg::label(std::string(cfg::Hearthold::EnumName(car->Quality())) + "   售价 " + plain(car->Info->PriceCash) +
                       "  " + plain(car->Info->PriceGem));
            // A car never parked holds -1, one sold or unparked 0: neither is parked.
            dbg::label(car->ParkFacility() <= 0 ? std::string("未停车") : "停靠在" + std::to_string(car->ParkFacility()));
            dbg::endVertical();
        }
        dbg::endVertical();
    }
    dbg::endVertical();

    dbg::beginVertical({true}, "建筑设施");
    // In TryStartUpgradeDevZone and TryUpgradeFacility this skips the charging; their cost and
    // condition checks are still called.
    DebugUpgradeMode = dbg::toggle("建筑设施可以强制升级", DebugUpgradeMode);
    if (dbg::button("一键升满建筑和设施")) {
        using namespace Nerith::Framework::RecordHelper;
        // Spans the whole run; every upgrade below opens a transaction of its own inside it.
        RecordTransaction transaction(ETransactionName::Debug);
        for (auto &zone : _zones) {
            // The body is empty because the call does the work: it raises the zone one level and
            // returns false at the top. A zone at level 1 of 4 is raised three times and the
            // fourth call ends the loop.
            while (ForceLevelUpDevZone(zone->Id())) {
            }
            // With isCost and checkCondition false nothing is paid or asked, so the maximum level
            // is what ends this loop.
            for (auto *facility : zone->FacilityModels)
                while (TryUpgradeFacility(*facility, false, false, nullptr, nullptr, nullptr)) {
                }
        }
        transaction.Dispose();
    }
    for (auto &zone : _zones) {
        const std::string title = std::to_string(zone->Id()) + "-" + GetText(zone->Info->IdtName.str()) +
                                  " 等级:" + std::to_string(zone->Level()) + " ";
        zone->DebugFoldoutState = dbg::toggle(title, zone->DebugFoldoutState);
        if (!zone->DebugFoldoutState)
            continue;
        dbg::beginVertical({true});
        dbg::label("最大等级：" + std::to_string(zone->MaxLevel()));
        switch (zone->CurrentState) {
        case HomeDevZoneState::Unbuilt:
            if (zone->NextLevelInfo) {
                labels(cfg::ConditionDebugLines("建造解锁条件", zone->NextLevelInfo->UnlockConditions));
                labels(cfg::CostDebugLines("建造消耗", zone->NextLevelInfo->UpgradeCost));
            }
            // Shown even without next-level data, as TryStartUpgradeDevZone tests for that itself.
            // With null lists a lack of money fails without opening the quick page.
            if (dbg::button("建造"))
                TryStartUpgradeDevZone(*zone, nullptr, nullptr, nullptr, true, false);
            break;
        case HomeDevZoneState::Operational:
            // The lines below read through NextLevelInfo, so a null one must leave the case here;
            // the box is still closed after the switch.
            if (!zone->NextLevelInfo) {
                dbg::label("已满级");
                break;
            }
            labels(cfg::ConditionDebugLines("升级解锁条件", zone->NextLevelInfo->UnlockConditions));
            labels(cfg::CostDebugLines("升级消耗", zone->NextLevelInfo->UpgradeCost));
            if (dbg::button("升级"))
                TryStartUpgradeDevZone(*zone, nullptr, nullptr, nullptr, true, false);
            break;
        default: throw std::logic_error("a home zone is only unbuilt or operational");
        }
        dbg::endVertical();
        dbg::beginVertical({true});
        for (auto *facility : zone->FacilityModels) {
            const std::string name = std::to_string(facility->Id()) + "-" + GetText(facility->Info->IdtName.str()) +
                                     " 等级:" + std::to_string(facility->Level());
            facility->DebugFoldoutState = dbg::toggle(name, facility->DebugFoldoutState);
            if (!facility->DebugFoldoutState)
                continue;
            dbg::beginVertical({true});
            // The zone's state is asked first, so a facility of an unbuilt zone offers no upgrade
            // even when it has next-level data.
            if (zone->CurrentState != HomeDevZoneState::Operational)
                dbg::label("所属区域还没建造");
            else if (!facility->NextLevelInfo)
                dbg::label("已满级");
            else {
                labels(cfg::ConditionDebugLines("升级解锁条件", facility->NextLevelInfo->UnlockConditions));
                labels(cfg::CostDebugLines("升级消耗", facility->NextLevelInfo->UpgradeCost));
                if (dbg::button("升级"))
                    TryUpgradeFacility(*facility, true, true, nullptr, nullptr, nullptr);
            }
            dbg::endVertical();
        }
        dbg::endVertical();
    }
    dbg::endVertical();
}

} // namespace AppLogic
#else
namespace AppLogic {
// Init calls this in every build, so the definition has to exist here too.
void HomeManager::Init_Debug() {}   // the shipped build has no debug pages
} // namespace AppLogic
#endif
