#pragma once
// The secretary's to-do list of the level on screen: per kind of issue the zones that have it, recounted from
// the sim's events while a level is open; the jump moves the camera to a kind's first zone and points at it
// with a hand, a few times per kind over the account's life.
#include "game/tutorial/todolist/ToDoListTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace AppLogic {

class IToDoListNeighbours;

class ToDoListManager final {
public:
    ToDoListManager();
    ~ToDoListManager();
    ToDoListManager(const ToDoListManager &) = delete;
    ToDoListManager &operator=(const ToDoListManager &) = delete;
    static ToDoListManager *Instance();

    void SetNeighbours(IToDoListNeighbours *neighbours);
    IToDoListNeighbours &Neighbours() const;
    // Hand settings; the game reads them from its to-do settings.
    struct Settings {
        float HandExistTime = 3;
        float HandExistMaxTimes = 3;
        std::int32_t JumpCameraSize = 15;
    };
    void SetSettings(const Settings &settings) { _settings = settings; }
    const Settings &GetSettings() const { return _settings; }

    void OnLevelEnter();
    void OnLevelExit();
    void Update();

    // What the sim's and the account's events recompute while a level is open.
    void OnGlobalPlayerLevelChange();
    void OnRoomsChanged();     // a room's status changed
    void OnZonesChanged();     // power cuts, protests, a star upgrade
    void OnGradeChanged();     // a zone or facility upgrade
    void OnContractsChanged(); // the clerks' room's store

    bool IsItemActive(ToDoEventType type) const;
    std::string GetItemDesc(ToDoEventType type) const;
    void Jump(ToDoEventType type);

    bool IsUnlock() const { return _isUnlock; }
    bool IsMainPageCloseLevel() const { return _isMainPageCloseLevel; }
    bool HasToDoList() const { return _hasToDoList; }
    bool IsShowToDoListEntry() const { return _isShowToDoListEntry; }
    std::int32_t ToDoListNum() const { return _toDoListNum; }
    bool IsShowingToDoListFinger() const { return _isShowingToDoListFinger; }
    const std::vector<ToDoZone> &List(ToDoEventType type) const;

    // "todo: entries N, entry shown yes".
    std::string StatusLine() const;

private:
    void checkUnlock();
    void recount();
    void zoneLists();
    void roomLists();
    void gradeList();
    void clerksRoom();
    void spawnSecretary();
    void stroll();

    IToDoListNeighbours *_neighbours = nullptr;
    Settings _settings;
    bool _levelOpen = false;
    bool _isUnlock = false;
    bool _isMainPageCloseLevel = false;
    bool _hasToDoList = false;
    bool _isShowToDoListEntry = false;
    std::int32_t _toDoListNum = 0;
    bool _isShowingToDoListFinger = false;
    float _fingerTimer = 0;
    float _walkTimer = 0;
    float _walkInterval = 0;
    // One list per kind, by the kind's number; the clerks' room is the ClericalUnGain list of at most one.
    std::array<std::vector<ToDoZone>, 12> _lists;
};

} // namespace AppLogic
