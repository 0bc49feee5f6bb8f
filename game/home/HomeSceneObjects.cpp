/*
 * Connects the home's models to objects in the scene: zones, parking spots, cars and the
 * dealership. Init gives a component its model, and UpdateByModel then pushes the model's level
 * and state to the art through the shared HomeArtHooks. Later changes arrive as events on the
 * global bus, sent to whoever is subscribed, so handlers compare ids to find out whether they are
 * meant. The subscriptions capture the component itself and therefore have to be disposed before
 * it goes away. The types are registered at load, before a scene can name them.
 */
#include "game/home/HomeSceneObjects.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/home/HomeConfig.h"
#include "game/framework/events/EventBus.h"
#include "game/home/HomeManager.h"

namespace AppLogic {

using Nerith::Framework::EventBus;

// One set of hooks for all zones and spots, created on first use. Callers test a hook before
// calling it, so one that is not set just leaves the art unchanged.
HomeArtHooks &HomeArtHooks::Get() {
    static HomeArtHooks hooks;
    return hooks;
}

namespace {
// Passing false keeps the car's local values instead of its world place, and zeroing the local
// position then puts it at the parent's origin. Activation comes last, so components that wake up
// with the car see it already in place.
void placeUnder(engine::GameObject &car, engine::Transform &parent, bool active) {
    car.transform().setParent(&parent, false);
    car.transform().setLocalPosition(engine::vec3(0));
    car.transform().setRotation(engine::mathx::euler(engine::vec3(0)));
    car.setActive(active);
}
} // namespace

// --- Zones.

void HomeDevZone::describe(engine::data::Describe<HomeDevZone> &d) {
    d.base<engine::SelectableObject>()
        .field("DevZoneId", &HomeDevZone::DevZoneId)
        .field("FacilitieList", &HomeDevZone::FacilitieList);
}

// Finds the direct child that carries the zone's art and caches it. The loop doesn't stop at a
// match, so with two children of that name the last one wins. Without one the zone's own object is
// cached instead, so callers always get an object and the warning appears only once.
engine::GameObject &HomeDevZone::DevZoneTransform() {
    if (!_devZoneTransform) {
        auto &t = transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (t.child(i)->gameObject().name == "区域位置")
                _devZoneTransform = &t.child(i)->gameObject();
        if (!_devZoneTransform) {
            engine::logWarning("HomeDevZone " + std::to_string(DevZoneId) + " has no child 区域位置");
            _devZoneTransform = &gameObject();
        }
    }
    return *_devZoneTransform;
}

void HomeDevZone::Init(HomeDevZoneModel &model) {
    RefModel = &model;
    const auto &hooks = HomeArtHooks::Get();
    // Collected before UpdateByModel, and hidden after it, so whatever the art hook switches on
    // during the update still ends up hidden.
    _levelArt = hooks.levelArt ? hooks.levelArt(DevZoneTransform()) : std::vector<engine::GameObject *>{};
    UpdateByModel();
    // The level art stays hidden until the player enters the home.
    for (auto *art : _levelArt)
        art->setActive(false);
}

// Call this after the model has been refreshed: it reads the cached level, state and condition
// result and recomputes none of them.
void HomeDevZone::UpdateByModel() {
    if (!RefModel)
        return;
    if (const auto &f = HomeArtHooks::Get().updateArt)
        f(DevZoneTransform(), RefModel->Level(), false);
    UpdateArtStateControl();
}

void HomeDevZone::UpdateArtStateControl() {
    if (!RefModel)
        return;
    const bool unbuilt = RefModel->CurrentState == HomeDevZoneState::Unbuilt;
    const bool meet = RefModel->MeetNextLevelUnlockCondition;
    // The three flags are: can be built, can be upgraded, and still locked. At most one is true.
    // An unbuilt zone with unmet conditions sends false, false, true; a zone at its last level has
    // no next entry, so its condition result is false and all three are false.
    if (const auto &f = HomeArtHooks::Get().updateState)
        f(DevZoneTransform(), static_cast<int>(RefModel->CurrentState), unbuilt && meet, !unbuilt && meet,
          unbuilt && !meet);
}

void HomeDevZone::PlayUpgradeParticle() {
    if (const auto &f = HomeArtHooks::Get().playUpgrade)
        f(DevZoneTransform());
}
void HomeDevZone::PlayReachMaxLvParticle() {
    if (const auto &f = HomeArtHooks::Get().playReachMax)
        f(DevZoneTransform());
}
void HomeDevZone::PlayZoneUpgradeAnim() {
    if (auto *anim = _zoneUpgradeAnim.get())
        anim->Play("ZoneUpgradeAnim");
}

void HomeDevZone::start() {
    // Looked up once here. Without the component, or before start has run, PlayZoneUpgradeAnim
    // does nothing.
    _zoneUpgradeAnim = gameObject().getComponent<Nerith::Framework::SimpleAnimation>();
}

void HomeDevZone::OnEnter() {
    for (auto *art : _levelArt)
        art->setActive(true);
}
void HomeDevZone::OnExit() {
    for (auto *art : _levelArt)
        art->setActive(false);
}

// Looks at each object's own active flag, not at its parents. A zone with no level art gives
// false.
bool HomeDevZone::LevelArtShown() const {
    for (auto *art : _levelArt)
        if (art->activeSelf())
            return true;
    return false;
}

// The token tests keep a second enable from subscribing twice. Nothing is released on disable, so
// a disabled zone still shows and hides its art as the player enters and leaves the home.
void HomeDevZone::onEnable() {
    SelectableObject::onEnable();
    // Kept for the rest of the run: the home's scenes are never unloaded.
    if (!_enterToken.IsValid())
        _enterToken = EventBus::Global().Subscribe<HomeManager::HomeSysEnterEvent>(
            [this](const HomeManager::HomeSysEnterEvent &) { OnEnter(); });
    if (!_exitToken.IsValid())
        _exitToken = EventBus::Global().Subscribe<HomeManager::HomeSysExitEvent>(
            [this](const HomeManager::HomeSysExitEvent &) { OnExit(); });
}

void HomeDevZone::onDestroy() {
    // The handlers hold a bare this, so they must be gone before the component is.
    _enterToken.Dispose();
    _exitToken.Dispose();
}

void HomeDevZone::onSelected(engine::Finger &finger) {
    SelectableObject::onSelected(finger);
    auto *home = HomeManager::Instance;
    if (!home || !RefModel)
        return;
    // -1 means that no spot is preselected. A garage opens on its first facility: if its list
    // holds ids 12 and 13, 12 is passed on. A garage without facilities passes -1 like other
    // zones.
    int facilityId = -1;
    if (RefModel->IsGarage() && !RefModel->FacilityModels.empty())
        facilityId = RefModel->FacilityModels.front()->Id();
    home->SelectDevZone(RefModel, facilityId, 0, false);
}

// --- Spots.

void HomeFacility::describe(engine::data::Describe<HomeFacility> &d) {
    d.base<engine::Behaviour>().field("FacilityId", &HomeFacility::FacilityId);
}

// Must run before the park point's InitSpawn: the back pointer set here tells the point which spot
// it serves, and without it the point ignores events and spawns nothing.
void HomeFacility::Init(HomeFacilityModel &model) {
    RefModel = &model;
    ParkPoint = gameObject().getComponentInChildren<HomeParkPoint>(false);
    if (ParkPoint)
        ParkPoint->_facility = this;
    else
        engine::logError("HomeFacility " + std::to_string(FacilityId) + " has no active park point");
    UpdateByModel();
}

void HomeFacility::UpdateByModel() {
    if (!RefModel)
        return;
    const auto *zone = RefModel->OwnerDevZoneModel;
    // A spot shows its level's art only while its zone is built.
    const bool forceDisable = !zone || zone->Level() < 1 || !zone->IsOperational();
    if (const auto &f = HomeArtHooks::Get().updateArt)
        f(gameObject(), RefModel->Level(), forceDisable);
}

// --- Park points.

void HomeParkPoint::describe(engine::data::Describe<HomeParkPoint> &d) {
    d.base<engine::Behaviour>();
}

// Each park point hears every purchase and sale and acts only on those for its own facility id.
void HomeParkPoint::onEnable() {
    _carBuyToken = EventBus::Global().Subscribe<HomeManager::HomeBuyCarEvent>([this](const HomeManager::HomeBuyCarEvent &e) {
        if (_facility && e.FacilityId == _facility->FacilityId)
            Place(e.CarId);
    });
    _carSaleToken =
        EventBus::Global().Subscribe<HomeManager::HomeSaleCarEvent>([this](const HomeManager::HomeSaleCarEvent &e) {
            auto *home = HomeManager::Instance;
            if (!home || !_facility || e.FacilityId != _facility->FacilityId)
                return;
            // A sold car is not destroyed: it moves back under the common car root and is switched
            // off, so it can be placed again later.
            auto *car = home->CarObject(e.CarId);
            if (car && home->AllCarRoot())
                placeUnder(*car, *home->AllCarRoot(), false);
        });
}

// Undoes onEnable, so a disabled point misses events; InitSpawn can bring its car back from the
// manager's data.
void HomeParkPoint::onDisable() {
    _carBuyToken.Dispose();
    _carSaleToken.Dispose();
}

// Restores the car that the manager lists as parked at this spot. The car's object has to exist by
// then, because Place does nothing when CarObject finds none.
void HomeParkPoint::InitSpawn() {
    auto *home = HomeManager::Instance;
    if (!home || !_facility)
        return;
    if (auto *car = home->CheckFacilityParked(_facility->FacilityId))
        Place(car->Id());
}

void HomeParkPoint::Place(int carId) {
    auto *home = HomeManager::Instance;
    if (auto *car = home ? home->CarObject(carId) : nullptr)
        placeUnder(*car, transform(), true);
}

// --- Cars.

void HomeCarController::describe(engine::data::Describe<HomeCarController> &d) {
    d.base<engine::Behaviour>();
}

// The first child is the visible car. Showing and turning act on that child, so this component's
// own object stays active and keeps hearing select events.
void HomeCarController::awake() {
    _view = transform().childCount() > 0 ? &transform().child(0)->gameObject() : nullptr;
}

void HomeCarController::onEnable() {
    _selectToken =
        EventBus::Global().Subscribe<HomeManager::HomeSelectCarEvent>([this](const HomeManager::HomeSelectCarEvent &e) {
            if (!_view || !_model)
                return;
            // Each car gets the same event: for CarId 7 the view of car 7 is shown and the others
            // are hidden. StartAnim then restarts the turn for the shown car and, finding the
            // others inactive, leaves them stopped.
            _view->setActive(e.CarId == _model->Id());
            StartAnim();
        });
}

void HomeCarController::onDisable() {
    _selectToken.Dispose();
}

// Hides the view until the car is selected. Before this call there is no model to compare ids
// with, so select events are ignored.
void HomeCarController::Init(HomeCarModel &model) {
    _model = &model;
    if (_view)
        _view->setActive(false);
    _turning = false;
}

void HomeCarController::SetSelect() {
    if (_view)
        _view->setActive(true);
    StartAnim();
}

// Clears the flag first, so a hidden car ends up stopped. A visible one starts again from angle 0,
// and wakeUpdate is needed because update puts itself to rest while nothing turns.
void HomeCarController::StartAnim() {
    _turning = false;
    if (!_view || !_view->activeInHierarchy())
        return;
    _angle = 0;
    _view->transform().setLocalRotation(engine::mathx::euler(engine::vec3(0)));
    _turning = true;
    wakeUpdate();
}

void HomeCarController::update() {
    // Only StartAnim starts a turn again.
    if (!_turning) {
        restUpdate();
        return;
    }
    if (!_view)
        return;
    // One full turn every 5 s, linear, without end.
    _angle += 360.f / 5.f * engine::time().deltaTime;
    while (_angle >= 360.f)
        _angle -= 360.f;
    _view->transform().setLocalRotation(engine::mathx::euler(engine::vec3(0, _angle, 0)));
}

// --- The dealership.

void HomeShopController::describe(engine::data::Describe<HomeShopController> &d) {
    d.base<engine::Behaviour>().field("GarageCamera", &HomeShopController::GarageCamera);
}

void HomeShopController::start() {
    if (auto *cam = GarageCamera.get())
        cam->setActive(false);
}

// Enter and exit switch the garage camera. The tokens are taken anew on each enable and released
// in onDisable.
void HomeShopController::onEnable() {
    _upateToken = EventBus::Global().Subscribe<HomeManager::HomeEnterCarShopEvent>(
        [this](const HomeManager::HomeEnterCarShopEvent &) { OnHomeEnterCarShop(); });
    _exitToken = EventBus::Global().Subscribe<HomeManager::HomeExitCarShopEvent>(
        [this](const HomeManager::HomeExitCarShopEvent &) { OnHomeExitCarShop(); });
    _selectToken = EventBus::Global().Subscribe<HomeManager::HomeSelectShopEvent>(
        [](const HomeManager::HomeSelectShopEvent &) {});
}

void HomeShopController::onDisable() {
    _upateToken.Dispose();
    _exitToken.Dispose();
    _selectToken.Dispose();
}

// Builds one root object per shop and then puts the cars under them. Run it once: the roots are
// appended, so a second call would add another set.
void HomeShopController::InitSpawnCarModels() {
    auto *home = HomeManager::Instance;
    if (!home)
        return;
    for (auto &shop : home->CarShopModels()) {
        auto *root = engine::world().createObject("Shop_" + std::to_string(shop->ShopId()), &transform());
        _shopRoots.push_back(&root->transform());
    }
    // Cars go under the root of their own shop id, found by name, not by position.
    for (auto &car : home->CarModels()) {
        engine::Transform *root = nullptr;
        for (auto *r : _shopRoots)
            if (r->gameObject().name == "Shop_" + std::to_string(car->ShopId()))
                root = r;
        if (!root) {
            engine::logError("home car " + std::to_string(car->Id()) + ": no shop root " +
                             std::to_string(car->ShopId()));
            // A car with an unknown shop is logged and skipped, and the rest are still created.
            continue;
        }
        auto *instance = home->InstantiateCar(*car, root);
        // InstantiateCar may give no object, or one without the controller; such a car is left
        // without Init.
        if (auto *c = instance ? instance->getComponent<HomeCarController>() : nullptr)
            c->Init(*car);
    }
}

void HomeShopController::OnHomeEnterCarShop() {
    if (auto *cam = GarageCamera.get())
        cam->setActive(true);
    // The camera is already on here, so an empty dealership still shows, just with no car
    // selected. Otherwise the first car of the first shop is shown, in the order the manager lists
    // them.
    if (_shopRoots.empty() || _shopRoots.front()->childCount() == 0)
        return;
    if (auto *c = _shopRoots.front()->child(0)->gameObject().getComponent<HomeCarController>())
        c->SetSelect();
}

void HomeShopController::OnHomeExitCarShop() {
    if (auto *cam = GarageCamera.get())
        cam->setActive(false);
}

void RegisterHomeSceneTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    // Makes repeated calls harmless, as registration runs both at load and from the startup hook.
    // HomeDevZone stands for the whole group, so new types belong below this test, next to the
    // others.
    if (r.find("HomeDevZone"))
        return;
    r.add<HomeDevZone>("HomeDevZone");
    r.add<HomeFacility>("HomeFacility");
    r.add<HomeParkPoint>("HomeParkPoint");
    r.add<HomeCarController>("HomeCarController");
    r.add<HomeShopController>("HomeShopController");
}

} // namespace AppLogic

// Every binary that links the home keeps this file (its CMakeLists.txt names the symbol to the linker), so the
// home scenes' component types are known from the start.
extern "C" void hh_game_home_register() {
    AppLogic::RegisterHomeSceneTypes();
    AppLogic::HomeConfig::Register();
}

namespace {
// The comma expression runs the registration while the program's static objects are being set up;
// the bool exists only to trigger it.
const bool s_types = (hh_game_home_register(), true);
// Runs the same function again at the engine's SubsystemRegistration stage, where the test in
// RegisterHomeSceneTypes skips types that are still known.
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "home scene types",
                                         &hh_game_home_register);
} // namespace
