#pragma once
// A weak reference to an asset inside an asset package, as settings assets store it: the asset's GUID in
// four parts and the object's local id in its file. Resolved through the asset service.
#include "engine/core/Guid.h"
#include "engine/data/Describe.h"
#include "game/framework/assets/GameAssetHelper.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Nerith::Framework {

class AssetPathRef {
public:
    std::int32_t _val0 = 0, _val1 = 0, _val2 = 0, _val3 = 0;
    std::int64_t _fileId = 0;

    AssetPathRef() = default;
    AssetPathRef(std::int32_t v0, std::int32_t v1, std::int32_t v2, std::int32_t v3, std::int64_t fileId)
        : _val0(v0), _val1(v1), _val2(v2), _val3(v3), _fileId(fileId) {}
    static AssetPathRef FromGuid(const engine::Guid& guid, std::int64_t fileId);

    // Built from the four parts on first use and kept.
    const engine::Guid& GetAssetGuid() const;
    // False when any part is 0; otherwise whether the manifest holds the asset.
    bool IsValid() const;
    std::optional<std::string> FindAssetPath() const;
    template <class T> AssetHandle<T> FindGameAsset() const { return GameAssetHelper::FindAsset<T>(GetAssetGuid(), _fileId); }

    std::size_t HashCode() const;
    friend bool operator==(const AssetPathRef& a, const AssetPathRef& b) {
        return a._val0 == b._val0 && a._val1 == b._val1 && a._val2 == b._val2 && a._val3 == b._val3 && a._fileId == b._fileId;
    }

    static void describe(engine::data::Describe<AssetPathRef>& d);

private:
    mutable std::optional<engine::Guid> _cachedAssetGuid;
};

} // namespace Nerith::Framework

template <> struct std::hash<Nerith::Framework::AssetPathRef> {
    std::size_t operator()(const Nerith::Framework::AssetPathRef& r) const noexcept { return r.HashCode(); }
};
