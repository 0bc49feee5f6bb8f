#pragma once
// ActorManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them.

namespace AppLogic {

class ActorManager final {
public:
    void Init() {}
};

} // namespace AppLogic
