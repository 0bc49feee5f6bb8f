#pragma once
// What the tenant grid page asks of its neighbours: the roster, the room behind a sim zone, the page roads,
// the rewarded ad, the pack offers, the quick-purchase pages, level entry and zone selection, the finger
// hints, the level's spare power, texts and sounds. Until a neighbour is wired its answer is the cautious one
// (nothing opens, no pack bought); tests install a recording fake. The facility jump's choice is the listing
// page's rule (TryGetUpgradeableFacilityId), which reads the room's facilities through ListingServices.
#include "cfg/Enums.h"
#include "game/tenant/listing/ListingServices.h"
#include "game/ui/framework/UIPageId.h"

#include <cstdint>
#include <functional>
#include <string>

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
enum class GoodsItemLockPhase;

class TenantGridServices {
public:
    using UIPage = Nerith::LightWeightUI::UIPage;
    using UIPageId = Nerith::LightWeightUI::UIPageId;

    virtual ~TenantGridServices() = default;
    static TenantGridServices &Get();
    static void Install(TenantGridServices *services); // none: the cautious answers

    // --- Tenants and the sim.
    virtual TenantManager *Tenants() const { return nullptr; }
    virtual ITenantZone *Zone(DevZoneModel & /*zone*/) const { return nullptr; }
    virtual int TargetLevelId() const { return 0; }
    // The open level's power generation minus its consumption.
    virtual std::int64_t PowerLeft() const { return 0; }
    virtual int GlobalPlayerLevel() const { return 0; }
    virtual int TenantSignGuidancePlayerFameLimit() const { return 20; }

    // --- Account and goods.
    virtual bool IsNoAds() const { return false; }
    virtual GoodsItemLockPhase GoodsLockPhase(int goodsItemId) const;
    // The common pack pop-up showing one goods item.
    virtual void OpenGoodsItemPopPage(int /*goodsItemId*/, bool /*isClickShow*/, bool /*animated*/) {}
    // The quick-purchase page of a currency with the amount asked.
    virtual void OpenQuickPage(cfg::Hearthold::GameCurrencyType, std::int64_t /*amount*/) {}
    virtual void TryCallAdEvent(cfg::Hearthold::AdEventId, std::function<void()> /*onReward*/) {}

    // --- Pages: the UI state machine's roads, and the page manager's plain close.
    virtual UIPage *OpenPage(UIPageId, bool /*anim*/) { return nullptr; }
    virtual void ClosePage(UIPageId, bool /*anim*/) {}
    virtual void ClosePlainPage(UIPageId, bool /*anim*/) {}
    virtual void HintToast(const std::string & /*textKey*/, int /*messageId*/) {}

    // --- Leaving for a room: level entry (not awaited), zone selection, finger hints.
    virtual void EntryLevel(int /*levelId*/, UIPageId /*grandParent*/, UIPageId /*parent*/,
                            std::function<void()> /*onEntered*/) {}
    virtual void SelectDevZoneWithId(int /*zoneId*/, int /*facilityId*/, bool /*forceEnableClickGuidance*/,
                                     ListingSelectState, bool /*isPushCamera*/) {}
    virtual void StartFacilityUpgradeWeakGuide(bool /*forced*/) {}
    virtual void StartTenantGridAdRefreshBtnWeakGuide(bool /*forced*/) {}
    virtual void StartTenantUnReachWeakGuide(int /*tenantId*/, bool /*forced*/) {}

    // --- Looks.
    virtual std::string Text(const std::string &key) const { return key; }
    virtual engine::Sprite *Sprite(const std::string & /*address*/) const { return nullptr; }
    virtual engine::Sprite *CurrencySprite(cfg::Hearthold::GameCurrencyType) const { return nullptr; }
    virtual double SecondsToNextDay() const { return 0; }
    virtual std::string FormatTimeLocalize(double seconds, const std::string &format) const;
    virtual void PlaySound(const std::string & /*clip*/) {}
};

} // namespace AppLogic
