#pragma once
// What the timed offers need of the game beyond the account, the ad points and the tables: the sim's income
// and level row, the running guide, the fly effect and the offer pages. The composition root installs the live
// answers; the defaults answer as a game without sim, guide or pages would.
#include <cstdint>
#include <functional>
#include <string>

namespace cfg::Hearthold {
struct SimLevelInfo;
enum class AdEventId : std::int32_t;
} // namespace cfg::Hearthold

namespace AppLogic {

class FeatureServices {
public:
    virtual ~FeatureServices() = default;
    // Cash per second before buffs, and the row of the level being played.
    virtual int PlayerIncomePerSecondNoBuff() const { return 0; }
    virtual const cfg::Hearthold::SimLevelInfo *TargetLevelInfo() const { return nullptr; }
    virtual bool IsGuideRunning(const std::string & /*guideId*/) const { return false; }
    // The rewarded ad of the ad point; the reward runs when the video has paid (or at once without ads).
    // False when no video could be asked for (the ad service has told the player why).
    virtual bool TryCallAdEvent(cfg::Hearthold::AdEventId /*id*/, std::function<void()> /*reward*/) { return false; }
    // Cash flying to the top bar's counter.
    virtual void FlyCash() {}
    virtual void CloseExtraCashPage() {}
    virtual void OpenQuickDiamondPage(std::int64_t /*amount*/) {}

    static FeatureServices &Current();
    // Not owned; null puts the defaults back.
    static void Install(FeatureServices *services);
};

} // namespace AppLogic
