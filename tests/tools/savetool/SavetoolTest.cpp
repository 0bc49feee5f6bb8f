/*
 * Drives the built savetool binary over a save written through the game's own RecordManager, so
 * the tool and the game must agree on the format. The fixture gives each test a fresh temporary
 * directory, the engine persists into it, and the tool's text and exit code come back through a
 * shell pipe. The game half has to finish, with its engine destroyed, before the tool is pointed
 * at the file.
 */
#include "engine/core/Engine.h"
#include "engine/data/Json.h"
#include "engine/data/JsonParse.h"
#include "engine/testing/BuildPaths.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

using namespace Nerith::Framework::RecordHelper;
namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int code;
    std::string out;
};
ToolRun savetool(const std::string& args) {
    std::string cmd = std::string(engine::buildBinaryDir()) + "/tools/savetool/savetool " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    // The status is decoded because the test tells exit 1 (a save that does not load) from exit 2
    // (an unknown command).
    return {WEXITSTATUS(status), out};
}

struct Account : IRecorderHandler {
    void Load(const GameRecord&) override {}
    void Save(GameRecord& r) override {
        r.AccountSystemRecord.AccountVersion = AccountRecordVersion::Init;
        // The set is optional: without emplace() the arrow on the next line would have nothing to
        // reach.
        r.AccountSystemRecord.PurchaseIAPSet.emplace();
        r.AccountSystemRecord.PurchaseIAPSet->insert(std::string("月卡"));
    }
    bool IsAllowSave() override { return true; }
    bool Validate(const GameRecord&) override { return true; }
};

class SavetoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hh_savetool_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(SavetoolTest, DumpsChecksAndReencodesASaveWrittenByTheGame) {
    Account account;
    {
        // Leaving this block destroys the engine before the tool runs. The account is declared
        // outside it because the manager is handed its address.
        engine::Engine eng({.clock = std::make_shared<engine::FakeClock>(), .persistentDataPath = dir_});
        RecordManager::AddRecorderHandler(&account);
        RecordManager::Load();
        RecordTransaction(ETransactionName::GoodsItemPurchase).Dispose();
    }
    fs::path save = dir_ / "Save" / "SaveData.sav";
    ASSERT_TRUE(fs::exists(save));

    ToolRun dump = savetool("dump " + save.string());
    ASSERT_EQ(dump.code, 0) << dump.out;
    auto j = engine::data::parseJson(dump.out);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j.begin().key(), "recordId");
    EXPECT_EQ(j["recordId"], 1);
    EXPECT_EQ(j["version"], "InitialVersion");
    EXPECT_EQ(j["transactionName"], "GoodsItemPurchase");
    EXPECT_EQ(j["AccountSystemRecord"]["AccountVersion"], "Init");
    EXPECT_EQ(j["AccountSystemRecord"]["PurchaseIAPSet"][0], "月卡");
    EXPECT_TRUE(j["tenantSystemRecord"]["TenantRecords"].is_null());
    // Counts top-level keys, so adding or removing a record section means updating this number.
    EXPECT_EQ(j.size(), 36u);

    ToolRun check = savetool("check " + save.string());
    EXPECT_EQ(check.code, 0);
    EXPECT_NE(check.out.find("loads: recordId 1"), std::string::npos) << check.out;

    fs::path copy = dir_ / "copy.sav";
    EXPECT_EQ(savetool("reencode " + save.string() + " " + copy.string()).code, 0);
    engine::PosixFileSystem files;
    // Byte equality is stricter than loading the copy: decoding and encoding again must lose and
    // reorder nothing.
    EXPECT_EQ(files.readAll(copy), files.readAll(save));

    auto bytes = files.readAll(save);
    // Keeps the first 10 bytes, which needs a save at least that long.
    files.writeAll(dir_ / "cut.sav", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 10));
    ToolRun bad = savetool("check " + (dir_ / "cut.sav").string());
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.out.find("does not load"), std::string::npos) << bad.out;
    EXPECT_EQ(savetool("frobnicate x").code, 2);
}

} // namespace
