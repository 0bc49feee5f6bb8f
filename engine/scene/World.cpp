#include "engine/scene/World.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneIO.h"
#include "engine/scene/TreeWatch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

World& world() { return Engine::current().service<World>(); }

} // namespace engine

// Every binary that links this library keeps this file (its CMakeLists.txt names the symbol to the
// linker), so the module's types are known from the start and registered again at every engine start.
extern "C" void hh_engine_scene_register() { engine::scene::registerTypes(engine::data::TypeRegistry::instance()); }

namespace engine {
namespace {
const bool s_types = (hh_engine_scene_register(), true);
const RuntimeInit s_init(StartupHook::SubsystemRegistration, "scene types", &hh_engine_scene_register);
} // namespace

World::World() {
    persistent_ = std::make_unique<Scene>();
    persistent_->name_ = "DontDestroyOnLoad";
    persistent_->handle_ = nextHandle_++;
    layerNames_.assign(32, "");
    layerNames_[0] = "Default";
    layerNames_[5] = "UI";

    if (!Engine::exists()) return;
    Engine& e = Engine::current();
    for (int i = 1; i <= kFramePointCount; ++i) {
        auto p = static_cast<FramePoint>(i);
        if (p == FramePoint::Behaviours) {
            hooks_.push_back(e.addSystem(p, "scene.update", [this] {
                updatePass();
                safePoint();
            }));
        } else if (p == FramePoint::LateBehaviours) {
            hooks_.push_back(e.addSystem(p, "scene.lateUpdate", [this] {
                lateUpdatePass();
                safePoint();
            }));
        } else {
            // Requests made in the previous phase are carried out before the next one starts.
            hooks_.push_back(e.addSystem(p, "scene.destroy", [this] {
                flushDestroys();
                safePoint();
                destroyWork_ = !pendingDestroy_.empty() || !deadObjects_.empty() || !deadComponents_.empty();
            }, &destroyWork_));
        }
    }
    hooks_.push_back(e.addPauseListener([this](bool paused) {
        broadcast("onApplicationPause", [paused](Behaviour& b) { b.onApplicationPause(paused); });
    }));
    hooks_.push_back(e.addFocusListener([this](bool focused) {
        broadcast("onApplicationFocus", [focused](Behaviour& b) { b.onApplicationFocus(focused); });
    }));
    hooks_.push_back(e.addQuitListener([this] { onQuit(); }));
}

World::~World() {
    // Engine teardown: other services may already be gone, so no callbacks run here.
    tearingDown_ = true;
    hooks_.clear();
    pendingDestroy_.clear();
    freeDead();   // first: a dead component may still belong to a live object
    for (auto& [p, o] : objects_) o->transform_->children_.clear();
    objects_.clear();
}

void World::safePoint() {
    // Most frame points find nothing dead: that answer needs no look at the engine.
    if (deadObjects_.empty() && deadComponents_.empty()) return;
    // A frame stepped from inside a callback must not free what the outer callers still hold.
    if (Engine::exists() && Engine::current().stepDepth() > 1) return;
    freeDead();
}

void World::freeDead() {
    // Destructors may destroy more; they land in the lists again and go in the next round.
    while (!deadObjects_.empty() || !deadComponents_.empty()) {
        auto objects = std::move(deadObjects_);
        auto components = std::move(deadComponents_);
        deadObjects_.clear();
        deadComponents_.clear();
        components.clear();
        for (auto& o : objects) o->transform_->children_.clear();
        while (!objects.empty()) objects.pop_back();   // children before their parents
    }
}

namespace {
// What a behaviour's call threw (message null: not an exception), built away from the passes' loops.
[[gnu::cold, gnu::noinline]] void logThrown(Behaviour& b, const char* what, const char* message) {
    if (message) log(LogLevel::Exception, std::string(what) + " of '" + b.path() + "' threw: " + message);
    else log(LogLevel::Exception, std::string(what) + " of '" + b.path() + "' threw a non-exception");
}

// World::call without a std::function, for the per-frame passes, on a behaviour known to be alive. In line,
// so a pass's loop makes one virtual call per behaviour and nothing more.
template <class F> [[gnu::always_inline]] inline void callGuarded(Behaviour& b, const char* what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        logThrown(b, what, e.what());
    } catch (...) {
        logThrown(b, what, nullptr);
    }
}

template <class F> void callOn(Behaviour& b, const char* what, F&& fn) {
    if (b.isAlive()) callGuarded(b, what, fn);
}
} // namespace

