/*
 * Hands out copies of a template and takes them back for reuse, so repeated use does not
 * instantiate each time. TemplatePools finds or builds one pool per template, and its take() goes
 * through poolFor() to that pool's spawn(), then records the copy's owner so that giveBack() can
 * reach the same pool. Within a pool, a copy moves between handed out and parked, and a map by
 * instance id lets despawn() recognise it. Copies are held through weak handles, so ones destroyed
 * elsewhere are skipped or pruned.
 */
#include "engine/pool/TemplatePool.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneIO.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

void TemplatePool::awake() {
    // Zero or a negative count makes nothing. A missing template is retried on each turn: with
    // prewarm 3 it logs three errors and parks no copy.
    for (int i = 0; i < prewarm; ++i)
        if (GameObject* o = make()) parked_.push_back(o);
}

GameObject* TemplatePool::make() {
    GameObject* copy = nullptr;
    // The prefab wins when both sources are set; the asset is used only if the prefab handle is
    // empty or dead.
    if (prefab)
        copy = gameObject().world().instantiate(*prefab, &transform(), false);
    else if (templateAsset)
        copy = gameObject().world().instantiate(*templateAsset, &transform());
    if (!copy) {
        log(LogLevel::Error, "TemplatePool " + path() + ": no template to copy");
        return nullptr;
    }
    // Kept inactive here so that spawn() can switch it on after it has its new parent.
    copy->setActive(false);
    all_.push_back(copy);
    parkedById_[copy->instanceId()] = false;
    return copy;
}

void TemplatePool::prune() {
    auto dead = [](const Ref<GameObject>& r) { return !r || r->destroyPending(); };
    // An instance id can be read only while the handle still resolves, so the map is trimmed
    // before the lists lose their entries.
    for (auto& r : all_)
        if (r.get() && r->destroyPending()) parkedById_.erase(r->instanceId());
    std::erase_if(all_, dead);
    std::erase_if(parked_, dead);
}

GameObject* TemplatePool::spawn(Transform* parent, bool keepLocal) {
    // Copies destroyed from outside are dropped as they come up; a full prune is only for the counts.
    while (!parked_.empty() && (!parked_.back() || parked_.back()->destroyPending())) parked_.pop_back();
    GameObject* o = nullptr;
    if (!parked_.empty()) {
        o = parked_.back().get();
        parked_.pop_back();
        parkedById_[o->instanceId()] = false;
    } else {
        o = make();
        if (!o) return nullptr;
    }
    // The flag is inverted on the way: keepLocal true passes false, as despawn() does. Parenting
    // comes before activation, so the copy wakes under its new parent.
    o->transform().setParent(parent, !keepLocal);
    o->setActive(true);
    return o;
}

// Position and rotation are written after the other overload has parented the copy; scale is not
// written here.
GameObject* TemplatePool::spawn(Transform* parent, vec3 localPosition, quat localRotation) {
    GameObject* o = spawn(parent, true);
    if (!o) return nullptr;
    o->transform().setLocalPosition(localPosition);
    o->transform().setLocalRotation(localRotation);
    return o;
}

void TemplatePool::despawn(GameObject* object) {
    if (!object) return;
    auto it = parkedById_.find(object->instanceId());
    if (it == parkedById_.end() || object->destroyPending()) {
        log(LogLevel::Warning, "TemplatePool " + path() + ": '" + object->name + "' is not one of its copies");
        return;
    }
    if (it->second) {
        log(LogLevel::Warning, "TemplatePool " + path() + ": '" + object->name + "' is already back in the pool");
        return;
    }
    // Marked before deactivation, so a nested despawn() of the same copy stops at the check above.
    // It joins the parked list last, so no spawn() can take it half-way through.
    it->second = true;
    object->setActive(false);
    object->transform().setParent(&transform(), false);
    parked_.push_back(object);
}

int TemplatePool::countAll() {
    prune();
    return static_cast<int>(all_.size());
}

int TemplatePool::countInactive() {
    prune();
    return static_cast<int>(parked_.size());
}

GameObject* TemplatePools::root() {
    if (!root_) {
        GameObject* r = world().createObject("TemplatePools");
        world().dontDestroyOnLoad(r);
        root_ = r;
    }
    return root_.get();
}

TemplatePool* TemplatePools::poolFor(const Object& templ) {
    auto it = pools_.find(templ.instanceId());
    // A pool that has been destroyed leaves a dead handle under its key; a new pool is then built
    // and replaces that entry.
    if (it != pools_.end() && it->second) return it->second.get();
    auto* asGameObject = dynamic_cast<const GameObject*>(&templ);
    auto* asTemplate = dynamic_cast<const TemplateAsset*>(&templ);
    if (!asGameObject && !asTemplate) {
        log(LogLevel::Error, "TemplatePools: '" + templ.name + "' is not a template");
        return nullptr;
    }
    GameObject* holder = world().createObject("Pool " + templ.name, &root()->transform());
    holder->setActive(false);   // the pool's copies wait inactive under it
    // prewarm stays 0 on pools built here, so awake() does not need the template, which is
    // assigned only afterwards.
    auto* p = holder->addComponent<TemplatePool>();
    if (asGameObject) p->prefab = const_cast<GameObject*>(asGameObject);
    if (asTemplate) p->templateAsset = const_cast<TemplateAsset*>(asTemplate);
    pools_[templ.instanceId()] = p;
    return p;
}

GameObject* TemplatePools::take(const Object& templ, Transform* parent, vec3 localPosition, quat localRotation) {
    TemplatePool* p = poolFor(templ);
    if (!p) return nullptr;
    GameObject* o = p->spawn(parent, localPosition, localRotation);
    if (o) owner_[o->instanceId()] = p;   // a copy handed out again finds its key: nothing allocated
    return o;
}

bool TemplatePools::giveBack(GameObject* object) {
    if (!object) return true;
    auto it = owner_.find(object->instanceId());
    if (it == owner_.end() || !it->second) {
        log(LogLevel::Warning, "TemplatePools: '" + object->name + "' came from no pool");
        return false;
    }
    // True means that an owning pool was found; a copy already parked is logged by despawn() and
    // still gives true.
    it->second->despawn(object);
    return true;
}

TemplatePools& templatePools() { return Engine::current().service<TemplatePools>(); }

namespace pool {
void registerTypes(data::TypeRegistry& registry) { registry.add<TemplatePool>("TemplatePool"); }
} // namespace pool

} // namespace engine

// Every binary that links this library keeps this file (its CMakeLists.txt names the symbol to the
// linker), so the module's types are known from the start and registered again at every engine start.
extern "C" void hh_engine_pool_register() { engine::pool::registerTypes(engine::data::TypeRegistry::instance()); }

namespace {
const bool s_registered = (hh_engine_pool_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "pool types", &hh_engine_pool_register);
} // namespace
