#pragma once
// The player's key-value preferences: int, float and text, kept in one file, <persistent>/prefs.json,
// read once on first use. Changes are visible at once; the file is rewritten atomically at the end of any
// frame with changes, on pause and on quit, so a crash loses at most the current frame's changes.
// A value has one type: a get of another type returns the default, a set replaces the type.
// Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class FileSystem;
}

namespace engine::prefs {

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
