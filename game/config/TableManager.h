#pragma once
// The one access point to the table set. The set is built on the first read, on the main thread; a build
// that fails leaves nothing behind and the next read builds again from the first file.
#include <cstdint>
#include <memory>
#include <string>

#include "cfg/Tables.h"

namespace cfg {

class TableManager {
public:
    // The table set, built on first access. Errors of the build reach the caller. Read many times a frame, so
    // a built set costs one load here.
    static ::cfg::Tables &Tables() { return built_ ? *built_ : Build(); }
    // Builds a new set and keeps it in place of any earlier one.
    static void ReloadTable();
    // Reads the built-in resource "Data/" + file: <dataPath>/Resources/Data/<file>.bytes of the current engine.
    // A file above kMaxTableFileBytes is refused unread, like a damaged one.
    static ByteBuf LoadByteBuf(const std::string &file);
    static constexpr std::uint64_t kMaxTableFileBytes = 64u << 20;

    // Where the files come from; an empty loader restores LoadByteBuf. Tests and tools set their own.
    static void SetLoader(::cfg::Tables::Loader loader);
    // Drops the current set, so the next read builds again (tests).
    static void Unload();

private:
    static ::cfg::Tables &Build();
    // The set the owner in TableManager.cpp holds; null before the first build and after an unload.
    static inline ::cfg::Tables *built_ = nullptr;
};

} // namespace cfg
