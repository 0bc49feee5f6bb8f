/*
 * Turns object trees into JSON and JSON into live objects, for scene files, templates and copies
 * of objects already in the world. Writing takes two passes: ids are given to the whole tree
 * first, then the objects are put out, so a field can refer to something written later. Reading
 * creates the objects with activation held, lets the read context finish once they all exist, and
 * only then activates them. Copying a live object runs both directions back to back, with one
 * resolver shared between them.
 */
#include "engine/scene/SceneIO.h"
#include "engine/scene/SplineContainer.h"

#include "engine/assets/Bundle.h"
#include "engine/assets/Formats.h"
#include "engine/core/Log.h"
#include "engine/math/MathData.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

std::string TemplateAsset::rootName() const {
    if (!document.is_object() || !document.contains("objects") || document["objects"].empty()) return {};
    return document["objects"][0].value("name", "");
}

namespace scene {

// References out of an instantiated tree: kept by address, so the copy points at the same objects.
struct LiveResolver : data::AssetResolver {
    // Filled by addressOf while the original is written and searched by resolve while the copy is
    // read, so the same resolver has to serve both contexts. The Ref is looked up again at resolve
    // time.
    std::map<std::string, Ref<Object>> live;
    Object* resolve(const data::AssetAddress& a) override {
        if (a.address.rfind("#live:", 0) == 0) {
            auto it = live.find(a.address);
            return it == live.end() ? nullptr : it->second.get();
        }
        return bundles::resolver().resolve(a);
    }
    std::optional<data::AssetAddress> addressOf(const Object& o) override {
        // A bundle address wins. An object without one gets an address from its instance id: id 42
        // becomes "#live:42", which the prefix test in resolve recognises.
        if (auto a = bundles::resolver().addressOf(o)) return a;
        data::AssetAddress a;
        a.address = "#live:" + std::to_string(o.instanceId());
        live[a.address] = Ref<Object>(const_cast<Object*>(&o));
        return a;
    }
};

namespace {

using data::Json;

// The lookup result is dereferenced directly, so registerTypes must have run before an object with
// an id is built; build() sees to that.
const data::TypeInfo& gameObjectType() { return *data::TypeRegistry::instance().find(std::type_index(typeid(GameObject))); }

template <class V> Json vec(const V& v) {
    Json a = Json::array();
    for (int i = 0; i < V::length(); ++i) a.push_back(v[i]);
    return a;
}

// Leaves out untouched when the key is missing, is not an array or has the wrong length, so
// whatever the caller put there beforehand is the default.
template <class V> void readVec(const Json& j, const char* key, V& out) {
    if (!j.contains(key)) return;
    const Json& a = j[key];
    if (!a.is_array() || static_cast<int>(a.size()) != V::length()) return;
    for (int i = 0; i < V::length(); ++i) out[i] = a[static_cast<std::size_t>(i)].get<float>();
}

// Files hold x, y, z, w while the constructor takes w first: [0, 0, 0, 1] becomes quat(1, 0, 0,
// 0), the identity, which is also the result for a missing or malformed "r".
quat readQuat(const Json& j) {
    if (!j.contains("r") || !j["r"].is_array() || j["r"].size() != 4) return quat(1, 0, 0, 0);
    const Json& r = j["r"];
    return quat(r[3].get<float>(), r[0].get<float>(), r[1].get<float>(), r[2].get<float>());
}

Json quatJson(quat q) { return Json::array({q.x, q.y, q.z, q.w}); }

// Creates objects depth first and registers their ids in the context as it goes. References are
// left to the finish() call in build(), since they may point at objects further down the document.
class Builder {
public:
    Builder(data::ReadContext& ctx, World& w) : ctx_(ctx), w_(w) {}

