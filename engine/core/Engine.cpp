#include "engine/core/Engine.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace engine {
namespace {

// Process-wide because workers cannot safely reach the engine object itself.
struct MainQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
    std::vector<std::function<void()>> held;   // worker posts, released at the next frame start
    bool holdWorkerPosts = false;
    std::thread::id mainThread = std::this_thread::get_id();
    // Raised under the lock whenever items gets one, so a frame with nothing posted takes no lock. A post that
    // races the check reaches the next frame, as one that came after the drain's lock would.
    std::atomic<bool> pending{false};
};
struct RuntimeHook {
    StartupHook hook;
    const char* name;
    void (*fn)();
};
std::vector<RuntimeHook>& runtimeHooks() {
    static std::vector<RuntimeHook> hooks;
    return hooks;
}

MainQueue& mainQueue() {
    static MainQueue q;
    return q;
}

// The wake flags of hooks that have none, and of removed ones (whose own flag may be gone with its owner), so a
// run reads a flag for every hook and tests no pointer.
constexpr bool kAlwaysAwake = true;
constexpr bool kNeverAwake = false;

template <class V> void eraseId(V& v, std::uint64_t id) {
    std::erase_if(v, [id](const auto& h) { return h.id == id; });
}

// Runs fn; anything it throws is logged with `what` and does not leave the frame.
template <class F> bool guardedCall(const std::string& what, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        log(LogLevel::Exception, what + " threw: " + e.what());
    } catch (...) {
        log(LogLevel::Exception, what + " threw a non-exception");
    }
    return false;
}
} // namespace

template <class F, class C> void Engine::eachListener(std::vector<Listener<F>>& list, const char* what, C&& call) {
    std::vector<std::uint64_t> ids;
    ids.reserve(list.size());
    for (auto& l : list) ids.push_back(l.id);
    for (auto id : ids) {
        auto it = std::find_if(list.begin(), list.end(), [id](const auto& l) { return l.id == id; });
        if (it == list.end()) continue;
        auto fn = it->fn;   // the listener may remove itself while it runs
        guardedCall(what, [&] { call(fn); });
    }
}

RuntimeInit::RuntimeInit(StartupHook hook, const char* name, void (*fn)()) {
    runtimeHooks().push_back({hook, name, fn});
}

const char* framePointName(FramePoint p) {
    static const char* names[] = {"FrameStart",      "Input",           "AsyncOps",     "TasksFrameStart",
                                  "Dispatcher",      "TasksUpdate",     "EventSystem",  "Behaviours",
                                  "InUpdate",        "Tweens",          "Routines",     "AfterUpdate",
                                  "Animation",       "TasksLateUpdate", "LateBehaviours", "TweensLate",
                                  "AfterLateUpdate", "Layout",          "Render",       "Audio",
                                  "TasksPostLateUpdate", "AfterPostLateUpdate", "EndOfFrame"};
    int i = static_cast<int>(p) - 1;
    return i >= 0 && i < kFramePointCount ? names[i] : "?";
}

FramePoint anchorPoint(Anchor a) {
    switch (a) {
    case Anchor::InUpdate: return FramePoint::InUpdate;
    case Anchor::AfterUpdate: return FramePoint::AfterUpdate;
    case Anchor::AfterLateUpdate: return FramePoint::AfterLateUpdate;
    case Anchor::AfterPostLateUpdate: return FramePoint::AfterPostLateUpdate;
    }
    return FramePoint::AfterUpdate;
}

double Time::realtimeSinceStartup() const {
    if (!Engine::instance_) return 0;
    return static_cast<double>(Engine::instance_->clock().monotonicNs() - Engine::instance_->startNs_) / 1e9;
}

std::int64_t Time::utcSeconds() const {
    if (!Engine::instance_) return 0;
    std::int64_t ns = Engine::instance_->clock().utcNs();
    return ns / 1'000'000'000 - (ns % 1'000'000'000 < 0);
}

