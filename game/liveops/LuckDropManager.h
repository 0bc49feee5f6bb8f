#pragma once
// Luck-drop boxes: a box of one to five stars is tapped a fixed number of times, each tap may raise it a star,
// and it then pays out rewards drawn from the pool of the star level it reached. Everything is decided and
// granted at the moment a box opens; pages only play the result back. The manager also keeps the stock of ad
// draws, refilled on the device clock.
#include "cfg/Enums.h"
#include "game/framework/events/Event.h"
#include "game/liveops/NeighbourSlot.h"
#include "game/messages/GameHelpEvents.h"
#include "game/messages/MessageTypes.h"
#include "game/record/RecordManager.h"

#include "engine/core/Engine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cfg {
class Tables;
}
namespace cfg::Hearthold {
class ConditionBase;
class GameItem;
class GameItemPetGacha;
class LuckDropRewardPoolConfig;
} // namespace cfg::Hearthold

namespace AppLogic {

struct LuckDropAdSystemUnlockEvent : Nerith::Framework::IEvent {};
struct LuckDropAdEvent : Nerith::Framework::IEvent {};

enum class GachaResultType { Success = 0, NoMoreAd = 1 };

// The boxes, tap chances, pools and stock as the tables hold them.
struct LuckDropSettings {
    struct Box {
        int ClickTimes = 0, RewardCount = 0, PoolID = 0;
    };
    struct Chance {
        int FromStar = 0, ToStar = 0, ClickIndex = 0;
        float Prob = 0;
    };
    std::map<cfg::Hearthold::LuckDropType, Box> Boxes;
    std::vector<Chance> Chances;
    std::vector<const cfg::Hearthold::LuckDropRewardPoolConfig *> PoolRows; // table order
    int UnlockPlayerLevel = 0;
    int AdGachaTimesMax = 0;
    int AdGachaTimesRecoverSeconds = 0;
    cfg::Hearthold::LuckDropType AdBoxType = cfg::Hearthold::LuckDropType::OneStarBox;

    static LuckDropSettings FromConfig(const cfg::Tables &tables);
};

// What the boxes need of the game. Each default is the game's own service.
class LuckDropNeighbours {
public:
    virtual ~LuckDropNeighbours() = default;
    virtual LuckDropSettings Settings() const;
    virtual int GlobalPlayerLevel() const;
    virtual bool ConditionsHold(const std::vector<std::shared_ptr<cfg::Hearthold::ConditionBase>> &conditions) const;
    // The device's UTC clock in seconds.
    virtual double DeviceNow() const;
    // A uniform value in [0, 1) and a weighted index, from the engine's random.
    virtual float RandomValue();
    virtual int WeightedIndex(const std::vector<int> &weights);
    virtual void AddCurrency(const cfg::Hearthold::GameCurrencyNum &amount);
    virtual std::optional<GachaResult> DrawPets(const cfg::Hearthold::GameItemPetGacha &item);
    virtual void GrantItem(const cfg::Hearthold::GameItem &item);
    virtual std::int64_t DynamicCash(float minutes) const;
    // Plays the luck-drop ad; the reward action runs when the ad pays.
    virtual void TryCallAdEvent(std::function<void()> onReward);

    virtual void OnLuckyDropOutput(const std::string &output, std::int64_t amount);
    virtual void OnCashGet(const std::string &source, std::int64_t amount);
    virtual void OnGemGet(const std::string &source, std::int64_t amount);
    virtual void OnExpCardGet(const std::string &source, std::int64_t amount);
    virtual void OnPetGet(const std::string &source, int count, int petId);
    virtual void OnCardPackget(const std::string &source, int total, int basic, int rare, int legend);
    virtual void OnLuckyDropUpgrade(cfg::Hearthold::LuckDropType from, cfg::Hearthold::LuckDropType to);
};

class LuckDropManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    LuckDropManager();
    ~LuckDropManager() override;
    // The one the game runs, or null.
    static LuckDropManager *Instance();
    LuckDropManager(const LuckDropManager &) = delete;
    LuckDropManager &operator=(const LuckDropManager &) = delete;

    void SetNeighbours(LuckDropNeighbours *neighbours) {
        n.Set(neighbours);
        settingsRead_ = false;
    }

    void Init();
    // Every second of unscaled time the ad stock refills.
    void Tick() { Tick(engine::time().unscaledDeltaTime); }
    void Tick(float unscaledDeltaTime) {
        _timeCount += unscaledDeltaTime;
        if (_timeCount > 1.f) [[unlikely]]
            RunTimeCheck();
    }
    // Taps, draws and grants one box; a type or row the tables lack opens nothing and answers none.
    std::optional<LuckDropProcessData> OpenOneLuckDropBox(cfg::Hearthold::LuckDropType luckDropType);
    GachaResultType AdGacha(std::function<void()> callback);
    int AdGachaLeft() const { return _adGachaLeft; }
    bool HasAdGachaLeft() const { return _adGachaLeft > 0; }
    bool IsLuckDropAdUnlock = false;
    bool IsOpened() const { return _openTime > 0; }
    int OpenTime() const { return _openTime; }
    std::int64_t LastGachaTimesAddTime() const { return _lastGachaTimesAddTime; }

    std::vector<const cfg::Hearthold::LuckDropRewardPoolConfig *> DrawFromPool(cfg::Hearthold::LuckDropType type);
    std::vector<const cfg::Hearthold::LuckDropRewardPoolConfig *> DrawFromPool(int poolID, int rewardNum);
    static int GetCurrentStarNum(cfg::Hearthold::LuckDropType type);
    float GetCurrentStarChangeProbability(int currentStar, int toStar, int clickIndex) const;
    void CheckUnlock();
    void CheckAdGachaTime();

    // "luck drop: opened 0, ad draws 3/3, ad unlocked no".
    std::string StatusLine() const;

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    void InAdit();
    void Init_Debug();
    void Grant(LuckDropProcessData &data);
    void Report(const LuckDropProcessData &data);
    std::vector<const cfg::Hearthold::LuckDropRewardPoolConfig *> Candidates(int poolID) const;

    // The tables as read at Load or Init (Load runs first and needs the stock).
    const LuckDropSettings &settings() const;

    NeighbourSlot<LuckDropNeighbours> n;
    mutable LuckDropSettings settings_;
    mutable bool settingsRead_ = false;
    void RunTimeCheck();
    float _timeCount = 0;
    std::map<int, std::vector<const cfg::Hearthold::LuckDropRewardPoolConfig *>> PoolRewardDict;
    int _adGachaLeft = 0;
    std::int64_t _lastGachaTimesAddTime = 0; // Unix seconds, UTC
    int _openTime = 0;
    // Shared scratch of the draws, kept between boxes.
    std::vector<const cfg::Hearthold::LuckDropRewardPoolConfig *> _candidates;
    std::vector<int> _weights;
    Nerith::Framework::ScopedSubscription _levelToken;
};

} // namespace AppLogic
