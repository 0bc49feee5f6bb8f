#pragma once
// Room-trouble events, published on the global bus after the change is saved, so subscribers see it done.
#include "game/framework/events/Event.h"
#include "game/sim/SimModelTypes.h"

namespace AppLogic {

class DevZoneModel;

// A trouble started on a zone.
struct DevZoneTroubleStartEventBase : Nerith::Framework::IEvent {
    AppLogic::DevZoneModel *DevZoneModel = nullptr;
    AppLogic::TroubleType TroubleType = AppLogic::TroubleType::NoTrouble;
};
// A trouble of a zone came to an end or changed stage.
struct DevZoneTroubleZoneEventBase : Nerith::Framework::IEvent {
    AppLogic::DevZoneModel *DevZoneModel = nullptr;
};

struct DevZoneTroubleEvent : DevZoneTroubleStartEventBase {};      // a utility outage
struct RoomGarbageTroubleEvent : DevZoneTroubleStartEventBase {};  // garbage in a room
struct RoomReqProtestEvent : DevZoneTroubleStartEventBase {};      // a requirement protest
struct DevZonePetSickTroubleEvent : DevZoneTroubleStartEventBase {};
struct DevZoneNoPetProtestTroubleEvent : DevZoneTroubleStartEventBase {};

struct RoomGarbageStinkingEvent : DevZoneTroubleZoneEventBase {};
struct RoomReqProtestTroubleFinishEvent : DevZoneTroubleZoneEventBase {};
struct DevZonePetSickTroubleFinishEvent : DevZoneTroubleZoneEventBase {};
struct DevZoneNoPetProtestTroubleFinishEvent : DevZoneTroubleZoneEventBase {};
struct DevZoneTroubleFinishEvent : DevZoneTroubleZoneEventBase {};    // a repairman ended an outage
struct RoomGarbageTroubleFinishEvent : DevZoneTroubleZoneEventBase {}; // a cleaner cleared the garbage

} // namespace AppLogic
