#pragma once
// What building and upgrading zones and facilities ask of the game around the sim (spend reports, the
// quick-purchase pages and toasts, the rewarded ad, sounds, the zone pages and the scene's upgrade effects),
// and the log of what the management panel's one-key upgrade paid (UpgradeConsumeTracker). The defaults
// are the game's own answers; tests record them.
#include "game/account/UpgradeConsumeTracker.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cfg::Hearthold {
struct GameCurrencyNum;
class ConditionBase;
class ConsumeInfo_Power;
enum class GameCurrencyType : std::int32_t;
} // namespace cfg::Hearthold

namespace AppLogic {

class AdEventManager;
class DevZone;
class DevZoneModel;
class Facility;
class FacilityModel;
class SimManager;
class SimObjectModel;

using UpgradeConsumePair = std::pair<std::shared_ptr<cfg::Hearthold::ConsumeInfo_Power>,
                                     std::shared_ptr<cfg::Hearthold::ConsumeInfo_Power>>;

class SimUpgradeNeighbours {
public:
    virtual ~SimUpgradeNeighbours() = default;

    // Spend and level-up reports.
    virtual void OnCashConsume(const std::string &source, std::int64_t amount);
    virtual void OnGemConsume(const std::string &source, std::int64_t amount);
    virtual void OnAreaItemLevelUp(const DevZoneModel &zone, const FacilityModel *facility, int level);

    // Messages and sounds.
    virtual void OpenQuickDiamondPage(std::int64_t amount);
    virtual void OpenQuickCashPage(std::int64_t amount);
    virtual void AddHintToast(const std::string &descriptionKey, int messageId);
    virtual void PlayDevZoneBuildComplete(bool seaView);
    virtual void PlayBuildQuicklyFinish();

    // A rewarded video of the build-acceleration ad point; false when none can be shown. With no ad
    // service bound (outside a game run) there is no ad.
    virtual bool TryCallAccelerateAd(std::function<void()> onReward);
    void SetAdEventManager(AdEventManager *ads) { _ads = ads; }

    // The zone pages: whether the build page is open, which zone it shows, and switching it to a zone. The
    // game's answers come from the sim's own selection.
    virtual bool IsInBuildPage() const;
    virtual const DevZoneModel *SelectedDevZone() const;
    virtual void SwitchSelectedDevZone(DevZoneModel &zone, bool needCameraFocus);
    void BindSim(SimManager *sim) { _sim = sim; }

    // The scene's answers to a started level, a finished level and a facility level. The zone and facility
    // controllers play a finished level's effects from its event themselves.
    virtual void OnZoneStartUpgradeArt(DevZone &devZone, DevZoneModel &);
    virtual void OnZoneUpgradeArt(DevZone &, DevZoneModel &, bool /*updateArt*/) {}
    virtual void OnFacilityUpgradeArt(Facility &, FacilityModel &) {}
    // The level's tenants look at their rooms again.
    virtual void UpdateAllTenantMoodState() {}

private:
    AdEventManager *_ads = nullptr;
    SimManager *_sim = nullptr;
};

} // namespace AppLogic
