#pragma once
// Drains EventBus::Global() once a frame while events wait, in the update phase (as one of the per-frame
// updates, in no fixed place among them). Every engine gets one at its earliest start-up hook, before any scene exists; it lives
// as long as the engine and drops events still queued when the engine goes away.
#include "engine/core/Engine.h"

namespace Nerith::Framework {

class EventBusDriver {
public:
    EventBusDriver();
    ~EventBusDriver();
    EventBusDriver(const EventBusDriver&) = delete;
    EventBusDriver& operator=(const EventBusDriver&) = delete;

    // Made at start-up by every engine; callable again (it makes the driver once per engine).
    static void Bootstrap();

private:
    engine::StepHandle update_;
};

} // namespace Nerith::Framework
