/*
 * Runs the static RecordManager against real files in a temporary folder and checks what is in
 * memory and on disk after saves, restarts, damage, full devices and crashes. A test usually sets
 * up files, calls boot() for a new run, loads, makes records with change(), and calls settle()
 * before it looks at the disk. Writes run in the background and are handed back during an engine
 * step, so looking earlier would race with them. Two clocks are driven by hand: the engine's fake
 * clock for retry waits and gameNow_ for record times and backup intervals. Substitute file
 * systems hold, count or fail operations to reach states that ordinary timing rarely gives.
 */
#include "game/record/RecordManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordFormat.h"
#include "game/record/RecorderSlots.h"
#include "tests/game/record/FaultyFileSystem.h"
#include "tests/game/record/RecordFill.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime has it; g++ ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#include <random>
#include <thread>

#include <sys/mount.h>

using namespace Nerith::Framework::RecordHelper;
namespace fs = std::filesystem;
using ET = ETransactionName;

namespace {

// Keeps one number in the account sub-record; counts what the manager asks of it.
struct FakeHandler : IRecorderHandler {
    // A pointer to member picks the number this handler owns, so several handlers can share the
    // type without overwriting each other's value.
    std::int32_t AccountSystemRecord::*field = &AccountSystemRecord::PlayerLoginDay;
    std::int32_t value = 0;
    bool allow = true;
    bool valid = true;
    // Reset whenever boot() installs fresh handlers, so the counts belong to the current run.
    int saves = 0, allowAsked = 0, loads = 0;
    void Load(const GameRecord& r) override {
        ++loads;
        value = r.AccountSystemRecord.*field;
    }
    void Save(GameRecord& r) override {
        ++saves;
        r.AccountSystemRecord.*field = value;
    }
    bool IsAllowSave() override {
        ++allowAsked;
        return allow;
    }
    bool Validate(const GameRecord&) override { return valid; }
};

// Each test gets its own folder and a first run that is booted but not loaded. Files may still be
// put in place after SetUp, because nothing is read until Load.
class RecordManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A random suffix keeps test processes running at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("hh_rec_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        boot();
    }
    void TearDown() override {
        // Ending the engine can still write a waiting record, so it has to happen before the
        // folder is removed.
        engine_.reset();
        fs::remove_all(dir_);
    }
    // A fresh run over the same data folder, as after a restart.
    void boot(std::shared_ptr<engine::FileSystem> files = nullptr) {
        // The previous run ends first, while its file system is still installed, so its last write
        // is finished before the next run starts.
        engine_.reset();
        // Starts again at step 0 with no hold and no crash. It is replaced even when the caller
        // passes a file system of its own, in which case files_ sees no traffic.
        files_ = std::make_shared<recordtest::FaultyFileSystem>();
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.clock = clock_, .persistentDataPath = dir_});
        RecordManager::SetFileSystem(files ? files : files_);
        RecordManager::SetGameClock([this] { return gameNow_; });
        // Puts back the defaults, so a veto or a refusal set before boot() is lost and must be set
        // again afterwards.
        handler_ = FakeHandler{};
        second_ = FakeHandler{};
        // Gives the second handler its own field; with a shared one its Save would overwrite what
        // the first had stored.
        second_.field = &AccountSystemRecord::GlobalPlayerLevelCache;
        // Registration order matters to the veto test, which expects handler_ to be asked before
        // second_.
        RecordManager::AddRecorderHandler(&handler_);
        RecordManager::AddRecorderHandler(&second_);
    }
    // One complete save: the value goes into the handler, and ending the outermost scope makes the
    // manager collect it into a new record.
    void change(std::int32_t v, ET name = ET::FacilityUpgrade) {
        handler_.value = v;
        RecordTransaction t(name);
        t.Dispose();
    }
    // Lets the write finish and its hand-back to the main thread run.
    void settle() {
        // One round is not enough: handing back a finished write may start another, for a newer
        // record that arrived meanwhile. Files must not be held here, or the wait would never end.
        for (int i = 0; i < 3; ++i) {
            RecordManager::WaitForPendingWrites();
            engine_->step();
        }
    }
    fs::path main() const { return dir_ / "Save" / "SaveData.sav"; }
    fs::path backup(int id) const { return dir_ / "Save" / "Backup" / ("Backup_" + std::to_string(id) + ".sav"); }
    fs::path error(const std::string& name) const { return dir_ / "Save" / "ErrorSave" / name; }
    GameRecord read(const fs::path& p) const {
        // Reads past the substitute file system, so checking the disk neither adds steps nor meets
        // a simulated failure.
        engine::PosixFileSystem real;
        auto r = DeserializeGameRecord(real.readAll(p));
        EXPECT_TRUE(r);
        // A damaged file fails the test but still yields a record, so the checks that follow can
        // run.
        return r ? *r : GameRecord{};
    }
    void writeFile(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
        fs::create_directories(p.parent_path());
        engine::PosixFileSystem().writeAll(p, bytes);
    }
    // Makes a small valid save whose PlayerLoginDay identifies it: after a load, handler_.value
    // tells which file was used.
    static std::vector<std::uint8_t> recordBytes(std::int32_t id, std::int32_t value) {
        GameRecord r{};
        r.recordId = id;
        r.version = GameRecordVersion::InitialVersion;
        r.AccountSystemRecord.PlayerLoginDay = value;
        return SerializeGameRecord(r);
    }
    // Whole lists are compared against the result, so the tests rely on list() returning names in
    // sorted order.
    std::vector<std::string> backupNames() const {
        std::vector<std::string> out;
        for (const auto& p : engine::PosixFileSystem().list(dir_ / "Save" / "Backup", "*.sav"))
            out.push_back(p.filename().string());
        return out;
    }

    fs::path dir_;
    std::shared_ptr<engine::FakeClock> clock_ = std::make_shared<engine::FakeClock>();
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<recordtest::FaultyFileSystem> files_;
    // Seconds since the Unix epoch, kept across boot() so that time does not jump back at a
    // restart.
    double gameNow_ = 1'767'225'600;
    FakeHandler handler_, second_;
};

