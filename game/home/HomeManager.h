#pragma once
// HomeManager: the player's home beside the building. Once unlocked it loads its package and two scenes,
// builds its zones and facilities (raised one level at a time, each paying wealth) and its cars (bought in the
// dealership, parked on the garage's spots, sold again), and switches the sim camera between the two places.
// It saves the home's four maps as its sub-record.
#include "cfg/Enums.h"
#include "cfg/Fwd.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "game/framework/events/Event.h"
#include "game/home/HomeModels.h"
#include "game/home/HomeNeighbours.h"
#include "game/record/RecordManager.h"
#include "record/HomeRecords.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Sprite;
class Transform;
} // namespace engine

namespace AppLogic {

struct HomeTables;
class HomeShopController;

class HomeManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    using GameRecord = Nerith::Framework::RecordHelper::GameRecord;
    using ConditionList = HomeSimObj::ConditionList;
    using CostList = HomeSimObj::CostList;
    using ZoneRecord = Nerith::Framework::RecordHelper::HomeDevZoneRecord;
    using FacilityRecord = Nerith::Framework::RecordHelper::HomeFacilityRecord;
    using CarRecord = Nerith::Framework::RecordHelper::HomeCarRecord;
    using ShopRecord = Nerith::Framework::RecordHelper::HomeCarShopRecord;

    struct HomeSysEnterEvent : Nerith::Framework::IEvent {};
    struct HomeSysExitEvent : Nerith::Framework::IEvent {};
    struct HomeDevZoneUpgradeEvent : Nerith::Framework::IEvent {
        explicit HomeDevZoneUpgradeEvent(std::int32_t id = 0) : Id(id) {}
        std::int32_t Id;
    };
    struct HomeFacilityUpgradeEvent : Nerith::Framework::IEvent {
        explicit HomeFacilityUpgradeEvent(std::int32_t id = 0) : Id(id) {}
        std::int32_t Id;
    };
    struct HomeEnterCarShopEvent : Nerith::Framework::IEvent {};
    struct HomeExitCarShopEvent : Nerith::Framework::IEvent {};
    struct HomeWaitToViewEvent : Nerith::Framework::IEvent {};
    struct HomeBuyCarEvent : Nerith::Framework::IEvent {
        HomeBuyCarEvent(std::int32_t car = 0, std::int32_t facility = 0) : CarId(car), FacilityId(facility) {}
        std::int32_t CarId, FacilityId;
    };
    struct HomeSaleCarEvent : Nerith::Framework::IEvent {
        HomeSaleCarEvent(std::int32_t car = 0, std::int32_t facility = 0) : CarId(car), FacilityId(facility) {}
        std::int32_t CarId, FacilityId;
    };
    struct HomeSelectShopEvent : Nerith::Framework::IEvent {
        explicit HomeSelectShopEvent(std::int32_t index = 0) : ShopIndex(index) {}
        std::int32_t ShopIndex;
    };
    struct HomeSelectCarEvent : Nerith::Framework::IEvent {
        explicit HomeSelectCarEvent(std::int32_t id = 0) : CarId(id) {}
        std::int32_t CarId;
    };

    static HomeManager *Instance;

    HomeManager();
    ~HomeManager() override;
    HomeManager(const HomeManager &) = delete;
    HomeManager &operator=(const HomeManager &) = delete;

    void SetNeighbours(HomeNeighbours *neighbours);
    void SetTables(std::shared_ptr<const HomeTables> tables);
    const HomeTables &Tables() const;
    HomeNeighbours &N() const { return *_neighbours; }

    // --- Lifecycle.
    engine::Routine Init();
    void Update() {}
    bool IsLoaded() const { return _homeLoaded; }
    bool IsLoading() const { return _homeLoading; }
    bool InHome() const { return _inHome; }
    const std::string &CameraName() const { return _camera; }

    bool CheckHomeSysUnlock() const;
    bool CheckCarSysUnlock() const;
    bool CheckHomeSystemRedDot() const;
    bool DevZoneCanUpgradeWaitToView() const { return _waitToViewDevZone; }
    bool CarWaitToView() const { return _waitToViewCar; }
    void ViewMap();

