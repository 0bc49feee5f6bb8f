#pragma once
// Zone events of the sim models, published at once on the global bus.
#include "game/framework/events/EventBus.h"
#include "game/sim/SimModelTypes.h"

namespace AppLogic {

class DevZoneModel;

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

} // namespace AppLogic
