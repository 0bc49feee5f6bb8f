#pragma once
// What the listing, card and contract pages ask of the world around them: the tenant roster, the room behind
// a sim zone, the page roads of the UI state machine, ads, toasts, the warning page, level entry and zone
// selection, finger hints, texts and sprites. Until the game installs its own the answers are the cautious
// ones (nothing known, nothing opens); tests install a recording fake.
#include "cfg/Enums.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "game/ui/framework/UIPageId.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}
namespace Nerith::LightWeightUI {
class UIPage;
}

namespace AppLogic {

class DevZoneModel;
class ITenantZone;
class TenantManager;

enum class TenantGridPageFrom { Normal = 0, GameManger = 1 };
// The UI state a zone selection assigns.
enum class ListingSelectState { UI_MainPage = 0, UI_Dummy = 1 };

// A facility of a room as the upgrade jump weighs it.
struct ListingFacility {
    int Id = 0;
    int Level = 0;
    bool CanUpgradeWithCash = false; // below its max, has a next level, and that level's cost holds cash
};

class ListingServices {
public:
    using UIPage = Nerith::LightWeightUI::UIPage;
    using UIPageId = Nerith::LightWeightUI::UIPageId;

    virtual ~ListingServices() = default;
    static ListingServices &Get();
    static void Install(ListingServices *services); // none: the cautious answers

    // --- Tenants and the sim.
    virtual TenantManager *Manager() const { return nullptr; }
    virtual ITenantZone *Zone(DevZoneModel & /*zone*/) const { return nullptr; }
    virtual bool CheckTenantIsInLeaving(int /*tenantId*/) const { return false; }
    virtual int SettlementPeriod() const { return 5; } // seconds between two income settlements
    virtual int TargetLevelId() const { return 0; }
    // Whether the sim holds a record for the level (the new-player finger hints stop at level 2).
    virtual bool HasLevelRecord(int /*levelId*/) const { return true; }
    // The room's facilities in list order; empty when the list is missing.
    virtual std::vector<ListingFacility> Facilities(const ITenantZone & /*zone*/) const { return {}; }
    virtual bool IsGuideRunning() const { return false; }
    // Party A of a contract: the global defaults' player icon address and name key.
    virtual std::string DefaultPlayerIcon() const { return {}; }
    virtual std::string DefaultPlayerName() const { return {}; }

    // --- Looks.
    virtual std::string Text(const std::string &key) const { return key; }
    virtual engine::Sprite *Sprite(const std::string & /*address*/) const { return nullptr; }
    virtual engine::Sprite *CurrencySprite(cfg::Hearthold::GameCurrencyType) const { return nullptr; }
    virtual std::string FormatValue(const cfg::Hearthold::GameCurrencyNum &n) const { return std::to_string(n.Num); }
    virtual std::string FormatTime(double seconds) const;
    virtual std::string FormatTimeLocalize(double seconds, const std::string &format) const;
    virtual double SecondsToNextDay() const { return 0; }
    virtual void PlaySound(const std::string & /*clip*/) {}

    // --- Pages: the UI state machine's roads, and the page manager's plain ones.
    virtual UIPage *OpenPage(UIPageId, bool /*anim*/) { return nullptr; }
    virtual void ClosePage(UIPageId, bool /*anim*/) {}
    virtual void ClosePageWithParentPage(UIPageId /*parent*/, UIPageId /*owner*/, bool /*anim*/) {}
    virtual UIPage *OpenPlainPage(UIPageId, bool /*anim*/) { return nullptr; }
    virtual void ClosePlainPage(UIPageId, bool /*anim*/) {}
    virtual void HintToast(const std::string & /*text*/, int /*messageId*/) {}
    virtual void OpenWarningPage(const std::string & /*title*/, const std::string & /*content*/,
                                 std::function<void()> /*onConfirm*/, std::function<void()> /*onCancel*/) {}
    virtual void TryCallAdEvent(cfg::Hearthold::AdEventId, std::function<void()> /*onReward*/) {}
    virtual void OpenTenantBuffPage(int /*tenantId*/) {}

    // --- Leaving for a room: level entry (closing both pages behind the cloud), selection, finger hints.
    virtual void EntryLevel(int /*levelId*/, UIPageId /*grandParent*/, UIPageId /*parent*/,
                            std::function<void()> /*onEntered*/) {}
    virtual void SelectDevZoneWithId(int /*zoneId*/, int /*facilityId*/, bool /*forceEnableClickGuidance*/,
                                     ListingSelectState, bool /*isPushCamera*/) {}
    virtual void StartSignPageSignBtnWeakGuide(bool /*forced*/) {}
    virtual void StartSignPagePostAdBtnWeakGuide(bool /*forced*/) {}
    virtual void StartFacilityUpgradeWeakGuide(bool /*forced*/) {}
};

// The room's facility the upgrade jump goes to: the lowest-level one that can be upgraded for cash, the first
// of equals; none when there is none (an empty list also logs a warning).
std::optional<int> TryGetUpgradeableFacilityId(const ITenantZone &zone);

// The standard "{0}" formatting of a text.
std::string FormatText(const std::string &pattern, const std::vector<std::string> &args);

} // namespace AppLogic
