/*
 * Stages a trouble in a room for the tutorial and shows it being dealt with. The register node
 * stores a room id in ctx.GuideTargetDevZoneId, which the garbage, sick pet and protest nodes read
 * back, so it has to run before them. The power cut and repair nodes ignore that id and pick their
 * room from TenantZones. These nodes finish within one Run call, while the camera follow is a
 * coroutine that waits over frames for the trouble to end.
 */
#include "game/tutorial/nodes/TroubleNodes.h"

#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/nodes/NodePages.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace AppLogic {

using engine::data::Describe;
using Nerith::Framework::Coroutine;
using Zone = TutorialNodeServices::Zone;

namespace {

void LogNoRecordedRoom() { engine::log(engine::LogLevel::Info, "没找到记录的区域Model"); }

// Tests one condition against one room. HaveTenantAndSigning does not look at z but returns
// anySigned, so its answer is the same for each room of a search. A value outside the listed cases
// counts as not met.
bool Meets(const Zone& z, SelectConditionType c, bool anySigned) {
    switch (c) {
    case SelectConditionType::HaveTenant: return z.HasTenant;
    case SelectConditionType::HaveTenantAndNotSpawning: return z.HasTenant && !z.TenantSpawning;
    case SelectConditionType::NotHaveTenant: return !z.HasTenant;
    case SelectConditionType::HavePet: return z.HasPet;
    case SelectConditionType::NotHavePet: return !z.HasPet;
    case SelectConditionType::NotTrouble: return !z.InTrouble;
    case SelectConditionType::HaveTenantAndSigning: return anySigned;
    }
    return false;
}

// The recorded room's id, or none after the log.
std::optional<int> RecordedRoom(TutorialManager& ctx) {
    // The id is looked up again at use: a search that found nothing stores 0, and a trouble must
    // not be staged in a room DevZone does not know.
    if (!ctx.NodeServices().DevZone(ctx.GuideTargetDevZoneId)) {
        LogNoRecordedRoom();
        return std::nullopt;
    }
    return ctx.GuideTargetDevZoneId;
}

} // namespace

void RegisterHaveTenantAndNoTroubleDevZone::Run(TutorialManager& ctx) {
    auto& s = ctx.NodeServices();
    const bool anySigned = s.HasAnyTenantSigned();
    for (const Zone& z : s.RoomZones()) {
        bool passes = true;
        // All conditions must hold, so an empty list accepts the first room in RoomZones order.
        // With NotTrouble and HavePet, a room with a pet but InTrouble set is passed over.
        for (auto c : SelectConditionList) passes = Meets(z, c, anySigned) && passes;
        if (passes) {
            ctx.GuideTargetDevZoneId = z.Id;
            return;
        }
    }
    engine::log(engine::LogLevel::Info, "没找到有租客且无故障的区域Model");
    // A room recorded by an earlier guide is no answer to this one's conditions.
    ctx.GuideTargetDevZoneId = 0;
}

void RegisterHaveTenantAndNoTroubleDevZone::describe(Describe<RegisterHaveTenantAndNoTroubleDevZone>& d) {
    d.base<TutorialOutputNode>().field("SelectConditionList", &RegisterHaveTenantAndNoTroubleDevZone::SelectConditionList);
}

// Cuts the power in the tenant room with the lowest id, whatever order TenantZones returns: ids
// 12, 7, 9 give 7. If that room is already without power, nothing happens and no other room is
// tried.
void TriggerRoomPowerOut::Run(TutorialManager& ctx) {
    auto& s = ctx.NodeServices();
    const auto rooms = s.TenantZones();
    if (rooms.empty()) return;
    const Zone* lowest = &rooms.front();
    for (const Zone& z : rooms)
        if (z.Id < lowest->Id) lowest = &z;
    if (lowest->PowerOutage) return;
    if (lowest->TroubleIds.empty()) {
        engine::log(engine::LogLevel::Warning, "区域 " + std::to_string(lowest->Id) + " 没有配置故障，无法停电");
        return;
    }
    s.StartPowerOutage(lowest->Id, lowest->TroubleIds.front());
}

void TriggerRoomPowerOut::describe(Describe<TriggerRoomPowerOut>& d) { d.base<TutorialOutputNode>(); }

void TriggerPowerOutageRepairNode::Run(TutorialManager& ctx) {
    auto& s = ctx.NodeServices();
    for (const Zone& z : s.TenantZones())
        if (z.PowerOutage) {
            s.ApplyTroubleMaintains(z.Id);
            return;
        }
}

void TriggerPowerOutageRepairNode::describe(Describe<TriggerPowerOutageRepairNode>& d) { d.base<TutorialOutputNode>(); }

void TriggerRoomGarbageNode::Run(TutorialManager& ctx) {
    if (auto id = RecordedRoom(ctx)) ctx.NodeServices().ApplyRoomGarbageTrouble(*id);
}

void TriggerRoomGarbageNode::describe(Describe<TriggerRoomGarbageNode>& d) { d.base<TutorialOutputNode>(); }

