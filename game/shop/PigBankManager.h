#pragma once
// The pig bank: once the player level reaches its unlock level, every upgrade on the operate page drops the
// bank level's diamonds into the bank, up to its cap. From its minimum on the player buys it out in the
// store: the purchase grants every banked diamond, empties the bank and raises its level (the last level is
// bought again). Bank levels also open one-time process rewards. It keeps the bank in the save, drives the
// entry's red dot "Root.Main.PigBankEntry" and queues the one-time unlock pop-up.
#include "cfg/Fwd.h"
#include "game/framework/events/Event.h"
#include "game/record/RecordManager.h"

#include <functional>
#include <set>
#include <string>

namespace AppLogic {

struct PigBankSystemUnlockEventData : Nerith::Framework::IEvent {};
struct PigBankProcessRewardTakeEvent : Nerith::Framework::IEvent {};

class PigBankManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    static constexpr const char *kRedDotPath = "Root.Main.PigBankEntry";

    // What the bank asks of the main page and the tower event, which it may not include; the composition root
    // sets them. Unset, nothing flies.
    struct Presentation {
        // When the main page is open: its fly from the bank's start point to the entry (which refreshes on landing).
        std::function<void()> PlayPigBankFlyEffect;
        // When the main page is open and the tower event is unlocked with its tower not completed: the tower's fly.
        std::function<void()> PlayTowerEventFlyEffect;
    };

    PigBankManager();
    ~PigBankManager() override;
    static PigBankManager *Instance();
    void SetPresentation(Presentation presentation) { presentation_ = std::move(presentation); }

    bool IsPigBankSystemOpen = false;
    int CurrentPigBankLevel = 0;
    int CurrentPigBankGemNum = 0;
    const cfg::Hearthold::PigBankInfo *CurrentPigBankInfo = nullptr;
    std::set<int> PigBankExtraRewardIds;
    bool IsBigBankHelpPageShowAlready = false;
    int devzoneUpgradeCount = 0;

    void InitPigBankSystem();
    bool IsMeetUnlockCondition() const;
    void UnlockPigBankSystem();
    void StartPigBankSystem();
    void BuildUpPigBankModels();
    void UpDateRedPoint();
    int CheckPigBankRedPoint() const;
    void ClearLoginRedDot();
    void TryTriggerEventPigBank();
    void SetPopUnlockIconPageState() { _waitPopPage = false; }
    bool IsWaitingPopPage() const { return _waitPopPage; }

    void OnDevZoneSelect();
    void OnDevZoneLevelUpSuccess();
    void OnDevZoneUnSelect();

    bool IsMaxLevel() const;
    const cfg::Hearthold::PigBankInfo *GetNextPigBankInfo() const;
    bool CheckIsCanBuy() const;
    // The delivery of a bought pig-bank goods item, inside the grant's transaction: the banked diamonds go to
    // the account, the bank empties and levels up. Returns the diamonds granted.
    int OnIapBuySuccess();
    // The diamonds of the last purchase still to fly to the top bar (the page's success action takes them).
    int TakeGrantedForFly();
    // A goods item sold by some bank level.
    static bool IsPigBankGoods(int goodsId);

    bool IsRewardTake(int rewardProcessId) const { return PigBankExtraRewardIds.count(rewardProcessId) > 0; }
    bool IsConditionEnough(const cfg::Hearthold::PigBankProcessReward &row) const;
    bool IsHaveRewardNotTake() const;
    void PigBankTakeProcessReward(const cfg::Hearthold::PigBankProcessReward &row);
    void ShowPigBankHelpPage();
    // Registers the debug page (debug builds).
    void DrawDebugPage();
    // Adds diamonds without an upgrade (the debug page's button), clamped like an upgrade's.
    void AddGems(int amount);

    // "pig bank: locked until level 7" or "pig bank: level 1, 60/100, can buy yes".
    std::string StatusLine() const;
    // "pig bank: locked, level 0, diamonds 0" (or "open").
    std::string PrintUiLine() const;

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    int unlockLevel() const;
    bool claimable(const cfg::Hearthold::PigBankProcessReward &row) const;
    void addClamped(int amount);

    Presentation presentation_;
    bool _hasPigBankSystemUnlock = false;
    bool _waitPopPage = false;
    bool _hasShownLoginRedDot = false;
    int grantedForFly_ = 0;
    Nerith::Framework::SubscriptionToken _globalPlayerLevelChangeEventToken;
};

} // namespace AppLogic