void World::call(Behaviour& b, const char* what, const std::function<void()>& fn) { callOn(b, what, fn); }

namespace {
struct PlainBehaviour final : Behaviour {};

// Where fn's entry sits in a behaviour's vtable, or -1 where that is not known. On the Itanium C++ ABI (g++
// and clang) a pointer to a virtual member function holds its vtable offset.
std::ptrdiff_t slotOffset(void (Behaviour::*fn)()) {
#if defined(__GXX_ABI_VERSION) && (defined(__x86_64__) || defined(__i386__) || defined(__aarch64__) || defined(__arm__))
    static_assert(sizeof(fn) == 2 * sizeof(std::uintptr_t));
    std::uintptr_t words[2];
    std::memcpy(words, &fn, sizeof words);
#if defined(__aarch64__) || defined(__arm__)
    if ((words[1] & 1) == 0) return -1;
    return static_cast<std::ptrdiff_t>(words[0]);
#else
    if ((words[0] & 1) == 0 || words[1] != 0) return -1;
    return static_cast<std::ptrdiff_t>(words[0] - 1);
#endif
#else
    (void)fn;
    return -1;
#endif
}

// The entry of b's vtable at offset: what a virtual call on b through that slot reaches.
const void* slotEntry(const Behaviour& b, std::ptrdiff_t offset) {
    const char* vtable;
    std::memcpy(&vtable, static_cast<const void*>(&b), sizeof vtable);
    const void* entry;
    std::memcpy(&entry, vtable + offset, sizeof entry);
    return entry;
}

// Whether b's class overrides the virtual fn of Behaviour, so the frame calls only real updates: its slot
// is compared with a plain behaviour's. Where slots are not known every behaviour counts.
bool overrides(const Behaviour& b, void (Behaviour::*fn)()) {
    const std::ptrdiff_t offset = slotOffset(fn);
    if (offset < 0) return true;
    static const Behaviour* plain = new PlainBehaviour;   // never freed: asked until the process ends
    return slotEntry(b, offset) != slotEntry(*plain, offset);
}

using BehaviourCall = void (*)(Behaviour*);

void callUpdate(Behaviour* b) { b->update(); }
void callLateUpdate(Behaviour* b) { b->lateUpdate(); }

// What the passes call for b: the function its vtable holds for fn, taken once as the kept list is made, so
// a visit reads the list alone and not b's vtable; where slots are not known, a virtual call.
template <void (Behaviour::*Fn)(), void (*Virtual)(Behaviour*)> BehaviourCall directCall(const Behaviour& b) {
    static const std::ptrdiff_t offset = slotOffset(Fn);
    if (offset < 0) return Virtual;
    // Itanium: the entry is called with the behaviour's address as its first argument, as a virtual call does.
    return reinterpret_cast<BehaviourCall>(const_cast<void*>(slotEntry(b, offset)));
}
} // namespace

GameObject* World::make(std::string name, Transform* parent, bool rect) {
    structureChanged();
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), rect));
    GameObject* g = owned.get();
    objects_.emplace(g, std::move(owned));
    if (parent) {
        g->transform_->parent_ = parent;
        parent->children_.push_back(g->transform_);
    } else {
        if (!active_) active_ = createScene("Untitled");
        attachRoot(*g, *active_);
    }
    return g;
}

GameObject* World::createObject(std::string name, Transform* parent) { return make(std::move(name), parent, false); }
GameObject* World::createUiObject(std::string name, Transform* parent) { return make(std::move(name), parent, true); }

void World::attachRoot(GameObject& g, Scene& s, int index) {
    structureChanged();
    g.scene_ = &s;
    if (index < 0 || index > s.rootCount())
        s.roots_.push_back(g.transform_);
    else
        s.roots_.insert(s.roots_.begin() + index, g.transform_);
    scene::treeChanging(*g.transform_);
}

void World::detachRoot(GameObject& g) {
    if (!g.scene_) return;
    structureChanged();
    scene::treeChanging(*g.transform_);
    auto& r = g.scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), g.transform_), r.end());
    g.scene_ = nullptr;
}

