/*
 * Shows what the pass contains as a list of reward entries and starts its purchase. Before each
 * opening the page rebuilds the list from the manager, with currency totals first and game items
 * after them. An entry remembers which kind it was given, so that a tap can open the matching
 * detail. The price button closes the page and then starts the purchase, whose callback shows a
 * hint and asks for the page to be closed again.
 */
#include "game/liveops/MonthSignInRewardPreviewPage.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemTenant.h"
#include "engine/data/Describe.h"
#include "engine/scene/World.h"
#include "engine/ui/Layout.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/liveops/LiveOpsPageServices.h"
#include "game/liveops/LiveOpsViewHelpers.h"
#include "game/liveops/MonthSignInManager.h"
#include "game/liveops/RewardFaceViews.h"
#include "game/messages/GameMessageManager.h"
#include "game/ui/framework/UIPageId.h"
#include "game/ui/widgets/ShopItemType.h"

namespace AppLogic {

using LiveOpsViews::click;
using LiveOpsViews::show;
using Nerith::LightWeightUI::UIPageId;

namespace {
MonthSignInManager *previewManager() { return MonthSignInManager::Instance(); }
}

// ---- entry ----

void MonthSignInRewardShowItem::awake() {
    show(special_bg, false);
    if (auto *b = _btn.get())
        b->onClick.addListener({this, &MonthSignInRewardShowItem::OnClick});
}

// Fills the entry as a currency total. It sets gameCurrencyNum and clears _reward, while the other
// overload does the reverse, so OnClick never sees data left from the other kind.
void MonthSignInRewardShowItem::SetData(const cfg::Hearthold::GameCurrencyNum &reward) {
    show(TenantIconRoot, false);
    show(Pet_Icon, false);
    show(drop_star, false);
    _isCurrency = true;
    gameCurrencyNum = reward;
    _reward.reset();
    if (auto *i = rewardIcon.get())
        i->sprite = LiveOpsViews::FindSprite(MonthSignInManager::GetMonthSignCurrencyIcon(reward.Type));
    // The cast gives a plain whole number with no decimals, unlike the money format used for game
    // items.
    if (auto *t = num.get())
        t->text = std::to_string(static_cast<long long>(reward.Num));
}

void MonthSignInRewardShowItem::SetData(const IAPGameItemReward &reward) {
    auto *manager = previewManager();
    const auto *model = reward.RewardModel;
    // Without a manager or a reward model the entry returns before any widget or field is changed.
    if (!manager || !model)
        return;
    // Null for every reward that is not a tenant, including a null one. The result decides between
    // the tenant block and the common icon with its count.
    const auto *tenant = dynamic_cast<const cfg::Hearthold::GameItemTenant *>(model->Reward());
    show(TenantIconRoot, tenant != nullptr);
    show(Pet_Icon, false);
    show(drop_star, false);
    show(num, true);
    LiveOpsViews::ShowRewardFace(model->CommonRewardInfo.get(), rewardIcon.get(), drop_star.get(), Pet_Icon.get());
    show(special_bg, tenant != nullptr);
    const std::string icon = manager->GetMonthSignInRewardIcon(*model);
    if (tenant) {
        // This has to follow ShowRewardFace and the show(num, true) above, as it hides the common
        // icon and count again in favour of the tenant's icon and name.
        show(rewardIcon, false);
        show(num, false);
        if (auto *t = tenant_name.get())
            t->text = LiveOpsPageServices::Current().TenantName(tenant->TenantId);
        if (auto *i = TenantIcon.get())
            i->sprite = LiveOpsViews::FindSprite(icon);
    }
    _isCurrency = false;
    _reward = model->CommonRewardInfo;
    gameCurrencyNum.reset();
    // For a tenant this and the count below are still written, but to widgets hidden above. For
    // other rewards this sprite replaces whatever ShowRewardFace had set.
    if (auto *i = rewardIcon.get())
        i->sprite = LiveOpsViews::FindSprite(icon);
    // A pet takes its count text from the manager; anything else shows the entry's own Num in
    // money format.
    if (auto *t = num.get())
        t->text = dynamic_cast<const cfg::Hearthold::GameItemPet *>(model->Reward())
                      ? manager->GetMonthSignInCountText(*model)
                      : FormatUtility::FormatMoney(reward.Num);
}

void MonthSignInRewardShowItem::OnClick() {
    click();
    // Passes both possible sources, one of them empty: a currency entry gives a null game item and
    // a filled gameCurrencyNum, a game item entry the reverse.
    GameMessageManager::OnClickItemDetail(&transform(), _isCurrency ? ShopItemType::Currency : ShopItemType::GameItem,
                                          _reward ? _reward->GameItemReward.get() : nullptr, gameCurrencyNum);
}

void MonthSignInRewardShowItem::describe(engine::data::Describe<MonthSignInRewardShowItem> &d) {
    using T = MonthSignInRewardShowItem;
    d.base<engine::Behaviour>()
        .field("_btn", &T::_btn)
        .field("rewardIcon", &T::rewardIcon)
        .field("num", &T::num)
        .field("TenantIconRoot", &T::TenantIconRoot)
        .field("special_bg", &T::special_bg)
        .field("TenantIcon", &T::TenantIcon)
        .field("tenant_name", &T::tenant_name)
        .field("drop_star", &T::drop_star)
        .field("Pet_Icon", &T::Pet_Icon);
}

// ---- page ----

void MonthSignInRewardPreviewPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = _btnClose_bg.get())
        b->onClick.addListener({this, &MonthSignInRewardPreviewPage::Close});
    if (auto *b = closeBtn.get())
        b->onClick.addListener({this, &MonthSignInRewardPreviewPage::Close});
}

