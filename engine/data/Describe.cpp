/*
 * Builds the field and method lists of a TypeInfo, flattening what a base class describes into the
 * derived class's own lists.
 */
#include "engine/data/Describe.h"

#include <stdexcept>

namespace engine::data::detail {

void takeOverBase(TypeRegistry& registry, TypeInfo& info, std::type_index base, Upcast up, const TypeInfo* described) {
    info.bases.push_back({base, up});
    const TypeInfo* b = described ? described : registry.find(base);
    if (!b) return;
    for (const auto& f : b->fields) {
        FieldInfo copy = f;
        // The new upcast goes first: with D from B from A, a field of A ends up with the steps D
        // to B, then B to A.
        copy.ups.insert(copy.ups.begin(), up);
        info.fields.push_back(std::move(copy));
    }
    for (const auto& m : b->methods) {
        MethodInfo copy = m;
        copy.ups.insert(copy.ups.begin(), up);
        info.methods.push_back(std::move(copy));
    }
}

void addField(TypeInfo& info, FieldInfo field) {
    // Fields taken over from a base count too, once base() has run.
    for (auto& existing : info.fields)
        if (existing.name == field.name)
            throw std::logic_error("field '" + field.name + "' described twice in " + info.name);
    info.fields.push_back(std::move(field));
}

FieldInfo& lastField(TypeInfo& info) {
    if (info.fields.empty()) throw std::logic_error("a field option before any field in " + info.name);
    return info.fields.back();
}

} // namespace engine::data::detail
