#include "OperateScriptCommands.h"

#include "game/app/App.h"
#include "game/app/AppManagers.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/sim/operate/DevZoneSelection.h"
#include "game/sim/operate/OperatePageServices.h"
#include "game/ui/framework/UIManager.h"

#include <cstdlib>
#include <string>

namespace {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::LightWeightUI::UIPageId;
using NxGame::GameApp::UIStateId;
using NxGame::GameApp::UIStateMachine;

AppLogic::SimManager *sim() {
    auto *app = NxGame::GameApp::App::Instance();
    return app ? app->SimManager() : nullptr;
}

// What the game has of the page's neighbours today; the upgrade itself is not in the game yet.
class LiveOperateServices final : public AppLogic::OperatePageServices {
public:
    AppLogic::DevZoneOperatePage *OpenOperatePage() override {
        return dynamic_cast<AppLogic::DevZoneOperatePage *>(
            UIStateMachine::OpenPageAssignState(UIPageId::DevZoneOperatePage, UIStateId::UI_DevZoneOperatePage));
    }
    // Zone selection and the camera are the sim's.
    void CloseDevZoneFocusPage(bool backToInitCamera) override {
        if (auto *s = sim()) s->CloseDevZoneFocusPage(UIPageId::DevZoneOperatePage, backToInitCamera);
    }
    void SwitchSelectedDevZone(AppLogic::DevZoneModel &zone) override {
        if (auto *s = sim()) s->SwitchSelectedDevZone(zone, true);
    }
    AppLogic::DevZoneModel *TryGetAdjoinDevZoneModel(AppLogic::DevZoneModel &zone, bool isLeft) override {
        AppLogic::DevZoneModel *adjoin = nullptr;
        auto *s = sim();
        return s && s->TryGetAdjoinDevZoneModel(zone, isLeft, adjoin) ? adjoin : nullptr;
    }
    void FocusCameraAtSimObject(AppLogic::SimObjectModel &o) override {
        if (auto *s = sim()) s->FocusCameraAtSimObject(&o, nullptr, 1);
    }
    void SelectDevZone(AppLogic::DevZoneModel &zone, int facilityId) override {
        if (auto *s = sim()) s->SelectDevZone(zone, facilityId, false, UIStateId::UI_Dummy, true, false);
    }
    void OnCurrencyRequirementGoTo(int currencyType) override {
        if (auto *s = sim()) s->OnCurrencyRequirementGoTo(static_cast<cfg::Hearthold::GameCurrencyType>(currencyType));
    }
    AppLogic::FacilityModel *FindFacility(int id) const override {
        auto *s = sim();
        return s ? s->GetFacilityModelById(id) : nullptr;
    }
    AppLogic::DevZoneModel *FindDevZone(int id) const override {
        auto *s = sim();
        return s ? s->GetDevZoneModelById(id) : nullptr;
    }
    std::string Text(const std::string &key) const override { return Nerith::Framework::UiUtility::GetText(key); }
};

} // namespace

void registerOperateScriptCommands(ScriptRunner &runner) {
    static LiveOperateServices live;
    AppLogic::OperatePageServices::Install(&live);
    // sim select ZONEID: what a tap on that zone does.
    runner.registerScriptCommand("sim", [](ScriptRunner &, const ScriptLine &line) {
        const auto &w = line.words;
        if (w.size() != 3 || w[1] != "select") return ScriptAnswer::Failed("sim select ZONEID");
        auto *s = sim();
        if (!s) return ScriptAnswer::Failed("no sim");
        const int id = std::atoi(w[2].c_str());
        const std::string reason = AppLogic::SelectDevZoneWithId(*s, id, -1, false, UIStateId::UI_Dummy, true);
        if (!reason.empty()) return ScriptAnswer::Refused(reason);
        return ScriptAnswer::Done("sim select " + w[2] + ": ok");
    });
}
