#pragma once
// The day-night manager's neighbours: the sim clock it reads, the home it dims for, and the pet show that
// blacks its night colour out.
#include "game/view/daynight/DayNightManager.h"

#include <memory>

namespace NxGame::GameApp {

class App;

class AppDayNight final : public AppLogic::DayNightClock {
public:
    explicit AppDayNight(App &app);
    ~AppDayNight() override;
    TimeOfDay SimTimeOfDay() const override;
    // The sim's level entry: the level's manager takes the clock.
    static void OnEnterGameLevelPost();

private:
    App &app_;
    struct Tokens;
    std::unique_ptr<Tokens> tokens_;
};

} // namespace NxGame::GameApp
