/*
 * Runs the home: keeps its saved record, loads its scenes, builds models from table rows and save
 * entries, binds scene components to them, and carries out page changes and upgrades. Init, or
 * LazyLoadHomeSystem when a page is asked for before the home is there, awaits EntryLevel and then
 * calls BuildAfterLoad, which sets _homeLoaded. The record must be in place before that, as the
 * models take their entries from it. An upgrade checks, pays, writes the record, refreshes the
 * model and its scene object, then rechecks what else is unlocked. Pages, cameras, currency and
 * reports are reached through N().
 */
#include "game/home/HomeManager.h"

#include "cfg/rows/Condition_HomeDevZoneLevel.h"
#include "cfg/rows/HomeCarData.h"
#include "cfg/rows/HomeCarShopData.h"
#include "cfg/rows/HomeDevZoneInfo.h"
#include "cfg/rows/HomeDevZoneLevelInfo.h"
#include "cfg/rows/HomeDevZoneUpgradeInfo.h"
#include "cfg/rows/HomeFacilityInfo.h"
#include "cfg/rows/HomeFacilityLevelInfo.h"
#include "cfg/rows/HomeFacilityUpgradeInfo.h"
#include "engine/core/Log.h"
#include "game/account/AccountEvents.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/home/HomeSceneObjects.h"
#include "game/home/HomeTables.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/record/GameRecord.h"

#include <algorithm>

