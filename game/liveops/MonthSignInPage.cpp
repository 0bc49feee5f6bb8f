/*
 * Draws the month sign-in page and turns taps on its reward cells into claims, ads or the purchase
 * preview. The page spawns its day rows once and reuses them: choosing a tab makes the manager
 * switch its current period, then rows, mask and buy button are redrawn from that period. Each row
 * hands its day's three models to its cells, and a cell keeps a pointer to its model for both
 * drawing and clicks. The manager holds the shared state, so a tab change must update it before
 * any redraw. Claims go through the account's cash-limit step first.
 */
#include "game/liveops/MonthSignInPage.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemTenant.h"
#include "engine/data/Describe.h"
#include "engine/scene/World.h"
#include "game/account/AccountManager.h"
#include "game/account/RewardUtility.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/liveops/LiveOpsPageServices.h"
#include "game/liveops/LiveOpsViewHelpers.h"
#include "game/liveops/MonthSignInManager.h"
#include "game/liveops/RewardFaceViews.h"
#include "game/messages/GameMessageManager.h"
#include "game/ui/framework/UIPageId.h"

#include <string>

namespace AppLogic {

using LiveOpsViews::click;
using LiveOpsViews::show;
using Nerith::Framework::UiUtility::GetText;
using Nerith::LightWeightUI::UIPageId;

namespace {

MonthSignInManager *signIn() { return MonthSignInManager::Instance(); }

// Shared by the paid cells and the page's buy button, so both routes to the pass lead through the
// same preview.
void openPreview() {
    if (auto *states = NxGame::GameApp::PageStates())
        states->OpenPage(static_cast<int>(UIPageId::MonthSignInRewardPreviewPage));
}

template <class T> void showObj(T *c, bool on) {
    if (c)
        c->gameObject().setActive(on);
}

} // namespace

// ---- cell ----

void MonthSignInCell::awake() {
    if (auto *b = _btn.get())
        b->onClick.addListener({this, &MonthSignInCell::ClaimClick});
}

// Keeps the model's address, so the model must stay alive and in place until the next Refresh. A
// tab change binds the same cell to another period's model, so whatever the earlier reward left
// visible has to be hidden or overwritten here.
void MonthSignInCell::Refresh(MonthSignInCellModel &m) {
    model = &m;
    auto *manager = signIn();
    if (!manager)
        return;
    auto *icon = LiveOpsViews::FindSprite(manager->GetMonthSignInRewardIcon(m));
    if (auto *i = common_reward_icon.get())
        i->sprite = icon;
    if (auto *t = reward_count.get())
        t->text = manager->GetMonthSignInCountText(m);
    show(pet_icon, false);
    show(drop_star, false);
    // A null reward, like one of another type, casts to null and takes the common branch below.
    const auto *tenant = dynamic_cast<const cfg::Hearthold::GameItemTenant *>(m.Reward());
    if (tenant) {
        show(TenantIcon, true);
        if (auto *i = TenantIcon.get())
            i->sprite = icon;
        if (auto *t = tenant_name.get())
            t->text = LiveOpsPageServices::Current().TenantName(tenant->TenantId);
        show(common_reward_icon, false);
    } else {
        show(TenantIcon, false);
        LiveOpsViews::ShowRewardFace(m.CommonRewardInfo.get(), common_reward_icon.get(), drop_star.get(),
                                     pet_icon.get());
    }
    RefreshUIState();
}

// Any state other than Locked and Claimed counts as open, so AvailableNotClaimed and WaitClaimed
// share one look and both keep the button active. The click handlers tell those two apart.
void MonthSignInCell::RefreshUIState() {
    if (!model)
        return;
    const auto state = model->ClaimState;
    const bool ad = model->RewardType == MonthSignInRewardType::IAA;
    const bool locked = state == MonthSignClaimState::Locked, claimed = state == MonthSignClaimState::Claimed;
    show(LockedState, locked);
    show(UnLockedState, !locked && !claimed);
    show(ClaimedState, claimed);
    // For an ad cell the marker is on only in AvailableNotClaimed. In WaitClaimed it is off,
    // because the next tap claims without an ad. Cells of another reward type leave the marker as
    // it was.
    if (ad && (locked || claimed))
        show(_rect_video_ads, false);
    else if (ad)
        show(_rect_video_ads, state == MonthSignClaimState::AvailableNotClaimed);
    if (auto *b = _btn.get())
        b->setInteractable(!locked && !claimed);
}

// The null check here also covers the handlers for each type, which read model without testing it.
// Call them only once a model is set.
void MonthSignInCell::ClaimClick() {
    if (!model)
        return;
    click();
    switch (model->RewardType) {
    case MonthSignInRewardType::Free: ClaimClickFree(); break;
    case MonthSignInRewardType::IAA: ClaimClickAds(); break;
    case MonthSignInRewardType::IAP: ClaimClickIAP(); break;
    case MonthSignInRewardType::None: break;
    }
}

void MonthSignInCell::claim() {
    auto *account = AccountManager::Instance();
    if (!account || !model || !model->CommonRewardInfo)
        return;
    // The continuation holds a handle rather than a bare this, since the cell may be gone when it
    // runs. The model and manager are tested again for the same reason.
    engine::Ref<MonthSignInCell> self(this);
    account->TryPopCashLimitMessagePage(RewardUtility::GetRewardCashValue(*model->CommonRewardInfo), [self] {
        auto *cell = self.get();
        auto *manager = signIn();
        if (!cell || !cell->model || !manager)
            return;
        manager->ClaimReward(*cell->model, &cell->transform());
        // The handle is read again because the claim itself could remove the cell. The redraw then
        // shows the state the claim left in the model.
        if (auto *again = self.get())
            again->RefreshUIState();
    });
}

void MonthSignInCell::ClaimClickFree() {
    if (model->ClaimState == MonthSignClaimState::WaitClaimed)
        claim();
}

void MonthSignInCell::ClaimClickAds() {
    // An ad already watched claims without a second one.
    if (model->ClaimState == MonthSignClaimState::WaitClaimed) {
        claim();
        return;
    }
    auto *manager = signIn();
    auto *account = AccountManager::Instance();
    // All of this is tested before the ad starts, so that nobody watches one for a reward the
    // manager would not let them claim.
    if (model->ClaimState != MonthSignClaimState::AvailableNotClaimed || !manager || !account ||
        !manager->CanClaim(*model) || !model->CommonRewardInfo)
        return;
    engine::Ref<MonthSignInCell> self(this);
    // The cash-limit step comes before the ad, and the ad is started only from its continuation.
    account->TryPopCashLimitMessagePage(RewardUtility::GetRewardCashValue(*model->CommonRewardInfo), [self] {
        LiveOpsPageServices::Current().TryCallAd(cfg::Hearthold::AdEventId::MonthSignInAd, [self] {
            if (auto *cell = self.get())
                cell->OnWatchSuccess();
        });
    });
}

// Last step of the ad path. The watch is recorded before the claim, and the claim goes straight to
// the manager instead of through claim(), because the cash-limit step was already taken before the
// ad.
void MonthSignInCell::OnWatchSuccess() {
    auto *manager = signIn();
    if (!manager || !model)
        return;
    manager->MarkAdWatched(*model);
    manager->ClaimReward(*model, &transform());
    RefreshUIState();
}

// AvailableNotClaimed leads to the preview, where the pass can be bought; WaitClaimed claims
// directly. In other states the tap does nothing.
void MonthSignInCell::ClaimClickIAP() {
    if (model->ClaimState == MonthSignClaimState::AvailableNotClaimed)
        OpenRewardPreviewPage();
    else if (model->ClaimState == MonthSignClaimState::WaitClaimed)
        claim();
}

void MonthSignInCell::OpenRewardPreviewPage() { openPreview(); }

void MonthSignInCell::describe(engine::data::Describe<MonthSignInCell> &d) {
    using T = MonthSignInCell;
    // The model pointer is not registered, as it is set at run time by Refresh.
    d.base<engine::Behaviour>()
        .field("_btn", &T::_btn)
        .field("UnLockedState", &T::UnLockedState)
        .field("common_reward_icon", &T::common_reward_icon)
        .field("reward_count", &T::reward_count)
        .field("TenantIcon", &T::TenantIcon)
        .field("tenant_name", &T::tenant_name)
        .field("drop_star", &T::drop_star)
        .field("pet_icon", &T::pet_icon)
        .field("_rect_video_ads", &T::_rect_video_ads)
        .field("ClaimedState", &T::ClaimedState)
        .field("LockedState", &T::LockedState);
}

// ---- row ----

void MonthSignInItem::Init(MonthSignInItemModel &model) {
    // Init fills the cells and the day number but leaves Locked_Mask alone; the mask is right only
    // after a Refresh.
    if (auto *c = Cell1.get())
        c->Init(model.FreeModel);
    if (auto *c = Cell2.get())
        c->Init(model.IAAModel);
    if (auto *c = Cell3.get())
        c->Init(model.IAPModel);
    if (auto *t = OrderId.get())
        t->text = std::to_string(model.OrderId);
}

void MonthSignInItem::Refresh(MonthSignInItemModel &model) {
    if (auto *c = Cell1.get())
        c->Refresh(model.FreeModel);
    if (auto *c = Cell2.get())
        c->Refresh(model.IAAModel);
    if (auto *c = Cell3.get())
        c->Refresh(model.IAPModel);
    if (auto *t = OrderId.get())
        t->text = std::to_string(model.OrderId);
    show(Locked_Mask, !model.isUnlocked);
}

void MonthSignInItem::describe(engine::data::Describe<MonthSignInItem> &d) {
    using T = MonthSignInItem;
    d.base<engine::Behaviour>()
        .field("OrderId", &T::OrderId)
        .field("Locked_Mask", &T::Locked_Mask)
        .field("Cell1", &T::Cell1)
        .field("Cell2", &T::Cell2)
        .field("Cell3", &T::Cell3);
}

// ---- page ----

MonthSignPeriodModel *MonthSignInPage::shown() const {
    auto *manager = signIn();
    // Null stands both for no manager and for no current period, and callers treat the two alike.
    return manager ? manager->GetCurrentMonthSignPeriodModel() : nullptr;
}

void MonthSignInPage::OnCreate() {
    // No open or close animation: the base creation step is not run.
    if (auto *root = _rect_reward_root.get(); root && root->childCount() > 0 && monthSignInItem.get() &&
                                              root->child(0) != &monthSignInItem->transform())
        engine::world().destroyImmediate(&root->child(0)->gameObject());
    SpawnMonthSignInItem();
    BindTabSwitch();
    if (auto *b = BtnClose.get())
        b->onClick.addListener({this, &MonthSignInPage::Close});
    if (auto *b = detail.get())
        b->onClick.addListener({this, &MonthSignInPage::OpenInfoTipsPage});
    auto *manager = signIn();
    if (manager)
        manager->hasOpenMonthSignIn = true;
    InitLock();
    if (auto *b = purchaseBtn.get())
        b->onClick.addListener({this, &MonthSignInPage::purchase});
    show(purchaseBtn, manager && !manager->IsPurchasePeriod());
    RefreshPrice();
    if (auto *b = lock3.get())
        b->onClick.addListener({this, &MonthSignInPage::Tips_LockedPage});
    if (auto *b = lock4.get())
        b->onClick.addListener({this, &MonthSignInPage::Tips_LockedPage});
    // Comes after the spawning because it redraws the rows through monthSignInItemArray. It also
    // sets the buy button again, this time taking the period's lock into account.
    SelectTab(manager ? manager->CurrentMonthPeriodId() : 1);
}

void MonthSignInPage::SpawnMonthSignInItem() {
    auto *period = shown();
    auto *root = _rect_reward_root.get();
    auto *tmpl = monthSignInItem.get();
    if (!period || !root || !tmpl)
        return;
    for (auto &day : period->MonthSignInItemList) {
        // OrderId runs from 1 to 7 and maps to slots 0 to 6, so day 3 becomes MonthSignInItem_3 in
        // slot 2. Days outside the range are skipped, which keeps the array index in bounds.
        if (day.OrderId < 1 || day.OrderId > 7)
            continue;
        auto *copy = engine::world().instantiate(tmpl->gameObject(), root);
        copy->name = "MonthSignInItem_" + std::to_string(day.OrderId);
        copy->setActive(true);
        auto *row = copy->getComponent<MonthSignInItem>();
        row->Init(day);
        monthSignInItemArray[static_cast<std::size_t>(day.OrderId - 1)] = engine::Ref<MonthSignInItem>(row);
    }
}

void MonthSignInPage::BindTabSwitch() {
    engine::Ref<engine::Button> *tabs[] = {&tab1, &tab2, &tab3, &tab4};
    // The index is captured by value, so each listener keeps its own tab: i = 2 gives the key
    // signIn.tab3 and calls SelectTab(3).
    for (int i = 0; i < 4; ++i)
        if (auto *b = tabs[i]->get())
            b->onClick.addListener({engine::DelegateKey{this, "signIn.tab" + std::to_string(i + 1)}, [this, i] {
                                        click();
                                        SelectTab(i + 1);
                                    }});
}

void MonthSignInPage::onEnable() {
    UIPage::onEnable();
    RefreshMonthSignInItem();
    // The callback captures this directly, so the subscription must not outlive the page's enabled
    // time; onDisable disposes of it. It hides the buy button once the period counts as purchased.
    _purchaseToken = LiveOpsPageServices::Current().OnPurchaseSuccess([this] {
        auto *manager = signIn();
        show(purchaseBtn, manager && !manager->IsPurchasePeriod());
    });
}

void MonthSignInPage::onDisable() {
    _purchaseToken.Dispose();
    UIPage::onDisable();
}

void MonthSignInPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    InitLock();
    Refresh();
    RefreshPrice();
}

