// Building the whole table set from bytes already in memory, against two references over the same data:
// copying the bytes, and parsing the readable content they were compiled from. The build reads the files in
// place and is timed without the set's destruction; "allocs" is the heap allocations of one build.
// GoalRatios sets the three side by side in interleaved rounds, so a change in the machine's load between
// benchmarks does not skew the ratios.
//
// The loops drop a set and build the next in the same heap. By default glibc hands the freed top of the heap
// back to the system and faults it in again on the next build, or not, by where the set happened to land:
// runs of the same code differed by half. The heap is kept, so every figure is the work itself.
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "bench/Timing.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "cfg/Tables.h"
#include "cfg/TbLocalization.h"
#include "engine/testing/BuildPaths.h"
#include "game/framework/localization/LocalizationTextSource.h"

namespace fs = std::filesystem;

namespace {

const bool kSteadyHeap = [] {
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    return true;
}();

using FileMap = std::unordered_map<std::string, std::vector<std::uint8_t>>;

const FileMap &Files() {
    static const auto files = [] {
        FileMap m;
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

// The game reads each file into bytes of the set's own and reads its texts in place there. Here each file is
// copied from memory into such bytes before a timed build (Refill), so the build times the reader alone. The
// set asks for its files in load order, so the file after the last one handed out is looked at first: a name
// hashed into the map for every table was a few per cent of the build timed, and no part of it.
struct OwnedFiles {
    std::vector<std::pair<std::string, const std::vector<std::uint8_t> *>> order;
    std::vector<std::vector<std::uint8_t>> ready;
    std::size_t next = 0;

    void Refill() {
        ready.resize(order.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            ready[i] = *order[i].second;
        next = 0;
    }
};

std::shared_ptr<OwnedFiles> MakeOwnedFiles() {
    auto files = std::make_shared<OwnedFiles>();
    for (const auto &f : cfg::Tables::Files())
        if (f.declared)
            files->order.emplace_back(f.file, &Files().at(f.file));
    files->Refill();
    return files;
}

cfg::Tables::Loader InMemory(std::shared_ptr<OwnedFiles> files = MakeOwnedFiles()) {
    return [files](const std::string &file) {
        OwnedFiles &f = *files;
        if (f.next >= f.order.size() || f.order[f.next].first != file) {
            f.next = 0;
            while (f.next < f.order.size() && f.order[f.next].first != file)
                ++f.next;
            if (f.next == f.order.size())
                throw std::out_of_range("no table file named " + file);
        }
        if (f.ready[f.next].empty() && !f.order[f.next].second->empty())
            f.Refill(); // a build that was not refilled for: copied here, inside whatever is timed
        return cfg::ByteBuf(std::move(f.ready[f.next++]));
    };
}

void BuildTableSet(benchmark::State &state) {
    const auto files = MakeOwnedFiles();
    const auto loader = InMemory(files);
    std::optional<cfg::Tables> tables;
    for (auto _ : state) {
        tables.reset();
        files->Refill();
        const auto start = std::chrono::steady_clock::now();
        tables.emplace(loader);
        benchmark::DoNotOptimize(&*tables);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    tables.reset();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TotalBytes()));
    files->Refill();
    state.counters["allocs"] = static_cast<double>(hhbench::AllocationsOf([&] { tables.emplace(loader); }));
}
BENCHMARK(BuildTableSet)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A localised text by key and language, as the localisation service finds it: a view into the row, no copy.
// Timed per lookup over every key of the sample set; "allocs" counts one pass over all keys.
void LookupLocalizedText(benchmark::State &state) {
    const cfg::Tables tables(InMemory());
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

void CopyAllBytes() {
    for (const auto &[name, bytes] : Files()) {
        std::vector<std::uint8_t> copy(bytes.size());
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
}

void CopyBytes(benchmark::State &state) {
    for (auto _ : state)
        CopyAllBytes();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TotalBytes()));
}
BENCHMARK(CopyBytes)->Unit(benchmark::kMicrosecond);

const std::vector<std::string> &ContentJson() {
    static const auto texts = [] {
        std::vector<std::string> v;
        for (const auto &e : fs::directory_iterator(fs::path(HH_SOURCE_DIR) / "content" / "tables")) {
            std::ifstream in(e.path());
            std::stringstream s;
            s << in.rdbuf();
            v.push_back(s.str());
        }
        return v;
    }();
    return texts;
}

void ParseAllJson() {
    for (const auto &t : ContentJson()) {
        auto j = nlohmann::json::parse(t, nullptr, true, true);
        benchmark::DoNotOptimize(&j);
    }
}

void ParseContentJson(benchmark::State &state) {
    ContentJson();
    for (auto _ : state)
        ParseAllJson();
}
BENCHMARK(ParseContentJson)->Unit(benchmark::kMicrosecond);

using hhbench::Median;
using hhbench::Seconds;

// Each round times a few builds, a few copies and one JSON parse, and takes the round's medians; the figures
// are the medians over the rounds: "x_memcpy" is build over copy (goal: at most 10), "json_x" the JSON parse
// over the build (goal: at least 15), "best_x_memcpy" the fastest build over the fastest copy.
void GoalRatios(benchmark::State &state) {
    constexpr int kRounds = 41;
    constexpr int kPerRound = 15;
    const auto files = MakeOwnedFiles();
    const auto loader = InMemory(files);
    ContentJson();
    std::vector<double> builds, copies, parses, overCopy, jsonOver;
    double bestBuild = 1e9, bestCopy = 1e9;
    for (auto _ : state) {
        for (int r = 0; r < kRounds; ++r) {
            std::vector<double> b, c;
            for (int i = 0; i < kPerRound; ++i) {
                std::optional<cfg::Tables> tables;
                files->Refill();
                b.push_back(Seconds([&] { tables.emplace(loader); }));
                benchmark::DoNotOptimize(&*tables);
                c.push_back(Seconds(CopyAllBytes));
            }
            const double build = Median(b), copy = Median(c), parse = Seconds(ParseAllJson);
            bestBuild = std::min(bestBuild, *std::min_element(b.begin(), b.end()));
            bestCopy = std::min(bestCopy, *std::min_element(c.begin(), c.end()));
            builds.push_back(build);
            copies.push_back(copy);
            parses.push_back(parse);
            overCopy.push_back(build / copy);
            jsonOver.push_back(parse / build);
        }
    }
    state.counters["build_us"] = Median(builds) * 1e6;
    state.counters["memcpy_us"] = Median(copies) * 1e6;
    state.counters["json_us"] = Median(parses) * 1e6;
    state.counters["x_memcpy"] = Median(overCopy);
    state.counters["best_x_memcpy"] = bestBuild / bestCopy;
    state.counters["json_x"] = Median(jsonOver);
    std::optional<cfg::Tables> tables;
    files->Refill();
    state.counters["allocs"] = static_cast<double>(hhbench::AllocationsOf([&] { tables.emplace(loader); }));
}
BENCHMARK(GoalRatios)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
