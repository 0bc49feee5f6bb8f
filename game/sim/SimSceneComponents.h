#pragma once
// The sim's scene side as the level scenes hold it: the controller of a zone and of a facility, the room
// anchor of the tutorial, and the level's camera. The controllers bind a model to the scene: they find the
// art, gameplay, actor and camera pieces below their object, show the art of the current level and state,
// keep the zone's world bubbles, play the upgrade effects and pass a tap on a zone to the sim.
#include "engine/math/Math.h"
#include "engine/render/SelectByFinger.h"
#include "engine/scene/GameObject.h"
#include "game/framework/events/Event.h"
#include "game/actor/highlight/ModelHighlightPreview.h"
#include "game/actor/points/PointOwner.h"
#include "game/messages/ActorHandle.h"
#include "game/sim/SimMainCamera.h"
#include "game/sim/SimModelNeighbours.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine::data {
template <class T> class Describe;
}
namespace engine {
class RectTransform;
}
namespace Nerith::LightWeightUI {
class WorldUIElement;
}

namespace AppLogic {

class DevZoneModel;
class FacilityModel;
class Facility;
class SimPresentationNeighbours;
class SimpleAnimationPlayer;
class ArtControlUpgradable;
class ArtControlDevZoneState;
class ArtControlDevZoneTenantState;
class ArtControlDevZoneGarbageState;
class ArtControlElectricMeterNox;
class ArtControlUpgradeParticle;
class ArtControlReachMaxLvParticle;
class ArtControlDoor;
class GamePlayControlEnableWhenBuilt;
class InteractionPoint;
class ActorQueue;
class SimMainCameraFocusBox;
class DevZoneUpgradeTime;
class DevZoneFrameCondition;
class DevZoneSpecialTypeBuff;
class DevZoneApartmentStarLevelBubble;
class DevZoneInComeFloating;

class DevZone : public engine::SelectableObject, public DevZoneArtView, public PointDevZoneOwner, public HighlightArtOwner {
public:
    static constexpr const char *ZoneUpgradeAnimName = "ZoneUpgradeAnim";
    static constexpr const char *FacilityUpgradeAnimName = "FacilityUpgradeAnim";
    static constexpr const char *DevZoneTransformName = "区域位置";

    int DevZoneId = 0;
    std::vector<engine::Ref<Facility>> FacilitieList;
    SimMainCameraFocusBox *FocusBox = nullptr;
    engine::Transform *StarDropTransform = nullptr;
    std::map<int, Facility *> FacilityMap;
    DevZoneModel *RefModel = nullptr;
    float timer = 0; // to the next battle-pass star
    DevZoneRoomStatus devZoneRoomStatus = DevZoneRoomStatus::None;

    // The child "区域位置": the anchor of the zone's content and bubbles (none when the scene lacks it).
    engine::Transform *DevZoneTransform();

    void Init(DevZoneModel &model);
    void UpdateByModel(bool updateDevZoneSpecialTypeBuff);
    void UpdateArtStateControl();
    void UpdateArtTenantStateControl();
    void UpdateArtGarbageStateControl();
    void UpdateArtElectricMeterNoxStateControl();
    void UpdateDevZoneFrameCondition();
    void UpdateDevZoneSpecialTypeBuff();
    void SetInteractionPointTime(float newTime);
    void PlayUpgradeParticle();
    void PlayReachMaxLvParticle();
    void PlayZoneUpgradeAnim();
    void UpdateIncomeFloatText(std::uint64_t value);
    // A level started: the zone and its facilities show the upgrading state.
    void StartUpgradeArtUpdate();
    // A level done: the art refreshes, the particles (the top-level ones too at the top) and the clip play.
    void UpgradeArtUpdate(bool updateArt);
    void DebugIncomeFloatText() { UpdateIncomeFloatText(9999); }
    void GetCurrentLevelArtObjs(std::vector<engine::GameObject *> &outArtList) const override;
    std::string HighlightOwnerName() const override { return gameObject().name; }
    void AddDoorRelatedActor(ActorHandle actorHandle) override;
    bool IsInFocusBox(engine::vec3 position) const;
    void ClearWorldUI();

    // DevZoneArtView: the model's refreshes.
    void RefreshTenantStateArt(DevZoneRoomStatus) override { UpdateArtTenantStateControl(); }
    void RefreshGarbageArt(ArtGarbageType) override { UpdateArtGarbageStateControl(); }
    void RefreshElectricMeterArt() override { UpdateArtElectricMeterNoxStateControl(); }