void MonthSignInPage::update() {
    // The store may answer after the page opened: its price replaces the template's text once it does.
    _priceTimer += 1.0f / 60;
    // The timer grows by a fixed step per call, so it counts updates, not real time: about 60
    // calls pass between price reads, which is one second at 60 updates a second.
    if (_priceTimer < 1.0f)
        return;
    _priceTimer = 0;
    RefreshPrice();
}

bool MonthSignInPage::OnMobileNativeBackEvent() {
    Close();
    return true;
}

void MonthSignInPage::RefreshPrice() {
    auto *manager = signIn();
    if (!manager)
        return;
    const std::string p = LiveOpsPageServices::Current().GoodsPrice(manager->GetGoodsItemId());
    // An empty answer keeps the text already there, so the label is never blanked while the store
    // has no price.
    if (auto *t = price.get(); t && !p.empty())
        t->text = p;
}

void MonthSignInPage::Refresh() {
    // The mask is hidden first, so every early return below leaves the rows uncovered. It comes
    // back only for a period that exists and has not unlocked.
    show(view_mask, false);
    auto *period = shown();
    auto *manager = signIn();
    if (!period || !manager || period->HasUnlocked)
        return;
    show(view_mask, true);
    if (auto *t = tip_nextPage.get())
        t->text = GetText("SignIn_Tips_NextPage", "<color=#FF9B3B>" + std::to_string(manager->NeedWaitDayLock()) + "</color>");
}