// The same fixture under the names of the behaviours they pin.
class Backups : public RecordManagerTest {};
class SupportFiles : public RecordManagerTest {};
class DiskFull : public RecordManagerTest {
protected:
    // Frames of a sixtieth of a second, each making a newer record as a playing game does; a write started
    // in a frame is handed back before the next one (frames here take no time of their own).
    void playFrames(int frames, int& value) {
        for (int i = 0; i < frames; ++i) {
            // The fake clock moves here and nowhere in the wait below, so 600 frames are exactly
            // ten seconds to the manager, however slow the disk is.
            clock_->advanceSeconds(1.0 / 60);
            change(++value);
            engine_->step();
            // The sleep is real time and gives the writer a chance to finish; the step then runs
            // the hand-back.
            while (RecordManager::IsAsyncSaving()) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                engine_->step();
            }
        }
    }
};

TEST_F(RecordManagerTest, ScopesNestAndOnlyTheOutermostEndSaves) {
    engine::LogCapture log;
    // Before a load there is nothing to save into, so the pair must pass without a record and
    // without a warning.
    RecordManager::BeginTransaction(ET::AddCurrency);
    RecordManager::EndTransaction(ET::AddCurrency);
    EXPECT_FALSE(RecordManager::CurrentRecord()) << "no record before the load";
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);

    RecordManager::Load();
    EXPECT_EQ(RecordManager::CurrentRecord()->recordId, 0);
    EXPECT_EQ(handler_.loads, 1);
    {
        RecordTransaction outer(ET::DevZoneUpgrade);
        {
            RecordTransaction inner(ET::AddCurrency);
            // Opening a name twice must count twice. If the first close removed both entries, the
            // bookkeeping would be off before the outer scope ends.
            RecordTransaction again(ET::AddCurrency);
        }
        EXPECT_EQ(handler_.saves, 0);
    }
    ASSERT_EQ(handler_.saves, 1);
    auto first = RecordManager::CurrentRecord();
    EXPECT_EQ(first->recordId, 1);
    EXPECT_EQ(first->version, GameRecordVersion::InitialVersion);
    // The record carries the name of the outermost scope, not that of the last one closed.
    EXPECT_EQ(first->transactionName, ET::DevZoneUpgrade);
    EXPECT_EQ(first->dateTime, "2026-01-01-00-00-00");

    // Closing a name never opened is logged with its name and still saves.
    RecordManager::EndTransaction(ET::CostCurrency);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "RecordManager EndTransaction CostCurrency not found"));
    EXPECT_EQ(RecordManager::CurrentRecord()->recordId, 2);
    // With the debug log off, nothing below a warning is written.
    EXPECT_EQ(log.count(engine::LogLevel::Info), 0);
    settle();
    EXPECT_EQ(read(main()).recordId, 2);
}

TEST_F(RecordManagerTest, DebugLinesOnlyWithTheDebugSwitch) {
    RecordManager::SetConfig(RecordConfig{.IsShowDebugLog = true});
    engine::LogCapture log;
    RecordManager::Load();
    change(1, ET::FacilityUpgrade);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "RecordManager BeginTransaction FacilityUpgrade"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "RecordManager EndTransaction FacilityUpgrade"));
}

// Throws from its Save once asked to.
struct ThrowingHandler : FakeHandler {
    bool fail = false;
    void Save(GameRecord& r) override {
        if (fail) throw std::runtime_error("handler broke");
        FakeHandler::Save(r);
    }
};

TEST_F(RecordManagerTest, AThrowingHandlerLeavesTheCurrentRecordAndReachesTheCaller) {
    ThrowingHandler thrower;
    // Uses a third field, so that its value does not disturb the other two handlers.
    thrower.field = &AccountSystemRecord::AccumulatedOnlineDuration;
    RecordManager::AddRecorderHandler(&thrower);
    RecordManager::Load();
    change(1);
    auto before = RecordManager::CurrentRecord();
    thrower.fail = true;
    RecordTransaction t(ET::Pet);
    EXPECT_THROW(t.Dispose(), std::runtime_error);
    // Compares the pointers: a half-collected record must never become the current one, so the old
    // object itself has to remain.
    EXPECT_EQ(RecordManager::CurrentRecord(), before);
    thrower.fail = false;
    change(2);   // the scope's name has left the open list, so saving goes on
    // The failed attempt used up no id, so the next record follows `before` directly.
    EXPECT_EQ(RecordManager::CurrentRecord()->recordId, before->recordId + 1);
    {
        // Ending during unwinding is logged, never thrown again.
        engine::LogCapture log;
        thrower.fail = true;
        // The scope's destructor runs while logic_error is in flight. A second exception leaving
        // it would end the process, so the handler's failure may only appear in the log.
        try {
            RecordTransaction scope(ET::Pet);
            throw std::logic_error("feature failed");
        } catch (const std::logic_error&) {
        }
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "handler broke"));
    }
}

TEST_F(RecordManagerTest, AHandlerVetoGivesNoRecordAndStopsTheRound) {
    RecordManager::Load();
    engine::LogCapture log;
    handler_.allow = false;
    change(5);
    // The id stays at 0, so the veto stopped the record itself and not just its write.
    EXPECT_EQ(RecordManager::CurrentRecord()->recordId, 0);
    EXPECT_EQ(log.texts(engine::LogLevel::Warning), std::vector<std::string>{"IsAllowSave false"});
    EXPECT_EQ(second_.allowAsked, 0) << "handlers after the refusing one are not asked";
    settle();
    EXPECT_FALSE(fs::exists(main()));
}

