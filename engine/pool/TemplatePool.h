#pragma once
// A pool of copies of one template object, for things that come and go often (markers, fly effects).
// spawn() hands out a parked copy (or makes one), moves it under the parent (keeping its local pose by
// default) and activates it; despawn() deactivates it and parks it under the pool's own object. The pool
// never destroys its copies; despawning one that is already parked, or that this pool did not make, is a
// logged no-op. prewarm copies are made when the pool awakes.
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace engine {

class TemplatePool : public Behaviour {
public:
    Ref<GameObject> prefab;
    int prewarm = 0;

    GameObject* spawn(Transform* parent, bool keepLocal = true);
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
};

namespace pool {
void registerTypes(data::TypeRegistry& registry);
}

} // namespace engine
