/*
 * Carries out the pet lessons' steps, each within a single Run call that passes the work on to the
 * node services. Most steps first test a condition: their page must be open, or the room recorded
 * in the manager's GuideTargetDevZoneId must exist. When the test fails the step does nothing, and
 * the guide still goes on through Output. PetGuideEndNode has no such test and leaves a callback
 * for the end of the graph.
 */
#include "game/tutorial/nodes/PetNodes.h"

#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/nodes/NodePages.h"
#include "game/tutorial/nodes/TutorialNodeServices.h"

#include "engine/core/Log.h"

namespace AppLogic {

using engine::data::Describe;
using Nerith::LightWeightUI::UIPageId;

namespace {
// The id has to be recorded on the manager before these nodes run. A missing room is logged at
// Info level and not treated as a failure.
bool RecordedRoomExists(TutorialManager& ctx) {
    if (ctx.NodeServices().DevZone(ctx.GuideTargetDevZoneId)) return true;
    engine::log(engine::LogLevel::Info, "没找到记录的区域Model");
    return false;
}
} // namespace

void OpenPetHandBookFirstPetDetailPageNode::Run(TutorialManager& ctx) {
    // A closed page is skipped without a log line, so a graph that depends on this step needs the
    // page open by now, for instance after a WaitPageOpenNode.
    if (PageOpen(ctx, UIPageId::PetHandbookPage)) ctx.NodeServices().PetHandbookOpenFirstDetail();
}

void OpenPetHandBookFirstPetDetailPageNode::describe(Describe<OpenPetHandBookFirstPetDetailPageNode>& d) {
    d.base<TutorialOutputNode>();
}

void PetSignNode::Run(TutorialManager& ctx) {
    // The selection page, not the hand-book, though both are the hand-book page class.
    if (PageOpen(ctx, UIPageId::PetSelectPage)) ctx.NodeServices().PetSelectSignFirst();
}

void PetSignNode::describe(Describe<PetSignNode>& d) { d.base<TutorialOutputNode>(); }

void OpenRegisterRoomPetSickPageNode::Run(TutorialManager& ctx) {
    if (RecordedRoomExists(ctx)) ctx.NodeServices().OpenPetSickPage(ctx.GuideTargetDevZoneId);
}

void OpenRegisterRoomPetSickPageNode::describe(Describe<OpenRegisterRoomPetSickPageNode>& d) {
    d.base<TutorialOutputNode>();
}

void OpenRegisterRoomNoPetProtestPageNode::Run(TutorialManager& ctx) {
    if (RecordedRoomExists(ctx)) ctx.NodeServices().OpenNoPetProtestPage(ctx.GuideTargetDevZoneId);
}

void OpenRegisterRoomNoPetProtestPageNode::describe(Describe<OpenRegisterRoomNoPetProtestPageNode>& d) {
    d.base<TutorialOutputNode>();
}

void PetSickPageFlyEffectNode::Run(TutorialManager& ctx) {
    // The count is passed on as the graph gives it, 0 by default, and only while the sick-pet page
    // is open.
    if (PageOpen(ctx, UIPageId::DevZonePetSickPage)) ctx.NodeServices().PetSickPageAddKits(MedicalKitCount);
}

void PetSickPageFlyEffectNode::describe(Describe<PetSickPageFlyEffectNode>& d) {
    d.base<TutorialOutputNode>().field("MedicalKitCount", &PetSickPageFlyEffectNode::MedicalKitCount);
}

void PetGuideEndNode::Run(TutorialManager& ctx) {
    auto* s = &ctx.NodeServices();
    s->PetGuideEnd();
    // The lock it adds goes with the guide, unless a later node already took one off: no guide leaves the
    // camera locked.
    const int locks = s->CameraMoveLocks();
    // The callback runs after this call has returned, so it captures the services pointer and the
    // count by value.
    ctx.OnGraphEnd([s, locks] {
        // With a count of 1 here and still 1 at the end, one lock is released; if a later node
        // brought it down to 0, nothing is. The first test matters when the count here was 0: 0 >=
        // 0 would otherwise release a lock that nobody holds.
        if (locks > 0 && s->CameraMoveLocks() >= locks) s->ReleaseCameraMove();
    });
}

void PetGuideEndNode::describe(Describe<PetGuideEndNode>& d) { d.base<TutorialOutputNode>(); }

void RegisterPetNodes(engine::data::TypeRegistry& r) {
    r.add<OpenPetHandBookFirstPetDetailPageNode>("OpenPetHandBookFirstPetDetailPageNode");
    r.add<PetSignNode>("PetSignNode");
    r.add<OpenRegisterRoomPetSickPageNode>("OpenRegisterRoomPetSickPageNode");
    r.add<OpenRegisterRoomNoPetProtestPageNode>("OpenRegisterRoomNoPetProtestPageNode");
    r.add<PetSickPageFlyEffectNode>("PetSickPageFlyEffectNode");
    r.add<PetGuideEndNode>("PetGuideEndNode");
}

} // namespace AppLogic