TEST_F(RecordManagerTest, ARecordMadeDuringAWriteIsWrittenAfterItAndTheMiddleOneNever) {
    RecordManager::Load();
    files_->hold();
    change(1);
    files_->waitUntilHeld();
    // With the first write stuck, two more records are made. There is one place for the newest, so
    // record 3 displaces record 2 and is written once record 1 has been handed back.
    change(2);
    change(3);
    EXPECT_TRUE(RecordManager::IsAsyncSaving());
    EXPECT_EQ(RecordManager::CurrentRecord()->recordId, 3);
    // Has to come before settle(), which waits for the write that is being held.
    files_->release();
    settle();
    EXPECT_FALSE(RecordManager::IsAsyncSaving());
    GameRecord disk = read(main());
    EXPECT_EQ(disk.recordId, 3);
    EXPECT_EQ(disk.AccountSystemRecord.PlayerLoginDay, 3);
}

TEST_F(RecordManagerTest, BackupsAreThrottledAndPruned) {
    RecordManager::Load();
    change(1);
    settle();
    EXPECT_EQ(backupNames(), std::vector<std::string>{"Backup_1.sav"}) << "the first write of a run backs up";
    gameNow_ += 10;
    change(2);
    settle();
    EXPECT_EQ(backupNames(), std::vector<std::string>{"Backup_1.sav"});
    // Now 310.5 seconds after the first backup. Record 2 came after just 10 seconds, so it reached
    // the main file but got no backup, and the list goes from 1 to 3.
    gameNow_ += 300.5;
    change(3);
    settle();
    EXPECT_EQ(backupNames(), (std::vector<std::string>{"Backup_1.sav", "Backup_3.sav"}));

}

TEST_F(RecordManagerTest, BackupsBeyondTheCapArePrunedLowestIdFirst) {
    // 101 backups with the default cap: the lowest id goes; a name without an id is left alone.
    for (int id = 1; id <= 100; ++id) writeFile(backup(id), recordBytes(id, id));
    writeFile(dir_ / "Save" / "Backup" / "notes.sav", {1, 2, 3});
    boot();
    RecordManager::Load();
    // There is no main file, so the newest backup is loaded and the next record gets id 101.
    EXPECT_EQ(handler_.value, 100);
    change(101);
    settle();
    EXPECT_EQ(backupNames().size(), 101u) << "100 numbered backups and the stray file";
    EXPECT_FALSE(fs::exists(backup(1)));
    EXPECT_TRUE(fs::exists(backup(101)));
    // Ids order by number, not by name: 99 goes before 100.
    RecordManager::SetConfig(RecordConfig{.MaxBackupCount = 2});
    gameNow_ += 301;
    change(102);
    settle();
    EXPECT_EQ(backupNames(), (std::vector<std::string>{"Backup_101.sav", "Backup_102.sav", "notes.sav"}));
}

TEST_F(RecordManagerTest, ABrokenMainFileIsMovedAsideAndTheNewestValidBackupLoads) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> main;
        const char* errorName;
    };
    // Half of a valid save: the member count at the front promises more than the bytes that follow
    // can supply.
    auto cut = recordBytes(9, 9);
    cut.resize(cut.size() / 2);
    // The byte 255 marks an absent record. It can be decoded but gives no save, so it has to be
    // rejected just like a truncated file.
    for (const Case& c : {Case{"absent root", {255}, "SaveData.sav.serialize_error"},
                          Case{"cut short", cut, "SaveData.sav.serialize_error"}}) {
        SCOPED_TRACE(c.what);
        // Clears the files of the previous case, whose rejected copies would otherwise change the
        // numbering.
        fs::remove_all(dir_ / "Save");
        writeFile(main(), c.main);
        writeFile(backup(7), recordBytes(7, 70));
        writeFile(backup(8), {255});
        boot();
        engine::LogCapture log;
        RecordManager::Load();
        EXPECT_EQ(RecordManager::CurrentRecord()->recordId, 7);
        EXPECT_EQ(handler_.value, 70);
        EXPECT_TRUE(fs::exists(error(c.errorName)));
        EXPECT_FALSE(fs::exists(main()));
        EXPECT_TRUE(fs::exists(error("Backup_8.sav.serialize_error.1"))) << "numbered after the main file's";
        EXPECT_GE(log.count(engine::LogLevel::Error), 2);
        // Ids go on above every backup seen, so the next backup takes a new name.
        change(71);
        settle();
        // Backup 7 was loaded but the rejected backup 8 counts as well, so the new id is 9.
        // Continuing from 7 would have reused the id 8.
        EXPECT_EQ(read(main()).recordId, 9);
        EXPECT_TRUE(fs::exists(backup(9)));
    }
}

TEST_F(RecordManagerTest, RejectedCandidatesAreMovedAsideWithoutReplacingEarlierOnes) {
    writeFile(main(), recordBytes(3, 3));
    writeFile(backup(2), recordBytes(2, 2));
    writeFile(error("SaveData.sav.validate_error"), {1});
    handler_.valid = false;
    boot();
    // Must stand between boot(), which installs accepting handlers, and Load(), which asks them.
    handler_.valid = false;
    RecordManager::Load();
    // With the main file and the one backup both refused, the game starts from a default record.
    EXPECT_EQ(*RecordManager::CurrentRecord(), GameRecord{});
    // The plain name is taken, so the main file gets .1 and the backup .2. Numbers run over the
    // folder as a whole, which lets age be read from the number.
    EXPECT_TRUE(fs::exists(error("SaveData.sav.validate_error.1")));
    EXPECT_TRUE(fs::exists(error("Backup_2.sav.validate_error.2"))) << "numbered over the folder, newest highest";
    EXPECT_EQ(engine::PosixFileSystem().readAll(error("SaveData.sav.validate_error")), std::vector<std::uint8_t>{1});
}

