#pragma once
// What the guide nodes that act on the building, its troubles, its pets and the features ask of the game.
// The composition root installs the game's answers; tests install a recording fake. The defaults answer
// "not there": no room, no page, no car, nothing done.
#include "cfg/Enums.h"
#include "game/framework/events/Event.h"
#include "game/messages/ActorHandle.h"
#include "game/messages/TenantMessageTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class GameItem;
}

namespace AppLogic {

class TutorialNodeServices {
public:
    virtual ~TutorialNodeServices() = default;

    // --- Rooms of the current level.
    struct Zone {
        int Id = 0;
        bool HasTenant = false;        // a tenant is signed
        bool TenantSpawning = false;   // that tenant's actor is still arriving
        bool HasPet = false;
        bool InTrouble = false;
        bool PowerOutage = false;      // the room's status is a power cut
        bool Garbage = false;          // the room's trouble is garbage
        int SignTenantId = 0;
        std::vector<int> TroubleIds;   // the room row's trouble ids
        ActorHandle TenantActor;       // empty when the tenant has no actor in the building
    };
    virtual std::optional<Zone> DevZone(int /*id*/) const { return std::nullopt; }
    virtual std::vector<Zone> RoomZones() const { return {}; }     // in the sim's load order
    virtual std::vector<Zone> TenantZones() const { return {}; }   // the rooms with a signed tenant
    virtual bool HasAnyTenantSigned() const { return false; }
    // Frames the zone with the main page's focus area; false when there is no such zone or camera.
    virtual bool FocusCameraAtDevZone(int /*id*/, float /*viewMultiple*/) { return false; }

    // --- Troubles.
    virtual void StartPowerOutage(int /*zoneId*/, int /*troubleId*/) {}
    virtual void ApplyTroubleMaintains(int /*zoneId*/) {}
    virtual void ApplyRoomGarbageTrouble(int /*zoneId*/) {}
    virtual void ApplyPetSickTrouble(int /*zoneId*/) {}
    virtual void ApplyNoPetProtestTrouble(int /*zoneId*/) {}
    enum class TroubleEnd { PowerOutage, Garbage };
    // Calls back on every end of that kind of trouble, in any room, until the token is disposed.
    virtual Nerith::Framework::SubscriptionToken OnTroubleFinish(TroubleEnd, std::function<void()>) { return {}; }
    virtual ActorHandle ManagerActor() const { return {}; }
    // Where an actor stands; none when it is gone.
    virtual std::optional<glm::vec3> ActorPosition(ActorHandle) const { return std::nullopt; }

    // --- Actors: animation, effects, visibility, bubbles.
    virtual void PlayAnim(ActorHandle, const std::string& /*anim*/, float /*speed*/, bool /*loop*/) {}
    virtual void EnableAnimEffect(ActorHandle, const std::string& /*effect*/, glm::vec3 /*offset*/, glm::quat,
                                  glm::vec3 /*scale*/) {}
    virtual void DisableAnimEffect(ActorHandle, const std::string& /*effect*/) {}
    virtual void SetHideSceneProxy(ActorHandle, bool /*hide*/) {}
    virtual bool HasTextBubble(const std::string& /*id*/) const { return false; }
    virtual void ShowActorBubble(ActorHandle, const std::string& /*id*/, float /*showTime*/, float /*scale*/) {}
    virtual void CloseActorBubble(ActorHandle) {}

    // --- Sound.
    virtual void PlaySound(const std::string& /*clipName*/) {}

    // --- Pages of the building.
    virtual bool TenantMoodAnim() { return false; }   // false: the operate page is closed
    virtual bool ShowDevZoneOperateWeakGuidance() { return false; }
    // The tutorial id of the operate page's selected facility cell; none when the page is closed.
    virtual std::optional<std::string> SelectedFacilityCellId() const { return std::nullopt; }
    // Presses every contract panel in the scene; how many there were.
    virtual int ClickAllContractPanels() { return 0; }

    // --- Pets.
    virtual bool PetHandbookOpenFirstDetail() { return false; }   // false: the hand-book is closed
    virtual bool PetSelectSignFirst() { return false; }           // false: the selection page is closed
    virtual void OpenPetSickPage(int /*zoneId*/) {}
    virtual void OpenNoPetProtestPage(int /*zoneId*/) {}
    virtual bool PetSickPageAddKits(int /*count*/) { return false; }
    // The operate page and top bar fade back and the camera's moves are locked once more.
    virtual void PetGuideEnd() {}
    // The camera's move lock count, so a guide can take back what it added.
    virtual int CameraMoveLocks() const { return 0; }
    virtual void ReleaseCameraMove() {}

    // --- Rewards.
    virtual void AddCurrency(cfg::Hearthold::GameCurrencyType, std::int64_t) {}
    virtual void OnCashGet(const std::string& /*source*/, std::int64_t) {}
    virtual void OnGemGet(const std::string& /*source*/, std::int64_t) {}
    struct ShownCurrency {
        cfg::Hearthold::GameCurrencyType Type{};
        std::int64_t Num = 0;
    };
    // Grants one item (its table references resolved first); the tenant-experience lines the grant gave.
    virtual std::vector<TenantExpProcess> AddItem(cfg::Hearthold::GameItem&) { return {}; }
    virtual void OpenMultiRewards(const std::vector<ShownCurrency>&,
                                  const std::vector<std::shared_ptr<const cfg::Hearthold::GameItem>>& /*items*/,
                                  const std::vector<TenantExpProcess>& /*tenantExp*/) {}

    // --- Cars: the first car of the scene, whether it drives, where it is.
    virtual std::optional<int> FirstVehicle() const { return std::nullopt; }
    virtual bool IsVehicleMoving(int /*vehicle*/) const { return false; }
    virtual std::optional<glm::vec3> VehiclePosition(int /*vehicle*/) const { return std::nullopt; }
    virtual void ShowVehicleBubble(int /*vehicle*/, const std::string& /*id*/, float /*showTime*/) {}

    // --- Pages and features.
    virtual void OpenStory(int /*storyId*/) {}
    virtual void OpenSystemUnlockPage(int /*iconType*/) {}
    virtual bool MainPageSetAllEntries(bool /*show*/) { return false; }
    virtual bool MainPageOnlyShow(const std::vector<int>& /*entryTypes*/) { return false; }
    virtual bool LevelMapHomeButton(bool /*show*/) { return false; }
    virtual bool LevelMapDragable(bool /*dragable*/) { return false; }
    // Starts the world map's scroll to a level's area; the answer says what was missing.
    enum class MapScroll { Started, NoMap, NoArea };
    virtual MapScroll ScrollLevelMap(int /*levelId*/, float /*duration*/) { return MapScroll::NoMap; }
    virtual bool IsLevelMapScrolling() const { return false; }
    virtual void StartLevelUnlockPriceOff() {}
    virtual void SetInvestmentProductionMultiple(float) {}
    virtual void SpawnBattlePassStar(int /*devZoneId*/) {}
    virtual bool SetExclamationMark(bool /*open*/) { return false; }   // false: no mark in the scene
    virtual void SetSecretaryHidden(bool) {}
};

} // namespace AppLogic