std::int64_t Time::localSeconds() const {
    if (!Engine::instance_) return 0;
    std::int64_t ns = Engine::instance_->clock().utcNs();
    return utcSeconds() + Engine::instance_->clock().utcOffsetSeconds(ns);
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    if (instance_) throw std::logic_error("engine: only one Engine may exist at a time");
    if (!config_.clock) config_.clock = std::make_shared<SystemClock>();
    instance_ = this;
    {
        auto& q = mainQueue();
        std::lock_guard lock(q.mutex);
        q.items.clear();
        q.held.clear();
        q.holdWorkerPosts = config_.repeatable;
        q.mainThread = std::this_thread::get_id();
    }
    startNs_ = lastNs_ = config_.clock->monotonicNs();
}

Engine::~Engine() {
    alive_.reset();
    // Module state goes first, newest first, while the engine is still current for their destructors.
    // Each is gone from its slot before its destructor runs, as a teardown may ask for another service.
    while (!services_.empty()) {
        Erased gone = std::move(services_.back().ptr);
        slots_[services_.back().slot] = nullptr;
        services_.pop_back();
        gone.reset();
    }
    std::vector<std::function<void()>> dropped;
    {
        auto& q = mainQueue();
        std::lock_guard lock(q.mutex);
        dropped.swap(q.items);
        for (auto& fn : q.held) dropped.push_back(std::move(fn));
        q.held.clear();
        q.holdWorkerPosts = false;
    }
    dropped.clear();   // destroyed outside the lock: a captured object may post from its destructor
    instance_ = nullptr;
}

std::uint8_t Engine::nextServiceSlot() {
    static std::atomic<std::size_t> next{1};
    const std::size_t slot = next++;
    if (slot >= kServiceSlots) throw std::logic_error("engine: more service types than slots");
    return static_cast<std::uint8_t>(slot);
}

void Engine::noEngine() { throw std::logic_error("engine: no Engine exists"); }


void Engine::addStartupHook(StartupHook hook, std::function<void()> fn) { startup_.emplace_back(hook, std::move(fn)); }

void Engine::start() {
    if (started_) return;
    started_ = true;
    auto runHook = [this](StartupHook which) {
        for (const auto& h : runtimeHooks()) {
            if (h.hook != which) continue;
            guardedCall(std::string("start-up hook '") + h.name + "'", h.fn);
        }
        for (std::size_t i = 0; i < startup_.size(); ++i) {
            if (startup_[i].first != which) continue;
            auto fn = startup_[i].second;   // a hook may add hooks
            guardedCall("start-up hook", fn);
        }
    };
    runHook(StartupHook::SubsystemRegistration);
    runHook(StartupHook::BeforeFirstScene);
    if (firstScene_) guardedCall("first scene", firstScene_);
    runHook(StartupHook::AfterFirstScene);
    lastNs_ = config_.clock->monotonicNs();
}

StepHandle Engine::addSystem(FramePoint point, std::string name, std::function<void()> fn, const bool* wake) {
    auto id = nextId_++;
    auto& list = systems_[static_cast<int>(point) - 1];
    list.items.push_back({id, wake ? wake : &kAlwaysAwake, false, std::make_unique<Hook>(Hook{std::move(name), std::move(fn)})});
    return guarded([&list, id] { removeHook(list, id); });
}

StepHandle Engine::insertStep(Anchor anchor, std::string name, std::function<void()> fn) {
    auto id = nextId_++;
    auto& list = steps_[static_cast<int>(anchor)];
    list.items.insert(list.items.begin(), HookEntry{id, &kAlwaysAwake, false, std::make_unique<Hook>(Hook{std::move(name), std::move(fn)})});
    ++list.shifts;
    return guarded([&list, id] { removeHook(list, id); });
}

std::vector<std::string> Engine::stepNames(Anchor anchor) const {
    std::vector<std::string> out;
    for (auto& h : steps_[static_cast<int>(anchor)].items)
        if (!h.removed) out.push_back(h.hook->name);
    return out;
}

void Engine::removeHook(HookList& list, std::uint64_t id) {
    auto it = std::find_if(list.items.begin(), list.items.end(), [id](const auto& h) { return h.id == id; });
    if (it == list.items.end()) return;
    if (list.running > 0) {
        // It may be the hook running now: keep it until the run ends. No run calls it again: the highest id
        // is past every run's limit.
        it->removed = true;
        it->id = kRemovedId;
        it->wake = &kNeverAwake;
        list.pendingErase = true;
    } else {
        list.items.erase(it);
    }
}