TEST_F(SupportFiles, ASaveDamagedAtEveryStartKeepsOnlyTheNewestFiveRejectedCopies) {
    writeFile(error("notes.txt"), {1}); // not a rejected copy: never removed
    for (std::uint8_t start = 1; start <= 8; ++start) {
        // The second byte records which start wrote the file, so a kept copy can be traced back to
        // it.
        writeFile(main(), {255, start});
        boot();
        RecordManager::Load();
    }
    std::vector<std::string> kept;
    for (const auto& p : engine::PosixFileSystem().list(dir_ / "Save" / "ErrorSave", "*"))
        kept.push_back(p.filename().string());
    // The first copy has no number and start n gets n - 1, so eight starts end at .7. The newest
    // five are .3 to .7.
    EXPECT_EQ(kept, (std::vector<std::string>{"SaveData.sav.serialize_error.3", "SaveData.sav.serialize_error.4",
                                              "SaveData.sav.serialize_error.5", "SaveData.sav.serialize_error.6",
                                              "SaveData.sav.serialize_error.7", "notes.txt"}));
    EXPECT_EQ(engine::PosixFileSystem().readAll(error("SaveData.sav.serialize_error.7")),
              (std::vector<std::uint8_t>{255, 8}));
}

// Garbage files are sparse: a gigabyte costs the test no disk and no time.
TEST_F(SupportFiles, AHugeGarbageSaveLeavesACopyNoLargerThanASaveAndTheFolderStaysBounded) {
    auto garbage = [&](std::uintmax_t bytes, std::uint8_t tag) {
        writeFile(main(), {255, tag, 7});
        // Extending the file leaves a hole that reads as zeros; the three bytes at the front stay
        // recognisable.
        fs::resize_file(main(), bytes);
    };
    auto folderBytes = [&] {
        std::uintmax_t total = 0;
        for (const auto& p : engine::PosixFileSystem().list(dir_ / "Save" / "ErrorSave", "*"))
            total += fs::file_size(p);
        return total;
    };
    garbage(std::uintmax_t{1} << 30, 1);
    boot();
    RecordManager::Load();
    EXPECT_EQ(*RecordManager::CurrentRecord(), GameRecord{}) << "a new game";
    EXPECT_FALSE(fs::exists(main()));
    const fs::path copy = error("SaveData.sav.read_error");
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_LE(fs::file_size(copy), kMaxSaveFileBytes) << "no more than the reader would ever read";
    EXPECT_LE(kMaxSaveFileBytes, kReadMemoryCeiling);
    auto head = engine::PosixFileSystem().readAtMost(copy, kMaxSaveFileBytes);
    ASSERT_GE(head.size(), 3u);
    EXPECT_EQ(std::vector<std::uint8_t>(head.begin(), head.begin() + 3), (std::vector<std::uint8_t>{255, 1, 7}));

    // Starts that each find a huge or a save-sized garbage file: the folder keeps the newest copies within
    // two saves' worth, however many starts there are.
    for (std::uint8_t start = 2; start <= 7; ++start) {
        // Odd starts leave a gigabyte file, above what is ever read, and even ones a file just
        // under the limit. Without trimming, the copies of those sizes would soon pass the bound
        // of two saves.
        garbage(start % 2 ? std::uintmax_t{1} << 30 : kMaxSaveFileBytes - 1, start);
        boot();
        RecordManager::Load();
        EXPECT_LE(folderBytes(), 2 * kMaxSaveFileBytes) << int(start);
    }
    // The seventh start gets .6, since the first copy has no number and both kinds of failure
    // share one sequence. Its second byte must be 7, which shows that trimming removed older
    // copies and not the newest.
    auto newest = engine::PosixFileSystem().readAtMost(error("SaveData.sav.read_error.6"), kMaxSaveFileBytes);
    ASSERT_GE(newest.size(), 3u);
    EXPECT_EQ(newest[1], 7);
}

TEST_F(RecordManagerTest, ADamagedSaveIsKeptBesideABlockedErrorFolderAndNeverOverwritten) {
    // With a plain file under that name the folder cannot be created, so the damaged save has to
    // be kept in the Save folder instead.
    writeFile(dir_ / "Save" / "ErrorSave", {7});   // a file where the folder belongs
    writeFile(main(), {255});
    writeFile(backup(4), recordBytes(4, 40));
    boot();
    RecordManager::Load();
    EXPECT_EQ(handler_.value, 40);
    fs::path kept = dir_ / "Save" / "SaveData.sav.serialize_error";
    ASSERT_TRUE(fs::exists(kept));
    // Writes a new main file. The rejected bytes must already lie under another name, or this save
    // would destroy them.
    change(41);
    settle();
    EXPECT_EQ(read(main()).AccountSystemRecord.PlayerLoginDay, 41);
    EXPECT_EQ(engine::PosixFileSystem().readAll(kept), std::vector<std::uint8_t>{255});

    // A second damaged save takes a name of its own.
    writeFile(main(), {255, 1});
    boot();
    RecordManager::Load();
    EXPECT_EQ(engine::PosixFileSystem().readAll(kept), std::vector<std::uint8_t>{255});
    EXPECT_EQ(engine::PosixFileSystem().readAll(dir_ / "Save" / "SaveData.sav.serialize_error.1"),
              (std::vector<std::uint8_t>{255, 1}));
    EXPECT_EQ(engine::PosixFileSystem().readAll(dir_ / "Save" / "ErrorSave"), std::vector<std::uint8_t>{7});
}

