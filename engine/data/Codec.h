#pragma once
// How each kind of field value is read from and written to JSON. Built-in kinds: bool, integers, float,
// double, string, enums (by name, or by number), glm vec2-4 and quat, std::vector, std::map (as [[k, v], …]),
// std::optional, reflected structs (an object of fields), Ref<T> ($ref or $asset), AssetRef<T>,
// std::unique_ptr<Base> ({"$type": "Kind", …fields}), std::shared_ptr/std::weak_ptr of embedded objects
// ($ref into the file's "objects" table), Bytes and EventList.
// Another module adds a kind by specialising Codec<T> with
//   static void read(const Json&, T&, ReadContext&);  static Json write(const T&, WriteContext&);
#include "engine/data/Context.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/Values.h"
#include "engine/object/Object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine::data {

template <class T> struct Codec {};

template <class T> class Describe;

template <class T>
concept Described = requires(Describe<T>& d) { T::describe(d); };

template <class T>
concept CustomCodec = requires(const Json& j, T& v, const T& cv, ReadContext& r, WriteContext& w) {
    Codec<T>::read(j, v, r);
    { Codec<T>::write(cv, w) } -> std::convertible_to<Json>;
};

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A> struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsUnique : std::false_type {};
template <class T> struct IsUnique<std::unique_ptr<T>> : std::true_type {};
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsWeak : std::false_type {};
template <class T> struct IsWeak<std::weak_ptr<T>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsAssetRef : std::false_type {};
template <class T> struct IsAssetRef<AssetRef<T>> : std::true_type {};
template <class T> struct IsGlmVec : std::false_type {};
template <glm::length_t L, class T, glm::qualifier Q> struct IsGlmVec<glm::vec<L, T, Q>> : std::true_type {};

std::int64_t enumFromJson(TypeRegistry& reg, std::type_index type, const Json& j);
Json enumToJson(TypeRegistry& reg, std::type_index type, std::int64_t value);
Object* assetTarget(const Json& j, ReadContext& ctx);   // {"$asset": …} through the context's resolver
Json refJson(const Object* o, WriteContext& ctx);
// The shared object a {"$ref": id} names, seen as `target`; empty with a warning when absent or unrelated.
std::shared_ptr<void> sharedTarget(std::int64_t id, std::type_index target, ReadContext& ctx);
// A new instance of the type named by j["$type"] (or `fallback` when j has none), seen as `target`.
// Returns the most-derived pointer (the caller owns it: type->destroy) or nullptr with a warning.
void* createAs(const Json& j, std::type_index target, const TypeInfo* fallback, const TypeInfo*& type,
               ReadContext& ctx, void*& asTarget);
void readBytes(const Json& j, Bytes& b, ReadContext& ctx);
// Messages that print the JSON, out of line so the readers do not each make the JSON writer.
[[noreturn]] void notAGuid(const Json& j);
void warnAssetOfAnotherType(const Json& j, ReadContext& ctx);
void warnNotAnAddress(const Json& j, ReadContext& ctx);
// Once every object of the file exists: the object {"$ref": id} names is handed to `assign` with `slot`;
// a missing object, or one `assign` refuses (wrong type), warns. Plain function pointers, so each field
// type of reference adds no std::function of its own.
void deferObjectRef(ReadContext& ctx, std::int64_t id, void* slot, bool (*assign)(void* slot, Object* target));
// The same for a shared embedded object, seen as `target`.
void deferSharedRef(ReadContext& ctx, std::int64_t id, std::type_index target, void* slot,
                    void (*assign)(void* slot, const std::shared_ptr<void>& object));
} // namespace detail

template <class T> void readValue(const Json& j, T& v, ReadContext& ctx);
template <class T> Json writeValue(const T& v, WriteContext& ctx);

// The most-derived registered description of a value reached through a pointer to T.
template <class T> const TypeInfo* dynamicType(const T& v, TypeRegistry& reg) {
    if constexpr (std::is_polymorphic_v<T>) {
        if (auto* t = reg.find(std::type_index(typeid(v)))) return t;
    }
    if constexpr (Described<T>) return &reg.template ensure<T>();
    return reg.find(std::type_index(typeid(T)));
}

template <class T> const TypeInfo* fallbackType(TypeRegistry& reg) {
    if constexpr (Described<T>) return &reg.template ensure<T>();
    else return reg.find(std::type_index(typeid(T)));
}

template <class T> const void* mostDerived(const T* p) {
    if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(p);
    else return p;
}

