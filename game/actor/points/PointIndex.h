#pragma once
// The indexes one registry of scene-placed points keeps: every enabled member in order, by id (the first
// keeps a taken id), by tag, by zone type, by facility key (category or type), by zone id and by facility
// id. Lists once made stay when they empty. A query is a union over typed queries, each member once, in
// first-found order, appended to the caller's list. Included only by the three registries' sources.
#include "engine/core/Log.h"
#include "engine/pool/OrderedSetPool.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace AppLogic {

// The FacilityCategory of the facility type's TbFacilityTypeData row; throws the table's missing-key error.
std::int32_t FacilityCategoryOf(std::int32_t facilityType);

template <class T, class Hash = std::hash<T *>, class Eq = std::equal_to<T *>> class PointIndex {
public:
    using List = std::vector<T *>;
    enum Key { ZoneType = 0, FacilityKey = 1, ZoneId = 2, FacilityId = 3 };

    explicit PointIndex(std::size_t capacity) {
        active.reserve(capacity);
        byId.reserve(capacity);
        byTag.reserve(capacity);
        for (auto &m : byKey)
            m.reserve(capacity);
    }

    // `what` opens the duplicate-id error ("交互点ID重复：").
    void Register(T *item, const std::string &id, const std::vector<std::string> &tags, const char *what,
                  const std::string &itemName, std::string (*nameOf)(const T *)) {
        active.push_back(item);
        for (const auto &t : tags)
            byTag[t].push_back(item);
        if (id.empty())
            return;
        auto [it, added] = byId.try_emplace(id, item);
        if (!added)
            engine::logError(std::string(what) + id + " A:" + itemName + " B:" + nameOf(it->second));
    }
    void Unregister(T *item, const std::string &id, const std::vector<std::string> &tags) {
        Erase(active, item);
        for (const auto &t : tags)
            if (auto it = byTag.find(t); it != byTag.end())
                Erase(it->second, item);
        // A refused duplicate leaving keeps the first's entry.
        if (!id.empty())
            if (auto it = byId.find(id); it != byId.end() && it->second == item)
                byId.erase(it);
    }
    void Add(Key key, std::int32_t k1, T *item) { byKey[key][k1].push_back(item); }
    void Remove(Key key, std::int32_t k1, T *item) {
        if (auto it = byKey[key].find(k1); it != byKey[key].end())
            Erase(it->second, item);
    }
    const List *Find(Key key, std::int32_t k1) const {
        auto it = byKey[key].find(k1);
        return it == byKey[key].end() ? nullptr : &it->second;
    }
    T *FindId(const std::string &id) const {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }
    const List *FindTag(const std::string &tag) const {
        auto it = byTag.find(tag);
        return it == byTag.end() ? nullptr : &it->second;
    }
    void Clear() {
        active.clear();
        byId.clear();
        byTag.clear();
        for (auto &m : byKey)
            m.clear();
    }

    // Q has Type (0 id, 1 tag, 2 zone type, 3 facility key, 4 zone id, 5 facility id) and the key fields.
    template <class Q, class KeysOf> void Query(const std::vector<Q> &queries, List &out, KeysOf keysOf) const {
        auto set = engine::OrderedSetPool<T *, Hash, Eq>::get();
        auto addList = [&set](const List *l) {
            if (l)
                for (T *t : *l)
                    set->insert(t);
        };
        for (const Q &q : queries) {
            switch (static_cast<int>(q.Type)) {
            case 0:
                if (T *t = FindId(q.Id))
                    set->insert(t);
                break;
            case 1:
                addList(FindTag(q.Tag));
                break;
            case 2:
            case 3:
            case 4:
            case 5: {
                const int type = static_cast<int>(q.Type);
                addList(Find(static_cast<Key>(type - 2), keysOf(q, type)));
                break;
            }
            default:
                throw std::out_of_range("query type " + std::to_string(static_cast<int>(q.Type)));
            }
        }
        out.insert(out.end(), set->items().begin(), set->items().end());
    }

    List active;
    std::unordered_map<std::string, T *> byId;
    std::unordered_map<std::string, List> byTag;
    std::unordered_map<std::int32_t, List> byKey[4];

private:
    static void Erase(List &l, T *item) {
        auto it = std::find(l.begin(), l.end(), item);
        if (it != l.end())
            l.erase(it);
    }
};

} // namespace AppLogic