TEST_F(Backups, AtTheTopIdStayDistinctAndTheNewestLoadsFirst) {
    RecordManager::SetConfig(RecordConfig{.MaxBackupCount = 3});
    // One save brings the id to INT_MAX, and the five that follow cannot raise it. Their backups
    // therefore need the suffixes _1 to _5 to stay apart.
    writeFile(main(), recordBytes(INT_MAX - 1, 1));
    writeFile(backup(12), recordBytes(12, 12));
    boot();
    RecordManager::SetConfig(RecordConfig{.MaxBackupCount = 3});
    RecordManager::Load();
    for (int v = 2; v <= 7; ++v) {
        // Passes the backup interval, so each of the six values gets a backup of its own.
        gameNow_ += 301;
        change(v);
        settle();
    }
    // Six backups of one id: the three newest are kept, each under its own name; the old id went first.
    EXPECT_EQ(backupNames(), (std::vector<std::string>{"Backup_2147483647_3.sav", "Backup_2147483647_4.sav",
                                                       "Backup_2147483647_5.sav"}));
    // With the main file gone, the start takes the newest backup, then the next ones in order.
    fs::remove(main());
    boot();
    RecordManager::Load();
    // Values 2 to 7 went to the plain name and then _1 to _5, so _5 holds 7 and _4 holds 6. Equal
    // ids have to be ordered by suffix.
    EXPECT_EQ(handler_.value, 7);
    fs::remove(dir_ / "Save" / "Backup" / "Backup_2147483647_5.sav");
    boot();
    RecordManager::Load();
    EXPECT_EQ(handler_.value, 6);
    // Names the game never writes are no backups of an id.
    for (const char* name : {"Backup_2147483647_0.sav", "Backup_2147483647_.sav", "Backup_2147483647_x9.sav",
                             "Backup__9.sav", "Backup_2147483647_-9.sav"})
        writeFile(dir_ / "Save" / "Backup" / name, recordBytes(9, 99));
    boot();
    RecordManager::Load();
    EXPECT_EQ(handler_.value, 6);
}

// Answers every write with the chosen error while `fail` is set, as a full or failing device does; set it
// only while no write runs.
class FailingFileSystem final : public engine::FileSystem {
public:
    std::optional<engine::FileError> fail;
    std::string reason;
    int writes = 0;
    std::vector<std::uint8_t> readAll(const fs::path& f) override { return real_.readAll(f); }
    void writeAll(const fs::path& f, std::span<const std::uint8_t> b) override {
        attempt(f);
        real_.writeAll(f, b);
    }
    void writeAtomic(const fs::path& f, std::span<const std::uint8_t> b, std::string_view temp) override {
        // The error names the temp file, since that is where a full device would stop an atomic
        // write; the target stays untouched.
        attempt(f.parent_path() / std::string(temp));
        real_.writeAtomic(f, b, temp);
    }
    void replace(const fs::path& a, const fs::path& b) override { real_.replace(a, b); }
    bool remove(const fs::path& f) override { return real_.remove(f); }
    bool exists(const fs::path& f) override { return real_.exists(f); }
    std::vector<fs::path> list(const fs::path& d, std::string_view g) override { return real_.list(d, g); }
    void createDirectories(const fs::path& d) override { real_.createDirectories(d); }

private:
    void attempt(const fs::path& p) {
        // Counted before the throw, so failed attempts are included and the test can measure how
        // often the manager tries.
        ++writes;
        if (fail) throw engine::FileSystemError(*fail, "write " + p.string() + ": " + reason);
    }
    engine::PosixFileSystem real_;
};

TEST_F(DiskFull, AFailingDeviceBacksOffLogsEachKindOnceTellsThePlayerOnceAndTheNextSaveLands) {
    auto files = std::make_shared<FailingFileSystem>();
    writeFile(main(), recordBytes(3, 30));
    boot(files);
    int told = 0;
    RecordManager::SetStorageFullListener([&] { ++told; });
    RecordManager::Load();
    engine::LogCapture log;
    // Counts over the whole capture, so the expected numbers below are running totals and not
    // counts per phase.
    auto errors = [&](const std::string& what) {
        int n = 0;
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error && line.text.find(what) != std::string::npos) ++n;
        return n;
    };

    files->fail = engine::FileError::NoSpace;
    files->reason = "No space left on device";
    int value = 30;
    // A manager that tried again with each new record would attempt 600 writes here.
    playFrames(600, value);   // ten seconds of play, a newer record every frame
    EXPECT_LE(files->writes, 3) << "one try, then one every few seconds";
    EXPECT_GE(files->writes, 2);
    EXPECT_EQ(errors("No space left on device"), 1) << "said once until a save lands";
    EXPECT_EQ(told, 1);
    EXPECT_EQ(read(main()).AccountSystemRecord.PlayerLoginDay, 30) << "the old save stays whole";

    // Another kind of failure is said once too; the player hears of a full device only once a run.
    files->fail = engine::FileError::Io;
    files->reason = "Input/output error";
    playFrames(400, value);
    EXPECT_EQ(errors("Input/output error"), 1);
    EXPECT_EQ(errors("No space left on device"), 1);

    // Space returns: the next newer record lands within the wait, and failures are said again after that.
    files->fail.reset();
    // Six seconds of frames, long enough for the current wait to run out. After that each frame's
    // record is written again, so the disk ends at the latest value.
    playFrames(360, value);
    EXPECT_EQ(read(main()).AccountSystemRecord.PlayerLoginDay, value);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "RecordManager: saves land again"));
    files->fail = engine::FileError::NoSpace;
    files->reason = "No space left on device";
    playFrames(60, value);
    // The total rises from 1 to 2 because a successful save ended the silence, while the player's
    // notice stays at one for the run.
    EXPECT_EQ(errors("No space left on device"), 2);
    EXPECT_EQ(told, 1);
    files->fail.reset();
    // The listener refers to the local `told`, so it is removed before that variable goes away.
    RecordManager::SetStorageFullListener({});
}

