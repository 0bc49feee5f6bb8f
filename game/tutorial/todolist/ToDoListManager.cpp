#include "game/tutorial/todolist/ToDoListManager.h"

#include "game/framework/events/EventBus.h"
#include "game/tutorial/todolist/ToDoListNeighbours.h"

#include <algorithm>

namespace AppLogic {

namespace {

ToDoListManager *g_instance = nullptr;
IToDoListNeighbours g_noNeighbours;

constexpr std::array<const char *, 12> kNames = {
    "ElectricError", "TenantLevelUp",      "LeaseExpired",   "NoTenant",   "RoomUnlock", "TrashClean",
    "RoomGradeNotEnough", "ClericalUnGain", "PetProtest", "PetSick", "DevZoneCanBuild", "RoomReqProtest"};

std::size_t slot(ToDoEventType t) { return static_cast<std::size_t>(t); }

bool valid(ToDoEventType t) {
    return static_cast<std::int32_t>(t) >= 0 && static_cast<std::size_t>(t) < kNames.size();
}

// The row texts of a kind, one zone / several; the numbered kinds take their digit after the key.
struct Keys {
    std::string one, several;
    bool tenantNames = false;
};

Keys keysOf(ToDoEventType t) {
    const auto numbered = [](int n, bool tenants = false) {
        return Keys{"Todolist_Event_Desc_0" + std::to_string(n), "Todolist_Event_Moti_Desc_0" + std::to_string(n),
                    tenants};
    };
    switch (t) {
    case ToDoEventType::ElectricError: return numbered(1);
    case ToDoEventType::TenantLevelUp: return numbered(2, true);
    case ToDoEventType::LeaseExpired: return numbered(3, true);
    case ToDoEventType::NoTenant: return numbered(4);
    case ToDoEventType::RoomUnlock: return numbered(5);
    case ToDoEventType::TrashClean: return numbered(6);
    case ToDoEventType::RoomGradeNotEnough: return numbered(8);
    case ToDoEventType::ClericalUnGain: return {"Todolist_Event_Desc_07", "Todolist_Event_Desc_07"};
    case ToDoEventType::PetProtest: return {"Todolist_Event_Desc_10", "Todolist_Event_Desc_12"};
    case ToDoEventType::PetSick: return {"Todolist_Event_Desc_09", "Todolist_Event_Desc_11"};
    case ToDoEventType::DevZoneCanBuild: return {"Guide_Sec_BuildAround_Detail", "Guide_Sec_BuildAround_Detail"};
    case ToDoEventType::RoomReqProtest: return {"Todolist_Event_Desc_10B", "Todolist_Event_Desc_12B"};
    }
    return {};
}

} // namespace

const char *ToDoEventTypeName(ToDoEventType type) { return valid(type) ? kNames[slot(type)] : "?"; }

std::optional<ToDoEventType> ToDoEventTypeByName(const std::string &name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i])
            return static_cast<ToDoEventType>(i);
    return std::nullopt;
}

ToDoListManager::ToDoListManager() { g_instance = this; }
ToDoListManager::~ToDoListManager() {
    // An older manager destroyed after a newer one was made must not clear the newer one's
    // pointer.
    if (g_instance == this)
        g_instance = nullptr;
}
ToDoListManager *ToDoListManager::Instance() { return g_instance; }

void ToDoListManager::SetNeighbours(IToDoListNeighbours *neighbours) { _neighbours = neighbours; }
IToDoListNeighbours &ToDoListManager::Neighbours() const { return _neighbours ? *_neighbours : g_noNeighbours; }

const std::vector<ToDoZone> &ToDoListManager::List(ToDoEventType type) const {
    static const std::vector<ToDoZone> none;
    return valid(type) ? _lists[slot(type)] : none;
}

// ---- Life cycle -----------------------------------------------------------------------------------------

void ToDoListManager::OnLevelEnter() {
    _levelOpen = true;
    // _levelOpen is set first because checkUnlock may spawn the secretary, which needs it.
    // checkUnlock precedes recount, which counts nothing while locked. The spawn at the end serves
    // levels entered after the unlock, when checkUnlock spawns nothing.
    checkUnlock();
    zoneLists();
    roomLists();
    recount();
    spawnSecretary();
}

void ToDoListManager::OnLevelExit() {
    _levelOpen = false;
    if (_isShowingToDoListFinger)
        Neighbours().CloseHand();
    _isShowingToDoListFinger = false;
    for (auto &l : _lists)
        l.clear();
    if (Neighbours().SecretaryValid())
        Neighbours().DespawnSecretary();
}

void ToDoListManager::spawnSecretary() {
    auto &game = Neighbours();
    if (!_levelOpen || !_isUnlock || game.SecretaryValid())
        return;
    const std::int32_t points = game.SecretaryWalkPointCount();
    if (points < 1)
        return;
    game.SpawnSecretary(game.RandomRange(0, points - 1));
    stroll();
}

