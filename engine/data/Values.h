#pragma once
// Value kinds that content fields hold besides plain numbers, text and containers.
#include "engine/data/Context.h"
#include "engine/object/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::data {

// One JSON value held by pointer, so a header whose class carries one need not see the JSON library.
// Unset reads as null.
class JsonValue {
public:
    JsonValue() noexcept;
    JsonValue(std::nullptr_t) noexcept : JsonValue() {}   // NOLINT: null
    JsonValue(const Json& value);   // NOLINT: stands for the value it holds
    JsonValue(Json&& value);        // NOLINT
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

    const Json& get() const;
    operator const Json&() const { return get(); }   // NOLINT
    bool is_null() const;

private:
    std::unique_ptr<Json> value_;
};

// Raw bytes: {"$file": "name.bin"} beside the content file, or base64 text.
struct Bytes {
    std::vector<std::uint8_t> data;
    friend bool operator==(const Bytes&, const Bytes&) = default;
};

std::string base64Encode(const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

// A reference to another file's object by address, kept as written and resolved when the data is read
// (when a resolver knows the file) or later by whoever holds the address.
template <class T> struct AssetRef {
    AssetAddress address;
    Ref<T> asset;   // resolved at load, when possible
    bool empty() const { return address.address.empty() && !address.guid; }
};

// Wired calls of a UI event: each entry names a target object of the same file, a registered method and an
// optional argument. invoke() calls them in order; a dead target or an unknown method is skipped with a warning.
class EventList {
public:
    struct Call {
        Ref<Object> target;
        std::string method;
        JsonValue arg;   // null: the method takes no argument
    };
    std::vector<Call> calls;

    void invoke() const;
    bool empty() const { return calls.empty(); }
};

} // namespace engine::data
