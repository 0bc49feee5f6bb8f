#pragma once
#include <cstdint>
#include <string>

namespace cfg {

// Picks a row's constructor that reads its fields from a table file.
struct ReadFromBytes {};

// Base of every configuration row class except the small value rows.
class ConfigRowBase {
public:
    virtual ~ConfigRowBase() = default;
    // "{ label:value,label:value,}"; reference companions are left out.
    virtual std::string ToString() const = 0;
    // Hash of the class's full configuration name ("Hearthold.GameCurrency").
    virtual std::int32_t GetTypeId() const = 0;
};

// The type-id hash: h = h * 31 + code unit, wrapping at 32 bits, read as signed. Names are ASCII.
constexpr std::int32_t TypeIdOf(const char *name) {
    std::uint32_t h = 0;
    for (const char *p = name; *p; ++p)
        h = h * 31u + static_cast<unsigned char>(*p);
    return static_cast<std::int32_t>(h);
}

} // namespace cfg
