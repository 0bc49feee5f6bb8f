#pragma once
// What the tutorial asks of the features around it: the UI state, the sim, the account, the tenants, the
// levels and the cameras. The composition root installs the game's answers; tests install fakes. With nothing installed no
// guide's conditions hold and nothing is blocked.
#include "cfg/Enums.h"
#include "game/framework/routines/Coroutine.h"
#include "game/messages/ActorHandle.h"
#include "game/ui/framework/UIPageId.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace AppLogic {

struct TutorialDialog;
class ITutorialDialogPage;

class ITutorialNeighbours {
public:
    virtual ~ITutorialNeighbours() = default;

    // The active UI state with the idle main page reported as the main page, and the exact one.
    virtual int CurrentUIState() const = 0;
    virtual int ExactUIState() const = 0;
    // The apartment star level's upgrade animation plays: the trigger walk waits.
    virtual bool IsUpgradeAniming() const { return false; }

    // The account.
    virtual int GlobalPlayerLevel() const = 0;
    virtual std::int64_t Currency(cfg::Hearthold::GameCurrencyType type) const = 0;

    // The sim's current level.
    struct Room {
        int Id = 0;
        bool HasTenant = false;        // a tenant is signed
        bool TenantSpawning = false;   // that tenant is still arriving
        bool HasPet = false;
        bool InTrouble = false;
    };
    virtual int TargetLevelId() const = 0;
    virtual int TargetCountryId() const = 0;
    virtual bool HasAnyTrouble() const = 0;
    virtual float SurplusElectricity() const = 0;
    virtual bool HasEnteredLevel(int levelId) const = 0;
    virtual bool AnyZoneHasPet() const = 0;
    // A dev zone of the current level; none when the level has no such zone.
    virtual std::optional<Room> DevZone(int id) const = 0;
    virtual std::vector<Room> Rooms() const = 0;         // the level's room zones
    virtual std::vector<Room> TenantRooms() const = 0;   // the level's tenant rooms
    virtual bool HasAnyTenantSigned() const = 0;
    // The world map: the area state (3 is unlocked) and whether the level is unlocked.
    virtual int AreaState(int levelId) const = 0;
    virtual bool IsLevelUnlocked(int levelId) const = 0;

    // Pages, through the page manager; and the sim cameras' input.
    virtual bool IsPageOpen(Nerith::LightWeightUI::UIPageId id) const = 0;
    virtual bool TryOpenPage(Nerith::LightWeightUI::UIPageId id) = 0;
    virtual bool TryClosePage(Nerith::LightWeightUI::UIPageId id) = 0;
    virtual void DisableGameInput(bool disable) = 0;

    // The sim's main camera: the point looked at and the size; a glide there over some seconds (the camera
    // reports busy while it glides); a direct set. No camera: nothing to read, the moves do nothing.
    struct CameraView {
        glm::vec3 Offset{0};
        float Size = 0;
    };
    virtual std::optional<CameraView> MainCamera() const { return std::nullopt; }
    virtual bool IsCameraGliding() const { return false; }
    virtual void FocusCamera(glm::vec3 /*offset*/, float /*size*/, float /*seconds*/) {}
    virtual void SetCamera(glm::vec3 /*offset*/, float /*size*/) {}
    virtual void OnShuShuGuide(const std::string& /*step*/) {}
    // The actor engine: a spawn of a TbAi row (an empty handle when the row or the level is missing), the
    // actor spawned last, and what a guide does with an actor.
    virtual ActorHandle SpawnActor(int /*aiId*/, glm::vec3 /*position*/, glm::quat /*rotation*/) { return {}; }
    virtual ActorHandle LatestCreatedActor() const { return {}; }
    virtual void DespawnActor(ActorHandle) {}
    virtual void MoveActor(ActorHandle, glm::vec3 /*to*/, const std::string& /*moveAnim*/,
                           const std::string& /*idleAnim*/) {}
    virtual void SetActorRotation(ActorHandle, glm::quat) {}
    virtual void SetActorPosition(ActorHandle, glm::vec3) {}
    virtual bool IsActorMoveComplete(ActorHandle) const { return true; }
    virtual int ActorNavState(ActorHandle) const { return 0; }
    virtual float ActorAnimSpeed(ActorHandle) const { return 0; }
    virtual void SetActorAnimSpeed(ActorHandle, float) {}

    // The dialog page (Tutorial_Dialog), opened or brought up; null while it cannot open.
    virtual ITutorialDialogPage* OpenDialogPage() { return nullptr; }
    virtual void CloseDialogPage() {}

    // The UI state machine: pages opened and closed through it, the way back to the main page, the state.
    virtual void OpenStatePage(Nerith::LightWeightUI::UIPageId /*id*/) {}
    virtual void CloseStatePage(Nerith::LightWeightUI::UIPageId /*id*/) {}
    virtual void BackToMainPage() {}
    // Closes the build, operate or lease-renewal page the UI is in (in that order).
    virtual void ExitDevZoneStates() {}
    // The sim camera's move block: one taken off its count while it reads set.
    virtual void ReleaseCameraMoves() {}
    // Selects a dev zone (facility -1: none) so its build or operate page opens; false when the level has
    // no such zone. The home's zones likewise.
    virtual bool SelectDevZone(int /*devZoneId*/, int /*facilityId*/) { return false; }
    virtual bool SelectHomeZone(int /*zoneId*/, int /*facilityId*/) { return false; }
    // The systems a guide unlocks: 0 the tenant handbook, 1 the extra-cash offer, 2 the extra-experience
    // offer; false for another value. Then the main page's feature buttons refresh: false when it is closed.
    virtual bool UnlockSystem(int /*systemType*/) { return false; }
    virtual bool RefreshMainPageFeatures() { return false; }
};

// The dialog page as the dialog routine drives it; the tutorial pages fill it in.
class ITutorialDialogPage {
public:
    virtual ~ITutorialDialogPage() = default;
    // Runs the lines to their end (the routine ends when the player has read them).
    virtual Nerith::Framework::Coroutine StartDialog(const TutorialDialog& config) = 0;
};

} // namespace AppLogic
