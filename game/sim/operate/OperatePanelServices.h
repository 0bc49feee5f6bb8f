#pragma once
// What the operate page's tenant, pet and guidance panels ask of their neighbours: tenants, pets, the
// finger hints and pack pushes, the zone panels of the sim presentation, fly effects and the pages they
// open by id. Until a neighbour lands its answer is the cautious one (nothing known, nothing opens);
// tests install a recording fake.
#include "cfg/Enums.h"
#include "game/framework/events/Event.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Behaviour;
class Sprite;
class Transform;
} // namespace engine

namespace AppLogic {

class DevZoneModel;
class DevZoneOperatePage;
class SimObjectModel;

// The tenant signed into a zone, as the tenant block reads it; the composition root answers from the tenant
// feature, so the sim never includes it.
class OperateTenantView {
public:
    virtual ~OperateTenantView() = default;
    virtual int Id() const = 0;
    virtual bool IsMaxLevel() const = 0;
    virtual bool IsCanLevelUp() const = 0;
    virtual bool CheckUseCardExpCanOneLevel() const = 0;
    virtual std::string TalentDesc() const = 0;
    virtual std::string IconPath() const = 0;
    virtual std::string PhotoIcon() const = 0;
    virtual bool HaveBuff() const = 0;
    virtual std::string BuffIconAddress() const = 0;
    virtual int BuffQuality() const = 0; // 1 blue, 2 purple, 3 gold; 0 without a buff
    // May publish the mood event, whose handlers run before this returns.
    virtual void UpdateTenantMoodState() = 0;
    virtual std::string MoodIconPath() const = 0;
    virtual std::string GetMoodString() const = 0;
    virtual cfg::Hearthold::TenantMoodType CurrentTalentMood() const = 0;
    virtual int MoodIncomeBuff() const = 0;              // percent; 100 without a mood row
    virtual std::string MoodBuildExpDescIdt() const = 0; // empty without a mood row
    virtual float GetCurrentExpPerfectValue() const = 0;
    virtual std::string GetCurrentExpPerfect() const = 0;
    // Fills the block's name-and-quality item and star row, the tenant widgets the page template holds.
    virtual void SetWidgets(engine::Behaviour *nameQualityItem, engine::Behaviour *starUnit) const = 0;
};

// What happened to a tenant, for the block to redraw.
enum class OperateTenantChange { Signed, Left, Mood, Level };

// The pet signed into a room, as the slot shows it.
struct OperatePetDisplay {
    engine::Sprite *HeadSprite = nullptr;
    engine::Sprite *RarityBackground = nullptr; // the rarity's second common background
    int Level = 0;
    float IncomeBuff = 0, LikabilityBuff = 0; // percent, of its level row
    bool CanPayNextLevel = false;
};

class OperatePanelServices {
public:
    virtual ~OperatePanelServices() = default;

    static OperatePanelServices &Get();
    static void Install(OperatePanelServices *services); // none: the cautious answers

    // --- Tenants.
    // The same view for an id as long as the services live.
    virtual OperateTenantView *GetTenantModelById(int /*tenantId*/) const { return nullptr; }
    // Runs onChange for every tenant contract signed or ended and every mood or level change, until the
    // tokens are disposed.
    virtual std::vector<Nerith::Framework::SubscriptionToken>
    WatchTenants(std::function<void(OperateTenantChange)> /*onChange*/) {
        return {};
    }
    virtual bool CheckIsTenantExpCardSystemIsOpen() const { return false; }
    virtual std::int64_t TenantExpCardCount() const { return 0; }
    virtual int GlobalPlayerLevel() const { return 0; }
    // The sign road opens the application list with the top bar; release and replace open the unsign page.
    virtual void OpenTenantApplicationListPage(DevZoneModel & /*zone*/) {}
    virtual void OpenTenantUnSignPage(DevZoneModel & /*zone*/) {}
    virtual void OpenTenantExpOperatePage(DevZoneModel & /*zone*/, int /*tenantId*/) {}

    // --- Pets.
    virtual bool IsPetUnlock() const { return false; }
    virtual OperatePetDisplay PetDisplay(const DevZoneModel & /*zone*/) const { return {}; }
    // Runs onChange for every pet signed to or taken off a zone, until the tokens are disposed.
    virtual std::vector<Nerith::Framework::SubscriptionToken> WatchPets(std::function<void()> /*onChange*/) {
        return {};
    }
    virtual void OpenPetDetailPage(DevZoneModel & /*zone*/) {}
    virtual void OpenPetSelectPage(DevZoneModel & /*zone*/) {}
    virtual void OpenDevZonePetSickPage(DevZoneModel & /*zone*/) {}
    virtual void OpenDevZoneNoPetProtestPage(DevZoneModel & /*zone*/) {}

    // --- The zone panels of the sim presentation, by their operations.
    virtual void RoomReqSetData(DevZoneOperatePage & /*page*/, DevZoneModel & /*zone*/) {}
    virtual void ServiceReqSetData(DevZoneOperatePage & /*page*/, DevZoneModel & /*zone*/) {}
    virtual void TenantSignReqSetData(DevZoneOperatePage & /*page*/, DevZoneModel & /*zone*/) {}
    virtual void TenantSignReqPlayCellShakeAnim(DevZoneOperatePage & /*page*/) {}
    virtual void SpecialTypeSetData(DevZoneOperatePage & /*page*/) {}
    virtual void SpecialTypeRefreshSelectedUnit(DevZoneOperatePage & /*page*/) {}

    // --- Finger hints, tutorial ids and pack pushes.
    virtual int FacilityUpgradeActionCount() const { return 0; }
    virtual int FacilityUpgradeGuidanceTriggerCountLimit() const { return 25; }
    virtual int TenantSignGuidancePlayerFameLimit() const { return 20; }
    virtual void StopWeakGuide() {}
    virtual void StartFacilityUpgradeWeakGuide(bool /*forced*/) {}
    virtual void StartOtherCanUpgradeFacilityWeakGuide(int /*facilityId*/, bool /*forced*/) {}
    virtual void StartTenantSignBtnWeakGuide(bool /*forced*/) {}
    virtual void TriggerShopPackPushTiming(int /*pushTimingTypeId*/) {}

    // --- The scene: the selected object's current-level art is highlighted.
    virtual void HighlightCurrentArtModel(SimObjectModel & /*o*/) {}
    // The page starts closing: every highlight hides.
    virtual void HideAllHighlights() {}

    // --- Effects: flies the named effect between two widgets (to none: the effect's own target in the top
    // bar), then runs done.
    virtual void FlyItem(const std::string & /*effect*/, engine::Transform * /*from*/, engine::Transform * /*to*/,
                         std::function<void()> done) {
        if (done) done();
    }
};

} // namespace AppLogic
