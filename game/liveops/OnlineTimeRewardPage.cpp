/*
 * Builds the ladder from the manager's model once, in OnCreate, and afterwards only repaints it.
 * The items and the page keep no reward state of their own: each repaint reads the shared model
 * again through online(). A tap on an item passes the cash limit prompt, claims through the
 * manager, then calls back into the page so that the bank and the drop line follow. Refresh also
 * runs on opening and on RefreshOnlineTimeRewardPageEvent while the page is enabled. The drop's
 * stars stand apart from Refresh and are set at creation and after an ad has paid out.
 */
#include "game/liveops/OnlineTimeRewardPage.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "engine/anim/scene/Shortcuts.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/scene/World.h"
#include "game/account/AccountManager.h"
#include "game/account/RewardUtility.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/liveops/LiveOpsPageServices.h"
#include "game/liveops/LiveOpsViewHelpers.h"
#include "game/liveops/MonthSignInManager.h"
#include "game/liveops/OnlineTimeRewardManager.h"
#include "game/liveops/RewardFaceViews.h"
#include "game/messages/GameMessageManager.h"
#include "game/ui/framework/UIPageId.h"

#include <algorithm>

namespace AppLogic {

using LiveOpsViews::click;
using LiveOpsViews::show;
using Nerith::Framework::UiUtility::GetText;

namespace {

// Asked afresh at each use instead of being kept, so callers test for null or rest on a check made
// just before.
OnlineTimeRewardManager *online() { return OnlineTimeRewardManager::Instance(); }

} // namespace

// ---- ladder item ----

const OnlineTimeRewardItemModel *OnlineTimeRewardItem::Model() const {
    // Row ids count from 1 in ladder order, so id 3 reads Items[2]. An item that Init has not yet
    // given a row still has id 0 and gets null, which makes Refresh and OnClick do nothing.
    auto *m = online();
    if (!m || !m->model || _id < 1 || static_cast<std::size_t>(_id) > m->model->Items.size())
        return nullptr;
    return &m->model->Items[static_cast<std::size_t>(_id - 1)];
}

// Sets what stays fixed for the row, such as icon and amount, plus a first look at its state. The
// Claimed mark is not touched here, so a Refresh has to follow; the page's OnCreate runs one after
// all items are built.
void OnlineTimeRewardItem::Init(const OnlineTimeRewardItemModel &model, bool isHide) {
    _id = model.Id;
    auto *signIn = MonthSignInManager::Instance();
    if (auto *t = reward_txt.get())
        t->text = signIn ? signIn->RewardCountText(model.RewardInfo) : std::string();
    if (auto *i = reward_icon.get())
        i->sprite = LiveOpsViews::FindSprite(signIn ? signIn->RewardIcon(model.RewardInfo) : std::string());
    // Both extras go off first, so a copy does not keep what the template happened to show.
    show(drop_star, false);
    show(pet_icon, false);
    LiveOpsViews::ShowRewardFace(model.RewardInfo.get(), reward_icon.get(), drop_star.get(), pet_icon.get());
    show(UnLockedState, model.State == OnlineTimeRewardState::Unlocked);
    // A bar leads on to the following item, and the last item has none.
    if (isHide)
        show(progress_root, false);
    if (auto *p = progress.get())
        p->setFillAmount(online() ? online()->GetProgress(model) : 0.f);
    if (auto *b = _btnreward_bg.get())
        b->onClick.addListener({this, &OnlineTimeRewardItem::OnClick});
}

void OnlineTimeRewardItem::Refresh() {
    const auto *m = Model();
    if (!m)
        return;
    const bool claimable = m->State == OnlineTimeRewardState::Unlocked;
    show(UnLockedState, claimable);
    // Model() returned a row, so the manager exists and online() needs no second test.
    if (auto *p = progress.get())
        p->setFillAmount(online()->GetProgress(*m));
    show(Claimed, m->State == OnlineTimeRewardState::Claimed);
    // Colour channels run from 0 to 1, so 152 / 255 is about 0.6. A claimable amount turns brown;
    // locked and claimed ones are black.
    if (auto *t = reward_txt.get())
        t->color = claimable ? engine::Color{152 / 255.f, 104 / 255.f, 0, 1} : engine::Color{0, 0, 0, 1};
}

// The claim itself sits in the callback handed to the cash limit prompt, which gets the cash value
// of this reward. A row without RewardInfo stops here because that value is read through the
// pointer.
void OnlineTimeRewardItem::OnClick() {
    click();
    const auto *m = Model();
    auto *account = AccountManager::Instance();
    if (!m || !account || !m->RewardInfo)
        return;
    // The callback holds a Ref and not a bare pointer, so an item destroyed before it runs is
    // noticed.
    engine::Ref<OnlineTimeRewardItem> self(this);
    account->TryPopCashLimitMessagePage(RewardUtility::GetRewardCashValue(*m->RewardInfo), [self] {
        auto *item = self.get();
        auto *manager = online();
        if (!item || !manager || !manager->model)
            return;
        // The row is looked up again by id. Keeping the earlier pointer would be wrong if the
        // model or its vector were rebuilt in between.
        auto &model = manager->model->Items[static_cast<std::size_t>(item->_id - 1)];
        if (!manager->TryClaimReard(model, &item->transform()))
            return;
        // The claim runs code outside this item, so the Ref is asked once more before the item is
        // touched.
        if (auto *again = self.get()) {
            again->Refresh();
            // In the page's ladder this is Refresh(true), which repaints all items, the bank and
            // the drop line.
            if (again->onClaimed)
                again->onClaimed();
        }
    });
}

// Lists the members that refer to scene objects. _id and onClaimed stay out because Init and the
// page set them at run time.
void OnlineTimeRewardItem::describe(engine::data::Describe<OnlineTimeRewardItem> &d) {
    using T = OnlineTimeRewardItem;
    d.base<engine::Behaviour>()
        .field("_btnreward_bg", &T::_btnreward_bg)
        .field("UnLockedState", &T::UnLockedState)
        .field("reward_icon", &T::reward_icon)
        .field("reward_txt", &T::reward_txt)
        .field("drop_star", &T::drop_star)
        .field("pet_icon", &T::pet_icon)
        .field("Claimed", &T::Claimed)
        .field("progress_root", &T::progress_root)
        .field("progress", &T::progress);
}

// ---- page ----

void OnlineTimeRewardPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = closeBtn.get())
        b->onClick.addListener({this, &OnlineTimeRewardPage::Close});
    auto *manager = online();
    auto *root = _rectRewardRoot.get();
    auto *tmpl = itemTemplate.get();
    // Without a manager, model, root or template the ladder stays empty, but the buttons below are
    // still wired.
    if (manager && manager->model && root && tmpl) {
        const auto &items = manager->model->Items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto *copy = engine::world().instantiate(tmpl->gameObject(), root);
            copy->name = "OnlineTimeRewardItem_" + std::to_string(items[i].Id);
            // Switched on explicitly, so the template itself may stay inactive.
            copy->setActive(true);
            if (auto *item = copy->getComponent<OnlineTimeRewardItem>()) {
                // The second argument is true for the last row only: with 6 rows, for i = 5.
                item->Init(items[i], i + 1 == items.size());
                engine::Ref<OnlineTimeRewardPage> self(this);
                item->onClaimed = [self] {
                    if (auto *page = self.get())
                        page->Refresh(true);
                };
            }
        }
    }
    // The ladder must exist by now, because Refresh finds the items as children of the reward
    // root.
    Refresh_PurchaseBtn();
    Refresh(false);
    // Writes the mark numbers and starts the bank's bar again; that tween replaces the one Refresh
    // has just begun.
    Init_PetProgressNum();
    if (auto *b = detailBtn.get())
        b->onClick.addListener({this, &OnlineTimeRewardPage::OnDetailClick});
    if (auto *price = commonBtnPurchaseIap.get())
        LiveOpsPageServices::Current().BindPurchaseButton(*price, OnlineTimeRewardManager::PetBank_IAPID, {}, true);
    // A lambda has no member pointer to be keyed by, so the page and a name form the key. The
    // manager is looked up at the click, not captured.
    if (auto *b = AdsBtnPurchaseIap2.get())
        b->onClick.addListener({engine::DelegateKey{this, "online.bank"}, [] {
                                    if (auto *m = online())
                                        m->PurchasePetBank();
                                }});
    if (auto *b = LuckyDorp.get())
        b->onClick.addListener({this, &OnlineTimeRewardPage::OnLuckyDropClick});
    if (auto *b = petLockedBtn.get())
        b->onClick.addListener({this, &OnlineTimeRewardPage::OnPetLockedClick});
    RefreshDropStarLevel();
}

