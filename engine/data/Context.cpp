/*
 * Moves objects between JSON and memory, leaving the per-field work to the functions stored in
 * TypeInfo. Reading goes in stages: objects are registered or created under their ids, their
 * fields are filled, and finish() runs the deferred fixups before the afterLoad hooks. Writing
 * hands out ids through share() as shared objects turn up, so writeEmbedded() belongs after the
 * fields that may mention them. Both directions report problems in the data through warn(), which
 * logs and lets the work go on.
 */
#include "engine/data/Context.h"
#include "engine/data/Json.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <mutex>
#include <set>

namespace engine::data {
namespace {

// Unknown fields warn once per type and field name for the life of an engine (or of the process when
// there is none), so a stale field in many files does not flood the log.
struct UnknownFieldsWarned {
    std::set<std::pair<std::string, std::string>> seen;
};

bool firstUnknown(const std::string& type, const std::string& field) {
    static std::mutex m;
    static UnknownFieldsWarned processWide;
    std::lock_guard lock(m);
    auto& warned = Engine::exists() ? Engine::current().service<UnknownFieldsWarned>() : processWide;
    // emplace tells whether the pair was new, so a given type and field yield true once and false
    // afterwards. Types without a name share one key, so a field name unknown to two of them is
    // reported for the first only.
    return warned.seen.emplace(type, field).second;
}

} // namespace

std::optional<AssetAddress> AssetAddress::fromJson(const Json& j) {
    AssetAddress a;
    if (j.is_string()) {
        a.address = j.get<std::string>();
        if (a.address.empty()) return std::nullopt;
        return a;
    }
    if (!j.is_object() || !j.contains("guid")) return std::nullopt;
    a.guid = Guid::parse(j["guid"].is_string() ? j["guid"].get<std::string>() : std::string());
    if (!a.guid) return std::nullopt;
    if (j.contains("local")) a.local = j["local"].get<std::int64_t>();
    return a;
}

Json AssetAddress::toJson() const {
    // The address wins when both forms are set. With neither set this writes an empty string,
    // which fromJson reads back as nullopt.
    if (!address.empty() || !guid) return address;
    return Json{{"guid", guid->toString()}, {"local", local}};
}

std::string AssetAddress::text() const {
    if (!address.empty() || !guid) return address;
    return guid->toString() + "_" + std::to_string(local);
}

void ReadContext::addObject(std::int64_t id, void* ptr, const TypeInfo& type, std::shared_ptr<void> owner) {
    if (objects_.count(id)) warn("id " + std::to_string(id) + " used twice");
    // A repeated id replaces the earlier entry, so later lookups find the newer object.
    objects_[id] = {ptr, &type, std::move(owner)};
}

// The pointer stays valid while other ids are added, because unordered_map does not move its
// elements when it grows.
const ReadContext::Entry* ReadContext::object(std::int64_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : &it->second;
}

std::shared_ptr<void> ReadContext::create(std::string_view typeName, const TypeInfo*& type) {
    type = registry_.find(typeName);
    if (!type) {
        warn("unknown type '" + std::string(typeName) + "'");
        return nullptr;
    }
    if (!type->create) {
        warn("type '" + type->name + "' cannot be created (abstract or without a default constructor)");
        return nullptr;
    }
    // A shared_ptr<void> cannot delete by itself, so the type's own destroy goes along as the
    // deleter.
    return std::shared_ptr<void>(type->create(), type->destroy);
}

void ReadContext::readEmbedded(const Json& objects) {
    if (objects.is_null()) return;
    if (!objects.is_array()) return warn("\"objects\" is not a list");
    std::vector<std::pair<std::int64_t, const Json*>> made;
    for (auto& e : objects) {
        if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer()) {
            warn("embedded object without an integer id");
            continue;
        }
        const TypeInfo* type = nullptr;
        auto owner = create(e.value("type", ""), type);
        if (!owner) continue;
        auto id = e["id"].get<std::int64_t>();
        addObject(id, owner.get(), *type, owner);
        embeddedOrder_.push_back(id);
        made.emplace_back(id, &e);
    }
    for (auto& [id, e] : made) {
        auto& entry = objects_[id];
        if (e->contains("fields")) readFields(*entry.type, entry.ptr, (*e)["fields"]);
        else readFields(*entry.type, entry.ptr, Json::object());
    }
}

