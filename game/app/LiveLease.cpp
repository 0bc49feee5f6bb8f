#include "LeasePagesLive.h"

#include "LiveApp.h"
#include "game/tenant/listing/TenantApplicationListPage.h"

#include "cfg/TbGlobalSystemConfig.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/app/App.h"
#include "game/app/AppFeatureRoads.h"
#include "game/app/AppManagers.h"
#include "game/app/UIStateMachine.h"
#include "game/config/TableManager.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/messages/GameMessageManager.h"
#include "game/platform/AdEventManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimArchives.h"
#include "game/sim/SimManager.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/sim/operate/DevZoneSelection.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/lease/LeasePageServices.h"
#include "game/tenant/lease/RoomReqMoodPages.h"
#include "game/tenant/lease/TenantLeasePages.h"
#include "game/tenant/lease/TenantRenewConfirmPages.h"
#include "game/ui/framework/UIManager.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using live::app;
using live::sim;
using live::tenants;

using AppLogic::ITenantZone;
using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
using NxGame::GameApp::UIStateId;
using NxGame::GameApp::UIStateMachine;

// The tenants' view of a zone of any level.
ITenantZone *roomOf(int zoneId) {
    auto *tm = tenants();
    return tm ? tm->Sim().GetDevZoneModelByIdAllLevel(zoneId) : nullptr;
}
AppLogic::DevZoneModel *modelOf(const ITenantZone &room) {
    auto *s = sim();
    return s ? s->GetDevZoneModelByIdAllLevel(room.Id()) : nullptr;
}

