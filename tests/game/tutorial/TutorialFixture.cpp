/*
 * Turns guide start and end events on the global bus into strings in the fixture's list, for as
 * long as its two subscriptions live.
 */
#include "tests/game/tutorial/TutorialFixture.h"

#include "game/framework/events/EventBus.h"

namespace tutorialtest {

void Tutorial::recordGuideEvents() {
    startSub = Nerith::Framework::EventBus::Global().Subscribe<GuideStartEvent>(
        [this](const GuideStartEvent& e) { events.push_back("start " + e.GuideId); });
    endSub = Nerith::Framework::EventBus::Global().Subscribe<GuideEndEvent>(
        [this](const GuideEndEvent& e) { events.push_back("end " + e.GuideId); });
}

} // namespace tutorialtest
