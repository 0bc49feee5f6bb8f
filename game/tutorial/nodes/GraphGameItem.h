#pragma once
// Game items as graph files write them: {"$type": "GameItemTenant", "TenantId": 9}, the kind's fields by
// name. The item classes come from the tables, which read them from their own files only, so graphs read
// them here. Include this where a field of this type is described.
#include "engine/data/Codec.h"

#include <memory>

namespace cfg::Hearthold {
class GameItem;
}

namespace engine::data {

// An unknown kind reads as no item, with a warning.
template <> struct Codec<std::shared_ptr<cfg::Hearthold::GameItem>> {
    static void read(const Json& j, std::shared_ptr<cfg::Hearthold::GameItem>& v, ReadContext& ctx);
    static void write(const std::shared_ptr<cfg::Hearthold::GameItem>& v, Json& out, WriteContext& ctx);
};

} // namespace engine::data
