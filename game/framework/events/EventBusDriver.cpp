/*
 * Ties the process-wide event bus to one engine's life: while the driver exists the bus is drained
 * in the Behaviours phase, and its destructor empties the bus.
 */
#include "game/framework/events/EventBusDriver.h"

#include "game/framework/events/EventBus.h"

namespace Nerith::Framework {
EventBusDriver::EventBusDriver() {
    update_ = engine::Engine::current().addSystem(engine::FramePoint::Behaviours, "EventBusDriver",
                                                  [] { EventBus::Global().DrainQueued(); },
                                                  EventBus::Global().QueuedFlag());
}

EventBusDriver::~EventBusDriver() {
    // The bus outlives the engine, so anything left in it would reach the next one.
    EventBus::Global().DropQueued();
    EventBus::Global().DropSubscriptions();
}

void EventBusDriver::Bootstrap() { engine::Engine::current().service<EventBusDriver>(); }

} // namespace Nerith::Framework