void MonthSignInPage::RefreshMonthSignInItem() {
    auto *period = shown();
    if (!period)
        return;
    // Uses the same OrderId range and slot mapping as the spawning. Slots without a row are passed
    // over, so calling this before any row exists is harmless.
    for (auto &day : period->MonthSignInItemList)
        if (day.OrderId >= 1 && day.OrderId <= 7)
            if (auto *row = monthSignInItemArray[static_cast<std::size_t>(day.OrderId - 1)].get())
                row->Refresh(day);
}

// Sets the lock and the session text on the tabs. The lock is found by position, as the third
// child of a tab, and the text by its object name, so the order and names in the tab layout
// matter.
void MonthSignInPage::InitLock() {
    auto *bar = _rect_tab_root.get();
    auto *manager = signIn();
    if (!bar || !manager)
        return;
    auto part = [bar](int tab, int index) -> engine::GameObject * {
        if (tab >= bar->childCount() || bar->child(tab)->childCount() <= index)
            return nullptr;
        return &bar->child(tab)->child(index)->gameObject();
    };
    auto set = [&](int tab, bool locked) {
        if (auto *lock = part(tab, 2))
            lock->setActive(locked);
        for (int c = 0; tab < bar->childCount() && c < bar->child(tab)->childCount(); ++c)
            if (bar->child(tab)->child(c)->gameObject().name == "session_txt")
                bar->child(tab)->child(c)->gameObject().setActive(!locked);
    };
    // Tabs 1 to 3, counted from 0, are unlocked first, so that a lock from an earlier call does
    // not stay on a period that has opened since.
    for (int tab = 1; tab <= 3; ++tab)
        set(tab, false);
    // canShowPeriod() is used as the first locked index: 2 locks indexes 2 and 3, the third and
    // fourth tabs, and 4 locks none.
    for (int tab = manager->canShowPeriod(); tab <= 3; ++tab)
        set(tab, true);
}

