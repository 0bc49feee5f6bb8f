/*
 * Does file work for the engine through POSIX descriptors and std::filesystem, turning errno
 * values and error codes into FileSystemError. Reads meet in readUpTo, which applies a byte cap
 * while it copies. An atomic write goes through a synced temp file, a rename over the target and a
 * sync of the folder, in that order, since each step relies on the one before. Descriptors sit in
 * Fd, so a throw at any step still closes them. The PosixFileSystem methods keep no state between
 * calls, which lets one instance serve all callers.
 */
#include "engine/core/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

const char* fileErrorName(FileError e) {
    switch (e) {
    case FileError::NotFound: return "NotFound";
    case FileError::AccessDenied: return "AccessDenied";
    case FileError::Io: return "Io";
    case FileError::TooLarge: return "TooLarge";
    case FileError::NoSpace: return "NoSpace";
    case FileError::Other: return "Other";
    }
    return "Other";
}

namespace {

// ENOTDIR counts as not found: part of the path is no folder, so nothing can exist beneath it.
// Codes without a case become Other.
FileError kindOf(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR: return FileError::NotFound;
    case EACCES:
    case EPERM:
    case EROFS: return FileError::AccessDenied;
    case ENOSPC:
    case EDQUOT: return FileError::NoSpace;
    case EIO:
    case EBUSY:
    case EAGAIN:
    case EINTR:
    case ETXTBSY: return FileError::Io;
    default: return FileError::Other;
    }
}

// Takes the error number by value, so errno is read at the call, before building the message can
// change it.
[[noreturn]] void fail(int err, std::string_view what, const fs::path& p) {
    throw FileSystemError(kindOf(err), std::string(what) + " " + p.string() + ": " + std::strerror(err));
}

// Sole owner of a descriptor; a negative number means there is nothing to close. Copying is
// deleted because two owners would close the same number twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Close reports write-back errors on some file systems, so a checked close is part of a write.
    void closeChecked(const fs::path& p) {
        int fd = fd_;
        // Given up before the close, so that when fail throws, the destructor doesn't close a
        // number the system may already have handed out again.
        fd_ = -1;
        if (::close(fd) != 0) fail(errno, "close", p);
    }

private:
    int fd_;
};

void writeFully(int fd, std::span<const std::uint8_t> bytes, const fs::path& p) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno, "write", p);
        }
        // write may take fewer bytes than offered: of 10 bytes it may accept 4, and the next round
        // offers the remaining 6 from offset 4.
        done += static_cast<std::size_t>(n);
    }
}

[[noreturn]] void tooLarge(const fs::path& file, std::uint64_t maxBytes) {
    throw FileSystemError(FileError::TooLarge,
                          "read " + file.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
}

// Stops one byte past the cap, so a file that grows after the size check still costs no more than that.
std::vector<std::uint8_t> readUpTo(const fs::path& file, std::uint64_t maxBytes) {
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) fail(errno, "open", file);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) fail(errno, "stat", file);
    // Opening a folder read-only succeeds, so it has to be turned away here.
    if (S_ISDIR(st.st_mode)) throw FileSystemError(FileError::Other, "read " + file.string() + ": is a folder");
    // A negative size would turn into a huge unsigned one. The size serves only for the early
    // refusal and the reserve; the loop below reads until end of file, whatever was reported.
    const auto size = static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0));
    if (size > maxBytes) tooLarge(file, maxBytes);
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(size));
    std::uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno, "read", file);
        }
        if (n == 0) break;
        // out never exceeds maxBytes, so the subtraction can't wrap, while adding n to the size
        // could overflow near the 64-bit maximum that readAll passes. With a cap of 100 and 90
        // bytes held, a read of 10 fits and one of 11 throws.
        if (static_cast<std::uint64_t>(n) > maxBytes - out.size()) tooLarge(file, maxBytes);
        out.insert(out.end(), buf, buf + n);
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> FileSystem::readAtMost(const fs::path& file, std::uint64_t maxBytes) {
    auto bytes = readAll(file);
    if (bytes.size() > maxBytes) tooLarge(file, maxBytes);
    return bytes;
}

std::optional<std::uint64_t> FileSystem::fileSize(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) return std::nullopt;
    return size;
}

void FileSystem::truncateTo(const fs::path& file, std::uint64_t maxBytes) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    // Runs only for a longer file, because resize_file would pad a shorter one with zeros. Both
    // calls share ec, so a failure of either, a missing file included, is reported as Io.
    if (!ec && size > maxBytes) fs::resize_file(file, maxBytes, ec);
    if (ec) throw FileSystemError(FileError::Io, "truncate " + file.string() + ": " + ec.message());
}

