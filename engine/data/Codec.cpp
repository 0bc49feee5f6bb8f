/*
 * Does the JSON work behind the field templates: scalars, enums, references, typed objects, bytes
 * and event lists. On reading, a "$ref" is queued on the context until the file's objects exist,
 * while an "$asset" is resolved at once. On writing, an object pointer becomes a "$ref", an
 * "$asset" or null. References that cannot be met warn and reading goes on; malformed GUIDs, enum
 * names and bytes throw.
 */
#include "engine/data/Codec.h"
#include "engine/data/Json.h"

#include <fstream>
#include <stdexcept>

namespace engine::data::detail {

bool isNull(const Json& j) { return j.is_null(); }
bool isObject(const Json& j) { return j.is_object(); }
std::size_t size(const Json& j) { return j.size(); }
// Does not check the index, so callers must stay below size(), as the vector reader does.
// Fixed-length values and map pairs use at(), which throws when the array is too short.
const Json& element(const Json& j, std::size_t i) { return j[i]; }
const Json& at(const Json& j, std::size_t i) { return j.at(i); }

// The visitor casts state back to its own type, so the caller must pass a matching pair.
void forEach(const Json& j, void* state, void (*visit)(void* state, const Json& e)) {
    for (const auto& e : j) visit(state, e);
}

void forEachMember(const Json& j, void* state, void (*visit)(void* state, const std::string& key, const Json& e)) {
    for (const auto& [k, e] : j.items()) visit(state, k, e);
}

#define HH_DATA_DEFINE_SCALAR(S)                                                                                 \
    void readScalar(const Json& j, S& v) { v = j.get<S>(); }
// Makes one readScalar per number type in the header's list. bool is not in it because it also
// accepts numbers: 0.5 reads as true.
HH_DATA_SCALAR_TYPES(HH_DATA_DEFINE_SCALAR)
#undef HH_DATA_DEFINE_SCALAR
void readScalar(const Json& j, bool& v) { v = j.is_number() ? j.get<double>() != 0 : j.get<bool>(); }
void readScalar(const Json& j, std::string& v) { v = j.get<std::string>(); }

void readGuid(const Json& j, Guid& v) {
    auto g = Guid::parse(j.get<std::string>());
    if (!g) throw std::runtime_error("not a GUID: " + j.dump());
    v = *g;
}

// Leaves id untouched when it returns false.
bool refId(const Json& j, std::int64_t& id) {
    if (!j.contains("$ref")) return false;
    id = j["$ref"].get<std::int64_t>();
    return true;
}

std::optional<AssetAddress> assetAddress(const Json& j, ReadContext& ctx) {
    // Takes both the {"$asset": …} wrapper and a bare address.
    auto a = AssetAddress::fromJson(j.contains("$asset") ? j["$asset"] : j);
    if (!a) ctx.warn("not an asset address: " + j.dump());
    return a;
}

void setNull(Json& out) { out = nullptr; }
void setBool(Json& out, bool v) { out = v; }
void setInt(Json& out, std::int64_t v) { out = v; }
void setUint(Json& out, std::uint64_t v) { out = v; }
void setFloat(Json& out, double v) { out = v; }
void setString(Json& out, const std::string& v) { out = v; }
void setArray(Json& out) { out = Json::array(); }
Json& append(Json& array) {
    // The null element is a placeholder for the caller to fill. Fill it before appending again, as
    // growing the array can move its elements and leave the returned reference dangling.
    array.push_back(nullptr);
    return array.back();
}
void setRefId(Json& out, std::int64_t id) { out = Json{{"$ref", id}}; }
void setAsset(Json& out, const AssetAddress& a) { out = Json{{"$asset", a.toJson()}}; }

void writeTyped(const TypeInfo& type, const void* object, Json& out, WriteContext& ctx) {
    auto fields = ctx.writeFields(type, object);
    Json withType = {{"$type", type.name}};
    // The fields are merged over the type name, so a field called "$type" would replace it.
    withType.update(fields);
    out = std::move(withType);
}

void writeFieldsInto(const TypeInfo& type, const void* object, Json& out, WriteContext& ctx) {
    out = ctx.writeFields(type, object);
}

void writeBytes(const Bytes& b, Json& out) { out = base64Encode(b.data); }

void readEventList(const Json& j, EventList& v, ReadContext& ctx) {
    v.calls.clear();
    // Sized once, before any target is read: a "$ref" target may be filled in later through its
    // address, so the calls must not move. For the same reason the list must not be resized until
    // the deferred references have run.
    v.calls.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto& c = v.calls[i];
        c.method = j[i].value("method", "");
        // A missing argument becomes a null Json, which writeEventList() leaves out again.
        c.arg = j[i].contains("arg") ? j[i]["arg"] : Json();
        if (j[i].contains("target")) readValue(j[i]["target"], c.target, ctx);
    }
}

void writeEventList(const EventList& v, Json& out, WriteContext& ctx) {
    Json a = Json::array();
    for (auto& c : v.calls) {
        Json target;
        refJson(c.target.get(), target, ctx);
        Json e = {{"target", std::move(target)}, {"method", c.method}};
        if (!c.arg.is_null()) e["arg"] = c.arg.get();
        a.push_back(std::move(e));
    }
    out = std::move(a);
}

// A number is taken as it is, without checking that a constant has that value. A name must be in
// the type's table, or this throws.
std::int64_t enumFromJson(TypeRegistry& reg, std::type_index type, const Json& j) {
    if (j.is_number()) return j.get<std::int64_t>();
    auto name = j.get<std::string>();
    if (auto* table = reg.enumConstants(type))
        for (auto& [n, v] : *table)
            if (n == name) return v;
    throw std::runtime_error("unknown enum constant '" + name + "'");
}