TEST_F(DiskFull, AFullTmpfsKeepsTheOldSaveLeavesNoTempAndTheSaveLandsWhenSpaceReturns) {
    // Ends the run on the plain folder, because the mount is about to hide whatever lies there.
    engine_.reset();
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << "); the stub test covers the writer";
    struct Unmount {
        fs::path dir;
        // Runs on each way out of the test, early returns included, and before TearDown removes
        // the folder. Detaching works even if something still has a file open there.
        ~Unmount() { ::umount2(dir.c_str(), MNT_DETACH); }
    } unmount{dir_};
    writeFile(main(), recordBytes(3, 30));
    boot(engine::posixFileSystem());
    RecordManager::Load();
    change(31);
    settle();
    ASSERT_EQ(read(main()).AccountSystemRecord.PlayerLoginDay, 31);
    // Fill the device to its last byte.
    {
        // Whole blocks fill most of the device and single bytes then use up the rest. Each write
        // is flushed, because a full device would otherwise go unnoticed while the data sits in
        // the stdio buffer.
        std::vector<std::uint8_t> block(4096, 7);
        std::FILE* filler = std::fopen((dir_ / "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {}
        std::fclose(filler);
        filler = std::fopen((dir_ / "filler2").c_str(), "wb");
        while (filler && std::fputc(7, filler) != EOF && std::fflush(filler) == 0) {}
        if (filler) std::fclose(filler);
    }
    engine::LogCapture log;
    int value = 31;
    playFrames(120, value);
    EXPECT_EQ(read(main()).AccountSystemRecord.PlayerLoginDay, 31) << "the old save stays whole";
    // A failed write has to remove its own temp file, which would otherwise occupy space on a
    // device that has none.
    EXPECT_FALSE(fs::exists(dir_ / "Save" / "temp")) << "no empty temp is left behind";
    EXPECT_LE(log.count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "No space left on device"));

    fs::remove(dir_ / "filler");
    fs::remove(dir_ / "filler2");
    playFrames(360, value);
    EXPECT_EQ(read(main()).AccountSystemRecord.PlayerLoginDay, value) << "the next save lands";
    // Ends the run while the tmpfs is still mounted; `unmount` is destroyed only after this line.
    engine_.reset();
}

TEST_F(RecordManagerTest, RecordIdsStayAtTheTopInsteadOfWrapping) {
    writeFile(main(), recordBytes(INT_MAX - 1, 1));
    boot();
    RecordManager::Load();
    engine::LogCapture log;
    // The first change moves the id from INT_MAX - 1 to INT_MAX and the next two stay there.
    // Wrapping to a negative id would make the newest save look like the oldest.
    for (int v : {2, 3, 4}) {
        gameNow_ += 301;
        change(v);
        settle();
        EXPECT_EQ(RecordManager::CurrentRecord()->recordId, INT_MAX);
    }
    EXPECT_EQ(read(main()).recordId, INT_MAX);
    EXPECT_EQ(read(main()).AccountSystemRecord.PlayerLoginDay, 4);
    EXPECT_EQ(backupNames(), (std::vector<std::string>{"Backup_2147483647.sav", "Backup_2147483647_1.sav",
                                                       "Backup_2147483647_2.sav"}));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1) << "said once, not on every save";

    // The cloud road: a record below the top is adopted at the top, never wrapped below it.
    GameRecord cloud{};
    // An adopted record normally continues above the local ids. At the top there is nothing above,
    // so it takes INT_MAX itself.
    cloud.recordId = 5;
    cloud.AccountSystemRecord.PlayerLoginDay = 55;
    ASSERT_TRUE(RecordManager::UseCloudSave(cloud));
    EXPECT_EQ(RecordManager::CurrentRecord()->recordId, INT_MAX);
    settle();
    EXPECT_EQ(read(main()).AccountSystemRecord.PlayerLoginDay, 55);
    EXPECT_EQ(read(main()).recordId, INT_MAX);

    // After a restart the next save still keeps the top id.
    boot();
    RecordManager::Load();
    change(6);
    settle();
    EXPECT_EQ(read(main()).recordId, INT_MAX);
}

// Fails reads of the main file with an I/O error a number of times before letting them through.
class BusyFileSystem final : public engine::FileSystem {
public:
    int failures = 0;
    int reads = 0;
    engine::PosixFileSystem real;
    std::vector<std::uint8_t> readAll(const fs::path& f) override {
        // Backups are read normally and are not counted, so `reads` is the number of tries on the
        // main file.
        if (f.filename() != "SaveData.sav") return real.readAll(f);
        ++reads;
        // Two failures mean the first and second reads throw and the third succeeds. The counter
        // may go below zero, which changes nothing.
        if (failures-- > 0) throw engine::FileSystemError(engine::FileError::Io, "sharing violation");
        return real.readAll(f);
    }
    void writeAll(const fs::path& f, std::span<const std::uint8_t> b) override { real.writeAll(f, b); }
    void writeAtomic(const fs::path& f, std::span<const std::uint8_t> b, std::string_view t) override {
        real.writeAtomic(f, b, t);
    }
    void replace(const fs::path& a, const fs::path& b) override { real.replace(a, b); }
    bool remove(const fs::path& f) override { return real.remove(f); }
    bool exists(const fs::path& f) override { return real.exists(f); }
    std::vector<fs::path> list(const fs::path& d, std::string_view g) override { return real.list(d, g); }
    void createDirectories(const fs::path& d) override { real.createDirectories(d); }
};

