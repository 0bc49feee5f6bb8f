/*
 * Connects the tenant book pages to the running game. One LiveBookServices object is installed as
 * their BookServices and passes their calls on: texts, sprites, number formats, sounds and toasts
 * to the listing's services, pages to the UI state machine or the UI manager, the rest to the
 * game's managers. These are looked up on each call, so the object can be installed before a game
 * runs.
 */
#include "game/app/LiveBook.h"
#include "cfg/rows/GameItemTenant.h"
#include "game/messages/GameMessageManager.h"

#include "game/app/LiveApp.h"
#include "game/tenant/progresspages/TenantExpOperatePage.h"

#include "game/account/AccountManager.h"
#include "game/account/RewardUtility.h"
#include "game/app/App.h"
#include "game/app/UIStateMachine.h"
#include "game/hud/TopInfoPage.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/TenantNeighbours.h"
#include "game/tenant/book/BookServices.h"
#include "game/tenant/listing/ListingServices.h"
#include "game/ui/framework/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

namespace {

using live::app;
using live::sim;

using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
using NxGame::GameApp::UIStateMachine;

AppLogic::ListingServices &listing() {
    return AppLogic::ListingServices::Get();
}
Nerith::LightWeightUI::UIManager *ui() {
    return Nerith::LightWeightUI::UIManager::Instance();
}

// Holds no state of its own. Outside a run, lookups of managers give null, the clock reads 0 and
// actions that need a manager do nothing, except where noted.
class LiveBookServices final : public AppLogic::BookServices {
public:
    AppLogic::TenantManager *Manager() const override { return app() ? app()->TenantManager() : nullptr; }
    int SimTimeHour() const override { return sim() ? sim()->SimTimeHour() : 0; }
    int SimTimeMinute() const override { return sim() ? sim()->SimTimeMinute() : 0; }
    std::string DefaultPlayerIcon() const override { return listing().DefaultPlayerIcon(); }
    std::string DefaultPlayerName() const override { return listing().DefaultPlayerName(); }

    std::string Text(const std::string &key) const override { return listing().Text(key); }
    engine::Sprite *Sprite(const std::string &address) const override { return listing().Sprite(address); }
    engine::Sprite *CurrencySprite(cfg::Hearthold::GameCurrencyType t) const override {
        return listing().CurrencySprite(t);
    }
    std::string FormatValue(const cfg::Hearthold::GameCurrencyNum &n) const override {
        return listing().FormatValue(n);
    }
    void PlaySound(const std::string &clip) override { listing().PlaySound(clip); }
    int RandomRange(int min, int max) override { return engine::random::range(min, max); }

    // Goes through the UI state machine, so the UI state can follow the page. OpenPlainPage goes
    // straight to the UI manager instead.
    UIPage *OpenPage(UIPageId id, bool anim) override { return UIStateMachine::OpenPage(id, anim); }
    void ClosePage(UIPageId id, bool anim) override { UIStateMachine::ClosePage(id, anim); }
    // Asks IsPageOpen first, so a page that is not open gives null whatever GetPage would return
    // for it.
    UIPage *GetOpenPage(UIPageId id) const override {
        return ui() && ui()->IsPageOpen(id) ? ui()->GetPage(id) : nullptr;
    }
    UIPage *OpenPlainPage(UIPageId id, bool anim) override { return ui() ? ui()->OpenPage(id, anim) : nullptr; }
    void HintToast(const std::string &text, int messageId) override { listing().HintToast(text, messageId); }
    void OpenTenantExpOperatePage(AppLogic::ITenantZone &zone, AppLogic::TenantModel &tenant) override {
        // The page gets the addresses of the zone and the tenant, not copies, so both must outlive
        // its use of them.
        if (auto *page = dynamic_cast<AppLogic::TenantExpOperatePage *>(
                UIStateMachine::OpenPage(UIPageId::TenantExpOperatePage, true)))
            page->SetData(&zone, &tenant);
    }
    void OnClickItemDetail(engine::RectTransform *anchor, int tenantId) override {
        // The detail view takes a table row, so one is made up with only the tenant id set. It
        // lives on the stack and is valid for this call only.
        cfg::Hearthold::GameItemTenant item;
        item.TenantId = tenantId;
        AppLogic::GameMessageManager::OnClickItemDetail(anchor, AppLogic::ShopItemType::GameItem, &item, std::nullopt);
    }
    void TryPopCashLimitMessagePage(std::int64_t cash, std::function<void()> onConfirm) override {
        auto *account = app() ? app()->AccountManager() : nullptr;
        // Without an account manager there is no limit to ask about, so the confirmation runs at
        // once; otherwise the action waiting on it would be lost.
        if (account)
            account->TryPopCashLimitMessagePage(cash, onConfirm);
        else if (onConfirm)
            onConfirm();
    }
    std::int64_t RewardCashValue(const cfg::Hearthold::CommonRewardInfo &r) const override {
        return AppLogic::RewardUtility::GetRewardCashValue(r);
    }

    // Acts on a top bar that is already open and does not open one.
    void ShowTopBarPanel(bool show) override {
        auto *top = dynamic_cast<AppLogic::UI::TopInfoPage *>(GetOpenPage(UIPageId::TopInfoPage));
        if (!top)
            return;
        if (show)
            top->ShowPanel();
        else
            top->HidePanel();
    }
    void FocusCameraAtZone(AppLogic::ITenantZone &zone, engine::RectTransform *area) override {
        auto *s = sim();
        // The page knows the zone through the tenants' interface, while the camera needs the sim's
        // model, so the id leads from one to the other. An id the sim does not find leaves the
        // camera where it is.
        if (auto *model = s ? s->GetDevZoneModelById(zone.Id()) : nullptr)
            s->FocusCameraAtSimObject(model, area, 1.f);
    }
    void ApplyDialogReward(const Rewards &rewards,
                           std::function<void(const cfg::Hearthold::GameCurrencyNum &)> onCurrency,
                           std::function<void()> onGet, UIPageId closePage) override {
        // Both callbacks are moved into the reward call and are empty here afterwards.
        AppLogic::RewardUtility::ApplyReward(rewards, true, std::move(onCurrency), {}, std::move(onGet), closePage,
                                             true, {}, false);
    }
    void FlyCurrency(cfg::Hearthold::GameCurrencyType t) override {
        // This and the two reports below go through the tenant manager's own services, so the book
        // takes the same road as the tenant code. Without a manager they are dropped.
        if (auto *m = Manager())
            m->Services().FlyItem(t);
    }
    void Report(const std::string &event, const std::string &source, std::int64_t amount) override {
        if (auto *m = Manager())
            m->Services().Report(event, source, amount);
    }
    void ReportCardPack(const std::string &source, cfg::Hearthold::GameCurrencyType kind,
                        std::int64_t amount) override {
        if (auto *m = Manager())
            m->Services().ReportCardPack(source, kind, amount);
    }
};

} // namespace

void installBookServices() {
    // Static because Install is given a pointer: the object has to outlive the pages that call it.
    // A second call installs the same object again.
    static LiveBookServices live;
    AppLogic::BookServices::Install(&live);
}
