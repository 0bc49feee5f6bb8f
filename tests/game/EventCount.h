#pragma once
// Counts the events of one type published on the global bus while alive. A header of its own, so a fixture's
// tests that count nothing leave the bus out of their units.
#include "game/framework/events/EventBus.h"

template <class E> struct EventCount {
    int n = 0;
    Nerith::Framework::ScopedSubscription sub =
        Nerith::Framework::EventBus::Global().Subscribe<E>([this](const E &) { ++n; });
};
