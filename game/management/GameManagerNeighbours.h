#pragma once
// What the management panel reads of the game around it: the player level and wallet, the zones of every
// entered level as plain facts (the red dots and the one-key upgrade need nothing more), the sim's one-key
// operations, the pets, the pages and the events the dots follow. The composition root installs the game's
// answers; this default answers as a game with no sim: nothing entered, nothing held.
#include "cfg/Enums.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPageId.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
}

namespace AppLogic {

class UpgradeConsumeTracker;

using UpgradeCost = std::vector<cfg::Hearthold::GameCurrencyNum>;

struct ManagedFacility {
    std::int32_t Id = 0;
    std::string Name; // in the running language
    std::int32_t Level = 0, MaxLevel = 0;
    // The next level's consume requirements and cost are met now.
    bool CanUpgradeNow = false;
    // The cost of every level still to buy, the next first, after the facility's cost reduction.
    std::vector<UpgradeCost> LevelCosts;
};

struct ManagedZone {
    std::int32_t Id = 0;
    std::string Name; // in the running language
    cfg::Hearthold::DevZoneType Type{};
    // The sim's zone predicates.
    bool IsRoomType = false, IsSpecial = false, IsPublicType = false, IsManagerType = false, IsSpecialType = false;
    std::int32_t Level = 0, MaxLevel = 0;
    bool IsUpgrading = false; // under construction or upgrading
    float UpgradeTimeRemain = 0;
    bool MeetNextLevelUnlockCondition = false;
    // The next level's consume requirements and cost are met now.
    bool CanUpgradeNow = false;
    struct LevelStep {
        UpgradeCost Cost;
        float BuildSeconds = 0; // after the build-time buffs
    };
    // Every level still to come, the next first (while upgrading, the next is the one being built).
    std::vector<LevelStep> LevelSteps;
    // The tenant and the pet of a room.
    bool IsSignTalent = false, TenantCanLevelUp = false, LeaseExpired = false, RoomReqProtest = false;
    bool HasPet = false, PetSick = false;
    std::vector<ManagedFacility> Facilities;

    bool IsBuilt() const { return Level > 0; }
};

// The events the red dots follow, in the order the listeners subscribe.
enum class ManagementDotEvent {
    GlobalPlayerLevelChange,
    SignTenantContract,
    UnSignTenantContract,
    TenantContractReNew,
    TenantLevelChange,
    DevZoneStatusChanged,
    DevZoneUpgrade,
    PetSign,
    PetUnSign,
    PetLevelUp,
    DevZonePetSickTrouble,
    DevZonePetSickTroubleFinish,
};

class GameManagerNeighbours {
public:
    virtual ~GameManagerNeighbours() = default;

    // --- The account.
    virtual std::int32_t GlobalPlayerLevel() const { return 0; }
    virtual std::int32_t GameManagerOpenLevel() const { return 0; }
    virtual std::int64_t GetCurrency(cfg::Hearthold::GameCurrencyType) const { return 0; }

    // --- The sim.
    virtual std::int32_t TargetLevelId() const { return 0; }
    // In the order the levels were first entered.
    virtual std::vector<std::int32_t> EnteredLevels() const { return {}; }
    // The level's number (101 is level 1); 0 for an id that names no level.
    virtual std::int32_t LevelNumber(std::int32_t /*levelId*/) const { return 0; }
    // The zones of a level in the sim's list order; none for a level whose zones the sim does not hold.
    virtual std::optional<std::vector<ManagedZone>> LevelZones(std::int32_t /*levelId*/) const { return std::nullopt; }
    // The current level's zones in the sim's list order.
    virtual std::vector<ManagedZone> CurrentLevelZones() const { return {}; }
    // One zone of the current level as it is now; none when the sim holds no such zone.
    virtual std::optional<ManagedZone> Zone(std::int32_t /*zoneId*/) const { return std::nullopt; }
    virtual bool TryStartUpgradeDevZoneOneLeveUp(std::int32_t /*zoneId*/, UpgradeConsumeTracker &) { return false; }
    virtual bool TryUpgradeFacilityOneLvlUp(std::int32_t /*facilityId*/, UpgradeConsumeTracker &) { return false; }
    virtual void FocusCameraAtSimObject(std::int32_t /*zoneId*/, engine::RectTransform * /*viewArea*/) {}
    // The diamonds that finish a build of that many seconds at once.
    virtual std::int32_t EvaluateDevZoneUpgradeCompleteAtOnceCost(float /*seconds*/) const { return 1; }

    // --- Pets.
    virtual bool PetIsUnlock() const { return false; }

    // --- The events the red dots follow; the handler gets the zone's level for DevZoneUpgrade (else 0).
    virtual Nerith::Framework::SubscriptionToken Subscribe(ManagementDotEvent, std::function<void(std::int32_t)>) {
        return {};
    }

    // --- Pages, through the UI state machine.
    virtual bool OpenPage(Nerith::LightWeightUI::UIPageId, bool /*animated*/) { return false; }
    virtual void ClosePage(Nerith::LightWeightUI::UIPageId, bool /*animated*/) {}
    virtual bool IsPageOpen(Nerith::LightWeightUI::UIPageId) const { return false; }
    virtual bool IsInOneLevelupState() const { return false; }
    // The open one-key page's focus rectangle; null when the page is not open.
    virtual engine::RectTransform *OneLevelupFocusArea() const { return nullptr; }
};

} // namespace AppLogic