// The handler captures this, so the subscription must not outlive the enabled page; onDisable
// drops it.
void OnlineTimeRewardPage::onEnable() {
    UIPage::onEnable();
    _refreshToken = Nerith::Framework::EventBus::Global().Subscribe<RefreshOnlineTimeRewardPageEvent>(
        [this](const RefreshOnlineTimeRewardPageEvent &) { Refresh(true); });
}

void OnlineTimeRewardPage::onDisable() {
    _refreshToken.Dispose();
    UIPage::onDisable();
}

// The bar still moves here, but with the short tween. Marking the rewards as viewed clears the
// manager's rewardNotView flag.
void OnlineTimeRewardPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    Refresh(false);
    if (auto *m = online())
        m->ViewOnlineRewardPage();
}

bool OnlineTimeRewardPage::OnMobileNativeBackEvent() {
    Close();
    return true;
}

// Safe to call without a manager or model, since each part tests for them itself. Children of the
// root that carry no OnlineTimeRewardItem are skipped.
void OnlineTimeRewardPage::Refresh(bool needAnim) {
    if (auto *root = _rectRewardRoot.get())
        for (int i = 0; i < root->childCount(); ++i)
            if (auto *item = root->child(i)->gameObject().getComponent<OnlineTimeRewardItem>())
                item->Refresh();
    Refresh_PetProgress(needAnim);
    Refresh_PurchaseBtn();
    RefreshSelf();
}

