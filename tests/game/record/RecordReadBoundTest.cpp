#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"
#include "tests/game/record/RecordBytes.h"
#include "tests/game/record/RecordFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

using namespace Nerith::Framework::RecordHelper;
using namespace recordtest;

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Counts what the reader allocates, so hostile counts can be shown not to reserve memory up front.
namespace {
std::size_t g_allocated = 0;
bool g_counting = false;
} // namespace
void* operator new(std::size_t n) {
    if (g_counting) g_allocated += n;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(RecordFormat, MalformedInputFailsCleanlyWithoutLargeAllocations) {
    recordtest::Filler filler;
    GameRecord full{};
    filler.fill(full);
    Bytes good = SerializeGameRecord(full);

    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases = {
        {"empty input", {}},
        {"cut inside the stamp", Bytes(good.begin(), good.begin() + 6)},
        {"cut in the middle", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"cut one byte short", Bytes(good.begin(), good.end() - 1)},
        {"text past the end", hex("24 00000000 00000000 9CFFFFFF 63000000 6162")},
        {"text UTF-16 length past the end", hex("24 00000000 00000000 FEFFFFFF FFFFFF7F 61")},
        {"UTF-16 text past the end", hex("24 00000000 00000000 FFFFFF7F 6100")},
    };
    // Counts of 2^31-1 and -2 in the first collection of the first sub-record.
    Bytes empty = SerializeGameRecord(GameRecord{});
    std::size_t firstMap = 1 + 4 + 4 + 4 + 4 + 1 + 4 + 1;   // stamp, account header, version, currency header
    for (auto count : {hex("FFFFFF7F"), hex("FEFFFFFF"), hex("00000080")}) {
        Bytes b = empty;
        std::copy(count.begin(), count.end(), b.begin() + static_cast<std::ptrdiff_t>(firstMap));
        cases.push_back({"hostile count", b});
    }
    for (const auto& c : cases) {
        g_allocated = 0;
        g_counting = true;
        bool threw = false;
        try {
            DeserializeGameRecord(c.bytes);
        } catch (const RecordFormatError&) {
            threw = true;
        }
        g_counting = false;
        EXPECT_TRUE(threw) << c.what;
        // The records themselves are a few kilobytes; nothing proportional to a hostile count.
        EXPECT_LT(g_allocated, 64u * 1024 + c.bytes.size() * 64) << c.what;
    }
}

} // namespace

namespace {

// A save whose battle pass holds `entries` entries, each its key and 255 (all defaults): five bytes of file
// for an entry of hundreds of bytes in memory.
Bytes craftedSave(std::int32_t entries) {
    GameRecord r{};
    r.BattlePassSystemRecord.BattlePassRecordDict.emplace();
    r.BattlePassSystemRecord.BattlePassRecordDict->insert_or_assign(0x7A7A7A7A, BattlePassRecord{});
    Bytes b = SerializeGameRecord(r);
    Bytes one = concat({hex("01000000 7A7A7A7A"), encode(BattlePassRecord{})});
    auto at = std::search(b.begin(), b.end(), one.begin(), one.end());
    EXPECT_NE(at, b.end());
    Bytes many;
    RecordWriter w(many);
    w.i32(entries);
    for (std::int32_t i = 0; i < entries; ++i) {
        w.i32(i);
        w.u8(255);
    }
    at = b.erase(at, at + static_cast<std::ptrdiff_t>(one.size()));
    b.insert(at, many.begin(), many.end());
    return b;
}

TEST(RecordFormat, WhatAReadBuildsIsBoundedByTheFileSize) {
    for (std::int32_t entries : {100, 2000, 20000}) {
        SCOPED_TRACE(entries);
        Bytes save = craftedSave(entries);
        g_allocated = 0;
        g_counting = true;
        std::optional<GameRecord> read;
        bool threw = false;
        try {
            read = DeserializeGameRecord(save);
        } catch (const RecordFormatError&) {
            threw = true;
        }
        g_counting = false;
        // The root record and its fixed sub-records are a few kilobytes on top of the bound.
        EXPECT_LT(g_allocated, kReadMemoryPerByte * save.size() + kReadMemoryBase + 64 * 1024);
        if (entries == 20000) {
            EXPECT_GT(save.size(), 100'000u);
            EXPECT_TRUE(threw) << "a crafted save past its bound is refused";
        } else {
            ASSERT_FALSE(threw);
            EXPECT_EQ(read->BattlePassSystemRecord.BattlePassRecordDict->size(), static_cast<std::size_t>(entries));
        }
    }
}

// Every record as the game writes it (all members present, collections absent: its smallest form) stays
// within the bound, as a list element and as a dictionary value, so no save the game made is refused.
template <class... R> void expectWithinReadBound(RecordTypeList<R...>) {
    auto one = [](auto tag) {
        using T = typename decltype(tag)::type;
        std::size_t bytes = WriteRecord(T{}).size();
        SCOPED_TRACE(std::string(RecordTraits<T>::fullName));
        EXPECT_LE(sizeof(T), kReadMemoryPerByte * bytes);
        EXPECT_LE(sizeof(std::pair<std::int32_t, T>) + detail::indexEntrySize<std::int32_t>(),
                  kReadMemoryPerByte * (bytes + 4));
    };
    (one(std::type_identity<R>{}), ...);
}

TEST(RecordFormat, EveryRecordTheGameWritesFitsTheReadBound) { expectWithinReadBound(AllRecords{}); }

} // namespace

namespace {

// A file at the size cap whose entries would build a few hundred megabytes: within 32 bytes a byte, but
// past the absolute ceiling, so it is refused before it builds more than the ceiling.
TEST(SaveBound, AFileAtTheSizeCapBuildsNoMoreThanTheCeiling) {
    EXPECT_EQ(readMemoryBudget(0), kReadMemoryBase);
    EXPECT_EQ(readMemoryBudget(1000), kReadMemoryPerByte * 1000 + kReadMemoryBase);
    EXPECT_EQ(readMemoryBudget(kMaxSaveFileBytes), kReadMemoryCeiling);
    EXPECT_EQ(readMemoryBudget(SIZE_MAX), kReadMemoryCeiling);

    // What one crafted entry costs in memory, read from a small save that passes.
    Bytes small = craftedSave(1000);
    g_allocated = 0;
    g_counting = true;
    auto read = DeserializeGameRecord(small);
    g_counting = false;
    ASSERT_TRUE(read.has_value());
    const std::size_t perEntry = g_allocated / 1000;
    ASSERT_GT(perEntry, 0u);

    const auto entries = static_cast<std::int32_t>((std::size_t{320} << 20) / perEntry);
    Bytes save = craftedSave(entries);
    ASSERT_LT(save.size(), kMaxSaveFileBytes);
    save.resize(kMaxSaveFileBytes, 0); // trailing bytes after the record: ignored, but they count as size
    ASSERT_LT(std::size_t{320} << 20, kReadMemoryPerByte * save.size()) << "the ratio alone would let it build";
    g_allocated = 0;
    g_counting = true;
    bool threw = false;
    try {
        DeserializeGameRecord(save);
    } catch (const RecordFormatError&) {
        threw = true;
    }
    g_counting = false;
    EXPECT_TRUE(threw);
    EXPECT_LT(g_allocated, kReadMemoryCeiling + (std::size_t{8} << 20));
}

} // namespace
