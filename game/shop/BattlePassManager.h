#pragma once
// The battle pass: timed seasons the whole game shares. A season opens once the player reaches its level,
// runs (stars over the rooms give pass experience, levels unlock free and premium rewards), settles, cools
// down with its progress reset and hands over to the next; the last one closes for good. The premium track
// of a season is bought once in the store. Pages claim and grant; this keeps progress, state and the save.
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/math/Math.h"
#include "game/framework/settings/GuideIds.h"
#include "game/record/RecordManager.h"
#include "game/shop/BattlePassEvents.h"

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
class CommonRewardInfo;
class GameItem;
enum class GameCurrencyType;
} // namespace cfg::Hearthold
namespace engine {
class GameObject;
class Image;
class Routine;
class Transform;
} // namespace engine
namespace Nerith::Framework::RecordHelper {
struct BattlePassSystemRecord;
}

namespace AppLogic {

class BattlePassStar;

struct BattlePassRewardModel {
    bool HasBeenCollected = false;
    bool IsJumpPoster = false;
    int BattlePassLevelRequired = 0;
    std::optional<cfg::Hearthold::GameCurrencyNum> Reward_Currency;
    std::shared_ptr<const cfg::Hearthold::GameItem> Reward;
};

struct BattlePassLevelModel {
    int ExpRequired = 0;
    int DiamondRequired = 0;
    bool IsSuperReward = false;
    bool IsJumpPoster = false;
    BattlePassRewardModel BattlePassReward_Free, BattlePassReward_Premium;
    int Level() const { return BattlePassReward_Free.BattlePassLevelRequired; }
};

struct BattlePassModel {
    int Id = 0;
    int ActivationTime = 0, SettlementTime = 0, CoolingTime = 0;
    int LevelCap = 0;
    int PremiumGradeGoodsItemId = 0;
    std::vector<BattlePassLevelModel> LevelsData;
    bool HasUnlockedPremium = false;
    int Level = 0;
    int CurrExp = 0;
    double ActivationTimestamp = 0;
    BattlePassState CurrState = BattlePassState::Uninitialized;

    int ExpRequired() const { return Level < LevelCap ? LevelsData[static_cast<std::size_t>(Level)].ExpRequired : 0; }
    int DiamondRequired() const {
        return Level < LevelCap ? LevelsData[static_cast<std::size_t>(Level)].DiamondRequired : 0;
    }
    bool IsMaxLevel() const { return Level >= LevelCap; }
};

// A line of the premium summary.
struct PremiumGameItemReward {
    int typeId = 0;
    int Num = 0;
    const BattlePassRewardModel *RewardModel = nullptr;
};

// The seasons and the pass's settings as the tables hold them.
struct BattlePassSettings {
    struct Level {
        int ExpNeeded = 0, DiamondNeeded = 0;
        bool IsSuperReward = false, IsJumpPoster = false;
        std::shared_ptr<const cfg::Hearthold::CommonRewardInfo> FreeReward, PremiumReward;
    };
    struct Season {
        int Id = 0;
        int PremiumGradeGoodsItemId = 0;
        std::vector<Level> Levels;
    };
    bool Enable = false;
    int UnlockMap = 0;
    int StarDropPreviewLevel = 0, StarDropUnlockLevel = 0;
    int OpenHours = 0, ClosingHours = 0, ReopenHours = 0;
    int StarExp = 1;
    int StarDropLimitPerDevZone = 0;
    float StarDropOffsetScale = 0;
    float AutoCollectInterval = 0;
    float StarDropProbability = 0;
    std::vector<Season> Seasons;

    static BattlePassSettings FromConfig(const cfg::Tables &tables);
    // Empty when the seasons run 1, 2, ... N in order, else the fault.
    std::string Check() const;
};

// What the pass asks of the game; the defaults answer as a game with nothing in it.
class BattlePassNeighbours {
public:
    virtual ~BattlePassNeighbours() = default;
    virtual BattlePassSettings Settings() const { return {}; }
    virtual int GlobalPlayerLevel() const { return 0; }
    virtual bool IsSimLevelUnlocked(int /*levelId*/) const { return false; }
    // The guide "通行证" is completed or running.
    virtual bool IsPassGuideDoneOrRunning() const { return false; }
    // The game clock in Unix seconds.
    virtual double Now() const { return 0; }
    virtual bool StartPurchaseGoodsItem(int /*goodsId*/, std::function<void()> /*onSuccess*/) { return false; }
    virtual bool HasTenantExpPreview(int /*seconds*/) const { return false; }
    virtual void ShowNoTenantTips() {}
    virtual std::int64_t TenantExpByAds(int /*seconds*/) const { return 0; }
    virtual std::int64_t DynamicCash(float /*minutes*/) const { return 0; }
    virtual std::string TenantIconPath(int /*tenantId*/) const { return {}; }
    virtual void OpenPurchasePage() {}

