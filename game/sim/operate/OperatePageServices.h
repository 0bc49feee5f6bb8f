#pragma once
// What the operate page asks of its neighbours: the upgrade itself, zone selection and the camera, the
// message service, sounds and the tutorial. Until a neighbour lands its answer is the cautious one (an
// upgrade is refused, nothing opens); tests install a recording fake, the composition root the live one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class ConditionBase;
struct GameCurrencyNum;
} // namespace cfg::Hearthold

namespace AppLogic {

class DevZoneModel;
class FacilityModel;
class SimObjectModel;
class DevZoneOperatePage;
}
namespace engine {
class RectTransform;
class Sprite;
}
namespace AppLogic {

class OperatePageServices {
public:
    using ConditionList = std::vector<std::shared_ptr<cfg::Hearthold::ConditionBase>>;
    virtual ~OperatePageServices() = default;

    static OperatePageServices &Get();
    static void Install(OperatePageServices *services); // none: the cautious answers

    // Upgrades a facility (with its conditions checked) or starts the zone's own upgrade; fills the failed
    // costs and conditions on refusal.
    virtual bool TryUpgradeSimObject(SimObjectModel & /*o*/, std::vector<cfg::Hearthold::GameCurrencyNum> & /*failedCosts*/,
                                     ConditionList & /*failedConditions*/, bool /*isCost*/) {
        return false;
    }
    // Zone selection and the camera. Opening the page assigns its UI state; none outside a game run.
    virtual DevZoneOperatePage *OpenOperatePage() { return nullptr; }
    // An expired lease opens the room's renew page instead; false when it did not open.
    // Frames the object inside the page's area of the screen (none: the whole screen) below the top bar.
    virtual void FocusCameraAtSimObject(SimObjectModel & /*o*/, engine::RectTransform * /*area*/) {}
    virtual void CloseDevZoneFocusPage(bool /*backToInitCamera*/) {}
    virtual DevZoneModel *TryGetAdjoinDevZoneModel(DevZoneModel & /*zone*/, bool /*isLeft*/) { return nullptr; }
    virtual void SwitchSelectedDevZone(DevZoneModel & /*zone*/) {}
    virtual FacilityModel *FindFacility(int /*id*/) const { return nullptr; }
    // The sim's cached electricity totals of a level; 0 for a level without any.
    virtual long long PowerGenerationByLevel(int /*levelId*/) const { return 0; }
    virtual long long ElectricityConsumptionByLevel(int /*levelId*/) const { return 0; }
    virtual DevZoneModel *FindDevZone(int /*id*/) const { return nullptr; }
    virtual DevZoneModel *FirstPowerRoom() const { return nullptr; }
    // A requirement jump: opens that zone (selecting the facility unless -1), keeping the current UI state.
    virtual void SelectDevZone(DevZoneModel & /*zone*/, int /*facilityId*/) {}
    // Opens the shop at the category of the currency short.
    virtual void OnCurrencyRequirementGoTo(int /*currencyType*/) {}

    // Messages, sounds and effects.
    virtual std::string Text(const std::string &key) const { return key; }
    // The sprite at an address of the loaded packages; none for an empty or unknown address.
    virtual engine::Sprite *FindSprite(const std::string &address) const;
    virtual void ShowHintToast(const std::string & /*text*/, int /*messageId*/) {}
    virtual void OpenQuickDiamondPage(std::int64_t /*amount*/) {}
    virtual void OpenQuickCashPage(std::int64_t /*amount*/) {}
    virtual void OpenPlayerLevelHelpPage() {}
    virtual void PlaySound(const std::string & /*name*/) {}
    virtual void OnDevZoneLevelUpSuccess() {}

    // Tutorial: until the tutorial lands every guide reads as completed.
    virtual bool IsGuideRunning(const std::string & /*guide*/) const { return false; }
    virtual bool IsGuideCompleted(const std::string & /*guide*/) const { return true; }
};

} // namespace AppLogic