template <class T> void readValue(const Json& j, T& v, ReadContext& ctx) {
    using namespace detail;
    if constexpr (CustomCodec<T>) {
        Codec<T>::read(j, v, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        v = j.is_number() ? j.get<double>() != 0 : j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        v = static_cast<T>(enumFromJson(ctx.registry(), typeid(T), j));
    } else if constexpr (std::is_arithmetic_v<T>) {
        v = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        v = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Guid>) {
        auto g = Guid::parse(j.get<std::string>());
        if (!g) notAGuid(j);
        v = *g;
    } else if constexpr (IsGlmVec<T>::value) {
        for (int i = 0; i < T::length(); ++i) v[i] = j.at(i).template get<typename T::value_type>();
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        v = glm::quat(j.at(3).get<float>(), j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>());
    } else if constexpr (IsVector<T>::value) {
        T out;
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) readValue(j[i], out[i], ctx);
        v = std::move(out);
    } else if constexpr (IsMap<T>::value) {
        T out;
        if (j.is_object()) {
            if constexpr (std::is_same_v<typename T::key_type, std::string>)
                for (auto& [k, e] : j.items()) readValue(e, out[k], ctx);
        } else {
            for (auto& pair : j) {
                typename T::key_type k{};
                readValue(pair.at(0), k, ctx);
                readValue(pair.at(1), out[k], ctx);
            }
        }
        v = std::move(out);
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) v.reset();
        else readValue(j, v.emplace(), ctx);
    } else if constexpr (IsRef<T>::value) {
        using U = std::remove_pointer_t<decltype(v.get())>;
        v = nullptr;
        if (j.is_null()) return;
        if (j.contains("$ref")) {
            auto assign = [](void* slot, Object* target) {
                U* t = dynamic_cast<U*>(target);
                if (t) *static_cast<T*>(slot) = t;
                return t != nullptr;
            };
            detail::deferObjectRef(ctx, j["$ref"].get<std::int64_t>(), &v, assign);
        } else {
            Object* o = assetTarget(j, ctx);
            if (o) {
                U* t = dynamic_cast<U*>(o);
                if (!t) warnAssetOfAnotherType(j, ctx);
                v = t;
            }
        }
    } else if constexpr (IsAssetRef<T>::value) {
        using U = std::remove_pointer_t<decltype(v.asset.get())>;
        v = {};
        if (j.is_null()) return;
        auto a = AssetAddress::fromJson(j.contains("$asset") ? j["$asset"] : j);
        if (!a) return warnNotAnAddress(j, ctx);
        v.address = *a;
        if (ctx.assets) v.asset = dynamic_cast<U*>(ctx.assets->resolve(*a));
    } else if constexpr (IsUnique<T>::value) {
        using U = typename T::element_type;
        v.reset();
        if (j.is_null()) return;
        const TypeInfo* type = nullptr;
        void* asU = nullptr;
        void* raw = createAs(j, typeid(U), fallbackType<U>(ctx.registry()), type, ctx, asU);
        if (!raw) return;
        v.reset(static_cast<U*>(asU));
        ctx.readFields(*type, raw, j);
    } else if constexpr (IsShared<T>::value || IsWeak<T>::value) {
        using U = typename T::element_type;
        v.reset();
        if (j.is_null()) return;
        if (j.contains("$ref")) {
            auto assign = [](void* slot, const std::shared_ptr<void>& p) {
                *static_cast<T*>(slot) = std::shared_ptr<U>(p, static_cast<U*>(p.get()));
            };
            detail::deferSharedRef(ctx, j["$ref"].get<std::int64_t>(), typeid(U), &v, assign);
            return;
        }
        if constexpr (IsShared<T>::value) {
            const TypeInfo* type = nullptr;
            void* asU = nullptr;
            void* raw = createAs(j, typeid(U), fallbackType<U>(ctx.registry()), type, ctx, asU);
            if (!raw) return;
            std::shared_ptr<void> owner(raw, type->destroy);
            ctx.readFields(*type, raw, j);
            v = std::shared_ptr<U>(owner, static_cast<U*>(asU));
        } else {
            ctx.warn("a weak reference must be a {\"$ref\": id}");
        }
    } else if constexpr (std::is_same_v<T, Bytes>) {
        readBytes(j, v, ctx);
    } else if constexpr (std::is_same_v<T, EventList>) {
        v.calls.clear();
        v.calls.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto& c = v.calls[i];
            c.method = j[i].value("method", "");
            c.arg = j[i].contains("arg") ? j[i]["arg"] : Json();
            if (j[i].contains("target")) readValue(j[i]["target"], c.target, ctx);
        }
    } else if constexpr (Described<T>) {
        ctx.readFields(ctx.registry().template ensure<T>(), &v, j);
    } else {
        static_assert(sizeof(T) == 0, "no codec for this field type: specialise engine::data::Codec<T>");
    }
}

