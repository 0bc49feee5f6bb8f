#pragma once
// The turntable: a lucky wheel played in repeating cycles. Each cycle runs one wheel group picked by the player's
// level (slots with odds, fixed results for given spin numbers, a track of stage rewards paid by the number of
// spins), then cools down; the next cycle follows at once.
#include "cfg/Fwd.h"
#include "game/account/GameItemUtility.h"
#include "game/framework/events/Event.h"
#include "game/liveops/NeighbourSlot.h"
#include "game/liveops/TurntableEvents.h"
#include "game/record/RecordManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Transform;
}

namespace AppLogic {

class TurntableWheel;

enum class TurntablePhase { None = 0, Running = 1, CoolDown = 2, Closing = 3 };
enum class TurntableProcessRewardState { Lock = 0, UnClaimed = 1, Claimed = 2 };
enum class AdEventState : std::int32_t;

// The tables the turntable reads; times in minutes as the tables hold them.
struct TurntableSettings {
    struct Group {
        std::int32_t GroupId = 0, RequireLevel = 0, LifeTime = 0, CD = 0;
        std::vector<std::shared_ptr<cfg::Hearthold::TurntableItemInfo>> Slots;
        // Spin number of the cycle (from 1) and the slot it gives.
        std::vector<std::pair<std::int32_t, std::int32_t>> Guarantees;
        std::vector<std::shared_ptr<cfg::Hearthold::ProcessRewardInfo>> Stages;
        bool HasGuaranteesRow = false, HasStagesRow = false;
    };
    std::int32_t WheelEnable = 0, ADS = 0, Costs = 0, ExactlyNum = 0, FreeUseCountLimite = 0;
    std::vector<Group> Groups; // table order

    static TurntableSettings FromConfig(const cfg::Tables &tables);
    // The groups that keep the tables' rules, in table order; each one left out logs an error naming it.
    static std::vector<Group> PlayableGroups(const std::vector<Group> &groups);
};

// The running cycle.
struct TurntableWheelArchive {
    std::int32_t TurntableGroupId = 0;
    std::int64_t TurntableGroupStartTimestamp = 0;
    std::int32_t WheelCount = 0, GuaranteesCount = 0;
    std::set<std::int32_t> FinishedProcessWheelIds;
};

struct WheelResultData {
    std::shared_ptr<cfg::Hearthold::TurntableItemInfo> turntableRewardData;
    std::int32_t pos = -1;
};

class TurntableManager;

struct TurntableProcessRewardModel {
    std::int32_t Id = 0;
    TurntableProcessRewardState State = TurntableProcessRewardState::Lock;
    std::shared_ptr<cfg::Hearthold::ProcessRewardInfo> RewardInfo;
    bool NeedPlayAnim = false;
    void UpdateModel(const TurntableManager &manager);
};

// The open turntable page, as the manager hands it an ad spin to show.
class ITurntablePage {
public:
    virtual ~ITurntablePage() = default;
    virtual void OnGetADReward(const WheelResultData &result, const GameItemAddResult &grant) = 0;
};

// What the turntable needs of the game. The default answers as a game without currencies, pages or a scene.
class TurntableNeighbours {
public:
    using CurrencyCallback = std::function<void(const cfg::Hearthold::GameCurrencyNum &)>;
    using ItemCallback = std::function<void(const cfg::Hearthold::GameItem &)>;
    virtual ~TurntableNeighbours() = default;
    virtual const TurntableSettings &Settings() const;
    virtual std::int32_t GlobalPlayerLevel() const { return 0; }
    virtual std::int64_t NowSecond() const { return 0; }
    virtual std::int64_t Balance(cfg::Hearthold::GameCurrencyType) const { return 0; }
    virtual bool CanCost(cfg::Hearthold::GameCurrencyType, std::int64_t) const { return false; }
    virtual void Cost(cfg::Hearthold::GameCurrencyType, std::int64_t) {}
    // A spin's grant: no message, the cash limit applied.
    virtual void AddCurrency(const cfg::Hearthold::GameCurrencyNum &) {}
    virtual GameItemAddResult AddItem(const cfg::Hearthold::GameItem &) { return {}; }
    // A stage reward's grant; openDialog shows the rewards page, sendMessage the grant's message.
    virtual void ApplyReward(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &, bool /*openDialog*/,
                             bool /*sendMessage*/, CurrencyCallback, ItemCallback) {}
    virtual void FlyCurrency(const cfg::Hearthold::GameCurrencyNum &, const engine::Transform * /*from*/) {}
    // The page's spin star flying to its spin count; landed runs when it arrives (at once without the effect).
    virtual void FlyStar(const engine::Transform * /*from*/, const engine::Transform * /*to*/,
                         std::function<void()> landed) {
        if (landed)
            landed();
    }
    // A flight to a target of the turntable page; null: the effect's own target.
    virtual void FlyCurrencyTo(const cfg::Hearthold::GameCurrencyNum &c, const engine::Transform *from,
                               const engine::Transform * /*to*/) {
        FlyCurrency(c, from);
    }
    virtual std::int64_t DynamicCash(float /*minutes*/) const { return 0; }
    virtual void ReportCurrency(const std::string & /*source*/, const cfg::Hearthold::GameCurrencyNum &) {}
    virtual void ReportCash(const std::string & /*source*/, std::int64_t /*cash*/) {}
    virtual void ReportGemConsume(const std::string & /*source*/, std::int64_t /*amount*/) {}
    virtual void ReportStageReward(std::int32_t /*id*/) {}
    virtual void SetRedDot(std::int32_t /*count*/) {}
    virtual void ShowHint(const std::string & /*textKey*/) {}
    virtual void OpenQuickDiamondPage(std::int64_t /*missing*/) {}
    // Plays the turntable's rewarded ad; the reward action runs when it pays. False: no ad was started.
    virtual bool TryCallAd(std::function<void()> /*onReward*/) { return false; }
    // Queues the page's or the unlock icon's pop-up; false: not queued.
    virtual bool QueuePagePopup() { return false; }
    virtual bool QueueIconPopup() { return false; }
    // The turntable page, opened or closed through the UI state machine; null when there is none.
    virtual ITurntablePage *OpenPage() { return nullptr; }
    virtual void ClosePage() {}
    // The level scene's wheel, and the bubble over it.
    virtual TurntableWheel *FindSceneWheel() { return nullptr; }
    virtual bool OpenBubble(TurntableWheel &) { return false; }
    virtual void CloseBubble() {}
    virtual void SetBubbleButtonShown(bool) {}
};

class TurntableManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    static constexpr const char *kSpinSource = "轮盘系统";
    static constexpr const char *kStageSource = "轮盘阶段奖励";
    static constexpr std::int32_t kIntMax = 2147483647;