void MonthSignInRewardPreviewPage::onEnable() {
    UIPage::onEnable();
    auto *manager = previewManager();
    auto *price = commonBtnPurchaseIap.get();
    if (!manager || !price)
        return;
    // A buy the price button refuses (its own checks) starts nothing: the purchase runs only from its action.
    engine::Ref<MonthSignInRewardPreviewPage> self(this);
    // Bound again on each enable, so the button gets the goods id the manager returns at that
    // moment. The action holds a handle and does nothing if the page is gone. It closes the
    // preview first, then starts the purchase.
    LiveOpsPageServices::Current().BindPurchaseButton(*price, manager->GetGoodsItemId(), [self] {
        if (auto *page = self.get()) {
            page->Close();
            page->purchase();
        }
    }, true);
}

void MonthSignInRewardPreviewPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    InitData();
}

bool MonthSignInRewardPreviewPage::OnMobileNativeBackEvent() {
    Close();
    return true;
}

void MonthSignInRewardPreviewPage::InitData() {
    auto *root = _rectRewardShow_root.get();
    auto *tmpl = entryTemplate.get();
    auto *manager = previewManager();
    if (!root || !tmpl || !manager)
        return;
    // Runs from the last child down, because destroying at once shifts the later children. With
    // the template, A and B under the root, it removes B, then A, and keeps the template for the
    // copies below.
    for (int i = root->childCount() - 1; i >= 0; --i)
        if (root->child(i) != &tmpl->transform())
            engine::world().destroyImmediate(&root->child(i)->gameObject());
    auto make = [&]() -> MonthSignInRewardShowItem * {
        auto *copy = engine::world().instantiate(tmpl->gameObject(), root);
        // The count is taken after the copy was added, so with only the template under the root
        // the first entry gets the suffix 1.
        copy->name = "MonthSignInRewardShowItem_" + std::to_string(root->childCount() - 1);
        copy->setActive(true);
        return copy->getComponent<MonthSignInRewardShowItem>();
    };
    // Entries appear in the order they are made, so the currency totals come before the game
    // items. A copy without the entry component is left unfilled.
    for (const auto &total : manager->GetMonthSignInCurrencyRewardsData())
        if (auto *e = make())
            e->SetData(total);
    for (const auto &entry : manager->GetCurrMonthSignInGameItemRewardsData())
        if (auto *e = make())
            e->SetData(entry);
}

void MonthSignInRewardPreviewPage::purchase() {
    auto *manager = previewManager();
    if (!manager)
        return;
    // The callback captures nothing from the page, so it can still run after the button's action
    // has closed it. Its own ClosePage call plays no click sound, as no tap leads to it directly.
    manager->StartPurchasePremiumBattlePass([] {
        IHintToastView::Info info;
        info.DescriptionIdt = "Season_Pass_Iap_Desc";
        GameMessageManager::AddHintToast(info);
        if (auto *states = NxGame::GameApp::PageStates())
            states->ClosePage(static_cast<int>(UIPageId::MonthSignInRewardPreviewPage), true);
    });
}

void MonthSignInRewardPreviewPage::Close() {
    click();
    if (auto *states = NxGame::GameApp::PageStates())
        states->ClosePage(static_cast<int>(UIPageId::MonthSignInRewardPreviewPage), true);
}

void MonthSignInRewardPreviewPage::describe(engine::data::Describe<MonthSignInRewardPreviewPage> &d) {
    using T = MonthSignInRewardPreviewPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose_bg", &T::_btnClose_bg)
        .field("closeBtn", &T::closeBtn)
        .field("main_bg", &T::main_bg)
        .field("_rectRewardShow_root", &T::_rectRewardShow_root)
        .field("commonBtnPurchaseIap", &T::commonBtnPurchaseIap)
        .field("entryTemplate", &T::entryTemplate);
}

} // namespace AppLogic
