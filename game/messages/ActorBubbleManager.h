#pragma once
// ActorBubbleManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them.

namespace AppLogic {

class ActorBubbleManager final {
public:
    void Init() {}
    void Update() {}
};

} // namespace AppLogic