    TurntableManager();
    ~TurntableManager() override;
    // The one the game made, for the turntable's views; null before it.
    static TurntableManager *Instance();
    TurntableManager(const TurntableManager &) = delete;
    TurntableManager &operator=(const TurntableManager &) = delete;

    // The game's answers; null puts back the default. The caller keeps them alive.
    void SetNeighbours(TurntableNeighbours *neighbours) { n.Set(neighbours); }
    // The draw's random source: a uniform whole number between both bounds (tests replace it).
    std::function<std::int32_t(std::int32_t, std::int32_t)> RandomIntSource;

    void Init();
    void Update(float unscaledDeltaTime);
    void ResetOnDayPass();
    void OnEnterLevel();
    void OnExitLevel();
    void TryTriggerEventTurntable();
    void TryTriggerEventTurntableIcon();
    void SetUnlockPageState() { _waitPopPage = false; }
    void SetUnlockIconPageState() { _waitPopIconPage = false; }
    void EnterTurntablePage();
    void ExitTurntablePage();
    // The page closed, by its own close or another's (the pop-up queue's): ad spins no longer go to it.
    void OnTurntablePageClosed(const ITurntablePage *page) {
        if (_turntablePageCache == page)
            _turntablePageCache = nullptr;
    }
    bool WaitPopPage() const { return _waitPopPage; }
    bool WaitPopIconPage() const { return _waitPopIconPage; }

    bool IsBaseFunctionValid = false;
    TurntablePhase CurrentPhase = TurntablePhase::None;
    std::int64_t SecondsToNextPhase() const;
    std::int32_t CurrentGroupId() const;
    const TurntableSettings::Group *CurrentTurntableWheelRewardInfo() const;
    std::vector<std::shared_ptr<cfg::Hearthold::TurntableItemInfo>> GetTurntableRewardData() const;
    const std::optional<TurntableWheelArchive> &RunningWheel() const { return _runningTurntableWheel; }
    std::int32_t GetTurntableWheelCount() const;
    std::int32_t GetTurntableGuaranteesCount() const;
    std::int32_t AdsWatchNum() const { return _adsWatchNum; }
    std::int32_t FreeUseWheelCount() const { return _freeUseWheelCount; }
    std::int64_t CloseTimeStamp() const { return _closeTimeStamp; }
    std::int64_t CoolDownEndStamp() const { return _coolDownEndStamp; }
    bool CheckWheelHaveRedPoint();
    // What the page shows and flies.
    std::int64_t SpinCost() const;
    std::int64_t RaffleTickets() const;
    std::int64_t DynamicCash(float minutes) const;
    void FlyCurrency(const cfg::Hearthold::GameCurrencyNum &c, const engine::Transform *from, const engine::Transform *to);
    void FlyStar(const engine::Transform *from, const engine::Transform *to, std::function<void()> landed) {
        n().FlyStar(from, to, std::move(landed));
    }

