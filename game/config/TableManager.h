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
    // The table set, built on first access. Errors of the build reach the caller.
    static ::cfg::Tables &Tables();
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
};

} // namespace cfg
