/*
 * Publishes one default-built event on the global event bus.
 */
#include "game/app/LiveLease.h"

#include "game/sim/operate/OperatePageEvents.h"

void publishRoomReqProtestTroubleFinish() {
    AppLogic::RoomReqProtestTroubleFinishEvent e;
    Nerith::Framework::EventBus::Global().Publish(e);
}