    // scene is used only when parent is null, which is why the recursion for children can pass
    // nullptr for it.
    GameObject* object(const Json& j, Transform* parent, Scene* scene) {
        if (!j.is_object()) {
            ctx_.warn("an object entry is not a JSON object");
            return nullptr;
        }
        // The kind of transform is fixed at creation, so the presence of "rect" has to be known
        // before the object is made.
        bool rect = j.contains("rect");
        GameObject* g = parent ? (rect ? w_.createUiObject(j.value("name", ""), parent) : w_.createObject(j.value("name", ""), parent))
                               : w_.createRootIn(j.value("name", ""), *scene, rect);
        g->setActive(j.value("active", true));
        // Accepts both forms Writer puts out: a number is taken as it is, a name is looked up, and
        // an unknown name warns and falls back to layer 0.
        if (j.contains("layer")) {
            const Json& l = j["layer"];
            if (l.is_number_integer()) {
                g->layer = l.get<int>();
            } else if (l.is_string()) {
                int n = layers::nameToLayer(l.get<std::string>());
                if (n < 0) ctx_.warn("unknown layer '" + l.get<std::string>() + "' on '" + g->path() + "'");
                g->layer = n < 0 ? 0 : n;
            }
        }
        g->tag = j.value("tag", std::string("Untagged"));
        if (j.contains("id")) ctx_.addObject(j["id"].get<std::int64_t>(), g, gameObjectType());

        const Json* tj = rect ? &j["rect"] : j.contains("transform") ? &j["transform"] : nullptr;
        Transform& t = g->transform();
        if (tj && tj->is_object()) {
            if (rect) {
                auto* rt = g->rectTransform();
                readVec(*tj, "anchorMin", rt->anchorMin);
                readVec(*tj, "anchorMax", rt->anchorMax);
                readVec(*tj, "pivot", rt->pivot);
                readVec(*tj, "anchoredPosition", rt->anchoredPosition);
                readVec(*tj, "sizeDelta", rt->sizeDelta);
                // The rect's x and y are derived from anchors, pivot and anchoredPosition, so
                // those are read first. Handing the current x and y back keeps anchoredPosition,
                // up to rounding, and changes just z.
                if (tj->contains("z")) rt->setLocalPosition(vec3(vec2(rt->localPosition()), (*tj)["z"].get<float>()));
            } else {
                vec3 p{0};
                readVec(*tj, "p", p);
                t.setLocalPosition(p);
            }
            t.setLocalRotation(readQuat(*tj));
            vec3 s{1};
            readVec(*tj, "s", s);
            t.setLocalScale(s);
            if (tj->contains("id")) {
                // The context stores an untyped pointer beside its type, so the pointer must come
                // from fromObject of that same type.
                const auto* type = data::TypeRegistry::instance().typeOf(t);
                if (type) ctx_.addObject((*tj)["id"].get<std::int64_t>(), type->fromObject(&t), *type);
            }
        }
        // The setters above stamp the transform as changed. Clearing afterwards moves the cleared
        // stamp past theirs, so a newly built transform does not begin by reporting a change.
        t.setHasChanged(false);

        if (j.contains("components"))
            for (const Json& c : j["components"]) component(c, *g);
        if (j.contains("children"))
            for (const Json& c : j["children"]) object(c, &g->transform(), nullptr);
        return g;
    }

private:
    void component(const Json& c, GameObject& g) {
        std::string typeName = c.value("type", "");
        const data::TypeInfo* type = ctx_.registry().find(typeName);
        // An unknown, abstract or non-object type leaves made null; the cast below then fails too,
        // and one warning covers these cases and objects that are not components.
        std::unique_ptr<Object> made = type && type->create && type->isObject ? type->createObject() : nullptr;
        auto* comp = dynamic_cast<Component*>(made.get());
        if (!comp) {
            ctx_.warn("unknown component type '" + typeName + "' on '" + g.path() + "'");
            return;
        }
        // made still owns the spare transform at this point, so returning destroys it.
        if (dynamic_cast<Transform*>(comp)) return;   // the object's own transform
        // Ownership moves from the Object pointer to a Component pointer. Releasing only after
        // both early returns means those paths still destroy the object.
        made.release();
        g.addComponentObject(std::unique_ptr<Component>(comp));
        if (auto* b = dynamic_cast<Behaviour*>(comp)) b->setEnabled(c.value("enabled", true));
        void* typed = type->fromObject(comp);
        if (c.contains("id")) ctx_.addObject(c["id"].get<std::int64_t>(), typed, *type);
        if (c.contains("fields")) ctx_.readFields(*type, typed, c["fields"]);
    }

    data::ReadContext& ctx_;
    World& w_;
};

// The C++ name of a component's class, for errors about classes the registry does not know.
std::string className(const Component& c) {
    int status = 0;
    // __cxa_demangle returns malloc'd memory, hence std::free as the deleter. If demangling fails,
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && d ? d.get() : typeid(c).name();
}

// assign() must have covered every root before object() is called on any, because object()
// dereferences the ids it looks up. The counter runs on across roots, so ids are unique within one
// document.
class Writer {
public:
    // `what` names the operation in errors: the scene written, or the original being instantiated.
    Writer(data::WriteContext& ctx, std::string what) : ctx_(ctx), what_(std::move(what)) {}

