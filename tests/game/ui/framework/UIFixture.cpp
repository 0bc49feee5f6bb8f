/*
 * Subscribes a fixture to the global event bus, so page open and close events land in the same log
 * as the page hooks, in the order they happen.
 */
#include "tests/game/ui/framework/UIFixture.h"

#include "game/framework/events/EventBus.h"

namespace uitest {

void UIFixture::logPageEvents() {
    // The fixture's destructor disposes both tokens, which ends the callbacks that capture it.
    openSub = Nerith::Framework::EventBus::Global().Subscribe<PageOpenEvent>(
        [this](PageOpenEvent& e) { log.push_back("PageOpenEvent " + std::string(UIPageIdName(e.Page->ID))); });
    closeSub = Nerith::Framework::EventBus::Global().Subscribe<PageCloseEvent>(
        [this](PageCloseEvent& e) { log.push_back("PageCloseEvent " + std::string(UIPageIdName(e.Page->ID))); });
}

} // namespace uitest