// Before the purchase the buy button shows, afterwards petPurchaseBtn takes its place. The lock is
// handled last because it overrides the first choice: a locked bank hides the buy button even when
// nothing was bought.
void OnlineTimeRewardPage::Refresh_PurchaseBtn() {
    auto *m = online();
    if (!m || !m->model)
        return;
    const bool bought = m->model->IsPurchasePet;
    show(AdsBtnPurchaseIap2, !bought);
    show(petPurchaseBtn, bought);
    const bool locked = !m->isPetBankUnlocked();
    show(petLockedBtn, locked);
    if (locked)
        show(AdsBtnPurchaseIap2, false);
}

// Pairs mark i with petDiamondList[i]. With 6 marks and 4 amounts, marks 4 and 5 are switched off;
// amounts beyond the last mark are not shown. The text to fill is found by its child name "num".
void OnlineTimeRewardPage::Init_PetProgressNum() {
    auto *m = online();
    auto *marks = _rect_pet_progress_num.get();
    if (!m || !marks)
        return;
    const int count = static_cast<int>(m->petDiamondList.size());
    for (int i = 0; i < marks->childCount(); ++i) {
        auto *mark = marks->child(i);
        mark->gameObject().setActive(i < count);
        if (i >= count)
            continue;
        for (int c = 0; c < mark->childCount(); ++c)
            if (mark->child(c)->gameObject().name == "num")
                if (auto *t = mark->child(c)->gameObject().getComponent<engine::Text>())
                    t->text = std::to_string(m->petDiamondList[static_cast<std::size_t>(i)]);
    }
    Refresh_PetProgress(false);
}

