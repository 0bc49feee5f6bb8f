/*
 * Lets the sim read tenants, trouble settings and contract or pet events through its own
 * interfaces, without holding the managers' models. Each tenant is shown through a cached view
 * that stores only an id and asks the roster again on every call. Trouble queries read the
 * tutorial and pet managers, with fixed answers when the tutorial is absent. Event subscriptions
 * unpack global bus events into ids before calling the sim's handler, and passer spawning and
 * night are forwarded to the ambience.
 */
#include "game/app/AppSimTenants.h"

#include "game/app/AppAmbience.h"

#include "game/framework/events/EventBus.h"
#include "game/pet/PetEvents.h"
#include "game/pet/PetManager.h"
#include "game/pet/PetModel.h"
#include "game/tenant/TenantTypes.h"
#include "game/tutorial/TutorialConfig.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"

#include "cfg/rows/TenantMoodTypeData.h"

namespace NxGame::GameApp {

using AppLogic::TenantModel;

// Holds an id instead of a model pointer, so a view kept by the sim stays usable after its tenant
// leaves the roster. Reads then give neutral values and writes do nothing.
class AppSimTenants::Tenant final : public AppLogic::SimTenantView {
public:
    Tenant(const AppLogic::TenantManager &tenants, int id) : tenants_(tenants), id_(id) {}
    bool IsSignedDevZone() const override {
        const auto *m = Model();
        return m && m->IsSignedDevZone();
    }
    int TenantRent() const override {
        const auto *m = Model();
        return m ? m->TenantRent() : 0;
    }
    int TenantRentNoBuff() const override {
        const auto *m = Model();
        return m ? m->TenantRentNoBuff() : 0;
    }
    // Falls back to 100, not 0, when the tenant or its mood row is missing.
    int MoodIncomeBuff() const override {
        const auto *m = Model();
        return m && m->TalentMoodTypeData ? m->TalentMoodTypeData->IncomeBuff : 100;
    }
    bool IsMoodSatisfied() const override {
        const auto *m = Model();
        return m && m->CurrentTalentMood == cfg::Hearthold::TenantMoodType::Satisfied;
    }
    bool LeaseExpired() const override {
        const auto *m = Model();
        return m && m->LeaseExpired();
    }
    bool HaveNewStoryUnlock() const override {
        const auto *m = Model();
        return m && m->HaveNewStory();
    }
    bool IsCanLevelUp() const override {
        const auto *m = Model();
        return m && m->IsCanLevelUp();
    }
    // Times of zero or below are all reported as 0, so a stored -1 reads as 0 and callers need to
    // test only one value.
    std::int64_t SignTime() const override {
        const auto *m = Model();
        return m && m->SignTime() > 0 ? m->SignTime() : 0;
    }
    bool IsRoomReqProtestTroubleAlready() const override {
        const auto *m = Model();
        return m && m->IsRoomReqProtestTroubleAlready();
    }
    // The flag is written to the tenant's archive; with no tenant or no archive, nothing is
    // recorded.
    void SetRoomReqProtestTroubleAlready() override {
        if (auto *m = Model())
            if (auto *archive = m->Archive())
                archive->IsRoomReqProtestTroubleAlready = true;
    }
    void ApplyTenantMoodExp(std::int64_t seconds) override {
        if (auto *m = Model())
            m->ApplyTenantMoodExp(seconds);
    }
    bool ForceGotoBatchRoom() const override {
        const auto *m = Model();
        return m && m->ForceGotoBatchRoom;
    }
    void SetForceGotoBatchRoom(bool on) override {
        if (auto *m = Model())
            m->ForceGotoBatchRoom = on;
    }
    // Hands out the roster's model itself, which may be null. Unlike the view, that pointer is not
    // looked up again later.
    AppLogic::TenantModel *ActorTenantModel() const override { return Model(); }

private:
    // Every method goes through this lookup, and the result must be tested each time because the
    // id may no longer be in the roster.
    TenantModel *Model() const { return tenants_.GetTenantModelById(id_); }
    const AppLogic::TenantManager &tenants_;
    int id_;
};

AppSimTenants::AppSimTenants(AppLogic::TenantManager &tenants) : tenants_(tenants) {}
// Defaulted here, below the definition of Tenant, because destroying a unique_ptr needs the
// complete type it points to.
AppSimTenants::~AppSimTenants() = default;

int AppSimTenants::GetTenantBuffValue(AppLogic::TenantBuffType type) const {
    return tenants_.GetTenantBuffValue(type);
}

// The roster is checked before views_ is touched, so an unknown id returns null and adds no empty
// slot. The first request for a known id creates its view; later ones return the same pointer,
// which the map owns.
AppLogic::SimTenantView *AppSimTenants::GetTenantModelById(int tenantId) const {
    if (!tenants_.GetTenantModelById(tenantId))
        return nullptr;
    auto &slot = views_[tenantId];
    if (!slot)
        slot = std::make_unique<Tenant>(tenants_, tenantId);
    return slot.get();
}

// The trigger level is 6 when no tutorial config is loaded.
int AppSimTroubles::TroubleTriggerLevel() const {
    const auto *config = AppLogic::TutorialConfig::Instance();
    return config ? config->TroubleTriggerLevel : 6;
}

bool AppSimTroubles::IsGuideRunning() const {
    const auto *tutorial = AppLogic::TutorialManager::Instance();
    return tutorial && tutorial->IsGuideRunning();
}

// With no tutorial manager the guide counts as completed, while IsGuideRunning answers false, so
// both report that no guide is pending.
bool AppSimTroubles::IsDevZoneTroubleGuideCompleted() const {
    const auto *tutorial = AppLogic::TutorialManager::Instance();
    return !tutorial || tutorial->IsDevZoneTroubleGuideCompleted();
}

// Without a tutorial manager the value comes from a default-built TutorialConfig, that is, from
// the member's own initial value.
float AppSimTroubles::TroubleFixDuration() const {
    const auto *tutorial = AppLogic::TutorialManager::Instance();
    return tutorial ? tutorial->GetFirstTroubleFixDuration() : AppLogic::TutorialConfig{}.TroubleFixDuration;
}

// The values are matched by position, so this order must follow PetTroubleTimers: three for
// sickness, then three for the no-pet protest.
AppLogic::PetTroubleTimers AppSimTroubles::PetTimers() const {
    const auto &c = pets_.Config();
    return {c.SickCheckMinMin,         c.SickCheckMinMax,         c.SickCD,
            c.NoPetProtestCheckMinMin, c.NoPetProtestCheckMinMax, c.NoPetProtestCheckProbability};
}

bool AppSimTroubles::IsPetProtestUnlock() const { return pets_.IsPetProtestUnlock(); }
bool AppSimTroubles::IsPetUnlock() const {
    return pets_.IsUnlock();
}

using Nerith::Framework::EventBus;
using Nerith::Framework::SubscriptionToken;

// The handler is moved into the subscription and gets the zone id, then the tenant id. Events
// lacking either model are dropped, as there would be no id to pass. The token goes to the caller.
SubscriptionToken AppSimActorEvents::SubscribeSignTenantContract(OnContract handler) {
    return EventBus::Global().Subscribe<AppLogic::SignTenantContractEvent>(
        [handler = std::move(handler)](AppLogic::SignTenantContractEvent &e) {
            if (e.DevZoneModel && e.TenantModel)
                handler(e.DevZoneModel->Id(), e.TenantModel->Id);
        });
}

// Same filter as for signing, with the event's forced-leave flag passed as a third value.
SubscriptionToken AppSimActorEvents::SubscribeUnSignTenantContract(OnContractEnd handler) {
    return EventBus::Global().Subscribe<AppLogic::UnSignTenantContractEvent>(
        [handler = std::move(handler)](AppLogic::UnSignTenantContractEvent &e) {
            if (e.DevZoneModel && e.TenantModel)
                handler(e.DevZoneModel->Id(), e.TenantModel->Id, e.IsForceLeave);
        });
}

// The zone id is carried by the event itself, so only the pet model has to be present.
SubscriptionToken AppSimActorEvents::SubscribePetSign(OnPet handler) {
    return EventBus::Global().Subscribe<AppLogic::PetSignEvent>(
        [handler = std::move(handler)](AppLogic::PetSignEvent &e) {
            if (e.PetModel)
                handler(e.DevZoneId, e.PetModel->Id());
        });
}

SubscriptionToken AppSimActorEvents::SubscribePetUnSign(OnPet handler) {
    return EventBus::Global().Subscribe<AppLogic::PetUnSignEvent>(
        [handler = std::move(handler)](AppLogic::PetUnSignEvent &e) {
            if (e.PetModel)
                handler(e.DevZoneId, e.PetModel->Id());
        });
}

void AppSimActorEvents::InitPasserSpawners() { ambience_.InitPasserSpawners(); }
void AppSimActorEvents::TickPasserSpawners(float deltaTime, bool isNight) {
    ambience_.TickPasserSpawners(deltaTime, isNight);
}
bool AppSimActorEvents::IsNight() const { return ambience_.IsNight(); }

} // namespace NxGame::GameApp
