#pragma once
// The home scenes' components: a zone (its level and state art, the tap that opens its operate page), a
// parking spot with its park point (where a parked car's home instance stands), a car instance (the turning
// display of the dealership) and the dealership's controller (the car instances and the garage camera).
#include "engine/render/SelectByFinger.h"
#include "engine/scene/Component.h"
#include "game/framework/events/Event.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace Nerith::Framework {
class SimpleAnimation;
}

namespace AppLogic {

class HomeDevZoneModel;
class HomeFacilityModel;
class HomeCarModel;
class HomeParkPoint;

// The building's art controls, reached through the composition root: the level-art objects under a root
// (inactive included), their level refresh, the state art, and the two effects.
struct HomeArtHooks {
    std::function<std::vector<engine::GameObject *>(engine::GameObject &root)> levelArt;
    std::function<void(engine::GameObject &root, int level, bool forceDisable)> updateArt;
    std::function<void(engine::GameObject &root, int state, bool allowBuild, bool allowUpgrade, bool notReach)>
        updateState;
    std::function<void(engine::GameObject &root)> playUpgrade, playReachMax;
    static HomeArtHooks &Get();
};

class HomeFacility : public engine::Behaviour {
public:
    static void describe(engine::data::Describe<HomeFacility> &d);
    int FacilityId = 0;
    HomeParkPoint *ParkPoint = nullptr;
    HomeFacilityModel *RefModel = nullptr;

    void Init(HomeFacilityModel &model);
    void UpdateByModel();
};

class HomeDevZone : public engine::SelectableObject {
public:
    static void describe(engine::data::Describe<HomeDevZone> &d);
    int DevZoneId = 0;
    std::vector<engine::Ref<HomeFacility>> FacilitieList;
    HomeDevZoneModel *RefModel = nullptr;

    // The child "区域位置" that holds the zone's art; this object when there is none.
    engine::GameObject &DevZoneTransform();
    void Init(HomeDevZoneModel &model);
    void UpdateByModel();
    void UpdateArtStateControl();
    void PlayUpgradeParticle();
    void PlayReachMaxLvParticle();
    void PlayZoneUpgradeAnim();
    void OnEnter();
    void OnExit();
    void start() override;
    void onEnable() override;
    void onDestroy() override;
    void onSelected(engine::Finger &finger) override;
    // Whether the zone's level art shows (for tests and the run report).
    bool LevelArtShown() const;

private:
    engine::GameObject *_devZoneTransform = nullptr;
    std::vector<engine::GameObject *> _levelArt;
    engine::Ref<Nerith::Framework::SimpleAnimation> _zoneUpgradeAnim;
    Nerith::Framework::SubscriptionToken _enterToken, _exitToken;
};

class HomeParkPoint : public engine::Behaviour {
public:
    static void describe(engine::data::Describe<HomeParkPoint> &d);
    HomeFacility *_facility = nullptr;

    void InitSpawn();
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }

private:
    void Place(int carId);
    Nerith::Framework::SubscriptionToken _carBuyToken, _carSaleToken;
};

class HomeCarController : public engine::Behaviour {
public:
    static void describe(engine::data::Describe<HomeCarController> &d);
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    void update() override;
    void Init(HomeCarModel &model);
    void SetSelect();
    void StartAnim();
    const HomeCarModel *Model() const { return _model; }
    engine::GameObject *View() const { return _view; }
    bool Turning() const { return _turning; }

private:
    HomeCarModel *_model = nullptr;
    engine::GameObject *_view = nullptr;
    bool _turning = false;
    float _angle = 0;
    Nerith::Framework::SubscriptionToken _selectToken;
};

class HomeShopController : public engine::Behaviour {
public:
    static void describe(engine::data::Describe<HomeShopController> &d);
    engine::Ref<engine::GameObject> GarageCamera;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    void InitSpawnCarModels();
    void OnHomeEnterCarShop();
    void OnHomeExitCarShop();
    const std::vector<engine::Transform *> &ShopRoots() const { return _shopRoots; }

private:
    std::vector<engine::Transform *> _shopRoots;
    Nerith::Framework::SubscriptionToken _upateToken, _exitToken, _selectToken;
};

// Adds the home's component types to the scene reader; once.
void RegisterHomeSceneTypes();

} // namespace AppLogic
