#pragma once
// AdEventManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them.

namespace AppLogic {

class AdEventManager final {
public:
    void Init() {}
    void Update(float deltaTime) { (void)deltaTime; }
};

} // namespace AppLogic