    // The package and both scenes; false when one failed (logged).
    engine::Task<bool> EntryLevel();
    engine::Task<void> LazyLoadHomeSystem();
    void BuildDevZoneAndFacilityControllers();

    // --- Page states and camera.
    void EnterHomePageState();
    void ExitHomePageState();
    void GoToWorldMapState(std::int32_t levelId);
    void GoGarageState(std::int32_t facilityId);
    void ExitGarageState();
    void GoToParkFacilityState(const HomeCarModel &carModel, bool needFocus);
    void GoToParkFacilityState(std::int32_t devZoneId, std::int32_t facilityId, bool needFocus);
    void SwitchHomeCamera(const std::string &sceneName, const std::string &maskName, const std::string &layerName);
    void SelectDevZone(std::int32_t devZoneId, std::int32_t facilityId);
    // assignState: the UI state the operate page returns to (0: the current one).
    void SelectDevZone(HomeDevZoneModel *devZoneModel, std::int32_t facilityId, std::int32_t assignState,
                       bool IsPushCamera);
    // The sim camera frames the zone or the spot inside viewArea, below the top bar; nothing without its scene
    // object or focus box.
    void FocusCameraAtDevZone(const HomeDevZoneModel &model, engine::RectTransform *viewArea, float viewMultiple);
    void FocusCameraAtFacility(const HomeFacilityModel &model, engine::RectTransform *viewArea, float viewMultiple);
    void CloseDevZoneFocusPage(std::int32_t pageId);
    void SetCameraState();
    // The zone last selected for the operate page; 0 when none.
    std::int32_t SelectedDevZone() const { return _selectedDevZone; }
    std::int32_t SelectedFacility() const { return _selectedFacility; }

    // --- Wait-to-view.
    void OnPlayerLevelChange();
    void OnLevelUnlocked();
    void UpdateDate();

    // --- Zones and facilities.
    bool DebugUpgradeMode = false;
    void BuildDevZoneAndFacilityModels();
    bool TryStartUpgradeDevZone(HomeDevZoneModel &devZoneModel, CostList *outFailedList,
                                ConditionList *outUnlockFailedList, void *outConsumeFailedList, bool updateArt,
                                bool isFree);
    void ApplyDevZoneUpgrade(std::int32_t devZoneId, bool updateArt);
    bool ForceLevelUpDevZone(std::int32_t devZoneId);
    bool TryUpgradeFacility(HomeFacilityModel &facilityModel, bool isCost, bool checkCondition,
                            CostList *outFailedList, ConditionList *outConditionFailedList,
                            void *outConsumeFailedList);
    bool CheckDevZoneLevel(std::int32_t devZoneId, std::int32_t targetLevel) const;
    bool CheckAnyDevZoneCanUpgrade();
    void UpdateAllSimObjectUnlockCondition();
    std::vector<HomeSimObj *> GetNextLevelUnlockItems(std::int32_t devZoneId, std::int32_t nextLevel);
    ZoneRecord GetDevZoneArchive(std::int32_t id) const;
    FacilityRecord GetFacilityArchive(std::int32_t facilityId) const;
    void UpgradeArtUpdate(HomeDevZone *devZoneController, HomeDevZoneModel &devZoneModel);

    HomeDevZoneModel *DevZoneModel(std::int32_t id) const;
    HomeFacilityModel *FacilityModel(std::int32_t id) const;
    const std::vector<std::unique_ptr<HomeDevZoneModel>> &DevZoneModels() const { return _zones; }
    const std::vector<std::unique_ptr<HomeFacilityModel>> &FacilityModels() const { return _facilities; }

    // --- Cars.
    void Init_Car();
    bool BuyCar(HomeCarModel &model, std::int32_t facilityId, bool isFree);
    void SaleCar(std::int32_t facilityId);
    void CheckNewCar(HomeCarModel &model);
    HomeCarModel *CheckFacilityParked(std::int32_t facilityId) const;
    HomeFacilityModel *CheckAnyFacilityCanPark() const;
    bool GetShopHasNewCar(const HomeCarShopModel &model) const;
    bool CheckAnyCarIsNew() const;
    void UpdateAllShopUnlockData();
    static std::int32_t GetQualityIndex(std::int32_t quality) { return quality; }
    // The dealership's quality art from the home's settings; none when the asset has no entry.
    static engine::Sprite *GetQualityBg(cfg::Hearthold::HomeCarQualityType quality);
    static engine::Sprite *GetQualityIcon(cfg::Hearthold::HomeCarQualityType quality);

