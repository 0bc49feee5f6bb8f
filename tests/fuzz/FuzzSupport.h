#pragma once
// Shared by the fuzz targets: a property check that stops the run with a message, and the app folder the
// table targets read their untouched files from.
#include "engine/testing/BuildPaths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace hh::fuzz {

// A broken property is a finding like a crash: libFuzzer keeps the input that led here.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}
inline void check(bool ok, const char* what) {
    if (!ok) fail(what);
}

// $HH_DATA_DIR, else the data folder of the build the target belongs to.
inline std::filesystem::path dataDir() { return ::engine::buildDataDir(); }

} // namespace hh::fuzz
