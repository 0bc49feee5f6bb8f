#pragma once
// What the timed offers and the double buffs need of the game beyond the account, the ad points and the
// tables: the sim's income and level row, the guides, the tenants, the battle pass, fly effects and pages.
// The composition root installs the live answers; the defaults answer as a game without sim, guide, tenant,
// battle pass or pages would.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace cfg::Hearthold {
struct SimLevelInfo;
class CommonRewardInfo;
enum class AdEventId : std::int32_t;
} // namespace cfg::Hearthold

namespace engine {
class Behaviour;
class Transform;
} // namespace engine

namespace AppLogic {

enum class FlyEffectsType : std::int32_t;
class DoubleIncomeManager;
class DoubleIntimacyManager;

class FeatureServices {
public:
    virtual ~FeatureServices() = default;
    // Cash per second before buffs, and the row of the level being played.
    virtual int PlayerIncomePerSecondNoBuff() const { return 0; }
    virtual const cfg::Hearthold::SimLevelInfo *TargetLevelInfo() const { return nullptr; }
    // The shop's extra cash: the sim's fixed amount.
    virtual int EvaluateExtraCashAmount() const { return 100; }
    // Whether the player has reached the sim level of that id.
    virtual bool HasLevelRecord(int /*levelId*/) const { return false; }
    // Whether the sim level of that id is open to the player (the world map's rule).
    virtual bool IsLevelUnlocked(int /*levelId*/) const { return false; }
    virtual bool IsGuideRunning(const std::string & /*guideId*/) const { return false; }
    virtual bool IsGuideCompleted(const std::string & /*guideId*/) const { return false; }
    // A tenant is signed in a room of the level being played; the toast when none is.
    virtual bool HasAnyTenantSigned() const { return false; }
    virtual void ShowNoTenantTips() {}
    // The rewarded ad of the ad point; the reward runs when the video has paid (or at once without ads).
    // False when no video could be asked for (the ad service has told the player why).
    virtual bool TryCallAdEvent(cfg::Hearthold::AdEventId /*id*/, std::function<void()> /*reward*/) { return false; }
    // A currency flying to its counter, from the given point or the default start.
    virtual void FlyItem(FlyEffectsType /*type*/, engine::Transform * /*start*/ = nullptr) {}
    // Closes a page by its page id, animated.
    virtual void ClosePage(int /*pageId*/) {}
    virtual void OpenQuickDiamondPage(std::int64_t /*amount*/) {}
    virtual void OpenQuickCashPage(std::int64_t /*amount*/) {}
    // A leaf of the red-dot tree.
    virtual void SetRedDot(const std::string & /*path*/, int /*count*/) {}
    // The two buffs the double-buff page shows; null without them.
    virtual DoubleIncomeManager *DoubleIncome() const { return nullptr; }
    virtual DoubleIntimacyManager *DoubleIntimacy() const { return nullptr; }
    // The finger hint on a buff's ad button while its free activation is due (not forced).
    virtual void StartDoubleBuffAdBtnWeakGuide(bool /*isIncome*/) {}

    // The shared views the tower's rows show their rewards and prices in (cells of other features): a reward
    // cell given one reward, and a price button bound to a goods item with its press action.
    virtual void ShowRewardCell(engine::Behaviour & /*cell*/, const cfg::Hearthold::CommonRewardInfo & /*reward*/) {}
    virtual void BindPurchaseButton(engine::Behaviour & /*button*/, int /*goodsId*/, std::function<void()> /*click*/,
                                    bool /*clicked*/) {}
    // The world map: open to the player; entered behind the cloud transition and turned to a level.
    virtual bool IsWorldMapUnlocked() const { return false; }
    virtual void EnterWorldMapAt(int /*levelId*/) {}

    // The battle pass: its level while a pass runs, the saved start of the pick-up boost, auto-pick.
    virtual std::optional<int> BattlePassLevel() const { return std::nullopt; }
    virtual double BattlePassRewardGrantTime() const { return 0; }
    virtual void SetBattlePassRewardGrantTime(double /*unixSeconds*/) {}
    virtual void SetBattlePassAutoPick(bool /*on*/) {}

    static FeatureServices &Current();
    // Not owned; null puts the defaults back.
    static void Install(FeatureServices *services);
};

} // namespace AppLogic
