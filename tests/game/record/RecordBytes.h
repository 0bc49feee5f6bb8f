#pragma once
// Record bytes as the format tests write them: hex text, joined parts, one value encoded and decoded.
#include "game/record/RecordFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace recordtest {

using namespace Nerith::Framework::RecordHelper;
using Bytes = std::vector<std::uint8_t>;

inline Bytes hex(std::string_view s) {
    Bytes out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(s.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return out;
}
inline Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
template <class T> Bytes encode(const T& v) {
    Bytes out;
    RecordWriter w(out);
    WriteMember(w, v);
    return out;
}
template <class T> T decode(const Bytes& b) {
    RecordReader r(b);
    T v{};
    ReadMember(r, v);
    EXPECT_EQ(r.remaining(), 0u) << "reader left bytes unread";
    return v;
}
// Writes the expected bytes and reads them back to the same value.
template <class T> void expectBytes(const T& v, const Bytes& want) {
    EXPECT_EQ(encode(v), want);
    EXPECT_TRUE(decode<T>(want) == v);
}

} // namespace recordtest