class LiveLeaseServices final : public AppLogic::LeasePageServices {
public:
    AppLogic::TenantManager *Tenants() const override { return tenants(); }
    UIPage *OpenPage(UIPageId id) override { return UIStateMachine::OpenPage(id, true); }
    void ClosePage(UIPageId id) override { UIStateMachine::ClosePage(id, true); }
    UIPage *CloseAndOpenPage(UIPageId from, UIPageId to) override { return UIStateMachine::CloseAndOpenPage(from, to, true); }
    void BackToMainPage() override { UIStateMachine::BackToMainPage(false); }
    void ClosePageDirect(UIPageId id) override {
        if (auto *ui = Nerith::LightWeightUI::UIManager::Instance()) ui->ClosePage(id, true);
    }
    // The listing page lands beside these pages; until then its road ends at the open.
    void SetApplicationListData(UIPage &page, ITenantZone &room) override {
        if (auto *list = dynamic_cast<AppLogic::TenantApplicationListPage *>(&page))
            list->SetData(&room, AppLogic::TenantGridPageFrom::Normal);
    }
    void ShowOperateTenantTab() override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        if (!ui || !ui->IsPageOpen(UIPageId::DevZoneOperatePage)) return;
        if (auto *page = dynamic_cast<AppLogic::DevZoneOperatePage *>(ui->GetPage(UIPageId::DevZoneOperatePage)))
            page->OnTenantTabClick();
    }
    std::int32_t TargetLevelId() const override {
        auto *s = sim();
        return s ? s->TargetLevelId() : 0;
    }
    // The camera work belongs to the sim presentation. A closed focus page leaves its own UI state for the
    // main page, even when a pop-up above it was closing back into that state.
    void CloseDevZoneFocusPage(UIPageId page, bool) override {
        UIStateMachine::ClosePage(page, true);
        if (UIStateMachine::IsInUIState(UIStateMachine::GetUIStateIdByPageId(page))) UIStateMachine::GoTo(UIStateId::UI_MainPage);
    }
    void SelectDevZoneWithId(std::int32_t zoneId) override {
        if (auto *s = sim()) AppLogic::SelectDevZoneWithId(*s, zoneId, -1, false, UIStateId::UI_MainPage, true);
    }
    void EntryLevel(std::int32_t levelId, std::function<void()>) override {
        // The level switch comes with the world map; until then another level's room cannot be reached.
        engine::logWarning("the level switch is not in the game yet: level " + std::to_string(levelId) + " stays closed");
    }
    void CompleteRoomReqProtestTrouble(ITenantZone &room) override {
        auto *s = sim();
        auto *zone = modelOf(room);
        if (!s || !zone || !zone->IsInRoomReqProtestTrouble()) return;
        {
            Nerith::Framework::RecordHelper::RecordTransaction t(
                Nerith::Framework::RecordHelper::ETransactionName::CompleteRoomReqProtestTrouble);
            auto &archive = s->GetDevZoneArchiveOrCreate(*zone);
            archive.CurrentTroubleType = AppLogic::TroubleType::NoTrouble;
            archive.TroubleEventTime = -1;
            if (auto *tenant = room.SignedTenantModel())
                if (auto *a = tenant->Archive()) a->IsRoomReqProtestTroubleAlready = true;
        }
        zone->UpdateDevZoneTroubleType(AppLogic::TroubleType::NoTrouble);
        zone->EvaluateSelfProperties();
        AddHintToast("Protest_Tips_02", 0);
        publishRoomReqProtestTroubleFinish();
    }
    bool CompleteRoomReqProtestTroubleWithCost(ITenantZone &room) override {
        const auto price = RoomReqProtestSolvePrice();
        if (!AppLogic::GameCurrencyUtility::Check(price)) {
            if (price.Type == cfg::Hearthold::GameCurrencyType::Diamond)
                AppLogic::GameMessageManager::OpenQuickDiamondPage(price.Num);
            else if (price.Type == cfg::Hearthold::GameCurrencyType::Cash)
                AppLogic::GameMessageManager::OpenQuickCashPage(price.Num);
            return false;
        }
        AppLogic::GameCurrencyUtility::Cost(price);
        CompleteRoomReqProtestTrouble(room);
        return true;
    }
    GameCurrencyNum RoomReqProtestSolvePrice() const override {
        return cfg::TableManager::Tables().TbGlobalSystemConfig().Data().TenantRoomReqProtestSolveCostMoney;
    }
    void TryCallAdEvent(cfg::Hearthold::AdEventId id, std::function<void()> onReward) override {
        auto *a = app();
        auto *ads = a ? a->AdEventManager() : nullptr;
        if (!ads) return;
        AppLogic::AdEventErrorCode error{};
        auto reward = [onReward](const void *) {
            if (onReward) onReward();
        };
        ads->TryCallAdEvent(id, reward, error);
    }
    void OnReNewContract(const std::string &label, std::int32_t id) override {
        AppLogic::AnalyticsManager::OnReNewContract(label, id);
    }
    void OnTerminate(const std::string &label, std::int32_t id) override { AppLogic::AnalyticsManager::OnTerminate(label, id); }
    void OnTenantMax(const std::string &label) override { AppLogic::AnalyticsManager::OnTenantMax(label); }
    void AddHintToast(const std::string &key, std::int32_t messageId) override {
        NxGame::GameApp::AddHintToast(key, {}, messageId != 0 ? std::optional(messageId) : std::nullopt);
    }
    std::string Text(const std::string &key) const override { return Nerith::Framework::UiUtility::GetText(key); }
    void PlaySound(const std::string &clip) override { NxGame::GameApp::PlayClip(clip); }
    bool CheckCurrency(const GameCurrencyNum &cost) const override { return AppLogic::GameCurrencyUtility::Check(cost); }
};

template <class P> P *openAs(UIPageId id) { return dynamic_cast<P *>(UIStateMachine::OpenPage(id, true)); }

ScriptAnswer needRoom(const ScriptLine &line, ITenantZone *&room, bool needTenant) {
    if (line.words.size() < 3) return ScriptAnswer::Failed("lease " + line.words[1] + " ROOMID");
    room = roomOf(std::atoi(line.words[2].c_str()));
    if (!room) return ScriptAnswer::Refused("no room " + line.words[2]);
    if (needTenant && !room->SignedTenantModel()) return ScriptAnswer::Refused("no tenant in room " + line.words[2]);
    return ScriptAnswer::Done("");
}

} // namespace

