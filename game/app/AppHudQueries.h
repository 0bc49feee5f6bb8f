#pragma once
// What the HUD reads of the running app: the UI state, the scene's fly effects and, until the weak guides
// keep their registry, the entries found by name on the HUD's pages.
#include "game/ui/hud/HudNeighbours.h"

namespace NxGame::GameApp {

class AppHudQueries final : public AppLogic::UI::HudQueries {
public:
    bool IsInMainPageState() const override;
    AppLogic::CurrencyGainEffectHelper *CurrencyEffectHelper() const override;
    // "MainPage_PigBankEntry" is the object PigBankEntry shown on the main page ("TopInfo_" for the top bar).
    engine::Transform *FindGuideUi(const std::string &uiId) const override;
    // Through the message service, which plays the shortage sound and opens the page.
    void OpenQuickPage(QuickPage page, int required) override;
    // Installs the app's answers for the running app, or takes them back.
    static void Install(bool on);
};

} // namespace NxGame::GameApp
