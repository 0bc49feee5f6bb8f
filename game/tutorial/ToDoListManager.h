#pragma once
// ToDoListManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them.

namespace AppLogic {

class ToDoListManager final {
public:
    void Update() {}
};

} // namespace AppLogic
