#pragma once
// How each kind of field value is read from and written to JSON. Built-in kinds: bool, integers, float,
// double, string, enums (by name, or by number), glm vec2-4 and quat, std::vector, std::map (as [[k, v], …]),
// std::optional, reflected structs (an object of fields), Ref<T> ($ref or $asset), AssetRef<T>,
// std::unique_ptr<Base> ({"$type": "Kind", …fields}), std::shared_ptr/std::weak_ptr of embedded objects
// ($ref into the file's "objects" table), Bytes and EventList.
// Another module adds a kind by specialising Codec<T> with
//   static void read(const Json&, T&, ReadContext&);  static void write(const T&, Json& out, WriteContext&);
// (a write that returns the Json works too, in files that include the JSON library).
// Field templates touch JSON only through the small non-template calls in detail (Codec.cpp), so a header
// that describes fields does not bring in the JSON library; a file that works on Json values itself
// includes "engine/data/Json.h".
#include "engine/data/Context.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/Values.h"
#include "engine/object/Object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine::data {

// No codec: the primary template is marked so that a specialisation (which has no `none`) is found.
template <class T> struct Codec {
    static constexpr bool none = true;
};

template <class T> class Describe;

template <class T>
concept Described = requires(Describe<T>& d) { T::describe(d); };

template <class T>
concept CustomCodec = !requires { Codec<T>::none; };

// A custom codec may write into a given value (static void write(const T&, Json& out, WriteContext&));
// one that returns the value instead is used where the JSON library is included.
template <class T>
concept CustomCodecWritesInto = requires(const T& cv, Json& out, WriteContext& w) { Codec<T>::write(cv, out, w); };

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

// Reading a Json value, as its own member functions would.
bool isNull(const Json& j);
bool isObject(const Json& j);
std::size_t size(const Json& j);
const Json& element(const Json& j, std::size_t i);   // j[i]
const Json& at(const Json& j, std::size_t i);        // j.at(i)
// Each element (an array), member value (an object) or the value itself (anything else), as a range-for
// over j visits them.
void forEach(const Json& j, void* state, void (*visit)(void* state, const Json& e));
// Each key and value of an object.
void forEachMember(const Json& j, void* state, void (*visit)(void* state, const std::string& key, const Json& e));
// j.get<T>() for each number kind and bool (a number reads as bool when it is not 0).
#define HH_DATA_SCALAR_TYPES(X)                                                                                 \
    X(char) X(signed char) X(unsigned char) X(short) X(unsigned short) X(int) X(unsigned) X(long)              \
    X(unsigned long) X(long long) X(unsigned long long) X(float) X(double) X(long double)
#define HH_DATA_DECLARE_SCALAR(S) void readScalar(const Json& j, S& v);
HH_DATA_SCALAR_TYPES(HH_DATA_DECLARE_SCALAR)
#undef HH_DATA_DECLARE_SCALAR
void readScalar(const Json& j, bool& v);
void readScalar(const Json& j, std::string& v);
void readGuid(const Json& j, Guid& v);
bool refId(const Json& j, std::int64_t& id);   // false when j holds no "$ref"
// The address {"$asset": …} (or j itself) names; empty, with a warning, when it is none.
std::optional<AssetAddress> assetAddress(const Json& j, ReadContext& ctx);

// Writing: `out` becomes the value (arrays grow by appending a null element to fill in).
void setNull(Json& out);
void setBool(Json& out, bool v);
void setInt(Json& out, std::int64_t v);
void setUint(Json& out, std::uint64_t v);
void setFloat(Json& out, double v);
void setString(Json& out, const std::string& v);
void setArray(Json& out);
Json& append(Json& array);
void setRefId(Json& out, std::int64_t id);       // {"$ref": id}
void setAsset(Json& out, const AssetAddress& a); // {"$asset": address}
// {"$type": name, …fields}
void writeTyped(const TypeInfo& type, const void* object, Json& out, WriteContext& ctx);
void writeFieldsInto(const TypeInfo& type, const void* object, Json& out, WriteContext& ctx);

std::int64_t enumFromJson(TypeRegistry& reg, std::type_index type, const Json& j);
void enumToJson(TypeRegistry& reg, std::type_index type, std::int64_t value, Json& out);
Object* assetTarget(const Json& j, ReadContext& ctx);   // {"$asset": …} through the context's resolver
void refJson(const Object* o, Json& out, WriteContext& ctx);
// The shared object a {"$ref": id} names, seen as `target`; empty with a warning when absent or unrelated.
std::shared_ptr<void> sharedTarget(std::int64_t id, std::type_index target, ReadContext& ctx);
// A new instance of the type named by j["$type"] (or `fallback` when j has none), seen as `target`.
// Returns the most-derived pointer (the caller owns it: type->destroy) or nullptr with a warning.
void* createAs(const Json& j, std::type_index target, const TypeInfo* fallback, const TypeInfo*& type,
               ReadContext& ctx, void*& asTarget);
