#pragma once
// GameHelpManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them.

namespace AppLogic {

class GameHelpManager final {
public:
    void Init() {}
};

} // namespace AppLogic
