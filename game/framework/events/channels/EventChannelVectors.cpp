/*
 * Registers the quaternion, transform and vector channel types with their listeners.
 * EventChannel.cpp declares this function itself and calls it from RegisterEventChannelTypes; no
 * header holds the declaration, so a signature changed on one side only fails at link time.
 */
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/events/channels/EventChannel.h"

namespace Nerith::Framework::detail {

// The quaternion, transform and vector channels and listeners, for RegisterEventChannelTypes.
void RegisterVectorChannelTypes(engine::data::TypeRegistry& r) {
    r.add<QuaternionEventChannelSO>("QuaternionEventChannelSO");
    r.add<QuaternionEventListener>("QuaternionEventListener");
    r.add<TransformEventChannelSO>("TransformEventChannelSO");
    r.add<TransformEventListener>("TransformEventListener");
    r.add<Vector2EventChannelSO>("Vector2EventChannelSO");
    r.add<Vector2EventListener>("Vector2EventListener");
    r.add<Vector3EventChannelSO>("Vector3EventChannelSO");
    r.add<Vector3EventListener>("Vector3EventListener");
}

} // namespace Nerith::Framework::detail