GameObject* World::objectById(int id) {
    for (auto& [p, o] : objects_)
        if (p->instanceId() == id) return p;
    return nullptr;
}

// ---- lifecycle

void World::setLive(Behaviour& b, bool live) {
    b.live_ = live;
    ++liveEpoch_;
    if (live && !b.started_) startPending_ = true;
    structureChanged();
    b.liveChanged(live);
}

void World::refresh(Behaviour& b) {
    bool should = b.awoken_ && b.enabled_ && !b.destroyed_ && b.gameObject_ && b.gameObject_->activeInHierarchy();
    if (should && !b.live_) {
        setLive(b, true);
        if (!b.listed_) {
            b.listed_ = true;
            pendingStart_.emplace_back(&b);
            if (overrides(b, &Behaviour::update)) updaters_.emplace_back(&b);
            if (overrides(b, &Behaviour::lateUpdate)) lateUpdaters_.emplace_back(&b);
        }
        call(b, "onEnable", [&b] { b.onEnable(); });
    } else if (!should && b.live_) {
        setLive(b, false);
        call(b, "onDisable", [&b] { b.onDisable(); });
    }
}

void World::activateSubtree(GameObject& g) {
    Ref<GameObject> keep(&g);
    if (!g.activeInHierarchy()) return;
    for (std::size_t i = 0; keep && i < g.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(g.components_[i].get());
        if (!b || b->destroyed_) continue;
        Ref<Behaviour> bref(b);
        if (!b->awoken_) {
            b->awoken_ = true;
            call(*b, "awake", [b] { b->awake(); });
        }
        if (bref) refresh(*b);
    }
    if (!keep) return;
    std::vector<Ref<GameObject>> kids;
    for (Transform* c : g.transform_->children_) kids.emplace_back(&c->gameObject());
    for (auto& k : kids)
        if (k && k->activeSelf_ && k->transform_->parent_ == g.transform_) activateSubtree(*k);
}

void World::deactivateSubtree(GameObject& g) {
    Ref<GameObject> keep(&g);
    for (std::size_t i = 0; keep && i < g.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(g.components_[i].get());
        if (!b) continue;
        refresh(*b);
        if (keep) b->stopAllRoutines();
    }
    if (!keep) return;
    std::vector<Ref<GameObject>> kids;
    for (Transform* c : g.transform_->children_) kids.emplace_back(&c->gameObject());
    for (auto& k : kids)
        if (k) deactivateSubtree(*k);
}

void World::activateTree(GameObject& root) {
    if (!root.activeInHierarchy()) return;
    activateSubtree(root);
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (gameObject_) gameObject_->world().structureChanged();   // caches of what is enabled compare the version
    if (gameObject_ && awoken_) gameObject_->world().refresh(*this);
}

bool Behaviour::isActiveAndEnabled() const { return live_; }

// Either way the kept lists are made again: a wake during the pass lets the rest of it see the behaviour.
void Behaviour::restUpdate() {
    if (resting_) return;
    resting_ = true;
    if (gameObject_) ++gameObject_->world().liveEpoch_;
}

void Behaviour::wakeNow() {
    resting_ = false;
    if (gameObject_) ++gameObject_->world().liveEpoch_;
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        logWarning("startRoutine: '" + path() + "' is inactive; the routine does not start");
        return {};
    }
    return routines_.start(std::move(routine));
}

void World::updatePass() {
    // Behaviours enabled and disabled again before their first frame stay listed, unstarted: the list is
    // walked only when one has gone live since the last walk began.
    std::size_t n = startPending_ ? pendingStart_.size() : 0;
    startPending_ = false;
    bool startedAny = false;
    for (std::size_t i = 0; i < n && i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].get();
        if (b && b->live_ && !b->started_) {
            b->started_ = true;
            startedAny = true;
            ++liveEpoch_;   // the kept lists hold started behaviours only
            call(*b, "start", [b] { b->start(); });
        }
    }
    callListed(updaters_, liveUpdaters_, "update", &directCall<&Behaviour::update, &callUpdate>);
    if (!pendingDestroy_.empty()) flushDestroys();
    if (startedAny || deadListed_) {
        std::erase_if(pendingStart_, [](const Ref<Behaviour>& r) { return !r || r->started_; });
        std::erase_if(updaters_, [](const Ref<Behaviour>& r) { return !r; });
        std::erase_if(lateUpdaters_, [](const Ref<Behaviour>& r) { return !r; });
        deadListed_ = false;
        ++liveEpoch_;   // the indices moved
    }
}

