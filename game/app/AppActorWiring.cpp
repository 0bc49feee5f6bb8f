/*
 * Connects the actor manager and the bubble manager to the sim, the tutorial and the tenants
 * through four small adapters. The constructor hands out raw pointers to the adapters, and the
 * destructor takes them back before the adapters are freed. Three of the adapters keep a reference
 * to the app and fetch the manager they need at each call, so a missing manager gives a neutral
 * answer instead of a crash. Both the actor and the bubble manager must exist when the wiring is
 * built, while its destruction copes with either being gone.
 */
#include "game/app/AppActorWiring.h"

#include "cfg/rows/Condition_FacilityLevel.h"
#include "cfg/rows/FacilityLevelInfo.h"
#include "cfg/rows/Tenant.h"
#include "cfg/rows/TenantActionBubble.h"
#include "cfg/rows/TenantPersonality.h"
#include "game/actor/graph/ActorGraphNeighbours.h"
#include "game/actor/graph/PointNodes.h"
#include "game/tutorial/TutorialManager.h"
#include "engine/scene/Transform.h"
#include "game/actor/engine/ActorManager.h"
#include "game/app/App.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/events/EventBus.h"
#include "game/messages/ActorBubbleManager.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimConfig.h"
#include "game/sim/SimManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimModelEvents.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"

