/*
 * Connects whichever day-night manager is current to the sim's time, the home's enter and exit
 * events and the pet show's blackout. The constructor registers the clock, the blackout callback
 * and two subscriptions, and the destructor takes them back. The callbacks capture nothing and
 * look the manager up on each call, so they follow a replaced manager and do nothing when there is
 * none.
 */
#include "game/app/AppDayNight.h"

#include "game/app/App.h"
#include "game/framework/events/EventBus.h"
#include "game/home/HomeManager.h"
#include "game/pet/pages/PetGachaCinematic.h"
#include "game/sim/SimManager.h"

namespace NxGame::GameApp {

using AppLogic::DayNightManager;
using Nerith::Framework::EventBus;

// Defined here so that the header needs no event include.
struct AppDayNight::Tokens {
    Nerith::Framework::SubscriptionToken enter, exit;
};

AppDayNight::AppDayNight(App &app) : app_(app), tokens_(std::make_unique<Tokens>()) {
    DayNightManager::SetClock(this);
    // This assigns into a shared slot, replacing any callback already there. Unlike the home
    // events below, the blackout also reaches a manager that is inactive.
    AppLogic::Pet::PetGachaCinematic::BlackMode() = [](bool black) {
        if (DayNightManager *manager = DayNightManager::Current)
            manager->SetBlack(black);
    };
    tokens_->enter = EventBus::Global().Subscribe<AppLogic::HomeManager::HomeSysEnterEvent>(
        [](const AppLogic::HomeManager::HomeSysEnterEvent &) {
            if (DayNightManager *manager = DayNightManager::Current; manager && manager->isActiveAndEnabled())
                manager->OnHomeSysEnter();
        });
    tokens_->exit = EventBus::Global().Subscribe<AppLogic::HomeManager::HomeSysExitEvent>(
        [](const AppLogic::HomeManager::HomeSysExitEvent &) {
            if (DayNightManager *manager = DayNightManager::Current; manager && manager->isActiveAndEnabled())
                manager->OnHomeSysExit();
        });
}

// Both shared slots are cleared without asking who filled them, so only one AppDayNight should
// live at a time.
AppDayNight::~AppDayNight() {
    tokens_->enter.Dispose();
    tokens_->exit.Dispose();
    AppLogic::Pet::PetGachaCinematic::BlackMode() = nullptr;
    DayNightManager::SetClock(nullptr);
}

// Without a sim the default-constructed time goes back.
AppDayNight::TimeOfDay AppDayNight::SimTimeOfDay() const {
    TimeOfDay now;
    if (const auto *sim = app_.SimManager())
        sim->SimTimeHourMinute(now.hour, now.minute);
    return now;
}

void AppDayNight::OnEnterGameLevelPost() {
    if (DayNightManager *manager = DayNightManager::Current)
        manager->OnEnterGameLevelPost();
}

} // namespace NxGame::GameApp
