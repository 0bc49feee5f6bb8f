#pragma once
// The per-engine scene registry: loaded scenes, every game object, the behaviour lifecycle, deferred
// destruction, and application notifications to behaviours. Reach it with engine::world().
#include "engine/assets/AsyncOp.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class LoadMode { Single, Additive };
class TemplateAsset;

namespace layers {
int nameToLayer(std::string_view name);
std::string layerToName(int layer);
void setName(int layer, std::string name);
} // namespace layers

class Scene {
public:
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<Transform*>& roots() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class World;
    friend class Transform;
    friend class GameObject;
    std::string name_, path_;
    int handle_ = 0;
    bool loaded_ = true;
    std::vector<Transform*> roots_;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new active object at the root of the active scene, or under parent (local pose identity).
    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // The same with a rect transform.
    GameObject* createUiObject(std::string name, Transform* parent = nullptr);
    // A root object in a given scene (loaders).
    GameObject* createRootIn(std::string name, Scene& scene, bool rect);
    // A copy of the tree (names kept); references inside it point to the copies. The copy's local pose is
    // the original's, or its world pose stays with worldPositionStays.
    GameObject* instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
    GameObject* instantiate(const GameObject& original, vec3 position, quat rotation, Transform* parent = nullptr);
    GameObject* instantiate(const TemplateAsset& t, Transform* parent = nullptr);

    // Scenes listed by an open bundle. Single unloads every other scene but the persistent one when the
    // operation completes; null when no open bundle lists the path (or, unloading, when it is not loaded).
    std::shared_ptr<AsyncOp<Scene*>> loadSceneAsync(std::string_view path, LoadMode mode);
    std::shared_ptr<AsyncOp<void>> unloadSceneAsync(std::string_view path);
    // At once (the first scene at start-up).
    Scene* loadSceneNow(std::string_view path, LoadMode mode = LoadMode::Single);

    // Deferred to the end of the current frame phase; destroyImmediate carries it out at once. A
    // transform goes only with its object. Either way the object is dead once its onDestroy has run (Refs
    // read empty, no callback reaches it) and its memory is freed at the next safe point of the frame, so a
    // caller up the stack that holds a raw pointer never reads freed memory.
    void destroy(Object* object);
    void destroyImmediate(Object* object);
    // Moves the root of obj's tree to the persistent scene, which no single load unloads.
    void dontDestroyOnLoad(GameObject* obj);