void installLeasePageServices() {
    static LiveLeaseServices live;
    AppLogic::LeasePageServices::Install(&live);
}

void openTenantUnSignPage(AppLogic::DevZoneModel &zone) {
    auto *room = roomOf(zone.Id());
    if (auto *page = openAs<AppLogic::TenantUnSignPage>(UIPageId::TenantUnSignPage)) page->SetData(room);
}

bool openTenantRenewContractPage(AppLogic::DevZoneModel &zone) {
    auto *room = roomOf(zone.Id());
    if (!room || !room->SignedTenantModel()) return false;
    auto *page = dynamic_cast<AppLogic::TenantRenewContractPage *>(
        UIStateMachine::OpenPageAssignState(UIPageId::TenantRenewContractPage, UIStateId::UI_TenantRenewContractPage, false));
    if (!page) return false;
    page->SetData(room);
    return true;
}

void registerLeaseScriptCommands(ScriptRunner &runner) {
    // lease sign ROOMID: the first tenant of the listing that can still sign moves in, paying its fee as the
    // contract page's button does. lease renew|unsign|new|protest ROOMID and lease maintains: open that page
    // for the room as the game's roads do.
    runner.registerScriptCommand("lease", [](ScriptRunner &, const ScriptLine &line) {
        const auto &w = line.words;
        static const char *usage = "lease sign|renew|unsign|new|protest ROOMID | lease maintains";
        if (w.size() < 2) return ScriptAnswer::Failed(usage);
        auto *tm = tenants();
        if (!tm) return ScriptAnswer::Failed("no tenant manager");
        if (w[1] == "maintains") {
            if (!UIStateMachine::OpenPage(UIPageId::TenantMaintainsPage, true)) return ScriptAnswer::Refused("no page");
            return ScriptAnswer::Done("lease maintains: open");
        }
        const bool signing = w[1] == "sign";
        if (!signing && w[1] != "renew" && w[1] != "unsign" && w[1] != "new" && w[1] != "protest")
            return ScriptAnswer::Failed(usage);
        ITenantZone *room = nullptr;
        if (auto answer = needRoom(line, room, !signing); answer.kind != ScriptAnswer::Kind::Done) return answer;
        if (signing) {
            if (room->SignedTenantModel()) return ScriptAnswer::Refused("room " + w[2] + " already has a tenant");
            const auto &ids = tm->GetTenantPostByCountryId().TenantListIds;
            const int index = tm->GetFirstCanSignedPostTenantIndex(ids);
            if (index < 0 || index >= static_cast<int>(ids.size())) return ScriptAnswer::Refused("no listed tenant can sign");
            auto *tenant = tm->GetTenantModelById(ids[index]);
            if (!tenant || !tm->SignTenantContractWithPay(room, tenant))
                return ScriptAnswer::Refused("the signing fee cannot be paid");
            return ScriptAnswer::Done("lease sign " + w[2] + ": tenant " + std::to_string(tenant->Id));
        }
        auto *tenant = room->SignedTenantModel();
        if (w[1] == "renew") {
            auto *zone = modelOf(*room);
            if (!zone || !openTenantRenewContractPage(*zone)) return ScriptAnswer::Refused("the renew page did not open");
        } else if (w[1] == "unsign") {
            if (auto *page = openAs<AppLogic::TenantUnSignPage>(UIPageId::TenantUnSignPage)) page->SetData(room);
        } else if (w[1] == "new") {
            if (!tenant->IsMaxLevel()) return ScriptAnswer::Refused("the tenant is not at its top level");
            if (auto *page = openAs<AppLogic::TenantNewPage>(UIPageId::TenantNewPage)) page->SetData(room, tenant);
        } else {
            if (!room->IsInRoomReqProtestTrouble()) return ScriptAnswer::Refused("room " + w[2] + " is not protesting");
            if (auto *page = openAs<AppLogic::DevZoneRoomReqMoodProtestPage>(UIPageId::DevZoneRoomReqMoodProtestPage))
                page->SetData(room);
        }
        return ScriptAnswer::Done("lease " + w[1] + " " + w[2] + ": open");
    });
}
