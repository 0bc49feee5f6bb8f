#pragma once
// What the HUD reads of the running app: the UI state, the scene's fly effects and, until the weak guides
// keep their registry, the entries found by name on the HUD's pages.
#include "game/ui/hud/HudNeighbours.h"

namespace NxGame::GameApp {

class AppHudQueries final : public AppLogic::UI::HudQueries {
public:
    bool IsInMainPageState() const override;
    // The sim's income and power; a new game's answers until the sim is up.
    std::int64_t GetPlayerIncomeTotalWithBuff() const override;
    int GetCurrentRealTimeCd() const override;
    float SimIncomeProgress() const override;
    std::int64_t TotalElectricityConsumptionCache() const override;
    std::int64_t TotalPowerGenerationCache() const override;
    AppLogic::CurrencyGainEffectHelper *CurrencyEffectHelper() const override;
    // "MainPage_PigBankEntry" is the object PigBankEntry shown on the main page ("TopInfo_" for the top bar).
    engine::Transform *FindGuideUi(const std::string &uiId) const override;
    // Installs the app's answers for the running app, or takes them back.
    static void Install(bool on);
};

} // namespace NxGame::GameApp