TEST_F(RecordManagerTest, BusyFilesAreRetriedThenTreatedAsUnreadable) {
    struct Case {
        std::int32_t retries;
        int failures;
        int expectedReads;
        std::int32_t expectedId;
    };
    // Retries come on top of the first read: 10 allowed with 2 failures takes 3 reads and loads id
    // 5. With 2 allowed and constant failure, 3 reads are made and backup 4 is used. A count of -1
    // means no read at all, and not even the backup is taken, so the id is 0.
    for (const Case& c : {Case{10, 2, 3, 5}, Case{0, 1, 1, 4}, Case{2, 100, 3, 4}, Case{-1, 0, 0, 0}}) {
        SCOPED_TRACE(c.retries);
        fs::remove_all(dir_ / "Save");
        writeFile(main(), recordBytes(5, 5));
        writeFile(backup(4), recordBytes(4, 4));
        auto busy = std::make_shared<BusyFileSystem>();
        busy->failures = c.failures;
        boot(busy);
        RecordManager::SetConfig(RecordConfig{.LoadFileBusyRetryCount = c.retries});
        engine::LogCapture log;
        RecordManager::Load();
        EXPECT_EQ(RecordManager::CurrentRecord()->recordId, c.expectedId);
        EXPECT_EQ(busy->reads, c.expectedReads);
        if (c.retries > 0 && c.failures > 0) {
            // The first message states the full number of tries left, before any has been used up.
            EXPECT_TRUE(log.contains(engine::LogLevel::Error, "存档文件IO异常！尝试重新读，当前尝试剩余次数：" +
                                                                  std::to_string(c.retries) + " 异常信息："));
        }
    }
}

TEST_F(RecordManagerTest, ACloudRecordIsValidatedKeepsTheOldSaveAndContinuesAboveLocalIds) {
    writeFile(main(), recordBytes(12, 12));
    for (int id : {3, 10}) writeFile(backup(id), recordBytes(id, id));
    boot();
    RecordManager::Load();
    GameRecord cloud{};
    cloud.recordId = 7;
    cloud.AccountSystemRecord.PlayerLoginDay = 77;

    // The second handler refuses, so approval by the first alone is not enough, and the current
    // record must remain as it was.
    second_.valid = false;
    EXPECT_FALSE(RecordManager::UseCloudSave(cloud));
    EXPECT_EQ(RecordManager::CurrentRecord()->recordId, 12);

    second_.valid = true;
    bool done = false;
    ASSERT_TRUE(RecordManager::UseCloudSave(cloud, [&] { done = true; }));
    EXPECT_TRUE(fs::exists(backup(12))) << "the replaced save is kept as a backup";
    GameRecord disk = read(main());
    EXPECT_EQ(disk.AccountSystemRecord.PlayerLoginDay, 77) << "on disk when the call returns";
    // The cloud record arrives with id 7, below the local 12. Had it kept that id, the local
    // backup 12 would look newer than the adopted save.
    EXPECT_GT(disk.recordId, 12);
    settle();
    EXPECT_TRUE(done);
    change(78);
    settle();
    EXPECT_EQ(read(main()).recordId, disk.recordId + 1);
}

TEST_F(RecordManagerTest, ACloudRecordAdoptedDuringAWriteWinsOverIt) {
    RecordManager::Load();
    files_->hold();
    change(5);
    files_->waitUntilHeld();
    // UseCloudSave returns with its record on disk, so it has to wait for the held write first. It
    // blocks this thread, which is why another one must release the hold.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        files_->release();
    });
    GameRecord cloud{};
    cloud.recordId = 40;
    cloud.AccountSystemRecord.PlayerLoginDay = 400;
    ASSERT_TRUE(RecordManager::UseCloudSave(cloud));
    releaser.join();
    // Read straight after the call, without settle(): the older write must not land on top of the
    // adopted record.
    EXPECT_EQ(read(main()).AccountSystemRecord.PlayerLoginDay, 400);
    gameNow_ += 301;   // its backup follows one frame later, once the interval has passed
    settle();
    EXPECT_EQ(read(main()).recordId, 40);
    EXPECT_TRUE(fs::exists(backup(40)));
}

TEST_F(RecordManagerTest, DeleteDuringARunningWriteLeavesNoSaveFile) {
    RecordManager::Load();
    change(1);
    settle();
    files_->hold();
    change(2);
    files_->waitUntilHeld();
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        files_->release();
    });
    // The held write has passed its start and would create the file again if the deletion did not
    // wait for it.
    RecordManager::DeleteAllRecord();
    releaser.join();
    // A transaction after the deletion must not bring a save back within this run.
    change(3);
    settle();
    EXPECT_FALSE(fs::exists(main()));
    EXPECT_TRUE(backupNames().empty());
}

TEST_F(RecordManagerTest, GoingToTheBackgroundAndQuittingPutTheNewestRecordOnDisk) {
    RecordManager::Load();
    engine_->notifyPause(true);
    // The pause is acted on during the step, where the manager makes a record of its own under the
    // offline-save name.
    engine_->step();
    EXPECT_EQ(RecordManager::CurrentRecord()->transactionName, ET::SimOfflineTimeSave);
    settle();
    EXPECT_EQ(read(main()).transactionName, ET::SimOfflineTimeSave);

    files_->hold();
    change(9);
    files_->waitUntilHeld();
    change(10);
    // Released before the engine ends, because the shutdown waits for the running write and then
    // writes record 10, which is still queued.
    files_->release();
    engine_.reset();   // the run ends with the second record still to write
    EXPECT_EQ(read(main()).AccountSystemRecord.PlayerLoginDay, 10);
}