void ToDoListManager::stroll() {
    auto &game = Neighbours();
    // The timer restarts even when there are no walk points, so the next try comes after a new
    // interval instead of on the next Update.
    _walkTimer = 0;
    _walkInterval = static_cast<float>(game.RandomRange(5, 9));
    const std::int32_t points = game.SecretaryWalkPointCount();
    if (points > 0)
        game.MoveSecretary(game.RandomRange(0, points - 1));
}

void ToDoListManager::Update() {
    auto &game = Neighbours();
    // The walk timer also runs while there is no secretary: the secretary is asked for only once it is due, and
    // only a spawn brings one back, whose first stroll restarts the timer.
    const float dt = game.UnscaledDeltaTime();
    _walkTimer += dt;
    if (_walkTimer > _walkInterval && game.SecretaryValid())
        stroll();
    if (!_isShowingToDoListFinger)
        return;
    _fingerTimer += dt;
    if (_fingerTimer > _settings.HandExistTime) {
        _isShowingToDoListFinger = false;
        Neighbours().CloseHand();
    }
}

void ToDoListManager::checkUnlock() {
    auto &game = Neighbours();
    const std::int32_t level = game.GlobalPlayerLevel();
    // This method sets both flags and does not clear them, so a later drop in level leaves the
    // list unlocked.
    if (!_isUnlock && level >= game.OpenLevel()) {
        _isUnlock = true;
        recount();
        spawnSecretary();
    }
    if (!_isMainPageCloseLevel && level >= game.MainPageCloseLevel()) {
        _isMainPageCloseLevel = true;
        Nerith::Framework::EventBus::Global().Publish(ToDoListUpdate{});
    }
}

void ToDoListManager::OnGlobalPlayerLevelChange() {
    // A change while no level is open is picked up by the checkUnlock call in OnLevelEnter.
    if (_levelOpen)
        checkUnlock();
}

void ToDoListManager::OnRoomsChanged() {
    if (!_levelOpen)
        return;
    roomLists();
    recount();
}

void ToDoListManager::OnZonesChanged() {
    if (!_levelOpen)
        return;
    zoneLists();
    recount();
}

void ToDoListManager::OnGradeChanged() {
    if (!_levelOpen)
        return;
    gradeList();
    recount();
}

void ToDoListManager::OnContractsChanged() {
    if (!_levelOpen)
        return;
    clerksRoom();
    recount();
}

// ---- The lists ------------------------------------------------------------------------------------------

void ToDoListManager::zoneLists() {
    auto &game = Neighbours();
    auto &power = _lists[slot(ToDoEventType::ElectricError)];
    auto &unlock = _lists[slot(ToDoEventType::RoomUnlock)];
    auto &canBuild = _lists[slot(ToDoEventType::DevZoneCanBuild)];
    power.clear();
    unlock.clear();
    canBuild.clear();
    for (const auto &z : game.Zones()) {
        if (z.IsBuilt && z.PowerCut)
            power.push_back(z);
        if (!z.IsUnbuilt)
            continue;
        // A zone whose star condition is met is listed as buildable and skips the unlock check, so
        // it is not counted twice. With a condition of 3 stars, a star level of 3 qualifies; at 2,
        // or with no star level known, the zone can still enter the unlock list below.
        if (z.StarConditionLevelId) {
            const auto star = game.ApartmentStarLevel(*z.StarConditionLevelId);
            if (star && *star >= z.StarConditionStar) {
                canBuild.push_back(z);
                continue;
            }
        }
        if (z.MeetNextLevelUnlockCondition && !z.FirstCostInDiamonds)
            unlock.push_back(z);
    }
    clerksRoom();
}

void ToDoListManager::clerksRoom() {
    // This list holds at most one zone. With a capacity of 5, 5 contracts list the room and 4 do
    // not, and the minimum of 1 keeps out an empty room whose capacity is 0.
    auto &clerks = _lists[slot(ToDoEventType::ClericalUnGain)];
    clerks.clear();
    for (const auto &z : Neighbours().Zones())
        if (z.IsClerksRoom) {
            // Only the level's first clerks' room is looked at.
            if (z.IsBuilt && z.ContractNum >= 1 && z.ContractNum >= static_cast<float>(z.ContractCapacity))
                clerks.push_back(z);
            return;
        }
}

