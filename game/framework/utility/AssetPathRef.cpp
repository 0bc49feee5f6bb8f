/*
 * Turns a stored reference into a GUID and asks GameAssetHelper about it. The four parts and the
 * file id are the identity; the GUID is derived from them and cached.
 */
#include "game/framework/utility/AssetPathRef.h"

#include "game/framework/utility/GuidParts.h"

namespace Nerith::Framework {

AssetPathRef AssetPathRef::FromGuid(const engine::Guid& guid, std::int64_t fileId) {
    auto p = GuidToParts(guid);
    return AssetPathRef(p[0], p[1], p[2], p[3], fileId);
}

const engine::Guid& AssetPathRef::GetAssetGuid() const {
    // Set the parts before the first call, as a GUID already cached is not rebuilt.
    if (!_cachedAssetGuid) _cachedAssetGuid = GuidFromParts(_val0, _val1, _val2, _val3);
    return *_cachedAssetGuid;
}

bool AssetPathRef::IsValid() const {
    // A default reference stops here, without a manifest lookup.
    if (_val0 == 0 || _val1 == 0 || _val2 == 0 || _val3 == 0) return false;
    return GameAssetHelper::IsAssetExistInManifest(GetAssetGuid(), _fileId);
}

std::optional<std::string> AssetPathRef::FindAssetPath() const { return GameAssetHelper::GetAssetPath(GetAssetGuid(), _fileId); }

std::size_t AssetPathRef::HashCode() const {
    // A 32-bit part hashes to itself, the 64-bit id to its low half xor its high half.
    auto u = static_cast<std::uint64_t>(_fileId);
    // File id 0x100000002 contributes 2 xor 1 = 3. Swapped parts hash alike; operator== tells them
    // apart.
    std::uint32_t h = static_cast<std::uint32_t>(_val0) ^ static_cast<std::uint32_t>(_val1) ^
                      static_cast<std::uint32_t>(_val2) ^ static_cast<std::uint32_t>(_val3) ^
                      static_cast<std::uint32_t>(u) ^ static_cast<std::uint32_t>(u >> 32);
    return h;
}

// The cached GUID is left out, being derived.
void AssetPathRef::describe(engine::data::Describe<AssetPathRef>& d) {
    d.field("_val0", &AssetPathRef::_val0)
        .field("_val1", &AssetPathRef::_val1)
        .field("_val2", &AssetPathRef::_val2)
        .field("_val3", &AssetPathRef::_val3)
        .field("_fileId", &AssetPathRef::_fileId);
}

} // namespace Nerith::Framework
