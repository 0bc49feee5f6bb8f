#pragma once
// GameManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them.

namespace AppLogic {

class GameManager final {
public:
    void Init() {}
    void StopUpgrade() {}
};

} // namespace AppLogic
