#pragma once
// Online-time rewards: the seconds played on the current day unlock a ladder of rewards claimed one by one;
// claims fill the day's pet bank (buyable once enough are claimed) and open lucky drops, one per rewarded
// ad. The account's daily refresh starts it all again.
#include "cfg/Fwd.h"
#include "game/framework/events/Event.h"
#include "game/liveops/NeighbourSlot.h"
#include "game/record/RecordManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cfg {
class Tables;
}
namespace engine {
class Transform;
}

namespace AppLogic {

enum class OnlineTimeRewardState { Locked = 0, Unlocked = 1, Claimed = 2 };
enum class OnlineTimeRewardLuckyDropItemState { Locked = 0, Unlocked = 1, Claimed = 2 };

struct OnlineTimeRewardItemModel {
    std::int32_t Id = 0, OnlineTime = 0, AddPetDiamomd = 0, UnlockLuckDrop = 0;
    OnlineTimeRewardState State = OnlineTimeRewardState::Locked;
    std::shared_ptr<cfg::Hearthold::CommonRewardInfo> RewardInfo;
};

struct OnlineTimeLuckyDropItemModel {
    std::int32_t Id = 0, NeedClaimedRewardCount = 0;
    std::shared_ptr<cfg::Hearthold::CommonRewardInfo> RewardInfo;
    OnlineTimeRewardLuckyDropItemState State = OnlineTimeRewardLuckyDropItemState::Locked;
};

struct OnlineTimeRewardModel {
    std::int32_t AccumulatedOnlineTime = 0, PetSaveDiamond = 0;
    bool IsPurchasePet = false;
    std::int32_t ClaimedRewardCount = 0, ClaimedRewardDropCount = 0;
    // The bank's amount while its purchase runs; the delivery pays it and clears it.
    std::int32_t PendingPetBankDiamond = 0;
    std::vector<OnlineTimeRewardItemModel> Items;
    std::vector<OnlineTimeLuckyDropItemModel> DropItems;
};

struct RefreshOnlineTimeRewardPageEvent : Nerith::Framework::IEvent {};

// The ladder and drop tables and the two settings, in table order.
struct OnlineTimeRewardSettings {
    struct Row {
        std::int32_t Id = 0, OnlineTime = 0, AddPetDiamomd = 0, UnlockLuckDrop = 0;
        std::shared_ptr<cfg::Hearthold::CommonRewardInfo> Reward;
    };
    struct Drop {
        std::int32_t Id = 0, ClaimedCount = 0;
        std::shared_ptr<cfg::Hearthold::CommonRewardInfo> Reward;
    };
    std::int32_t UnlockLevel = 0, PetBankUnlockCount = 0;
    std::vector<Row> Ladder;
    std::vector<Drop> Drops;

    static OnlineTimeRewardSettings FromConfig(const cfg::Tables &tables);
    // Empty when the rows keep the orders the feature counts on, else the first fault.
    std::string Check() const;
};

// What the feature needs of the game. The default answers as a game without tenants, store or grants.
class OnlineTimeRewardNeighbours {
public:
    using CurrencyCallback = std::function<void(const cfg::Hearthold::GameCurrencyNum &)>;
    using ItemCallback = std::function<void(const cfg::Hearthold::GameItem &)>;
    virtual ~OnlineTimeRewardNeighbours() = default;
    virtual const OnlineTimeRewardSettings &Settings() const;
    virtual std::int32_t GlobalPlayerLevel() const { return 0; }
    // Whether some tenant would take the given seconds of experience.
    virtual bool HasTenantExpPreview(std::int32_t /*seconds*/) const { return false; }
    virtual void ShowNoTenantTips() {}
    virtual void ApplyReward(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &, bool /*openDialog*/,
                             CurrencyCallback, ItemCallback, const std::string & /*source*/) {}
    // A claimed currency or dynamic cash flying from the claiming item to its counter.
    virtual void FlyCurrency(const cfg::Hearthold::GameCurrencyNum &, const engine::Transform * /*from*/) {}
    virtual void OnLuckyDropGet(const std::string & /*source*/, const cfg::Hearthold::GameItem &) {}
    virtual bool StartPurchaseGoodsItem(std::int32_t /*goodsId*/, std::function<void()> /*onSuccess*/) {
        return false;
    }
    virtual void AddDiamond(std::int32_t /*amount*/) {}
    virtual void ShowDiamondRewards(std::int32_t /*amount*/) {}
};

class OnlineTimeRewardManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    static constexpr std::int32_t PetBank_IAPID = 62;
    static constexpr const char *kClaimSource = "普通在线奖励获取";
    static constexpr const char *kAdSource = "广告在线奖励获取";

