/*
 * Shows the challenge as a page with one cell per goal, a countdown and a slot for a shop pack.
 * OnOpenBefore clones a template for each of the manager's models and hands the cell its goal id;
 * from then on the cell looks its model up by that id whenever it draws or is clicked. Claims go
 * to the manager's TryClaimReward, which may publish a state change, and that event closes the
 * page. The close button, the back event and the one-second check in update close it through the
 * same OnBtnCloseClick.
 */
#include "game/liveops/FirstDayChallengePage.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "game/liveops/LiveOpsViewHelpers.h"
#include "engine/scene/World.h"
#include "game/account/AccountManager.h"
#include "game/account/RewardUtility.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/liveops/FirstDayChallengeManager.h"
#include "game/liveops/LiveOpsEvents.h"
#include "game/liveops/LiveOpsPageServices.h"
#include "game/ui/framework/UIPageId.h"
#include "game/ui/widgets/CommonRewardCell.h"

#include <string>

namespace AppLogic {

using LiveOpsViews::click;
using LiveOpsViews::show;

namespace {

using Nerith::LightWeightUI::UIPageId;

// Without an account manager the player counts as not having bought no-ads, so the offer shows.
bool noAds() {
    auto *account = AccountManager::Instance();
    return account && account->IsNoAds();
}

} // namespace

// ---- cells ----

const FirstDayChallengeModel *FirstDayChallengeCellBase::Model() const {
    // The model is looked up each time instead of kept, because the manager throws its models away
    // when a new round starts. Null means there is no manager or the goal is not part of the
    // current round.
    auto *challenge = FirstDayChallengeManager::Instance();
    if (!challenge)
        return nullptr;
    for (const auto *m : challenge->GetAllModels())
        if (m->Id == _goalId)
            return m;
    return nullptr;
}

void FirstDayChallengeCellBase::awake() {
    if (auto *b = _btnClaim.get())
        b->onClick.addListener({this, &FirstDayChallengeCellBase::OnBtnClaimClick});
}

void FirstDayChallengeCellBase::SetData(const FirstDayChallengeModel &model) {
    // The id has to be set before Refresh, which finds the model through it.
    _goalId = model.Id;
    Refresh();
}

std::string FirstDayChallengeCellBase::Description() const {
    const auto *m = Model();
    return Nerith::Framework::UiUtility::GetText(
        "IAAchallenge_Task_Name", "<color=#079852> " + std::to_string(m ? m->ReqAdCount : 0) + " </color>");
}

void FirstDayChallengeCellBase::ShowState() {
    const auto *m = Model();
    // All three state objects are hidden first, so exactly one shows after the switch and none
    // when the goal has no model.
    show(_objProcess, false);
    show(_btnClaim, false);
    show(_objClaimed, false);
    if (!m)
        return;
    if (auto *t = _textDesc.get())
        t->text = Description();
    // Shows the first reward only, or hands the cell null when the goal has none. The final cell
    // lists every reward through Fill.
    if (auto *r = _rewardCell.get())
        r->SetData(m->Reward.empty() ? nullptr : m->Reward.front());
    switch (m->RewardState) {
    case ChallengeRewardState::Claimed: show(_objClaimed, true); break;
    case ChallengeRewardState::Unlock: show(_btnClaim, true); break;
    case ChallengeRewardState::Lock: {
        show(_objProcess, true);
        auto *challenge = FirstDayChallengeManager::Instance();
        // Reads as watched/required, such as 1/3 with the first number in red.
        if (auto *t = _textClaimProcess.get())
            t->text = "<color=#E42424>" + std::to_string(challenge ? challenge->WatchedAdCount : 0) + "</color>/" +
                      std::to_string(m->ReqAdCount);
        break;
    }
    }
}

// Sums the cash worth of the rewards and passes it to the account's cash limit message; the claim
// itself waits in the callback.
void FirstDayChallengeCellBase::OnBtnClaimClick() {
    click();
    const auto *m = Model();
    auto *account = AccountManager::Instance();
    if (!m || !account)
        return;
    std::int64_t cash = 0;
    for (const auto &r : m->Reward)
        if (r)
            cash += RewardUtility::GetRewardCashValue(*r);
    // The callback gets the id by value and the cell through a Ref, because the page may be closed
    // and the cell destroyed before it runs.
    const std::int32_t id = m->Id;
    engine::Ref<FirstDayChallengeCellBase> self(this);
    account->TryPopCashLimitMessagePage(cash, [self, id] {
        auto *cell = self.get();
        auto *challenge = FirstDayChallengeManager::Instance();
        if (cell && challenge && challenge->TryClaimReward(id, cell->_btnClaim.get() ? &cell->_btnClaim->transform() : nullptr))
            if (auto *again = self.get())
                again->Refresh();
    });
}

void FirstDayChallengeCellBase::describe(engine::data::Describe<FirstDayChallengeCellBase> &d) {
    using T = FirstDayChallengeCellBase;
    d.base<engine::Behaviour>()
        .field("_textDesc", &T::_textDesc)
        .field("_textClaimProcess", &T::_textClaimProcess)
        .field("_objProcess", &T::_objProcess)
        .field("_objClaimed", &T::_objClaimed)
        .field("_rewardCell", &T::_rewardCell)
        .field("_btnClaim", &T::_btnClaim);
}

void FirstDayChallengeCell::Refresh() {
    show(_objBgFinish, false);
    show(_textDescFinish, false);
    // ShowState sets the parts shared by both kinds of cell; the finished look is laid over it
    // afterwards.
    ShowState();
    const auto *m = Model();
    // A claimed goal reads its description once, in its finished form.
    const bool claimed = m && m->RewardState == ChallengeRewardState::Claimed;
    show(_textDesc, !claimed);
    if (claimed) {
        show(_objBgFinish, true);
        show(_textDescFinish, true);
        if (auto *t = _textDescFinish.get())
            t->text = Description();
    }
}

void FirstDayChallengeCell::describe(engine::data::Describe<FirstDayChallengeCell> &d) {
    // The base description brings in the shared fields, so only the two extra ones are added here.
    d.base<FirstDayChallengeCellBase>()
        .field("_textDescFinish", &FirstDayChallengeCell::_textDescFinish)
        .field("_objBgFinish", &FirstDayChallengeCell::_objBgFinish);
}

// Needs the goal id from SetData first. It makes one reward view per reward and is not part of
// Refresh, so a refresh after a claim does not rebuild the views.
void FirstDayChallengeFinalCell::Fill() {
    auto *root = _transRewardCellRoot.get();
    auto *tmpl = _rewardCell.get();
    const auto *m = Model();
    if (!root || !tmpl || !m)
        return;
    // Walks backwards because destroying a child moves the later ones down an index. The template
    // is spared, since the copies below are made from it.
    for (int i = root->childCount() - 1; i >= 0; --i)
        if (root->child(i) != &tmpl->transform())
            engine::world().destroyImmediate(&root->child(i)->gameObject());
    for (const auto &reward : m->Reward) {
        auto *copy = engine::world().instantiate(tmpl->gameObject(), root);
        // The copy is switched on explicitly, in case the template is kept inactive.
        copy->setActive(true);
        if (auto *view = copy->getComponent<CommonRewardCell>())
            view->SetData(reward);
    }
}

void FirstDayChallengeFinalCell::Refresh() { ShowState(); }

void FirstDayChallengeFinalCell::describe(engine::data::Describe<FirstDayChallengeFinalCell> &d) {
    d.base<FirstDayChallengeCellBase>().field("_transRewardCellRoot", &FirstDayChallengeFinalCell::_transRewardCellRoot);
}

// ---- page ----

void FirstDayChallengePage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = _btnClose.get())
        b->onClick.addListener({this, &FirstDayChallengePage::OnBtnCloseClick});
    // A player with no-ads gets no pack placed in the slot, which OnOpenBefore also keeps hidden.
    if (noAds())
        return;
    if (auto *slot = _packSlot.get())
        LiveOpsPageServices::Current().PlaceDisplayPack(ShopPackId, *slot);
}

