// The two tenant pages of the debug console: the tenants of the open level with their zones' trouble
// buttons, and the game-wide buff totals.
#include "cfg/rows/TenantLevelInfo.h"
#include "engine/debug/DebugGui.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/settings/DebugRoads.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/tenant/TenantManager.h"

#include <exception>

namespace AppLogic {

using namespace cfg::Hearthold;
namespace dbg = engine::debug::dbg;

namespace {
// Fills the first {0} only, so "Id: {0}" with "7" gives "Id: 7"; a pattern without the placeholder
// comes back unchanged.
std::string withValue(std::string pattern, const std::string& value) {
    auto at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, value);
    return pattern;
}
// EnumName can yield null for a value without a name, and building a std::string from null is
// undefined, so a question mark stands in.
const char* nameOr(const char* name) { return name ? name : "?"; }

} // namespace

// Adds nothing while the debug roads are closed. The callbacks capture this, so the manager has to
// outlive its pages in the console.
void TenantManager::RegisterDebugPages() {
    if (!Nerith::Framework::DebugRoadsOpen()) return;
    Nerith::Framework::GameConsole::AddDebug(this, "租客", [this] { OnGUI_Talent(); }, 0);
    Nerith::Framework::GameConsole::AddDebug(this, "租客总Buff", [this] { OnGUI_TalentTotalBuff(); }, 0);
}

// Prints the cached totals as they stand and recomputes nothing.
void TenantManager::OnGUI_TalentTotalBuff() {
    for (const auto& [type, value] : _totalTenantBuffValueCache)
        dbg::label(std::string("buff: ") + nameOr(EnumName(type)) + " value: " + std::to_string(value));
}

// Drawn in immediate mode: dbg::button both shows the button and tells whether it was pressed.
// Conditions therefore stand to the left of it, so that a button that does not apply is not drawn
// at all.
void TenantManager::OnGUI_Talent() {
    if (!IsHandbookUnlocked && dbg::button("解锁租客图鉴")) UnlockHandBook();
    for (ITenantZone* zone : _sim->CurrentLevelTenantDevZoneList()) {
        // Only zones with a signed tenant get a block; the tenant details below depend on it.
        if (!zone || !zone->SignedTenantModel()) continue;
        dbg::beginVertical({true});
        RenderDevZoneDebugInfo(*zone, false);
        dbg::endVertical();
    }
    for (ITenantZone* zone : _sim->DevZoneModelList()) {
        // Picks built public zones that have troubles configured. Rooms are left out because the
        // loop above deals with them.
        if (!zone || !zone->IsBuilt() || zone->IsRoomZone() || zone->TroubleIds().empty()) continue;
        dbg::beginVertical({true});
        dbg::label("公共设施区域名字: " + zone->LocalizedName());
        RenderRepairButtons(*zone);
        dbg::endVertical();
    }
    // Finishes power outages in both of their stages, for zones of any kind in the list. Protests
    // and garbage keep their state.
    if (dbg::button("一键故障全修"))
        for (ITenantZone* zone : _sim->DevZoneModelList())
            if (zone && (zone->RoomStatus() == TenantRoomStatus::PowerOutage ||
                         zone->RoomStatus() == TenantRoomStatus::PowerOutageMaintain))
                _sim->CompleteDevZoneTroubleMaintains(*zone);
    if (dbg::button("一键租客满级(只支持看租客故事的功能会影响其他游戏功能没需求最好不用)"))
        for (const auto& m : _tenantModelList)
            if (TenantArchive* a = m->Archive()) a->Level = m->MaxLevel;   // saved by the next transaction
}

