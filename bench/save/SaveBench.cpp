// Writing and reading a large late-game save, beside memcpy of the same bytes and a MessagePack round trip
// of an equivalent JSON tree. "allocs" is the heap allocations of one write or read; the read's
// "collections" is how many maps, sets, lists and texts the record holds, its budget of allocations.
// GoalRatios times the write, the read and the copy side by side in interleaved rounds, so a change in the
// machine's load between benchmarks does not skew the ratios.
#include "bench/AllocationCount.h"
#include "bench/Timing.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordJson.h"
#include "tests/game/record/RecordFill.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>

using namespace Nerith::Framework::RecordHelper;

namespace {

template <class K, class V> OrderedMap<K, V>& fresh(RecordMap<K, V>& m) {
    m.emplace();
    return *m;
}

// Every collection holds something; the big ones hold what a player has after months of play.
GameRecord lateGameRecord() {
    GameRecord r{};
    recordtest::Filler filler;
    filler.collectionSize = 3;
    filler.fill(r);
    auto& sim = r.SimSystemRecord;
    auto& zones = fresh(sim.DevZoneRecords);
    auto& facilities = fresh(sim.FacilityRecords);
    auto& garbage = fresh(sim.RoomGarbageRecords);
    auto& contracts = fresh(sim.DevZoneContractCacheRecords);
    for (int i = 0; i < 400; ++i) {
        DevZoneRecord z{};
        filler.fill(z);
        z.DevZoneId = 10000 + i;
        zones.insert_or_assign(z.DevZoneId, z);
        RoomGarbageRecord g{};
        filler.fill(g);
        garbage.insert_or_assign(z.DevZoneId, g);
        contracts.insert_or_assign(z.DevZoneId, 1.5f * static_cast<float>(i));
    }
    for (int i = 0; i < 1200; ++i) facilities.insert_or_assign(20000 + i, FacilityRecord{std::nullopt, 20000 + i, i % 20});
    auto& tenants = fresh(r.tenantSystemRecord.TenantRecords);
    auto& tenantTasks = fresh(r.tenantSystemRecord.TenantTaskRecords);
    for (int i = 0; i < 500; ++i) {
        TenantRecord t{};
        filler.fill(t);
        t.Id = 30000 + i;
        tenants.insert_or_assign(t.Id, t);
    }
    for (int i = 0; i < 200; ++i) {
        TenantTaskRecord t{};
        filler.fill(t);
        tenantTasks.insert_or_assign(40000 + i, t);
    }
    auto& tasks = fresh(r.TaskSystemRecord.TasksRecord);
    for (int i = 0; i < 600; ++i)
        tasks.insert_or_assign(50000 + i, ChapterTaskRecord{TaskPhase::Complete, std::vector<std::int32_t>{i}});
    auto& goods = r.GoodsItemSystemRecord;
    auto& unlocks = fresh(goods.GoodsItemUnlockRecords);
    auto& pushes = fresh(goods.ShopPackPushRecords);
    for (int i = 0; i < 300; ++i) {
        unlocks.insert_or_assign(i, GoodsItemUnlockRecord{i, 1.7e9 + i});
        ShopPackPushRecord p{};
        filler.fill(p);
        pushes.insert_or_assign(i, p);
    }
    return r;
}

const GameRecord& record() {
    static const GameRecord r = lateGameRecord();
    return r;
}
const std::vector<std::uint8_t>& bytes() {
    static const auto b = SerializeGameRecord(record());
    return b;
}

// Maps, sets, lists and texts present in the record, nested ones included.
template <class T> std::size_t CollectionsOf(const T& v);

template <class T> std::size_t CollectionsOfBody(const T& v) {
    std::size_t n = 0;
    std::apply([&](const auto&... m) { ((n += CollectionsOf(v.*(m.ptr))), ...); }, RecordTraits<T>::members());
    return n;
}

template <class T> std::size_t CollectionsOf(const T& v) {
    using namespace detail;
    if constexpr (Scalar<T>) {
        return 0;
    } else if constexpr (Record<T>) {
        return CollectionsOfBody(v);
    } else if constexpr (std::is_same_v<T, RecordString>) {
        return v ? 1 : 0;
    } else if constexpr (IsOptional<T>::value) {
        using I = typename IsOptional<T>::inner;
        if (!v) return 0;
        if constexpr (Record<I>) {
            return CollectionsOfBody(*v);
        } else if constexpr (IsMap<I>::value) {
            std::size_t n = 1;
            for (const auto& [k, val] : *v) n += CollectionsOf(k) + CollectionsOf(val);
            return n;
        } else {
            std::size_t n = 1;
            for (const auto& e : *v) n += CollectionsOf(e);
            return n;
        }
    } else {
        return 0;
    }
}

void BM_WriteGameRecord(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SerializeGameRecord(record()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes().size()));
    state.counters["bytes"] = static_cast<double>(bytes().size());
    state.counters["allocs"] =
        static_cast<double>(hhbench::AllocationsOf([] { benchmark::DoNotOptimize(SerializeGameRecord(record())); }));
}
BENCHMARK(BM_WriteGameRecord);

