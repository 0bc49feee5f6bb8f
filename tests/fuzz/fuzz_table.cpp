// One table file through its table's reader. An input is the file's name ("hearthold_tbai"), a zero byte,
// then the file's bytes; the seeds are the build's own files.
#include "tests/fuzz/TableFiles.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hh::fuzz::tableFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* zero = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    if (!zero) return 0;
    const auto* table = hh::fuzz::findTableFile(std::string_view(reinterpret_cast<const char*>(data), zero - data));
    if (!table) return 0;
    ::cfg::ByteBuf buf(std::vector<std::uint8_t>(zero + 1, data + size));
    try {
        (void)::cfg::DumpTableRows(table->table, buf);
    } catch (const ::cfg::TableFormatError&) {
    }
    return 0;
}
