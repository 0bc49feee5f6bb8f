#pragma once
// What the chapter tasks ask of the game around them: the sim's current level (its zones, facilities and
// tenant rooms), the account, rewards, ads, analytics, the accomplished toast, the task page and the sim
// camera. The composition root installs the game's answers; tests install a recording fake. With nothing
// installed the level has no zones, nothing is paid and no ad is ready.
#include "cfg/Enums.h"
#include "game/messages/MessagePages.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class CommonRewardInfo;
struct GameCurrencyNum;
} // namespace cfg::Hearthold

namespace AppLogic {

// A facility of the current level as the tasks read it.
struct TaskFacility {
    std::int32_t Id = 0;
    cfg::Hearthold::FacilityType Type{};
    std::int32_t Level = 0;
    std::int32_t OwnerZoneId = 0;
    bool IsBuilt = false; // owner zone built and level above 0
    bool OwnerBuilt = false;
    bool IsMaxLevel = false;
    bool IsSpecial = false;
    bool MeetNextLevelUnlockCondition = false;
    bool CanPayNextLevel = false; // consume requirements met and costs affordable
};

// A dev zone of the current level, with its facilities in list order.
struct TaskZone {
    std::int32_t Id = 0;
    std::int32_t Level = 0;
    bool IsBuilt() const { return Level > 0; }
    std::string NameIdt;
    std::int32_t AccumulatedSignedTenantCount = 0;
    std::vector<TaskFacility> Facilities;
};

class ITaskNeighbours {
public:
    virtual ~ITaskNeighbours() = default;

    // The sim.
    virtual std::int32_t TargetLevelId() const { return 0; }
    virtual std::optional<TaskZone> Zone(std::int32_t /*devZoneId*/) const { return std::nullopt; }
    // The current level's facilities in list order.
    virtual std::vector<TaskFacility> LevelFacilities() const { return {}; }
    virtual std::string FacilityLevelNameIdt(std::int32_t /*facilityId*/, std::int32_t /*level*/) const { return {}; }
    // Rooms of the level with a validly signed tenant whose mood is Satisfied.
    virtual std::int32_t SatisfiedTenantRooms(std::int32_t /*levelId*/) const { return 0; }
    virtual std::int64_t EvaluateDynamicCashByRealTime(float /*minutes*/) const { return 0; }
    // One draw of the current level's extra-cash amount.
    virtual std::int64_t ExtraCashAmount() { return 0; }
    // Level numbers: the 1-based position in the level table, 0 for none.
    virtual std::int32_t LevelIdByNumber(std::int32_t /*number*/) const { return 0; }
    virtual std::int32_t LevelNumber(std::int32_t /*levelId*/) const { return 0; }

    // The go-to: closes the task page when it is open, then selects the zone (facility -1 for none) with the
    // UI returning to the state the task page came from.
    virtual void GoToZone(std::int32_t /*devZoneId*/, std::int32_t /*facilityId*/) {}
    // The main page exists; the sim camera frames the zone inside its focus area.
    virtual bool HasMainPage() const { return false; }
    virtual void FocusCameraAtZone(std::int32_t /*devZoneId*/) {}

    // The account and rewards.
    virtual std::int32_t GlobalPlayerLevel() const { return 0; }
    virtual bool IsNoAds() const { return false; }
    // Cash through the account: no message, the cash limit applies.
    virtual void AddCash(std::int64_t /*amount*/) {}
    // The whole reward, no reward page, no message, the cash limit ignored.
    virtual void ApplyReward(const cfg::Hearthold::CommonRewardInfo & /*reward*/) {}
    // A currency amount, no multiple, rounding Round, no message, the cash limit applies.
    virtual void AddCurrency(const cfg::Hearthold::GameCurrencyNum & /*amount*/) {}
    // The prompt before a cash grant; it calls onConfirm when the player goes on (at once without a limit).
    virtual void CashLimitPrompt(std::int64_t /*cash*/, std::function<void()> onConfirm) { onConfirm(); }
    // A rewarded ad; false when none is ready (the ad service tells the player).
    virtual bool CallAd(cfg::Hearthold::AdEventId /*id*/, std::function<void()> /*onReward*/) { return false; }
    virtual void FlyCashToHud() {}

    // Analytics.
    virtual void OnTask(std::int32_t /*taskId*/, const std::string & /*state*/) {}
    virtual void OnCashGet(const std::string & /*source*/, std::int64_t /*amount*/) {}
    virtual void OnGemGet(const std::string & /*source*/, std::int64_t /*amount*/) {}

    // Messages and texts.
    virtual void AddAccomplishedToast(const IAccomplishedToastView::Info & /*info*/) {}
    virtual std::string Text(const std::string &key) const { return key; }
    // A uniform draw in [a, b], both ends included.
    virtual float RandomRange(float a, float /*b*/) { return a; }
};

} // namespace AppLogic
