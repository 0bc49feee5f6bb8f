#include "engine/data/Codec.h"

#include <fstream>
#include <stdexcept>

namespace engine::data::detail {

std::int64_t enumFromJson(TypeRegistry& reg, std::type_index type, const Json& j) {
    if (j.is_number()) return j.get<std::int64_t>();
    auto name = j.get<std::string>();
    if (auto* table = reg.enumConstants(type))
        for (auto& [n, v] : *table)
            if (n == name) return v;
    throw std::runtime_error("unknown enum constant '" + name + "'");
}

Json enumToJson(TypeRegistry& reg, std::type_index type, std::int64_t value) {
    if (auto* table = reg.enumConstants(type))
        for (auto& [n, v] : *table)
            if (v == value) return n;
    return value;
}

Object* assetTarget(const Json& j, ReadContext& ctx) {
    if (!j.is_object() || !j.contains("$asset")) {
        ctx.warn("not a reference: " + j.dump());
        return nullptr;
    }
    auto a = AssetAddress::fromJson(j["$asset"]);
    if (!a) {
        ctx.warn("not an asset address: " + j.dump());
        return nullptr;
    }
    Object* o = ctx.assets ? ctx.assets->resolve(*a) : nullptr;
    if (!o) ctx.warn("asset '" + a->text() + "' not found");
    return o;
}

Json refJson(const Object* o, WriteContext& ctx) {
    if (!o) return nullptr;
    if (auto id = ctx.idOf(static_cast<const void*>(o))) return Json{{"$ref", *id}};
    if (ctx.assets)
        if (auto a = ctx.assets->addressOf(*o)) return Json{{"$asset", a->toJson()}};
    ctx.warn("reference to '" + o->name + "', which is neither in this file nor an asset; written as null");
    return nullptr;
}

std::shared_ptr<void> sharedTarget(std::int64_t id, std::type_index target, ReadContext& ctx) {
    auto* e = ctx.object(id);
    if (!e || !e->owner) {
        ctx.warn("reference to id " + std::to_string(id) + ", which is no embedded object of the file");
        return nullptr;
    }
    void* up = e->type->upcastTo(target, e->ptr);
    if (!up) {
        ctx.warn("reference to id " + std::to_string(id) + " of the wrong type " + e->type->name);
        return nullptr;
    }
    return std::shared_ptr<void>(e->owner, up);
}

void* createAs(const Json& j, std::type_index target, const TypeInfo* fallback, const TypeInfo*& type,
               ReadContext& ctx, void*& asTarget) {
    std::string name = j.is_object() && j.contains("$type") ? j["$type"].get<std::string>() : std::string();
    type = name.empty() ? fallback : ctx.registry().find(name);
    if (!type) {
        ctx.warn(name.empty() ? std::string("value of an undescribed type without \"$type\"")
                              : "unknown type '" + name + "'");
        return nullptr;
    }
    if (!type->create) {
        ctx.warn("type '" + type->name + "' cannot be created (abstract or without a default constructor)");
        return nullptr;
    }
    void* raw = type->create();
    asTarget = type->upcastTo(target, raw);
    if (!asTarget) {
        type->destroy(raw);
        ctx.warn("type '" + type->name + "' does not fit the field");
        return nullptr;
    }
    return raw;
}

void readBytes(const Json& j, Bytes& b, ReadContext& ctx) {
    if (j.is_null()) {
        b.data.clear();
        return;
    }
    if (j.is_string()) {
        auto d = base64Decode(j.get<std::string>());
        if (!d) throw std::runtime_error("bytes are not base64");
        b.data = std::move(*d);
        return;
    }
    std::string name = j.at("$file").get<std::string>();
    std::filesystem::path rel(name);
    // Bytes come from beside the content file only.
    bool plain = !name.empty() && rel.is_relative();
    for (auto& part : rel)
        if (part == "..") plain = false;
    if (!plain) throw std::runtime_error("\"$file\" must name a file beside the content file: " + name);
    std::ifstream in(ctx.directory / rel, std::ios::binary);
    if (!in) throw std::runtime_error("\"$file\" " + name + " cannot be read");
    b.data.assign(std::istreambuf_iterator<char>(in), {});
}

void notAGuid(const Json& j) { throw std::runtime_error("not a GUID: " + j.dump()); }

void warnAssetOfAnotherType(const Json& j, ReadContext& ctx) {
    ctx.warn("asset " + j.dump() + " is not of the field's type");
}

void warnNotAnAddress(const Json& j, ReadContext& ctx) { ctx.warn("not an asset address: " + j.dump()); }

void deferObjectRef(ReadContext& ctx, std::int64_t id, void* slot, bool (*assign)(void* slot, Object* target)) {
    ctx.defer([&ctx, id, slot, assign] {
        auto* e = ctx.object(id);
        if (!e || !e->type->isObject)
            return ctx.warn("reference to id " + std::to_string(id) + " that is no object of the file");
        if (!assign(slot, e->type->asObject(e->ptr)))
            ctx.warn("reference to id " + std::to_string(id) + " of the wrong type " + e->type->name);
    });
}

void deferSharedRef(ReadContext& ctx, std::int64_t id, std::type_index target, void* slot,
                    void (*assign)(void* slot, const std::shared_ptr<void>& object)) {
    ctx.defer([&ctx, id, target, slot, assign] {
        if (auto p = sharedTarget(id, target, ctx)) assign(slot, p);
    });
}

} // namespace engine::data::detail

namespace engine::data {
#define HH_DATA_INSTANTIATE_FIELD(F)                                                                             \
    template void readField<F>(void*, const Json&, ReadContext&);                                               \
    template void writeField<F>(const void*, Json&, WriteContext&);
HH_DATA_COMMON_FIELD_TYPES(HH_DATA_INSTANTIATE_FIELD)
#undef HH_DATA_INSTANTIATE_FIELD
} // namespace engine::data
