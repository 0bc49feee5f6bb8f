#pragma once
// The growth fund: grades bought once each in the store, whose targets (player levels) pay diamonds once the
// player reaches them and the grade is bought. A grade whose targets are all claimed makes way for the next.
// It keeps the current grade, the bought grades and the claimed targets in the save and drives the fund
// entry's claim dot (hint 900) and bubble (hint 901).
#include "cfg/Fwd.h"
#include "game/framework/events/Event.h"
#include "game/record/RecordManager.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace AppLogic {

class IAPManager;
class GrowthFundModel;

enum class GrowthFundTargetState { Locked = 0, WaitingClaim = 1, Claimed = 2 };

struct OpenConfirmGrowthFundPageEvent : Nerith::Framework::IEvent {};
struct GrowFundSeasonUpEvent : Nerith::Framework::IEvent {
    std::string Prefix;
};
struct GrowFundRefreshEvent : Nerith::Framework::IEvent {};

class GrowthFundTargetModel {
public:
    int TargetId = 0;
    int BelongedGradeId = 0, BelongedSeasonId = 0;
    int LastTargetRating = 0;
    int TargetGlobalRating = 0;
    GrowthFundModel *RefGrowthFundModel = nullptr;
    const cfg::Hearthold::GrowTargetFundInfo *Info = nullptr;
    GrowthFundTargetState CurrentState = GrowthFundTargetState::Locked;
    bool IsFocused = false;
    const cfg::Hearthold::GameCurrencyNum &TargetReward() const;
};

class GrowthFundModel {
public:
    int SeasonId = 0;
    const cfg::Hearthold::GrowthFundInfo *Info = nullptr;
    int IAPGradeDiamondsAccumulation = 0;
    bool isShowBubble = false;
    std::vector<std::unique_ptr<GrowthFundTargetModel>> &GetAllTargetGroupModel() { return targets_; }
    const std::vector<std::unique_ptr<GrowthFundTargetModel>> &GetAllTargetGroupModel() const { return targets_; }
    GrowthFundTargetModel *FindTarget(int targetId) const;

private:
    std::vector<std::unique_ptr<GrowthFundTargetModel>> targets_;
};

class GrowthFundManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    static constexpr int kPageId = 24;
    static constexpr int kClaimHint = 900, kBubbleHint = 901;

    // What the fund asks of its neighbours; each defaults to the game's own service.
    struct Sources {
        std::function<int()> GlobalPlayerLevel;
        // The goods layer's purchase of a store goods item, its success action and show type.
        std::function<bool(int goodsId, std::function<void()> onSuccess)> StartPurchaseGoodsItem;
        std::function<void(int hintId, bool on)> SetPermanentStateHint;
    };
    GrowthFundManager();
    ~GrowthFundManager() override;
    void SetSources(Sources sources);
    // The prices come from the purchase front (the composition root sets it).
    void SetIAPManager(const IAPManager *iap) { iap_ = iap; }

    int SystemUnlockGlobalLevel = 0;
    int CurrentSeasonId = 1;
    int SeeMaxTargetRating = 0;
    bool isShowBubble = false;
    const std::set<int> &GradeArchiveSet() const { return _gradeArchiveSet; }

    bool IsSystemUnlock() const;
    void Init();
    void EnterSimLevel(int simLevelId);
    GrowthFundModel *GetGrowthFundModel() const { return _growthFundModel; }
    GrowthFundTargetState GetTargetState(int gradeId, int targetId) const;
    bool IsGradePurchased(int gradeId) const { return _purchasedGradeIdSet.count(gradeId) > 0; }
    // The current grade's goods are sold out (bought).
    bool IsPurchaseCurrentFund() const;
    bool TryClaimTargetReward(int growthFundSeasonId, GrowthFundTargetModel *targetModel,
                              const std::function<void()> &onClaimSuccess);
    void StartPurchaseGrowthFundIAPGrade(int growthFundSeasonId, std::function<void()> onPurchaseSuccess);
    void UnlockIAPGrade(int gradeId);
    void GetIAPGradePrice(int seasonId, std::string &nowPrice, std::string &originPrice,
                          std::string &discountStr) const;
    void UpdateRedDotHint(bool modify);
    // The fund entry's bubble (hint 901) as the manager holds it: set when its page closes.
    void ShowBubbleHint() const { setHint(kBubbleHint, isShowBubble); }
    // The number of targets of the current grade a player can claim now.
    int ClaimableCount() const;
    // "growth fund: grade 1, bought no, claimable 1".
    std::string StatusLine() const;

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    int level() const;
    const std::vector<const cfg::Hearthold::GrowthFundInfo *> &grades() const;
    void BuildUpGrowthFundModels();
    void UpdateWhenGlobalRatingChange(GrowthFundModel &model);
    void ApplyTargetReward(GrowthFundTargetModel &target);
    void OnGlobalPlayerLevelChange();
    void setHint(int hintId, bool on) const;

    Sources sources_;
    const IAPManager *iap_ = nullptr;
    mutable std::vector<const cfg::Hearthold::GrowthFundInfo *> grades_;
    mutable bool gradesRead_ = false;
    std::set<int> _purchasedGradeIdSet;
    std::set<int> _gradeArchiveSet;
    std::map<int, std::map<int, const cfg::Hearthold::GrowTargetFundInfo *>> _targetInfoMap;
    std::unique_ptr<GrowthFundModel> ownedModel_;
    GrowthFundModel *_growthFundModel = nullptr;
    std::map<int, GrowthFundModel *> _growthFundModelDict;
    bool _isInited = false;
    Nerith::Framework::SubscriptionToken pageOpenToken_, levelToken_;
};

} // namespace AppLogic
