/*
 * Runs the state of a three-day pack: bought or not, the current sign-in day and the set of
 * claimed row ids. GetSignInRewardState derives a row's state from these three, and each model
 * keeps a copy, so a change to them must be followed by UpdateModel before the models are read.
 * Init builds the models, UnlockPurchaseReward opens day 1, ResetOnDayPass opens later days and
 * TryClaimReward records and pays one row. The changes made in play run inside record
 * transactions, and the permanent hint is set again after them.
 */
#include "game/liveops/ThreeDaySignIn.h"
#include "game/framework/events/EventBus.h"

#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/ThreeDaySignInInfo.h"
#include "engine/core/Log.h"
#include "game/account/AccountEvents.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/RewardUtility.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/GameUIHintManager.h"
#include "game/platform/AnalyticsManager.h"

namespace AppLogic {

using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;

ThreeDaySignInModel::ThreeDaySignInModel(const ThreeDaySignInManagerBase &pack,
                                         const cfg::Hearthold::ThreeDaySignInInfo &info)
    : Id(info.Id), Day(info.Day), Info(&info), pack_(pack) {
    UpdateModel();
}

void ThreeDaySignInModel::UpdateModel() {
    RewardState = pack_.GetSignInRewardState(Id, Day);
}

ThreeDaySignInManagerBase::ThreeDaySignInManagerBase(PackDefinition pack) : pack_(std::move(pack)) {
    SetSources({});
}

const std::vector<const cfg::Hearthold::ThreeDaySignInInfo *> &ThreeDaySignInManagerBase::rows() const {
    // The table is read on first use, not in the constructor, and the row pointers are then kept,
    // so the config rows have to outlive this manager.
    if (!rowsRead_) {
        rows_ = pack_.Rows();
        rowsRead_ = true;
    }
    return rows_;
}
ThreeDaySignInManagerBase::~ThreeDaySignInManagerBase() {
    // The handler captures this, so the subscription must not outlive the manager.
    _globalPlayerLevelChangeEventToken.Dispose();
}

// Replaces the whole set: an entry left empty gets the game's own service, not the one set before.
// The constructor passes an empty set, so the entries can be called without a null check.
void ThreeDaySignInManagerBase::SetSources(Sources sources) {
    sources_ = std::move(sources);
    if (!sources_.GoodsUnlocked)
        sources_.GoodsUnlocked = [](int goodsId) {
            auto *goods = GoodsItemManager::Instance();
            return goods && goods->FindModel(goodsId) &&
                   goods->GetGoodsItemLockPhase(goodsId) == GoodsItemLockPhase::Unlocked;
        };
    if (!sources_.StartPurchaseGoodsItem)
        sources_.StartPurchaseGoodsItem = [](int goodsId, std::function<void()> onSuccess,
                                             const std::string &showType) {
            auto *goods = GoodsItemManager::Instance();
            return goods && goods->StartPurchaseGoodsItem(goodsId, false, std::move(onSuccess), showType);
        };
    if (!sources_.SetPermanentStateHint)
        sources_.SetPermanentStateHint = [](int hintId, bool on) {
            if (auto *hints = GameUIHintManager::Instance())
                hints->SetPermanentStateHint(hintId, on);
        };
    if (!sources_.NowSecond)
        sources_.NowSecond = [] { return Nerith::Framework::AppTimeUtil::GetNowSecond(); };
}

void ThreeDaySignInManagerBase::setHint(bool on) const {
    sources_.SetPermanentStateHint(pack_.HintId, on);
}
int ThreeDaySignInManagerBase::PremiumGoodsId() const {
    return pack_.GoodsId();
}

void ThreeDaySignInManagerBase::Init() {
    BuildSignInModel();
    // Dropping the old token first keeps a second Init from subscribing twice. A pack that is
    // already unlocked gets no subscription and publishes no unlock event.
    _globalPlayerLevelChangeEventToken.Dispose();
    if (!CheckNoviceThreeDaySignInPackageIsUnlocked())
        _globalPlayerLevelChangeEventToken =
            Nerith::Framework::EventBus::Global().Subscribe<GlobalPlayerLevelChangeEvent>([this](auto &) {
                if (!CheckNoviceThreeDaySignInPackageIsUnlocked())
                    return;
                pack_.PublishUnlock();
                _globalPlayerLevelChangeEventToken.Dispose();
            });
    setHint(true);
}

bool ThreeDaySignInManagerBase::CheckNoviceThreeDaySignInPackageIsUnlocked() const {
    return sources_.GoodsUnlocked(PremiumGoodsId());
}

void ThreeDaySignInManagerBase::StartPurchaseWithShowType(std::function<void()> onPurchaseSuccess,
                                                          const std::string &showType) {
    if (_isPurchased)
        return;
    // The callback only passes success on to the caller. The pack counts as bought once
    // UnlockPurchaseReward has run.
    sources_.StartPurchaseGoodsItem(
        PremiumGoodsId(),
        [onPurchaseSuccess] {
            if (onPurchaseSuccess)
                onPurchaseSuccess();
        },
        showType);
}

void ThreeDaySignInManagerBase::UnlockPurchaseReward() {
    {
        RecordTransaction transaction(ETransactionName::ThreeDaySignInUnlockPurchase);
        // Has to be set before ResetOnDayPass, which does nothing for an unbought pack. From day 0
        // that call moves to day 1, so a row with Day 1 becomes UnClaimed while Day 2 stays
        // locked.
        _isPurchased = true;
        ResetOnDayPass();
        UpdateModel();
        pack_.PublishPurchase();
    }
    setHint(HasCanClaimReward());
}

void ThreeDaySignInManagerBase::ResetOnDayPass() {
    if (!_isPurchased)
        return;
    {
        RecordTransaction transaction(ETransactionName::ThreeDaySignIn);
        _lastSignInDateTime = sources_.NowSecond();
        // Each call opens one more day without comparing times, so it must be called once per
        // daily refresh. The day is not capped; past the last row's day it simply leaves all rows
        // open.
        ++_currentSignInDay;
        UpdateModel();
    }
    setHint(HasCanClaimReward());
}

SignInRewardState ThreeDaySignInManagerBase::GetSignInRewardState(int id, int day) const {
    // The lock test comes first, so without a purchase even an id in the claimed set reads as
    // Lock. On day 2 with row 1 claimed, the rows of days 1, 2 and 3 read Claimed, UnClaimed and
    // Lock.
    if (!_isPurchased || _currentSignInDay < day)
        return SignInRewardState::Lock;
    if (_rewardClaimed.count(id))
        return SignInRewardState::Claimed;
    return SignInRewardState::UnClaimed;
}

// True for an empty list as well.
bool ThreeDaySignInManagerBase::AllRewardIsClaimed() const {
    for (const auto *model : _threeDaySignInDayModelList)
        if (model->RewardState != SignInRewardState::Claimed)
            return false;
    return true;
}

bool ThreeDaySignInManagerBase::CheckHasCanClaimReward() const {
    for (const auto *model : _threeDaySignInDayModelList)
        if (model->RewardState == SignInRewardState::UnClaimed)
            return true;
    return false;
}

// Only finds the first claimable row in table order and claims nothing; the model is null when it
// returns false.
bool ThreeDaySignInManagerBase::TryClaimFirstCanClaimReward(ThreeDaySignInModel *&model) const {
    model = nullptr;
    for (auto *row : _threeDaySignInDayModelList)
        if (row->RewardState == SignInRewardState::UnClaimed) {
            model = row;
            return true;
        }
    return false;
}

bool ThreeDaySignInManagerBase::TryClaimReward(
    int id, bool showRewardPages, std::function<void(const cfg::Hearthold::GameCurrencyNum &)> onCurrency) {
    RecordTransaction transaction(ETransactionName::ThreeDaySignInClaimReward);
    auto it = _threeDaySignInDayModelDict.find(id);
    // An id without a row is treated as locked and gets the same toast.
    const SignInRewardState state =
        it == _threeDaySignInDayModelDict.end() ? SignInRewardState::Lock : it->second->RewardState;
    if (state != SignInRewardState::UnClaimed) {
        IHintToastView::Info info;
        info.DescriptionIdt = state == SignInRewardState::Claimed ? "Claimed IDT" : "Lock IDT";
        info.Description = Nerith::Framework::UiUtility::GetText(info.DescriptionIdt);
        GameMessageManager::AddHintToast(info);
        return false;
    }
    _rewardClaimed.insert(id);
    // The models must show the claim before the event goes out, because listeners read their
    // states to decide whether the pack is finished.
    UpdateModel();
    const auto *row = it->second->Info;
    pack_.PublishClaim();
    // Marked and paid in one save.
    const std::string source = pack_.RewardSource;
    RewardUtility::ApplyReward(
        std::vector(row->SignReward.begin(), row->SignReward.end()), showRewardPages,
        [source, onCurrency](const cfg::Hearthold::GameCurrencyNum &num) {
            // Only cash and diamonds are reported to analytics here; the caller's callback gets
            // each currency passed to this handler.
            if (num.Type == cfg::Hearthold::GameCurrencyType::Cash)
                AnalyticsManager::OnCashGet(source, num.Num);
            if (num.Type == cfg::Hearthold::GameCurrencyType::Diamond)
                AnalyticsManager::OnGemGet(source, num.Num, nullptr);
            if (onCurrency)
                onCurrency(num);
        },
        {}, {}, std::nullopt, true, {}, true);
    setHint(HasCanClaimReward());
    return true;
}

void ThreeDaySignInManagerBase::ClosePageCheckRedPoint() {
    // Init switches the hint on whatever the state; this brings it back to whether a row can be
    // claimed, which is false before the purchase.
    setHint(HasCanClaimReward());
}

void ThreeDaySignInManagerBase::UpdateModel() {
    for (auto *model : _threeDaySignInDayModelList)
        model->UpdateModel();
}

void ThreeDaySignInManagerBase::BuildSignInModel() {
    // The map owns the models and the list borrows them in table order, so row ids have to be
    // unique. A rebuild destroys the old models, and pointers taken from the list earlier must be
    // dropped.
    _threeDaySignInDayModelDict.clear();
    _threeDaySignInDayModelList.clear();
    for (const auto *row : rows()) {
        auto model = std::make_unique<ThreeDaySignInModel>(*this, *row);
        _threeDaySignInDayModelList.push_back(model.get());
        _threeDaySignInDayModelDict[row->Id] = std::move(model);
    }
    built_ = true;
}

void ThreeDaySignInManagerBase::SetDefault() {
    _lastSignInDateTime = 0;
    _currentSignInDay = 0;
    _rewardClaimed.clear();
    _isPurchased = false;
    if (built_)
        UpdateModel();
}

std::string ThreeDaySignInManagerBase::StatusPart() const {
    return std::string(pack_.Name) + " day " + std::to_string(_currentSignInDay) + " bought " +
           (_isPurchased ? "yes" : "no");
}

} // namespace AppLogic
