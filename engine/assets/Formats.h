#pragma once
// Content files by "format": each format's loader turns a parsed file into its objects, keyed by local
// id (0: the file's main object). Built in: "engine.settings/1" (any settings class), "engine.object/1"
// (any reflected Object: {"type", "fields"}), "engine.texture/1" (a Texture2D with its Sprites) and
// "engine.text/1". Other modules add theirs (templates, clips, audio) with registerFormat.
#include "engine/data/Context.h"
#include "engine/object/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::assets {

struct LoadedObject {
    std::int64_t local = 0;
    std::unique_ptr<Object> object;
};

using FormatLoader = std::function<std::vector<LoadedObject>(const data::Json& doc, data::ReadContext& ctx)>;

void registerFormat(std::string format, FormatLoader loader);
// The file's objects; empty, with a warning, when the format is unknown or the file holds nothing usable.
std::vector<LoadedObject> loadDocument(const data::Json& doc, data::ReadContext& ctx);
// Parses a file; a discarded value (with a warning) when it is missing, not JSON or larger than the cap of
// a settings file.
data::Json readJsonFile(const std::filesystem::path& file, bool quietIfMissing = false);

// Registers the engine's asset types (idempotent).
void registerTypes(data::TypeRegistry& registry);

} // namespace engine::assets
