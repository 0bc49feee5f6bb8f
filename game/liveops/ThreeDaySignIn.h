#pragma once
// A three-day pack: a goods item bought once in the store whose rows of rewards open on the sign-in days after
// the delivery (day 1 at once, one more day per daily refresh) and are claimed one at a time. The novice and
// the novice pet packs are two of these; each names its tables, hint, events and record.
#include "cfg/Fwd.h"
#include "game/framework/events/Event.h"
#include "game/record/RecordManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace AppLogic {

enum class SignInRewardState { Lock = 0, UnClaimed = 1, Claimed = 2 };

class ThreeDaySignInManagerBase;

// One row of a pack, its state asked of the pack.
class ThreeDaySignInModel {
public:
    ThreeDaySignInModel(const ThreeDaySignInManagerBase &pack, const cfg::Hearthold::ThreeDaySignInInfo &info);
    int Id = 0;
    int Day = 0;
    SignInRewardState RewardState = SignInRewardState::Lock;
    const cfg::Hearthold::ThreeDaySignInInfo *Info = nullptr;
    void UpdateModel();

private:
    const ThreeDaySignInManagerBase &pack_;
};

class ThreeDaySignInManagerBase : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    // What makes a pack this pack: its names, tables and events.
    struct PackDefinition {
        const char *Name;         // in the status line
        int HintId;               // the pack's permanent hint
        const char *RewardSource; // the analytics source of a claim's currencies
        std::function<std::vector<const cfg::Hearthold::ThreeDaySignInInfo *>()> Rows;
        std::function<int()> GoodsId;
        std::function<void()> PublishUnlock, PublishClaim, PublishPurchase;
    };
    // What a pack asks of its neighbours; each defaults to the game's own service.
    struct Sources {
        std::function<bool(int goodsId)> GoodsUnlocked;
        std::function<bool(int goodsId, std::function<void()> onSuccess, const std::string &showType)>
            StartPurchaseGoodsItem;
        std::function<void(int hintId, bool on)> SetPermanentStateHint;
        std::function<std::int64_t()> NowSecond;
    };
    ~ThreeDaySignInManagerBase() override;
    void SetSources(Sources sources);

    void Init();
    void ResetOnDayPass();
    void UnlockPurchaseReward();
    bool CheckNoviceThreeDaySignInPackageIsUnlocked() const;
    bool IsUnlock() const { return CheckNoviceThreeDaySignInPackageIsUnlocked(); }
    bool IsPurchased() const { return _isPurchased; }
    bool AllRewardIsClaimed() const;
    bool HasCanClaimReward() const { return CheckHasCanClaimReward(); }
    bool CheckHasCanClaimReward() const;
    SignInRewardState GetSignInRewardState(int id, int day) const;
    const std::vector<ThreeDaySignInModel *> &GetThreeDaySignInModel() const { return _threeDaySignInDayModelList; }
    bool TryClaimFirstCanClaimReward(ThreeDaySignInModel *&model) const;
    // Marks one row claimed and grants its rewards in the same transaction (with the reward pages when asked);
    // the claim event comes before the grant, so an open page can close before the reward pages show.
    bool TryClaimReward(int id, bool showRewardPages = false,
                        std::function<void(const cfg::Hearthold::GameCurrencyNum &)> onCurrency = {});
    void ClosePageCheckRedPoint();
    void UpdateModel();
    void BuildSignInModel();
    void SetDefault();
    int CurrentSignInDay() const { return _currentSignInDay; }
    std::int64_t LastSignInDateTime() const { return _lastSignInDateTime; }
    int PremiumGoodsId() const;
    // "novice day 0 bought no" (the pack's name first).
    std::string StatusPart() const;

    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

protected:
    explicit ThreeDaySignInManagerBase(PackDefinition pack);
    void StartPurchaseWithShowType(std::function<void()> onPurchaseSuccess, const std::string &showType);

    // The record's values, shared by both records' forms.
    template <class Record> void LoadRecord(const Record &r, bool hasVersion) {
        if (!hasVersion) {
            SetDefault();
            return;
        }
        _lastSignInDateTime = r.LastSignInDateTime;
        _currentSignInDay = r.CurrentSignInDay;
        _isPurchased = r.IsPurchased;
        _rewardClaimed.clear();
        if (r.RewardClaimed)
            for (const int id : *r.RewardClaimed)
                _rewardClaimed.insert(id);
        if (built_)
            UpdateModel();
    }
    template <class Record> void SaveRecord(Record &r) const {
        r.LastSignInDateTime = _lastSignInDateTime;
        r.CurrentSignInDay = _currentSignInDay;
        r.IsPurchased = _isPurchased;
        r.RewardClaimed.emplace();
        for (const int id : _rewardClaimed)
            r.RewardClaimed->insert(id);
    }

private:
    void setHint(bool on) const;

    const std::vector<const cfg::Hearthold::ThreeDaySignInInfo *> &rows() const;

    PackDefinition pack_;
    mutable std::vector<const cfg::Hearthold::ThreeDaySignInInfo *> rows_;
    mutable bool rowsRead_ = false;
    Sources sources_;
    std::int64_t _lastSignInDateTime = 0;
    std::int32_t _currentSignInDay = 0;
    bool _isPurchased = false;
    std::set<std::int32_t> _rewardClaimed;
    std::map<int, std::unique_ptr<ThreeDaySignInModel>> _threeDaySignInDayModelDict;
    std::vector<ThreeDaySignInModel *> _threeDaySignInDayModelList;
    bool built_ = false;
    Nerith::Framework::SubscriptionToken _globalPlayerLevelChangeEventToken;
};

} // namespace AppLogic