TEST_F(RecordManagerTest, ACrashBetweenAnyTwoFileStepsKeepsTheLastCompleteSave) {
    // Moves the crash one step further on each round and ends with the first round that finishes
    // without one. New file steps in the manager are thereby covered without changing a number
    // here.
    for (int crashAt = 1;; ++crashAt) {
        SCOPED_TRACE(crashAt);
        fs::remove_all(dir_ / "Save");
        boot();
        RecordManager::Load();
        change(1);
        settle();
        gameNow_ += 1000;   // the next write also backs up and prunes
        // A cap of one makes the second save also remove the first backup, so crashes during
        // pruning are tried as well.
        RecordManager::SetConfig(RecordConfig{.MaxBackupCount = 1});
        // Counts from the steps already taken, so the crash falls in the second save and value 1
        // is complete on disk before it.
        files_->crashAtStep = files_->steps() + crashAt;
        change(2);
        settle();
        // Read now, because boot() replaces files_ with a fresh one that has not crashed.
        bool crashed = files_->crashed();

        boot(std::make_shared<engine::PosixFileSystem>());
        RecordManager::Load();
        std::int32_t got = handler_.value;
        // Both values are right, depending on the step. A crash in the temp write leaves 1 in
        // place, while one after the rename, before the folder is synced, already leaves 2.
        // Anything else means a torn or lost save.
        EXPECT_TRUE(got == 1 || got == 2) << "loaded " << got;
        if (!crashed) {
            EXPECT_EQ(got, 2);
            break;
        }
    }
}

TEST(RecorderSlots, PlaceholdersCarryEverySubRecordThroughASaveUntouched) {
    auto dir = fs::temp_directory_path() / ("hh_slots_" + std::to_string(std::random_device{}()));
    GameRecord full{};
    // Non-default values in the members make a sub-record that no placeholder carries show up as a
    // difference.
    recordtest::Filler{}.fill(full);
    full.recordId = 41;
    engine::PosixFileSystem().createDirectories(dir / "Save");
    engine::PosixFileSystem().writeAll(dir / "Save" / "SaveData.sav", SerializeGameRecord(full));
    {
        engine::Engine eng({.clock = std::make_shared<engine::FakeClock>(), .persistentDataPath = dir});
        auto slots = MakePlaceholderRecorders();
        ASSERT_EQ(slots.size(), kRecorderSlotCount);
        EXPECT_EQ(RecorderSlotName(slots.front()->Slot()), "App");
        EXPECT_EQ(RecorderSlotName(slots[1]->Slot()), "AccountManager");
        EXPECT_EQ(RecorderSlotName(slots.back()->Slot()), "PhoneBankManager");
        for (auto& s : slots) RecordManager::AddRecorderHandler(s.get());
        RecordManager::Load();
        RecordTransaction(ET::Debug).Dispose();
        auto made = RecordManager::CurrentRecord();
        GameRecord expected = full;
        // These four members are set by the save itself: the id goes from 41 to 42, and version
        // and time are taken from the result. The rest has to match what was loaded.
        expected.recordId = 42;
        expected.version = made->version;
        expected.dateTime = made->dateTime;
        expected.transactionName = ET::Debug;
        EXPECT_TRUE(*made == expected);
    }
    fs::remove_all(dir);
}

// Heap bytes in use, from whichever allocator this build runs on.
std::size_t bytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST(RecorderSlots, EachPlaceholderKeepsOnlyItsOwnSubRecords) {
    auto dir = fs::temp_directory_path() / ("hh_slots_" + std::to_string(std::random_device{}()));
    // One large sub-record; a placeholder holding a whole record would copy it once per slot.
    GameRecord big{};
    auto& dict = big.BattlePassSystemRecord.BattlePassRecordDict.emplace();
    for (int i = 0; i < 4000; ++i) {
        BattlePassRecord e{};
        // Many small sets make this sub-record dominate the heap, so an extra copy stands out
        // clearly from other allocations.
        e.CollectedRewards_Free.emplace();
        for (int k = 0; k < 8; ++k) e.CollectedRewards_Free->insert(k);
        dict.insert_or_assign(i, e);
    }
    auto inUse = [] { return bytesInUse(); };
    engine::PosixFileSystem().createDirectories(dir / "Save");
    engine::PosixFileSystem().writeAll(dir / "Save" / "SaveData.sav", SerializeGameRecord(big));
    auto loadCost = [&](bool withSlots) {
        engine::Engine eng({.clock = std::make_shared<engine::FakeClock>(), .persistentDataPath = dir});
        auto slots = MakePlaceholderRecorders();
        if (withSlots)
            for (auto& s : slots) RecordManager::AddRecorderHandler(s.get());
        // Measured after the slots exist and are registered, so the cost covers what Load
        // allocates and not the slots themselves.
        std::size_t at = inUse();
        RecordManager::Load();
        std::size_t cost = inUse() - at;
        if (withSlots) {
            RecordTransaction(ET::Debug).Dispose();
            // Guards against a cheap but wrong result: slots that kept nothing would pass the
            // memory limit and lose the data here.
            EXPECT_TRUE(RecordManager::CurrentRecord()->BattlePassSystemRecord == big.BattlePassSystemRecord);
        }
        return cost;
    };
    loadCost(false);   // the first run also fills the allocator's caches
    std::size_t recordOnly = loadCost(false);
    // The slots add one kept copy of the battle pass between them, not one per slot.
    EXPECT_LT(loadCost(true), recordOnly * 5 / 2);
    fs::remove_all(dir);
}

} // namespace
