/*
 * Builds whole sets of config tables from byte files, directly through cfg::Tables and through
 * TableManager, which keeps one built set for the process. A loader, a function from file name to
 * bytes, feeds the build; TableManager::Tables() runs it on first use and returns the held set
 * afterwards. The loaders here wrap ReadSample, so a test can record calls, throw for one file or
 * swap one file's bytes while the rest stays sample data. Loader and set are global state, so the
 * fixture clears them around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cfg/Tables.h"
#include "cfg/TbActorAnim.h"
#include "cfg/TbActorAnimEffect.h"
#include "cfg/TbActorTextBubbleImage.h"
#include "cfg/TbAi.h"
#include "cfg/TbCountryDataInfo.h"
#include "cfg/TbDevZone.h"
#include "cfg/TbDevZoneUpgrade.h"
#include "cfg/TbFacilityUpgrade.h"
#include "cfg/TbGameCurrency.h"
#include "cfg/TbGameCurrencyConfig.h"
#include "cfg/TbGameGoods.h"
#include "cfg/TbGameGoodsContent.h"
#include "cfg/TbGlobalAnimConfig.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbIAP.h"
#include "cfg/TbLocalization.h"
#include "cfg/TbNoviceThreeDaySignInConfig.h"
#include "cfg/TbPhoneChatDialogueData.h"
#include "cfg/TbPhoneChatNPCData.h"
#include "cfg/TbShopPageCategory.h"
#include "cfg/TbShopPageTab.h"
#include "cfg/TbSimLevel.h"
#include "cfg/TbTenantFixedPoolData.h"
#include "cfg/TbTenantsData.h"
#include "cfg/TbWealthRankDetailInfo.h"
#include "cfg/TbWealthRankInfo.h"
#include "cfg/rows/ActorEmojiInfo.h"
#include "cfg/rows/ActorTextBubbleInfo.h"
#include "cfg/rows/Condition_DevZoneLevel.h"
#include "cfg/rows/GameItemTenant.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/testing/BuildPaths.h"
#include "game/config/TableManager.h"
#include "game/config/bytes/ByteWriter.h"

using cfg::TableManager;
using namespace cfg::Hearthold;

namespace {

// Takes the name without folder or extension, as the loader receives it. A file that cannot be
// opened throws, so it cannot pass for an empty buffer.
cfg::ByteBuf ReadSample(const std::string &file) {
    std::ifstream in(std::filesystem::path(HH_DATA_DIR) / "Resources" / "Data" / (file + ".bytes"), std::ios::binary);
    if (!in)
        throw std::runtime_error("missing " + file);
    // istreambuf_iterator reads raw characters and skips no whitespace; together with the binary
    // mode this keeps bytes such as 0x0A or 0x20 intact.
    return cfg::ByteBuf(
        std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

// Keeps the order of Files(), because the tests compare this list element by element with the
// order of the loader's calls.
std::vector<std::string> DeclaredFiles() {
    std::vector<std::string> files;
    for (const auto &f : cfg::Tables::Files())
        if (f.declared)
            files.push_back(f.file);
    return files;
}

class TableSet : public testing::Test {
protected:
    // A set left by earlier code in the process would be returned as it is, and the test's own
    // loader would never be called.
    void SetUp() override { TableManager::Unload(); }
    void TearDown() override {
        // The loaders capture locals of the test body by reference, so one left installed would
        // refer to dead variables. The empty function brings back the default loader.
        TableManager::SetLoader({});
        TableManager::Unload();
    }
};

TEST_F(TableSet, ListsEveryTableInLoadOrder) {
    const auto &files = cfg::Tables::Files();
    // Asserted rather than expected, since the lines below index up to 110, the last of 111
    // entries.
    ASSERT_EQ(files.size(), 111u);
    EXPECT_STREQ(files[0].table, "TbGlobalAnimConfig");
    EXPECT_STREQ(files[25].file, "hearthold_tbgamecurrency");
    EXPECT_STREQ(files[110].table, "TbLocalization");
    EXPECT_STREQ(files[110].file, "localization_tblocalization");
}

TEST_F(TableSet, BuildsOnceReadingEachFileInOrder) {
    std::vector<std::string> calls;
    TableManager::SetLoader([&](const std::string &file) {
        calls.push_back(file);
        return ReadSample(file);
    });
    cfg::Tables &first = TableManager::Tables();
    cfg::Tables &second = TableManager::Tables();
    // The same address means the second call returned the held set; a rebuild would also have
    // doubled the 111 recorded calls.
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(calls.size(), 111u);
    EXPECT_EQ(calls, DeclaredFiles());
    EXPECT_EQ(calls.front(), "hearthold_tbglobalanimconfig");
    EXPECT_EQ(calls.back(), "localization_tblocalization");
    EXPECT_EQ(first.TbGlobalSystemConfig().UISettlementCd(), 5);
    EXPECT_EQ(first.TbGameCurrency().GetByCurrencyType(GameCurrencyType::Cash)->NameIdt, "Currency_Cash");
    EXPECT_EQ(first.TbLocalization().Get("Currency_Cash").ChineseSimplifiedZhHans, "现金");
}

TEST_F(TableSet, AFailedBuildLeavesNothingAndTheNextReadStartsOver) {
    std::vector<std::string> calls;
    bool failOnce = true;
    TableManager::SetLoader([&](const std::string &file) {
        calls.push_back(file);
        // The flag drops before the throw, so the same loader fails on the first build and serves
        // every file on the second.
        if (file == "hearthold_tbglobalsystemconfig" && failOnce) {
            failOnce = false;
            throw std::runtime_error("missing built-in resource Data/" + file);
        }
        return ReadSample(file);
    });
    // The loader's exception reaches the caller of Tables() with its type unchanged.
    EXPECT_THROW(TableManager::Tables(), std::runtime_error);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "hearthold_tbglobalsystemconfig");
    calls.clear();
    TableManager::Tables();
    // Equal to the full list, so the second build began again at the first file and did not resume
    // at the one that failed.
    EXPECT_EQ(calls, DeclaredFiles());
}

// The tables of a set share one arena: a row held past the set keeps it, texts and lists and all, whichever
// table it came from and whichever tables went before it.
TEST_F(TableSet, RowsHeldPastTheSetKeepEverythingTheyRead) {
    std::shared_ptr<const cfg::Localization::LocalizationInfo> text;
    std::shared_ptr<const DevZoneInfo> room;
    {
        // Built without TableManager, so nothing else holds the set when the block ends; only the
        // two shared pointers copied out remain.
        const cfg::Tables set(ReadSample);
        text = set.TbLocalization().DataMap().at("Currency_Cash");
        room = set.TbDevZone().DataMap().at(1001);
    }
    EXPECT_EQ(text->Id, "Currency_Cash");
    EXPECT_EQ(text->ChineseSimplifiedZhHans, "现金");
    // Going through c_str() measures the text up to its terminator, so this also checks that the
    // terminator survives the set.
    EXPECT_EQ(std::string(text->ChineseSimplifiedZhHans.c_str()), "现金");
    EXPECT_EQ(room->Id, 1001);
    EXPECT_FALSE(room->TroubleIds.empty());
}

TEST_F(TableSet, AFormatErrorNamesTheFile) {
    struct Case {
        std::string file;
        std::vector<std::uint8_t> bytes;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"hearthold_tbgamecurrencyconfig", {2}, "table mode=one, but size != 1"},
        // a negative row count is no empty table
        {"hearthold_tbgamecurrency", {0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, "negative count -1"},
    };
    // The bad bytes replace one file only and the tables loaded before it come from the sample, so
    // the error has to pick out the right name among many.
    for (const auto &c : cases) {
        TableManager::Unload();
        TableManager::SetLoader([&](const std::string &file) {
            if (file == c.file)
                return cfg::ByteBuf(c.bytes);
            return ReadSample(file);
        });
        try {
            TableManager::Tables();
            // Reached only when the build did not throw. An exception of another type passes the
            // handler below and fails the test as well.
            ADD_FAILURE() << "loaded with a bad " << c.file;
        } catch (const cfg::TableFormatError &e) {
            EXPECT_EQ(e.file(), c.file);
            // A substring match, so the message may carry more detail around the file name and the
            // reason.
            EXPECT_THAT(e.what(), testing::HasSubstr(c.file + ": " + c.message));
        }
    }
}

TEST_F(TableSet, SampleReferencesResolveAcrossTheSet) {
    TableManager::SetLoader(ReadSample);
    const cfg::Tables &t = TableManager::Tables();
    // a table that points at tables built after it
    const ActorAnim &cheer = t.TbActorAnim().Get("Cheer");
    ASSERT_NE(cheer.Emoji_Ref, nullptr);
    EXPECT_EQ(cheer.Emoji_Ref->Id, "Happy");
    ASSERT_NE(cheer.TextBubble_Ref, nullptr);
    // Comparing addresses shows that a reference points at the very row the other table holds, not
    // at an equal copy.
    EXPECT_EQ(cheer.TextBubble_Ref->TextList.at(0)->Image_Ref, &t.TbActorTextBubbleImage().Get("Bubble_Heart"));
    ASSERT_EQ(cheer.EffectList_Ref.size(), 1u);
    EXPECT_EQ(cheer.EffectList_Ref[0], &t.TbActorAnimEffect().Get("Sparkle"));
    EXPECT_EQ(t.TbActorAnim().Get("Cook").Emoji_Ref, nullptr); // absent key: no lookup

    const DevZoneInfo &room = t.TbDevZone().Get(1001);
    EXPECT_EQ(room.Level_Ref, &t.TbSimLevel().Get(101));
    // The row's own key doubles as the key into the upgrade table, so 1001 finds a row in both.
    EXPECT_EQ(room.Id_Ref, &t.TbDevZoneUpgrade().Get(1001));
    ASSERT_EQ(room.TroubleIds_Ref.size(), room.TroubleIds.size());
    for (const auto *trouble : room.TroubleIds_Ref)
        EXPECT_NE(trouble, nullptr);
    EXPECT_EQ(t.TbSimLevel().Get(101).CountryId_Ref, &t.TbCountryDataInfo().Get(1));

    // through families nested in lists
    const auto &upgrade = t.TbFacilityUpgrade().Get(10012).LevelData.at(1)->UnlockConditions.at(0);
    // The list holds pointers to a family's base type; the cast gives null if the row was read as
    // another member of the family, hence the assertion before use.
    auto *zoneLevel = dynamic_cast<const Condition_DevZoneLevel *>(upgrade.get());
    ASSERT_NE(zoneLevel, nullptr);
    EXPECT_EQ(zoneLevel->Id_Ref, &room);
    const auto &starter = t.TbGameGoodsContent().Get(3).GameItemContent.at(0);
    auto *tenantItem = dynamic_cast<const GameItemTenant *>(starter.get());
    ASSERT_NE(tenantItem, nullptr);
    EXPECT_EQ(tenantItem->TenantId_Ref, &t.TbTenantsData().Get(9));
    EXPECT_EQ(t.TbTenantsData().Get(1).Ai_Ref, &t.TbAi().Get(1));
    EXPECT_EQ(t.TbGameGoods().Get(1).IAPId_Ref, &t.TbIAP().Get(IAPID::Diamond200));
    EXPECT_EQ(t.TbGameGoods().Get(2).FirstPurchaseGiftContent_Ref, nullptr);
    EXPECT_EQ(t.TbPhoneChatNPCData().Get(1).Dialogues_Ref.at(1), &t.TbPhoneChatDialogueData().Get(2));
    EXPECT_EQ(t.TbTenantFixedPoolData().Get(1).FixedPoolList.at(0)->TenantId_Ref, &t.TbTenantsData().Get(1));
    EXPECT_EQ(t.TbShopPageTab().Get(2).ToCategoryID_Ref, &t.TbShopPageCategory().Get(4));
    EXPECT_EQ(t.TbNoviceThreeDaySignInConfig().Data().PremiumGoodsID_Ref, &t.TbGameGoods().Get(53));
    EXPECT_EQ(t.TbWealthRankDetailInfo().Get(4).RankBelong_Ref, &t.TbWealthRankInfo().Get(2));
}

TEST_F(TableSet, DanglingKeysResolveToNullAndListsKeepTheirLength) {
    // The fields go in the order the row reads them, the same order ToString() prints below. An
    // optional field is a bool, followed by its value only when true.
    cfg::ByteWriter w;
    w.WriteSize(1);
    w.WriteString("Odd");
    w.WriteString("odd");
    w.WriteInt(0);
    w.WriteBool(false); // no move speed
    w.WriteSize(3);
    for (const char *effect : {"Hearts", "NoSuchEffect", "Zzz"})
        w.WriteString(effect);
    w.WriteBool(true);
    w.WriteString("NoSuchEmoji");
    w.WriteBool(false); // no text bubble
    const std::vector<std::uint8_t> anims = w.take();
    TableManager::SetLoader([&](const std::string &file) {
        // The replacement holds the single row "Odd"; the effect and emoji tables stay the
        // sample's, which decides which keys are found.
        return file == "hearthold_tbactoranim" ? cfg::ByteBuf(anims) : ReadSample(file);
    });
    const ActorAnim &odd = TableManager::Tables().TbActorAnim().Get("Odd");
    ASSERT_EQ(odd.EffectList_Ref.size(), 3u);
    EXPECT_NE(odd.EffectList_Ref[0], nullptr);
    // The unknown key leaves a null in its place, so index i means the same effect in EffectList
    // and EffectList_Ref.
    EXPECT_EQ(odd.EffectList_Ref[1], nullptr);
    EXPECT_NE(odd.EffectList_Ref[2], nullptr);
    // A key without a row and an absent key both end as null here; only the key itself, printed by
    // ToString() as NoSuchEmoji or as nothing, tells them apart.
    EXPECT_EQ(odd.Emoji_Ref, nullptr);
    EXPECT_EQ(odd.TextBubble_Ref, nullptr);
    EXPECT_EQ(odd.ToString(),
              "{ Name:Odd,AnimName:odd,ConflictTagFlags:None,TargetMoveSpeed:,EffectList:[Hearts,NoSuchEffect,Zzz],"
              "Emoji:NoSuchEmoji,TextBubble:,}");
}

TEST_F(TableSet, BuildingOffTheMainThreadIsReported) {
    engine::Engine engine;
    engine::LogCapture log;
    TableManager::SetLoader(ReadSample);
    // Joined before the log is read, so the build and its report are complete by then.
    std::thread([] { TableManager::Tables(); }).join();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "off the main thread"));
    log.clear();
    // Without this the next call would return the set built by the thread, and the absence of
    // errors would say nothing about building on this thread.
    TableManager::Unload();
    TableManager::Tables();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(TableSet, DefaultLoaderReadsTheEngineDataFolder) {
    {
        engine::EngineConfig config;
        config.dataPath = HH_DATA_DIR;
        engine::Engine engine(config);
        EXPECT_EQ(TableManager::Tables().TbGameCurrencyConfig().IconPathPrefix(), "UI/Icons/Currency/");
        GameCurrencyNum cash(GameCurrencyType::Cash, 1);
        EXPECT_EQ(cash.GetNameIdt(), "Currency_Cash");
        // No currency row has the key 0, so the lookup gives null instead of throwing.
        EXPECT_EQ(GameCurrencyNum(static_cast<GameCurrencyType>(0), 1).GetCurrencyInfo(), nullptr);
    }
    // The held set outlives the engine; without unloading, Tables() would return it and never
    // reach the loader that must fail.
    TableManager::Unload();
    EXPECT_THROW(TableManager::Tables(), std::runtime_error); // no engine, no data folder
}

} // namespace
