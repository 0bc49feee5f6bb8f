#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"

#include <gtest/gtest.h>

#include <random>

using namespace Nerith::Framework::RecordHelper;
namespace fs = std::filesystem;

// A main save above the cap is moved aside without being read in, and the start goes on with the backup.
TEST(SaveSizeCap, AnOversizedMainSaveIsSetAsideUnread) {
    const fs::path dir = fs::temp_directory_path() / ("hh_rec_cap_" + std::to_string(std::random_device{}()));
    const fs::path save = dir / "Save";
    fs::create_directories(save / "Backup");
    engine::PosixFileSystem files;
    GameRecord backup{};
    backup.recordId = 4;
    backup.version = GameRecordVersion::InitialVersion;
    files.writeAll(save / "Backup" / "Backup_4.sav", SerializeGameRecord(backup));
    // A valid record padded past the cap (sparse, so the test costs no disk).
    GameRecord big = backup;
    big.recordId = 5;
    files.writeAll(save / "SaveData.sav", SerializeGameRecord(big));
    fs::resize_file(save / "SaveData.sav", kMaxSaveFileBytes + 1);
    {
        engine::Engine engine(engine::EngineConfig{.clock = std::make_shared<engine::FakeClock>(),
                                                   .persistentDataPath = dir});
        RecordManager::SetFileSystem(engine::posixFileSystem());
        engine::LogCapture log;
        RecordManager::Load();
        EXPECT_EQ(RecordManager::CurrentRecord()->recordId, 4);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "larger than"));
        // Kept for support, cut to what the reader would ever read: the record at its head is still there.
        EXPECT_EQ(fs::file_size(save / "ErrorSave" / "SaveData.sav.read_error"), kMaxSaveFileBytes);
        RecordManager::WaitForPendingWrites();
    }
    fs::remove_all(dir);
}
