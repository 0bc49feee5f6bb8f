#pragma once
// Month sign-in: one row of rewards per login day, in periods of seven days shown as tabs. Each day has a free
// cell, an ad cell and a paid cell that opens once the period's pass is bought. Reached rewards never expire.
#include "cfg/Fwd.h"
#include "game/framework/events/Event.h"
#include "game/liveops/NeighbourSlot.h"
#include "game/record/RecordManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cfg {
class Tables;
}
namespace cfg::Hearthold {
enum class GameCurrencyType;
}
namespace engine {
class Transform;
}

namespace AppLogic {

enum class MonthSignInRewardType { None = 0, Free = 1, IAA = 2, IAP = 3 };
enum class MonthSignClaimState { Locked = 0, AvailableNotClaimed = 1, WaitClaimed = 2, Claimed = 3 };

const char *MonthSignClaimStateName(MonthSignClaimState state);

struct MonthSignInCellModel {
    std::int32_t SessionId = 0, OrderId = 0;
    MonthSignClaimState ClaimState = MonthSignClaimState::Locked;
    MonthSignInRewardType RewardType = MonthSignInRewardType::None;
    std::shared_ptr<cfg::Hearthold::CommonRewardInfo> CommonRewardInfo;
    // The reward's currency part, or null.
    const cfg::Hearthold::GameCurrencyNum *Reward_Currency() const;
    // The reward's item part, or null.
    const cfg::Hearthold::GameItem *Reward() const;
};

struct MonthSignInItemModel {
    std::int32_t SessionId = 0, OrderId = 0;
    bool isUnlocked = false;
    MonthSignInCellModel FreeModel, IAAModel, IAPModel;
};

struct MonthSignPeriodModel {
    std::int32_t PeriodId = 0;
    std::int32_t IAPID = 0; // the pass's goods item
    std::vector<MonthSignInItemModel> MonthSignInItemList;
    bool HasUnlocked = false;
    std::int32_t UnlockDay = 0;
    bool HasPurchase_IAA = false;
    // Days whose ad was watched but whose reward is not claimed yet.
    std::set<std::int32_t> Rewards_IAA_Earned;
};

struct MonthSignModel {
    std::vector<MonthSignPeriodModel> MonthSignInPeriodModelList;
    std::int64_t ActivationTimestamp = 0;
};

// One entry of the pass preview.
struct IAPGameItemReward {
    std::int32_t typeId = 0;
    std::int32_t LuckDropLevel = -1;
    std::int32_t Num = 0;
    const MonthSignInCellModel *RewardModel = nullptr;
};

// The periods as the table holds them, and the unlock level.
struct MonthSignInSettings {
    struct Day {
        std::int32_t ItemId = 0;
        std::shared_ptr<cfg::Hearthold::CommonRewardInfo> Free, IAA, IAP;
    };
    struct Period {
        std::int32_t Id = 0, IAPID = 0;
        bool HasGoods = true; // the pass's goods item exists
        std::vector<Day> Days;
    };
    std::int32_t UnlockLevel = 0;
    std::vector<Period> Periods;

    static MonthSignInSettings FromConfig(const cfg::Tables &tables);
    // Empty when the rows keep the orders the save and the page count on, else the first fault.
    std::string Check() const;
};

// What the feature needs of the game. The default answers as a game without tenants, store or grants.
class MonthSignInNeighbours {
public:
    using CurrencyCallback = std::function<void(const cfg::Hearthold::GameCurrencyNum &)>;
    using ItemCallback = std::function<void(const cfg::Hearthold::GameItem &)>;
    virtual ~MonthSignInNeighbours() = default;
    virtual const MonthSignInSettings &Settings() const;
    virtual std::int32_t GlobalPlayerLevel() const { return 0; }
    virtual std::int32_t PlayerLoginDay() const { return 0; }
    // The debug reset: the account counts its login days from nothing again.
    virtual void ClearPlayerLoginDay() {}
    virtual std::int64_t NowSecond() const { return 0; }
    virtual bool HasTenantExpPreview(std::int32_t /*seconds*/) const { return false; }
    virtual void ShowNoTenantTips() {}
    virtual void ApplyReward(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &, bool /*openDialog*/,
                             CurrencyCallback, ItemCallback, const std::string & /*source*/) {}
    virtual void FlyCurrency(const cfg::Hearthold::GameCurrencyNum &, const engine::Transform * /*from*/) {}
    virtual void ShowPetCoinGet(const cfg::Hearthold::GameCurrencyNum &, const engine::Transform * /*from*/) {}
    virtual void OnLuckyDropGet(const std::string & /*source*/, const cfg::Hearthold::GameItem &) {}
    virtual bool StartPurchaseGoodsItem(std::int32_t /*goodsId*/, std::function<void()> /*onSuccess*/) {
        return false;
    }
    // The experience the active tenants would take in the given seconds.
    virtual std::int64_t TenantExpByAds(std::int32_t /*seconds*/) const { return 0; }
    virtual std::int64_t DynamicCash(float /*minutes*/) const { return 0; }
    virtual std::string TenantIconPath(std::int32_t /*tenantId*/) const { return {}; }
    virtual std::string PetName(std::int32_t /*petId*/) const { return {}; }
};

class MonthSignInManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    static constexpr const char *kFreeSource = "七日签到免费获取";
    static constexpr const char *kPaidSource = "七日签到内购获取";