// Most lists have nothing awake in most frames: finding that out touches the entries only, and stays in the
// frame's own loop. Hooks added while the list runs wait for the next run; removed ones are skipped.
[[gnu::always_inline]] inline void Engine::runHooks(HookList& list, const char* what) {
    const std::uint64_t limit = nextId_;
    const HookEntry* const begin = list.items.data();
    const HookEntry* const end = begin + list.items.size();
    for (const HookEntry* entry = begin; entry != end; ++entry) {
        // A removed hook sleeps; one added during this run is past the limit.
        if (*entry->wake && entry->id < limit) [[unlikely]] {
            runFrom(list, static_cast<std::size_t>(entry - begin), limit, what);
            return;
        }
    }
}

// Runs the list from its first awake hook on. Nothing is copied, so an idle frame allocates nothing here.
[[gnu::noinline]] void Engine::runFrom(HookList& list, std::size_t i, std::uint64_t limit, const char* what) {
    ++list.running;
    // What a hook appends is past the limit, so the run ends where the list did when it began, or where it does
    // now once steps went in front.
    std::size_t end = list.items.size();
    for (; i < end; ++i) {
        const HookEntry& entry = list.items[i];
        if (!*entry.wake || entry.id >= limit) continue;
        // The entry may move while the hook runs; the hook does not.
        Hook* h = entry.hook.get();
        const std::uint32_t shifts = list.shifts;
        try {
            h->fn();
        } catch (const std::exception& e) {
            log(LogLevel::Exception, std::string(what) + " '" + h->name + "' threw: " + e.what());
        } catch (...) {
            log(LogLevel::Exception, std::string(what) + " '" + h->name + "' threw a non-exception");
        }
        // A step inserted at the front moved this one back: carry on after wherever it is now. Nothing else
        // moves it, as no entry leaves the list while it runs.
        if (list.shifts != shifts) [[unlikely]] {
            auto it = std::find_if(list.items.begin(), list.items.end(), [h](const auto& p) { return p.hook.get() == h; });
            i = static_cast<std::size_t>(it - list.items.begin());
            end = list.items.size();
        }
    }
    if (--list.running == 0 && list.pendingErase) {
        list.pendingErase = false;
        std::erase_if(list.items, [](const auto& h) { return h.removed; });
    }
}

void Engine::post(std::function<void()> fn) {
    if (!fn) return;
    auto& q = mainQueue();
    std::lock_guard lock(q.mutex);
    if (q.holdWorkerPosts && std::this_thread::get_id() != q.mainThread) {
        q.held.push_back(std::move(fn));
    } else {
        q.items.push_back(std::move(fn));
        q.pending.store(true, std::memory_order_release);
    }
}

bool Engine::onMainThread() {
    auto& q = mainQueue();
    std::lock_guard lock(q.mutex);
    return q.mainThread == std::this_thread::get_id();
}

void Engine::releaseWorkerPosts() {
    // After the frame-start systems, which wait for the pool and the jobs.
    auto& q = mainQueue();
    std::lock_guard lock(q.mutex);
    for (auto& fn : q.held) q.items.push_back(std::move(fn));
    if (!q.held.empty()) q.pending.store(true, std::memory_order_release);
    q.held.clear();
}

void Engine::drainMainQueue() {
    auto& q = mainQueue();
    if (!q.pending.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        batch.swap(q.items);
        q.pending.store(false, std::memory_order_relaxed);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            log(LogLevel::Exception, std::string("main-thread callback threw: ") + e.what());
        } catch (...) {
            log(LogLevel::Exception, "main-thread callback threw a non-exception");
        }
    }
}

// One frame point, laid out in the frame's own loop: what it does besides its hooks is known when compiled.
template <int I> [[gnu::always_inline]] inline void Engine::runPoint() {
    constexpr auto p = static_cast<FramePoint>(I);
    if constexpr (p == FramePoint::FrameStart) sampleClock();
    current_ = p;
    if constexpr (p == FramePoint::Dispatcher) drainMainQueue();
    runHooks(systems_[I - 1], "system");
    if constexpr (p == FramePoint::InUpdate) runHooks(steps_[0], "step");
    if constexpr (p == FramePoint::AfterUpdate) runHooks(steps_[1], "step");
    if constexpr (p == FramePoint::AfterLateUpdate) runHooks(steps_[2], "step");
    if constexpr (p == FramePoint::AfterPostLateUpdate) runHooks(steps_[3], "step");
    if constexpr (p == FramePoint::FrameStart)
        if (config_.repeatable) releaseWorkerPosts();
    if constexpr (p == FramePoint::Input)
        if (!pendingNotifications_.empty()) deliverNotifications();
}