void readBytes(const Json& j, Bytes& b, ReadContext& ctx);
void writeBytes(const Bytes& b, Json& out);
void readEventList(const Json& j, EventList& v, ReadContext& ctx);
void writeEventList(const EventList& v, Json& out, WriteContext& ctx);
void warnAssetOfAnotherType(const Json& j, ReadContext& ctx);
// Once every object of the file exists: the object {"$ref": id} names is handed to `assign` with `slot`;
// a missing object, or one `assign` refuses (wrong type), warns. Plain function pointers, so each field
// type of reference adds no std::function of its own.
void deferObjectRef(ReadContext& ctx, std::int64_t id, void* slot, bool (*assign)(void* slot, Object* target));
// The same for a shared embedded object, seen as `target`.
void deferSharedRef(ReadContext& ctx, std::int64_t id, std::type_index target, void* slot,
                    void (*assign)(void* slot, const std::shared_ptr<void>& object));
} // namespace detail

template <class T> void readValue(const Json& j, T& v, ReadContext& ctx);
template <class T> void writeValueInto(const T& v, Json& out, WriteContext& ctx);
// The value as a Json (where the JSON library is included; J only defers the need for it).
template <class T, class J = Json> J writeValue(const T& v, WriteContext& ctx) {
    J out;
    writeValueInto(v, out, ctx);
    return out;
}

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
    } else if constexpr (std::is_enum_v<T>) {
        v = static_cast<T>(enumFromJson(ctx.registry(), typeid(T), j));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        readScalar(j, v);
    } else if constexpr (std::is_same_v<T, Guid>) {
        readGuid(j, v);
    } else if constexpr (IsGlmVec<T>::value) {
        for (int i = 0; i < T::length(); ++i) readScalar(at(j, i), v[i]);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        float x, y, z, w;
        readScalar(at(j, 3), w);
        readScalar(at(j, 0), x);
        readScalar(at(j, 1), y);
        readScalar(at(j, 2), z);
        v = glm::quat(w, x, y, z);
    } else if constexpr (IsVector<T>::value) {
        T out;
        const std::size_t n = size(j);
        out.resize(n);
        for (std::size_t i = 0; i < n; ++i) readValue(element(j, i), out[i], ctx);
        v = std::move(out);
    } else if constexpr (IsMap<T>::value) {
        struct State {
            T out;
            ReadContext& ctx;
        } st{T{}, ctx};
        if (isObject(j)) {
            if constexpr (std::is_same_v<typename T::key_type, std::string>)
                forEachMember(j, &st, [](void* p, const std::string& k, const Json& e) {
                    auto& s = *static_cast<State*>(p);
                    readValue(e, s.out[k], s.ctx);
                });
        } else {
            forEach(j, &st, [](void* p, const Json& pair) {
                auto& s = *static_cast<State*>(p);
                typename T::key_type k{};
                readValue(at(pair, 0), k, s.ctx);
                readValue(at(pair, 1), s.out[k], s.ctx);
            });
        }
        v = std::move(st.out);
    } else if constexpr (IsOptional<T>::value) {
        if (isNull(j)) v.reset();
        else readValue(j, v.emplace(), ctx);
    } else if constexpr (IsRef<T>::value) {
        using U = std::remove_pointer_t<decltype(v.get())>;
        v = nullptr;
        if (isNull(j)) return;
        std::int64_t id = 0;
        if (refId(j, id)) {
            auto assign = [](void* slot, Object* target) {
                U* t = dynamic_cast<U*>(target);
                if (t) *static_cast<T*>(slot) = t;
                return t != nullptr;
            };
            detail::deferObjectRef(ctx, id, &v, assign);
        } else {
            Object* o = assetTarget(j, ctx);
            if (o) {
                U* t = dynamic_cast<U*>(o);
                if (!t) warnAssetOfAnotherType(j, ctx);
                v = t;
            }
        }
    } else if constexpr (std::is_same_v<T, AssetAddress>) {
        // The address alone, for a holder that resolves it when first asked.
        v = {};
        if (isNull(j)) return;
        if (auto a = assetAddress(j, ctx)) v = *a;
    } else if constexpr (IsAssetRef<T>::value) {
        using U = std::remove_pointer_t<decltype(v.asset.get())>;
        v = {};
        if (isNull(j)) return;
        auto a = assetAddress(j, ctx);
        if (!a) return;
        v.address = *a;
        if (ctx.assets) v.asset = dynamic_cast<U*>(ctx.assets->resolve(*a));
    } else if constexpr (IsUnique<T>::value) {
        using U = typename T::element_type;
        v.reset();
        if (isNull(j)) return;
        const TypeInfo* type = nullptr;
        void* asU = nullptr;
        void* raw = createAs(j, typeid(U), fallbackType<U>(ctx.registry()), type, ctx, asU);
        if (!raw) return;
        v.reset(static_cast<U*>(asU));
        ctx.readFields(*type, raw, j);
    } else if constexpr (IsShared<T>::value || IsWeak<T>::value) {
        using U = typename T::element_type;
        v.reset();
        if (isNull(j)) return;
        std::int64_t id = 0;
        if (refId(j, id)) {
            auto assign = [](void* slot, const std::shared_ptr<void>& p) {
                *static_cast<T*>(slot) = std::shared_ptr<U>(p, static_cast<U*>(p.get()));
            };
            detail::deferSharedRef(ctx, id, typeid(U), &v, assign);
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
        readEventList(j, v, ctx);
    } else if constexpr (Described<T>) {
        ctx.readFields(ctx.registry().template ensure<T>(), &v, j);
    } else {
        static_assert(sizeof(T) == 0, "no codec for this field type: specialise engine::data::Codec<T>");
    }
}

