#pragma once
// Reflection of content classes: each class describes its fields once (a static describe function) and is
// registered by name, so scenes, templates and settings assets can be data files. The registry is
// process-wide: it holds facts about types, not engine state, and registering a type again is a no-op.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {
class Object;
}

namespace engine::data {

// Content JSON keeps the order of object keys, so files are written with fields in declaration order.
using Json = nlohmann::ordered_json;

class ReadContext;
class WriteContext;

// A class's description is plain data and plain function pointers: describing a class makes a few small
// functions per field type, not a std::function per field, so a file registering many classes stays cheap.

// A member pointer (data or function) kept as bytes, for the one function that knows its type.
struct MemberBytes {
    alignas(void*) unsigned char bytes[2 * sizeof(void*)]{};
};

// From a pointer to a derived class to the same object seen as one of its bases.
using Upcast = void* (*)(void*);

// How one field type is read and written: one per type, shared by every field of that type.
struct FieldCodec {
    void (*read)(void* field, const Json&, ReadContext&);
    void (*write)(const void* field, Json& out, WriteContext&);
};

struct FieldInfo {
    std::string name;               // the data name, kept when the member is renamed
    std::type_index type = typeid(void);
    const FieldCodec* codec = nullptr;
    MemberBytes member;
    void* (*access)(const MemberBytes& member, void* object) = nullptr;   // object: of the class that declares it
    std::vector<Upcast> ups;        // for a field taken over from a base: from the describing type to that base
    bool animatable = false;
    bool serializeOnly = false;

    // object: a pointer to the described type
    void* address(void* object) const {
        for (Upcast up : ups) object = up(object);
        return access(member, object);
    }
    void read(void* field, const Json& j, ReadContext& ctx) const { codec->read(field, j, ctx); }
    void write(const void* field, Json& out, WriteContext& ctx) const { codec->write(field, out, ctx); }

    template <class F> F* get(void* object) const {
        return type == std::type_index(typeid(F)) ? static_cast<F*>(address(object)) : nullptr;
    }
};

// A method that wired events can call: no argument, or one argument read from the event's "arg".
struct MethodInfo {
    std::string name;
    MemberBytes fn;
    void (*invoke)(const MemberBytes& fn, void* object, const Json& arg, ReadContext&) = nullptr;
    std::vector<Upcast> ups;        // as for fields

    void call(void* object, const Json& arg, ReadContext& ctx) const {
        for (Upcast up : ups) object = up(object);
        invoke(fn, object, arg, ctx);
    }
};

struct BaseInfo {
    std::type_index type;
    Upcast upcast;
};

struct TypeInfo {
    std::string name;               // empty for value structs that are never named in data
    std::type_index type = typeid(void);
    bool isObject = false;          // derives from engine::Object
    void* (*create)() = nullptr;    // new instance with its constructor's defaults; nullptr when abstract
    void (*destroy)(void*) = nullptr;
    std::vector<BaseInfo> bases;    // direct bases, in the order described
    std::vector<FieldInfo> fields;  // bases' fields first, then own, in declaration order
    std::vector<MethodInfo> methods;
    void (*afterLoad)(void*) = nullptr;
    void (*beforeSave)(void*) = nullptr;
    // For Object types: upcast of a created instance, so a loader can take ownership as an Object.
    Object* (*asObject)(void*) = nullptr;
    void* (*fromObject)(Object*) = nullptr;   // the reverse, nullptr when the object is not of this type

    const FieldInfo* field(std::string_view dataName) const;
    const MethodInfo* method(std::string_view name) const;
    // `object` (of this type) seen as `target`, walking the bases; nullptr when `target` is no base.
    void* upcastTo(std::type_index target, void* object) const;
    bool derivesFrom(std::type_index target) const;
    // A new instance owned as an Object (Object types only).
    std::unique_ptr<Object> createObject() const;
};

template <class T> class Describe;

class TypeRegistry {
public:
    static TypeRegistry& instance();

    // Registers T under `name` by running T::describe. Same name and type again: no-op; the name taken by
    // another type throws.
    template <class T> const TypeInfo& add(std::string name);
    // T's description, made (without a name) on first use when T has a describe function.
    template <class T> const TypeInfo& ensure();

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    // The registered type of a live object (its most-derived registered type).
    const TypeInfo* typeOf(const Object& object) const;

    // Enum constants by name, for reading and writing enum fields by name.
    template <class E> void addEnum(std::vector<std::pair<std::string, E>> constants);
    const std::vector<std::pair<std::string, std::int64_t>>* enumConstants(std::type_index type) const;

private:
    TypeInfo& insert(std::type_index type, std::string name, void (*fill)(TypeRegistry&, TypeInfo&));
    void addEnumTable(std::type_index type, std::vector<std::pair<std::string, std::int64_t>> constants);

    mutable std::recursive_mutex mutex_;
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, std::int64_t>>> enums_;
};

} // namespace engine::data
