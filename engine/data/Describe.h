#pragma once
// Describe<T>: what a class's static describe function fills in.
//   struct AudioConfig : SettingsAsset { float mainBgmVolume = 1;
//     static void describe(Describe<AudioConfig>& d) {
//       d.base<SettingsAsset>().field("MainBGMVolume", &AudioConfig::mainBgmVolume); } };
//   TypeRegistry::instance().add<AudioConfig>("AudioConfig");
#include "engine/data/Codec.h"
#include "engine/data/TypeRegistry.h"
#include "engine/object/Object.h"

#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>

namespace engine::data {

template <class T> class Describe {
public:
    Describe(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    TypeRegistry& registry() { return registry_; }

    // Takes over B's fields and methods (when B is described) and lets T be read where a B is wanted.
    template <class B> Describe& base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        auto up = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        info_.bases.push_back({std::type_index(typeid(B)), up});
        const TypeInfo* b = nullptr;
        if constexpr (Described<B>) b = &registry_.template ensure<B>();
        else b = registry_.find(std::type_index(typeid(B)));
        if (b) {
            for (const auto& f : b->fields) {
                FieldInfo copy = f;
                copy.address = [inner = f.address, up](void* p) { return inner(up(p)); };
                info_.fields.push_back(std::move(copy));
            }
            for (const auto& m : b->methods)
                info_.methods.push_back({m.name, [inner = m.call, up](void* p, const Json& a, ReadContext& c) {
                                             inner(up(p), a, c);
                                         }});
        }
        return *this;
    }

    template <class F, class C> Describe& field(std::string dataName, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the described class or a base");
        FieldInfo f;
        f.name = std::move(dataName);
        f.type = std::type_index(typeid(F));
        f.address = [member](void* p) -> void* { return &(static_cast<C*>(static_cast<T*>(p))->*member); };
        f.read = [](void* field, const Json& j, ReadContext& ctx) { readValue(j, *static_cast<F*>(field), ctx); };
        f.write = [](const void* field, Json& out, WriteContext& ctx) {
            out = writeValue(*static_cast<const F*>(field), ctx);
        };
        for (auto& existing : info_.fields)
            if (existing.name == f.name)
                throw std::logic_error("field '" + f.name + "' described twice in " + info_.name);
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Options of the field described last.
    Describe& animatable() {
        last().animatable = true;
        return *this;
    }
    Describe& serializeOnly() {
        last().serializeOnly = true;
        return *this;
    }

    // A method wired events may call, with no argument or one read from the event's "arg".
    template <class R, class C, class... A> Describe& method(std::string name, R (C::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "wired methods take at most one argument");
        MethodInfo m;
        m.name = std::move(name);
        m.call = [fn](void* p, const Json& arg, ReadContext& ctx) {
            T* self = static_cast<T*>(p);
            if constexpr (sizeof...(A) == 0) {
                (void)arg;
                (void)ctx;
                (self->*fn)();
            } else {
                std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>> value{};
                if (!arg.is_null()) readValue(arg, value, ctx);
                (self->*fn)(value);
            }
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

private:
    FieldInfo& last() {
        if (info_.fields.empty()) throw std::logic_error("a field option before any field in " + info_.name);
        return info_.fields.back();
    }
    TypeRegistry& registry_;
    TypeInfo& info_;
};

namespace detail {
template <class T> void fillInfo(TypeRegistry& registry, TypeInfo& info) {
    info.isObject = std::is_base_of_v<Object, T>;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.create = [] { return static_cast<void*>(new T()); };
    }
    info.destroy = [](void* p) { delete static_cast<T*>(p); };
    if constexpr (std::is_base_of_v<Object, T>) {
        info.asObject = [](void* p) -> Object* { return static_cast<Object*>(static_cast<T*>(p)); };
        info.fromObject = [](Object* o) -> void* { return static_cast<void*>(dynamic_cast<T*>(o)); };
    }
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
    return insert(std::type_index(typeid(T)), std::move(name), [this](TypeInfo& info) { detail::fillInfo<T>(*this, info); });
}

template <class T> const TypeInfo& TypeRegistry::ensure() {
    if (auto* t = find(std::type_index(typeid(T)))) return *t;
    return insert(std::type_index(typeid(T)), {}, [this](TypeInfo& info) { detail::fillInfo<T>(*this, info); });
}

template <class E> void TypeRegistry::addEnum(std::vector<std::pair<std::string, E>> constants) {
    std::vector<std::pair<std::string, std::int64_t>> table;
    table.reserve(constants.size());
    for (auto& [n, v] : constants) table.emplace_back(std::move(n), static_cast<std::int64_t>(v));
    std::lock_guard lock(mutex_);
    enums_[std::type_index(typeid(E))] = std::move(table);
}

} // namespace engine::data