    // Numbers the object, then its components, then its children. A root with a transform and one
    // other component takes 1, 2 and 3, and its first child takes 4. The transform gets its id
    // here as one of the components.
    void assign(const GameObject& g) {
        ctx_.addObject(static_cast<const Object*>(&g), next_++);
        for (auto& c : g.components()) ctx_.addObject(static_cast<const Object*>(c.get()), next_++);
        for (Transform* t : g.transform().children()) assign(t->gameObject());
    }

    Json object(const GameObject& g) {
        Json j;
        j["id"] = *ctx_.idOf(static_cast<const Object*>(&g));
        j["name"] = g.name;
        j["active"] = g.activeSelf();
        // A layer without a name is written as its number, so it survives the round trip.
        std::string layer = layers::layerToName(g.layer);
        if (layer.empty())
            j["layer"] = g.layer;
        else
            j["layer"] = layer;
        j["tag"] = g.tag;
        const Transform& t = g.transform();
        Json tj;
        tj["id"] = *ctx_.idOf(static_cast<const Object*>(&t));
        // A rect gets no "p": its position follows from the anchor fields. A z of 0 is omitted,
        // and Builder leaves z alone when the key is missing.
        if (auto* rt = g.rectTransform()) {
            tj["anchorMin"] = vec(rt->anchorMin);
            tj["anchorMax"] = vec(rt->anchorMax);
            tj["pivot"] = vec(rt->pivot);
            tj["anchoredPosition"] = vec(rt->anchoredPosition);
            tj["sizeDelta"] = vec(rt->sizeDelta);
            if (rt->localPosition().z != 0) tj["z"] = rt->localPosition().z;
            tj["r"] = quatJson(t.localRotation());
            tj["s"] = vec(t.localScale());
            j["rect"] = std::move(tj);
        } else {
            tj["p"] = vec(t.localPosition());
            tj["r"] = quatJson(t.localRotation());
            tj["s"] = vec(t.localScale());
            j["transform"] = std::move(tj);
        }
        Json comps = Json::array();
        for (auto& c : g.components()) {
            // The transform has already been written under its own key.
            if (dynamic_cast<const Transform*>(c.get())) continue;
            const data::TypeInfo* type = ctx_.registry().typeOf(*c);
            if (!type || type->name.empty()) {
                log(LogLevel::Error, what_ + ": the component " + className(*c) + " of '" + g.path() +
                                         "' has no description, so it cannot be copied or written; it is left out");
                continue;
            }
            Json cj;
            cj["id"] = *ctx_.idOf(static_cast<const Object*>(c.get()));
            cj["type"] = type->name;
            if (auto* b = dynamic_cast<const Behaviour*>(c.get())) cj["enabled"] = b->enabled();
            cj["fields"] = ctx_.writeFields(*type, type->fromObject(const_cast<Component*>(c.get())));
            comps.push_back(std::move(cj));
        }
        j["components"] = std::move(comps);
        Json kids = Json::array();
        for (Transform* ch : t.children()) kids.push_back(object(ch->gameObject()));
        j["children"] = std::move(kids);
        return j;
    }

private:
    data::WriteContext& ctx_;
    std::string what_;
    std::int64_t next_ = 1;
};

Json writeTrees(const std::vector<const GameObject*>& roots, data::WriteContext& ctx, std::string what) {
    Writer wr(ctx, std::move(what));
    // All roots are numbered before the first is written, so a field in the first root can refer
    // to an object in the last.
    for (auto* r : roots) wr.assign(*r);
    Json out = Json::array();
    for (auto* r : roots) out.push_back(wr.object(*r));
    return out;
}

} // namespace

std::vector<GameObject*> build(const Json& objects, data::ReadContext& ctx, Transform* parent, Scene* scene) {
    World& w = world();
    registerTypes(ctx.registry());
    std::vector<GameObject*> roots;
    if (!objects.is_array()) {
        ctx.warn("\"objects\" is not an array");
        return roots;
    }
    // Without a parent or a scene, the roots go to the active scene, or to a new one if none is
    // active.
    if (!parent && !scene) scene = w.activeScene() ? w.activeScene() : w.createScene("Untitled");
    // The earlier state is kept so that calls nest: if the caller already holds activation, it
    // stays held on return and activating the new trees is left to the caller.
    bool held = w.activationHeld();
    w.holdActivation(true);
    Builder b(ctx, w);
    for (const Json& o : objects)
        if (GameObject* g = b.object(o, parent, scene)) roots.push_back(g);
    // finish() and activateTree() can run code of the new objects, which may destroy some of them.
    // The Refs are tested before each use, and roots is rebuilt from those still alive.
    std::vector<Ref<GameObject>> keep(roots.begin(), roots.end());
    // Must come after the loop, when every id is registered, and before activation, so that awake
    // code finds its references filled in.
    ctx.finish();
    w.holdActivation(held);
    if (!held)
        for (auto& r : keep)
            if (r) w.activateTree(*r);
    roots.clear();
    for (auto& r : keep)
        if (r) roots.push_back(r.get());
    return roots;
}

Json write(const std::vector<const GameObject*>& roots, data::WriteContext& ctx) {
    return writeTrees(roots, ctx, "write");
}

Json writeScene(Scene& s) {
    data::WriteContext ctx;
    ctx.assets = &bundles::resolver();
    std::vector<const GameObject*> roots;
    for (Transform* t : s.roots()) roots.push_back(&t->gameObject());
    return Json{{"format", "engine.scene/1"}, {"name", s.name()}, {"objects", write(roots, ctx)}};
}

Scene* loadSceneFile(const std::filesystem::path& file, LoadMode mode, std::string scenePath) {
    Json doc = assets::readJsonFile(file);
    // Checked before anything is unloaded, so a bad file leaves the current scenes in place.
    if (!doc.is_object() || doc.value("format", "") != "engine.scene/1") {
        logWarning("'" + file.string() + "' is not a scene file");
        return nullptr;
    }
    World& w = world();
    if (mode == LoadMode::Single)
        for (Scene* s : w.scenes())
            if (s != &w.persistentScene()) w.unloadScene(s);
    // Without a "name", the file's stem serves: "levels/cave.json" gives "cave".
    std::string name = doc.value("name", file.stem().string());
    Scene* scene = w.createScene(name, scenePath.empty() ? file.string() : scenePath);
    // Set before build(), so awake code that runs there already finds the new scene active.
    if (mode == LoadMode::Single) w.setActiveScene(scene);
    data::ReadContext ctx;
    ctx.source = file.string();
    ctx.directory = file.parent_path();
    ctx.assets = &bundles::resolver();
    build(doc.contains("objects") ? doc["objects"] : Json::array(), ctx, nullptr, scene);
    // Iterates over a copy of the list, so a listener may add or remove listeners while it is
    // being called.
    for (auto& l : std::vector(w.sceneLoaded)) l(*scene, mode);
    return scene;
}

void registerTypes(data::TypeRegistry& r) {
    // One flag for the whole process makes repeated calls cheap, which lets build() and
    // instantiate() call this every time.
    static bool once = false;
    if (once) return;
    once = true;
    r.add<GameObject>("GameObject");
    r.add<Component>("Component");
    r.add<Transform>("Transform");
    r.add<RectTransform>("RectTransform");
    r.add<Behaviour>("Behaviour");
    r.add<TemplateAsset>("Template");
    r.add<SplineContainer>("SplineContainer");
    assets::registerFormat("engine.template/1", [](const Json& doc, data::ReadContext& ctx) {
        std::vector<assets::LoadedObject> out;
        if (!doc.contains("objects") || !doc["objects"].is_array() || doc["objects"].size() != 1) {
            ctx.warn("a template holds exactly one root object");
            return out;
        }
        auto t = std::make_unique<TemplateAsset>();
        // The template keeps its JSON rather than built objects. Source and directory are kept
        // too, because each later instantiate sets up its own read context from them.
        t->document = doc;
        t->source = ctx.source;
        t->directory = ctx.directory;
        t->name = t->rootName();
        out.push_back({0, std::move(t)});
        return out;
    });
}

} // namespace scene