    // Sets the layer of an object and all below it; an unknown layer name changes nothing.
    static void SetLayerForAllChildren(engine::GameObject &parentObject, const std::string &layerName);
    // The home-scene instance of a car, the parent of unparked ones, and a new instance of a car's template.
    engine::GameObject *CarObject(std::int32_t id) const;
    engine::Transform *AllCarRoot() const { return _allCarRoot; }
    engine::GameObject *InstantiateCar(const HomeCarModel &car, engine::Transform *parent) const;
    HomeShopController *ShopController() const { return _shopController; }
    engine::GameObject *CharacterHomeWorld() const { return _characterHomeWorld; }
    HomeDevZone *DevZoneController(std::int32_t id) const;
    HomeFacility *FacilityController(std::int32_t id) const;

    HomeCarModel *CarModel(std::int32_t id) const;
    HomeCarShopModel *CarShopModel(std::int32_t id) const;
    const std::vector<std::unique_ptr<HomeCarModel>> &CarModels() const { return _cars; }
    const std::vector<std::unique_ptr<HomeCarShopModel>> &CarShopModels() const { return _shops; }

    // --- Record.
    void Load(const GameRecord &record) override;
    void Save(GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const GameRecord &) override { return true; }
    const Nerith::Framework::RecordHelper::HomeSystemRecord &Records() const { return _record; }

    // "home: loaded, in home, camera SimMainCamera_Home, zones 1:L1 2:L0 3:L1, cars 1@31" or "home: not loaded".
    std::string HomeLine() const;

private:
    std::int32_t Fingerprint();
    void MarkIfChanged(std::int32_t current, std::int32_t &last, bool &mark);
    void Init_Debug();
    void OnGUI_DevZoneAndFacility();   // the page "家园系统" (debug builds)
    void BuildAfterLoad();
    // A late entry into the home or the dealership: the late load to its end, then the request again.
    engine::Routine LazyThen(std::function<void()> then);

    HomeNeighbours _defaultNeighbours;
    HomeNeighbours *_neighbours = &_defaultNeighbours;
    mutable std::shared_ptr<const HomeTables> _tables;

    std::vector<std::unique_ptr<HomeDevZoneModel>> _zones;
    std::vector<std::unique_ptr<HomeFacilityModel>> _facilities;
    std::vector<std::unique_ptr<HomeCarModel>> _cars;
    std::vector<std::unique_ptr<HomeCarShopModel>> _shops;
    // The four saved maps: the truth every change writes first.
    Nerith::Framework::RecordHelper::HomeSystemRecord _record;

    bool _homeLoaded = false;
    bool _homeLoading = false;
    bool _inHome = false;
    std::string _camera = "SimMainCamera";
    std::int32_t _lastTotalCarShopUnlockCount = 0, _currTotalCarShopUnlockCount = 0;
    bool _waitToViewCar = false;
    std::int32_t _lastTotalCanUpgradeLevel = 0, _currTotalCanUpgradeLevel = 0;
    bool _waitToViewDevZone = false;
    std::int32_t _selectedDevZone = 0, _selectedFacility = 0;
    std::map<std::int32_t, HomeDevZone *> _zoneControllers;
    std::map<std::int32_t, HomeFacility *> _facilityControllers;
    std::map<std::int32_t, engine::GameObject *> _carObjects;
    engine::Transform *_allCarRoot = nullptr;
    HomeShopController *_shopController = nullptr;
    engine::GameObject *_characterHomeWorld = nullptr;
    std::vector<Nerith::Framework::SubscriptionToken> _tokens;
    std::vector<std::unique_ptr<engine::Task<void>>> _lazy;
    engine::RoutineOwner _routines;
};

} // namespace AppLogic
