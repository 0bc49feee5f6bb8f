#pragma once
// The story event: once the player level reaches its unlock level, the main page's entry asks the player to
// enter one level; once that level has been entered the player takes a one-time reward (the configured
// rewards, then a reward tenant). Only whether the reward was taken is saved.
#include "cfg/Fwd.h"
#include "game/framework/events/Event.h"
#include "game/record/RecordManager.h"
#include "game/ui/framework/UIPageId.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cfg {
class Tables;
}

namespace AppLogic {

// TbZevedizAdozSystemConfig and the rows of TbZevedizAdozRewardConfig in file order.
struct ScenePlotSettings {
    std::int32_t RewardTenantId = 0;
    std::int32_t TaskLevelId = 0;
    std::int32_t ZevedizAdozOpenLevel = 0;
    std::vector<std::shared_ptr<cfg::Hearthold::CommonRewardInfo>> Rewards;

    static ScenePlotSettings FromConfig(const cfg::Tables &tables);
};

// What the story event needs of the game: the player level, the entered levels, the reward grant with its
// pages, the analytics reports and the event page. The default answers as a game with no sim.
class ScenePlotNeighbours {
public:
    using Rewards = std::vector<std::shared_ptr<cfg::Hearthold::CommonRewardInfo>>;
    virtual ~ScenePlotNeighbours() = default;
    virtual const ScenePlotSettings &Settings() const;
    virtual std::int32_t GlobalPlayerLevel() const { return 0; }
    virtual std::vector<std::int32_t> EnteredLevels() const { return {}; }
    // The list grant with the multi-reward pages; the callbacks see each granted currency and item.
    virtual void ApplyReward(const Rewards &, std::function<void(const cfg::Hearthold::GameCurrencyNum &)>,
                             std::function<void(const cfg::Hearthold::GameItem &)>) {}
    // One analytics report by its call's name ("OnCashGet", "OnGemGet", "OnExpCardGet").
    virtual void Report(std::string_view /*call*/, const std::string & /*source*/, std::int64_t /*amount*/) {}
    // The cash the given minutes of the current income are worth.
    virtual std::int64_t EvaluateDynamicCashByRealTime(float /*minutes*/) const { return 0; }
    virtual bool OpenPage(Nerith::LightWeightUI::UIPageId, bool /*animated*/) { return false; }
};

class ScenePlotEventManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    static constexpr const char *kRedDotPath = "Root.Main.ZevedizAdozEntry";
    static constexpr const char *kAnalyticsSource = "场景剧情事件";

    ScenePlotEventManager();
    ~ScenePlotEventManager() override;
    ScenePlotEventManager(const ScenePlotEventManager &) = delete;
    ScenePlotEventManager &operator=(const ScenePlotEventManager &) = delete;

    // The game's answers; null puts back the default. The caller keeps them alive.
    void SetNeighbours(ScenePlotNeighbours *neighbours);

    void Init();
    bool IsZevedizAdozUnlock = false;
    bool IsZevedizAdozTakeReward = false;
    // The main page shows the entry from unlock to reward.
    bool IsZevedizAdozEntryNeedShow() const { return IsZevedizAdozUnlock && !IsZevedizAdozTakeReward; }
    // The task level has been entered.
    bool CheckIsZevedizAdozFinished() const;
    void UpDateRedPoint();
    void OnEnterLevel();
    void TaskZevedizAdozReward();
    // "story event: unlocked, task level 102 not entered, reward not taken, dot 1".
    std::string StatusLine() const;

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    ScenePlotNeighbours &N() const { return *_neighbours; }
    bool MeetsUnlockLevel() const;
    void UnlockRankSystem();
    void OnGlobalPlayerFameChangeEvent();
    void DrawDebugPage();

    ScenePlotNeighbours _defaultNeighbours;
    ScenePlotNeighbours *_neighbours = &_defaultNeighbours;
    Nerith::Framework::SubscriptionToken _globalPlayerFameChangeEventToken;
};

} // namespace AppLogic