namespace NxGame::GameApp {

namespace {

using AppLogic::ActorHandle;

class AppActorBubbleNeighbours final : public AppLogic::ActorBubbleNeighbours {
public:
    bool IsValid(ActorHandle h) const override { return h.IsValid(); }
    // The handle is tested first, so an actor that is gone gives a null transform and is not asked
    // for one.
    engine::Transform *SceneTransform(ActorHandle h) const override { return h.IsValid() ? h.Transform() : nullptr; }
    bool IsTenantSpawning(ActorHandle h) const override { return h.IsTenantSpawning(); }
    void SetCoveredEmoji(ActorHandle h, bool isCovered) override { h.SetCoveredEmoji(isCovered); }
    // The cast also accepts classes derived from MovePointNode. None is kept for an actor with no
    // current node, so a caller can tell idle from busy with something else.
    RunningNode CurrentNode(ActorHandle h) const override {
        const AppLogic::IActorFlowNode *node = h.CurrentFlowNode();
        if (!node)
            return RunningNode::None;
        return dynamic_cast<const AppLogic::MovePointNode *>(node) ? RunningNode::MovePoint : RunningNode::Other;
    }
};

// What the behaviour graphs and schedules read of the sim, the tutorial and the tenants.
class AppActorGraphNeighbours final : public AppLogic::ActorGraphNeighbours {
public:
    explicit AppActorGraphNeighbours(App &app) : app_(app) {}
    float CurrTime() const override {
        auto *sim = app_.SimManager();
        // Hours with the minutes as a fraction: 13:30 gives 13 + 30/60 = 13.5. Without a sim the
        // time reads as midnight.
        return sim ? static_cast<float>(sim->SimTimeHour()) + static_cast<float>(sim->SimTimeMinute()) / 60.0f : 0.0f;
    }
    // An empty result means the sim has no zone of this type, which differs from false, a zone
    // that exists but is not built. Only the first zone in the type's list decides, whatever the
    // state of the others.
    std::optional<bool> IsFirstDevZoneOfTypeBuilt(std::int32_t devZoneType) const override {
        auto *sim = app_.SimManager();
        if (!sim)
            return std::nullopt;
        const auto &map = sim->DevZoneModelTypeMap();
        auto it = map.find(static_cast<cfg::Hearthold::DevZoneType>(devZoneType));
        if (it == map.end() || it->second.empty())
            return std::nullopt;
        return it->second.front()->IsBuilt();
    }
    bool IsDevZoneInPowerOutage(std::int32_t devZoneId) const override {
        auto *sim = app_.SimManager();
        const auto *zone = sim ? sim->GetDevZoneModelById(devZoneId) : nullptr;
        // An unknown zone id, or no sim, counts as having power.
        return zone && zone->IsInPowerOutage();
    }
    bool IsGuideCompleted(const std::string &guideId) const override {
        auto *tutorial = app_.TutorialManager();
        // Without a tutorial each guide reads as completed, so a graph that waits for one is not
        // held up.
        return !tutorial || tutorial->IsGuideCompleted(guideId);
    }
    const cfg::Hearthold::ActorTextBubbleInfo *TenantActionBubble(ActorHandle actor,
                                                                  std::int32_t tenantActionType) const override {
        const AppLogic::TenantModel *tenant = actor.TenantModel();
        // The whole chain of tenant, row and personality may have gaps: an actor without a tenant,
        // or a tenant without a row, has no bubble.
        const auto *personality = tenant && tenant->Info ? tenant->Info->TenantPersonalityId_Ref : nullptr;
        if (!personality)
            return nullptr;
        // The first entry with a matching type wins; later duplicates are not reached. The result
        // points to the config's own row, not to a copy.
        for (const auto &b : personality->TenantActionBubbleList)
            if (static_cast<std::int32_t>(b->TenantActionType) == tenantActionType)
                return b->TextBubble_Ref;
        return nullptr;
    }

private:
    App &app_;
};

// The tenant signed into a room, and the mood an interaction there gives it.
class AppActorTenantMood final : public AppLogic::ActorTenantMood {
public:
    explicit AppActorTenantMood(App &app) : app_(app) {}
    AppLogic::TenantModel *RoomTenant(AppLogic::DevZoneModel *room) const override {
        auto *tenants = app_.TenantManager();
        // A negative sign id marks a room without a tenant. Zero is not negative, so it is looked
        // up like other ids.
        if (!room || !tenants || room->SignTenantId() < 0)
            return nullptr;
        return tenants->GetTenantModelById(room->SignTenantId());
    }
    // A null tenant is ignored, so the result of RoomTenant can be passed in without a test.
    void ApplyTenantMoodExpByTargetValue(AppLogic::TenantModel *tenant, int value) override {
        if (tenant)
            tenant->ApplyTenantMoodExpByTargetValue(value);
    }

private:
    App &app_;
};

// Answers by facility id. The lookups go through Model, so an unknown id and a missing sim look
// the same to the caller.
class AppActorFacilities final : public AppLogic::ActorFacilityLookup {
public:
    explicit AppActorFacilities(App &app) : app_(app) {}
    bool HasFacility(int facilityId) const override { return Model(facilityId) != nullptr; }
    // Only the first unlock condition is examined. If it is of another kind the result is empty,
    // even when a facility level condition follows it in the list.
    std::optional<int> UnlockConditionFacilityId(int facilityId) const override {
        const auto *m = Model(facilityId);
        if (!m || !m->CurrentLevelInfo || m->CurrentLevelInfo->UnlockConditions.empty())
            return std::nullopt;
        const auto *c = dynamic_cast<const cfg::Hearthold::Condition_FacilityLevel *>(
            m->CurrentLevelInfo->UnlockConditions.front().get());
        return c ? std::optional<int>(c->Id) : std::nullopt;
    }
    std::optional<int> FacilityLevel(int facilityId) const override {
        const auto *m = Model(facilityId);
        // Empty, not 0, for an unknown facility, so it can't be mistaken for a real level.
        return m ? std::optional<int>(m->Level()) : std::nullopt;
    }
    // The event is dropped before the handler is called, so an upgrade of whichever facility
    // triggers it and the handler must read the levels again. The handler must not be empty, since
    // calling an empty std::function throws.
    Nerith::Framework::SubscriptionToken SubscribeFacilityUpgrade(std::function<void()> handler) override {
        return Nerith::Framework::EventBus::Global().Subscribe<AppLogic::FacilityUpgradeEvent>(
            [handler = std::move(handler)](const AppLogic::FacilityUpgradeEvent &) { handler(); });
    }

private:
    const AppLogic::FacilityModel *Model(int id) const {
        auto *sim = app_.SimManager();
        return sim ? sim->GetFacilityModelById(id) : nullptr;
    }
    App &app_;
};

} // namespace

// The adapters are plain members of a heap object, so their addresses stay fixed for as long as
// the managers hold pointers to them.
struct AppActorWiring::Impl {
    explicit Impl(App &app) : facilities(app), tenantMood(app), graphs(app) {}
    AppActorBubbleNeighbours bubbles;
    AppActorFacilities facilities;
    AppActorTenantMood tenantMood;
    AppActorGraphNeighbours graphs;
};

AppActorWiring::AppActorWiring(App &app) : app_(app), impl_(std::make_unique<Impl>(app)) {
    app.ActorBubbleManager()->SetNeighbours(&impl_->bubbles);
    app.ActorManager()->SetBubbles(app.ActorBubbleManager());
    app.ActorManager()->SetFacilityLookup(&impl_->facilities);
    app.ActorManager()->SetTenantMood(&impl_->tenantMood);
    app.ActorManager()->SetGraphNeighbours(&impl_->graphs);
    // The sim manager is passed as it stands now. Unlike the adapters, this link does not ask the
    // app again later.
    app.ActorManager()->SetSpecialEventSink(app.SimManager());
    // The list is built when the callback runs, from the config of that moment. It captures
    // nothing, so it does not depend on this object's lifetime.
    app.ActorManager()->SetPasserMeshTemplates([] {
        std::vector<const engine::Object *> out;
        // Without the asset service (a start that loads no packages) there is nothing to prepare.
        if (const auto *config = AppLogic::SimConfig::Instance(); config && Nerith::Framework::GameAssetHelper::IsInit())
            for (const auto &ref : config->PasserActorPrefabList)
                out.push_back(
                    Nerith::Framework::GameAssetHelper::FindAsset<engine::Object>(ref.GetAssetGuid(), ref._fileId)
                        .get());
        return out;
    });
}

// The body runs before impl_ is destroyed, so the managers let go of the adapters while these
// still exist.
AppActorWiring::~AppActorWiring() {
    if (auto *bubbles = app_.ActorBubbleManager())
        bubbles->SetNeighbours(nullptr);
    if (auto *actors = app_.ActorManager()) {
        actors->SetBubbles(nullptr);
        actors->SetFacilityLookup(nullptr);
        actors->SetTenantMood(nullptr);
        actors->SetGraphNeighbours(nullptr);
        actors->SetSpecialEventSink(nullptr);
        // The constructor does not set the shadows, but they are dropped here with the other
        // links.
        actors->SetShadows(nullptr);
    }
}

} // namespace NxGame::GameApp
