/*
 * Builds config bytes in memory with ByteWriter, hands them to ByteBuf and reads them back as
 * single rows, as kinds of a family and as whole tables, then checks fields, lookups, printed text
 * and the TableFormatError cases. The bytes carry no field names, so each test has to write values
 * in exactly the order the reader takes them. The later tests skip the bytes and fill rows or
 * currency amounts directly, to check printing, percentage reduction and amount formatting. Every
 * test makes its own buffers and rows, so none depends on another having run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "cfg/TbGameCurrency.h"
#include "cfg/TbGameCurrencyConfig.h"
#include "cfg/TbLocalization.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/ConditionBase.h"
#include "cfg/rows/Condition_FinishIAAChallenge.h"
#include "cfg/rows/ConsumeInfo.h"
#include "cfg/rows/ConsumeInfo_Power.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "game/config/bytes/ByteBuf.h"
#include "game/config/bytes/ByteWriter.h"
#include "game/framework/format/FormatUtility.h"

using namespace cfg::Hearthold;
using cfg::ByteBuf;
using cfg::ByteWriter;
using cfg::TableFormatError;
using testing::HasSubstr;

namespace {

// Writes the fields of one currency row without a type id in front. A table of currencies reads
// rows in this form; a reader of the GameItem family needs GameCurrency::kTypeId written first,
// which is left to the caller.
void WriteCurrencyFields(ByteWriter &w, std::int32_t id, GameCurrencyType type) {
    w.WriteInt(id);
    w.WriteInt(static_cast<std::int32_t>(type));
    w.WriteInt(1); // Long
    w.WriteInt(0); // Account
    for (const char *s : {"std", "few", "mod", "plenty", "big", "reward"})
        w.WriteString(s);
    w.WriteString("Currency_Name");
}

// Ends the writing phase: the writer's bytes go into a reader positioned at the first byte. Finish
// all writes to w before calling this, since later ones do not reach the returned buffer.
ByteBuf Take(ByteWriter &w) {
    return ByteBuf(w.take());
}

TEST(TypeIds, HashOfTheFullNameIsTheGeneratedConstant) {
    // 31-hash of "Hearthold.GameCurrency", worked out apart and by the constexpr helper.
    EXPECT_EQ(GameCurrency::kTypeId, cfg::TypeIdOf("Hearthold.GameCurrency"));
    // The literal pins the value itself. The check above compares the constant with the helper, so
    // a change that moved both together would pass there and fail here.
    EXPECT_EQ(GameCurrency::kTypeId, 26843052);
    EXPECT_EQ(cfg::Localization::LocalizationInfo::kTypeId, cfg::TypeIdOf("Localization.LocalizationInfo"));
    EXPECT_EQ(GameCurrency().GetTypeId(), GameCurrency::kTypeId);
    EXPECT_EQ(Condition_FinishIAAChallenge().GetTypeId(), cfg::TypeIdOf("Hearthold.Condition_FinishIAAChallenge"));
}

// A family reader takes a type id first and picks the concrete kind from it. The field is declared
// as a game item, yet the id written here is a currency's, so the whole currency row must be
// consumed and the object must really be a GameCurrency.
TEST(Families, AGameItemFieldWithTheCurrencyIdReadsAWholeCurrencyRow) {
    ByteWriter w;
    w.WriteBool(false); // no currency amount
    w.WriteBool(true);
    w.WriteInt(GameCurrency::kTypeId);
    WriteCurrencyFields(w, 9, GameCurrencyType::TowerEvent);
    // A sentinel: if the row reader took one field too few or too many, the last check would not
    // find 77 at the current position.
    w.WriteInt(77); // what follows the row is untouched
    ByteBuf buf = Take(w);
    auto reward = CommonRewardInfo::DeserializeCommonRewardInfo(buf);
    EXPECT_FALSE(reward->GameCurrencyReward);
    auto *currency = dynamic_cast<GameCurrency *>(reward->GameItemReward.get());
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(currency->Id, 9);
    EXPECT_EQ(currency->CurrencyType, GameCurrencyType::TowerEvent);
    EXPECT_EQ(currency->NameIdt, "Currency_Name");
    EXPECT_EQ(buf.ReadInt(), 77);
}

TEST(Families, RewardFlagsAndKindsWithoutFields) {
    ByteWriter none;
    none.WriteBool(false);
    none.WriteBool(false);
    ByteBuf nb = Take(none);
    auto empty = CommonRewardInfo::DeserializeCommonRewardInfo(nb);
    // Each absent field costs just its one-byte flag, so two false flags leave the reader at 2.
    EXPECT_EQ(nb.Position(), 2);
    EXPECT_FALSE(empty->GameCurrencyReward);
    EXPECT_EQ(empty->GameItemReward, nullptr);
    EXPECT_EQ(empty->ToString(), "{ GameCurrencyReward:,GameItemReward:,}");

    // Each flag stands directly before its own value: flag, currency type and amount, then flag,
    // type id and the item's fields. The amount is negative to show that the sign survives both
    // reading and printing.
    ByteWriter both;
    both.WriteBool(true);
    both.WriteInt(static_cast<std::int32_t>(GameCurrencyType::Diamond));
    both.WriteLong(-50);
    both.WriteBool(true);
    both.WriteInt(GameItemLuckDrop::kTypeId);
    both.WriteInt(2);
    both.WriteInt(3);
    ByteBuf bb = Take(both);
    auto full = CommonRewardInfo::DeserializeCommonRewardInfo(bb);
    EXPECT_EQ(full->ToString(),
              "{ GameCurrencyReward:{ type:Diamond,num:-50,},GameItemReward:{ LuckDropType:ThreeStarBox,Count:3,},}");

    // Two rows of different families lie back to back in one buffer. The condition has no fields,
    // so its reader must stop right after the id, or the consume row that follows would start at
    // the wrong byte.
    ByteWriter cond;
    cond.WriteInt(Condition_FinishIAAChallenge::kTypeId);
    cond.WriteInt(ConsumeInfo_Power::kTypeId);
    cond.WriteInt(40);
    ByteBuf cb = Take(cond);
    auto c = ConditionBase::DeserializeConditionBase(cb);
    EXPECT_EQ(c->ToString(), "{ }");
    EXPECT_EQ(cb.Position(), 5); // nothing after the id
    EXPECT_EQ(ConsumeInfo::DeserializeConsumeInfo(cb)->ToString(), "{ value:40,}");
}

// Both failures have to surface as TableFormatError: an id that belongs to no kind of the family,
// and a row whose bytes run out. The second row holds its id and its first two numbers, so the
// read of the next field goes past the end.
TEST(Families, UnknownKindIdAndTruncatedRowFail) {
    ByteWriter bad;
    bad.WriteInt(12345);
    ByteBuf b = Take(bad);
    EXPECT_THROW(GameItem::DeserializeGameItem(b), TableFormatError);

    ByteWriter cut;
    cut.WriteInt(GameCurrency::kTypeId);
    cut.WriteInt(1);
    cut.WriteInt(1);
    ByteBuf c = Take(cut);
    EXPECT_THROW(GameItem::DeserializeGameItem(c), TableFormatError);
}

TEST(Enums, NumbersWithoutAConstantLoadAndPrintAsNumbers) {
    // These constants sit beside gaps in the numbering, so their values cannot be had by counting
    // entries. 132 lies just below a named constant and has no name itself, so EnumName gives
    // null, which callers must handle.
    EXPECT_EQ(static_cast<int>(FacilityCategory::FinancialReport), 133);
    EXPECT_EQ(static_cast<int>(FacilityCategory::DrinkFridge), 148);
    EXPECT_EQ(EnumName(static_cast<FacilityCategory>(132)), nullptr);
    EXPECT_EQ(static_cast<int>(IAPID::Pass_Luxury), 27);
    EXPECT_EQ(static_cast<int>(IAPID::Pass_Premium_0), 33);
    EXPECT_EQ(static_cast<int>(IAPID::BuildQueue), 60);
    EXPECT_EQ(static_cast<int>(FacilityType::Level4CleanerItem), 371);
    EXPECT_EQ(static_cast<int>(TenantBuffType::IntimacyAdMultiplier), 1003);
    ByteWriter w;
    w.WriteInt(0); // GameCurrencyType has no 0
    w.WriteLong(5);
    ByteBuf buf = Take(w);
    auto n = GameCurrencyNum::DeserializeGameCurrencyNum(buf);
    // An enum number without a constant is kept as it was read rather than rejected, and ToString
    // falls back to the number.
    EXPECT_EQ(static_cast<int>(n.Type), 0);
    EXPECT_EQ(n.ToString(), "{ type:0,num:5,}");
}

TEST(TableModes, OneRowTableNeedsExactlyOneRow) {
    // Both buffers hold the bytes of a single row, and only the declared count is wrong. Checking
    // the message separates the count error from a plain truncation error, which size 2 could
    // otherwise cause too.
    for (std::int32_t size : {0, 2}) {
        ByteWriter w;
        w.WriteSize(size);
        w.WriteString("prefix/");
        ByteBuf buf = Take(w);
        try {
            TbGameCurrencyConfig t(buf);
            // Without this line a constructor that accepted the wrong count would let the test
            // pass, because the checks are all in the catch block.
            ADD_FAILURE() << "size " << size << " loaded";
        } catch (const TableFormatError &e) {
            EXPECT_THAT(e.what(), HasSubstr("table mode=one, but size != 1"));
        }
    }
    ByteWriter ok;
    ok.WriteSize(1);
    ok.WriteString("prefix/");
    ok.WriteInt(99); // bytes after the last row are ignored
    ByteBuf buf = Take(ok);
    TbGameCurrencyConfig t(buf);
    EXPECT_EQ(t.IconPathPrefix(), "prefix/");
}

TEST(TableModes, MapTableKeysAndLookups) {
    ByteWriter w;
    w.WriteSize(2);
    // The keys are written out of alphabetical order so that the file-order check below can tell a
    // kept order from a sorted one.
    for (const char *key : {"b", "a"}) {
        w.WriteString(key);
        // A row is its key plus fifteen language strings, and index 2 is English. Any other number
        // of strings would shift every row after the first.
        for (int i = 0; i < 15; ++i)
            w.WriteString(i == 2 ? std::string("text ") + key : "");
    }
    ByteBuf buf = Take(w);
    cfg::Localization::TbLocalization t(buf);
    ASSERT_EQ(t.DataList().size(), 2u);
    EXPECT_EQ(t.DataList()[0]->Id, "b"); // file order
    EXPECT_EQ(t.Get("a").EnglishEn, "text a");
    EXPECT_EQ(t["b"].JapaneseJa, "");
    // A missing key has two outcomes: GetOrDefault returns null, while Get throws
    // std::out_of_range. Callers that cannot be sure of a key need the former.
    EXPECT_EQ(t.GetOrDefault("c"), nullptr);
    EXPECT_THROW(t.Get("c"), std::out_of_range);

    // A map table may be empty, unlike a one-row table: size 0 loads, and lookups simply find
    // nothing.
    ByteWriter empty;
    empty.WriteSize(0);
    ByteBuf eb = Take(empty);
    cfg::Localization::TbLocalization none(eb);
    EXPECT_TRUE(none.DataMap().empty());
    EXPECT_EQ(none.GetOrDefault("a"), nullptr);
}

// Runs of unset languages are skipped in one test where every one is unset: a language set at any place in such
// a run is still read, for the first row and the last, and a file cut anywhere in the languages fails.
TEST(TableModes, ALanguageSetAnywhereAmongUnsetOnesIsRead) {
    using Row = cfg::Localization::LocalizationInfo;
    // Pointers to members in the order the languages are stored, so languages[i] is the field
    // filled by the i-th string after the key. A new or moved language must be changed here at the
    // same position, or the checks compare the wrong fields.
    const std::vector<cfg::Text Row::*> languages = {
        &Row::ChineseSimplifiedZhHans, &Row::ChineseTraditionalZhHant, &Row::EnglishEn, &Row::FrenchFr,
        &Row::GermanDe, &Row::IndonesianId, &Row::ItalianIt, &Row::JapaneseJa, &Row::KoreanKo, &Row::MalayMs,
        &Row::RussianRu, &Row::SpanishEs, &Row::Portuguese, &Row::Thai, &Row::Vietnamese};
    // One pass per language. In pass 2, for example, both rows have text only in EnglishEn, with
    // two empty strings before it and twelve after it.
    for (std::size_t set = 0; set < languages.size(); ++set) {
        ByteWriter w;
        w.WriteSize(2);
        for (const char *key : {"k0", "k1"}) {
            w.WriteString(key);
            for (std::size_t i = 0; i < languages.size(); ++i)
                w.WriteString(i == set ? std::string("text of ") + key : "");
        }
        const std::vector<std::uint8_t> bytes = w.take();
        // This buffer and the one below start from the same bytes, each with its own position. The
        // vector is declared before both and outlives them, which a borrowing buffer needs.
        ByteBuf buf = ByteBuf::Borrow(bytes);
        cfg::Localization::TbLocalization t(buf);
        // A row read on its own, outside its table's loop, reads the same.
        ByteBuf alone = ByteBuf::Borrow(bytes);
        // Steps over the row count, which the table constructor reads for itself, so that the next
        // byte is the first row's key.
        alone.ReadSize();
        for (const char *key : {"k0", "k1"}) {
            const std::shared_ptr<Row> row = Row::DeserializeLocalizationInfo(alone);
            EXPECT_EQ(row->Id, key);
            for (std::size_t i = 0; i < languages.size(); ++i) {
                EXPECT_EQ(t.Get(key).*languages[i], i == set ? std::string("text of ") + key : "")
                    << "set " << set << ", read " << i << ", row " << key;
                EXPECT_EQ((*row).*languages[i], t.Get(key).*languages[i]) << "set " << set << ", read " << i;
            }
        }
        // Nothing may be left over: a row reader that skipped a run of empty strings too short
        // would still have bytes here.
        EXPECT_EQ(alone.Size(), 0);
    }

    ByteWriter whole;
    whole.WriteSize(1);
    whole.WriteString("k");
    for (std::size_t i = 0; i < languages.size(); ++i)
        whole.WriteString("");
    const std::vector<std::uint8_t> bytes = whole.take();
    // An empty string takes one byte, so cutting 1 to 15 bytes removes languages from the last
    // back to the first and leaves the count and key whole. At 15 the data ends right after the
    // key.
    for (std::size_t cut = 1; cut <= languages.size(); ++cut) {
        ByteBuf buf(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(cut)));
        EXPECT_THROW(cfg::Localization::TbLocalization{buf}, TableFormatError) << cut << " bytes cut";
        // Starting one byte later drops the row count, so the single-row reader meets the same cut
        // without the table around it.
        ByteBuf row(std::vector<std::uint8_t>(bytes.begin() + 1, bytes.end() - static_cast<std::ptrdiff_t>(cut)));
        EXPECT_THROW(Row::DeserializeLocalizationInfo(row), TableFormatError) << cut << " bytes cut";
    }
}

TEST(TableModes, RepeatedKeysFail) {
    ByteWriter loc;
    loc.WriteSize(2);
    for (int r = 0; r < 2; ++r) {
        loc.WriteString("Same");
        for (int i = 0; i < 15; ++i)
            loc.WriteString("");
    }
    ByteBuf lb = Take(loc);
    EXPECT_THROW(cfg::Localization::TbLocalization{lb}, TableFormatError);

    // TbGameCurrency keeps two indexes: a repeated Id or a repeated currency both fail.
    struct Case {
        std::int32_t id2;
        GameCurrencyType type2;
        bool ok;
    };
    // The first row is always Id 1 with Cash. The pair 2 and Diamond differs in both keys and
    // loads; 1 and Diamond repeats only the Id; 2 and Cash repeats only the currency.
    for (const Case &c : {Case{2, GameCurrencyType::Diamond, true}, Case{1, GameCurrencyType::Diamond, false},
                          Case{2, GameCurrencyType::Cash, false}}) {
        ByteWriter w;
        w.WriteSize(2);
        WriteCurrencyFields(w, 1, GameCurrencyType::Cash);
        WriteCurrencyFields(w, c.id2, c.type2);
        ByteBuf buf = Take(w);
        if (c.ok) {
            TbGameCurrency t(buf);
            EXPECT_EQ(t.GetByCurrencyType(GameCurrencyType::Diamond)->Id, 2);
            // A currency that has no row gives null instead of an exception.
            EXPECT_EQ(t.GetByCurrencyType(GameCurrencyType::Tin), nullptr);
        } else {
            EXPECT_THROW(TbGameCurrency{buf}, TableFormatError) << c.id2;
        }
    }
}

TEST(GlobalSettings, CollectionsAndLabels) {
    GlobalSystemConfig row;
    row.UnlockUpTenantExpBtnLevel = 6;
    // 5 comes before 1 on purpose, since a container that sorted its keys would print 1:10 first.
    row.TowerEventSimUpgradeReward = {{5, 50}, {1, 10}};
    row.TaskSafeBoxKList = {0.5f, 1.25f};
    const std::string text = row.ToString();
    // The printed label starts with a small letter although the member does not, so labels cannot
    // be derived from member names. The commas on both sides make the match cover the whole entry.
    EXPECT_THAT(text, HasSubstr(",unlockUpTenantExpBtnLevel:6,"));
    // entries keep the order they were given in, as they do when read from a file
    EXPECT_THAT(text, HasSubstr(",TowerEventSimUpgradeReward:{5:50,1:10,},BuildQueueBaseCapacity:0,}"));
    EXPECT_THAT(text, HasSubstr(",TaskSafeBoxKList:[0.5,1.25],TaskSafeBoxKNoAdList:[],"));
    EXPECT_THAT(text, testing::StartsWith("{ DefaultAccountCurrency:[],DefaultPlayerName:,"));
}

TEST(CurrencyNum, ApplyBuffReducesByAPercentWithoutOverflow) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t num;
        std::int32_t buff;
        std::int64_t expected;
    };
    const Case cases[] = {
        {1000, 30, 700},
        {1000, 0, 1000},
        {1000, -5, 1000},
        {1000, -1, 1000},
        {1000, 100, 0},
        {1000, 150, 0},
        {999, 50, 499},
        {-1000, 30, -700},
        {kMax, 50, kMax / 2},
        {kMax, 1, 9131138316486228048LL},
        {kMin, 30, -6456360425798343065LL},
    };
    for (const Case &c : cases) {
        GameCurrencyNum r = GameCurrencyNum(GameCurrencyType::Cash, c.num).ApplyBuff(c.buff);
        EXPECT_EQ(r.Num, c.expected) << c.num << " -" << c.buff << "%";
        EXPECT_EQ(r.Type, GameCurrencyType::Cash);
    }
}

// Cash and Diamond switch to millions with two decimals from 1,000,000 upward, so 999999 is still
// written out and 1234567 becomes 1.23M. Negative amounts stay in full, as does Contract. The
// smallest 64-bit value is included because it has no positive counterpart, so code that negates
// it first would overflow.
TEST(CurrencyNum, FormatValueByCurrency) {
    struct Case {
        GameCurrencyType type;
        std::int64_t num;
        const char *text;
    };
    const Case cases[] = {
        {GameCurrencyType::Cash, 0, "0"},
        {GameCurrencyType::Cash, 999999, "999,999"},
        {GameCurrencyType::Cash, 1000000, "1.00M"},
        {GameCurrencyType::Cash, 1234567, "1.23M"},
        {GameCurrencyType::Diamond, 2500000000LL, "2,500.00M"},
        {GameCurrencyType::Cash, -1234567, "-1,234,567"},
        {GameCurrencyType::Cash, std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
        {GameCurrencyType::Cash, std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854.78M"},
        {GameCurrencyType::Contract, 12345, "12,345"},
        {GameCurrencyType::Tin, -1000, "-1,000"},
        {GameCurrencyType::WealthValue, 100, "100"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GameCurrencyNum(c.type, c.num).FormatValue(), c.text) << c.num;
}

// Exact halves in binary round away from zero, as every other amount on screen does: the currency texts
// are the shared formatter's, not a rounding of their own.
TEST(CurrencyNum, FormatValueRoundsExactHalvesLikeTheSharedFormatter) {
    struct Case {
        GameCurrencyType type;
        std::int64_t num;
        const char *text;
    };
    // 1.125 and 2.625 are exact in binary, and rounding halves to even would give 1.12 and 2.62.
    // 1.005 has no exact double and the nearest one lies just below it, yet 1.01 is expected.
    // 999.995 checks that the carry runs into a new thousands group.
    const Case cases[] = {
        {GameCurrencyType::Cash, 1125000, "1.13M"},     {GameCurrencyType::Cash, 1375000, "1.38M"},
        {GameCurrencyType::Diamond, 2625000, "2.63M"},  {GameCurrencyType::Cash, 1005000, "1.01M"},
        {GameCurrencyType::Cash, 999995000, "1,000.00M"}, {GameCurrencyType::Contract, 1125000, "1,125,000"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GameCurrencyNum(c.type, c.num).FormatValue(), c.text) << c.num;
        // Compares against the shared formatter directly, so a change there that FormatValue did
        // not follow would show. Contract amounts use the plain number format, the others the
        // money format.
        EXPECT_EQ(GameCurrencyNum(c.type, c.num).FormatValue(),
                  c.type == GameCurrencyType::Contract ? *AppLogic::FormatUtility::FormatNumber(double(c.num), true)
                                                       : AppLogic::FormatUtility::FormatMoney(c.num))
            << c.num;
    }
}

} // namespace
