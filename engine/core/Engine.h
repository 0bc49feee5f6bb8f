#pragma once
// One Engine per process at a time: it owns the clock, the frame and every module's per-engine state.
// Engine::step() runs one frame through a fixed list of frame points; engine modules hook their work
// into those points (addSystem), game code inserts its own steps at the anchors (insertStep).
#include "engine/core/Clock.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// The frame, in order. Anchors (InUpdate, AfterUpdate, AfterLateUpdate, AfterPostLateUpdate) also run the
// custom steps inserted there, after the systems hooked at the same point.
enum class FramePoint : int {
    FrameStart = 1,       // clock sampled
    Input,                // input polled; queued pause and focus notifications delivered
    AsyncOps,             // async operations integrated (bundles, assets, scenes, HTTP)
    TasksFrameStart,      // tasks waiting at timing FrameStart
    Dispatcher,           // main-thread dispatcher drained
    TasksUpdate,          // tasks waiting at timing Update
    EventSystem,          // UI pointer events
    Behaviours,           // pending start(), then update()
    InUpdate,             // anchor
    Tweens,               // tweens and delayed calls, timing Normal
    Routines,             // frame-stepped routines
    AfterUpdate,          // anchor
    Animation,            // animators, clip players, timelines, particles
    TasksLateUpdate,      // tasks waiting at timing LateUpdate
    LateBehaviours,       // lateUpdate()
    TweensLate,           // tweens of timing Late; camera brains
    AfterLateUpdate,      // anchor
    Layout,               // layouts, text meshes, canvas draw lists, debug GUI
    Render,               // cameras and back end
    Audio,                // audio back end
    TasksPostLateUpdate,  // tasks waiting at timing PostLateUpdate; preferences written when dirty
    AfterPostLateUpdate,  // anchor
    EndOfFrame,           // quit handling, frame pacing
};
constexpr int kFramePointCount = static_cast<int>(FramePoint::EndOfFrame);
const char* framePointName(FramePoint p);

enum class Anchor { InUpdate, AfterUpdate, AfterLateUpdate, AfterPostLateUpdate };
FramePoint anchorPoint(Anchor a);

enum class StartupHook { SubsystemRegistration, BeforeFirstScene, AfterFirstScene };

// A start-up hook every engine runs, registered by a module from a static initialiser, so a service can
// start with the app without a call from game code:
//   static engine::RuntimeInit s_init(engine::StartupHook::SubsystemRegistration, "EventBusDriver", &install);
// These run before the engine's own hooks of the same kind, in registration order.
struct RuntimeInit {
    RuntimeInit(StartupHook hook, const char* name, void (*fn)());
};

// Removes its step (or listener) when destroyed; movable, not copyable.
class StepHandle {
public:
    StepHandle() = default;
    explicit StepHandle(std::function<void()> remove) : remove_(std::move(remove)) {}
    StepHandle(StepHandle&& o) noexcept : remove_(std::exchange(o.remove_, {})) {}
    StepHandle& operator=(StepHandle&& o) noexcept {
        if (this != &o) {
            reset();
            remove_ = std::exchange(o.remove_, {});
        }
        return *this;
    }
    StepHandle(const StepHandle&) = delete;
    StepHandle& operator=(const StepHandle&) = delete;
    ~StepHandle() { reset(); }
    void reset() {
        if (remove_) std::exchange(remove_, {})();
    }
    explicit operator bool() const { return static_cast<bool>(remove_); }

private:
    std::function<void()> remove_;
};

struct EngineConfig {
    std::shared_ptr<Clock> clock;                // default: SystemClock
    std::filesystem::path dataPath{};             // the shipped app folder (Resources/, AssetBundles/)
    std::filesystem::path persistentDataPath{};   // the player's folder (save, preferences)
    bool pace = false;                           // run(): sleep to the target frame rate
    int maxFrames = 0;                           // run(): stop after this many frames (0: until quit)
    // Worker work settles at every frame start, so the same inputs give the same frames (the test harness):
    // pool work and threaded jobs started before a frame have ended when it starts, and what workers post
    // reaches that frame's dispatcher, never an earlier one. Work must not wait for a later frame then.
    // Off (the game), workers run free.
    bool repeatable = false;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process; throws when there is none. In line: the frame asks for it, and for the
    // services it holds, hundreds of times.
    static Engine& current() {
        if (!instance_) noEngine();
        return *instance_;
    }
    static bool exists() { return instance_ != nullptr; }

