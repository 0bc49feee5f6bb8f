#pragma once
// WeakGuideManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them.

namespace AppLogic {

class WeakGuideManager final {
public:
    void Init() {}
    void Update() {}
    void StopWeakGuide() {}
};

} // namespace AppLogic
