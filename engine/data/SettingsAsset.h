#pragma once
// Settings assets: designer values of one reflected class, stored as
//   {"format": "engine.settings/1", "guid": "…", "type": "AudioConfig", "fields": {…},
//    "objects": [{"id": 1, "type": "…", "fields": {…}}]}
// where "objects" holds embedded objects that fields share by {"$ref": id}. Id 0 names the main object.
#include "engine/core/Guid.h"
#include "engine/data/Context.h"
#include "engine/data/Describe.h"
#include "engine/object/Object.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::data {

class SettingsAsset : public Object {
public:
    Guid guid;   // of the file, when it has one
    // Embedded objects the file made; kept alive with the asset so references into them stay valid.
    std::vector<std::shared_ptr<void>> embedded;
};

inline constexpr const char* kSettingsFormat = "engine.settings/1";
// Settings and other content documents above this are refused unread, like a damaged file; far above any
// authored one.
inline constexpr std::uint64_t kMaxSettingsFileBytes = 16u << 20;

// The asset a document describes, or nullptr with a warning (unknown type, not a settings class, bad form).
std::unique_ptr<SettingsAsset> readSettings(const Json& doc, ReadContext& ctx);
// The same from a file; a missing file is nullptr without a warning when `quietIfMissing`.
std::unique_ptr<SettingsAsset> loadSettingsFile(const std::filesystem::path& file, AssetResolver* assets = nullptr,
                                                bool quietIfMissing = false);
Json writeSettings(const SettingsAsset& asset, WriteContext& ctx);
Json writeSettings(const SettingsAsset& asset);

// A reflected value from and to plain JSON (no file-level references).
template <class T> void fromJson(const Json& j, T& value) {
    ReadContext ctx;
    readValue(j, value, ctx);
    ctx.finish();
}
template <class T, class J = Json> J toJson(const T& value) {
    WriteContext ctx;
    return writeValue<T, J>(value, ctx);
}

} // namespace engine::data
