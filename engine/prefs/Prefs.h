#pragma once
// The player's key-value preferences: int, float and text, kept in one file, <persistent>/prefs.json,
// read once on first use. Changes are visible at once; the file is rewritten atomically at the end of any
// frame with changes, on pause and on quit, so a crash loses at most the current frame's changes.
// A value has one type: a get of another type returns the default, a set replaces the type.
// Whatever the store accepts it writes and reads back: a float that is not finite is refused, text and keys
// that are not valid UTF-8 are mended (U+FFFD for each bad byte). On reading, an entry that does not fit
// its type is dropped alone; a file that is no preferences file, or is larger than kMaxFileBytes, is set
// aside as prefs.json.bad (then .bad.1, .bad.2, …: earlier copies are never replaced). A write that fails
// is retried with a growing pause, not every frame. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class FileSystem;
}

namespace engine::prefs {

// Far above what the store holds (small values and the order journal); bounds what a start may read.
inline constexpr std::uint64_t kMaxFileBytes = 8u << 20;

int getInt(std::string_view key, int def = 0);
float getFloat(std::string_view key, float def = 0);
std::string getString(std::string_view key, std::string def = {});
bool hasKey(std::string_view key);

void setInt(std::string_view key, int value);
void setFloat(std::string_view key, float value);
void setString(std::string_view key, std::string value);
void deleteKey(std::string_view key);
void deleteAll();

// Writes the file now when anything changed since the last write.
void save();

// The file of the current engine (empty when the engine has no persistent folder: then nothing is stored).
std::filesystem::path filePath();

// Tests swap in a file system that fails; call before the first get or set of an engine.
void setFileSystem(std::shared_ptr<FileSystem> fs);

} // namespace engine::prefs
