#pragma once
// The generic JSON form of records, members by name in file order. Only the generated sources that compile
// each record's form once include this; everyone else includes game/record/RecordJson.h.
#include "game/record/RecordFormat.h"

#include <nlohmann/json.hpp>

namespace Nerith::Framework::RecordHelper {

template <class T> nlohmann::ordered_json ToJson(const T& v);

namespace detail {

// Out of line, so each record's JSON form compiles to calls instead of inlined container code.
nlohmann::ordered_json jsonObject();
nlohmann::ordered_json jsonArray();
void jsonSet(nlohmann::ordered_json& object, std::string key, nlohmann::ordered_json&& value);
void jsonPush(nlohmann::ordered_json& array, nlohmann::ordered_json&& value);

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
        J o = jsonObject();
        std::apply([&](const auto&... m) { (jsonSet(o, std::string(m.name), ToJson(v.*(m.ptr))), ...); },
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
            J o = jsonObject();
            for (const auto& [k, val] : *v) jsonSet(o, jsonKey(k), ToJson(val));
            return o;
        } else {
            J a = jsonArray();
            for (const auto& e : *v) jsonPush(a, ToJson(e));
            return a;
        }
    } else {
        static_assert(sizeof(T) == 0, "type outside the record vocabulary");
    }
}

} // namespace Nerith::Framework::RecordHelper