void FirstDayChallengePage::onEnable() {
    UIPage::onEnable();
    // A new round, the end of a period or the claim of its last goal arrives as this event, and
    // the goals on show may then be out of date.
    _stateToken = Nerith::Framework::EventBus::Global().Subscribe<FirstDayChallengeStateChangeEvent>(
        [this](const FirstDayChallengeStateChangeEvent &) { OnBtnCloseClick(); });
    // Buying no-ads while the page is open hides the pack offer.
    _purchaseToken = LiveOpsPageServices::Current().OnPurchaseSuccess([this] { show(_packSlot, !noAds()); });
}

void FirstDayChallengePage::onDisable() {
    // The handlers hold this page's pointer, so both subscriptions end as soon as the page is
    // disabled.
    _stateToken.Dispose();
    _purchaseToken.Dispose();
    UIPage::onDisable();
}

void FirstDayChallengePage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // The cells of the last opening are destroyed and built anew, since the round and its goals
    // may have changed in between. A cell already gone reads as null and is skipped.
    for (auto it = _normalCellList.rbegin(); it != _normalCellList.rend(); ++it)
        if (auto *c = it->get())
            engine::world().destroyImmediate(&c->gameObject());
    for (auto it = _finalCellList.rbegin(); it != _finalCellList.rend(); ++it)
        if (auto *c = it->get())
            engine::world().destroyImmediate(&c->gameObject());
    _normalCellList.clear();
    _finalCellList.clear();
    auto *challenge = FirstDayChallengeManager::Instance();
    auto *root = _transCellRoot.get();
    if (challenge && root)
        for (const auto *m : challenge->GetAllModels()) {
            // One reward uses the normal cell; several, or none, use the final cell.
            const bool normal = m->Reward.size() == 1;
            engine::Behaviour *tmpl = normal ? static_cast<engine::Behaviour *>(_normalCellTemplate.get())
                                             : static_cast<engine::Behaviour *>(_finalCellTemplate.get());
            if (!tmpl)
                continue;
            auto *copy = engine::world().instantiate(tmpl->gameObject(), root);
            copy->name = (normal ? "FirstDayChallengeCell_" : "FirstDayChallengeFinalCell_") + std::to_string(m->Id);
            copy->setActive(true);
            if (normal) {
                auto *cell = copy->getComponent<FirstDayChallengeCell>();
                _normalCellList.emplace_back(cell);
                cell->SetData(*m);
            } else {
                auto *cell = copy->getComponent<FirstDayChallengeFinalCell>();
                _finalCellList.emplace_back(cell);
                cell->SetData(*m);
                // Comes after SetData, because Fill looks the goal up by the id set there.
                cell->Fill();
            }
        }
    if (challenge)
        challenge->ViewPage();
    show(_packSlot, !noAds());
    Refresh();
}

