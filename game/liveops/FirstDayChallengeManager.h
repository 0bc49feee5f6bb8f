#pragma once
// The first-day challenge: timed periods of goals, each met by a number of rewarded ads watched anywhere in the
// game during the period. Claiming every goal ends a period early; a countdown then leads to the next one.
#include "cfg/Fwd.h"
#include "game/framework/events/Event.h"
#include "game/liveops/NeighbourSlot.h"
#include "game/record/RecordManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace AppLogic {

enum class ChallengeRewardState { Lock = 0, Unlock = 1, Claimed = 2 };

struct FirstDayChallengeModel {
    std::int32_t Id = 0, ReqAdCount = 0;
    ChallengeRewardState RewardState = ChallengeRewardState::Lock;
    std::vector<std::shared_ptr<cfg::Hearthold::CommonRewardInfo>> Reward;
};

// The schedule and the goal tables, in table order; hours as the table holds them.
struct FirstDayChallengeSettings {
    struct Goal {
        std::int32_t Id = 0, ReqAdCount = 0;
        std::vector<std::shared_ptr<cfg::Hearthold::CommonRewardInfo>> Reward;
    };
    std::int32_t UnlockLevel = 0, LimiteTime = 0, Countdown = 0, LoopCount = 0;
    std::vector<Goal> FirstGoals;
    std::vector<std::vector<Goal>> LoopGoals;

    static FirstDayChallengeSettings FromConfig(const cfg::Tables &tables);
    // Periods after the first: none without goal sets to cycle through.
    std::int32_t Loops() const { return LoopGoals.empty() ? 0 : LoopCount; }
};

// What the challenge needs of the game. The default answers as a game without grants, pop-ups or analytics.
class FirstDayChallengeNeighbours {
public:
    using CurrencyCallback = std::function<void(const cfg::Hearthold::GameCurrencyNum &)>;
    using ItemCallback = std::function<void(const cfg::Hearthold::GameItem &)>;
    virtual ~FirstDayChallengeNeighbours() = default;
    virtual const FirstDayChallengeSettings &Settings() const;
    virtual std::int32_t GlobalPlayerLevel() const { return 0; }
    virtual double Now() const { return 0; }
    // Grants a reward list; openDialog shows the multi-reward dialog, sendMessage publishes the currency change.
    virtual void ApplyReward(const std::vector<std::shared_ptr<cfg::Hearthold::CommonRewardInfo>> &, bool /*openDialog*/,
                             bool /*sendMessage*/, CurrencyCallback, ItemCallback) {}
    virtual void FlyCurrency(const cfg::Hearthold::GameCurrencyNum &, const engine::Transform * /*from*/) {}
    virtual std::int64_t DynamicCash(float /*minutes*/) const { return 0; }
    virtual void ReportCurrency(const std::string & /*source*/, const cfg::Hearthold::GameCurrencyNum &) {}
    virtual void ReportCash(const std::string & /*source*/, std::int64_t /*cash*/) {}
    virtual void ReportFinish(std::int32_t /*goalId*/) {}
    virtual void SetRedDot(std::int32_t /*count*/) {}
    // Queues the challenge page's pop-up (false: not queued, it stays owed) or the unlock icon's.
    virtual bool QueuePagePopup() { return false; }
    virtual bool QueueIconPopup() { return false; }
};

class FirstDayChallengeManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    static constexpr const char *kSource = "iaa限时挑战系统";
    static constexpr double kHour = 3600;

    FirstDayChallengeManager();
    ~FirstDayChallengeManager() override;
    // The one the game made, for the challenge's views; null before it.
    static FirstDayChallengeManager *Instance();
    FirstDayChallengeManager(const FirstDayChallengeManager &) = delete;
    FirstDayChallengeManager &operator=(const FirstDayChallengeManager &) = delete;

    // The game's answers; null puts back the default. The caller keeps them alive.
    void SetNeighbours(FirstDayChallengeNeighbours *neighbours) { n.Set(neighbours); }

    void Init();
    void Tick(float deltaTime) {
        _tickTimer += deltaTime;
        if (!(_tickTimer < 1.0f)) [[unlikely]]
            RunTimeCheck();
    }
    void UnlockSystem();
    void TryTriggerEventFirstDayChallenge();
    void TryTriggerEventFirstDayChallengeIcon();
    void SetUnlockPageState() { _waitPopPage = false; }
    void SetUnlockIconPageState() { _waitPopIconPage = false; }

    bool IsOpen() const;
    std::vector<const FirstDayChallengeModel *> GetAllModels() const;
    bool TryClaimReward(std::int32_t id, const engine::Transform *flyStartTrans = nullptr);
    double GetTimeLeft() const;
    void ViewPage();
    bool CheckRewardIsClaimed(std::int32_t id) const;
    bool CheckChallengeIsFinish() const { return _allRewardIsClaimed; }
    bool CheckNeedShowRedPoint();

    std::int32_t CurrentRound() const { return _currRound; }
    double StartTime() const { return _startTime; }
    double EndTime() const { return _endTime; }
    double NextRoundStartTime() const { return _nextRoundStartTime; }
    bool WaitPopPage() const { return _waitPopPage; }
    bool WaitPopIconPage() const { return _waitPopIconPage; }

    // "challenge: period 0 open, left 86390 s, ads 1, goals 3, claimable 1, claimed 1", or between periods,
    // over, locked.
    std::string StatusLine() const;
    // Registers the "IAA挑战" page; debug builds only.
    void DrawDebugPage();

    bool IsUnlock = false;
    std::int32_t WatchedAdCount = 0;

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    const std::vector<FirstDayChallengeSettings::Goal> &GoalsOf(std::int32_t round) const;
    void BuildNewModels(std::int32_t round);
    void ResetRoundData();
    void SetRound(std::int32_t round);
    void UpdateStates();
    void OnAdWatched();
    void PublishStateChange();

    NeighbourSlot<FirstDayChallengeNeighbours> n;
    std::map<std::int32_t, FirstDayChallengeModel> ModelsDict;
    std::vector<std::int32_t> _modelOrder; // goal ids in table order
    std::vector<std::int32_t> _claimedIdList;
    double _startTime = 0, _endTime = 0, _nextRoundStartTime = 0;
    std::int32_t _currRound = 0;
    bool _allRewardIsClaimed = false;
    bool _waitLoginView = false, _waitPopPage = false, _waitPopIconPage = false;
    void RunTimeCheck();
    float _tickTimer = 0;
    Nerith::Framework::ScopedSubscription _adToken, _globalPlayerLevelChangeToken;
};

} // namespace AppLogic