// ---- World parts that build objects from data

GameObject* World::instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    scene::registerTypes(data::TypeRegistry::instance());
    scene::LiveResolver resolver;
    data::WriteContext wctx;
    wctx.assets = &resolver;
    // References within the tree come out as ids and lead to the copies when read back; references
    // out of it become addresses that the resolver maps to the same objects.
    data::Json objects = scene::writeTrees({&original}, wctx, "instantiate '" + original.path() + "'");
    data::ReadContext rctx;
    rctx.source = "instance of '" + original.path() + "'";
    rctx.assets = &resolver;
    Scene* s = parent ? nullptr : (active_ ? active_ : createScene("Untitled"));
    // Held across build() so that the copy is still inactive when its world placement is set
    // below; awake code then sees the final position.
    bool held = holdActivation_;
    holdActivation_ = true;
    auto roots = scene::build(objects, rctx, parent, s);
    holdActivation_ = held;
    if (roots.empty()) return nullptr;
    GameObject* copy = roots.front();
    // The JSON carries local values, which mean another place under another parent. An original at
    // local x 1 under a parent at x 10 stands at 11, and the copy is moved there. Scale keeps its
    // local value.
    if (worldPositionStays) {
        copy->transform().setPosition(original.transform().position());
        copy->transform().setRotation(original.transform().rotation());
    }
    // Activation may destroy the copy; the Ref then yields null instead of a dangling pointer.
    Ref<GameObject> keep(copy);
    if (!held) activateTree(*copy);
    return keep.get();
}

