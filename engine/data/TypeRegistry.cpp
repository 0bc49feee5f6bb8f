/*
 * Keeps one TypeInfo per C++ type and answers lookups by name, by type_index or by live object.
 * Each entry sits behind a unique_ptr, so the raw pointers in byName_ and in callers' hands
 * survive a rehash of byType_. The base walks in TypeInfo go back to the singleton for each
 * further level, so a base missing from the registry ends its branch.
 */
#include "engine/data/TypeRegistry.h"

#include "engine/object/Object.h"

#include <stdexcept>

namespace engine::data {

const FieldInfo* TypeInfo::field(std::string_view dataName) const {
    for (auto& f : fields)
        if (f.name == dataName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
    // Own methods come after the bases' ones: search backwards so an override wins.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

// Depth-first over the bases, with the pointer adjusted at each step. For C deriving from B
// deriving from A, asking C for A first turns the pointer into a B, then B's own entry turns it
// into an A.
void* TypeInfo::upcastTo(std::type_index target, void* object) const {
    if (!object) return nullptr;
    if (target == type) return object;
    for (auto& b : bases) {
        void* up = b.upcast(object);
        if (b.type == target) return up;
        if (auto* bi = TypeRegistry::instance().find(b.type))
            if (void* r = bi->upcastTo(target, up)) return r;
    }
    return nullptr;
}

bool TypeInfo::derivesFrom(std::type_index target) const {
    if (target == type) return true;
    for (auto& b : bases) {
        if (b.type == target) return true;
        if (auto* bi = TypeRegistry::instance().find(b.type))
            if (bi->derivesFrom(target)) return true;
    }
    return false;
}

std::unique_ptr<Object> TypeInfo::createObject() const {
    if (!isObject || !create) return nullptr;
    return std::unique_ptr<Object>(asObject(create()));
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::insert(std::type_index type, std::string name, void (*fill)(TypeRegistry&, TypeInfo&)) {
    std::lock_guard lock(mutex_);
    if (!name.empty()) {
        auto n = byName_.find(name);
        if (n != byName_.end() && n->second->type != type)
            throw std::logic_error("type name '" + name + "' is taken by another type");
    }
    auto it = byType_.find(type);
    if (it != byType_.end()) {
        TypeInfo& info = *it->second;
        // A type first described without a name gets it here, and fill is not run twice.
        if (!name.empty() && info.name.empty()) {
            info.name = name;
            byName_[name] = &info;
        } else if (!name.empty() && info.name != name) {
            throw std::logic_error("type '" + info.name + "' registered again as '" + name + "'");
        }
        return info;
    }
    auto owned = std::make_unique<TypeInfo>();
    TypeInfo& info = *owned;
    info.name = name;
    info.type = type;
    // Entered before fill runs, so a description that reaches its own type again finds this entry
    // instead of recursing. The mutex is recursive because fill may call back into the registry.
    byType_.emplace(type, std::move(owned));
    try {
        fill(*this, info);
    } catch (...) {
        byType_.erase(type);
        throw;
    }
    // Recorded last, so a failed fill leaves no dangling pointer here.
    if (!name.empty()) byName_[name] = &info;
    return info;
}

void TypeRegistry::addEnumTable(std::type_index type, std::vector<std::pair<std::string, std::int64_t>> constants) {
    std::lock_guard lock(mutex_);
    enums_[type] = std::move(constants);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    std::lock_guard lock(mutex_);
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

// typeid gives the dynamic type, and only an exact match counts: an unregistered subclass of a
// registered class gives nullptr.
const TypeInfo* TypeRegistry::typeOf(const Object& object) const { return find(std::type_index(typeid(object))); }

const std::vector<std::pair<std::string, std::int64_t>>* TypeRegistry::enumConstants(std::type_index type) const {
    std::lock_guard lock(mutex_);
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

} // namespace engine::data