    // Stars: open one over the transform (its open animation, not following it), close one.
    virtual BattlePassStar *OpenStar(engine::Transform * /*at*/, engine::vec3 /*offset*/) { return nullptr; }
    virtual void CloseStar(BattlePassStar & /*star*/, bool /*needAnim*/) {}
    // The zone's star drop point; found false when the level has no such zone.
    virtual engine::Transform *ZoneStarDrop(int /*devZoneId*/, bool &found) const {
        found = false;
        return nullptr;
    }
    // The main page's star end point; none when the main page is not loaded.
    virtual engine::Transform *StarEffectEndPoint() const { return nullptr; }
    virtual bool IsInMainPage() const { return false; }
    virtual void FlyStar(engine::vec3 /*from*/, engine::Transform & /*to*/) {}
    virtual void PlayStarSound() {}
    virtual void RegisterTutorialAnchor(engine::GameObject & /*anchor*/, const std::string & /*id*/) {}
    virtual void StartRoutine(engine::Routine routine);
};

class BattlePassManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    static constexpr const char *kGuide = Nerith::Framework::GuideIds::BattlePass;

    BattlePassManager();
    ~BattlePassManager() override;
    BattlePassManager(const BattlePassManager &) = delete;
    BattlePassManager &operator=(const BattlePassManager &) = delete;

    // The game's answers; null puts back the default. The caller keeps them alive.
    void SetNeighbours(BattlePassNeighbours *neighbours);

    bool IsSystemUnlock() const;
    bool IsSystemPreview() const;
    void Init();
    void OnEnterSimLevel(bool isUpdateBattlePassState);
    // A zone was upgraded: a season waiting for its unlock looks again.
    void OnDevZoneUpgrade();
    void Tick(float deltaTime);

    void UpdateBattlePassStateByDevZoneCondition(BattlePassModel &battlePass);
    void UpdateBattlePassStateByTime(BattlePassModel &battlePass);
    bool StateTimeIsUp(const BattlePassModel &battlePass) const;
    void SwitchCurrBattlePassState(BattlePassState targetState);
    void ResetBattlePass(BattlePassModel &battlePass);
    void CurrBattlePassGetExp(int expNum);
    bool TryBattlePassLevelUp(BattlePassModel &battlePass, int levelAdded);
    bool TryCurrBattlePassLevelUp(int levelAdd);
    bool TryClaimBattlePassReward(BattlePassModel &battlePass, BattlePassRewardType type,
                                  BattlePassRewardModel &reward);
    bool TryClaimCurrBattlePassReward(BattlePassRewardType type, BattlePassRewardModel &reward);
    // Why a claim would be refused now (the log line), empty when it would be granted.
    std::string ClaimRefusal(const BattlePassModel &battlePass, BattlePassRewardType type,
                             const BattlePassRewardModel &reward) const;
    // False, with a log line, unless the current season runs or settles and its premium is not bought.
    bool StartPurchasePremiumBattlePass(std::function<void()> onPurchaseSuccess);
    void UnlockCurrBattlePassPremium();
    void AddReceivePremiumCount();
    void FastForwardCurrBattlePassTimer(int time);

    BattlePassModel *CurrBattlePass() const { return _currBattlePass; }
    BattlePassModel *GetBattlePass(int id);
    int CurrentId() const { return _currentId; }
    int CurrentLevelId() const { return _currentId; }
    bool IsOver() const { return _isOver; }
    bool IsOff() const { return !_enabled; }
    BattlePassState GetCurrBattlePassState() const;
    int GetCurrBattlePassLevel() const;
    int GetCurrBattlePassCurrExp() const;
    int GetCurrBattlePassExpRequired() const;
    bool IsCurrBattlePassMaxLevel() const;
    bool HasCurrBattlePassPremiumUnlocked() const;
    double GetCurrStateRemainingTime() const;
    int GetCurrBattlePassClaimableRewardCount() const;
    bool HasRewardsToClaimForCurrentBattlePass() const { return GetCurrBattlePassClaimableRewardCount() > 0; }
    int GetGoodsItemId() const;
    std::vector<cfg::Hearthold::GameCurrencyNum> GetCurrBattlePassCurrencyRewardsData(BattlePassRewardType type) const;
    std::vector<PremiumGameItemReward> GetCurrBattlePassGameItemRewardsData(BattlePassRewardType type) const;

