#pragma once
// The pop-up queue: features hand it their pop-ups and it shows one at a time, the highest priority first.
// It never interrupts an active pop-up, refuses a second one with an equal ID, keeps at most two gift-pack
// pushes waiting and drops pop-ups that give up when they cannot show at once. Nothing of it is saved.
#include "game/messages/TriggeredEvent.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

namespace AppLogic {

class TriggeredEventManager final {
public:
    TriggeredEventManager();
    ~TriggeredEventManager();
    TriggeredEventManager(const TriggeredEventManager &) = delete;
    TriggeredEventManager &operator=(const TriggeredEventManager &) = delete;

    // The one the game runs with (the last made); null when none lives.
    static TriggeredEventManager *Instance();

    // Registers every pop-up class with its priorities.
    void Init();
    template <class T> void RegisterTriggeredEventType(const TriggeredEventTypeInfo &info) {
        if (!_triggeredEventTypeInfos.emplace(std::type_index(typeid(T)), info).second)
            throw std::logic_error("TriggeredEventManager: a pop-up class is registered twice");
    }
    // Offers one pop-up; a refused one is released.
    void AddTriggeredEvent(std::unique_ptr<ITriggeredEvent> triggeredEvent);
    // One step of the queue; runs every frame in the late update.
    void Update();

    bool CheckIsShopPackInPushQueue(int id) const;
    bool HasActiveTriggeredEvent() const { return _activeTriggeredEvent != nullptr; }
    // Closes the active pop-up's page; the queue ends it and shows the next on its next step. False when
    // none is active or it shows nothing to close.
    bool CloseActive() { return _activeTriggeredEvent && _activeTriggeredEvent->Close(); }
    bool HasWaitingEvents() const { return !_triggeredEventQueue.empty(); }

    // For the debug page and tests.
    const ITriggeredEvent *ActiveEvent() const { return _activeTriggeredEvent.get(); }
    std::vector<const ITriggeredEvent *> WaitingEvents() const;

private:
    void Release(std::unique_ptr<ITriggeredEvent> event);
    // An event has left the queue.
    void noteLeft(const ITriggeredEvent &event);
    // The rarer turns of Update, in its order.
    void SortQueue();
    void InterruptIfOutranked();
    void ActivateNext();
    void GiveUpWaiting();
    void StepWaiting();
    void Init_Debug() {}

    std::map<std::type_index, TriggeredEventTypeInfo> _triggeredEventTypeInfos;
    std::unique_ptr<ITriggeredEvent> _activeTriggeredEvent;
    std::vector<std::unique_ptr<ITriggeredEvent>> _triggeredEventQueue;
    std::vector<ITriggeredEvent *> _waitingScratch;
    // Waiting events that are not quiet: with none, the give-up and waiting steps have nothing to do.
    std::size_t _loudWaiting = 0;
    // Waiting events that answer their own priority, and whether the queue is in order as of the last sort:
    // with none of those, nothing queued and no priority set since, the sort has nothing to move.
    std::size_t _selfRanked = 0;
    bool _sorted = false;
    std::uint64_t _sortedAtWrites = 0;
};

} // namespace AppLogic
