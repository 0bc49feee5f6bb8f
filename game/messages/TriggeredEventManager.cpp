#include "game/messages/TriggeredEventManager.h"

#include "game/messages/MessageNeighbours.h"
#include "game/messages/TriggeredEvents.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cxxabi.h>

namespace AppLogic {

namespace {
TriggeredEventManager *g_triggeredEventManager = nullptr;

// The class's full name, for error lines.
std::string className(const ITriggeredEvent &event) {
    int status = 0;
    char *name = abi::__cxa_demangle(typeid(event).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(event).name();
    std::free(name);
    return out;
}
} // namespace

TriggeredEventManager::TriggeredEventManager() {
    g_triggeredEventManager = this;
}

TriggeredEventManager::~TriggeredEventManager() {
    if (g_triggeredEventManager == this)
        g_triggeredEventManager = nullptr;
}

TriggeredEventManager *TriggeredEventManager::Instance() {
    return g_triggeredEventManager;
}

void TriggeredEventManager::Init() {
    RegisterTriggeredEventType<TriggeredEventOfflineEarning>({21000, 21001, 21000});
    RegisterTriggeredEventType<TriggeredEventTutorial>({10000, 20000, 10000});
    RegisterTriggeredEventType<TriggeredEventTurntable>({9900, 9999, 9999});
    RegisterTriggeredEventType<TriggeredEventTurntableIcon>({9900, 9999, 9900});
    RegisterTriggeredEventType<TriggeredEventFirstDayChallenge>({9800, 9899, 9899});
    RegisterTriggeredEventType<TriggeredEventFirstDayChallengeIcon>({9800, 9899, 9800});
    RegisterTriggeredEventType<TriggeredEventTowerEvent>({9700, 9799, 9700});
    RegisterTriggeredEventType<TriggeredEventPigBank>({9600, 9699, 9600});
    RegisterTriggeredEventType<TriggeredEventMonthSignIcon>({9600, 9699, 9600});
    RegisterTriggeredEventType<TriggeredEventOnlineRewardIcon>({9500, 9599, 9500});
    RegisterTriggeredEventType<TriggeredEventPhoneSystemIcon>({9400, 9499, 9400});
    RegisterTriggeredEventType<TriggeredEventRatingPage>({9500, 9599, 9500});
    RegisterTriggeredEventType<TriggeredEventShopPackPush>({500, 600, 500});
    RegisterTriggeredEventType<TriggeredEventTutorialGM>({100, 101, 100});
    Init_Debug();
}

void TriggeredEventManager::Release(std::unique_ptr<ITriggeredEvent> event) {
    event->OnDestroy();
    ITriggeredEvent *raw = event.get();
    raw->Recycle(std::move(event));
}

void TriggeredEventManager::noteLeft(const ITriggeredEvent &event) {
    if (!event.QuietWhileWaiting())
        --_loudWaiting;
    if (!event.KeepsPriority())
        --_selfRanked;
}

void TriggeredEventManager::AddTriggeredEvent(std::unique_ptr<ITriggeredEvent> triggeredEvent) {
    if (!triggeredEvent)
        return;
    auto info = _triggeredEventTypeInfos.find(std::type_index(typeid(*triggeredEvent)));
    if (info == _triggeredEventTypeInfos.end()) {
        // Before Init, or a class Init does not know: refused, never thrown into the frame.
        engine::logError("TriggeredEventManager: pop-up class " + className(*triggeredEvent) +
                         " is not registered; refused");
        return;
    }
    const std::string id = triggeredEvent->ID();
    if (id.empty()) {
        engine::logError("触发器Id不能为空" + className(*triggeredEvent));
        return;
    }
    if (_activeTriggeredEvent && _activeTriggeredEvent->ID() == id)
        return;
    for (const auto &waiting : _triggeredEventQueue)
        if (waiting->ID() == id)
            return;

    if (dynamic_cast<TriggeredEventShopPackPush *>(triggeredEvent.get())) {
        std::vector<std::size_t> pushes;
        for (std::size_t i = 0; i < _triggeredEventQueue.size(); ++i)
            if (dynamic_cast<TriggeredEventShopPackPush *>(_triggeredEventQueue[i].get()))
                pushes.push_back(i);
        if (pushes.size() >= 2) {
            std::size_t lowest = pushes.front();
            for (std::size_t i : pushes)
                if (_triggeredEventQueue[i]->Priority() < _triggeredEventQueue[lowest]->Priority())
                    lowest = i;
            if (_triggeredEventQueue[lowest]->Priority() >= triggeredEvent->Priority())
                return;
            auto displaced = std::move(_triggeredEventQueue[lowest]);
            _triggeredEventQueue.erase(_triggeredEventQueue.begin() + static_cast<std::ptrdiff_t>(lowest));
            noteLeft(*displaced);
            displaced->OnGiveUp();
            Release(std::move(displaced));
        }
    }

    if (!triggeredEvent->QuietWhileWaiting())
        ++_loudWaiting;
    if (!triggeredEvent->KeepsPriority())
        ++_selfRanked;
    _sorted = false;
    _triggeredEventQueue.push_back(std::move(triggeredEvent));
    _triggeredEventQueue.back()->OnCreate(info->second);
}

void TriggeredEventManager::Update() {
    // The steady frame (one active pop-up, nothing loud waiting) asks a few flags and the active pop-up; the
    // rest is out of line, so that path stays in few code lines.
    if (!_sorted || _selfRanked > 0 || _sortedAtWrites != ITriggeredEvent::PriorityWrites()) [[unlikely]]
        SortQueue();

    if (_activeTriggeredEvent) {
        if (_activeTriggeredEvent->IsFinished())
            Release(std::move(_activeTriggeredEvent));
        else if (_activeTriggeredEvent->CanInterrupt())
            InterruptIfOutranked();
    }

    if (!_activeTriggeredEvent && !_triggeredEventQueue.empty()) [[unlikely]]
        ActivateNext();

    if (_loudWaiting > 0) [[unlikely]]
        GiveUpWaiting();

    if (_activeTriggeredEvent)
        _activeTriggeredEvent->OnUpdate(true);

    if (_loudWaiting == 0)
        return;
    StepWaiting();
}

void TriggeredEventManager::SortQueue() {
    // Highest priority first, equals in arrival order. The queue is short and nearly always sorted: an
    // insertion sort in place, where a stable sort would take a buffer from the heap every frame. The sorted
    // part's lowest priority is kept as it grows, so an event in its place is asked for its priority once.
    auto &queue = _triggeredEventQueue;
    std::int32_t lowestSorted = queue.empty() ? 0 : queue.front()->QueuePriority();
    for (std::size_t i = 1; i < queue.size(); ++i) {
        const std::int32_t priority = queue[i]->QueuePriority();
        if (lowestSorted >= priority) {
            lowestSorted = priority;
            continue;
        }
        auto moving = std::move(queue[i]);
        std::size_t j = i;
        for (; j > 0 && queue[j - 1]->QueuePriority() < priority; --j)
            queue[j] = std::move(queue[j - 1]);
        queue[j] = std::move(moving);
    }
    _sorted = true;
    _sortedAtWrites = ITriggeredEvent::PriorityWrites();
}

void TriggeredEventManager::InterruptIfOutranked() {
    std::int32_t lowestWaiting = _triggeredEventQueue.empty() ? INT_MIN : _triggeredEventQueue.back()->Priority();
    if (_activeTriggeredEvent->Priority() < lowestWaiting) {
        _activeTriggeredEvent->OnInterrupt();
        Release(std::move(_activeTriggeredEvent));
    }
}

void TriggeredEventManager::ActivateNext() {
    // An event activated while no page can open would end unseen (the offline earnings are queued as the
    // launch page closes, before the UI state machine exists).
    const IMessageUI *ui = MessageNeighbours::UI();
    if (ui && !ui->CanOpenPages())
        return;
    _activeTriggeredEvent = std::move(_triggeredEventQueue.front());
    _triggeredEventQueue.erase(_triggeredEventQueue.begin());
    noteLeft(*_activeTriggeredEvent);
    _activeTriggeredEvent->OnActive();
}

void TriggeredEventManager::GiveUpWaiting() {
    for (std::size_t i = 0; _loudWaiting > 0 && i < _triggeredEventQueue.size();) {
        auto &event = _triggeredEventQueue[i];
        if (event->QueueNeedGiveUp() && (i != 0 || _activeTriggeredEvent)) {
            auto dropped = std::move(event);
            _triggeredEventQueue.erase(_triggeredEventQueue.begin() + static_cast<std::ptrdiff_t>(i));
            noteLeft(*dropped);
            dropped->OnGiveUp();
            Release(std::move(dropped));
        } else {
            ++i;
        }
    }
}

void TriggeredEventManager::StepWaiting() {
    // A snapshot: an update may queue another event. Taken out of the member while it runs, so a nested
    // update takes a list of its own, and put back to keep its room for the next frame. An event whose
    // waiting step does nothing is left out.
    std::vector<ITriggeredEvent *> waiting = std::move(_waitingScratch);
    waiting.clear();
    for (auto &event : _triggeredEventQueue)
        if (event->StepsWhileWaiting())
            waiting.push_back(event.get());
    for (auto *event : waiting)
        event->OnUpdate(false);
    waiting.clear();
    _waitingScratch = std::move(waiting);
}

bool TriggeredEventManager::CheckIsShopPackInPushQueue(int id) const {
    auto matches = [id](const ITriggeredEvent *event) {
        auto *push = dynamic_cast<const TriggeredEventShopPackPush *>(event);
        return push && push->GoodItemId == id;
    };
    if (matches(_activeTriggeredEvent.get()))
        return true;
    return std::any_of(_triggeredEventQueue.begin(), _triggeredEventQueue.end(),
                       [&](const auto &event) { return matches(event.get()); });
}

std::vector<const ITriggeredEvent *> TriggeredEventManager::WaitingEvents() const {
    std::vector<const ITriggeredEvent *> out;
    for (const auto &event : _triggeredEventQueue)
        out.push_back(event.get());
    return out;
}

} // namespace AppLogic
