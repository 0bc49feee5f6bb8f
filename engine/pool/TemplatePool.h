#pragma once
// A pool of copies of one template object, for things that come and go often (markers, fly effects).
// spawn() hands out a parked copy (or makes one), moves it under the parent (keeping its local pose by
// default) and activates it; despawn() deactivates it and parks it under the pool's own object. The pool
// never destroys its copies; despawning one that is already parked, or that this pool did not make, is a
// logged no-op. prewarm copies are made when the pool awakes.
#include "engine/data/Describe.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <unordered_map>
#include <vector>

namespace engine {

class TemplateAsset;

class TemplatePool : public Behaviour {
public:
    Ref<GameObject> prefab;
    int prewarm = 0;
    // A template file to copy instead of prefab (pools made per template by TemplatePools).
    Ref<TemplateAsset> templateAsset;

    GameObject* spawn(Transform* parent, bool keepLocal = true);
    // Under the parent (or at the root) at a local pose, active.
    GameObject* spawn(Transform* parent, vec3 localPosition, quat localRotation);
    void despawn(GameObject* object);

    int countAll();
    int countInactive();

    void awake() override;

    static void describe(data::Describe<TemplatePool>& d) {
        d.base<Behaviour>().field("prefab", &TemplatePool::prefab).field("prewarm", &TemplatePool::prewarm);
    }

private:
    GameObject* make();
    void prune();
    std::vector<Ref<GameObject>> all_;
    std::vector<Ref<GameObject>> parked_;
    // Every copy by instance id: parked or handed out, so a give-back checks in constant time.
    std::unordered_map<int, bool> parkedById_;
};

// One pool per template, made on first use under a root object that survives scene loads. take() hands
// out a copy under a parent at a local pose; giveBack() parks it in the pool that made it. Copies are never
// destroyed by the pools; a steady take/give-back cycle allocates nothing. Main thread only.
class TemplatePools {
public:
    // The template is a TemplateAsset or a GameObject; null with an error for anything else.
    TemplatePool* poolFor(const Object& templ);
    GameObject* take(const Object& templ, Transform* parent, vec3 localPosition = vec3(0),
                     quat localRotation = quat(1, 0, 0, 0));
    // False (logged) for an object no pool made; null is ignored.
    bool giveBack(GameObject* object);
    int poolCount() const { return static_cast<int>(pools_.size()); }

private:
    GameObject* root();
    Ref<GameObject> root_;
    std::unordered_map<int, Ref<TemplatePool>> pools_;   // by the template's instance id
    std::unordered_map<int, Ref<TemplatePool>> owner_;   // copy's instance id -> its pool
};

TemplatePools& templatePools();

namespace pool {
void registerTypes(data::TypeRegistry& registry);
}

} // namespace engine
