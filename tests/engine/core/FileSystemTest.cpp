/*
 * Exercises PosixFileSystem on real files and globMatch on plain strings. The fixture makes a
 * folder with a random name for each test and deletes it afterwards, so tests do not see each
 * other's files. Failures are checked by kind: errorOf runs an operation and turns the
 * FileSystemError it throws into a FileError. Atomic writes go through a file called "temp" beside
 * the target, which several checks rely on.
 */
#include "engine/core/FileSystem.h"

#include <gtest/gtest.h>

#include <random>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hh_fs_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }
    // If nothing is thrown it records a test failure before returning Other, so a test that
    // expects Other cannot pass by accident. Exceptions of other types pass through.
    FileError errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const FileSystemError& e) {
            return e.error();
        }
        ADD_FAILURE() << "no FileSystemError";
        return FileError::Other;
    }

    fs::path dir_;
    PosixFileSystem files_;
};

TEST_F(FileSystemTest, WriteAtomicReplacesWholeAndLeavesNoTemp) {
    fs::path target = dir_ / "SaveData.sav";
    files_.writeAtomic(target, bytes("old"));
    // A temp left behind by an earlier crash is simply overwritten.
    files_.writeAll(dir_ / "temp", bytes("stale stale stale"));
    // "new" is shorter than the stale temp, so a temp that was not cut to length would leave a
    // tail in the target.
    files_.writeAtomic(target, bytes("new"));
    EXPECT_EQ(files_.readAll(target), bytes("new"));
    EXPECT_FALSE(files_.exists(dir_ / "temp"));

    // Stopped after the temp is written but before the rename: the target still holds the old content.
    PosixFileSystem::writeAndSync(dir_ / "temp", bytes("unfinished"));
    // Until the rename, the target's name still leads to the old file, so a crash at this point
    // costs only the unfinished temp.
    EXPECT_EQ(files_.readAll(target), bytes("new"));

    // Nobody but the player reads what the game writes.
    auto perms = fs::status(target).permissions();
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(FileSystemTest, CappedReadRefusesALargerFileWithoutReadingIt) {
    fs::path file = dir_ / "prefs.json";
    files_.writeAll(file, bytes("12345"));
    // The limit is inclusive: five bytes pass a cap of 5 and fail a cap of 4.
    EXPECT_EQ(files_.readAtMost(file, 5), bytes("12345"));
    EXPECT_EQ(errorOf([&] { files_.readAtMost(file, 4); }), FileError::TooLarge);
    EXPECT_EQ(errorOf([&] { files_.readAtMost(dir_ / "missing", 4); }), FileError::NotFound);
    // A sparse 64 GiB file: refused at once, before a byte is read.
    fs::resize_file(file, std::uint64_t{64} << 30);
    EXPECT_EQ(errorOf([&] { files_.readAtMost(file, 1 << 20); }), FileError::TooLarge);
}

TEST_F(FileSystemTest, FailuresCarryTheirKind) {
    EXPECT_EQ(errorOf([&] { files_.readAll(dir_ / "missing"); }), FileError::NotFound);
    // The path exists but is a folder, so the error is not NotFound.
    EXPECT_EQ(errorOf([&] { files_.readAll(dir_); }), FileError::Other);
    EXPECT_EQ(errorOf([&] { files_.writeAll(dir_ / "no" / "file", bytes("x")); }), FileError::NotFound);
    EXPECT_EQ(errorOf([&] { files_.writeAtomic(dir_ / "no" / "file", bytes("x")); }), FileError::NotFound);
    EXPECT_EQ(errorOf([&] { files_.replace(dir_ / "missing", dir_ / "b"); }), FileError::NotFound);
    // Removing a missing file is reported by the return value, not by a throw.
    EXPECT_FALSE(files_.remove(dir_ / "missing"));
}

TEST_F(FileSystemTest, ListFiltersByGlobSortedAndIgnoresFolders) {
    // A folder whose own name matches the glob, to show that the type of the entry counts too.
    files_.createDirectories(dir_ / "Backup" / "nested.sav");
    for (auto name : {"Backup_10.sav", "Backup_9.sav", "temp", "notes.sav.txt"})
        files_.writeAll(dir_ / "Backup" / name, bytes("x"));
    auto found = files_.list(dir_ / "Backup", "*.sav");
    ASSERT_EQ(found.size(), 2u);
    // Order is by character, not by number: '1' sorts before '9', so 10 comes before 9. Callers
    // that want the newest backup cannot rely on list order.
    EXPECT_EQ(found[0].filename(), "Backup_10.sav");
    EXPECT_EQ(found[1].filename(), "Backup_9.sav");
    // A missing folder lists as empty instead of failing.
    EXPECT_TRUE(files_.list(dir_ / "nowhere", "*").empty());
}

// The pattern has to cover the whole name. '*' may match nothing and '?' takes exactly one
// character, so "Backup_?.sav" fits 7 but not 17. In "xaxxb" the first star takes "x" and the
// second "xx"; a trailing "c" has nothing left to match it.
TEST(GlobMatch, Cases) {
    struct Case {
        const char* glob;
        const char* name;
        bool match;
    };
    for (const Case& c : {Case{"*.sav", "Backup_1.sav", true}, Case{"*.sav", "Backup_1.sav.bak", false},
                          Case{"*.sav", ".sav", true}, Case{"Backup_?.sav", "Backup_7.sav", true},
                          Case{"Backup_?.sav", "Backup_17.sav", false}, Case{"*a*b", "xaxxb", true},
                          Case{"*a*b", "xaxxbc", false}, Case{"", "", true}, Case{"*", "", true}})
        EXPECT_EQ(globMatch(c.glob, c.name), c.match) << c.glob << " vs " << c.name;
}

} // namespace
