#pragma once
// Where a feature runs a frame-stepped routine that must outlive the page or object that starts it (the
// reward sequence, the pet-coin count-up): the scene root implements it and installs itself.
#include "engine/async/Routine.h"

namespace Nerith::Framework {

class IRoutineHost {
public:
    virtual ~IRoutineHost() = default;
    // Runs the routine to its end; an empty handle when the host refuses it.
    virtual engine::RoutineHandle StartHostedRoutine(engine::Routine routine) = 0;

    // The installed host; null while none is (then hosted routines run ownerless).
    static IRoutineHost *&Current() {
        static IRoutineHost *host = nullptr;
        return host;
    }
};

} // namespace Nerith::Framework
