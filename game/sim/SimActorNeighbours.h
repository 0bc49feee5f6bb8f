#pragma once
// What the sim's actor side hears of the features beside it: tenants' contracts signed and ended, pets
// assigned to rooms and taken away. The composition root subscribes to those features' events and hands each
// on; the defaults hear nothing.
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
};

} // namespace AppLogic