// Takes a period number counted from 1, while the children of the tab bar count from 0, so period
// 2 highlights child 1.
void MonthSignInPage::SelectTab(int i) {
    auto *manager = signIn();
    auto *bar = _rect_tab_root.get();
    if (!manager || !bar)
        return;
    if (auto *s = ScrollView.get())
        s->setNormalizedPosition({1, 1});
    for (int tab = 0; tab < bar->childCount(); ++tab)
        for (int c = 0; c < bar->child(tab)->childCount(); ++c) {
            auto &o = bar->child(tab)->child(c)->gameObject();
            if (o.name == "choose")
                o.setActive(tab == i - 1);
            else if (o.name == "session_txt")
                if (auto *t = o.getComponent<engine::Text>())
                    t->color = tab == i - 1 ? SelectColor : UnSelectColor;
        }
    // Must come before the redraws below, which get their period from the manager through shown().
    manager->UpdateCurrentMonthSignPeriodModel(i);
    RefreshMonthSignInItem();
    Refresh();
    auto *period = shown();
    // The pass is offered only for a period that has opened and is not yet purchased.
    show(purchaseBtn, period && period->HasUnlocked && !manager->IsPurchasePeriod());
    RefreshPrice();
}

void MonthSignInPage::purchase() {
    click();
    openPreview();
}