std::vector<std::uint8_t> PosixFileSystem::readAll(const fs::path& file) {
    return readUpTo(file, std::numeric_limits<std::uint64_t>::max());
}

std::vector<std::uint8_t> PosixFileSystem::readAtMost(const fs::path& file, std::uint64_t maxBytes) {
    return readUpTo(file, maxBytes);
}

// The player's files (save, preferences with their order journal) are readable by the player only.
constexpr mode_t kPlayerFileMode = 0600;

void PosixFileSystem::writeAll(const fs::path& file, std::span<const std::uint8_t> bytes) {
    Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kPlayerFileMode));
    if (fd.get() < 0) fail(errno, "open", file);
    writeFully(fd.get(), bytes, file);
    fd.closeChecked(file);
}

void PosixFileSystem::writeAndSync(const fs::path& file, std::span<const std::uint8_t> bytes) {
    Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kPlayerFileMode));
    if (fd.get() < 0) fail(errno, "open", file);
    writeFully(fd.get(), bytes, file);
    // Must come before the rename in writeAtomic; otherwise a crash could leave the target's name
    // on content that never reached the disk.
    if (::fsync(fd.get()) != 0) fail(errno, "fsync", file);
    fd.closeChecked(file);
}

void PosixFileSystem::syncDirectory(const fs::path& dir) {
    // The parent path of a bare file name is empty, and open refuses an empty path, so "." stands
    // for the current folder.
    Fd fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) fail(errno, "open", dir);
    // Some file systems refuse fsync on a folder; the rename is then as durable as they make it.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP) fail(errno, "fsync", dir);
}

void PosixFileSystem::writeAtomic(const fs::path& file, std::span<const std::uint8_t> bytes,
                                  std::string_view tempName) {
    // Beside the target because rename can't cross file systems.
    fs::path temp = file.parent_path() / std::string(tempName);
    try {
        writeAndSync(temp, bytes);
    } catch (const FileSystemError&) {
        // A full device leaves an empty or short temp: it holds nothing worth keeping and takes space.
        ::unlink(temp.c_str());
        // Rethrows the same exception, so the caller still sees its kind, such as NoSpace.
        throw;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        // Saved first, since unlink may overwrite errno.
        const int err = errno;
        ::unlink(temp.c_str());
        fail(err, "rename", temp);
    }
    // The new content is already in place here, so an exception from this step doesn't mean the
    // old file is still there.
    syncDirectory(file.parent_path());
}

void PosixFileSystem::replace(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) fail(errno, "rename", from);
}

bool PosixFileSystem::remove(const fs::path& file) {
    if (::unlink(file.c_str()) == 0) return true;
    // Only ENOENT counts as already gone; ENOTDIR throws, with the kind NotFound.
    if (errno == ENOENT) return false;
    fail(errno, "remove", file);
}

bool PosixFileSystem::exists(const fs::path& file) {
    struct stat st {};
    // True for folders too, and a link is followed to its target. Any stat failure gives false, so
    // a path that can't be reached looks absent.
    return ::stat(file.c_str(), &st) == 0;
}

std::vector<fs::path> PosixFileSystem::list(const fs::path& dir, std::string_view glob) {
    std::vector<fs::path> out;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory) return out;
        fail(ec.value(), "list", dir);
    }
    for (const auto& entry : it) {
        std::error_code sec;
        // On an error this returns false, so an entry whose type can't be read is skipped and the
        // listing goes on.
        if (!entry.is_regular_file(sec)) continue;
        if (globMatch(glob, entry.path().filename().string())) out.push_back(entry.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void PosixFileSystem::createDirectories(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) fail(ec.value(), "create folder", dir);
}

std::shared_ptr<FileSystem> posixFileSystem() {
    static auto instance = std::make_shared<PosixFileSystem>();
    return instance;
}

bool globMatch(std::string_view glob, std::string_view name) {
    // Iterative matcher with one backtrack point: linear enough for file names.
    std::size_t g = 0, n = 0, starG = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (g < glob.size() && (glob[g] == '?' || glob[g] == name[n])) {
            ++g;
            ++n;
        } else if (g < glob.size() && glob[g] == '*') {
            starG = g++;
            starN = n;
        } else if (starG != std::string_view::npos) {
            // Mismatch after a star: let the star take one more character and retry the rest of
            // the pattern. For "*.sav" and "a.b.sav" the star first takes "a", fails at "b"
            // against "s", then grows to "a.b" and matches. Only the latest star is kept, as
            // growing an earlier one could not help.
            g = starG + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (g < glob.size() && glob[g] == '*') ++g;
    // Pattern left over means the name ended too soon: "a?" doesn't match "a", while "a*" does,
    // its star taking nothing.
    return g == glob.size();
}

} // namespace engine