namespace {
// The kept walk on its own, so its loop keeps what it reads in registers: the entry, the end, the epoch.
// Returns the entry after the last one called.
template <class Entry>
[[gnu::noinline]] const Entry* walkKept(const Entry* p, const Entry* end, const std::uint64_t& liveEpoch, std::uint64_t epoch,
                                        const char* what) {
    for (; p != end && liveEpoch == epoch; ++p) callGuarded(*p->behaviour, what, [p] { p->call(p->behaviour); });
    return p;
}
} // namespace

// Calls each behaviour of the list that is live (so alive) and started, in order, as listed when the pass begins. While no
// behaviour goes live or not or starts, those are walked from the kept list; once one does (during a call), the
// rest of the list is walked as it stands from where the kept walk had got to.
void World::callListed(std::vector<Ref<Behaviour>>& list, LiveList& live, const char* what,
                       BehaviourCall (*direct)(const Behaviour&)) {
    const std::size_t n = list.size();
    // Resting leaves out the update only.
    const bool rests = &list == &updaters_;
    std::size_t from = 0;
    if (passDepth_ == 0) {
        if (live.epoch != liveEpoch_) {
            live.entries.clear();
            live.indices.clear();
            for (std::size_t i = 0; i < n; ++i)
                if (Behaviour* b = list[i].get(); b && b->live_ && b->started_ && !(rests && b->resting_)) {
                    live.entries.push_back({direct(*b), b});
                    live.indices.push_back(i);
                }
            live.epoch = liveEpoch_;
        }
        // Only a pass at depth 0 rebuilds the kept list, so it stays where it is while this walk reads it.
        const LiveList::Entry* const begin = live.entries.data();
        ++passDepth_;
        const LiveList::Entry* stop = walkKept(begin, begin + live.entries.size(), liveEpoch_, live.epoch, what);
        --passDepth_;
        if (liveEpoch_ == live.epoch) return;
        from = live.indices[static_cast<std::size_t>(stop - begin) - 1] + 1;
    }
    // A pass inside a pass never touches the kept lists: the outer one is walking them.
    ++passDepth_;
    for (std::size_t i = from; i < n && i < list.size(); ++i) {
        Behaviour* b = list[i].get();
        if (b && b->live_ && b->started_ && !(rests && b->resting_)) callGuarded(*b, what, [b, direct] { direct(*b)(b); });
    }
    --passDepth_;
}

void World::lateUpdatePass() {
    callListed(lateUpdaters_, liveLateUpdaters_, "lateUpdate", &directCall<&Behaviour::lateUpdate, &callLateUpdate>);
    if (!pendingDestroy_.empty()) flushDestroys();
}

void World::walk(Transform& t, const std::function<void(GameObject&)>& fn, bool includeInactive) {
    GameObject& g = t.gameObject();
    if (!includeInactive && !g.activeSelf_) return;
    fn(g);
    // By index: a callback may change the list; then a child may be skipped, never read after it is freed
    // (the world frees at safe points only).
    for (std::size_t i = 0; i < t.children_.size(); ++i) walk(*t.children_[i], fn, includeInactive);
}

std::vector<Scene*> World::scenes() {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

void World::forEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) {
    auto walkScene = [&](Scene& s) {
        for (std::size_t i = 0; i < s.roots_.size(); ++i) walk(*s.roots_[i], fn, includeInactive);
    };
    for (std::size_t i = 0; i < scenes_.size(); ++i) walkScene(*scenes_[i]);
    walkScene(*persistent_);
}

void World::broadcast(const char* what, const std::function<void(Behaviour&)>& fn) {
    std::vector<Ref<Behaviour>> targets;
    forEachObject(
        [&](GameObject& g) {
            for (auto& c : g.components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->live_) targets.emplace_back(b);
        },
        false);
    for (auto& r : targets)
        if (Behaviour* b = r.get()) call(*b, what, [&] { fn(*b); });
}

