// The whole table set through the table manager's loader, with some files replaced. An input is a run of
// entries, each a file name, a zero byte, a 4-byte little-endian length and that many bytes; every file no
// entry names is the build's own. A set either builds or fails with a TableFormatError naming the file.
#include "tests/fuzz/TableFiles.h"

#include "game/config/TableManager.h"

#include <cstring>
#include <map>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hh::fuzz::tableFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> replaced;
    const std::uint8_t* p = data;
    const std::uint8_t* end = data + size;
    while (p < end) {
        const auto* zero = static_cast<const std::uint8_t*>(std::memchr(p, 0, end - p));
        if (!zero || end - zero < 5) break;   // a cut-off entry replaces nothing
        std::uint32_t n;
        std::memcpy(&n, zero + 1, 4);
        const std::uint8_t* bytes = zero + 5;
        if (n > static_cast<std::size_t>(end - bytes)) n = static_cast<std::uint32_t>(end - bytes);
        replaced.insert_or_assign(std::string(reinterpret_cast<const char*>(p), zero - p),
                                  std::vector<std::uint8_t>(bytes, bytes + n));
        p = bytes + n;
    }
    ::cfg::TableManager::SetLoader([&](const std::string& file) {
        if (auto it = replaced.find(file); it != replaced.end()) return ::cfg::ByteBuf(it->second);
        const auto* own = hh::fuzz::findTableFile(file);
        hh::fuzz::check(own != nullptr, "the table set asked for a file the build does not have");
        return ::cfg::ByteBuf(own->bytes);
    });
    try {
        ::cfg::TableManager::ReloadTable();
        (void)::cfg::TableManager::Tables();
    } catch (const ::cfg::TableFormatError& e) {
        // The build's own files are sound, so the one at fault is always a replaced one, and it is named.
        hh::fuzz::check(replaced.count(e.file()) == 1, "a table format error does not name the replaced file");
    }
    ::cfg::TableManager::Unload();
    ::cfg::TableManager::SetLoader({});
    return 0;
}
