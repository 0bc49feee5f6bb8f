#include "game/app/AppFeatureServices.h"

#include "game/account/CurrencyGainEffectHelper.h"
#include "game/app/App.h"
#include "game/app/AppManagers.h"
#include "game/app/UIStateMachine.h"
#include "game/messages/GameMessageManager.h"
#include "game/platform/AdEventManager.h"
#include "game/sim/SimManager.h"
#include "game/ui/widgets/AdEventButtons.h"

namespace NxGame::GameApp {

AppFeatureServices::AppFeatureServices(App &app) : app_(app) { AppLogic::FeatureServices::Install(this); }
AppFeatureServices::~AppFeatureServices() {
    if (&AppLogic::FeatureServices::Current() == this) AppLogic::FeatureServices::Install(nullptr);
}

int AppFeatureServices::PlayerIncomePerSecondNoBuff() const {
    auto *sim = app_.SimManager();
    return sim ? sim->Income().GetPlayerIncomePerSecond_NoBuff() : 0;
}

const cfg::Hearthold::SimLevelInfo *AppFeatureServices::TargetLevelInfo() const {
    auto *sim = app_.SimManager();
    return sim ? sim->TargetLevelInfo : nullptr;
}

// The ad buttons know which guide runs once the tutorial tells them.
bool AppFeatureServices::IsGuideRunning(const std::string &guideId) const {
    auto &running = AppLogic::AdEventBtnCtrlBasic::IsGuideRunning();
    return running && running(guideId);
}

bool AppFeatureServices::TryCallAdEvent(cfg::Hearthold::AdEventId id, std::function<void()> reward) {
    auto *ads = app_.AdEventManager();
    if (!ads) return false;
    AppLogic::AdEventErrorCode error{};
    return ads->TryCallAdEvent(
        id,
        [reward](const void *) {
            if (reward) reward();
        },
        error);
}

void AppFeatureServices::FlyCash() {
    if (auto *effects = app_.CurrencyEffectHelper.get())
        effects->FlyItem(AppLogic::FlyEffectsType::Cash, nullptr, nullptr, {}, false);
}

void AppFeatureServices::CloseExtraCashPage() {
    UIStateMachine::ClosePage(Nerith::LightWeightUI::UIPageId::AdditionalFeaturePopPage_ExtraCash, true);
}

void AppFeatureServices::OpenQuickDiamondPage(std::int64_t amount) { AppLogic::GameMessageManager::OpenQuickDiamondPage(amount); }

} // namespace NxGame::GameApp