    OnlineTimeRewardManager();
    ~OnlineTimeRewardManager() override;
    // The manager the pages read; null before the game made one.
    static OnlineTimeRewardManager *Instance();
    OnlineTimeRewardManager(const OnlineTimeRewardManager &) = delete;
    OnlineTimeRewardManager &operator=(const OnlineTimeRewardManager &) = delete;

    // The game's answers; null puts back the default. The caller keeps them alive.
    void SetNeighbours(OnlineTimeRewardNeighbours *neighbours) { n.Set(neighbours); }

    void Init();
    void Tick(float deltaTime);
    void ResetOnDayPass();
    void UpdateModel();
    void RefreshClaimedRewardCount();

    bool TryClaimReard(OnlineTimeRewardItemModel &itemModel, const engine::Transform *transform = nullptr);
    bool TryClaimLuckyDropReward() const;
    void GiveLuckyDropReward();
    void PurchasePetBank();
    // The delivery of a bought bank: pays the kept amount at once and marks the bank bought.
    void GiveOnlineTimePetBank();
    void ViewOnlineRewardPage() { rewardNotView = false; }

    bool isOnlineTimeRewardUnlocked() const;
    bool isPetBankUnlocked() const;
    // The claims a day needs before the bank can be bought.
    std::int32_t PetBankUnlockCount() const { return n().Settings().PetBankUnlockCount; }
    bool HasRewardClaim() const;
    // Off after a table fault found at start-up.
    bool IsBroken() const { return !_tableError.empty(); }

    float GetProgress(const OnlineTimeRewardItemModel &itemModel) const;
    int NextItemSecondIndex() const;
    int NextItemSecond() const;
    float CalPetProgress() const;
    int CalPetProgressIndex() const;

    // "online time: 105 s, claimable 1, claimed 0/6, bank 0 diamonds (locked), drops 0/2".
    std::string StatusLine() const;

    // Debug fast-forward: adds seconds in one transaction; the next counted second updates the items.
    void AddOnlineSeconds(std::int32_t seconds);
    // Registers the "在线时长" page; debug builds only.
    void DrawDebugPage();

    std::unique_ptr<OnlineTimeRewardModel> model;
    OnlineTimeRewardModel model_Record;
    std::vector<std::int32_t> petDiamondList;
    bool rewardNotView = false;

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    void PayPetBank();
    OnlineTimeRewardModel &Active() { return model ? *model : model_Record; }
    const OnlineTimeRewardModel &Active() const { return model ? *model : model_Record; }
    // The items change state only here (build, the counted seconds, a claim), while the top bar asks each
    // frame whether one is claimable: the answer is kept at each change.
    void NoteItemStates();

    NeighbourSlot<OnlineTimeRewardNeighbours> n;
    float _checkTimer = 0;
    std::string _tableError;
    // Read with the ladder at Init: the check runs every frame, and the settings hold still meanwhile.
    std::int32_t _unlockLevel = 0;
    // A bank delivered before the save was loaded: paid from the loaded amount.
    bool _deliveredBeforeLoad = false;
    bool _loaded = false;
    bool _anyItemUnlocked = false;
};

} // namespace AppLogic
