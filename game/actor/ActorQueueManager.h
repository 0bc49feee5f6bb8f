#pragma once
// ActorQueueManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them.

namespace AppLogic {

class ActorQueueManager final {
public:
    // The scene root's one, reached statically by scene components.
    static ActorQueueManager *Instance;
};

} // namespace AppLogic
