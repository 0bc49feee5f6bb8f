#pragma once
// The first entry of a table list whose type id matches, as T; null when none has it. One of that id that is not
// a T throws std::bad_cast.
#include <cstdint>
#include <memory>
#include <typeinfo>

namespace AppLogic {

template <class T, class List> std::shared_ptr<T> FindByTypeId(const List &entries, std::int32_t typeId) {
    for (const auto &e : entries) {
        if (!e || e->GetTypeId() != typeId)
            continue;
        auto found = std::dynamic_pointer_cast<T>(e);
        if (!found)
            throw std::bad_cast();
        return found;
    }
    return nullptr;
}

} // namespace AppLogic