    // Spins.
    WheelResultData GetWheelReward(std::int32_t offset);
    GameItemAddResult ApplyWheelReward(const std::vector<WheelResultData> &results, bool isAd, bool isDiamond,
                                       bool isFreeUse, std::int32_t times);
    bool IsRaffleTicketsEnough(std::int64_t cost) const;
    bool IsFreeUseWheelCountEnough(std::int32_t cost) const;
    bool CanWatchAdGetRewardInToday() const;
    // The reward of a watched ad: the spin is counted and granted whether a page is open or not.
    WheelResultData OnWheelAdsReward();
    // The result of the last spin applied, whatever paid for it.
    const WheelResultData &LastSpin() const { return _lastSpin; }
    std::int32_t RandomRate(const std::vector<std::pair<std::int32_t, std::int32_t>> &weights);
    std::int32_t RandomInt(std::int32_t min, std::int32_t max);

    // The page's spin buttons. Each answers what became of the tap.
    enum class SpinWay { Ticket, Diamond, Free, Ad };
    struct SpinOutcome {
        bool spun = false;
        bool adStarted = false; // the video plays; its reward spins when it pays
        std::string why; // when not spun
        WheelResultData result;
        GameItemAddResult grant; // what the spin's item gave (the boxes it opened)
    };
    // An ad spin by the ad button's state: a ready video plays, a no-ads player spins at once.
    SpinOutcome RequestSpin(SpinWay way);
    SpinOutcome RequestSpin(SpinWay way, AdEventState adState);

    // Stage rewards.
    const std::vector<TurntableProcessRewardModel> &GetAllProcessRewardModels() const { return _processRewardModelList; }
    void UpdateAllProcessRewardModels();
    TurntableProcessRewardState GetTurntableProcessRewardState(const cfg::Hearthold::ProcessRewardInfo &info) const;
    std::int32_t GetFirstUnClaimedProcessRewardIndex() const;
    void CloseAllProcessRewardAnim();
    void ApplyTurntableWheelProcessReward(const cfg::Hearthold::ProcessRewardInfo &info,
                                          const engine::Transform *flyStartTrans);

    // Debug roads.
    void StartNextCycle();
    void MoveTimeBack(std::int64_t seconds);

    // "turntable: Running group 1, left 604790 s, spins 1, guarantee 1, free left 0, ads 0/3, stages claimable 0",
    // or "turntable: locked".
    std::string StatusLine() const;
    // Registers the "转盘" page; debug builds only.
    void DrawDebugPage();

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    const TurntableSettings &S() const { return n().Settings(); }
    const TurntableSettings::Group *GroupById(std::int32_t id) const;
    std::int32_t PickGroupForLevel() const;
    void Unlock();
    void StartFirstCycle();
    void BuildCycleModels();
    void ComputeEndTimes();
    TurntablePhase PhaseAt(std::int64_t t) const;
    void Tick();
    void UpdateSceneWheel();
    void AddWheelCount(std::int32_t times);
    void AddWheelGuaranteesCount(std::int32_t times);
    void ResetWheelGuaranteesCount();
    void AddWheelAdsCount(std::int32_t times);
    void CostRaffleTickets(std::int64_t amount);

    NeighbourSlot<TurntableNeighbours> n;
    std::vector<TurntableSettings::Group> _groups; // the playable groups
    bool _isInited = false;
    float _updateCounter = 0;
    bool _waitPopPage = false, _waitPopIconPage = false;
    std::vector<TurntableProcessRewardModel> _processRewardModelList;
    bool _hasTurntableSystemUnlock = false;
    std::int32_t _adsWatchNum = 0, _freeUseWheelCount = 0;
    std::optional<TurntableWheelArchive> _runningTurntableWheel;
    TurntableWheel *_objTurntableWheel = nullptr;
    bool _bubbleOpen = false;
    ITurntablePage *_turntablePageCache = nullptr;
    WheelResultData _lastSpin;
    bool _firstSignInRedPoint = false;
    std::int64_t _closeTimeStamp = 0, _coolDownEndStamp = 0;
    std::mt19937 _random{std::random_device{}()};
    std::vector<Nerith::Framework::ScopedSubscription> _tokens;
    Nerith::Framework::ScopedSubscription _currencyChangedEventToken, _globalPlayerLevelChangeEventToken;
};

} // namespace AppLogic
