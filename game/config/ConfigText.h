/*
 * AppendText picks one branch by the value's type at compile time and calls itself for the
 * contents of optionals, lists and maps, so containers can nest. All output is appended to the
 * caller's string. A type that matches no other branch needs a ToString method, or the call does
 * not compile.
 */
#pragma once
// Pieces of the rows' generated text form: numbers in decimal, enums by constant name, lists as "[a,b]",
// maps as "{k:v,}", nested rows by their own text form, absent values as nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/config/bytes/List.h"
#include "game/config/bytes/OrderedMap.h"
#include "game/config/bytes/Text.h"

namespace cfg {

void AppendNumber(std::string &s, std::int64_t v);
void AppendNumber(std::string &s, double v);
// Without its own overload a float would be widened to double, and 0.1f would print as
// 0.10000000149011612.
void AppendNumber(std::string &s, float v);

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
template <class T> struct IsVector<List<T>> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
// Matches maps with the default comparator only; a map with another one would fall through to
// ToString.
template <class K, class V> struct IsMap<std::map<K, V>> : std::true_type {};
template <class K, class V> struct IsMap<OrderedMap<K, V>> : std::true_type {};

template <class T> void AppendText(std::string &s, const T &v) {
    // Has to come before the integral test, which bool also passes; otherwise true would print as
    // 1.
    if constexpr (std::is_same_v<T, bool>) {
        s += v ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        if (const char *name = EnumName(v))
            s += name; // found next to the enum
        else
            AppendNumber(s, static_cast<std::int64_t>(v));
    } else if constexpr (std::is_integral_v<T>) {
        // The cast selects the 64-bit overload; a plain int would be ambiguous among the three.
        AppendNumber(s, static_cast<std::int64_t>(v));
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendNumber(s, v);
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Text>) {
        s += v;
    } else if constexpr (IsOptional<T>::value) {
        if (v)
            AppendText(s, *v);
    } else if constexpr (IsSharedPtr<T>::value) {
        // A null row adds nothing but its comma stays, so a list with a null in the middle reads
        // "[a,,b]".
        if (v)
            s += v->ToString();
    } else if constexpr (IsVector<T>::value) {
        s += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i)
                s += ',';
            AppendText(s, v[i]);
        }
        s += ']';
    } else if constexpr (IsMap<T>::value) {
        s += '{';
        for (const auto &kv : v) {
            AppendText(s, kv.first);
            s += ':';
            AppendText(s, kv.second);
            s += ',';
        }
        s += '}';
    } else {
        s += v.ToString();
    }
}

template <class K> std::string KeyText(const K &key) {
    std::string s;
    AppendText(s, key);
    return s;
}

} // namespace cfg