void ToDoListManager::roomLists() {
    using S = ToDoRoomStatus;
    // A room has one Status and so lands in at most one of these seven lists. Garbage is tested
    // apart, so a room with a sick pet and garbage is in two lists and counts twice.
    const std::array<std::pair<ToDoEventType, S>, 7> byStatus = {{{ToDoEventType::TenantLevelUp, S::TenantCanUpgrade},
                                                                  {ToDoEventType::LeaseExpired, S::LeaseExpired},
                                                                  {ToDoEventType::NoTenant, S::NoTenant},
                                                                  {ToDoEventType::RoomGradeNotEnough, S::RoomGradeNotReached},
                                                                  {ToDoEventType::PetProtest, S::NoPetProtest},
                                                                  {ToDoEventType::PetSick, S::PetSick},
                                                                  {ToDoEventType::RoomReqProtest, S::RoomReqMoodProtest}}};
    for (const auto &[kind, status] : byStatus)
        _lists[slot(kind)].clear();
    auto &trash = _lists[slot(ToDoEventType::TrashClean)];
    trash.clear();
    for (const auto &r : Neighbours().Rooms()) {
        if (!r.IsBuilt)
            continue;
        for (const auto &[kind, status] : byStatus)
            if (r.Status == status)
                _lists[slot(kind)].push_back(r);
        if (r.HasGarbage && r.Status != S::GarbageCleaning)
            trash.push_back(r);
    }
}

// Rebuilds a single list with the same test as the RoomGradeNotEnough row in roomLists; the two
// must stay in step.
void ToDoListManager::gradeList() {
    auto &grade = _lists[slot(ToDoEventType::RoomGradeNotEnough)];
    grade.clear();
    for (const auto &r : Neighbours().Rooms())
        if (r.IsBuilt && r.Status == ToDoRoomStatus::RoomGradeNotReached)
            grade.push_back(r);
}

// While locked it returns without publishing, though the lists stay filled. Once unlocked, counts
// of 0, 1, 2, 1, 0 in turn give an entry that is hidden, hidden, shown, shown, hidden.
void ToDoListManager::recount() {
    _toDoListNum = 0;
    if (!_isUnlock) {
        _hasToDoList = false;
        return;
    }
    for (const auto &l : _lists)
        _toDoListNum += static_cast<std::int32_t>(l.size());
    _hasToDoList = _toDoListNum > 0;
    // The entry shows from two entries on, and then stays until the list is empty.
    _isShowToDoListEntry = _isShowToDoListEntry ? _toDoListNum > 0 : _toDoListNum > 1;
    Nerith::Framework::EventBus::Global().Publish(ToDoListUpdate{});
}

// ---- Rows and the jump ----------------------------------------------------------------------------------

bool ToDoListManager::IsItemActive(ToDoEventType type) const { return valid(type) && !_lists[slot(type)].empty(); }

std::string ToDoListManager::GetItemDesc(ToDoEventType type) const {
    if (!valid(type))
        return {};
    auto &game = Neighbours();
    const auto &list = _lists[slot(type)];
    const Keys keys = keysOf(type);
    const auto name = [&](const ToDoZone &z) { return game.Name(keys.tenantNames ? z.TenantNameIdt : z.NameIdt); };
    // This kind has one text for any list size, so it returns before the size is looked at and
    // tolerates an empty list.
    if (type == ToDoEventType::ClericalUnGain)
        return game.Text(keys.one, list.empty() ? std::string() : name(list.front()));
    if (list.size() == 1)
        return game.Text(keys.one, name(list.front()));
    std::string names;
    // At most three names are joined: four zones A, B, C, D give A,B,C.
    for (std::size_t i = 0; i < list.size() && i < 3; ++i)
        names += (i ? "," : "") + name(list[i]);
    return game.Text(keys.several, names);
}

void ToDoListManager::Jump(ToDoEventType type) {
    if (!IsItemActive(type)) {
        recount();
        return;
    }
    auto &game = Neighbours();
    game.BackToMainPage();
    // Copied, so a list rebuilt during the calls below does not invalidate it.
    const ToDoZone target = _lists[slot(type)].front();
    if (type == ToDoEventType::DevZoneCanBuild) {
        game.SelectZone(target.Id);
        return;
    }
    game.FocusCamera(target.Id, _settings.JumpCameraSize);
    const auto kind = static_cast<std::int32_t>(type);
    // The hand is shown a limited number of times per kind. With a limit of 3, stored counts of 0,
    // 1 and 2 show it, and at 3 the camera still moves but no new hand appears. A negative stored
    // count is read as 0.
    const std::int32_t count = std::max(0, game.FingerCount(kind));
    if (static_cast<float>(count) >= _settings.HandExistMaxTimes)
        return;
    game.SetFingerCount(kind, count + 1);
    _fingerTimer = 0;
    // The flag is passed before it is set, so the second argument is true only when no hand was
    // already up.
    game.ShowHand(target.Id, !_isShowingToDoListFinger);
    _isShowingToDoListFinger = true;
}

std::string ToDoListManager::StatusLine() const {
    return "todo: entries " + std::to_string(_toDoListNum) + ", entry shown " + (_isShowToDoListEntry ? "yes" : "no");
}

} // namespace AppLogic
