#pragma once
// WeakGuideManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them.

namespace AppLogic {

class WeakGuideManager final {
public:
    // Marks it as not built: the app's stand-ins list names what stands in for it.
    static constexpr bool Placeholder = true;
    void Init() {}
    void Update() {}
    void StopWeakGuide() {}
};

} // namespace AppLogic