void World::onQuit() {
    broadcast("onApplicationQuit", [](Behaviour& b) { b.onApplicationQuit(); });
    for (Scene* s : scenes()) {
        std::vector<Ref<GameObject>> roots;
        for (Transform* r : s->roots_) roots.emplace_back(&r->gameObject());
        for (auto& r : roots)
            if (r) destroyNow(*r);
    }
}

// ---- destruction

void World::destroy(Object* object) {
    if (!object || !object->isAlive()) return;
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        if (g->destroyPending_) return;
        g->destroyPending_ = true;
    } else if (dynamic_cast<Transform*>(object)) {
        logWarning("destroy: a transform goes only with its object ('" + static_cast<Component*>(object)->path() + "')");
        return;
    }
    pendingDestroy_.emplace_back(object);
    destroyWork_ = true;
}

void World::destroyImmediate(Object* object) {
    if (!object || !object->isAlive()) return;
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        destroyNow(*g);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            logWarning("destroyImmediate: a transform goes only with its object ('" + c->path() + "')");
            return;
        }
        destroyComponentNow(*c);
    }
}

void World::flushDestroys() {
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& r : batch)
            if (Object* o = r.get()) destroyImmediate(o);
    }
}

void World::destroyComponentNow(Component& c) {
    GameObject* g = c.gameObject_;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->destroyed_) return;
        Ref<Behaviour> keep(b);
        if (b->live_) {
            setLive(*b, false);
            call(*b, "onDisable", [b] { b->onDisable(); });
        }
        if (keep) b->stopAllRoutines();
        if (keep) b->tasks_.cancel();
        if (keep && b->awoken_ && !b->destroyed_) {
            b->destroyed_ = true;
            deadListed_ = true;
            call(*b, "onDestroy", [b] { b->onDestroy(); });
        }
        b->destroyed_ = true;
        deadListed_ = true;
        if (!keep) return;
    }
    if (!g) return;
    auto& list = g->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            c.markDead();
            structureChanged();
            deadComponents_.push_back(std::move(*it));
            destroyWork_ = true;
            list.erase(it);
            break;
        }
}

void World::destroyNow(GameObject& g) {
    if (!g.isAlive()) return;
    Ref<GameObject> keep(&g);
    std::vector<Ref<GameObject>> sub;
    walk(g.transform(), [&](GameObject& o) { sub.emplace_back(&o); }, true);
    for (auto& o : sub)
        if (o) o->destroyPending_ = true;
    for (auto& o : sub) {
        if (!o) continue;
        for (std::size_t i = 0; o && i < o->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) {
                Ref<Behaviour> bref(b);
                if (b->live_) {
                    setLive(*b, false);
                    call(*b, "onDisable", [b] { b->onDisable(); });
                }
                if (bref) b->stopAllRoutines();
                if (bref) b->tasks_.cancel();
            }
    }
    for (auto& o : sub) {
        if (!o) continue;
        for (std::size_t i = 0; o && i < o->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get()); b && b->awoken_ && !b->destroyed_) {
                b->destroyed_ = true;
                deadListed_ = true;
                call(*b, "onDestroy", [b] { b->onDestroy(); });
            }
    }
    if (!keep) return;
    structureChanged();
    // Detach, then kill the whole subtree as it stands now (callbacks may have added children). The
    // memory stays until the next safe point: callers up the stack may still hold raw pointers.
    if (Transform* p = g.transform_->parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), g.transform_), sib.end());
        g.transform_->parent_ = nullptr;
    } else {
        detachRoot(g);
    }
    std::vector<GameObject*> doomed;
    walk(g.transform(), [&](GameObject& o) { doomed.push_back(&o); }, true);
    for (GameObject* o : doomed) {
        auto found = objects_.find(o);
        if (found == objects_.end()) continue;
        for (auto& c : o->components_) c->markDead();
        o->markDead();
        deadObjects_.push_back(std::move(found->second));
        destroyWork_ = true;
        objects_.erase(found);
    }
}

void World::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    Transform* root = obj->transform_->root();
    GameObject& r = root->gameObject();
    if (r.scene_ == persistent_.get()) return;
    detachRoot(r);
    attachRoot(r, *persistent_);
}