    // A tap from the touch layer.
    void onSelected(engine::Finger &finger) override;

    // PointDevZoneOwner: the bound model's row keys and impression for the points below.
    std::optional<Keys> PointOwnerKeys() const override;
    int PointOwnerImpress() const override;
    engine::Transform *PointEnvAnimRoot() override { return DevZoneTransform(); }
    std::string PointOwnerName() const override { return gameObject().name; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    void update() override;

    // The pieces found at Init.
    std::vector<InteractionPoint *> InteractionPoints;
    std::vector<ActorQueue *> ActorQueues;
    std::vector<ArtControlUpgradable *> ArtUpgradables;
    std::vector<ArtControlDevZoneState *> ArtStates;
    std::vector<ArtControlDevZoneTenantState *> ArtTenantStates;
    std::vector<ArtControlUpgradeParticle *> UpgradeParticles;
    std::vector<ArtControlReachMaxLvParticle *> ReachMaxLvParticles;
    std::vector<ArtControlDoor *> Doors;
    std::vector<GamePlayControlEnableWhenBuilt *> EnableWhenBuilt;
    std::vector<ArtControlElectricMeterNox *> ElectricMeters;
    std::vector<ArtControlDevZoneGarbageState *> GarbageStates;

    // The open bubbles.
    DevZoneUpgradeTime *_worldUIUpgradeTime = nullptr;
    DevZoneFrameCondition *_worldUIDevZoneFrameCondition = nullptr;
    DevZoneSpecialTypeBuff *_worldUIDevZoneSpecialTypeBuff = nullptr;
    DevZoneApartmentStarLevelBubble *_worldUIApartmentStarLevelBubble = nullptr;
    DevZoneInComeFloating *_worldUIDevZoneInComeFloatinge = nullptr;

    static void describe(engine::data::Describe<DevZone> &d);

private:
    engine::GameObject *_zoneUpgradeAnim = nullptr; // the object carrying the clip player, when there is one
    engine::Transform *_devZoneTransform = nullptr;
    bool _devZoneTransformLooked = false;
    Nerith::Framework::SubscriptionToken _upgraded;
};

class Facility : public engine::Behaviour, public FacilityArtView, public PointFacilityOwner, public HighlightArtOwner {
public:
    int FacilityId = 0;
    engine::Ref<DevZone> OwnerDevZone;
    SimMainCameraFocusBox *FocusBox = nullptr;
    FacilityModel *RefModel = nullptr;

    void Init(FacilityModel &model);
    void UpdateByModel();
    void SetInteractionPointTime(float newTime);
    void PlayUpgradeParticle();
    void PlayFacilityUpgradeAnim();
    void GetCurrentLevelArtObjs(std::vector<engine::GameObject *> &outArtList) const override;
    bool IsHighlightOwnerBuilt() const override;
    std::string HighlightOwnerName() const override { return gameObject().name; }
    // A level done: the art refreshes, the particles and the clip play.
    void UpgradeArtUpdate();

    // PointFacilityOwner.
    std::optional<Keys> PointOwnerKeys() const override;
    int PointOwnerImpress() const override;
    engine::Transform *PointEnvAnimRoot() override { return &transform(); }
    std::string PointOwnerName() const override { return gameObject().name; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }

    std::vector<InteractionPoint *> InteractionPoints;
    std::vector<ActorQueue *> ActorQueues;
    std::vector<ArtControlUpgradable *> ArtUpgradables;
    std::vector<ArtControlUpgradeParticle *> UpgradeParticles;
    std::vector<GamePlayControlEnableWhenBuilt *> EnableWhenBuilt;

    static void describe(engine::data::Describe<Facility> &d);

private:
    engine::GameObject *_facilityUpgradeAnim = nullptr;
    Nerith::Framework::SubscriptionToken _upgraded;
};

// A room's anchor for the tutorial's pointers: "选择房间" followed by the zone's id.
class GuideRoomSelect : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _tutorialBounds; // the anchor; the component's own object when unset
    DevZone *_devZone = nullptr;
    std::string RegisteredId;

    void onEnable() override;
    static void describe(engine::data::Describe<GuideRoomSelect> &d);
};

void RegisterSimSceneTypes();

} // namespace AppLogic