    Clock& clock() { return *config_.clock; }
    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }

    // Start-up: SubsystemRegistration, BeforeFirstScene, the first-scene callback, AfterFirstScene; before frame 1.
    void addStartupHook(StartupHook hook, std::function<void()> fn);
    void setFirstSceneLoader(std::function<void()> fn) { firstScene_ = std::move(fn); }
    void start();
    bool started() const { return started_; }

    void step();
    // How many step() calls are running (more than one when a callback steps a frame itself).
    int stepDepth() const { return stepDepth_; }
    // Steps until quit (or config.maxFrames); returns the exit code.
    int run();

    // Engine modules hook their work into a frame point; hooks run in the order added. With a wake flag
    // the hook is called only while *wake is true: its owner raises the flag whenever it queues work, so
    // a point with nothing to do costs one load. The flag must outlive the hook.
    StepHandle addSystem(FramePoint point, std::string name, std::function<void()> fn, const bool* wake = nullptr);
    // Game steps: one inserted later at an anchor runs before those inserted earlier.
    StepHandle insertStep(Anchor anchor, std::string name, std::function<void()> fn);
    std::vector<std::string> stepNames(Anchor anchor) const;
    FramePoint currentPoint() const { return current_; }

    // run() with pacing sleeps to this rate; 0 or less runs unpaced.
    int targetFrameRate = 60;

    // Notifications from the platform: queued, delivered at the Input point of the next frame.
    void notifyPause(bool paused);
    void notifyFocus(bool focused);
    StepHandle addPauseListener(std::function<void(bool)> fn);
    StepHandle addFocusListener(std::function<void(bool)> fn);

    // Quit: carried out at EndOfFrame unless a wantsToQuit listener returns false.
    void requestQuit();
    StepHandle addWantsToQuit(std::function<bool()> fn);
    StepHandle addQuitListener(std::function<void()> fn);
    bool isQuitting() const { return quitting_; }
    bool quitDone() const { return quitDone_; }

    // Main-thread queue: post() from any thread; drained FIFO at FramePoint::Dispatcher, before the systems
    // hooked there. Posts made during the drain run in the next frame. Cleared when an engine is made or
    // destroyed, so a late post from a worker of an earlier engine never reaches a new one.
    // With config.repeatable, posts from other threads are held until the next frame start.
    static void post(std::function<void()> fn);
    // The thread that made the current engine (the first thread to ask when none exists).
    static bool onMainThread();

    // Per-engine state of a module, made on first use and destroyed with the engine (newest first).
    // Looked up by a per-type slot: the frame asks for services hundreds of times.
    // The lookup is all the frame pays, so it stays small enough to go in line; making the state is apart.
    template <class T> T& service() {
        if (void* p = slots_[serviceSlot_<T>]) [[likely]]
            return *static_cast<T*>(p);
        return makeService<T>();
    }
    template <class T> T* findService() { return static_cast<T*>(slots_[serviceSlot_<T>]); }

private:
    template <class T> [[gnu::noinline]] T& makeService() {
        if (serviceSlot_<T> == 0) serviceSlot_<T> = nextServiceSlot();
        const std::size_t slot = serviceSlot_<T>;
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        services_.push_back({slot, Erased(owned.release(), [](void* p) { delete static_cast<T*>(p); })});
        slots_[slot] = raw;
        return *raw;
    }

    static inline Engine* instance_ = nullptr;
    [[noreturn]] static void noEngine();
    struct Hook {
        std::string name;
        std::function<void()> fn;
    };
    // What a run checks for each hook sits in the array itself, so skipping a hook touches no other
    // memory. The hook stays at one address while it runs (a hook may add hooks and grow the list);
    // removal while the list runs only marks it, and the list drops it once no run of it is on the stack.
    struct HookEntry {
        std::uint64_t id;   // kRemovedId once removed during a run
        const bool* wake;
        bool removed;
        std::unique_ptr<Hook> hook;
    };
    struct HookList {
        std::vector<HookEntry> items;
        int running = 0;
        bool pendingErase = false;
        // Counts insertions in front of existing entries: while it stands, a running hook is where it was.
        std::uint32_t shifts = 0;
    };
    static constexpr std::uint64_t kRemovedId = ~std::uint64_t{0};
    static void removeHook(HookList& list, std::uint64_t id);
    template <class F> struct Listener {
        std::uint64_t id;
        F fn;
    };
    // Runs call(fn) for each listener registered when the loop starts and still registered when its turn
    // comes: one removed by an earlier listener (its owner destroyed) is skipped.
    template <class F, class C> void eachListener(std::vector<Listener<F>>& list, const char* what, C&& call);
    using Erased = std::unique_ptr<void, void (*)(void*)>;
    // A service's slot is numbered per template instance, not by typeid: built with clang on libstdc++,
    // two files' anonymous-namespace types of the same name compare equal by typeid. Numbered on first
    // making; until then a type reads slot 0, which stays empty, so a lookup needs no guard and no size check.
    static constexpr std::size_t kServiceSlots = 256;
    static std::uint8_t nextServiceSlot();
    template <class T> static inline std::uint8_t serviceSlot_ = 0;
    struct Service {
        std::size_t slot;
        Erased ptr;
    };

    StepHandle guarded(std::function<void()> remove);
    template <int I> void runPoint();
    template <int... I> void runPoints(std::integer_sequence<int, I...>);
    void runHooks(HookList& hooks, const char* what);
    void runFrom(HookList& hooks, std::size_t first, std::uint64_t limit, const char* what);
    void sampleClock();
    void deliverNotifications();
    void handleQuit();
    void drainMainQueue();
    void releaseWorkerPosts();

    EngineConfig config_;
    Time time_;
    bool started_ = false;
    bool quitRequested_ = false;
    bool quitting_ = false;
    bool quitDone_ = false;
    int stepDepth_ = 0;
    std::int64_t startNs_ = 0;
    std::int64_t lastNs_ = 0;
    FramePoint current_ = FramePoint::EndOfFrame;
    std::uint64_t nextId_ = 1;
    HookList systems_[kFramePointCount];
    HookList steps_[4];
    std::vector<std::pair<StartupHook, std::function<void()>>> startup_;
    std::function<void()> firstScene_;
    std::vector<std::pair<bool, bool>> pendingNotifications_;   // (isPause, value)
    std::vector<Listener<std::function<void(bool)>>> pauseListeners_, focusListeners_;
    std::vector<Listener<std::function<bool()>>> wantsToQuit_;
    std::vector<Listener<std::function<void()>>> quitListeners_;
    std::vector<Service> services_;   // in making order, for the teardown
    void* slots_[kServiceSlots] = {};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    friend struct Time;
};

// Shorthands for the current engine.
inline Time& time() { return Engine::current().time(); }
template <class T> T& service() { return Engine::current().service<T>(); }

} // namespace engine