void ReadContext::readFields(const TypeInfo& type, void* object, const Json& fields) {
    if (!fields.is_object()) {
        warn("fields of " + (type.name.empty() ? std::string("a value") : type.name) + " are not an object");
    } else {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const std::string& key = it.key();
            if (!key.empty() && key[0] == '$') continue;   // markers such as $type
            const FieldInfo* f = type.field(key);
            if (!f) {
                if (firstUnknown(type.name, key))
                    warn("unknown field '" + key + "' of " + (type.name.empty() ? std::string("a value") : type.name));
                continue;
            }
            // The try block covers a single field, so one bad value does not stop the fields after
            // it from being read.
            try {
                f->read(f->address(object), it.value(), *this);
            } catch (const std::exception& e) {
                warn("field '" + key + "' of " + type.name + " kept its default: " + e.what());
            }
        }
    }
    // Queued after the loop, so a value filled by a nested readFields call comes before the object
    // containing it. The raw pointer has to stay valid until finish().
    if (type.afterLoad) loaded_.emplace_back(&type, object);
}

void ReadContext::finish() {
    if (finished_) return;
    // Set before any fixup runs, so a fixup or hook that calls finish() again returns at once.
    finished_ = true;
    for (std::size_t i = 0; i < fixups_.size(); ++i) fixups_[i]();
    fixups_.clear();
    for (auto& [type, object] : loaded_) type->afterLoad(object);
}

void ReadContext::warn(const std::string& text) const {
    log(LogLevel::Warning, source.empty() ? text : source + ": " + text);
}

std::vector<std::shared_ptr<void>> ReadContext::takeEmbedded() {
    std::vector<std::shared_ptr<void>> out;
    // The entries keep their raw pointers but give up ownership, so the returned list must outlive
    // any further use of them. A second call returns an empty list.
    for (auto id : embeddedOrder_) out.push_back(std::move(objects_[id].owner));
    embeddedOrder_.clear();
    return out;
}

void WriteContext::addObject(const void* ptr, std::int64_t id) {
    ids_[ptr] = id;
    // Keeps nextId_ above every registered id: after adding id 12, share() hands out 13. Register
    // the file's own ids before the first share(), since an id already handed out is not checked
    // against later ones.
    if (id >= nextId_) nextId_ = id + 1;
}

std::optional<std::int64_t> WriteContext::idOf(const void* ptr) const {
    auto it = ids_.find(ptr);
    if (it == ids_.end()) return std::nullopt;
    return it->second;
}

std::int64_t WriteContext::share(const void* ptr, const TypeInfo& type) {
    if (auto id = idOf(ptr)) return *id;
    auto id = nextId_++;
    // Recorded before the object is written, so a cycle of references ends here: the way back
    // finds the id and does not queue the object again.
    ids_[ptr] = id;
    shared_.emplace_back(ptr, &type, id);
    return id;
}

Json WriteContext::writeFields(const TypeInfo& type, const void* object) {
    // The hook and the field accessors take a mutable pointer, so saving can change the object
    // when its type has a beforeSave.
    void* mut = const_cast<void*>(object);
    if (type.beforeSave) type.beforeSave(mut);
    Json out = Json::object();
    for (auto& f : type.fields) {
        Json v;
        f.write(f.address(mut), v, *this);
        out[f.name] = std::move(v);
    }
    return out;
}

Json WriteContext::writeEmbedded() {
    Json out = Json::array();
    // The size is read again on each turn. If writing the first object shares a second one,
    // shared_ grows from 1 to 2 and the loop goes on to write that too.
    for (std::size_t i = 0; i < shared_.size(); ++i) {
        // Copied rather than bound by reference, because writeFields may grow shared_ and move its
        // elements.
        auto [ptr, type, id] = shared_[i];
        if (type->name.empty()) warn("a shared object of an unnamed type cannot be read back");
        Json fields = writeFields(*type, ptr);
        out.push_back(Json{{"id", id}, {"type", type->name}, {"fields", std::move(fields)}});
    }
    return out;
}

void WriteContext::warn(const std::string& text) const { log(LogLevel::Warning, text); }

} // namespace engine::data
