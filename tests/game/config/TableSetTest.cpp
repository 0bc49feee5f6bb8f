#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "cfg/Tables.h"
#include "engine/core/Engine.h"
#include "game/config/TableManager.h"

using cfg::TableManager;
using namespace cfg::Hearthold;

namespace {

cfg::ByteBuf ReadSample(const std::string& file) {
    std::ifstream in(std::filesystem::path(HH_DATA_DIR) / "Resources" / "Data" / (file + ".bytes"), std::ios::binary);
    if (!in) throw std::runtime_error("missing " + file);
    return cfg::ByteBuf(std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

std::vector<std::string> DeclaredFiles() {
    std::vector<std::string> files;
    for (const auto& f : cfg::Tables::Files())
        if (f.declared) files.push_back(f.file);
    return files;
}

class TableSet : public testing::Test {
protected:
    void SetUp() override { TableManager::Unload(); }
    void TearDown() override {
        TableManager::SetLoader({});
        TableManager::Unload();
    }
};

TEST_F(TableSet, ListsEveryTableInLoadOrder) {
    const auto& files = cfg::Tables::Files();
    ASSERT_EQ(files.size(), 111u);
    EXPECT_STREQ(files[0].table, "TbGlobalAnimConfig");
    EXPECT_STREQ(files[25].file, "hearthold_tbgamecurrency");
    EXPECT_STREQ(files[110].table, "TbLocalization");
    EXPECT_STREQ(files[110].file, "localization_tblocalization");
}

TEST_F(TableSet, BuildsOnceReadingEachFileInOrder) {
    std::vector<std::string> calls;
    TableManager::SetLoader([&](const std::string& file) {
        calls.push_back(file);
        return ReadSample(file);
    });
    cfg::Tables& first = TableManager::Tables();
    cfg::Tables& second = TableManager::Tables();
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
    TableManager::SetLoader([&](const std::string& file) {
        calls.push_back(file);
        if (file == "hearthold_tbglobalsystemconfig" && failOnce) {
            failOnce = false;
            throw std::runtime_error("missing built-in resource Data/" + file);
        }
        return ReadSample(file);
    });
    EXPECT_THROW(TableManager::Tables(), std::runtime_error);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "hearthold_tbglobalsystemconfig");
    calls.clear();
    TableManager::Tables();
    EXPECT_EQ(calls, DeclaredFiles());
}

TEST_F(TableSet, AFormatErrorNamesTheFile) {
    TableManager::SetLoader([&](const std::string& file) {
        if (file == "hearthold_tbgamecurrencyconfig") return cfg::ByteBuf(std::vector<std::uint8_t>{2});
        return ReadSample(file);
    });
    try {
        TableManager::Tables();
        FAIL() << "loaded";
    } catch (const cfg::TableFormatError& e) {
        EXPECT_EQ(e.file(), "hearthold_tbgamecurrencyconfig");
        EXPECT_THAT(e.what(), testing::HasSubstr("hearthold_tbgamecurrencyconfig: table mode=one, but size != 1"));
    }
}

TEST_F(TableSet, DefaultLoaderReadsTheEngineDataFolder) {
    {
        engine::EngineConfig config;
        config.dataPath = HH_DATA_DIR;
        engine::Engine engine(config);
        EXPECT_EQ(TableManager::Tables().TbGameCurrencyConfig().IconPathPrefix(), "UI/Icons/Currency/");
        GameCurrencyNum cash(GameCurrencyType::Cash, 1);
        EXPECT_EQ(cash.GetNameIdt(), "Currency_Cash");
        EXPECT_EQ(GameCurrencyNum(static_cast<GameCurrencyType>(0), 1).GetCurrencyInfo(), nullptr);
    }
    TableManager::Unload();
    EXPECT_THROW(TableManager::Tables(), std::runtime_error);  // no engine, no data folder
}

} // namespace
