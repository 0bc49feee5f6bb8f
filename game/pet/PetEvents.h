#pragma once
// The pet feature's events. A sign or unsign names the pet and the zone's id: the zone's model belongs to
// the sim, whose listeners look it up.
#include "game/framework/events/Event.h"

#include <cstdint>

namespace AppLogic::Pet {

class PetModel;

struct PetSystemUnlockEvent : Nerith::Framework::IEvent {};
// HasAnyPetCanUpgrade changed.
struct PetHasAnyPetCanUpgradeEvent : Nerith::Framework::IEvent {};
// At least one ad draw was refilled.
struct PetAdGachaAdEvent : Nerith::Framework::IEvent {};
// After a draw from a pod.
struct PetGachaEvent : Nerith::Framework::IEvent {};
struct PetLevelUpEvent : Nerith::Framework::IEvent {};
struct PetChangeNameEvent : Nerith::Framework::IEvent {};
struct PetSignEvent : Nerith::Framework::IEvent {
    const ::AppLogic::Pet::PetModel *PetModel = nullptr;
    std::int32_t DevZoneId = 0;
};
struct PetUnSignEvent : Nerith::Framework::IEvent {
    const ::AppLogic::Pet::PetModel *PetModel = nullptr;
    std::int32_t DevZoneId = 0;
};

} // namespace AppLogic::Pet

namespace AppLogic {
using Pet::PetAdGachaAdEvent;
using Pet::PetChangeNameEvent;
using Pet::PetGachaEvent;
using Pet::PetHasAnyPetCanUpgradeEvent;
using Pet::PetLevelUpEvent;
using Pet::PetSignEvent;
using Pet::PetSystemUnlockEvent;
using Pet::PetUnSignEvent;
} // namespace AppLogic
