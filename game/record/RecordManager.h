#pragma once
// The single road by which persisted state becomes a save: handlers registered once, named transaction
// scopes, the save decision, the snapshot into a fresh GameRecord, and the files (main save, throttled
// backups, rejected files moved aside). State lives per engine (one engine per process), main thread only;
// the file work runs on one writer thread, one job at a time, and hands back to the main thread.
#include "engine/core/FileSystem.h"
#include "record/RecordEnums.h"  // a transaction is opened by its name
#include "record/RecordsFwd.h"   // handlers and callers that read a record include game/record/GameRecord.h

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace Nerith::Framework::RecordHelper {

class IRecorderHandler {
public:
    virtual ~IRecorderHandler() = default;
    // Take the feature's state from its sub-record of the loaded record.
    virtual void Load(const GameRecord& record) = 0;
    // Write fresh copies of the feature's state into its sub-record: the record is written off the main thread.
    virtual void Save(GameRecord& record) = 0;
    // False vetoes the save being decided.
    virtual bool IsAllowSave() = 0;
    // False rejects a record read from a file or offered by the cloud.
    virtual bool Validate(const GameRecord& record) = 0;
};

// A save file larger than this is set aside unread, like a damaged one; far above any real save.
inline constexpr std::uint64_t kMaxSaveFileBytes = 32u << 20;

// Settings of the save system; the defaults are those of a build without an authored asset.
struct RecordConfig {
    std::int32_t LoadFileBusyRetryCount = 10;
    bool IsShowDebugLog = false;
    float BackupInterval = 300;   // seconds of game clock
    std::int32_t MaxBackupCount = 100;
};

class RecordManager {
public:
    // Handlers are not owned; they must outlive the manager's use of them. No duplicate check, no removal.
    static void AddRecorderHandler(IRecorderHandler* recorder);
    static void BeginTransaction(ETransactionName name);
    static void EndTransaction(ETransactionName name);
    static bool IsAllowSave();
    static GameRecordVersion GetLatestVersion();
    // The record of the last save, the loaded one or the adopted cloud one; null before the load. Never
    // changes once current, so it may be read (and serialised) from any thread.
    static std::shared_ptr<const GameRecord> CurrentRecord();
    static void DebugLog(std::string_view message);

    // Start-up: finds the record (main file, else the newest valid backup, else a new one), makes it current
    // and hands it to every handler in registration order.
    static void Load();
    // The record start-up would use; never fails. Moves rejected files into the error folder.
    static GameRecord GetCurrentGameRecord();
    // Where the last load kept the save it could not read when no backup could stand in for it either, so
    // the run is a new game: the player is told, and support finds the file there. Nothing otherwise.
    static std::optional<std::filesystem::path> UnreadableSaveKeptAt();
    // Adopts a record from the cloud once every handler validates it: the old main file is kept as a backup,
    // the record becomes current and is on disk when this returns; one frame later the background write
    // runs, and a frame after that `onDone`. False (nothing changed) when a handler rejects the record.
    static bool UseCloudSave(GameRecord record, std::function<void()> onDone = {});
    // Deletes the main file and every backup and makes no save for the rest of the run. Waits for a write
    // in progress first, so nothing started before it can recreate a file.
    static void DeleteAllRecord();

    // Blocks until every queued write is done and the newest record is on disk (quit, tests).
    static void WaitForPendingWrites();
    static bool IsAsyncSaving();

    // Wiring: the settings asset, the file system (tests swap in a faulty one) and the game clock
    // (Unix seconds; AppTimeUtil::GetNow unless set). Call before the first load.
    static void SetConfig(const RecordConfig& config);
    static const RecordConfig& Config();
    static void SetFileSystem(std::shared_ptr<engine::FileSystem> files);
    static void SetGameClock(std::function<double()> now);
    // Called on the main thread the first time in a run a save finds the device full (the game tells the
    // player once). A failed save is tried again with the next newer record, no sooner than
    // kWriteRetrySeconds later; each kind of failure is logged once until a save lands.
    static void SetStorageFullListener(std::function<void()> listener);
    static constexpr double kWriteRetrySeconds = 5;

    static std::filesystem::path SavePath();
    static std::filesystem::path BackupPath();
    static std::filesystem::path ErrorSavePath();
};

// Opens a named scope on construction and closes it on Dispose() or destruction. Closing the outermost
// scope asks for a save. An exception from a handler's save reaches the caller of Dispose(); when the scope
// ends during stack unwinding it is logged instead.
class RecordTransaction {
public:
    explicit RecordTransaction(ETransactionName name);
    ~RecordTransaction() noexcept(false);
    RecordTransaction(const RecordTransaction&) = delete;
    RecordTransaction& operator=(const RecordTransaction&) = delete;
    void Dispose();

private:
    ETransactionName _name;
    bool _open = true;
    int _uncaught;
};

} // namespace Nerith::Framework::RecordHelper