// Interpolates between the two marks around the saved amount. With marks at x 100 and 200, index 0
// and progress 0.5 the width is 100 + 0.5 * 100 = 150. An index of -1 makes markX return 0, so the
// bar then grows from 0 towards the first mark. An empty bank has no width at all.
float OnlineTimeRewardPage::PetProgressWidth() const {
    auto *m = online();
    auto *marks = _rect_pet_progress_num.get();
    if (!m || !m->model || !marks || m->model->PetSaveDiamond < 1)
        return 0;
    auto markX = [marks](int i) -> float {
        if (i < 0 || i >= marks->childCount())
            return 0;
        auto *rect = dynamic_cast<engine::RectTransform *>(marks->child(i));
        return rect ? rect->anchoredPosition.x : 0;
    };
    const int at = m->CalPetProgressIndex();
    const float from = markX(at);
    // Past the last mark there is no next one: the bar stops at the last mark.
    const float span = at + 1 < static_cast<int>(m->petDiamondList.size()) ? markX(at + 1) - from : 0;
    return std::max(0.f, from + m->CalPetProgress() * span);
}

void OnlineTimeRewardPage::Refresh_PetProgress(bool needAnim) {
    auto *bar = pet_progress.get();
    if (!bar)
        return;
    // Two running tweens would both write the bar's size, so the old one ends first. The new one
    // starts from wherever the bar stands.
    if (_barTween.isActive())
        _barTween.kill();
    // Only the width changes; the height is passed through as it is.
    _barTween = engine::tw::sizeDelta(*bar, {PetProgressWidth(), bar->sizeDelta.y}, needAnim ? 0.3f : 0.1f);
}

// Writes the times as they are at the call, without counting them down. Despite the names,
// refresh_time shows the wait for the next reward and next_time the wait for the new day.
void OnlineTimeRewardPage::RefreshSelf() {
    auto *m = online();
    if (!m || !m->model)
        return;
    const auto &model = *m->model;
    if (auto *t = refresh_time.get())
        t->text = FormatUtility::FormatTimeLocalize(m->NextItemSecond(), "0");
    if (auto *t = next_time.get())
        t->text = GetText("Online_Reward_Text_Refresh",
                          FormatUtility::FormatTimeLocalize(Nerith::Framework::AppTimeUtil::GetSecondsToNextDay(), "0"));
    if (auto *t = pet_save_diamond.get())
        t->text = std::to_string(model.PetSaveDiamond);
    // Off before the early returns, so only the claimable case below leaves it lit.
    show(glow, false);
    if (model.DropItems.empty())
        return;
    // The count of claimed drops is also the index of the next one. With 2 drops, a count of 1
    // picks DropItems[1]; a count of 2 would run past the end, so the last drop stands in.
    const bool allClaimed = model.ClaimedRewardDropCount >= static_cast<std::int32_t>(model.DropItems.size());
    const auto &drop = allClaimed ? model.DropItems.back()
                                  : model.DropItems[static_cast<std::size_t>(model.ClaimedRewardDropCount)];
    auto *t = Next_Luckydrop.get();
    if (!t)
        return;
    // Too few claims: with 2 of 3 needed the text gets ":2/3".
    if (model.ClaimedRewardCount < drop.NeedClaimedRewardCount) {
        t->text = GetText("Online_Reward_Iaa_Condition", ":" + std::to_string(model.ClaimedRewardCount) + "/" +
                                                             std::to_string(drop.NeedClaimedRewardCount));
        return;
    }
    t->text = GetText("Online_Reward_Claim");
    show(glow, true);
    // Comes after the claim text on purpose: with every drop taken, the last drop's condition is
    // normally met too, and this replaces its text and glow.
    if (allClaimed) {
        t->text = GetText("Online_Reward_Iaa_Exhausted");
        show(glow, false);
    }
}

