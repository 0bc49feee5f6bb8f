// The pet record's bytes for each saved version, and what a pet manager makes of the older ones.
#include "PetFixture.h"

#include <gtest/gtest.h>

#include "tests/game/record/RecordBytes.h"

namespace {

using namespace pettest;
using namespace recordtest;
namespace RH = Nerith::Framework::RecordHelper;

TEST(PetRecord, TheCurrentRecordWritesItsSevenMembersAndReadsBackByteForByte) {
    Pets p;
    p.rows.Add(1, PetRarityType::Normal);
    p.Start();
    // The steps from here to the ad fix every saved value, so changing one of them changes the
    // expected bytes. The copy and the ad draw each add 10 pieces, which makes 20, and the rename
    // uses up all the diamonds.
    p.game.gameNow = 1.5;
    p.manager.GetPet(1, "");
    p.manager.GetPet(1, "");
    p.game.wallet[GameCurrencyType::Diamond] = 20;
    ASSERT_TRUE(p.manager.TryRenamePet(p.pet(1), "Rex"));
    ASSERT_TRUE(p.manager.EmployPet(1001, 1));
    ASSERT_EQ(p.manager.AdGacha(), GachaResultType::Success);
    p.game.pendingAd();
    const RH::PetRecord saved = p.Saved().PetRecord;
    const Bytes bytes = hex("07 02000000 01 01000000"
                            " 08 00000000 01000000 01 01000000 14000000 e9030000 000000000000f83f"
                            " fcffffff 03000000 526578" // ~3 UTF-8 bytes, 3 UTF-16 units, the bytes
                            " 00000000 00 02000000 00b9556900000000");
    expectBytes(saved, bytes);

    Pets again;
    again.rows.Add(1, PetRarityType::Normal);
    GameRecord loaded;
    loaded.PetRecord = decode<RH::PetRecord>(bytes);
    again.Start(loaded);
    // Saving again after loading catches a member that is written but not restored, which a check
    // of the writing alone would miss. The zone reference below is rebuilt on entering the level.
    EXPECT_EQ(encode(again.Saved().PetRecord), bytes);
    EXPECT_EQ(again.pet(1).Name(), "Rex");
    EXPECT_EQ(again.pet(1).RefDevZone, 1001);
}

TEST(PetRecord, SavesBeforeTheAdStockStartWithAFullStockAndTheRefillClockAtLoad) {
    struct Case {
        const char *version;
        Bytes bytes;
        bool protestUnlocked;
    };
    // The last row carries the stock fields under the older version and still expects a full
    // stock, so the version decides, not the presence of the fields.
    const std::vector<Case> cases = {
        {"NoVersion", hex("04 00000000 00 ffffffff 00000000"), false},
        {"Init", hex("05 01000000 01 00000000 03000000 01"), true},
        {"Init with stock fields", hex("07 01000000 01 00000000 03000000 01 00000000 0000000000000000"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        Pets p;
        p.rows.Add(1, PetRarityType::Normal);
        GameRecord r;
        r.PetRecord = decode<RH::PetRecord>(c.bytes);
        // Must be set before Start, which takes the refill clock's start from it. It differs from
        // the fixture's default, so a clock stamped with any earlier time would be noticed.
        p.game.deviceNow = 1800000000;
        p.Start(r);
        EXPECT_EQ(p.manager.AdGachaLeft(), 3);
        EXPECT_EQ(p.manager.LastGachaTimesAddTime(), 1800000000);
        EXPECT_EQ(p.manager.IsPetProtestUnlock(), c.protestUnlocked);
        const RH::PetRecord out = p.Saved().PetRecord;
        // Whatever version was read, saving writes the newest one.
        EXPECT_EQ(out.PetRecordVersion, RH::PetRecordVersion::AdGachaTimeChange);
        // Checked first because the next line dereferences it.
        ASSERT_TRUE(out.PetSingleRecords);
        EXPECT_EQ(out.PetSingleRecords->size(), 1u) << "a fresh archive for every pet";
    }
}

} // namespace