void TriggerPetSickNode::Run(TutorialManager& ctx) {
    if (auto id = RecordedRoom(ctx)) ctx.NodeServices().ApplyPetSickTrouble(*id);
}

void TriggerPetSickNode::describe(Describe<TriggerPetSickNode>& d) { d.base<TutorialOutputNode>(); }

void TriggerNoPetProtestNode::Run(TutorialManager& ctx) {
    if (auto id = RecordedRoom(ctx)) ctx.NodeServices().ApplyNoPetProtestTrouble(*id);
}

void TriggerNoPetProtestNode::describe(Describe<TriggerNoPetProtestNode>& d) { d.base<TutorialOutputNode>(); }

Coroutine FollowManagerUntilTroubleEndBase::AsyncRun(TutorialManager& ctx) {
    auto& s = ctx.NodeServices();
    const auto kind = Kind();
    // Both members outlive a run, so without this reset a second run would start with the old time
    // and finished flag.
    timer = 0;
    isTroubleFinished = false;
    // Subscribed only while the node runs: an unreached node or an ended run leaves no handler behind.
    Nerith::Framework::ScopedSubscription finished = s.OnTroubleFinish(kind, [this] { isTroubleFinished = true; });
    // A trouble already dealt with before the node was reached has ended too.
    const auto rooms = s.RoomZones();
    // Rooms other than the recorded one count too, to match the callback, which fires for an end
    // in any room.
    const bool anyLeft = std::any_of(rooms.begin(), rooms.end(), [kind](const Zone& z) {
        return kind == TutorialNodeServices::TroubleEnd::PowerOutage ? z.PowerOutage : z.Garbage;
    });
    if (!anyLeft) isTroubleFinished = true;
    // A building without a manager keeps its camera where it is; the wait runs all the same.
    const ActorHandle manager = s.ManagerActor();
    if (auto start = s.ActorPosition(manager)) {
        auto* services = &s;
        // last starts at the position just read and is refreshed on each call, so if the manager's
        // actor goes away the target stays at its last known point.
        ctx.StartCameraFollow(camFollowConfig, [services, manager, last = *start]() mutable {
            if (auto p = services->ActorPosition(manager)) last = *p;
            return last;
        });
    } else {
        engine::log(engine::LogLevel::Info, "没有经理可跟随");
    }
    for (;;) {
        // Unscaled time keeps a paused or slowed game from stretching the limit. The check comes
        // before the yield, so a trouble that is already over skips the waiting loop.
        timer += engine::time().unscaledDeltaTime;
        if (timer >= kLimitSeconds || isTroubleFinished) break;
        co_yield nullptr;
    }
    co_yield nullptr;
    ctx.StopCameraFollow();
}

void FollowManagerUntilTroubleEndBase::describe(Describe<FollowManagerUntilTroubleEndBase>& d) {
    d.base<TutorialOutputNode>().field("camFollowConfig", &FollowManagerUntilTroubleEndBase::camFollowConfig);
}

void FollowManagerUntilTroubleFinishNode::describe(Describe<FollowManagerUntilTroubleFinishNode>& d) {
    d.base<FollowManagerUntilTroubleEndBase>();
}

void FollowManagerUntilGarbageTroubleFinishNode::describe(Describe<FollowManagerUntilGarbageTroubleFinishNode>& d) {
    d.base<FollowManagerUntilTroubleEndBase>();
}

void TenantMoodAnimNode::Run(TutorialManager& ctx) {
    if (PageOpen(ctx, Nerith::LightWeightUI::UIPageId::DevZoneOperatePage)) ctx.NodeServices().TenantMoodAnim();
}

void TenantMoodAnimNode::describe(Describe<TenantMoodAnimNode>& d) { d.base<TutorialOutputNode>(); }

// The follow base has a pure virtual Kind and cannot be created, so it goes to ensure without a
// name, while the concrete nodes are added under their class names.
void RegisterTroubleNodes(engine::data::TypeRegistry& r) {
    r.ensure<FollowManagerUntilTroubleEndBase>();
    r.add<RegisterHaveTenantAndNoTroubleDevZone>("RegisterHaveTenantAndNoTroubleDevZone");
    r.add<TriggerRoomPowerOut>("TriggerRoomPowerOut");
    r.add<TriggerPowerOutageRepairNode>("TriggerPowerOutageRepairNode");
    r.add<TriggerRoomGarbageNode>("TriggerRoomGarbageNode");
    r.add<TriggerPetSickNode>("TriggerPetSickNode");
    r.add<TriggerNoPetProtestNode>("TriggerNoPetProtestNode");
    r.add<FollowManagerUntilTroubleFinishNode>("FollowManagerUntilTroubleFinishNode");
    r.add<FollowManagerUntilGarbageTroubleFinishNode>("FollowManagerUntilGarbageTroubleFinishNode");
    r.add<TenantMoodAnimNode>("TenantMoodAnimNode");
}

} // namespace AppLogic
