#pragma once
// The timed offers' and the double buffs' answers from the game: the sim's income and level row, the guides,
// the tenants, the ad points, the fly effects and the pages. Installed while it lives. No battle pass yet: its
// answers stay the defaults (no pass, so the pick-up star stays locked).
#include "game/features/FeatureServices.h"
#include "game/framework/events/Event.h"

#include <memory>

namespace AppLogic {
class SimEconomyNeighbours;
}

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
    int EvaluateExtraCashAmount() const override;
    bool HasLevelRecord(int levelId) const override;
    std::optional<int> BattlePassLevel() const override;
    double BattlePassRewardGrantTime() const override;
    void SetBattlePassRewardGrantTime(double unixSeconds) override;
    void SetBattlePassAutoPick(bool on) override;
    bool IsLevelUnlocked(int levelId) const override;
    bool IsGuideRunning(const std::string &guideId) const override;
    void StartDoubleBuffAdBtnWeakGuide(bool isIncome) override;
    bool IsGuideCompleted(const std::string &guideId) const override;
    bool HasAnyTenantSigned() const override;
    void ShowNoTenantTips() override;
    bool TryCallAdEvent(cfg::Hearthold::AdEventId id, std::function<void()> reward) override;
    void FlyItem(AppLogic::FlyEffectsType type, engine::Transform *start = nullptr) override;
    void ClosePage(int pageId) override;
    void OpenQuickDiamondPage(std::int64_t amount) override;
    void OpenQuickCashPage(std::int64_t amount) override;
    void SetRedDot(const std::string &path, int count) override;
    void ShowRewardCell(engine::Behaviour &cell, const cfg::Hearthold::CommonRewardInfo &reward) override;
    void BindPurchaseButton(engine::Behaviour &button, int goodsId, std::function<void()> click, bool clicked) override;
    bool IsWorldMapUnlocked() const override;
    void EnterWorldMapAt(int levelId) override;
    AppLogic::DoubleIncomeManager *DoubleIncome() const override;
    AppLogic::DoubleIntimacyManager *DoubleIntimacy() const override;

private:
    App &app_;
    std::unique_ptr<AppLogic::SimEconomyNeighbours> economy_;
    Nerith::Framework::ScopedSubscription facilityUpgrade_; // the tower's units for an upgrade // the sim's settlement reads double income here
};

} // namespace NxGame::GameApp