namespace AppLogic {

using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;
using Nerith::LightWeightUI::UIPageId;

// Set at the start of Init rather than in the constructor, so it is null until then.
HomeManager *HomeManager::Instance = nullptr;

namespace {
// For SelectDevZone this means that no state was given, and the current UI state is used in its
// place.
constexpr std::int32_t kUI_Dummy = 0;
constexpr std::int32_t kUI_HomeOperatePage = 43;
constexpr std::int32_t kUI_HomeCarPage = 45;
constexpr std::int32_t kSfxCostCash = 200, kSfxCostDiamond = 463;
} // namespace

// Neighbours that do not override this end in the failed-load path of EntryLevel, and no models
// are built.
engine::Task<bool> HomeNeighbours::LoadHomeScenes() {
    co_return false;
}

namespace {
// The home's layers by name, beside the sim's.
void EnsureHomeLayers() {
    // A name that already has a layer keeps it, so running this again for a second load attempt
    // changes nothing.
    if (engine::layers::nameToLayer("HomeSim") < 0)
        engine::layers::setName(10, "HomeSim");
    if (engine::layers::nameToLayer("HomeSimSelected") < 0)
        engine::layers::setName(11, "HomeSimSelected");
}
} // namespace

HomeManager::HomeManager() {
    // Done in the constructor so that the component types are known before any home scene is
    // loaded.
    RegisterHomeSceneTypes();
}
HomeManager::~HomeManager() {
    // Routines and subscriptions hold lambdas that capture this, so both must end before the
    // members go.
    _routines.stopAll();
    for (auto &t : _tokens)
        t.Dispose();
    // Another manager may have taken Instance since; its pointer is left alone.
    if (Instance == this)
        Instance = nullptr;
}

void HomeManager::SetNeighbours(HomeNeighbours *neighbours) {
    // Null puts the built-in neighbours back, so N() keeps an object to work with. A given object
    // is not deleted here and must outlive its use.
    _neighbours = neighbours ? neighbours : &_defaultNeighbours;
}
void HomeManager::SetTables(std::shared_ptr<const HomeTables> tables) {
    // Models already built are not rebuilt. After a null, the next Tables() call reads the config
    // again.
    _tables = std::move(tables);
}
const HomeTables &HomeManager::Tables() const {
    // Built on first use and then kept, so a set given through SetTables beforehand wins over the
    // config.
    if (!_tables)
        _tables = HomeTables::FromConfig(cfg::TableManager::Tables());
    return *_tables;
}

// --- Record.

void HomeManager::Load(const GameRecord &record) {
    const auto &home = record.HomeSystemRecord;
    // Starts from a blank record and takes over just the four maps below. One that is missing from
    // the save becomes an empty map, because the building and upgrade code uses the maps without
    // testing for them.
    _record = {};
    _record.HomeDevZoneRecord = home.HomeDevZoneRecord ? home.HomeDevZoneRecord : decltype(_record.HomeDevZoneRecord)(std::in_place);
    _record.HomeFacilityRecord = home.HomeFacilityRecord ? home.HomeFacilityRecord : decltype(_record.HomeFacilityRecord)(std::in_place);
    _record.HomeCarRecord = home.HomeCarRecord ? home.HomeCarRecord : decltype(_record.HomeCarRecord)(std::in_place);
    _record.HomeCarShopRecord = home.HomeCarShopRecord ? home.HomeCarShopRecord : decltype(_record.HomeCarShopRecord)(std::in_place);
}

void HomeManager::Save(GameRecord &record) {
    // A copy: the save writer never shares the live maps.
    record.HomeSystemRecord = _record;
    // Save can run before any Load, when the maps do not exist yet; the written record has all
    // four either way.
    auto ensure = [](auto &map) {
        if (!map)
            map.emplace();
    };
    ensure(record.HomeSystemRecord.HomeDevZoneRecord);
    ensure(record.HomeSystemRecord.HomeFacilityRecord);
    ensure(record.HomeSystemRecord.HomeCarRecord);
    ensure(record.HomeSystemRecord.HomeCarShopRecord);
}

// --- Lifecycle.

bool HomeManager::CheckHomeSysUnlock() const {
    return N().GlobalPlayerLevel() >= N().HomeEntryUnlockLevel();
}
bool HomeManager::CheckCarSysUnlock() const {
    return N().GlobalPlayerLevel() >= N().CarEntryUnlockLevel();
}
bool HomeManager::CheckHomeSystemRedDot() const {
    // A mark does not show by itself: it waits behind its own entry's unlock level, so one set
    // early appears once the player may enter.
    return (CheckHomeSysUnlock() && _waitToViewDevZone) || (CheckCarSysUnlock() && _waitToViewCar);
}
void HomeManager::ViewMap() {
    // The marks stay down until a count differs from the last one noted; see MarkIfChanged.
    _waitToViewDevZone = false;
    _waitToViewCar = false;
}

// A coroutine: what follows the co_await waits for the load attempt, whether it succeeds or fails.
// Below the unlock level no scenes are loaded here, and the first page request does it through
// LazyThen.
engine::Routine HomeManager::Init() {
    Instance = this;
    // No Load came before, so an empty record is made; building the models reads its maps.
    if (!_record.HomeDevZoneRecord)
        Load(GameRecord{});
    if (CheckHomeSysUnlock()) {
        auto load = EntryLevel();
        const bool ok = co_await load;
        if (ok)
            BuildAfterLoad();
    }
    Init_Debug();
    // Subscribed even when the home is not loaded, as UpdateDate returns at once until it is.
    _tokens.push_back(EventBus::Global().Subscribe<GlobalPlayerLevelChangeEvent>(
        [this](const GlobalPlayerLevelChangeEvent &) { UpdateDate(); }));
    co_return;
}

// Brings in the scenes and nothing more; the models are BuildAfterLoad's work. An exception from
// the load is logged and treated like a plain false, so callers have one failure to handle.
engine::Task<bool> HomeManager::EntryLevel() {
    EnsureHomeLayers();
    bool ok = false;
    try {
        ok = co_await N().LoadHomeScenes();
    } catch (const std::exception &e) {
        engine::logError(std::string("home: the home scenes failed to load: ") + e.what());
        ok = false;
    }
    if (!ok) {
        engine::logError("home: the package \"HomeSystemScene\" or its scenes did not load");
        N().Toast("Home_Load_Failed");
        co_return false;
    }
    // Hidden from the start; SwitchHomeCamera shows it while the home camera is the one asked for.
    _characterHomeWorld = engine::world().find("CharacterHomeWorld");
    if (_characterHomeWorld)
        _characterHomeWorld->setActive(false);
    co_return true;
}

engine::Task<void> HomeManager::LazyLoadHomeSystem() {
    // Returning here does not mean the home is ready: another lazy load may still be running. A
    // caller that needs the outcome has to wait as LazyThen does.
    if (_homeLoaded || _homeLoading)
        co_return;
    // Set before the first co_await, so a request made while the scenes load sees it and does not
    // load them a second time.
    _homeLoading = true;
    const bool ok = co_await EntryLevel();
    if (ok)
        BuildAfterLoad();
    // A failed load is dropped; a later entry tries once more.
    _homeLoading = false;
}

// The order matters. The total is zeroed because building the models adds to it, the controllers
// are matched to models by id and so need them to exist, and _homeLoaded comes last because it
// opens the methods that use all of this.
void HomeManager::BuildAfterLoad() {
    _lastTotalCanUpgradeLevel = 0;
    BuildDevZoneAndFacilityModels();
    BuildDevZoneAndFacilityControllers();
    Init_Car();
    _homeLoaded = true;
}

namespace {
// Every component of the kind in the loaded scenes, inactive ones included, whose id has a model: bound to it
// and shown. One whose id has no model is left as the scene has it.
template <class C, class Model, class Id>
void bindControllers(std::map<std::int32_t, C *> &map, Id id, const std::function<Model *(std::int32_t)> &modelOf) {
    // The id is passed as a pointer to member, so one template serves zones and facilities. If two
    // components share an id, both are bound and shown, but the map and RefController keep the one
    // found last.
    map.clear();
    for (auto *c : engine::world().findObjectsOfType<C>(true))
        if (auto *model = modelOf(c->*id)) {
            c->Init(*model);
            map[c->*id] = c;
            model->RefController = c;
            c->gameObject().setActive(true);
        }
}
} // namespace

void HomeManager::BuildDevZoneAndFacilityControllers() {
    bindControllers<HomeDevZone, HomeDevZoneModel>(_zoneControllers, &HomeDevZone::DevZoneId,
                                                   [this](std::int32_t id) { return DevZoneModel(id); });
    bindControllers<HomeFacility, HomeFacilityModel>(_facilityControllers, &HomeFacility::FacilityId,
                                                     [this](std::int32_t id) { return FacilityModel(id); });
}

// Null when the scene has no component for the id; callers then go on without the scene part.
HomeDevZone *HomeManager::DevZoneController(std::int32_t id) const {
    auto it = _zoneControllers.find(id);
    return it == _zoneControllers.end() ? nullptr : it->second;
}
HomeFacility *HomeManager::FacilityController(std::int32_t id) const {
    auto it = _facilityControllers.find(id);
    return it == _facilityControllers.end() ? nullptr : it->second;
}

// The function is taken by value because the coroutine outlives the caller's temporary lambda; a
// reference would dangle after the first suspension.
engine::Routine HomeManager::LazyThen(std::function<void()> then) {
    if (!_homeLoading) {
        auto t = LazyLoadHomeSystem();
        co_await t;
    } else {
        // Another load runs: this request waits for it and is carried out once, when it ends.
        while (_homeLoading)
            co_await engine::wait::nextFrame();
    }
    // After a failed load the request is dropped. Without this test the page methods, which come
    // here while _homeLoaded is false, would start one load after another.
    if (_homeLoaded)
        then();
}

// --- Page states and camera.

void HomeManager::EnterHomePageState() {
    if (!_homeLoaded) {
        // The call returns now and is repeated after the load, so a caller cannot count on the
        // pages being open yet.
        _routines.start(LazyThen([this] { EnterHomePageState(); }));
        return;
    }
    N().CloseAllBubbles();
    N().OpenPage(UIPageId::HomePage, true);
    N().OpenTopInfoPage();
    SwitchHomeCamera("SimMainCamera_Home", "HomeSim", "HomeSimSelected");
    _inHome = true;
    EventBus::Global().Publish(HomeSysEnterEvent{});
}

void HomeManager::ExitHomePageState() {
    N().ClosePage(UIPageId::HomeOperatePage, true);
    N().ClosePage(UIPageId::HomePage, true);
    N().ClosePage(UIPageId::HomeCarPage, true);
    N().LevelSystemUIEnter();
    SwitchHomeCamera("SimMainCamera", "Sim", "SimSelected");
    _inHome = false;
    // Published last, when the pages are closed, the camera is back and _inHome is false, so
    // listeners meet the finished state.
    EventBus::Global().Publish(HomeSysExitEvent{});
}

void HomeManager::GoToWorldMapState(std::int32_t levelId) {
    // The home is left first, so the sim camera is back before the map is told where to look.
    ExitHomePageState();
    N().FocusWorldMapOn(levelId);
}

void HomeManager::GoGarageState(std::int32_t facilityId) {
    if (!_homeLoaded) {
        // The id is captured by value, as the lambda runs after this call has returned.
        _routines.start(LazyThen([this, facilityId] { GoGarageState(facilityId); }));
        return;
    }
    // The camera and _inHome stay as they are: the garage is a page opened over the current view,
    // and ExitGarageState just closes it.
    EventBus::Global().Publish(HomeEnterCarShopEvent{});
    N().OpenPage(UIPageId::HomeCarPage, true);
    N().SetCarPageData(facilityId);
    _selectedFacility = facilityId;
}

void HomeManager::ExitGarageState() {
    EventBus::Global().Publish(HomeExitCarShopEvent{});
    N().ClosePage(UIPageId::HomeCarPage, true);
}

void HomeManager::GoToParkFacilityState(const HomeCarModel &carModel, bool) {
    N().ClosePage(UIPageId::HomeCarPage, true);
    EnterHomePageState();
    // A car that is not parked holds 0 or -1, which should match no facility; the home then opens
    // without a selected zone.
    if (auto *f = FacilityModel(carModel.ParkFacility()))
        SelectDevZone(f->OwnerDevZoneModel, f->Id(), kUI_HomeCarPage, false);
}

void HomeManager::GoToParkFacilityState(std::int32_t devZoneId, std::int32_t facilityId, bool) {
    N().ClosePage(UIPageId::HomeCarPage, true);
    N().ClosePage(UIPageId::LevelSystemPage, true);
    EnterHomePageState();
    // The car page's state is named outright because that page was closed above, so the current UI
    // state can no longer be relied on to give it.
    if (auto *z = DevZoneModel(devZoneId))
        SelectDevZone(z, facilityId, kUI_HomeCarPage, false);
}

void HomeManager::SwitchHomeCamera(const std::string &sceneName, const std::string &maskName,
                                   const std::string &layerName) {
    // _camera changes only when the switch succeeds, so HomeLine names the last camera that was
    // really set. The character world follows the requested name in either case.
    if (N().SetMainCamera(sceneName, maskName, layerName))
        _camera = sceneName;
    if (_characterHomeWorld)
        _characterHomeWorld->setActive(sceneName == "SimMainCamera_Home");
}

void HomeManager::SelectDevZone(std::int32_t devZoneId, std::int32_t facilityId) {
    if (auto *z = DevZoneModel(devZoneId))
        SelectDevZone(z, facilityId, kUI_Dummy, false);
}

void HomeManager::SelectDevZone(HomeDevZoneModel *devZoneModel, std::int32_t facilityId, std::int32_t assignState,
                                bool) {
    if (!devZoneModel)
        return;
    // With the operate page already up, just its zone changes. Going through the other branch
    // would block the camera again, while closing the page lifts one block.
    if (N().CurrentUIState() == kUI_HomeOperatePage) {
        N().SetOperatePageData(devZoneModel->Id());
    } else {
        N().BlockCameraMoves(true);
        // Read before the page is opened, since opening it may change the current state.
        if (assignState == kUI_Dummy)
            assignState = N().CurrentUIState();
        // A page that does not open is merely logged; the zone is still noted as selected below.
        if (!N().OpenPageAssignState(UIPageId::HomeOperatePage, assignState))
            engine::logInfo("home: the operate page of zone " + std::to_string(devZoneModel->Id()) +
                            " is not built yet");
        N().SetOperatePageData(devZoneModel->Id());
        N().OpenTopInfoPage();
    }
    _selectedDevZone = devZoneModel->Id();
    _selectedFacility = 0;
    // The facility was reset to 0 just above and is set again only for an id over 0 with the page
    // really open, since the page has to carry out the selection.
    if (facilityId > 0 && N().IsPageOpen(UIPageId::HomeOperatePage)) {
        N().SelectOperatePageFacility(facilityId);
        _selectedFacility = facilityId;
    }
}

void HomeManager::FocusCameraAtDevZone(const HomeDevZoneModel &model, engine::RectTransform *viewArea,
                                       float viewMultiple) {
    if (auto *zone = DevZoneController(model.Id()))
        N().FocusCamera(zone->DevZoneTransform(), viewArea, viewMultiple);
}

void HomeManager::FocusCameraAtFacility(const HomeFacilityModel &model, engine::RectTransform *viewArea,
                                        float viewMultiple) {
    if (auto *spot = FacilityController(model.Id()))
        N().FocusCamera(spot->gameObject(), viewArea, viewMultiple);
}

void HomeManager::CloseDevZoneFocusPage(std::int32_t) {
    SetCameraState();
}

void HomeManager::SetCameraState() {
    // Tested first, so closing a page that put no block in place does not lift one that is not
    // there.
    if (N().CameraMoveBlocks() > 0)
        N().BlockCameraMoves(false);
}

// --- Wait-to-view.

std::int32_t HomeManager::Fingerprint() {
    // Sums every level, plus 1 for each object whose next level is unlocked. Zones at level 2
    // (unlocked) and 1 (locked) with a facility at 3 (unlocked) give 3 + 1 + 4 = 8. The sum is
    // just compared with an earlier one, and taking it runs every unlock check anew.
    std::int32_t f = 0;
    for (auto &z : _zones)
        f += z->Level() + (z->CheckAndUpdateNextLvUnlockCondition() ? 1 : 0);
    for (auto &fm : _facilities)
        f += fm->Level() + (fm->CheckAndUpdateNextLvUnlockCondition() ? 1 : 0);
    return f;
}

// A count that moved sets its mark and tells the map's entry.
void HomeManager::MarkIfChanged(std::int32_t current, std::int32_t &last, bool &mark) {
    // The test is for a difference, so a count that fell sets the mark as well. The new value is
    // stored through the reference, which lets the next call compare against it.
    if (current == last)
        return;
    mark = true;
    last = current;
    EventBus::Global().Publish(HomeWaitToViewEvent{});
}

void HomeManager::OnPlayerLevelChange() {
    for (auto &s : _shops)
        s->CheckAndUpdateUnlockCondition();
    // The shops above are rechecked but not counted; OnLevelUnlocked does the counting.
    _currTotalCanUpgradeLevel = Fingerprint();
    MarkIfChanged(_currTotalCanUpgradeLevel, _lastTotalCanUpgradeLevel, _waitToViewDevZone);
}

void HomeManager::OnLevelUnlocked() {
    if (!_homeLoaded)
        return;
    // Counts the Unlock flags as they stand, without checking the shops' conditions again.
    _currTotalCarShopUnlockCount =
        static_cast<std::int32_t>(std::count_if(_shops.begin(), _shops.end(), [](auto &s) { return s->Unlock; }));
    MarkIfChanged(_currTotalCarShopUnlockCount, _lastTotalCarShopUnlockCount, _waitToViewCar);
    _currTotalCanUpgradeLevel = Fingerprint();
    MarkIfChanged(_currTotalCanUpgradeLevel, _lastTotalCanUpgradeLevel, _waitToViewDevZone);
}

void HomeManager::UpdateDate() {
    if (!_homeLoaded)
        return;
    UpdateAllSimObjectUnlockCondition();
    UpdateAllShopUnlockData();
}

// --- Zones and facilities.

HomeDevZoneModel *HomeManager::DevZoneModel(std::int32_t id) const {
    // A linear search. The pointer belongs to _zones and dies when the models are rebuilt, so it
    // must not be kept across BuildAfterLoad.
    for (auto &z : _zones)
        if (z->Id() == id)
            return z.get();
    return nullptr;
}
HomeFacilityModel *HomeManager::FacilityModel(std::int32_t id) const {
    for (auto &f : _facilities)
        if (f->Id() == id)
            return f.get();
    return nullptr;
}

namespace {
// The save is outside input: a level past the table's top loads at the top.
void clampSaved(const char *what, std::int32_t id, std::int32_t &level, std::int32_t max) {
    // The level is a reference into the record, so the entry itself is corrected: a saved 7 with
    // five level rows becomes 5. Anything at or below the maximum, -1 included, stays as it is.
    if (level <= max)
        return;
    engine::logWarning(std::string(what) + " " + std::to_string(id) + ": saved level " + std::to_string(level) +
                       " loads as " + std::to_string(max));
    level = max;
}
} // namespace

// Zones come first, because a facility looks its owner up among them. The owner gets a bare
// pointer while _facilities owns the model. A row without levels, or a facility whose zone was
// left out, is logged and skipped, so one bad row does not stop the rest.
void HomeManager::BuildDevZoneAndFacilityModels() {
    _zones.clear();
    _facilities.clear();
    const HomeTables &t = Tables();
    for (const auto &row : t.Zones) {
        const auto *levels = t.ZoneLevelsOf(row->Id);
        if (!levels) {
            engine::logError("home zone " + std::to_string(row->Id) + " has no level rows");
            continue;
        }
        auto *saved = _record.HomeDevZoneRecord->find(row->Id);
        // Clamped before the model is made, as the model is given this entry. A zone without one
        // passes null.
        if (saved)
            clampSaved("home zone", row->Id, saved->Level, static_cast<std::int32_t>(levels->LevelData.size()));
        auto model = std::make_unique<HomeDevZoneModel>(*this, *row, *levels, saved);
        // Just the levels are summed here, not the extra 1 per unlock that Fingerprint adds. With
        // levels adding up to 5 and two unlocks open, this total is 5 and the next fingerprint 7,
        // so the first comparison sets the mark.
        _lastTotalCanUpgradeLevel += model->Level();
        if (model->MeetNextLevelUnlockCondition) {
            _waitToViewDevZone = true;
            ++_currTotalCanUpgradeLevel;
        }
        _zones.push_back(std::move(model));
    }
    for (const auto &row : t.Facilities) {
        auto *owner = DevZoneModel(row->DevZone);
        const auto *levels = t.FacilityLevelsOf(row->Id);
        if (!owner || !levels) {
            engine::logError("home facility " + std::to_string(row->Id) + " has no zone or no level rows");
            continue;
        }
        auto *saved = _record.HomeFacilityRecord->find(row->Id);
        if (saved)
            clampSaved("home facility", row->Id, saved->Level, static_cast<std::int32_t>(levels->LevelData.size()));
        auto model = std::make_unique<HomeFacilityModel>(*this, *row, *levels, owner, saved);
        owner->AddFacilityModel(model.get());
        _lastTotalCanUpgradeLevel += model->Level();
        if (model->MeetNextLevelUnlockCondition) {
            _waitToViewDevZone = true;
            ++_currTotalCanUpgradeLevel;
        }
        _facilities.push_back(std::move(model));
    }
}

HomeManager::ZoneRecord HomeManager::GetDevZoneArchive(std::int32_t id) const {
    if (_record.HomeDevZoneRecord)
        if (const auto *r = _record.HomeDevZoneRecord->find(id))
            return *r;
    // Level -1 tells that the save has no entry for this id. The result is a copy, so changing it
    // leaves the record alone.
    return ZoneRecord{id, -1};
}

HomeManager::FacilityRecord HomeManager::GetFacilityArchive(std::int32_t facilityId) const {
    if (_record.HomeFacilityRecord)
        if (const auto *r = _record.HomeFacilityRecord->find(facilityId))
            return *r;
    return FacilityRecord{facilityId, -1};
}

namespace {
// The quick page for what is missing: diamonds before cash, with the full price.
void openQuickFor(HomeNeighbours &n, const HomeSimObj::CostList &failed) {
    // Two passes let diamonds win whatever the list order: with 500 cash listed ahead of 20
    // diamonds, the page opens for 20 diamonds. If neither is in the list, nothing opens.
    for (const auto &c : failed)
        if (c.Type == GameCurrencyType::Diamond) {
            n.OpenQuickPage(c.Type, c.Num);
            return;
        }
    for (const auto &c : failed)
        if (c.Type == GameCurrencyType::Cash) {
            n.OpenQuickPage(c.Type, c.Num);
            return;
        }
}
} // namespace

bool HomeManager::TryStartUpgradeDevZone(HomeDevZoneModel &zone, CostList *outFailedList,
                                         ConditionList *outUnlockFailedList, void *, bool updateArt, bool isFree) {
    // Each refusal returns false with nothing paid or changed. Cost is tested ahead of the
    // conditions, so a player short of both is told about the money, and the list of failed
    // conditions is not filled.
    if (zone.IsMaxLevel()) {
        engine::logInfo("家园区域已满级！");
        return false;
    }
    if (!zone.NextLevelInfo) {
        engine::logInfo("家园区域无下一级数据！");
        return false;
    }
    // The cost check stands first in the test, so it runs and can fill the list even for a free
    // upgrade; isFree just overrules its answer.
    if (!zone.CheckUpgradeCost(outFailedList) && !isFree) {
        engine::logInfo("货币不足！！");
        if (outFailedList)
            openQuickFor(N(), *outFailedList);
        return false;
    }
    if (!zone.CheckAndUpdateNextLvUnlockCondition(outUnlockFailedList)) {
        engine::logInfo("未满足建造条件！");
        return false;
    }
    {
        // The block puts payment and level change under one transaction, which ends before the
        // return; ApplyDevZoneUpgrade opens its own inside it.
        RecordTransaction t(ETransactionName::HomeDevZoneUpgrade);
        if (!isFree && !DebugUpgradeMode)
            for (const auto &c : zone.NextLevelInfo->UpgradeCost) {
                N().Cost(c);
                if (c.Type == GameCurrencyType::Cash) {
                    N().Report("OnCashConsume", "家园升级设施或建造区域", static_cast<double>(c.Num));
                    N().PlaySound(kSfxCostCash);
                } else if (c.Type == GameCurrencyType::Diamond) {
                    N().Report("OnGemConsume", "家园升级设施或建造区域", static_cast<double>(c.Num));
                    N().PlaySound(kSfxCostDiamond);
                }
            }
        ApplyDevZoneUpgrade(zone.Id(), updateArt);
    }
    return true;
}

// Checks neither cost, conditions nor the maximum level; that is the callers' duty.
void HomeManager::ApplyDevZoneUpgrade(std::int32_t devZoneId, bool updateArt) {
    auto *zone = DevZoneModel(devZoneId);
    if (!zone)
        return;
    {
        RecordTransaction t(ETransactionName::HomeDevZoneUpgradeComplete);
        // Read before the model is refreshed below, while NextLevelReward still belongs to the
        // level being reached.
        N().Add({GameCurrencyType::WealthValue, zone->NextLevelReward});
        // An entry goes up by one but not past the maximum: 3 of 5 becomes 4, and 5 stays 5.
        // Without an entry the first level written is 1, or 2 for a zone that starts out built.
        if (auto *r = _record.HomeDevZoneRecord->find(devZoneId))
            r->Level = std::min(zone->MaxLevel(), r->Level + 1);
        else
            _record.HomeDevZoneRecord->insert_or_assign(devZoneId,
                                                        ZoneRecord{devZoneId, zone->Info->InitBuilt ? 2 : 1});
        // The insert above may have made an entry the model has not seen, so its link to the
        // record is renewed before it works out the new level.
        zone->UpdateArchiveRef();
        zone->UpdateModel_LevelChange();
    }
    if (updateArt && zone->RefController)
        UpgradeArtUpdate(zone->RefController, *zone);
    EventBus::Global().Publish(HomeDevZoneUpgradeEvent(devZoneId));
    // The new level may be the very condition another zone or facility was waiting for, so
    // everything is rechecked after the change.
    UpdateAllSimObjectUnlockCondition();
    N().ReportHomeLevelUp(true, zone->Info->Type, std::nullopt, zone->Level());
}

bool HomeManager::ForceLevelUpDevZone(std::int32_t devZoneId) {
    auto *zone = DevZoneModel(devZoneId);
    // False at the top or for an unknown id, which is what ends the debug page's loop. Cost and
    // conditions are passed over, but the wealth reward is still given.
    if (!zone || zone->IsMaxLevel())
        return false;
    ApplyDevZoneUpgrade(devZoneId, true);
    return true;
}

bool HomeManager::TryUpgradeFacility(HomeFacilityModel &f, bool isCost, bool checkCondition, CostList *outFailedList,
                                     ConditionList *outConditionFailedList, void *) {
    if (f.IsMaxLevel()) {
        engine::logInfo("家园设施已满级！");
        return false;
    }
    // Unlike the zone upgrade, isCost false skips the check as well as the payment, so the list is
    // left untouched.
    if (isCost && !f.CheckUpgradeCost(outFailedList)) {
        engine::logInfo("货币不足！");
        if (outFailedList)
            openQuickFor(N(), *outFailedList);
        return false;
    }
    if (checkCondition && !f.CheckAndUpdateNextLvUnlockCondition(outConditionFailedList)) {
        engine::logInfo("未满足解锁条件！");
        return false;
    }
    {
        RecordTransaction t(ETransactionName::HomeFacilityUpgrade);
        if (isCost && !DebugUpgradeMode && f.NextLevelInfo)
            for (const auto &c : f.NextLevelInfo->UpgradeCost) {
                N().Cost(c);
                if (c.Type == GameCurrencyType::Cash)
                    N().PlaySound(kSfxCostCash);
                else if (c.Type == GameCurrencyType::Diamond)
                    N().PlaySound(kSfxCostDiamond);
            }
        N().Add({GameCurrencyType::WealthValue, f.NextLevelReward});
        // Without an entry the facility counts as standing at its default level, so a default of 0
        // is saved as 1 and a default of 1 as 2.
        if (auto *r = _record.HomeFacilityRecord->find(f.Id()))
            r->Level = std::min(f.MaxLevel(), r->Level + 1);
        else
            _record.HomeFacilityRecord->insert_or_assign(f.Id(), FacilityRecord{f.Id(), f.Info->DefaultLevel + 1});
        f.UpdateArchiveRef();
        f.UpdateModel_LevelChange();
        if (auto *c = FacilityController(f.Id()))
            c->UpdateByModel();
        // Sent while the transaction is still open, whereas the zone event goes out after its
        // inner one has closed. The record, model and scene object already hold the new level.
        EventBus::Global().Publish(HomeFacilityUpgradeEvent(f.Id()));
        UpdateAllSimObjectUnlockCondition();
    }
    // The owner needs no null test, as a facility without a zone is never built.
    N().ReportHomeLevelUp(false, f.OwnerDevZoneModel->Info->Type, f.Info->Type, f.Level());
    return true;
}

bool HomeManager::CheckDevZoneLevel(std::int32_t devZoneId, std::int32_t targetLevel) const {
    const auto *z = DevZoneModel(devZoneId);
    // An unknown zone counts as not having reached the level.
    return z && z->Level() >= targetLevel;
}

bool HomeManager::CheckAnyDevZoneCanUpgrade() {
    // Stops at the first hit, so this call does not refresh the unlock state of the zones after
    // it.
    for (auto &z : _zones)
        if (z->CheckAndUpdateNextLvUnlockCondition())
            return true;
    return false;
}

void HomeManager::UpdateAllSimObjectUnlockCondition() {
    for (auto &z : _zones) {
        // Goes before the art update, which can then show the fresh result.
        z->CheckAndUpdateNextLvUnlockCondition();
        if (auto *c = DevZoneController(z->Id()))
            c->UpdateArtStateControl();
    }
    for (auto &f : _facilities)
        f->CheckAndUpdateNextLvUnlockCondition();
}

std::vector<HomeSimObj *> HomeManager::GetNextLevelUnlockItems(std::int32_t devZoneId, std::int32_t nextLevel) {
    std::vector<HomeSimObj *> out;
    // Looks through every level row of every zone, not just the next one, but not through
    // facilities.
    for (auto &z : _zones)
        for (const auto &entry : z->UpgradeInfo->LevelData)
            for (const auto &c : entry->UnlockConditions) {
                auto *home = dynamic_cast<const cfg::Hearthold::Condition_HomeDevZoneLevel *>(c.get());
                // The level must match exactly: asked about level 3, a condition for level 4 is
                // passed over. The search in the result keeps a zone from being listed twice when
                // several of its rows name the same level.
                if (home && home->Id == devZoneId && home->Level == nextLevel &&
                    std::find(out.begin(), out.end(), z.get()) == out.end())
                    out.push_back(z.get());
            }
    return out;
}

void HomeManager::UpgradeArtUpdate(HomeDevZone *devZoneController, HomeDevZoneModel &devZoneModel) {
    if (!devZoneController)
        return;
    // The object takes its new look first, so the particles and the animation play over the
    // finished state.
    devZoneController->UpdateByModel();
    devZoneController->PlayUpgradeParticle();
    if (devZoneModel.IsMaxLevel())
        devZoneController->PlayReachMaxLvParticle();
    devZoneController->PlayZoneUpgradeAnim();
    // The zone's facilities are refreshed along with it; an entry in the list can be empty, hence
    // the test.
    for (auto &f : devZoneController->FacilitieList)
        if (auto *c = f.get())
            c->UpdateByModel();
}

// --- The run report.

std::string HomeManager::HomeLine() const {
    // A loaded home reads like "home: loaded, in home, camera SimMainCamera_Home, zones 1:L2 2:L1,
    // cars 7@3", where car 7 is parked at facility 3. Cars not bought are left out.
    if (!_homeLoaded)
        return _homeLoading ? "home: loading" : "home: not loaded";
    std::string s = "home: loaded, ";
    s += _inHome ? "in home" : "not in home";
    s += ", camera " + _camera + ", zones";
    for (auto &z : _zones)
        s += " " + std::to_string(z->Id()) + ":L" + std::to_string(z->Level());
    s += ", cars";
    bool any = false;
    for (auto &c : _cars)
        if (c->HasBuy()) {
            s += " " + std::to_string(c->Id()) + "@" + std::to_string(c->ParkFacility());
            any = true;
        }
    if (!any)
        s += " none";
    return s;
}

} // namespace AppLogic