// ---- queries

namespace {
// The first active object of that name below t, in pre-order; the walk ends at it.
GameObject* firstNamed(Transform& t, std::string_view name) {
    GameObject& g = t.gameObject();
    if (!g.activeSelf()) return nullptr;
    if (g.name == name && g.activeInHierarchy()) return &g;
    for (Transform* c : t.children())
        if (GameObject* hit = firstNamed(*c, name)) return hit;
    return nullptr;
}
} // namespace

GameObject* World::find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') == std::string_view::npos) {
        auto inScene = [&](Scene& s) -> GameObject* {
            for (Transform* r : s.roots_)
                if (GameObject* hit = firstNamed(*r, nameOrPath)) return hit;
            return nullptr;
        };
        for (auto& s : scenes_)
            if (GameObject* hit = inScene(*s)) return hit;
        return inScene(*persistent_);
    }
    std::string_view p = nameOrPath;
    while (!p.empty() && p.front() == '/') p.remove_prefix(1);
    auto slash = p.find('/');
    std::string_view first = p.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
    for (Scene* s : scenes())
        for (Transform* r : s->roots_) {
            if (r->gameObject().name != first || !r->gameObject().activeSelf_) continue;
            Transform* t = r->find(rest);
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) {
    GameObject* hit = nullptr;
    forEachObject(
        [&](GameObject& g) {
            if (!hit && g.tag == tag) hit = &g;
        },
        false);
    return hit;
}

// ---- scenes

Scene* World::createScene(std::string name, std::string path) {
    auto s = std::make_unique<Scene>();
    s->name_ = std::move(name);
    s->path_ = std::move(path);
    s->handle_ = nextHandle_++;
    Scene* raw = s.get();
    scenes_.push_back(std::move(s));
    if (!active_) active_ = raw;
    return raw;
}

void World::setActiveScene(Scene* s) {
    if (s && s != persistent_.get()) active_ = s;
}

int World::sceneCount() const { return static_cast<int>(scenes_.size()); }

Scene* World::sceneAt(int index) {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return scenes_[static_cast<std::size_t>(index)].get();
}

Scene* World::sceneByName(std::string_view name) {
    for (auto& s : scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

Scene* World::sceneByPath(std::string_view path) {
    for (auto& s : scenes_)
        if (s->path_ == path) return s.get();
    return nullptr;
}

bool World::unloadScene(Scene* scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
    if (it == scenes_.end() || !scene->loaded_) return false;   // not loaded, or already being unloaded
    scene->loaded_ = false;
    // onDestroy may make new objects in this scene; they go too.
    for (int pass = 0; pass < 8 && !scene->roots_.empty(); ++pass) {
        std::vector<Ref<GameObject>> roots;
        for (Transform* r : scene->roots_) roots.emplace_back(&r->gameObject());
        for (auto& r : roots)
            if (r) destroyNow(*r);
    }
    // Taken out of the list before the listeners run: they may load or unload scenes themselves.
    it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return true;   // unloaded from inside a callback
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    for (auto& l : std::vector(sceneUnloaded)) l(*owned);
    return true;
}

// ---- layers

namespace layers {
int nameToLayer(std::string_view name) {
    auto& n = world().layerNames_;
    for (std::size_t i = 0; i < n.size(); ++i)
        if (!n[i].empty() && n[i] == name) return static_cast<int>(i);
    return -1;
}
std::string layerToName(int layer) {
    auto& n = world().layerNames_;
    if (layer < 0 || layer >= static_cast<int>(n.size())) return {};
    return n[static_cast<std::size_t>(layer)];
}
void setName(int layer, std::string name) {
    auto& n = world().layerNames_;
    if (layer >= 0 && layer < static_cast<int>(n.size())) n[static_cast<std::size_t>(layer)] = std::move(name);
}
std::uint32_t mask(std::initializer_list<std::string_view> names) {
    std::uint32_t m = 0;
    for (auto n : names)
        if (int l = nameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}
void setRecursively(GameObject& g, int layer) {
    g.layer = layer;
    for (Transform* c : g.transform().children()) setRecursively(c->gameObject(), layer);
}
} // namespace layers

} // namespace engine
