#pragma once
// Zone events of the sim models, published at once on the global bus.
#include "game/framework/events/Event.h"
#include "game/sim/SimModelTypes.h"

namespace AppLogic {

class DevZoneModel;
class FacilityModel;

// A total of the zone changed.
struct DevZoneDataChangeEvent : Nerith::Framework::IEvent {
    const AppLogic::DevZoneModel *DevZoneModel = nullptr;
};

// The room status of some zone changed.
struct DevZoneStatusChanged : Nerith::Framework::IEvent {};

// The to-do list should refresh its zone entries.
struct ToDoListDevZoneUpdateEvent : Nerith::Framework::IEvent {};

// The player (or a guide) asks for the zone's trouble to be fixed; the staff side sends someone.
struct DevZoneManualTroubleEvent : Nerith::Framework::IEvent {
    const AppLogic::DevZoneModel *DevZoneModel = nullptr;
    AppLogic::TroubleType TroubleType = AppLogic::TroubleType::NoTrouble;
};

// A zone reached a new level: built or upgraded.
struct DevZoneUpgradeEvent : Nerith::Framework::IEvent {
    const AppLogic::DevZoneModel *DevZoneModel = nullptr;
};

// An ad sped up some zone's build; timers showing it refresh.
struct DevZoneUpgradeAcceleratedEvent : Nerith::Framework::IEvent {};

// A facility gained a level.
struct FacilityUpgradeEvent : Nerith::Framework::IEvent {
    const AppLogic::FacilityModel *FacilityModel = nullptr;
};

} // namespace AppLogic
