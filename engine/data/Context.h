#pragma once
// The state of reading or writing one content file: the objects the file names by id, references waiting
// for every object to exist, the objects whose onAfterLoad runs at the end, and the resolver of references
// to other files' objects.
#include "engine/core/Guid.h"
#include "engine/data/TypeRegistry.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine::data {

// Another file's object: {"$asset": "address"} or {"$asset": {"guid": "…", "local": 12}}.
struct AssetAddress {
    std::string address;          // empty when given by GUID
    std::optional<Guid> guid;
    std::int64_t local = 0;       // 0: the file's main object

    Json toJson() const;
    static std::optional<AssetAddress> fromJson(const Json& j);
    std::string text() const;     // for messages
};

// Supplied by whoever knows the other files (the bundles); absent, $asset references read as null.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    virtual Object* resolve(const AssetAddress& address) = 0;
    virtual std::optional<AssetAddress> addressOf(const Object&) { return std::nullopt; }
};

class ReadContext {
public:
    explicit ReadContext(TypeRegistry& registry = TypeRegistry::instance()) : registry_(registry) {}
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

    TypeRegistry& registry() const { return registry_; }
    std::string source;                 // the file, for messages
    std::filesystem::path directory;    // where {"$file": …} bytes are read from
    AssetResolver* assets = nullptr;

    struct Entry {
        void* ptr = nullptr;
        const TypeInfo* type = nullptr;
        std::shared_ptr<void> owner;    // set for embedded objects this context made
    };
    // An object the file names by id (a scene's objects and components, a settings asset's main object).
    void addObject(std::int64_t id, void* ptr, const TypeInfo& type, std::shared_ptr<void> owner = {});
    const Entry* object(std::int64_t id) const;

    // Creates every entry of an "objects" table ([{"id", "type", "fields"}]) first, then fills them, so
    // entries may refer to each other in any order.
    void readEmbedded(const Json& objects);
    // Fills `object` (of `type`) from a JSON object of field values; absent fields keep their values.
    void readFields(const TypeInfo& type, void* object, const Json& fields);
    // Creates an instance of a type named in the data ({"$type": …} or an "objects" entry); nullptr, with
    // a warning, when the name is unknown or the type abstract.
    std::shared_ptr<void> create(std::string_view typeName, const TypeInfo*& type);

    // Work that needs every object of the file: references.
    void defer(std::function<void()> fixup) { fixups_.push_back(std::move(fixup)); }
    // Resolves references, then calls onAfterLoad of every object read, in reading order. Once.
    void finish();

    void warn(const std::string& text) const;
    // Objects made for the "objects" table, for the file's main object to keep alive.
    std::vector<std::shared_ptr<void>> takeEmbedded();

private:
    TypeRegistry& registry_;
    std::unordered_map<std::int64_t, Entry> objects_;
    std::vector<std::int64_t> embeddedOrder_;
    std::vector<std::function<void()>> fixups_;
    std::vector<std::pair<const TypeInfo*, void*>> loaded_;
    bool finished_ = false;
};

class WriteContext {
public:
    explicit WriteContext(TypeRegistry& registry = TypeRegistry::instance()) : registry_(registry) {}
    WriteContext(const WriteContext&) = delete;
    WriteContext& operator=(const WriteContext&) = delete;

    TypeRegistry& registry() const { return registry_; }
    AssetResolver* assets = nullptr;

    // Objects of this file that references write as {"$ref": id}. `ptr` is the object's most-derived
    // address (for Objects, the Object* itself).
    void addObject(const void* ptr, std::int64_t id);
    std::optional<std::int64_t> idOf(const void* ptr) const;
    // A shared embedded object: gets an id on first sight and is written into the "objects" table.
    std::int64_t share(const void* ptr, const TypeInfo& type);

    // Calls onBeforeSave, then writes every field in declaration order.
    Json writeFields(const TypeInfo& type, const void* object);
    // The "objects" table of every shared object met so far (writing them may meet more); empty array if none.
    Json writeEmbedded();

    void warn(const std::string& text) const;

private:
    TypeRegistry& registry_;
    std::unordered_map<const void*, std::int64_t> ids_;
    std::vector<std::tuple<const void*, const TypeInfo*, std::int64_t>> shared_;
    std::int64_t nextId_ = 1;
};

} // namespace engine::data