    // Presentation helpers: the sprite address of a reward (empty for none or the currency's own sprite),
    // its count text, and whether it is a box (and how many star marks it shows).
    std::string GetBattlePassRewardIcon(const BattlePassRewardModel &reward, bool isFree) const;
    std::string GetBattlePassRewardCountText(const BattlePassRewardModel &reward) const;
    static bool isLuckDrop(const BattlePassRewardModel &reward);
    // A luck drop shows the box with one star mark per star in place of the reward's icon.
    static void ShowLuckyDropIcon(const BattlePassRewardModel &reward, engine::Image *rewardIcon,
                                  engine::GameObject *luckyDropIcon);
    // Sizes (and for a currency places) the reward's icon; always false.
    static bool isSetNativeSizeSprite(const BattlePassRewardModel &reward, engine::Image *rewardIcon);
    // The table's reward of a level (1-based) of the current season, none outside it.
    std::shared_ptr<const cfg::Hearthold::CommonRewardInfo> GetRewardInfo(int level, BattlePassRewardType type) const;
    static int LuckyDropStarMarks(const BattlePassRewardModel &reward);

    // --- Stars over the rooms.
    void TrySpawnStar(int devZoneId, engine::Transform *dropTransform);
    void TutorialTrySpawnStar(int devZoneId);
    // A tenant finished at a facility of the zone: a common zone may drop a star.
    void OnSpawnStarInCommonFacility(int devZoneId, engine::Transform *dropTransform, bool isCommon, int facilityType);
    std::vector<BattlePassStar *> &GetBattlePassStars(int devZoneId) { return _battlePassStars[devZoneId]; }
    int StarCount() const;
    // Starts a tap collection of the star's zone; false when none started.
    bool OnStarClicked(BattlePassStar *star);
    bool IsCollecting() const { return isCollecting; }
    void PlayStarEffect(BattlePassStar &star);
    void DespawnAllStar();
    void OnLeaveLevelPre() { DespawnAllStar(); }
    void GetAdBuff();
    void LoseAdBuff();
    bool IsAutoPickMode() const { return _isAutoPickMode; }
    void Tick_Star(float deltaTime);
    void SetCameraDir(engine::vec3 dir) { camera_dir = dir; }

    // The star-pickup boost's grant time, kept in the save.
    double _timestamp_rewardGrant = 0;

    // "battle pass: season 1 Activation, level 0/5, exp 0/10, premium no, claimable 0, stars 2".
    std::string StatusLine() const;

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    void Init_Debug();
    void OnGUI_Debug();
    BattlePassNeighbours &n() const;
    double now() const;
    bool started(BattlePassState s) const { return s != BattlePassState::Locked && s != BattlePassState::Preview; }
    void SetOver(bool over);
    void BuildModels();
    // The season a premium bought now belongs to: the next one while the current cools down; none when
    // the pass is over.
    int PremiumSeasonId(int currentId, BattlePassState currentState) const;
    void MarkKeptPremium();
    engine::Routine Collect(std::vector<BattlePassStar *> stars);
    void OpenStarAt(int devZoneId, engine::Transform *at, engine::vec3 offset, bool tutorial);

    BattlePassNeighbours *neighbours_ = nullptr;
    BattlePassSettings settings_;
    bool _enabled = false;
    bool _built = false;
    bool _loaded = false;
    std::map<int, std::unique_ptr<BattlePassModel>> BattlePassDict;
    BattlePassModel *_currBattlePass = nullptr;
    int _currentId = 1;
    bool _isOver = false;
    int m_receivePremiumCount = 0;
    bool _waitPopPurchasePage = false;
    bool _premiumBeforeLoad = false;
    // The record as loaded: written back unchanged until the seasons are built, and read by Init.
    std::unique_ptr<Nerith::Framework::RecordHelper::BattlePassSystemRecord> _kept;

    std::map<int, std::vector<BattlePassStar *>> _battlePassStars;
    engine::vec3 camera_dir{0, 0, 1};
    bool _isAutoPickMode = false;
    float _autoCollectTimer = 0;
    bool isCollecting = false;
};

} // namespace AppLogic
