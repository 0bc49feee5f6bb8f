#pragma once
// Any record as readable JSON, members by name in file order; for support tools and debugging.
#include "game/record/RecordFormat.h"

#include <nlohmann/json.hpp>

namespace Nerith::Framework::RecordHelper {

template <class T> nlohmann::ordered_json ToJson(const T& v);

namespace detail {

template <class K> std::string jsonKey(const K& k) {
    if constexpr (std::is_enum_v<K>) return EnumText(k);
    else if constexpr (std::is_same_v<K, bool>) return k ? "true" : "false";
    else if constexpr (std::is_arithmetic_v<K>) return std::to_string(k);
    else if constexpr (std::is_same_v<K, RecordString>) return k ? *k : "null";
    else return ToJson(k).dump();
}

} // namespace detail

template <class T> nlohmann::ordered_json ToJson(const T& v) {
    using namespace detail;
    using J = nlohmann::ordered_json;
    if constexpr (std::is_enum_v<T>) {
        auto n = EnumName(v);
        return n.empty() ? J(static_cast<std::int32_t>(v)) : J(std::string(n));
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        return J(static_cast<int>(v));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return J(v);
    } else if constexpr (Record<T>) {
        J o = J::object();
        std::apply([&](const auto&... m) { ((o[std::string(m.name)] = ToJson(v.*(m.ptr))), ...); },
                   RecordTraits<T>::members());
        return o;
    } else if constexpr (IsOptional<T>::value) {
        using I = typename IsOptional<T>::inner;
        if (!v) return J(nullptr);
        if constexpr (std::is_same_v<I, std::string>) {
            return J(*v);
        } else if constexpr (Record<I>) {
            return ToJson(*v);
        } else if constexpr (IsMap<I>::value) {
            J o = J::object();
            for (const auto& [k, val] : *v) o[jsonKey(k)] = ToJson(val);
            return o;
        } else {
            J a = J::array();
            for (const auto& e : *v) a.push_back(ToJson(e));
            return a;
        }
    } else {
        static_assert(sizeof(T) == 0, "type outside the record vocabulary");
    }
}

} // namespace Nerith::Framework::RecordHelper
