#pragma once
// What the management panel, the story event page and the income statistics ask of the game around them:
// the sim's levels, zones and income figures, the level system's areas, the tenants and pets they show, the
// boosts, and the page roads of the UI state machine. Until the composition root installs the game's answers
// these are those of a game with nothing entered and nothing open; tests install a fake.
#include "cfg/Enums.h"
#include "game/framework/events/Event.h"
#include "game/management/GameManagerNeighbours.h"
#include "game/ui/framework/UIPageId.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}
namespace Nerith::LightWeightUI {
class UIPage;
}

namespace AppLogic {

class GameManager;
class ScenePlotEventManager;

// One level's income per settlement period, buffs included.
struct LevelIncome {
    std::int64_t Total = 0, Rental = 0, Apartment = 0;
};

enum class ManagementAreaState { Locked, Preview, Unlockable, Unlocked };

// What the panel's cells show of a zone beyond what the red dots read.
struct ZoneCard {
    ManagedZone Zone;
    std::int32_t LevelId = 0;
    std::string IconPath;
    bool IsSpecialCashBuff = false, IsSpecialTenantExpBuff = false;
    std::int32_t TotalIncomeWithBuff = 0, TotalPowerConsumption = 0, TotalLevel = 0, TotalMaxLevel = 0;
    std::int32_t TotalCashBuff = 0, TotalTenantExp = 0;
    float RevenueCoefficient = 1, CashAllBuff = 1;
    // The next level's unlock conditions; false when the next level row or its list is missing or empty.
    bool HasUnlockConditions = false;
    std::optional<std::int32_t> PlayerLevelReq;
    struct StarReq {
        std::int32_t LevelId = 0, StarLevel = 0;
        std::optional<std::int32_t> CurrStarLevel; // none: the level has no star model
    };
    std::optional<StarReq> StarLevelReq;
    // The signed tenant.
    struct TenantFacts {
        std::string Name, IconPath, BgPath;
        std::int32_t Level = 0, MaxLevel = 0;
        bool IsMaxLevel = false, CanLevelUp = false, LeaseExpired = false, CardsCoverOneLevel = false;
        float ExpFraction = 0;
        std::string ExpText;
        double SecondsToLeaseExpired = 0;
    };
    std::optional<TenantFacts> Tenant;
    // The room's pet.
    struct PetFacts {
        std::string Name, HeadSpritePath;
        std::int32_t Level = 0;
        cfg::Hearthold::PetRarityType Rarity{};
        bool HasLevelInfo = false;
        float IncomeBuff = 0, LikabilityBuff = 0;
    };
    std::optional<PetFacts> Pet;
};

// A tenant as the reward cell and the story page show it.
struct RewardTenantCard {
    std::string IconPath, IapIconBg, TalentName;
    bool HaveBuff = false;
    std::optional<cfg::Hearthold::TenantBuffType> FirstBuff;
};

struct RewardPetCard {
    std::string Name, BustSpritePath;
};

class ManagementPageServices {
public:
    using UIPage = Nerith::LightWeightUI::UIPage;
    using UIPageId = Nerith::LightWeightUI::UIPageId;

    virtual ~ManagementPageServices() = default;

    static ManagementPageServices &Get();
    static void Install(ManagementPageServices *services); // none: the default answers

    virtual GameManager *Manager() const { return nullptr; }
    virtual ScenePlotEventManager *Story() const { return nullptr; }

    // --- The sim.
    virtual std::int32_t TargetLevelId() const { return 0; }
    virtual std::int32_t TargetCountryId() const { return 0; }
    virtual std::vector<std::int32_t> EnteredLevels() const { return {}; }
    // 101 is level 1; 0 for an id that names no level, and the reverse.
    virtual std::int32_t LevelNumber(std::int32_t /*levelId*/) const { return 0; }
    virtual std::int32_t LevelIdByNumber(std::int32_t /*number*/) const { return 0; }
    virtual float LevelUpPercentage(std::int32_t /*levelId*/) const { return 0; }
    virtual LevelIncome Income(std::int32_t /*levelId*/) const { return {}; }
    virtual std::int32_t CashBuffByLevelId(std::int32_t /*levelId*/) const { return 0; }
    virtual std::int32_t CurrentRealTimeCd() const { return 5; }
    virtual std::int64_t PlayerIncomeTotalWithBuff() const { return 0; }
    virtual std::string IncomeValueByType(cfg::Hearthold::IncomeType) const { return {}; }
    // The applied income multiplier: 1 + the manager buff + (double income - 1 while it runs).
    virtual float IncomeBuffValue() const { return 1; }
    // The zones of a level in the sim's order; none for a level the sim does not hold.
    virtual std::vector<ZoneCard> Zones(std::int32_t /*levelId*/) const { return {}; }
    // Selects a zone of the current level and opens its page, returning to the main page.
    virtual void SelectZone(std::int32_t /*zoneId*/) {}
    virtual void StartFacilityUpgradeWeakGuide() {}
    // Enters a level behind the cloud, closing the pages given as it opens; calls back once entered.
    virtual void EnterLevel(std::int32_t /*levelId*/, std::function<void()> /*onEntered*/,
                            std::vector<UIPageId> /*closePages*/ = {}) {}
    virtual void ReportMapSwitch(const std::string & /*source*/, std::int32_t /*from*/, std::int32_t /*to*/) {}
    virtual std::int64_t EvaluateDynamicCashByRealTime(float /*minutes*/) const { return 0; }

