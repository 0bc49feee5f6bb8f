#pragma once
// What the sim's actor side hears of the features beside it: tenants' contracts signed and ended, pets
// assigned to rooms and taken away, and the passer spawners it drives. The composition root subscribes to
// those features' events and hands each on; the defaults hear nothing and drive nothing.
#include "game/framework/events/Event.h"

#include <functional>

namespace AppLogic {

class SimActorNeighbours {
public:
    virtual ~SimActorNeighbours() = default;
    // (room id, tenant id) after the contract is saved.
    using OnContract = std::function<void(int devZoneId, int tenantId)>;
    using OnContractEnd = std::function<void(int devZoneId, int tenantId, bool isForceLeave)>;
    // (room id, pet id).
    using OnPet = std::function<void(int devZoneId, int petId)>;
    virtual Nerith::Framework::SubscriptionToken SubscribeSignTenantContract(OnContract) { return {}; }
    virtual Nerith::Framework::SubscriptionToken SubscribeUnSignTenantContract(OnContractEnd) { return {}; }
    virtual Nerith::Framework::SubscriptionToken SubscribePetSign(OnPet) { return {}; }
    virtual Nerith::Framework::SubscriptionToken SubscribePetUnSign(OnPet) { return {}; }
    // The level's passer spawners (ambience components of its scene); none until they exist.
    virtual void InitPasserSpawners() {}
    virtual void TickPasserSpawners(float /*deltaTime*/, bool /*isNight*/) {}
    // The day-night state the spawners follow; day until it is known.
    virtual bool IsNight() const { return false; }
};

} // namespace AppLogic