template <class T> void writeValueInto(const T& v, Json& out, WriteContext& ctx) {
    using namespace detail;
    if constexpr (CustomCodec<T>) {
        if constexpr (CustomCodecWritesInto<T>) Codec<T>::write(v, out, ctx);
        else out = Codec<T>::write(v, ctx);
    } else if constexpr (std::is_enum_v<T>) {
        enumToJson(ctx.registry(), typeid(T), static_cast<std::int64_t>(v), out);
    } else if constexpr (std::is_same_v<T, bool>) {
        setBool(out, v);
    } else if constexpr (std::is_floating_point_v<T>) {
        setFloat(out, static_cast<double>(v));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        setInt(out, static_cast<std::int64_t>(v));
    } else if constexpr (std::is_integral_v<T>) {
        setUint(out, static_cast<std::uint64_t>(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
        setString(out, v);
    } else if constexpr (std::is_same_v<T, Guid>) {
        setString(out, v.toString());
    } else if constexpr (IsGlmVec<T>::value) {
        setArray(out);
        for (int i = 0; i < T::length(); ++i) writeValueInto(v[i], append(out), ctx);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        setArray(out);
        setFloat(append(out), v.x);
        setFloat(append(out), v.y);
        setFloat(append(out), v.z);
        setFloat(append(out), v.w);
    } else if constexpr (IsVector<T>::value) {
        setArray(out);
        for (const auto& e : v) writeValueInto(static_cast<const typename T::value_type&>(e), append(out), ctx);
    } else if constexpr (IsMap<T>::value) {
        setArray(out);
        for (const auto& [k, e] : v) {
            Json& pair = append(out);
            setArray(pair);
            writeValueInto(k, append(pair), ctx);
            writeValueInto(e, append(pair), ctx);
        }
    } else if constexpr (IsOptional<T>::value) {
        if (v) writeValueInto(*v, out, ctx);
        else setNull(out);
    } else if constexpr (IsRef<T>::value) {
        refJson(v.get(), out, ctx);
    } else if constexpr (std::is_same_v<T, AssetAddress>) {
        if (v.address.empty() && !v.guid) setNull(out);
        else setAsset(out, v);
    } else if constexpr (IsAssetRef<T>::value) {
        if (v.empty()) setNull(out);
        else setAsset(out, v.address);
    } else if constexpr (IsUnique<T>::value) {
        if (!v) return setNull(out);
        const TypeInfo* type = dynamicType(*v, ctx.registry());
        if (!type) {
            ctx.warn("polymorphic value of an unregistered type");
            return setNull(out);
        }
        writeTyped(*type, mostDerived(v.get()), out, ctx);
    } else if constexpr (IsShared<T>::value || IsWeak<T>::value) {
        std::shared_ptr<typename T::element_type> p;
        if constexpr (IsWeak<T>::value) p = v.lock();
        else p = v;
        if (!p) return setNull(out);
        const TypeInfo* type = dynamicType(*p, ctx.registry());
        if (!type) {
            ctx.warn("shared value of an unregistered type");
            return setNull(out);
        }
        setRefId(out, ctx.share(mostDerived(p.get()), *type));
    } else if constexpr (std::is_same_v<T, Bytes>) {
        writeBytes(v, out);
    } else if constexpr (std::is_same_v<T, EventList>) {
        writeEventList(v, out, ctx);
    } else if constexpr (Described<T>) {
        writeFieldsInto(ctx.registry().template ensure<T>(), &v, out, ctx);
    } else {
        static_assert(sizeof(T) == 0, "no codec for this field type: specialise engine::data::Codec<T>");
    }
}

// The codec of one field type, as Describe hands it to a field.
template <class F> void readField(void* field, const Json& j, ReadContext& ctx) {
    readValue(j, *static_cast<F*>(field), ctx);
}
template <class F> void writeField(const void* field, Json& out, WriteContext& ctx) {
    writeValueInto(*static_cast<const F*>(field), out, ctx);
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