    // --- The level system.
    virtual ManagementAreaState AreaState(std::int32_t /*levelId*/) const { return ManagementAreaState::Locked; }
    virtual void UnlockArea(std::int32_t /*levelId*/) {}
    // The world map scrolls to the level; 0.25 s later (unscaled) its info pop-up opens.
    virtual void FocusWorldMapOn(std::int32_t /*levelId*/) {}

    // --- Tenants.
    virtual std::int32_t TenantBuffValue(cfg::Hearthold::TenantBuffType) const { return 0; }
    virtual std::optional<RewardTenantCard> TenantCard(std::int32_t /*tenantId*/) const { return std::nullopt; }
    virtual std::int64_t ActiveTenantTotalExpByAds(float /*seconds*/) const { return 0; }
    virtual bool TenantExpCardSystemOpen() const { return false; }
    // Applies every level the room's tenant already covers, one transaction each; how many.
    virtual int ApplyTenantLevelUps(std::int32_t /*zoneId*/) { return 0; }
    // Opens a tenant page for the room and gives it the room.
    virtual void OpenTenantPage(UIPageId /*id*/, std::int32_t /*zoneId*/) {}

    // --- Pets.
    virtual bool PetIsUnlock() const { return false; }
    virtual std::optional<RewardPetCard> PetCard(std::int32_t /*petId*/) const { return std::nullopt; }
    virtual void OpenPetPage(UIPageId /*id*/, std::int32_t /*zoneId*/) {}

    // --- Boosts.
    virtual bool DoubleIncomeActive() const { return false; }
    virtual float DoubleIncomeFactor() const { return 0; }
    virtual double DoubleIncomeTimeLeft() const { return 0; }
    virtual bool DoubleIntimacyActive() const { return false; }
    virtual bool DoubleIntimacyUnlock() const { return false; }
    // The double-buff page just opened shows its intimacy tab.
    virtual void ShowDoubleIntimacyTab(UIPage * /*doubleBuffPage*/) {}
    virtual float EmployeeIncomeBuffUITips() const { return 0; }

    // --- The events the cells follow; each handler refreshes its own cell.
    // A pet assigned to a zone: the pet's and the zone's names.
    virtual Nerith::Framework::SubscriptionToken OnPetSign(std::function<void(const std::string &, const std::string &)>) {
        return {};
    }
    // Tenant signed, unsigned, levelled, renewed; any currency change; a room-requirement protest starting or ending.
    virtual std::vector<Nerith::Framework::SubscriptionToken> OnTenantCellEvents(std::function<void()>) { return {}; }
    // A pet signed or unsigned; a room's pet sickness or no-pet protest starting or ending.
    virtual std::vector<Nerith::Framework::SubscriptionToken> OnPetCellEvents(std::function<void()>) { return {}; }
    // The sim's income total changed; the double-income buff started or ended.
    virtual std::vector<Nerith::Framework::SubscriptionToken> OnIncomeTotalEvents(std::function<void()>) { return {}; }

    // --- Pages and presentation.
    virtual UIPage *OpenPage(UIPageId /*id*/, bool /*animated*/) { return nullptr; }
    virtual void ClosePage(UIPageId /*id*/, bool /*animated*/) {}
    // Closes without the UI state machine (the page manager alone).
    virtual void ClosePageDirect(UIPageId /*id*/, bool /*animated*/) {}
    virtual UIPage *CloseAndOpenPage(UIPageId /*from*/, UIPageId /*to*/) { return nullptr; }
    virtual UIPage *GetPage(UIPageId /*id*/) const { return nullptr; }
    virtual void FlyLevelFrame(engine::Transform * /*from*/) {}
    virtual void PlaySound(const std::string & /*clip*/) {}
};

} // namespace AppLogic
