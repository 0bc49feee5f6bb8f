#pragma once
// The timed offers' answers from the game: the sim's income and level row, the ad points, the fly effect and
// the offer pages. Installed while it lives.
#include "game/features/FeatureServices.h"

namespace NxGame::GameApp {

class App;

class AppFeatureServices final : public AppLogic::FeatureServices {
public:
    explicit AppFeatureServices(App &app);
    ~AppFeatureServices() override;
    AppFeatureServices(const AppFeatureServices &) = delete;
    AppFeatureServices &operator=(const AppFeatureServices &) = delete;

    int PlayerIncomePerSecondNoBuff() const override;
    const cfg::Hearthold::SimLevelInfo *TargetLevelInfo() const override;
    bool IsGuideRunning(const std::string &guideId) const override;
    bool TryCallAdEvent(cfg::Hearthold::AdEventId id, std::function<void()> reward) override;
    void FlyCash() override;
    void CloseExtraCashPage() override;
    void OpenQuickDiamondPage(std::int64_t amount) override;

private:
    App &app_;
};

} // namespace NxGame::GameApp
