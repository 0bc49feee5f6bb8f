/*
 * Runs the table compiler and the table dumper as child processes and checks their status, their
 * text and the files they leave. In most tests Write puts JSON content into a temporary folder,
 * Compile turns that folder into .bytes files under "out", and the test loads or dumps the result.
 * Two tests compile nothing and dump the sample data under HH_DATA_DIR instead. Content has to be
 * written before Compile, because the child process reads the folder as it stands at that moment.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cfg/Tables.h"
#include "cfg/TbGameCurrency.h"
#include "cfg/TbGameCurrencyConfig.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbLocalization.h"
#include "tests/tools/tablec/ToolPaths.h"

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

struct Result {
    // The raw status from pclose, not the exit code itself, so the tests only compare it with 0.
    int code;
    std::string output;
};

Result Exec(const std::string &cmd) {
    Result r{0, {}};
    // The tools report errors on stderr while popen captures only stdout, so the redirect is what
    // makes messages reach output.
    FILE *p = popen((cmd + " 2>&1").c_str(), "r");
    char buf[4096];
    // fread gives 0 only once the child has closed its end, so all output is drained before pclose
    // waits for it.
    while (std::size_t n = fread(buf, 1, sizeof buf, p))
        r.output.append(buf, n);
    r.code = pclose(p);
    return r;
}

class Tablec : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("tablec-test-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown can leave a folder under a process id that is later
        // reused.
        fs::remove_all(dir_);
        // Only "content" is made here. "out" is left to the compiler, so its absence shows that a
        // failed compile wrote nothing.
        fs::create_directories(dir_ / "content");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Write(const std::string &table, const std::string &json) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a compiler is started on it.
        std::ofstream(dir_ / "content" / (table + ".json")) << json;
    }
    Result Compile() {
        // A test writes one or two tables, and without --partial each other declared table would
        // be an error.
        return Exec(TablecExe() + " --partial --schema " + CfgSchemaJson() + " --content " +
                    (dir_ / "content").string() + " --out " + (dir_ / "out").string());
    }
    fs::path Out(const std::string &file) const { return dir_ / "out" / (file + ".bytes"); }

    fs::path dir_;
};

// The rows run Id 3 then Id 1, so sorting by key would show in a dump. One CurrencyType is given
// by name, the other by number.
const char *kCurrencies = R"([
  // a comment, as content files carry them
  {"Id": 3, "CurrencyType": "Contract", "ValueType": "Long", "ScopeType": "SimLevel", "Standard": "c", "Few": "", "Moderate": "",
   "Plenty": "", "BigFew": "", "RewardPageIcon": "", "NameIdt": "Currency_Contract"},
  {"Id": 1, "CurrencyType": 1, "ValueType": "Long", "ScopeType": "Account", "Standard": "cash", "Few": "", "Moderate": "",
   "Plenty": "", "BigFew": "", "RewardPageIcon": "", "NameIdt": "Currency_Cash"}
])";

TEST_F(Tablec, CompiledFilesLoadInTheTableSetAndDump) {
    Write("TbGameCurrency", kCurrencies);
    // Once this table has content its keys are checked even with --partial, so both NameIdt values
    // need a row here.
    Write("TbLocalization", R"([{"Id": "Currency_Cash"}, {"Id": "Currency_Contract"},
        {"Id": "Hello", "EnglishEn": "Hello", "ChineseSimplifiedZhHans": "你好"}])");
    Result r = Compile();
    ASSERT_EQ(r.code, 0) << r.output;

    // The compiled files stand in for the sample ones.
    cfg::Tables tables([&](const std::string &file) {
        fs::path p =
            fs::exists(Out(file)) ? Out(file) : fs::path(HH_DATA_DIR) / "Resources" / "Data" / (file + ".bytes");
        std::ifstream in(p, std::ios::binary);
        return cfg::ByteBuf(
            std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    });
    ASSERT_EQ(tables.TbGameCurrency().DataList().size(), 2u);
    // This row gave CurrencyType as the number 1, so finding it under Cash shows that both
    // spellings compile to the same value.
    EXPECT_EQ(tables.TbGameCurrency().GetByCurrencyType(cfg::Hearthold::GameCurrencyType::Cash)->Id, 1);
    EXPECT_EQ(tables.TbLocalization().Get("Hello").ChineseSimplifiedZhHans, "你好");
    EXPECT_EQ(tables.TbLocalization().Get("Hello").KoreanKo, "");

    Result dump = Exec(TabledumpExe() + " " + Out("hearthold_tbgamecurrency").string() + " TbGameCurrency");
    ASSERT_EQ(dump.code, 0) << dump.output;
    // Rows come out in content order, and the CurrencyType written as 1 is printed by its name.
    EXPECT_EQ(
        dump.output,
        "{ Id:3,CurrencyType:Contract,ValueType:Long,ScopeType:SimLevel,Standard:c,Few:,Moderate:,Plenty:,BigFew:,"
        "RewardPageIcon:,NameIdt:Currency_Contract,}\n"
        "{ Id:1,CurrencyType:Cash,ValueType:Long,ScopeType:Account,Standard:cash,Few:,Moderate:,Plenty:,BigFew:,"
        "RewardPageIcon:,NameIdt:Currency_Cash,}\n");
}

TEST_F(Tablec, SampleSettingsKeepNestedRowsListsAndMaps) {
    const fs::path file = fs::path(HH_DATA_DIR) / "Resources" / "Data" / "hearthold_tbglobalsystemconfig.bytes";
    Result dump = Exec(TabledumpExe() + " " + file.string() + " TbGlobalSystemConfig");
    ASSERT_EQ(dump.code, 0) << dump.output;
    EXPECT_THAT(dump.output, testing::StartsWith("{ DefaultAccountCurrency:[{ CurrencyType:Cash,CurrencyValue:500,},"));
    EXPECT_THAT(dump.output,
                HasSubstr(",TenantRoomReqProtestSolveCostMoney:{ type:Diamond,num:10,},TaskSafeBoxKList:[0.5,"));
    // The closing brace and newline in the expected text pin BuildQueueBaseCapacity as the last
    // field of the row.
    EXPECT_THAT(dump.output, HasSubstr(",TowerEventSimUpgradeReward:{1:2,5:5,10:10,},BuildQueueBaseCapacity:2,}\n"));

    Result wrong = Exec(TabledumpExe() + " " + file.string() + " TbNoSuchTable");
    EXPECT_NE(wrong.code, 0);
    EXPECT_THAT(wrong.output, HasSubstr("no declared table named TbNoSuchTable"));
}

TEST_F(Tablec, DumpKeepsTheContentOrderOfMapFields) {
    // Walk, Eat, Idle is not alphabetical: a sorted map would give Eat, Idle, Walk and fail the
    // comparisons below.
    Write("TbActorAnimLibrary", R"([{"Id": 1, "ContinuousEffectList": [], "ActorAnimGroupMap": {
        "Walk": {"Type": {"$type": "ActorAnimGroup_RandomOnce", "AnimList": []}, "InteractionPointEnvAnimFlags": 0},
        "Eat": {"Type": {"$type": "ActorAnimGroup_RandomOnce", "AnimList": []}, "InteractionPointEnvAnimFlags": 0},
        "Idle": {"Type": {"$type": "ActorAnimGroup_RandomOnce", "AnimList": []}, "InteractionPointEnvAnimFlags": 0}}}])");
    Result r = Compile();
    ASSERT_EQ(r.code, 0) << r.output;
    Result dump =
        Exec(TabledumpExe() + " " + Out("hearthold_tbactoranimlibrary").string() + " TbActorAnimLibrary");
    ASSERT_EQ(dump.code, 0) << dump.output;
    const auto walk = dump.output.find("Walk:{"), eat = dump.output.find("Eat:{"), idle = dump.output.find("Idle:{");
    // Only Idle needs this check. npos is the largest value, so a missing Walk or Eat already
    // fails one of the two comparisons below.
    ASSERT_NE(idle, std::string::npos) << dump.output;
    EXPECT_LT(walk, eat) << dump.output;
    EXPECT_LT(eat, idle) << dump.output;
}

TEST_F(Tablec, TextKeysMustNameALocalisationRow) {
    Write("TbGameCurrency", kCurrencies);
    // Currency_Contract is left out on purpose of the check: the first currency row names it,
    // hence "row 1 (Id 3)" in the message.
    Write("TbLocalization", R"([{"Id": "Currency_Cash"}])");
    Result r = Compile();
    EXPECT_NE(r.code, 0);
    EXPECT_THAT(r.output,
                HasSubstr("TbGameCurrency.json: row 1 (Id 3): field 'NameIdt': \"Currency_Contract\" names no row "
                          "of TbLocalization"));
    // The key that does have a row must not be reported along with the dangling one.
    EXPECT_THAT(r.output, testing::Not(HasSubstr("Currency_Cash\" names no row")));
}

TEST_F(Tablec, DumpPrintsEveryTableOfTheSampleSet) {
    for (const auto &f : cfg::Tables::Files()) {
        const fs::path file = fs::path(HH_DATA_DIR) / "Resources" / "Data" / (std::string(f.file) + ".bytes");
        Result dump = Exec(TabledumpExe() + " " + file.string() + " " + f.table);
        EXPECT_EQ(dump.code, 0) << f.table << ": " << dump.output;
        // An opening brace means at least one row was printed, so an empty dump with status 0
        // still fails.
        EXPECT_THAT(dump.output, testing::StartsWith("{ ")) << f.table;
    }
}

TEST_F(Tablec, BadContentNamesFileRowAndField) {
    struct Case {
        const char *table;
        std::string json;
        const char *message;
    };
    // A complete set of fields without its braces, so a case can append a field or repeat the row.
    // NameIdt is empty and therefore needs no localisation row.
    const std::string row =
        R"("Id": 1, "CurrencyType": "Cash", "ValueType": "Long", "ScopeType": "Account", "Standard": "",
        "Few": "", "Moderate": "", "Plenty": "", "BigFew": "", "RewardPageIcon": "", "NameIdt": "")";
    // Fields are checked in schema order and the first error ends the file, so a case can stop at
    // its bad field and leave the rest out. 5000000000 fails because an int ends at 2147483647.
    const Case cases[] = {
        {"TbGameCurrency", "[{" + row + R"(, "Colour": 1}])",
         "TbGameCurrency.json: row 1 (Id 1): field 'Colour': unknown field"},
        {"TbGameCurrency", R"([{"Id": 4}])", "row 1 (Id 4): field 'CurrencyType': missing field"},
        {"TbGameCurrency", "[{" + row + "}, {" + row + "}]", "row 2 (Id 1): field 'Id': duplicate key 1"},
        {"TbGameCurrency", "[{" + row + R"(}, {"Id": "two"}])", "row 2 (Id \"two\"): field 'Id': expected an int"},
        {"TbGameCurrency", R"([{"Id": 5000000000}])", "field 'Id': an int out of range"},
        {"TbGameCurrency", R"([{"Id": 1, "CurrencyType": "Gold"}])",
         "field 'CurrencyType': \"Gold\" is not a constant of GameCurrencyType"},
        {"TbGameCurrency", R"([{"Id": 1, "Id": 2}])", "key \"Id\" given twice"},
        {"TbGameCurrencyConfig", R"([])", "TbGameCurrencyConfig.json: a one-row table holds one JSON object"},
        {"TbGameCurrencyConfig", R"({"IconPathPrefix": 3})", "row 1: field 'IconPathPrefix': expected a string"},
        {"TbLocalization", R"([{"Id": "a", "EnglishEn": null}])", "field 'EnglishEn': expected a string"},
        {"TbNoSuchTable", R"([])", "TbNoSuchTable.json: no declared table named TbNoSuchTable"},
    };
    for (const Case &c : cases) {
        // Without a fresh folder the file of an earlier case would be compiled again and add its
        // own errors to this one.
        fs::remove_all(dir_ / "content");
        fs::create_directories(dir_ / "content");
        Write(c.table, c.json);
        Result r = Compile();
        EXPECT_NE(r.code, 0) << c.message;
        EXPECT_THAT(r.output, HasSubstr(c.message));
        EXPECT_FALSE(fs::exists(dir_ / "out")) << "nothing is written on failure";
    }
}

} // namespace
