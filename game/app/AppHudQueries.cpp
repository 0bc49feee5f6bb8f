#include "game/app/AppHudQueries.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/app/App.h"
#include "game/app/UIStateMachine.h"
#include "game/sim/SimManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"

#include <functional>

namespace NxGame::GameApp {

using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;

bool AppHudQueries::IsInMainPageState() const { return UIStateMachine::IsInMainPage(); }

namespace {
const AppLogic::SimManager *Sim() {
    auto *sim = AppLogic::SimManager::Instance;
    return sim && sim->isInit ? sim : nullptr;
}
} // namespace

std::int64_t AppHudQueries::GetPlayerIncomeTotalWithBuff() const {
    return Sim() ? Sim()->Income().GetPlayerIncomeTotalWithBuff() : 0;
}
int AppHudQueries::GetCurrentRealTimeCd() const { return Sim() ? Sim()->GetCurrentRealTimeCd() : 5; }
float AppHudQueries::SimIncomeProgress() const { return Sim() ? Sim()->SimIncomeProgress() : 0; }
std::int64_t AppHudQueries::TotalElectricityConsumptionCache() const {
    return Sim() ? Sim()->TotalElectricityConsumptionCache : 0;
}
std::int64_t AppHudQueries::TotalPowerGenerationCache() const { return Sim() ? Sim()->TotalPowerGenerationCache : 0; }

AppLogic::CurrencyGainEffectHelper *AppHudQueries::CurrencyEffectHelper() const {
    auto *app = App::Instance();
    return app ? app->CurrencyEffectHelper.get() : nullptr;
}

engine::Transform *AppHudQueries::FindGuideUi(const std::string &uiId) const {
    auto *ui = UIManager::Instance();
    const auto cut = uiId.find('_');
    if (!ui || cut == std::string::npos) return nullptr;
    const std::string prefix = uiId.substr(0, cut), name = uiId.substr(cut + 1);
    const UIPageId page = prefix == "MainPage" ? UIPageId::MainPage : prefix == "TopInfo" ? UIPageId::TopInfoPage : UIPageId{-1};
    auto *p = ui->IsPageOpen(page) ? ui->GetPage(page) : nullptr;
    if (!p) return nullptr;
    engine::Transform *found = nullptr;
    std::function<void(engine::Transform &)> walk = [&](engine::Transform &t) {
        for (int i = 0; i < t.childCount() && !found; ++i) {
            engine::Transform *c = t.child(i);
            if (c->gameObject().name == name || c->gameObject().name == "@" + name) found = c;
            else walk(*c);
        }
    };
    walk(p->transform());
    if (!found) engine::logWarning("no entry registered under " + uiId);
    return found;
}

void AppHudQueries::Install(bool on) {
    static AppHudQueries queries;
    AppLogic::UI::HudQueries::Install(on ? &queries : nullptr);
}

} // namespace NxGame::GameApp
