/*
 * Turns settings documents into live assets and back. loadSettingsFile reads and parses a file,
 * then hands the document to readSettings, which finds the class by its registered name and fills
 * a new instance through its reflected fields. writeSettings goes the other way. In both
 * directions the context carries what the steps share, so the main object is registered with it
 * before any field is handled.
 */
#include "engine/data/SettingsAsset.h"
#include "engine/data/Json.h"
#include "engine/data/JsonParse.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace engine::data {

std::unique_ptr<SettingsAsset> readSettings(const Json& doc, ReadContext& ctx) {
    if (!doc.is_object() || doc.value("format", "") != kSettingsFormat) {
        ctx.warn(std::string("not a settings asset (format ") + kSettingsFormat + " expected)");
        return nullptr;
    }
    std::string typeName = doc.value("type", "");
    const TypeInfo* type = ctx.registry().find(typeName);
    if (!type) {
        ctx.warn("unknown settings type '" + typeName + "'");
        return nullptr;
    }
    // createObject gives nullptr for abstract and non-Object types; the cast of nullptr is nullptr
    // too, so those end in the same warning as an Object that is no settings class.
    std::unique_ptr<Object> object = type->createObject();
    auto* asset = dynamic_cast<SettingsAsset*>(object.get());
    if (!asset) {
        ctx.warn("type '" + typeName + "' is no settings class");
        return nullptr;
    }
    // Ownership moves from the Object pointer to the asset pointer; neither line can throw, so the
    // instance is not leaked.
    object.release();
    std::unique_ptr<SettingsAsset> owned(asset);
    if (doc.contains("guid") && doc["guid"].is_string())
        if (auto g = Guid::parse(doc["guid"].get<std::string>())) owned->guid = *g;
    ctx.addObject(0, type->fromObject(owned.get()), *type);
    if (doc.contains("objects")) ctx.readEmbedded(doc["objects"]);
    ctx.readFields(*type, type->fromObject(owned.get()), doc.contains("fields") ? doc["fields"] : Json::object());
    ctx.finish();
    owned->embedded = ctx.takeEmbedded();
    return owned;
}

std::unique_ptr<SettingsAsset> loadSettingsFile(const std::filesystem::path& file, AssetResolver* assets,
                                                bool quietIfMissing) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = posixFileSystem()->readAtMost(file, kMaxSettingsFileBytes);
    } catch (const FileSystemError& e) {
        // quietIfMissing silences NotFound alone; a file refused for another reason is logged
        // regardless.
        if (e.error() != FileError::NotFound)
            log(LogLevel::Warning, std::string("settings asset refused: ") + e.what());
        else if (!quietIfMissing) log(LogLevel::Warning, "settings asset not found: " + file.string());
        return nullptr;
    }
    Json doc = parseJson(bytes);
    ReadContext ctx;
    ctx.source = file.string();
    ctx.directory = file.parent_path();
    ctx.assets = assets;
    if (doc.is_discarded()) {
        ctx.warn("not valid JSON");
        return nullptr;
    }
    return readSettings(doc, ctx);
}

Json writeSettings(const SettingsAsset& asset, WriteContext& ctx) {
    const TypeInfo* type = ctx.registry().typeOf(asset);
    if (!type) throw std::logic_error("settings asset of an unregistered type");
    ctx.addObject(static_cast<const Object*>(&asset), 0);
    Json out = Json::object();
    out["format"] = kSettingsFormat;
    if (!asset.guid.isEmpty()) out["guid"] = asset.guid.toString();
    out["type"] = type->name;
    // fromObject takes a mutable pointer, hence the cast. Fields go before writeEmbedded, which
    // has no argument and can draw only on what the context holds by then.
    out["fields"] = ctx.writeFields(*type, type->fromObject(const_cast<SettingsAsset*>(&asset)));
    Json objects = ctx.writeEmbedded();
    if (!objects.empty()) out["objects"] = std::move(objects);
    return out;
}

Json writeSettings(const SettingsAsset& asset) {
    WriteContext ctx;
    return writeSettings(asset, ctx);
}

} // namespace engine::data