GameObject* World::instantiate(const GameObject& original, vec3 position, quat rotation, Transform* parent) {
    // The inner call sees activation held and skips its own activateTree, so the tree wakes once,
    // after the position and rotation are set.
    bool held = holdActivation_;
    holdActivation_ = true;
    GameObject* copy = instantiate(original, parent, false);
    holdActivation_ = held;
    if (!copy) return nullptr;
    copy->transform().setPosition(position);
    copy->transform().setRotation(rotation);
    Ref<GameObject> keep(copy);
    if (!held) activateTree(*copy);
    return keep.get();
}

GameObject* World::instantiate(const TemplateAsset& t, Transform* parent) {
    if (!t.document.contains("objects")) {
        logWarning("instantiate: template '" + t.name + "' has no objects");
        return nullptr;
    }
    data::ReadContext ctx;
    ctx.source = t.source;
    ctx.directory = t.directory;
    ctx.assets = &bundles::resolver();
    Scene* s = parent ? nullptr : (active_ ? active_ : createScene("Untitled"));
    auto roots = scene::build(t.document["objects"], ctx, parent, s);
    return roots.empty() ? nullptr : roots.front();
}

GameObject* World::createRootIn(std::string name, Scene& scene, bool rect) {
    // make() is given no scene, so the target is made the active one for the length of the call
    // and then put back.
    Scene* keep = active_;
    active_ = &scene;
    GameObject* g = make(std::move(name), nullptr, rect);
    active_ = keep;
    return g;
}

std::shared_ptr<AsyncOp<Scene*>> World::loadSceneAsync(std::string_view path, LoadMode mode) {
    Bundle* b = bundles::withScene(path);
    std::optional<std::filesystem::path> file = b ? b->sceneFile(path) : std::nullopt;
    if (!file) {
        logWarning("loadScene: no open bundle lists the scene '" + std::string(path) + "'");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOp<Scene*>>();
    // The callback may run after the caller's string_view has expired, so it captures an owned
    // copy.
    std::string p(path);
    // A shared pointer captured in the operation's own callback would keep the operation alive. If
    // the caller has dropped it, the scene still loads but no result is reported.
    std::weak_ptr<AsyncOp<Scene*>> weak = op;
    op->start([] {}, [weak, f = *file, p, mode] {
        auto o = weak.lock();
        Scene* s = scene::loadSceneFile(f, mode, p);
        if (!o) return;
        if (!s) o->setError("scene '" + p + "' could not be read");
        o->setResult(s);
    });
    return op;
}

std::shared_ptr<AsyncOp<void>> World::unloadSceneAsync(std::string_view path) {
    Scene* s = sceneByPath(path);
    if (!s) s = sceneByName(path);
    if (!s) {
        logWarning("unloadScene: '" + std::string(path) + "' is not loaded");
        return nullptr;
    }
    // The handle is looked up again when the callback runs, so a scene unloaded in the meantime is
    // simply not found.
    int handle = s->handle();
    auto op = std::make_shared<AsyncOp<void>>();
    op->start([] {}, [this, handle] {
        for (Scene* sc : scenes())
            if (sc->handle() == handle) {
                unloadScene(sc);
                break;
            }
    });
    return op;
}

Scene* World::loadSceneNow(std::string_view path, LoadMode mode) {
    Bundle* b = bundles::withScene(path);
    std::optional<std::filesystem::path> file = b ? b->sceneFile(path) : std::nullopt;
    if (!file) {
        logWarning("loadScene: no open bundle lists the scene '" + std::string(path) + "'");
        return nullptr;
    }
    return scene::loadSceneFile(*file, mode, std::string(path));
}

} // namespace engine
