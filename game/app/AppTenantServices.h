#pragma once
// The tenants' smaller services in the running game: the quick-purchase pages, hint toasts, sounds, reward
// grants, the currency flight and analytics, each through the manager that owns it. Features not built yet
// answer as they would in a new game: every guide completed and none running, no likability building on
// the level.
#include "game/tenant/TenantNeighbours.h"

namespace NxGame::GameApp {

class App;

class AppTenantServices final : public AppLogic::ITenantServices {
public:
    explicit AppTenantServices(App &app) : app_(app) {}

    bool IsGuideRunning(std::string_view guide) const override;
    bool IsGuideCompleted(std::string_view guide) const override;
    bool IsPetUnlock() const override;
    bool CheckHasPet(std::int32_t zoneId) const override;
    // Percent of the signed pet's current level row.
    std::int32_t PetLikabilityBuff(std::int32_t zoneId) const override;
    // A boost's factor reads 0 while it is off.
    float DoubleIncomeBuffFactor() const override;
    float DoubleIntimacyBuffFactor() const override;
    // The likability buildings come with the level's investment buildings; until then the level adds nothing.
    float GetCurrLevelLikabilityMultiple() const override { return 1.0f; }

    void OnUpgradeTenant(std::int32_t tenantId, std::int32_t level) override;
    void Onviptenantunlock(std::int32_t tenantId) override;
    void ReportMaxTenantNumUserProfile(std::int32_t d, std::int32_t c, std::int32_t b, std::int32_t a,
                                       std::int32_t total) override;
    void Report(std::string_view event, std::string_view source, std::int64_t amount) override;
    void ReportCardPack(std::string_view source, cfg::Hearthold::GameCurrencyType kind, std::int64_t amount) override;

    void AddHintToast(const AppLogic::TenantHintToast &toast) override;
    void OpenQuickPurchasePage(cfg::Hearthold::GameCurrencyType type, std::int64_t amount) override;
    void PlaySound(std::string_view clip) override;
    bool ApplyReward(const cfg::Hearthold::CommonRewardInfo &reward, std::string_view source) override;
    void FlyItem(cfg::Hearthold::GameCurrencyType type) override;

private:
    App &app_;
};

} // namespace NxGame::GameApp
