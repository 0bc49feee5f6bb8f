/*
 * Loads the whole set on the first tableFiles() call into a function-local static that is never
 * changed afterwards, so the pointers findTableFile() hands out stay valid until static
 * destruction at exit.
 */
#pragma once
// The table files of the build, read once, for the table targets: each declared table's name, file and bytes.
#include "tests/fuzz/FuzzSupport.h"

#include "cfg/Tables.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace hh::fuzz {

struct TableFile {
    std::string table;
    std::string file;
    std::vector<std::uint8_t> bytes;
};

inline const std::vector<TableFile>& tableFiles() {
    static const std::vector<TableFile> files = [] {
        std::vector<TableFile> out;
        for (const auto& f : ::cfg::Tables::Files()) {
            if (!f.declared) continue;
            auto path = dataDir() / "Resources" / "Data" / (std::string(f.file) + ".bytes");
            std::ifstream in(path, std::ios::binary);
            // One unreadable file ends the process, so no caller sees a partial list.
            if (!in) {
                std::fprintf(stderr, "missing table file %s (build hh_tables_data, or set HH_DATA_DIR)\n", path.c_str());
                std::exit(1);
            }
            // Stream buffer iterators skip no whitespace, so the bytes arrive unaltered; an empty
            // file gives an empty vector.
            out.push_back({f.table, f.file, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
        }
        return out;
    }();
    return files;
}

// Expects the name without ".bytes"; null for an unknown or undeclared table.
inline const TableFile* findTableFile(std::string_view file) {
    for (const auto& f : tableFiles())
        if (f.file == file) return &f;
    return nullptr;
}

} // namespace hh::fuzz