template <int... I> [[gnu::always_inline]] inline void Engine::runPoints(std::integer_sequence<int, I...>) {
    (runPoint<I + 1>(), ...);
}

void Engine::sampleClock() {
    std::int64_t now = config_.clock->monotonicNs();
    double raw = static_cast<double>(now - lastNs_) / 1e9;
    lastNs_ = now;
    if (raw < 0) raw = 0;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = static_cast<float>(raw);
    time_.deltaTime = std::min(time_.unscaledDeltaTime, time_.maxDeltaTime) * time_.timeScale;
    time_.unscaledTime += raw;
    time_.time += time_.deltaTime;
}

void Engine::deliverNotifications() {
    auto pending = std::move(pendingNotifications_);
    pendingNotifications_.clear();
    for (auto [isPause, value] : pending) {
        auto& list = isPause ? pauseListeners_ : focusListeners_;
        eachListener(list, isPause ? "pause listener" : "focus listener", [value = value](auto& fn) { fn(value); });
    }
}

void Engine::handleQuit() {
    if (!quitRequested_ || quitDone_) return;
    quitRequested_ = false;
    bool allow = true;
    eachListener(wantsToQuit_, "wantsToQuit listener", [&allow](auto& fn) {
        if (allow && !fn()) allow = false;
    });
    if (!allow) return;
    quitting_ = true;
    eachListener(quitListeners_, "quit listener", [](auto& fn) { fn(); });
    quitDone_ = true;
}

void Engine::step() {
    if (!started_) start();
    if (quitDone_) return;
    struct Depth {
        int& d;
        explicit Depth(int& v) : d(v) { ++d; }
        ~Depth() { --d; }
    } depth(stepDepth_);
    runPoints(std::make_integer_sequence<int, kFramePointCount>{});
    if (quitRequested_) handleQuit();
}

int Engine::run() {
    if (!started_) start();
    while (!quitDone_) {
        std::int64_t begin = config_.clock->monotonicNs();
        step();
        if (config_.maxFrames > 0 && time_.frameCount >= config_.maxFrames) break;
        if (config_.pace) {
            int fps = targetFrameRate;
            if (fps > 0) {
                std::int64_t frameNs = 1'000'000'000LL / fps;
                std::int64_t spent = config_.clock->monotonicNs() - begin;
                if (spent < frameNs) config_.clock->sleep(std::chrono::nanoseconds(frameNs - spent));
            }
        }
    }
    return 0;
}

StepHandle Engine::guarded(std::function<void()> remove) {
    return StepHandle([alive = std::weak_ptr<bool>(alive_), remove = std::move(remove)] {
        if (alive.lock()) remove();
    });
}

void Engine::notifyPause(bool paused) { pendingNotifications_.emplace_back(true, paused); }
void Engine::notifyFocus(bool focused) { pendingNotifications_.emplace_back(false, focused); }

StepHandle Engine::addPauseListener(std::function<void(bool)> fn) {
    auto id = nextId_++;
    pauseListeners_.push_back({id, std::move(fn)});
    return guarded([this, id] { eraseId(pauseListeners_, id); });
}

StepHandle Engine::addFocusListener(std::function<void(bool)> fn) {
    auto id = nextId_++;
    focusListeners_.push_back({id, std::move(fn)});
    return guarded([this, id] { eraseId(focusListeners_, id); });
}

void Engine::requestQuit() { quitRequested_ = true; }

StepHandle Engine::addWantsToQuit(std::function<bool()> fn) {
    auto id = nextId_++;
    wantsToQuit_.push_back({id, std::move(fn)});
    return guarded([this, id] { eraseId(wantsToQuit_, id); });
}

StepHandle Engine::addQuitListener(std::function<void()> fn) {
    auto id = nextId_++;
    quitListeners_.push_back({id, std::move(fn)});
    return guarded([this, id] { eraseId(quitListeners_, id); });
}

} // namespace engine
