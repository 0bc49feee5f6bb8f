#pragma once
// The tenant roster as the sim's zones read it: rent, mood, lease and experience of each signed tenant, and
// the summed tenant buffs. Each tenant's view holds only its id and looks the model up on every call.
#include "game/sim/SimActorNeighbours.h"
#include "game/sim/SimModelNeighbours.h"
#include "game/sim/SimTroubleNeighbours.h"

#include <map>
#include <memory>

namespace AppLogic {
class TenantManager;
}
namespace AppLogic::Pet {
class PetManager;
}

namespace NxGame::GameApp {

class AppSimTenants final : public AppLogic::SimTenantsView {
public:
    explicit AppSimTenants(AppLogic::TenantManager &tenants);
    ~AppSimTenants() override;

    int GetTenantBuffValue(AppLogic::TenantBuffType type) const override;
    AppLogic::SimTenantView *GetTenantModelById(int tenantId) const override;

    class Tenant;

private:
    AppLogic::TenantManager &tenants_;
    mutable std::map<int, std::unique_ptr<Tenant>> views_;
};

// The room troubles' pet gates read the pet manager, the staff's guide questions the tutorial; the rest is the
// sim's own default.
class AppSimTroubles final : public AppLogic::SimTroubleNeighbours {
public:
    explicit AppSimTroubles(const AppLogic::Pet::PetManager &pets) : pets_(pets) {}
    bool IsPetUnlock() const override;
    bool IsPetProtestUnlock() const override;
    int TroubleTriggerLevel() const override;
    bool IsGuideRunning() const override;
    bool IsDevZoneTroubleGuideCompleted() const override;
    float TroubleFixDuration() const override;
    AppLogic::PetTroubleTimers PetTimers() const override;

private:
    const AppLogic::Pet::PetManager &pets_;
};

// The tenants' contracts and the pets' assignments, as the sim's actor side hears them.
class AppAmbience;

class AppSimActorEvents final : public AppLogic::SimActorNeighbours {
public:
    explicit AppSimActorEvents(AppAmbience &ambience) : ambience_(ambience) {}
    Nerith::Framework::SubscriptionToken SubscribeSignTenantContract(OnContract handler) override;
    Nerith::Framework::SubscriptionToken SubscribeUnSignTenantContract(OnContractEnd handler) override;
    Nerith::Framework::SubscriptionToken SubscribePetSign(OnPet handler) override;
    Nerith::Framework::SubscriptionToken SubscribePetUnSign(OnPet handler) override;
    void InitPasserSpawners() override;
    void TickPasserSpawners(float deltaTime, bool isNight) override;
    bool IsNight() const override;

private:
    AppAmbience &ambience_;
};

} // namespace NxGame::GameApp
