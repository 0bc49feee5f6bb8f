#pragma once
// The turntable's wheel standing in a level scene, with the point its bubble hangs on. The turntable shows the
// object while a cycle runs and hides it otherwise.
#include "engine/scene/GameObject.h"

namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

class TurntableWheel final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _objTurntableWheel;
    engine::Ref<engine::Transform> _bubbleRoot;

    engine::Transform *GetBubbleRoot() const { return _bubbleRoot.get(); }

    static void describe(engine::data::Describe<TurntableWheel> &d);
};

} // namespace AppLogic