void FirstDayChallengePage::showTime() {
    auto *challenge = FirstDayChallengeManager::Instance();
    // With no manager the countdown shows a time of zero.
    if (auto *t = _textTime.get())
        t->text = FormatUtility::FormatTimeLocalize(challenge ? challenge->GetTimeLeft() : 0, "0");
}

void FirstDayChallengePage::Refresh() {
    showTime();
    for (auto &c : _normalCellList)
        if (auto *cell = c.get())
            cell->Refresh();
    for (auto &c : _finalCellList)
        if (auto *cell = c.get())
            cell->Refresh();
}

void FirstDayChallengePage::update() {
    // Adds up frame times so that the text and the open check run about once a second, not every
    // frame.
    _updateTimer += engine::time().deltaTime;
    if (_updateTimer < 1.0f)
        return;
    _updateTimer = 0;
    showTime();
    // A period that ended while the page was open closes it.
    if (auto *challenge = FirstDayChallengeManager::Instance(); challenge && !challenge->IsOpen())
        OnBtnCloseClick();
}

bool FirstDayChallengePage::OnMobileNativeBackEvent() {
    OnBtnCloseClick();
    return false;
}

void FirstDayChallengePage::OnBtnCloseClick() {
    // Runs for automatic closes too, not only for a press of the button.
    click();
    // The page asks the page state machine to close it rather than destroying itself; without one
    // the call does nothing more.
    if (auto *states = NxGame::GameApp::PageStates())
        states->ClosePage(static_cast<int>(UIPageId::FirstDayChallengePage), true);
}

void FirstDayChallengePage::describe(engine::data::Describe<FirstDayChallengePage> &d) {
    using T = FirstDayChallengePage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("ShopPackId", &T::ShopPackId)
        .field("_packSlot", &T::_packSlot)
        .field("_transCellRoot", &T::_transCellRoot)
        .field("_textTime", &T::_textTime)
        .field("_btnClose", &T::_btnClose)
        .field("_normalCellTemplate", &T::_normalCellTemplate)
        .field("_finalCellTemplate", &T::_finalCellTemplate);
}

} // namespace AppLogic