    // Active objects only; a name with '/' is a path from a root.
    GameObject* find(std::string_view nameOrPath);
    GameObject* findWithTag(std::string_view tag);
    // Every object in stable order: scenes in load order (persistent last), roots in order, pre-order.
    void forEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true);
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false);
    template <class T> T* findObjectOfType(bool includeInactive = false) {
        auto all = findObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    Scene* activeScene() { return active_; }
    void setActiveScene(Scene* s);
    int sceneCount() const;   // loaded scenes, the persistent one not counted
    Scene* sceneAt(int index);
    Scene* sceneByName(std::string_view name);
    Scene* sceneByPath(std::string_view path);
    Scene& persistentScene() { return *persistent_; }
    // An empty scene added to the loaded ones.
    Scene* createScene(std::string name, std::string path = {});
    // Destroys the scene's objects now and drops it; false when it is not loaded or is the persistent one.
    bool unloadScene(Scene* scene);
    std::vector<Scene*> scenes();   // load order, persistent last

    // Number of live game objects (tests check that nothing is left behind).
    int objectCount() const { return static_cast<int>(objects_.size()); }
    GameObject* objectById(int instanceId);

    // Listeners for scene events; a scene load also reports through sceneLoaded.
    std::vector<std::function<void(Scene&, LoadMode)>> sceneLoaded;
    std::vector<std::function<void(Scene&)>> sceneUnloaded;

    // Runs the lifecycle over a freshly built tree: awake/onEnable in pre-order for active objects.
    // Loaders and instantiation build with activation held, then call this.
    void activateTree(GameObject& root);
    void holdActivation(bool hold) { holdActivation_ = hold; }
    bool activationHeld() const { return holdActivation_; }

    // Carries out pending destroy requests now.
    void flushDestroys();
    // Frees the memory of dead objects. Only safe where no callback is on the stack: the world does it
    // itself between frame points.
    void freeDead();
    // Dead objects whose memory is not yet freed (tests).
    int deadCount() const { return static_cast<int>(deadObjects_.size() + deadComponents_.size()); }

    // Goes up whenever the hierarchy changes: objects made, destroyed, reparented, reordered, activated or
    // deactivated, components added, behaviours enabled or disabled. Caches of what the hierarchy holds
    // (draw order, raycast targets) compare it rather than walking the world.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void structureChanged() { ++structureVersion_; }

    // Calls fn on a behaviour, logging anything it throws with the object's path.
    void call(Behaviour& b, const char* what, const std::function<void()>& fn);

private:
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;

    GameObject* make(std::string name, Transform* parent, bool rect);
    void attachRoot(GameObject& g, Scene& s, int index = -1);
    void detachRoot(GameObject& g);
    void refresh(Behaviour& b);   // onEnable / onDisable to match the current state
    void setLive(Behaviour& b, bool live);
    void activateSubtree(GameObject& g);
    void deactivateSubtree(GameObject& g);
    void destroyNow(GameObject& g);
    void destroyComponentNow(Component& c);
    void safePoint();
    void updatePass();
    void lateUpdatePass();
    void broadcast(const char* what, const std::function<void(Behaviour&)>& fn);
    void onQuit();
    void walk(Transform& t, const std::function<void(GameObject&)>& fn, bool includeInactive);

    std::vector<std::unique_ptr<Scene>> scenes_;   // load order; persistent kept apart
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    int nextHandle_ = 1;
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    // In order of first enabling: behaviours not yet started, and those whose class has an update or a
    // late update of its own (the frame calls no empty one).
    std::vector<Ref<Behaviour>> pendingStart_, updaters_, lateUpdaters_;
    // The live ones of a list, in its order, each with its index there: the passes call these instead of asking
    // every listed behaviour. Made again after any behaviour went live or not since (the epoch counts those).
    using BehaviourCall = void (*)(Behaviour*);
    // An entry holds what the visit calls beside the behaviour, so the walk reads the entries and nothing else
    // until the call; the indices are read only when a walk leaves the kept list.
    struct LiveList {
        struct Entry {
            BehaviourCall call;
            Behaviour* behaviour;
        };
        std::vector<Entry> entries;
        std::vector<std::size_t> indices;
        std::uint64_t epoch = 0;
    };
    void callListed(std::vector<Ref<Behaviour>>& list, LiveList& live, const char* what, BehaviourCall (*direct)(const Behaviour&));
    LiveList liveUpdaters_, liveLateUpdaters_;
    std::uint64_t liveEpoch_ = 1;
    int passDepth_ = 0;   // passes under way: a frame stepped from inside a call runs one within another
    bool deadListed_ = false;   // a behaviour died since the lists were last swept
    bool startPending_ = false;   // a behaviour went live unstarted since the start list was last walked
    std::vector<Ref<Object>> pendingDestroy_;
    // Dead, kept until a safe point: objects in pre-order of their subtree, components in death order.
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    // Raised with every destroy request or death; the destroy points run only while it is up.
    bool destroyWork_ = false;
    bool holdActivation_ = false;
    bool tearingDown_ = false;
    std::uint64_t structureVersion_ = 1;
    std::vector<StepHandle> hooks_;
    std::vector<std::string> layerNames_;
    friend int layers::nameToLayer(std::string_view);
    friend std::string layers::layerToName(int);
    friend void layers::setName(int, std::string);
};

World& world();

template <class T> std::vector<T*> World::findObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    forEachObject(
        [&](GameObject& g) {
            for (auto& c : g.components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        },
        includeInactive);
    return out;
}

namespace layers {
// -1 when unknown. 32 layers; 0 "Default" and 5 "UI" unless project settings say otherwise.
int nameToLayer(std::string_view name);
std::string layerToName(int layer);
void setName(int layer, std::string name);
std::uint32_t mask(std::initializer_list<std::string_view> names);
void setRecursively(GameObject& g, int layer);
} // namespace layers

} // namespace engine
