#pragma once
// TriggeredEventManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them.

namespace AppLogic {

class TriggeredEventManager final {
public:
    void Init() {}
    void Update() {}
};

} // namespace AppLogic
