// The boosts' save records: their bytes, and a save read as the outside input it is.
#include "tests/game/features/OffersFixture.h"

#include "game/features/DoubleIncomeManager.h"
#include "game/features/DoubleIntimacyManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/record/GameRecord.h"

#include <cstdio>

namespace {

using namespace offerstest;
using Bytes = std::vector<std::uint8_t>;

template <class R> std::string hexOf(const R &record) {
    Bytes bytes;
    {
        RecordWriter w(bytes);
        WriteMember(w, record);
    }
    std::string out;
    char b[3];
    for (std::uint8_t x : bytes) std::snprintf(b, sizeof b, "%02X", x), out += b;
    return out;
}

class BoostRecords : public OffersTest {};

// What the managers write, byte for byte.
TEST_F(BoostRecords, TheThreeRecordsBytes) {
    GameRecord in;
    auto &r = in.GameAdditionalFeatureSystemRecord;
    r.ExtraCashRecord = {{}, 2.0, true, false, 3, 4.0};
    r.ExtraExpRecord = {{}, 0.5, false, true};
    r.ShopDiamondTriggerCountInDay = 1;
    offers.Load(in);
    GameRecord out;
    offers.Save(out);
    EXPECT_EQ(hexOf(out.GameAdditionalFeatureSystemRecord),
              "05" "FFFFFFFF" "00000000"                                                     // no text, NoVersion
              "06" "FFFFFFFF" "0000000000000040" "01" "00" "03000000" "0000000000001040" // extra cash, shop fields
              "04" "FFFFFFFF" "000000000000E03F" "00" "01"                               // extra experience
              "01000000");

    AppLogic::DoubleIncomeManager income;
    AppLogic::DoubleIntimacyManager intimacy;
    in.DoubleIncomeRecord = {{}, DoubleIncomeRecordVersion::Init, Nerith::Framework::AppTimeUtil::GetNow() + 8, 2, 1, 16.0};
    income.Load(in);
    income.Save(out);
    EXPECT_EQ(hexOf(out.DoubleIncomeRecord), "06" "FFFFFFFF" "01000000" "000000426E55DA41" "02000000" "01000000" "0000000000003040");
    // No record of its own yet: saved as an inactive buff ending now, with Init.
    intimacy.Load(in);
    intimacy.Save(out);
    EXPECT_EQ(hexOf(out.DoubleIntimacyRecord), "06" "FFFFFFFF" "01000000" "000000406E55DA41" "00000000" "00000000" "0000000000000000");
}

// A save beyond what a buff may hold loads cut to the most, with a warning; negative counts load as 0; a save
// without the record is an inactive buff with no activations.
TEST_F(BoostRecords, ASaveIsReadAsOutsideInput) {
    const double now = Nerith::Framework::AppTimeUtil::GetNow();
    AppLogic::DoubleIncomeManager income;
    GameRecord in;
    in.DoubleIncomeRecord = {{}, DoubleIncomeRecordVersion::Init, now + 1e9, -4, -1, 0.0};
    h.log().clear();
    income.Load(in);
    EXPECT_DOUBLE_EQ(income.BuffActiveTime(), 3600);
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(income.ActivationCount, 0);
    EXPECT_EQ(income.AdsActivationCount, 0);

    in.DoubleIncomeRecord.Version = DoubleIncomeRecordVersion::NoVersion;
    in.DoubleIncomeRecord.ActivationCount = 5;
    income.Load(in);
    EXPECT_FALSE(income.IsActive());
    EXPECT_EQ(income.ActivationCount, 0);
    EXPECT_EQ(income.StatusLine(), "inactive, activations 0");
}

} // namespace