// Writes the first constant with this value, so of two names for one value the earlier is used. A
// value without a name, such as combined flags, is written as a number, which enumFromJson() reads
// back.
void enumToJson(TypeRegistry& reg, std::type_index type, std::int64_t value, Json& out) {
    if (auto* table = reg.enumConstants(type))
        for (auto& [n, v] : *table)
            if (v == value) {
                out = n;
                return;
            }
    out = value;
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
    // Without a resolver in the context every asset counts as not found, with the same warning.
    Object* o = ctx.assets ? ctx.assets->resolve(*a) : nullptr;
    if (!o) ctx.warn("asset '" + a->text() + "' not found");
    return o;
}

void refJson(const Object* o, Json& out, WriteContext& ctx) {
    out = nullptr;
    if (!o) return;
    // The file's own ids are tried first, so an object that is in the file and also an asset is
    // written as "$ref".
    if (auto id = ctx.idOf(static_cast<const void*>(o))) {
        out = Json{{"$ref", *id}};
        return;
    }
    if (ctx.assets)
        if (auto a = ctx.assets->addressOf(*o)) {
            out = Json{{"$asset", a->toJson()}};
            return;
        }
    ctx.warn("reference to '" + o->name + "', which is neither in this file nor an asset; written as null");
}

std::shared_ptr<void> sharedTarget(std::int64_t id, std::type_index target, ReadContext& ctx) {
    auto* e = ctx.object(id);
    // Only entries with an owner can be shared; an object of the file without one is refused here,
    // though deferObjectRef() may still reach it.
    if (!e || !e->owner) {
        ctx.warn("reference to id " + std::to_string(id) + ", which is no embedded object of the file");
        return nullptr;
    }
    void* up = e->type->upcastTo(target, e->ptr);
    if (!up) {
        ctx.warn("reference to id " + std::to_string(id) + " of the wrong type " + e->type->name);
        return nullptr;
    }
    // Shares the owner's reference count but points at the target part of the object, whose
    // address can differ from the object's own under multiple inheritance.
    return std::shared_ptr<void>(e->owner, up);
}

void* createAs(const Json& j, std::type_index target, const TypeInfo* fallback, const TypeInfo*& type,
               ReadContext& ctx, void*& asTarget) {
    std::string name = j.is_object() && j.contains("$type") ? j["$type"].get<std::string>() : std::string();
    // A "$type" that is not registered does not fall back to the field's type; it warns and gives
    // null.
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
    // Two pointers are kept from here: raw, the whole object, for reading fields and destroying,
    // and asTarget, its base part, for storing in the field.
    void* raw = type->create();
    asTarget = type->upcastTo(target, raw);
    if (!asTarget) {
        // The caller never receives this object, so it must be destroyed here.
        type->destroy(raw);
        ctx.warn("type '" + type->name + "' does not fit the field");
        return nullptr;
    }
    return raw;
}

// Accepts null (no bytes), a Base64 string, or an object whose "$file" names a file to load whole.
// Anything else throws.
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
    // Looks at each part of the path: "img/a.bin" passes, while "../a.bin" and "img/../a.bin" are
    // refused.
    for (auto& part : rel)
        if (part == "..") plain = false;
    if (!plain) throw std::runtime_error("\"$file\" must name a file beside the content file: " + name);
    std::ifstream in(ctx.directory / rel, std::ios::binary);
    if (!in) throw std::runtime_error("\"$file\" " + name + " cannot be read");
    b.data.assign(std::istreambuf_iterator<char>(in), {});
}

void warnAssetOfAnotherType(const Json& j, ReadContext& ctx) {
    ctx.warn("asset " + j.dump() + " is not of the field's type");
}

void deferObjectRef(ReadContext& ctx, std::int64_t id, void* slot, bool (*assign)(void* slot, Object* target)) {
    // Keeps a reference to the context and the bare slot address, so both must still be valid, and
    // the slot unmoved, when the deferred calls run.
    ctx.defer([&ctx, id, slot, assign] {
        auto* e = ctx.object(id);
        if (!e || !e->type->isObject)
            return ctx.warn("reference to id " + std::to_string(id) + " that is no object of the file");
        // e->ptr is an untyped pointer, so the type's own asObject must turn it into an Object
        // before assign can test its class.
        if (!assign(slot, e->type->asObject(e->ptr)))
            ctx.warn("reference to id " + std::to_string(id) + " of the wrong type " + e->type->name);
    });
}

void deferSharedRef(ReadContext& ctx, std::int64_t id, std::type_index target, void* slot,
                    void (*assign)(void* slot, const std::shared_ptr<void>& object)) {
    ctx.defer([&ctx, id, target, slot, assign] {
        // sharedTarget() has already warned when it gives null; the slot then stays empty, as
        // readValue() left it.
        if (auto p = sharedTarget(id, target, ctx)) assign(slot, p);
    });
}

} // namespace engine::data::detail

namespace engine::data {
// Supplies the one definition of each template that the header declares extern. Both sides use the
// same type list, so a type added there is declared and defined together.
#define HH_DATA_INSTANTIATE_FIELD(F)                                                                             \
    template void readField<F>(void*, const Json&, ReadContext&);                                               \
    template void writeField<F>(const void*, Json&, WriteContext&);
HH_DATA_COMMON_FIELD_TYPES(HH_DATA_INSTANTIATE_FIELD)
#undef HH_DATA_INSTANTIATE_FIELD
} // namespace engine::data