// Shows the stars of the next unclaimed drop. Once all are claimed there is no next one, and the
// stars stay as they were.
void OnlineTimeRewardPage::RefreshDropStarLevel() {
    auto *m = online();
    if (!m || !m->model)
        return;
    const auto &model = *m->model;
    if (model.ClaimedRewardDropCount >= static_cast<std::int32_t>(model.DropItems.size()))
        return;
    const auto &drop = model.DropItems[static_cast<std::size_t>(model.ClaimedRewardDropCount)];
    // Only a reward whose item is a GameItemLuckDrop has a star level; a missing reward or another
    // item type gives null and is logged.
    const auto *box = drop.RewardInfo
                          ? dynamic_cast<const cfg::Hearthold::GameItemLuckDrop *>(drop.RewardInfo->GameItemReward.get())
                          : nullptr;
    // The type counts from 0 and the stars from 1, so type 0 shows one star.
    if (box)
        ShowDropStarCount(static_cast<int>(box->LuckDropType) + 1);
    else
        engine::logInfo("luckDrop is null,配置错误");
}

void OnlineTimeRewardPage::ShowDropStarCount(int StarCount) {
    LiveOpsViews::ShowFirstChildren(_rectStarRoot.get(), StarCount);
}

// TryClaimLuckyDropReward is const and only decides whether the ad may start. The drop is given in
// the ad's callback.
void OnlineTimeRewardPage::OnLuckyDropClick() {
    click();
    auto *m = online();
    if (!m || !m->TryClaimLuckyDropReward())
        return;
    engine::Ref<OnlineTimeRewardPage> self(this);
    LiveOpsPageServices::Current().TryCallAd(cfg::Hearthold::AdEventId::OnlineTimeLuckyDrop, [self] {
        // Given through the manager, so the reward does not depend on the page still being open;
        // only the stars do.
        if (auto *manager = online())
            manager->GiveLuckyDropReward();
        if (auto *page = self.get())
            page->RefreshDropStarLevel();
    });
}

// Tells the player how many claims the bank needs; without a manager the number is 0.
void OnlineTimeRewardPage::OnPetLockedClick() {
    click();
    IHintToastView::Info info;
    const auto *m = online();
    info.Description = GetText("Online_Reward_Tips_IAP", std::to_string(m ? m->PetBankUnlockCount() : 0));
    GameMessageManager::AddHintToast(info);
}

void OnlineTimeRewardPage::OnDetailClick() {
    click();
    GameMessageManager::OpenInfoTipsPage(GetText("General_Tips"), GetText("Online_Reward_Tips_Desc"));
}

// Shared by the close button and the native back event. Without page states nothing closes.
void OnlineTimeRewardPage::Close() {
    click();
    if (auto *states = NxGame::GameApp::PageStates())
        states->ClosePage(static_cast<int>(Nerith::LightWeightUI::UIPageId::OnlineTimeRewardPage), true);
}

// The subscription token and the bar's tween are left out, as they belong to the running page.
void OnlineTimeRewardPage::describe(engine::data::Describe<OnlineTimeRewardPage> &d) {
    using T = OnlineTimeRewardPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("closeBtn", &T::closeBtn)
        .field("detailBtn", &T::detailBtn)
        .field("AdsBtnPurchaseIap2", &T::AdsBtnPurchaseIap2)
        .field("commonBtnPurchaseIap", &T::commonBtnPurchaseIap)
        .field("petLockedBtn", &T::petLockedBtn)
        .field("petPurchaseBtn", &T::petPurchaseBtn)
        .field("LuckyDorp", &T::LuckyDorp)
        .field("pet_save_diamond", &T::pet_save_diamond)
        .field("next_time", &T::next_time)
        .field("Next_Luckydrop", &T::Next_Luckydrop)
        .field("refresh_time", &T::refresh_time)
        .field("pet_progress", &T::pet_progress)
        .field("_rect_pet_progress_num", &T::_rect_pet_progress_num)
        .field("_rectRewardRoot", &T::_rectRewardRoot)
        .field("_rectStarRoot", &T::_rectStarRoot)
        .field("glow", &T::glow)
        .field("itemTemplate", &T::itemTemplate);
}

} // namespace AppLogic