template <class T> Json writeValue(const T& v, WriteContext& ctx) {
    using namespace detail;
    if constexpr (CustomCodec<T>) {
        return Codec<T>::write(v, ctx);
    } else if constexpr (std::is_enum_v<T>) {
        return enumToJson(ctx.registry(), typeid(T), static_cast<std::int64_t>(v));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (std::is_same_v<T, Guid>) {
        return v.toString();
    } else if constexpr (IsGlmVec<T>::value) {
        Json a = Json::array();
        for (int i = 0; i < T::length(); ++i) a.push_back(v[i]);
        return a;
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        return Json::array({v.x, v.y, v.z, v.w});
    } else if constexpr (IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(writeValue(static_cast<const typename T::value_type&>(e), ctx));
        return a;
    } else if constexpr (IsMap<T>::value) {
        Json a = Json::array();
        for (const auto& [k, e] : v) a.push_back(Json::array({writeValue(k, ctx), writeValue(e, ctx)}));
        return a;
    } else if constexpr (IsOptional<T>::value) {
        return v ? writeValue(*v, ctx) : Json();
    } else if constexpr (IsRef<T>::value) {
        return refJson(v.get(), ctx);
    } else if constexpr (IsAssetRef<T>::value) {
        if (v.empty()) return nullptr;
        return {{"$asset", v.address.toJson()}};
    } else if constexpr (IsUnique<T>::value) {
        if (!v) return nullptr;
        const TypeInfo* type = dynamicType(*v, ctx.registry());
        if (!type) {
            ctx.warn("polymorphic value of an unregistered type");
            return nullptr;
        }
        auto out = ctx.writeFields(*type, mostDerived(v.get()));
        Json withType = {{"$type", type->name}};
        withType.update(out);
        return withType;
    } else if constexpr (IsShared<T>::value || IsWeak<T>::value) {
        std::shared_ptr<typename T::element_type> p;
        if constexpr (IsWeak<T>::value) p = v.lock();
        else p = v;
        if (!p) return nullptr;
        const TypeInfo* type = dynamicType(*p, ctx.registry());
        if (!type) {
            ctx.warn("shared value of an unregistered type");
            return nullptr;
        }
        return {{"$ref", ctx.share(mostDerived(p.get()), *type)}};
    } else if constexpr (std::is_same_v<T, Bytes>) {
        return base64Encode(v.data);
    } else if constexpr (std::is_same_v<T, EventList>) {
        Json a = Json::array();
        for (auto& c : v.calls) {
            Json e = {{"target", refJson(c.target.get(), ctx)}, {"method", c.method}};
            if (!c.arg.is_null()) e["arg"] = c.arg;
            a.push_back(std::move(e));
        }
        return a;
    } else if constexpr (Described<T>) {
        return ctx.writeFields(ctx.registry().template ensure<T>(), &v);
    } else {
        static_assert(sizeof(T) == 0, "no codec for this field type: specialise engine::data::Codec<T>");
    }
}

// The codec of one field type, as Describe hands it to a field.
template <class F> void readField(void* field, const Json& j, ReadContext& ctx) {
    readValue(j, *static_cast<F*>(field), ctx);
}
template <class F> void writeField(const void* field, Json& out, WriteContext& ctx) {
    out = writeValue(*static_cast<const F*>(field), ctx);
}
template <class F> inline constexpr FieldCodec fieldCodec{&readField<F>, &writeField<F>};

// The field types nearly every class has are made once, in Codec.cpp.
#define HH_DATA_COMMON_FIELD_TYPES(X)                                                                            \
    X(bool) X(int) X(unsigned) X(std::int64_t) X(float) X(double) X(std::string) X(glm::vec2) X(glm::vec3)      \
    X(glm::vec4) X(glm::quat) X(std::vector<std::string>) X(std::vector<int>) X(std::vector<float>) X(EventList)
#define HH_DATA_EXTERN_FIELD(F)                                                                                  \
    extern template void readField<F>(void*, const Json&, ReadContext&);                                        \
    extern template void writeField<F>(const void*, Json&, WriteContext&);
HH_DATA_COMMON_FIELD_TYPES(HH_DATA_EXTERN_FIELD)
#undef HH_DATA_EXTERN_FIELD

} // namespace engine::data
