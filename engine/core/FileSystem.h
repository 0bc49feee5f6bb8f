#pragma once
// Files of the player's data folder go through this interface, so tests can swap in one that fails or
// stops between any two steps. Every failure throws FileSystemError with one of the FileError kinds.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// TooLarge: a capped read met a file above its cap. NoSpace: the device (or the player's quota) is full.
enum class FileError { NotFound, AccessDenied, Io, TooLarge, NoSpace, Other };

const char* fileErrorName(FileError e);

class FileSystemError : public std::runtime_error {
public:
    FileSystemError(FileError error, const std::string& message) : std::runtime_error(message), error_(error) {}
    FileError error() const { return error_; }

private:
    FileError error_;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Whole file, opened for shared reading.
    virtual std::vector<std::uint8_t> readAll(const std::filesystem::path& file) = 0;
    // Whole file when it holds at most `maxBytes`; a longer one throws TooLarge without being read in, so a
    // huge or crafted file costs no memory. This default reads through readAll (enough for test doubles).
    virtual std::vector<std::uint8_t> readAtMost(const std::filesystem::path& file, std::uint64_t maxBytes);
    // Creates or truncates, then writes everything. Not crash-safe: a crash can leave a short file.
    virtual void writeAll(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) = 0;
    // Crash-safe replacement: writes `tempName` in the target's folder, flushes it to disk, renames it over
    // the target and flushes the folder. The target is never deleted first, so a crash at any point leaves
    // either the old or the new content under the target's name; a write that fails removes its temp.
    virtual void writeAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                             std::string_view tempName = "temp") = 0;
    // Renames `from` to `to`, replacing `to` when it exists (atomic on one file system).
    virtual void replace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Removes a file; a missing file is not an error. Returns whether something was removed.
    virtual bool remove(const std::filesystem::path& file) = 0;
    virtual bool exists(const std::filesystem::path& file) = 0;
    // Regular files directly in `dir` whose name matches `glob` ('*' and '?'), sorted by name.
    // A missing folder lists nothing.
    virtual std::vector<std::filesystem::path> list(const std::filesystem::path& dir, std::string_view glob) = 0;
    virtual void createDirectories(const std::filesystem::path& dir) = 0;
    // Bytes in a file, nothing when it cannot be read. These defaults go to the disk (enough for test doubles).
    virtual std::optional<std::uint64_t> fileSize(const std::filesystem::path& file);
    // Cuts a file longer than `maxBytes` down to its first `maxBytes` in place: no byte is written.
    virtual void truncateTo(const std::filesystem::path& file, std::uint64_t maxBytes);
};

// The real one, over POSIX calls.
class PosixFileSystem final : public FileSystem {
public:
    std::vector<std::uint8_t> readAll(const std::filesystem::path& file) override;
    std::vector<std::uint8_t> readAtMost(const std::filesystem::path& file, std::uint64_t maxBytes) override;
    void writeAll(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) override;
    void writeAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                     std::string_view tempName = "temp") override;
    void replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool remove(const std::filesystem::path& file) override;
    bool exists(const std::filesystem::path& file) override;
    std::vector<std::filesystem::path> list(const std::filesystem::path& dir, std::string_view glob) override;
    void createDirectories(const std::filesystem::path& dir) override;

    // The steps writeAtomic is made of, public so that a test file system can run them one by one.
    static void writeAndSync(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    static void syncDirectory(const std::filesystem::path& dir);
};

// Shared instance of the real file system.
std::shared_ptr<FileSystem> posixFileSystem();

bool globMatch(std::string_view glob, std::string_view name);

} // namespace engine
