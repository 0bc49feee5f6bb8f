#pragma once
// A real file system in a temporary folder that counts every step of every write and can "crash" at a
// chosen step: from then on nothing reaches the disk, as if the process had died there. A write can also be
// held at its start, so a test can act while a write is in flight.
#include "engine/core/FileSystem.h"

#include <condition_variable>
#include <mutex>

namespace recordtest {

class FaultyFileSystem final : public engine::FileSystem {
public:
    // Step number at which the crash happens (0: never). A crash inside a temp write leaves half the bytes.
    int crashAtStep = 0;
    int steps() const { return steps_; }
    bool crashed() const { return crashed_; }

    // While held, every write waits at its start; release() lets them go.
    void hold() {
        std::lock_guard l(m_);
        held_ = true;
    }
    void release() {
        {
            std::lock_guard l(m_);
            held_ = false;
        }
        cv_.notify_all();
    }
    // Blocks until a write is waiting at the hold.
    void waitUntilHeld() {
        std::unique_lock l(m_);
        cv_.wait(l, [&] { return waiting_ > 0; });
    }

    std::vector<std::uint8_t> readAll(const std::filesystem::path& f) override { return real_.readAll(f); }
    void writeAll(const std::filesystem::path& f, std::span<const std::uint8_t> b) override {
        gate();
        step(f, b);
        real_.writeAll(f, b);
    }
    void writeAtomic(const std::filesystem::path& f, std::span<const std::uint8_t> b, std::string_view tempName) override {
        gate();
        auto temp = f.parent_path() / std::string(tempName);
        step(temp, b);
        engine::PosixFileSystem::writeAndSync(temp, b);
        step();
        real_.replace(temp, f);
        step();
        engine::PosixFileSystem::syncDirectory(f.parent_path());
    }
    void replace(const std::filesystem::path& a, const std::filesystem::path& b) override {
        step();
        real_.replace(a, b);
    }
    bool remove(const std::filesystem::path& f) override {
        step();
        return real_.remove(f);
    }
    bool exists(const std::filesystem::path& f) override { return real_.exists(f); }
    std::vector<std::filesystem::path> list(const std::filesystem::path& d, std::string_view g) override {
        return real_.list(d, g);
    }
    void createDirectories(const std::filesystem::path& d) override { real_.createDirectories(d); }

private:
    void gate() {
        std::unique_lock l(m_);
        if (!held_) return;
        ++waiting_;
        cv_.notify_all();
        cv_.wait(l, [&] { return !held_; });
        --waiting_;
    }
    // Counts one step; at the crash step a temp write leaves half its bytes, and nothing more happens.
    void step(const std::filesystem::path& partial = {}, std::span<const std::uint8_t> bytes = {}) {
        if (crashed_) throw engine::FileSystemError(engine::FileError::Io, "process gone");
        if (++steps_ == crashAtStep) {
            crashed_ = true;
            if (!partial.empty()) real_.writeAll(partial, bytes.first(bytes.size() / 2));
            throw engine::FileSystemError(engine::FileError::Io, "process gone");
        }
    }

    engine::PosixFileSystem real_;
    std::mutex m_;
    std::condition_variable cv_;
    bool held_ = false;
    int waiting_ = 0;
    int steps_ = 0;
    bool crashed_ = false;
};

} // namespace recordtest
