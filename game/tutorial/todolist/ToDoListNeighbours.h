#pragma once
// What the secretary's to-do list asks of the game around it: the player level and the open and close levels,
// the zones and rooms of the level on screen as the list reads them, the apartments' stars, the hand counts
// kept in the account, the texts, and the camera, the build page and the hand over a zone. The composition
// root installs the game's answers; tests install a recording fake.
#include "game/tutorial/todolist/ToDoListTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace AppLogic {

class IToDoListNeighbours {
public:
    virtual ~IToDoListNeighbours() = default;

    virtual std::int32_t GlobalPlayerLevel() const { return 0; }
    virtual std::int32_t OpenLevel() const { return 0; }
    virtual std::int32_t MainPageCloseLevel() const { return 0; }
    // The level's zones (every dev zone, in the sim's order) and its rooms (room-type zones, in theirs).
    virtual std::vector<ToDoZone> Zones() const { return {}; }
    virtual std::vector<ToDoZone> Rooms() const { return {}; }
    virtual std::optional<std::int32_t> ApartmentStarLevel(std::int32_t /*levelId*/) const { return std::nullopt; }

    // The hand count of a kind over the account's life; absent or negative reads 0.
    virtual std::int32_t FingerCount(std::int32_t /*kind*/) const { return 0; }
    virtual void SetFingerCount(std::int32_t /*kind*/, std::int32_t /*count*/) {}

    // The localised text of a key, filled with one argument.
    virtual std::string Text(const std::string &key, const std::string & /*arg*/) const { return key; }
    virtual std::string Name(const std::string &key) const { return key; }

    virtual void BackToMainPage() {}
    // The to-do page's close and its click, through the UI state machine and the audio service.
    virtual void CloseToDoListPage() {}
    virtual void OpenToDoListPage() {}
    virtual void PlayClick() {}
    // The zone selected as a tap does, which opens its build page.
    virtual void SelectZone(std::int32_t /*zoneId*/) {}
    virtual void FocusCamera(std::int32_t /*zoneId*/, std::int32_t /*cameraSize*/) {}
    // The hand over a zone's anchor: opened when none is up, else moved there; closed with its animation.
    virtual void ShowHand(std::int32_t /*zoneId*/, bool /*open*/) {}
    virtual void CloseHand() {}
    virtual float UnscaledDeltaTime() const { return 0; }

    // The level-1 secretary: the walk points of the level on screen (none off level number 1 or without the
    // points' root), the secretary spawned at one, walking to one, and gone.
    virtual std::int32_t SecretaryWalkPointCount() const { return 0; }
    virtual bool SecretaryValid() const { return false; }
    virtual void SpawnSecretary(std::int32_t /*pointIndex*/) {}
    virtual void MoveSecretary(std::int32_t /*pointIndex*/) {}
    virtual void DespawnSecretary() {}
    // A whole number in [a, b], both ends included.
    virtual std::int32_t RandomRange(std::int32_t a, std::int32_t /*b*/) { return a; }
};

} // namespace AppLogic
