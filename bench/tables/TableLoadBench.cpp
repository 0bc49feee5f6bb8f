// Building the whole table set from bytes already in memory, against two references over the same data:
// copying the bytes, and parsing the readable content they were compiled from. The build reads the files in
// place and is timed without the set's destruction; "allocs" is the heap allocations of one build.
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"

#include <chrono>
#include <cstring>
#include <optional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cfg/Tables.h"
#include "cfg/TbLocalization.h"
#include "game/framework/localization/LocalizationTextSource.h"

namespace fs = std::filesystem;

namespace {

const std::map<std::string, std::vector<std::uint8_t>> &Files() {
    static const auto files = [] {
        std::map<std::string, std::vector<std::uint8_t>> m;
        for (const auto &f : cfg::Tables::Files()) {
            std::ifstream in(fs::path(HH_DATA_DIR) / "Resources" / "Data" / (std::string(f.file) + ".bytes"),
                             std::ios::binary);
            m[f.file] =
                std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
        return m;
    }();
    return files;
}

std::size_t TotalBytes() {
    std::size_t n = 0;
    for (const auto &[name, bytes] : Files())
        n += bytes.size();
    return n;
}

void BuildTableSet(benchmark::State &state) {
    const auto &files = Files();
    auto loader = [&](const std::string &file) { return cfg::ByteBuf::Borrow(files.at(file)); };
    std::optional<cfg::Tables> tables;
    for (auto _ : state) {
        tables.reset();
        const auto start = std::chrono::steady_clock::now();
        tables.emplace(loader);
        benchmark::DoNotOptimize(&*tables);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    tables.reset();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TotalBytes()));
    state.counters["allocs"] = static_cast<double>(hhbench::AllocationsOf([&] { tables.emplace(loader); }));
}
BENCHMARK(BuildTableSet)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A localised text by key and language, as the localisation service finds it: a view into the row, no copy.
// Timed per lookup over every key of the sample set; "allocs" counts one pass over all keys.
void LookupLocalizedText(benchmark::State &state) {
    const auto &files = Files();
    const cfg::Tables tables([&](const std::string &file) { return cfg::ByteBuf::Borrow(files.at(file)); });
    const auto &table = tables.TbLocalization();
    std::vector<std::string> keys;
    for (const auto &row : table.DataList())
        keys.push_back(row->Id);
    auto pass = [&] {
        std::size_t chars = 0;
        for (const std::string &key : keys)
            if (const auto *row = table.GetOrDefault(key))
                if (const auto *text = Nerith::Framework::LocalizationColumn(*row, "en"))
                    chars += std::string_view(*text).size();
        return chars;
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(pass());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
    state.counters["keys"] = static_cast<double>(keys.size());
    state.counters["allocs"] = static_cast<double>(hhbench::AllocationsOf([&] { benchmark::DoNotOptimize(pass()); }));
}
BENCHMARK(LookupLocalizedText)->Unit(benchmark::kMicrosecond);

void CopyBytes(benchmark::State &state) {
    const auto &files = Files();
    for (auto _ : state) {
        for (const auto &[name, bytes] : files) {
            std::vector<std::uint8_t> copy(bytes.size());
            std::memcpy(copy.data(), bytes.data(), bytes.size());
            benchmark::DoNotOptimize(copy.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TotalBytes()));
}
BENCHMARK(CopyBytes)->Unit(benchmark::kMicrosecond);

void ParseContentJson(benchmark::State &state) {
    std::vector<std::string> texts;
    for (const auto &e : fs::directory_iterator(fs::path(HH_SOURCE_DIR) / "content" / "tables")) {
        std::ifstream in(e.path());
        std::stringstream s;
        s << in.rdbuf();
        texts.push_back(s.str());
    }
    for (auto _ : state) {
        for (const auto &t : texts) {
            auto j = nlohmann::json::parse(t, nullptr, true, true);
            benchmark::DoNotOptimize(&j);
        }
    }
}
BENCHMARK(ParseContentJson)->Unit(benchmark::kMicrosecond);

} // namespace