    MonthSignInManager();
    ~MonthSignInManager() override;
    // The manager the pages read; null before the game made one.
    static MonthSignInManager *Instance();
    MonthSignInManager(const MonthSignInManager &) = delete;
    MonthSignInManager &operator=(const MonthSignInManager &) = delete;

    // The game's answers; null puts back the default. The caller keeps them alive.
    void SetNeighbours(MonthSignInNeighbours *neighbours) { n.Set(neighbours); }

    void Init();
    void ResetOnDayPass();
    void UnlockMonthSignIn(std::int32_t periodId);
    void StartPurchasePremiumBattlePass(std::function<void()> onPurchaseSuccess = {});
    // Whether a claim of the cell could go ahead now or after its ad; a tenant-experience reward without a
    // tenant to take it shows the tip and answers false before any ad is played.
    bool CanClaim(const MonthSignInCellModel &cellModel);
    // The ad of an ad cell was watched: the cell waits for its claim, also across a restart.
    void MarkAdWatched(MonthSignInCellModel &cellModel);
    bool ClaimReward(MonthSignInCellModel &cellModel, const engine::Transform *transform = nullptr);
    bool NeedShowRedDot() const;
    void OnGlobalPlayerLevelUpdate() { ResetOnDayPass(); }
    void ResetData();

    bool isMonthSignInUnlocked() const;
    bool IsBroken() const { return !_tableError.empty(); }

    MonthSignPeriodModel *GetCurrentMonthSignPeriodModel();
    MonthSignPeriodModel *GetPeriod(std::int32_t periodId);
    void UpdateCurrentMonthSignPeriodModel(std::int32_t periodId) { _currentMonthPeriodId = periodId; }
    std::int32_t CurrentMonthPeriodId() const { return _currentMonthPeriodId; }
    bool IsPurchasePeriod() const;
    bool IsPurchasedPeriodIAP(std::int32_t periodId) const;
    std::int32_t GetGoodsItemId() const;
    std::int32_t canShowPeriod() const;
    std::int32_t NeedWaitDayLock() const;
    // The login days the sign-in counts: the account's and the debug page's.
    std::int32_t DayCount() const;

    // Addresses of the sprites the cells show; empty for none.
    std::string GetMonthSignInRewardIcon(const MonthSignInCellModel &model) const;
    static std::string GetMonthSignCurrencyIcon(cfg::Hearthold::GameCurrencyType currency);
    std::string GetMonthSignInCountText(const MonthSignInCellModel &model) const;
    // The same for a reward outside the sign-in (the online-time ladder shows its rewards alike).
    std::string RewardIcon(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &reward) const;
    std::string RewardCountText(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &reward) const;
    static bool isLuckDrop(const MonthSignInCellModel &model);
    static bool isPet(const MonthSignInCellModel &model);
    std::vector<cfg::Hearthold::GameCurrencyNum> GetMonthSignInCurrencyRewardsData() const;
    std::vector<IAPGameItemReward> GetCurrMonthSignInGameItemRewardsData() const;

    // "month sign-in: day 1, tabs 1/4, claimable 1, ad ready 1, passes none".
    std::string StatusLine() const;
    // Registers the "月签到" page; debug builds only.
    void DrawDebugPage();

    MonthSignModel CurrentMonthSignModel;
    bool hasOpenMonthSignIn = false;
    std::int32_t PlayerLoginDay_Debug = 0;
    // The record as loaded, kept for Init and for saves made before it.
    struct KeptPeriod {
        bool HasPurchase_IAA = false;
        std::int32_t PeriodId = 0;
        std::set<std::int32_t> Rewards_Free, Rewards_IAA, Rewards_IAP, Rewards_IAA_Earned;
    };
    struct KeptRecord {
        std::int64_t ActivationTimestamp = 0;
        std::vector<KeptPeriod> Periods;
    };
    KeptRecord MonthSignInSystemRecord_Record;

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    void MarkKeptPeriodBought(std::int32_t periodId);
    const MonthSignPeriodModel *FindPeriod(std::int32_t periodId) const;

    NeighbourSlot<MonthSignInNeighbours> n;
    std::int32_t _currentMonthPeriodId = 1;
    bool _built = false;
    bool _loaded = false;
    std::string _tableError;
    // Passes delivered before the save was loaded: marked once it is.
    std::vector<std::int32_t> _deliveredBeforeLoad;
    Nerith::Framework::ScopedSubscription _levelToken;
};

} // namespace AppLogic
