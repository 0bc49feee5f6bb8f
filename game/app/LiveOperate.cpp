/*
 * Connects the operate page to the sim, the UI state machine, the sound player and the purchase
 * pages. Calls about zones, facilities and upgrades look up the sim each time. Without a sim,
 * lookups give null, level totals give 0 and commands do nothing. The object stores nothing
 * between calls, so the page has to ask again whenever it needs a fresh answer.
 */
#include "game/app/LiveOperate.h"

#include "game/app/AppFeatureRoads.h"
#include "game/app/LiveApp.h"
#include "game/app/UIStateMachine.h"

#include "cfg/Enums.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/core/Log.h"
#include "game/framework/audio/AudioClipName.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/build/BuildPagesServices.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/sim/operate/OperatePageServices.h"
#include "game/shop/PigBankManager.h"

#include <string>
#include <vector>

namespace {

using live::sim;

using Nerith::LightWeightUI::UIPageId;
using NxGame::GameApp::UIStateId;
using NxGame::GameApp::UIStateMachine;

// What the game has of the page's neighbours today.
class LiveOperateServices final : public AppLogic::OperatePageServices {
public:
    // False can mean a refused upgrade or a missing sim. In the second case both failure lists are
    // left as the caller passed them, so empty lists with a false result do not prove that the
    // costs were met.
    bool TryUpgradeSimObject(AppLogic::SimObjectModel &o, std::vector<cfg::Hearthold::GameCurrencyNum> &failedCosts,
                             ConditionList &failedConditions, bool isCost) override {
        auto *s = sim();
        return s && s->TryUpgradeSimObject(&o, &failedCosts, &failedConditions, nullptr, isCost);
    }
    AppLogic::DevZoneOperatePage *OpenOperatePage() override {
        // The page opens together with its own UI state. The cast gives null when no page came
        // back or when it has another type, so the caller must test the result.
        return dynamic_cast<AppLogic::DevZoneOperatePage *>(
            UIStateMachine::OpenPageAssignState(UIPageId::DevZoneOperatePage, UIStateId::UI_DevZoneOperatePage));
    }
    // Zone selection and the camera are the sim's.
    void CloseDevZoneFocusPage(bool backToInitCamera) override {
        if (auto *s = sim())
            s->CloseDevZoneFocusPage(UIPageId::DevZoneOperatePage, backToInitCamera);
    }
    void SwitchSelectedDevZone(AppLogic::DevZoneModel &zone) override {
        if (auto *s = sim())
            s->SwitchSelectedDevZone(zone, true);
    }
    // The sim reports success by its return value and the neighbour by an out parameter. The
    // neighbour is passed on only after success, so a failed search gives null even if the
    // parameter was written.
    AppLogic::DevZoneModel *TryGetAdjoinDevZoneModel(AppLogic::DevZoneModel &zone, bool isLeft) override {
        AppLogic::DevZoneModel *adjoin = nullptr;
        auto *s = sim();
        return s && s->TryGetAdjoinDevZoneModel(zone, isLeft, adjoin) ? adjoin : nullptr;
    }
    void FocusCameraAtSimObject(AppLogic::SimObjectModel &o, engine::RectTransform *area) override {
        if (auto *s = sim())
            s->FocusCameraAtSimObject(&o, area, 1);
    }
    void SelectDevZone(AppLogic::DevZoneModel &zone, int facilityId) override {
        // The caller chooses just the zone and the facility; the UI state is fixed at UI_Dummy for
        // selections that start from the operate page.
        if (auto *s = sim())
            s->SelectDevZone(zone, facilityId, false, UIStateId::UI_Dummy, true, false);
    }
    void OnCurrencyRequirementGoTo(int currencyType) override {
        // The page's interface carries the currency as a plain int, so its number must be the one
        // the GameCurrencyType enum uses.
        if (auto *s = sim())
            s->OnCurrencyRequirementGoTo(static_cast<cfg::Hearthold::GameCurrencyType>(currencyType));
    }
    AppLogic::FacilityModel *FindFacility(int id) const override {
        auto *s = sim();
        return s ? s->GetFacilityModelById(id) : nullptr;
    }
    AppLogic::DevZoneModel *FindDevZone(int id) const override {
        auto *s = sim();
        return s ? s->GetDevZoneModelById(id) : nullptr;
    }
    long long PowerGenerationByLevel(int levelId) const override {
        auto *s = sim();
        return s ? s->GetPowerGenerationByLevel(levelId) : 0;
    }
    long long ElectricityConsumptionByLevel(int levelId) const override {
        auto *s = sim();
        return s ? s->GetElectricityConsumptionByLevel(levelId) : 0;
    }
    AppLogic::DevZoneModel *FirstPowerRoom() const override {
        // This answer comes from the build pages' services and not from the sim, so those services
        // must be installed before the page asks for it.
        return AppLogic::BuildPagesServices::Get().FirstPowerRoom();
    }
    std::string Text(const std::string &key) const override { return Nerith::Framework::UiUtility::GetText(key); }
    void ShowHintToast(const std::string &text, int messageId) override {
        NxGame::GameApp::AddHintToast({}, text, messageId);
    }
    void OpenQuickDiamondPage(std::int64_t amount) override {
        NxGame::GameApp::OpenQuickPurchasePage(cfg::Hearthold::GameCurrencyType::Diamond, amount);
    }
    void OpenQuickCashPage(std::int64_t amount) override {
        NxGame::GameApp::OpenQuickPurchasePage(cfg::Hearthold::GameCurrencyType::Cash, amount);
    }
    void OpenPlayerLevelHelpPage() override { UIStateMachine::OpenPage(UIPageId::PlayerLevelHelpPage, true); }
    void PlaySound(const std::string &name) override {
        namespace Audio = Nerith::Framework::Audio;
        // The name is turned into a clip id first. A name that does not parse plays nothing and is
        // logged, so a misspelt name shows up in the log and does not stop the page.
        if (auto clip = Audio::ParseAudioClipName(name))
            Audio::AudioManager::PlaySound(*clip);
        else
            engine::logError("operate page: no sound named " + name);
    }
    void OnDevZoneLevelUpSuccess() override {
        if (auto *bank = AppLogic::PigBankManager::Instance())
            bank->OnDevZoneLevelUpSuccess();
    }
};

} // namespace

void installOperateServices() {
    // The static object lives until the program ends, which the installed pointer relies on.
    static LiveOperateServices live;
    AppLogic::OperatePageServices::Install(&live);
}
