// The table generator refuses schemas that would build wrong code, and says where.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/BuildPaths.h"

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

// What one generator run left behind: its wait status and all the text it printed.
struct Result {
    // The raw pclose value, not the exit code itself: on Linux an exit of 1 arrives as 256. Zero
    // still means a clean exit, which is the one distinction the test draws.
    int code;
    std::string output;
};

// Reads dir/schema and points the generator at dir/out. Stderr is folded into stdout, so a refusal
// printed to either stream ends up in output.
Result Generate(const fs::path &dir) {
    Result r{0, {}};
    const std::string cmd = std::string(PYTHON_EXE) + " " + engine::buildSourceDir() + "/tools/codegen/tables/gen_tables.py --schema " + (dir / "schema").string() +
                            " --out " + (dir / "out").string() + " 2>&1";
    FILE *p = popen(cmd.c_str(), "r");
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p))
        r.output.append(buf, n);
    r.code = pclose(p);
    return r;
}

TEST(SchemaErrors, NamedWithFileAndLine) {
    struct Case {
        const char *tables;
        const char *rows;
        const char *message;
    };
    const Case cases[] = {
        {"table TbA A map Id:int\n", "row A {\n    Id: int\n    Size: Mystery\n}\n",
         "rows.tbl:3: unknown type 'Mystery'"},
        {"table TbA A map Id:int\n", "row A {\n    Id: int\n    Id: long\n}\n", "rows.tbl:3: field 'Id' twice in A"},
        {"table TbA A map Id:string\n", "row A {\n    Id: int\n}\n", "key 'Id' is int in A, the list says string"},
        {"table TbA A one\ntable TbB B map Id:int\n", "row A {\n    B: int -> TbA\n}\nrow B {\n    Id: int\n}\n",
         "rows.tbl:2: references name map tables only"},
        {"table TbA A map Id:int\ntable TbB B map Id:int\n", "row A {\n    Id: int\n    Other: B\n}\n",
         "'B' is only a table's placeholder row"},
        {"table TbA A map Id:int\n", "row A {\n    Id: int\n    delete: int\n}\n", "'delete' cannot be a field name"},
        // the names a row's reader gives its buffer and its field cursor
        {"table TbA A map Id:int\n", "row A {\n    Id: int\n    f: int\n}\n", "'f' cannot be a field name"},
        {"table TbA A map Id:int\n", "row A {\n    Id: int\n}\nkind K : A {\n}\n", "'A' is not a family"},
        {"table TbA A map Id:int\n", "row A {\n    Id: int\n    Xs: list<int?>>\n}\n", "bad type"},
    };
    const fs::path dir = fs::temp_directory_path() / ("codegen-test-" + std::to_string(::getpid()));
    for (const Case &c : cases) {
        // Clears the previous case's out directory too, so the Rows.h check below speaks for this
        // case alone.
        fs::remove_all(dir);
        fs::create_directories(dir / "schema");
        // The unnamed stream is destroyed at the semicolon, which flushes and closes the file
        // before the generator opens it.
        std::ofstream(dir / "schema" / "Tables.tbl") << c.tables;
        std::ofstream(dir / "schema" / "rows.tbl") << c.rows;
        Result r = Generate(dir);
        EXPECT_NE(r.code, 0) << c.message;
        EXPECT_THAT(r.output, HasSubstr(c.message));
        EXPECT_FALSE(fs::exists(dir / "out" / "Rows.h")) << "nothing is written for a bad schema";
    }
    fs::remove_all(dir);
}

} // namespace
