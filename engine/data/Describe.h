/*
 * Turns member pointers into records that can be used without knowing the class: the pointer is
 * kept as raw bytes beside a function instantiated for its exact type, which copies the bytes back
 * and applies them. add() and ensure() hand fillInfo to the registry; it sets the lifetime
 * functions, conversions and hooks, then lets T::describe append fields and methods through a
 * Describe. A base with its own description is pulled in through ensure(), so it need not be
 * registered beforehand.
 */
#pragma once
// Describe<T>: what a class's static describe function fills in.
//   struct AudioConfig : SettingsAsset { float mainBgmVolume = 1;
//     static void describe(Describe<AudioConfig>& d) {
//       d.base<SettingsAsset>().field("MainBGMVolume", &AudioConfig::mainBgmVolume); } };
//   TypeRegistry::instance().add<AudioConfig>("AudioConfig");
// Each call makes only small functions (a member access, an upcast, one codec per field type) and hands
// them to the non-template builders in Describe.cpp, so describing a class costs little to compile.
#include "engine/data/Codec.h"
#include "engine/data/TypeRegistry.h"
#include "engine/object/Object.h"

#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>

namespace engine::data {

namespace detail {
// The step through D* matters: under multiple inheritance the B part can lie at another offset,
// which a direct cast from void* to B* would not account for.
template <class D, class B> void* upcast(void* p) { return static_cast<B*>(static_cast<D*>(p)); }

// C and F must be the types the bytes were stored with, and object must already point at the C
// part; field() adds an upcast for members declared in a base.
template <class C, class F> void* memberAt(const MemberBytes& member, void* object) {
    F C::*m;
    std::memcpy(&m, member.bytes, sizeof m);
    return &(static_cast<C*>(object)->*m);
}

template <class T, class Fn> void invokeMethod(const MemberBytes& fn, void* object, const Json& arg, ReadContext& ctx);
template <class T, class R, class C, class... A>
void invokeMethodOf(R (C::*fn)(A...), void* object, const Json& arg, ReadContext& ctx) {
    T* self = static_cast<T*>(object);
    if constexpr (sizeof...(A) == 0) {
        (void)arg;
        (void)ctx;
        (self->*fn)();
    } else {
        // The parameter type loses its const and reference, so a method taking const std::string&
        // gets a local std::string. A null arg leaves the value-initialized one, for example 0 for
        // an int. The value lives only for the call, so the method must not keep a reference to
        // it.
        std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>> value{};
        if (!isNull(arg)) readValue(arg, value, ctx);
        (self->*fn)(value);
    }
}
template <class T, class Fn> void invokeMethod(const MemberBytes& fn, void* object, const Json& arg, ReadContext& ctx) {
    Fn f;
    std::memcpy(&f, fn.bytes, sizeof f);
    invokeMethodOf<T>(f, object, arg, ctx);
}

// The non-template halves (Describe.cpp).
void takeOverBase(TypeRegistry& registry, TypeInfo& info, std::type_index base, Upcast up, const TypeInfo* described);
void addField(TypeInfo& info, FieldInfo field);
FieldInfo& lastField(TypeInfo& info);
} // namespace detail

template <class T> class Describe {
public:
    Describe(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    TypeRegistry& registry() { return registry_; }

    // Takes over B's fields and methods (when B is described) and lets T be read where a B is wanted.
    template <class B> Describe& base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        const TypeInfo* b = nullptr;
        // A described base without an entry gets one here. For other bases b stays null, and
        // takeOverBase looks for an existing entry instead.
        if constexpr (Described<B>) b = &registry_.template ensure<B>();
        detail::takeOverBase(registry_, info_, std::type_index(typeid(B)), &detail::upcast<T, B>, b);
        return *this;
    }

    template <class F, class C> Describe& field(std::string dataName, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the described class or a base");
        // The size of a member pointer depends on the compiler and the class, so the fit into the
        // fixed byte buffer is checked at compile time.
        static_assert(sizeof member <= sizeof(MemberBytes::bytes));
        FieldInfo f;
        f.name = std::move(dataName);
        f.type = std::type_index(typeid(F));
        f.codec = &fieldCodec<F>;
        std::memcpy(f.member.bytes, &member, sizeof member);
        f.access = &detail::memberAt<C, F>;
        // Naming an inherited member through T still gives a pointer whose class is the declaring
        // base, so C can differ from T and the object address must be converted first.
        if constexpr (!std::is_same_v<C, T>) f.ups.push_back(&detail::upcast<T, C>);
        detail::addField(info_, std::move(f));
        return *this;
    }

    // Options of the field described last.
    Describe& animatable() {
        detail::lastField(info_).animatable = true;
        return *this;
    }
    Describe& serializeOnly() {
        detail::lastField(info_).serializeOnly = true;
        return *this;
    }

    // A method wired events may call, with no argument or one read from the event's "arg".
    template <class R, class C, class... A> Describe& method(std::string name, R (C::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "wired methods take at most one argument");
        static_assert(sizeof fn <= sizeof(MemberBytes::bytes));
        MethodInfo m;
        m.name = std::move(name);
        std::memcpy(m.fn.bytes, &fn, sizeof fn);
        // Instantiated with T, not C: the call casts the object to T* and the member call converts
        // to C, so no upcast is recorded here as it is in field().
        m.invoke = &detail::invokeMethod<T, R (C::*)(A...)>;
        info_.methods.push_back(std::move(m));
        return *this;
    }

private:
    TypeRegistry& registry_;
    TypeInfo& info_;
};

namespace detail {
template <class T> void fillInfo(TypeRegistry& registry, TypeInfo& info) {
    info.isObject = std::is_base_of_v<Object, T>;
    // Otherwise create stays unset, which ReadContext::create tests before making an instance.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.create = [] { return static_cast<void*>(new T()); };
    }
    info.destroy = [](void* p) { delete static_cast<T*>(p); };
    if constexpr (std::is_base_of_v<Object, T>) {
        info.asObject = [](void* p) -> Object* { return static_cast<Object*>(static_cast<T*>(p)); };
        // dynamic_cast gives null when the Object is not a T, so callers can use this as a type
        // test.
        info.fromObject = [](Object* o) -> void* { return static_cast<void*>(dynamic_cast<T*>(o)); };
    }
    // The hooks are found by whether the call compiles, so an inherited one counts, while one that
    // is not accessible from here is left out without an error.
    if constexpr (requires(T& t) { t.onAfterLoad(); })
        info.afterLoad = [](void* p) { static_cast<T*>(p)->onAfterLoad(); };
    if constexpr (requires(T& t) { t.onBeforeSave(); })
        info.beforeSave = [](void* p) { static_cast<T*>(p)->onBeforeSave(); };
    if constexpr (Described<T>) {
        Describe<T> d(registry, info);
        T::describe(d);
    }
}
} // namespace detail

template <class T> const TypeInfo& TypeRegistry::add(std::string name) {
    return insert(std::type_index(typeid(T)), std::move(name), &detail::fillInfo<T>);
}

template <class T> const TypeInfo& TypeRegistry::ensure() {
    // Looking first keeps the name of a type that add() already registered. A type first met here
    // gets an empty name, and writeEmbedded warns when such a type is shared.
    if (auto* t = find(std::type_index(typeid(T)))) return *t;
    return insert(std::type_index(typeid(T)), {}, &detail::fillInfo<T>);
}

template <class E> void TypeRegistry::addEnum(std::vector<std::pair<std::string, E>> constants) {
    std::vector<std::pair<std::string, std::int64_t>> table;
    table.reserve(constants.size());
    // Constants are stored as 64-bit integers whatever the enum's underlying type, in the order
    // given.
    for (auto& [n, v] : constants) table.emplace_back(std::move(n), static_cast<std::int64_t>(v));
    addEnumTable(std::type_index(typeid(E)), std::move(table));
}

} // namespace engine::data