// With showAreaName the zone name replaces the tenant block; the repair, mood and garbage buttons
// follow in either case.
void TenantManager::RenderDevZoneDebugInfo(ITenantZone& zone, bool showAreaName) {
    dbg::label("---区域名字: " + zone.LocalizedName() + "---");
    if (showAreaName) {
        dbg::label("区域名字: " + zone.LocalizedName());
    } else if (TenantModel* tenant = zone.SignedTenantModel()) {
        // The archive may be null, in which case experience and level are shown as 0.
        const TenantArchive* a = tenant->Archive();
        dbg::label(withValue("已签约的区域Id: {0}", std::to_string(zone.Id())));
        dbg::label(withValue("当前经验: {0}", std::to_string(a ? a->Exp : 0)));
        dbg::label(withValue("当前等级: {0}", std::to_string(a ? a->Level : 0)));
        dbg::label(withValue("当前品质: {0}", nameOr(EnumName(tenant->Quality))));
        dbg::label(withValue("最大等级: {0}", std::to_string(tenant->MaxLevel)));
        dbg::label(withValue("当前租金: {0}", std::to_string(tenant->TenantRent())));
        dbg::label(withValue("房间状态: {0}", zone.RoomStatusName()));
        dbg::label(withValue("故障状态: {0}", zone.TroubleTypeName()));
        dbg::label(withValue("当前租客心情: {0}", nameOr(EnumName(tenant->CurrentTalentMood))));
        // The 10000 is passed as seconds, not points: the gain depends on the tenant's current
        // rate, and a tenant at the top level gains nothing.
        if (dbg::button("增加经验10000")) tenant->ApplyTenantMoodExp(10000);
    }
    RenderRepairButtons(zone);
    RenderRoomReqMoodButtons(zone);
    RenderRoomGarbageButtons(zone);
}

// Offers the one step that fits the zone's state: an outage can go into maintenance, maintenance
// can be finished, and any other state can be turned into an outage.
void TenantManager::RenderRepairButtons(ITenantZone& zone) {
    const auto troubles = zone.TroubleIds();
    if (troubles.empty()) return;
    switch (zone.RoomStatus()) {
    case TenantRoomStatus::PowerOutage:
        if (dbg::button("进入维修")) _sim->MarkDevZoneTroubleMaintains(zone);
        break;
    case TenantRoomStatus::PowerOutageMaintain:
        if (dbg::button("维修结束")) _sim->CompleteDevZoneTroubleMaintains(zone);
        break;
    default:
        // The early return on an empty list guarantees that front() exists. A zone with a trouble
        // already running gets no trigger, so one trouble does not overwrite another.
        if (!zone.HasCurrentTrouble() && dbg::button("手动触发故障"))
            _sim->AdjustDevZoneTroubleType(zone, troubles.front(), 0, TenantRoomStatus::PowerOutage);
        break;
    }
}

// A protest in progress can only be calmed, and a new one can only be started when no other
// trouble is running.
void TenantManager::RenderRoomReqMoodButtons(ITenantZone& zone) {
    if (zone.RoomStatus() == TenantRoomStatus::RoomReqMoodProtest) {
        if (dbg::button("租客需求抗议安抚")) _sim->CompleteRoomReqProtestTrouble(zone);
    } else if (!zone.HasCurrentTrouble()) {
        if (dbg::button("手动触发租客需求抗议")) _sim->ApplyRoomReqProtestTrouble(zone);
    }
}

// Shows the garbage state in each case, then the button for the current stage: start cleaning,
// finish cleaning, or trigger garbage.
void TenantManager::RenderRoomGarbageButtons(ITenantZone& zone) {
    dbg::label(withValue("当前房间的垃圾状态: {0}", zone.GarbageSubTypeName()));
    const bool hasTroubles = !zone.TroubleIds().empty();
    switch (zone.RoomStatus()) {
    case TenantRoomStatus::Garbage:
        if (dbg::button("进入垃圾清理")) _sim->MarkRoomGarbageMaintains(zone);
        break;
    case TenantRoomStatus::GarbageCleaning:
        if (hasTroubles && dbg::button("垃圾清理结束")) _sim->CompleteRoomGarbageMaintains(zone);
        break;
    default:
        // Triggering needs a zone that is free of a running trouble and has troubles configured.
        if (!zone.HasCurrentTrouble() && hasTroubles && dbg::button("手动触发垃圾")) _sim->ApplyRoomGarbageTrouble(zone);
        break;
    }
}

} // namespace AppLogic
