#pragma once
// Events the operate page follows that no other part of the game publishes yet (pets and the zone's pet
// and protest troubles), and the one it publishes when the fame icon reaches the top bar. Their publishers
// take them over as they land; the page reads no field of them.
#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"

namespace AppLogic {

struct PetSignEvent : Nerith::Framework::IEvent {};
struct PetUnSignEvent : Nerith::Framework::IEvent {};
struct DevZonePetSickTroubleEvent : Nerith::Framework::IEvent {};
struct DevZonePetSickTroubleFinishEvent : Nerith::Framework::IEvent {};
struct DevZoneNoPetProtestTroubleEvent : Nerith::Framework::IEvent {};
struct DevZoneNoPetProtestTroubleFinishEvent : Nerith::Framework::IEvent {};
struct RoomReqProtestEvent : Nerith::Framework::IEvent {};
struct RoomReqProtestTroubleFinishEvent : Nerith::Framework::IEvent {};

} // namespace AppLogic