void MonthSignInPage::Tips_LockedPage() {
    click();
    auto *manager = signIn();
    IHintToastView::Info info;
    // The hint names the number from canShowPeriod(), or 0 when there is no manager.
    info.Description = GetText("SignIn_Tips_LockedPage", std::to_string(manager ? manager->canShowPeriod() : 0));
    GameMessageManager::AddHintToast(info);
}

void MonthSignInPage::OpenInfoTipsPage() {
    click();
    GameMessageManager::OpenInfoTipsPage(GetText("General_Tips"), GetText("SignIn_Popup_Tips"));
}

void MonthSignInPage::Close() {
    click();
    if (auto *states = NxGame::GameApp::PageStates())
        states->ClosePage(static_cast<int>(UIPageId::MonthSignInPage), true);
}

void MonthSignInPage::describe(engine::data::Describe<MonthSignInPage> &d) {
    using T = MonthSignInPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("detail", &T::detail)
        .field("BtnClose", &T::BtnClose)
        .field("purchaseBtn", &T::purchaseBtn)
        .field("tab1", &T::tab1)
        .field("tab2", &T::tab2)
        .field("tab3", &T::tab3)
        .field("tab4", &T::tab4)
        .field("lock3", &T::lock3)
        .field("lock4", &T::lock4)
        .field("price", &T::price)
        .field("tip_nextPage", &T::tip_nextPage)
        .field("ScrollView", &T::ScrollView)
        .field("_rect_reward_root", &T::_rect_reward_root)
        .field("_rect_tab_root", &T::_rect_tab_root)
        .field("view_mask", &T::view_mask)
        .field("TransDiamond", &T::TransDiamond)
        .field("TransCash", &T::TransCash)
        .field("TransTenant", &T::TransTenant)
        .field("monthSignInItem", &T::monthSignInItem)
        .field("SelectColor", &T::SelectColor)
        .field("UnSelectColor", &T::UnSelectColor);
}

} // namespace AppLogic
