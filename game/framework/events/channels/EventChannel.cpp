/*
 * Connects void listeners to their channels as they are enabled and disabled, and registers the
 * channel and listener classes by name with the type registry.
 */
#include "game/framework/events/channels/EventChannel.h"

#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"

namespace Nerith::Framework {

void VoidEventListener::onEnable() {
    if (!channel) return;
    // The key pairs this object with a name, which gives the lambda an identity;
    // UnregisterListener finds the entry by comparing delegates for equality.
    _handler = EventChannelSO<VoidEvent>::Listener(engine::DelegateKey{this, "response"},
                                                   [this](VoidEvent&) { response.invoke(); });
    channel->RegisterListener(_handler);
}

void VoidEventListener::onDisable() {
    // A listener enabled without a channel has registered nothing, so an empty handler is skipped.
    if (channel && _handler) channel->UnregisterListener(_handler);
}

namespace detail {
void RegisterVectorChannelTypes(engine::data::TypeRegistry& r);   // EventChannelVectors.cpp
}

// The channel classes are large templates: half of them are made in EventChannelVectors.cpp, so neither
// file is slow to compile.
void RegisterEventChannelTypes(engine::data::TypeRegistry& r) {
    r.add<VoidEventChannelSO>("VoidEventChannelSO");
    r.add<VoidEventListener>("VoidEventListener");
    r.add<BoolEventChannelSO>("BoolEventChannelSO");
    r.add<BoolEventListener>("BoolEventListener");
    r.add<FloatEventChannelSO>("FloatEventChannelSO");
    r.add<FloatEventListener>("FloatEventListener");
    r.add<GameObjectEventChannelSO>("GameObjectEventChannelSO");
    r.add<GameObjectEventListener>("GameObjectEventListener");
    r.add<IntEventChannelSO>("IntEventChannelSO");
    r.add<IntEventListener>("IntEventListener");
    // Adds the quaternion, transform and vector types, so a caller needs only this one function.
    detail::RegisterVectorChannelTypes(r);
    r.add<StringEventChannelSO>("StringEventChannelSO");
    r.add<StringEventListener>("StringEventListener");
}

} // namespace Nerith::Framework