void BM_ReadGameRecord(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DeserializeGameRecord(bytes()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes().size()));
    state.counters["allocs"] =
        static_cast<double>(hhbench::AllocationsOf([] { benchmark::DoNotOptimize(DeserializeGameRecord(bytes())); }));
    state.counters["collections"] = static_cast<double>(CollectionsOf(record()));
}
BENCHMARK(BM_ReadGameRecord);

// The read alone: the record read before is dropped outside the timing, as the table set's build is timed.
void BM_ReadGameRecordKept(benchmark::State& state) {
    std::optional<GameRecord> kept;
    for (auto _ : state) {
        kept.reset();
        const auto start = std::chrono::steady_clock::now();
        kept = DeserializeGameRecord(bytes());
        benchmark::DoNotOptimize(&kept);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes().size()));
}
BENCHMARK(BM_ReadGameRecordKept)->UseManualTime();

void BM_MemcpySameBytes(benchmark::State& state) {
    std::vector<std::uint8_t> dst(bytes().size());
    for (auto _ : state) {
        std::memcpy(dst.data(), bytes().data(), bytes().size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes().size()));
}
BENCHMARK(BM_MemcpySameBytes);

using hhbench::Median;
using hhbench::Seconds;

// Each round takes the medians of a few writes, reads and copies; the figures are the medians over the rounds.
// "write_x" is the write over the copy (goal: at most 10), "read_x" the read alone over the copy, the record
// read before dropped outside the timing (goal: at most 25), "read_drop_x" the read with the drop of the
// record it replaces, as BM_ReadGameRecord times it.
void GoalRatios(benchmark::State& state) {
    constexpr int kRounds = 41;
    constexpr int kPerRound = 9;
    std::vector<std::uint8_t> dst(bytes().size());
    auto copy = [&] {
        std::memcpy(dst.data(), bytes().data(), bytes().size());
        benchmark::ClobberMemory();
    };
    std::vector<double> writes, reads, drops, copies, writeX, readX, dropX;
    for (auto _ : state) {
        std::optional<GameRecord> kept;
        for (int r = 0; r < kRounds; ++r) {
            // Each kind in a run of its own, as its benchmark above runs it: the copy is of bytes in cache.
            std::vector<double> w, rd, d, c;
            for (int i = 0; i < kPerRound; ++i)
                w.push_back(Seconds([] { benchmark::DoNotOptimize(SerializeGameRecord(record())); }));
            for (int i = 0; i < kPerRound; ++i) {
                kept.reset();
                rd.push_back(Seconds([&] { kept = DeserializeGameRecord(bytes()); }));
                benchmark::DoNotOptimize(&kept);
            }
            for (int i = 0; i < kPerRound; ++i) {
                d.push_back(Seconds([&] { kept = DeserializeGameRecord(bytes()); }));
                benchmark::DoNotOptimize(&kept);
            }
            for (int i = 0; i < kPerRound; ++i) c.push_back(Seconds(copy));
            const double cm = Median(c);
            writes.push_back(Median(w));
            reads.push_back(Median(rd));
            drops.push_back(Median(d));
            copies.push_back(cm);
            writeX.push_back(writes.back() / cm);
            readX.push_back(reads.back() / cm);
            dropX.push_back(drops.back() / cm);
        }
    }
    state.counters["write_us"] = Median(writes) * 1e6;
    state.counters["read_us"] = Median(reads) * 1e6;
    state.counters["read_drop_us"] = Median(drops) * 1e6;
    state.counters["memcpy_us"] = Median(copies) * 1e6;
    state.counters["write_x"] = Median(writeX);
    state.counters["read_x"] = Median(readX);
    state.counters["read_drop_x"] = Median(dropX);
}
BENCHMARK(GoalRatios)->Iterations(1)->Unit(benchmark::kMillisecond);

const nlohmann::ordered_json& tree() {
    static const auto j = ToJson(record());
    return j;
}

void BM_MessagePackEncode(benchmark::State& state) {
    std::size_t size = 0;
    for (auto _ : state) {
        auto out = nlohmann::ordered_json::to_msgpack(tree());
        size = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_MessagePackEncode);

void BM_MessagePackDecode(benchmark::State& state) {
    auto packed = nlohmann::ordered_json::to_msgpack(tree());
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::from_msgpack(packed));
    state.counters["bytes"] = static_cast<double>(packed.size());
}
BENCHMARK(BM_MessagePackDecode);

} // namespace
