#include "game/record/RecordManager.h"

#include "game/record/GameRecord.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/clock/AppTimeUtil.h"

#include <algorithm>
#include <compare>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <cxxabi.h>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>
#include <typeinfo>

namespace Nerith::Framework::RecordHelper {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSaveFile = "SaveData.sav";
// A busy file is retried this often; short, so a stuck file does not freeze the start for seconds.
constexpr std::chrono::milliseconds kBusyRetryDelay{50};

// One thread, one job at a time, in submission order: every write into a folder goes through its "temp".
class Writer {
public:
    Writer() : thread_([this] { run(); }) {}
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void submit(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_all();
    }
    void waitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;   // stopping, with every job done
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            try {
                job();
            } catch (const std::exception& e) {
                engine::logError(e.what());
            } catch (...) {
                engine::logError("RecordManager write failed");
            }
            lock.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

std::string handlerName(const IRecorderHandler* h) {
    const char* raw = typeid(*h).name();
    int status = 0;
    char* dem = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && dem ? dem : raw;
    std::free(dem);
    if (auto at = name.rfind("::"); at != std::string::npos) name = name.substr(at + 2);
    return name;
}

// Where a backup sorts: its record id, then its sequence number. At the top id every record has the same id,
// so later backups of it are "Backup_{id}_{n}.sav" with n counting up from 1 (the plain name is 0).
struct BackupKey {
    std::int32_t id = 0;
    std::int64_t seq = 0;
    auto operator<=>(const BackupKey&) const = default;
};

// A decimal number of at most `maxDigits` digits (a leading minus when `sign`), or nothing.
std::optional<std::int64_t> decimal(std::string_view digits, std::size_t maxDigits, bool sign) {
    bool negative = sign && digits.size() > 1 && digits[0] == '-';
    if (negative) digits.remove_prefix(1);
    if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
    std::int64_t v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return negative ? -v : v;
}

// The key in "Backup_{id}.sav" or "Backup_{id}_{n}.sav", or nothing for a name without one.
std::optional<BackupKey> backupKey(const fs::path& p) {
    std::string n = p.filename().string();
    const std::string prefix = "Backup_", suffix = ".sav";
    if (n.size() <= prefix.size() + suffix.size() || n.rfind(prefix, 0) != 0 ||
        n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    std::string_view body(n);
    body = body.substr(prefix.size(), body.size() - prefix.size() - suffix.size());
    BackupKey key;
    if (auto under = body.find('_'); under != std::string_view::npos) {
        auto seq = decimal(body.substr(under + 1), 18, false);
        if (!seq || *seq < 1) return std::nullopt;
        key.seq = *seq;
        body = body.substr(0, under);
    }
    auto id = decimal(body, 10, true);
    if (!id || *id < INT32_MIN || *id > INT32_MAX) return std::nullopt;
    key.id = static_cast<std::int32_t>(*id);
    return key;
}

std::optional<std::int32_t> backupId(const fs::path& p) {
    if (auto key = backupKey(p)) return key->id;
    return std::nullopt;
}

std::string backupName(std::int32_t id) { return "Backup_" + std::to_string(id) + ".sav"; }
std::string backupName(BackupKey key) {
    if (key.seq == 0) return backupName(key.id);
    return "Backup_" + std::to_string(key.id) + "_" + std::to_string(key.seq) + ".sav";
}

struct State {
    State() {
        if (engine::Engine::exists()) {
            auto& eng = engine::Engine::current();
            // Going to the background saves like quitting does, so what offline earnings need is on disk
            // should the system end the app there.
            pause = eng.addPauseListener([](bool paused) {
                if (!paused) return;
                RecordManager::BeginTransaction(ETransactionName::SimOfflineTimeSave);
                RecordManager::EndTransaction(ETransactionName::SimOfflineTimeSave);
            });
            quit = eng.addQuitListener([] { RecordManager::WaitForPendingWrites(); });
            clock = [&eng] { return &eng.clock(); };
            retry = eng.addSystem(engine::FramePoint::TasksPostLateUpdate, "record write retry", [this] { retryIfDue(); });
        }
    }
    ~State() {
        // The final save is written to the end before the process goes.
        try {
            flush();
        } catch (const std::exception& e) {
            engine::logError(e.what());
        }
    }

    void ensurePaths() {
        if (pathsSet) return;
        fs::path root = engine::Engine::exists() ? engine::Engine::current().config().persistentDataPath : fs::path();
        savePath = root / "Save";
        backupPath = savePath / "Backup";
        errorSavePath = savePath / "ErrorSave";
        pathsSet = true;
    }
    double now() { return gameNow ? gameNow() : AppTimeUtil::GetNow(); }
    std::string localDateTime() {
        engine::Clock* c = clock ? clock() : nullptr;
        std::int64_t utcNs = c ? c->utcNs() : 0;
        std::time_t t = static_cast<std::time_t>(utcNs / 1'000'000'000LL + (c ? c->utcOffsetSeconds(utcNs) : 0));
        std::tm tm{};
        gmtime_r(&t, &tm);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d-%02d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                      tm.tm_hour, tm.tm_min, tm.tm_sec);
        return buf;
    }
    void sleep(std::chrono::nanoseconds d) {
        if (engine::Clock* c = clock ? clock() : nullptr) c->sleep(d);
        else std::this_thread::sleep_for(d);
    }

    void flush();
    void startBackgroundWrite();
    void writeJob(const std::shared_ptr<const GameRecord>& record, double at, double interval, std::int32_t maxBackups);
    void pruneBackups(std::int32_t maxBackups);
    std::string freeBackupName(std::int32_t id);
    std::optional<GameRecord> loadInternal(const fs::path& file, bool isMainFile);
    void moveAside(const fs::path& file, const std::string& suffix);
    // The id after `highest`, or `highest` itself once it is the largest id there is.
    std::int32_t nextId(std::int32_t highest);
    std::int32_t highestLocalId();

    std::shared_ptr<const GameRecord> current;
    std::optional<fs::path> mainKeptAt;   // where the last load moved an unreadable main file
    std::optional<fs::path> unreadableSaveKeptAt;
    std::vector<ETransactionName> transactions;
    std::vector<IRecorderHandler*> recorders;
    fs::path savePath, backupPath, errorSavePath;
    bool pathsSet = false;
    bool isAsyncSaving = false;
    bool isWaitForRestartAfterDelete = false;
    std::int32_t highestSeenId = 0;   // over every local file and adopted record, so ids only grow
    bool loggedIdAtMax = false;
    RecordConfig config;
    std::shared_ptr<engine::FileSystem> files = engine::posixFileSystem();
    std::function<double()> gameNow;
    std::function<engine::Clock*()> clock;

    // Written by the writer thread only, read under the mutex.
    std::mutex writtenMutex;
    std::shared_ptr<const GameRecord> lastWritten;
    std::optional<engine::FileError> lastFailure;   // of the last write; none once one lands
    double lastBackupTime = 0;                      // writer thread only; one run
    std::set<engine::FileError> loggedFailures;     // writer thread only: said once until a write lands

    // A failed write waits: the next newer record is written no sooner than retryAtNs (main thread).
    std::int64_t retryAtNs = 0;
    bool retryWaiting = false;
    bool toldStorageFull = false;
    std::function<void()> onStorageFull;
    std::int64_t monotonicNs() {
        engine::Clock* c = clock ? clock() : nullptr;
        return c ? c->monotonicNs() : std::chrono::steady_clock::now().time_since_epoch().count();
    }
    void retryIfDue();
    void noteFailure(engine::FileError kind, const std::string& what);

    engine::StepHandle pause, quit, retry;
    Writer writer;   // last: joined first, while the rest is still alive
};

State& state() { return engine::Engine::current().service<State>(); }

// A failure is logged once for each kind until a write lands: a full device would otherwise log every save.
void State::noteFailure(engine::FileError kind, const std::string& what) {
    if (loggedFailures.insert(kind).second) engine::logError(what);
    std::lock_guard lock(writtenMutex);
    lastFailure = kind;
}

void State::writeJob(const std::shared_ptr<const GameRecord>& record, double at, double interval,
                     std::int32_t maxBackups) {
    try {
        auto bytes = SerializeGameRecord(*record);
        files->writeAtomic(savePath / kSaveFile, bytes);
        {
            std::lock_guard lock(writtenMutex);
            lastWritten = record;
            lastFailure.reset();
        }
        if (!loggedFailures.empty()) engine::logInfo("RecordManager: saves land again");
        loggedFailures.clear();
        if (at - lastBackupTime > interval) {
            files->writeAtomic(backupPath / freeBackupName(record->recordId), bytes);
            lastBackupTime = at;
            pruneBackups(maxBackups);
        }
    } catch (const engine::FileSystemError& e) {
        noteFailure(e.error(), e.what());
    } catch (const std::exception& e) {
        noteFailure(engine::FileError::Other, e.what());
    }
}

// The plain name while it is free; at the top id, where every record shares it, the next sequence number.
std::string State::freeBackupName(std::int32_t id) {
    std::optional<BackupKey> newest;
    for (const auto& p : files->list(backupPath, "*.sav"))
        if (auto key = backupKey(p); key && key->id == id && (!newest || *newest < *key)) newest = key;
    if (!newest) return backupName(id);
    return backupName(BackupKey{id, newest->seq + 1});
}

void State::pruneBackups(std::int32_t maxBackups) {
    std::vector<std::pair<BackupKey, fs::path>> ids;
    for (const auto& p : files->list(backupPath, "*.sav"))
        if (auto key = backupKey(p)) ids.emplace_back(*key, p);
    if (maxBackups < 0 || ids.size() <= static_cast<std::size_t>(maxBackups)) return;
    std::sort(ids.begin(), ids.end());
    for (std::size_t i = 0; i < ids.size() - static_cast<std::size_t>(maxBackups); ++i) files->remove(ids[i].second);
}

void State::retryIfDue() {
    if (!retryWaiting || isAsyncSaving || monotonicNs() < retryAtNs) return;
    retryWaiting = false;
    startBackgroundWrite();
}

void State::startBackgroundWrite() {
    if (isWaitForRestartAfterDelete || !current) return;
    if (monotonicNs() < retryAtNs) {
        // After a failed write: this newer record goes once the wait is over.
        retryWaiting = true;
        return;
    }
    isAsyncSaving = true;
    auto record = current;
    double at = now();
    double interval = config.BackupInterval;
    std::int32_t maxBackups = config.MaxBackupCount;
    writer.submit([this, record, at, interval, maxBackups] {
        writeJob(record, at, interval, maxBackups);
        engine::Engine::post([this] {
            isAsyncSaving = false;
            std::shared_ptr<const GameRecord> written;
            std::optional<engine::FileError> failure;
            {
                std::lock_guard lock(writtenMutex);
                written = lastWritten;
                failure = lastFailure;
            }
            if (failure) {
                // Not again at once: the next newer record tries, a few seconds on at the soonest.
                retryAtNs = monotonicNs() + static_cast<std::int64_t>(RecordManager::kWriteRetrySeconds * 1e9);
                if (*failure == engine::FileError::NoSpace && !toldStorageFull) {
                    toldStorageFull = true;
                    if (onStorageFull) onStorageFull();
                }
                return;
            }
            retryAtNs = 0;
            // A record made during the write is written now; records replaced meanwhile never are.
            if (current != written) startBackgroundWrite();
        });
    });
}

void State::flush() {
    writer.waitIdle();
    std::shared_ptr<const GameRecord> written;
    {
        std::lock_guard lock(writtenMutex);
        written = lastWritten;
    }
    if (!current || current == written || isWaitForRestartAfterDelete) return;
    auto record = current;
    double at = now();
    double interval = config.BackupInterval;
    std::int32_t maxBackups = config.MaxBackupCount;
    writer.submit([this, record, at, interval, maxBackups] { writeJob(record, at, interval, maxBackups); });
    writer.waitIdle();
}

namespace {

constexpr std::size_t kKeptRejectedFiles = 5;
// A copy kept for support holds at most what the reader would ever read of a save; the copies together stay
// under a few of those, the newest always kept.
constexpr std::uint64_t kRejectedCopyBytes = kMaxSaveFileBytes;
constexpr std::uint64_t kKeptRejectedBytes = 2 * kMaxSaveFileBytes;

// The sequence number of a rejected file kept for support: "X.validate_error" is 0, "X.validate_error.7" is
// 7; nothing for a name that is no such copy.
std::optional<std::int64_t> rejectedSeq(const std::string& name) {
    std::string_view n(name);
    std::int64_t seq = 0;
    if (auto dot = n.rfind('.'); dot != std::string_view::npos) {
        if (auto v = decimal(n.substr(dot + 1), 18, false)) {
            seq = *v;
            n = n.substr(0, dot);
        }
    }
    for (std::string_view suffix : {".serialize_error", ".validate_error", ".read_error"})
        if (n.size() > suffix.size() && n.substr(n.size() - suffix.size()) == suffix) return seq;
    return std::nullopt;
}

} // namespace

void State::moveAside(const fs::path& file, const std::string& suffix) {
    // Never replace an earlier rejected file; the newest few are kept for support, each cut to what a save
    // can hold, and older ones go, so a save damaged at every start or a huge garbage file does not fill the
    // device. Numbers run over the whole folder, newest highest.
    auto keptCopies = [&](const fs::path& dir) {
        std::vector<std::pair<std::int64_t, fs::path>> copies;
        for (const auto& p : files->list(dir, "*"))
            if (auto seq = rejectedSeq(p.filename().string())) copies.emplace_back(*seq, p);
        std::sort(copies.begin(), copies.end());
        return copies;
    };
    auto moveInto = [&](const fs::path& dir) {
        auto copies = keptCopies(dir);
        fs::path target = dir / (file.filename().string() + suffix);
        if (!copies.empty()) target += "." + std::to_string(copies.back().first + 1);
        files->replace(file, target);
        if (file == savePath / kSaveFile) mainKeptAt = target;
        // Cut after the move, so the save's own name never holds a shortened file.
        try {
            files->truncateTo(target, kRejectedCopyBytes);
        } catch (const std::exception& e) {
            engine::logError(std::string("RecordManager could not shorten ") + target.string() + ": " + e.what());
        }
        try {
            copies = keptCopies(dir);
            std::uint64_t total = 0;
            for (const auto& [seq, p] : copies) total += files->fileSize(p).value_or(0);
            for (std::size_t i = 0; i + 1 < copies.size(); ++i) {
                if (i + kKeptRejectedFiles >= copies.size() && total <= kKeptRejectedBytes) break;
                total -= std::min(total, files->fileSize(copies[i].second).value_or(0));
                files->remove(copies[i].second);
            }
        } catch (const std::exception& e) {
            engine::logError(std::string("RecordManager could not remove older rejected files: ") + e.what());
        }
    };
    try {
        files->createDirectories(errorSavePath);
        moveInto(errorSavePath);
        return;
    } catch (const std::exception& e) {
        engine::logError(std::string("RecordManager could not move ") + file.string() + " into " +
                         errorSavePath.string() + ": " + e.what());
    }
    // Kept beside the error folder instead, under a name no save writes.
    try {
        moveInto(errorSavePath.parent_path());
    } catch (const std::exception& e) {
        engine::logError(std::string("RecordManager could not move ") + file.string() + " aside: " + e.what());
    }
}

std::int32_t State::nextId(std::int32_t highest) {
    if (highest < std::numeric_limits<std::int32_t>::max()) return highest + 1;
    // Ids never wrap: at the top every later record keeps the top id.
    if (!loggedIdAtMax) engine::logError("RecordManager record id is at its maximum " + std::to_string(highest));
    loggedIdAtMax = true;
    return highest;
}

std::optional<GameRecord> State::loadInternal(const fs::path& file, bool isMainFile) {
    if (!files->exists(file)) return std::nullopt;
    std::int32_t budget = config.LoadFileBusyRetryCount;
    if (budget < 0) return std::nullopt;
    for (;;) {
        try {
            auto bytes = files->readAtMost(file, kMaxSaveFileBytes);
            auto record = DeserializeGameRecord(bytes);
            if (!record) {
                engine::logError("RecordManager Load_Internal " + file.string() + " record is null");
                moveAside(file, ".serialize_error");
                return std::nullopt;
            }
            for (IRecorderHandler* h : recorders) {
                if (!h->Validate(*record)) {
                    engine::logError("RecordManager Load_Internal " + file.string() + " " + handlerName(h) +
                                     " Validate false");
                    moveAside(file, ".validate_error");
                    return std::nullopt;
                }
            }
            return record;
        } catch (const engine::FileSystemError& e) {
            if (e.error() == engine::FileError::NotFound) return std::nullopt;
            bool busy = e.error() == engine::FileError::Io || e.error() == engine::FileError::AccessDenied;
            if (busy && budget > 0) {
                engine::logError("存档文件IO异常！尝试重新读，当前尝试剩余次数：" + std::to_string(budget) +
                                 " 异常信息：" + e.what());
                sleep(kBusyRetryDelay);
                --budget;
                continue;
            }
            // Still unreadable: the start goes on with the next candidate.
            engine::logError(std::string("RecordManager Load_Internal ") + file.string() + " unreadable: " + e.what());
            if (isMainFile) moveAside(file, ".read_error");
            return std::nullopt;
        } catch (const std::exception& e) {
            engine::logError(std::string("RecordManager Load_Internal ") + file.string() + " " + e.what());
            // The main file is what every save replaces: keep a damaged one where no save can overwrite it.
            if (isMainFile) moveAside(file, ".serialize_error");
            return std::nullopt;
        }
    }
}

std::int32_t State::highestLocalId() {
    std::int32_t highest = 0;
    try {
        for (const auto& p : files->list(backupPath, "*.sav"))
            if (auto id = backupId(p)) highest = std::max(highest, *id);
    } catch (const std::exception& e) {
        engine::logError(e.what());
    }
    return highest;
}

void initDirectory(State& s) {
    s.ensurePaths();
    for (const auto& dir : {s.savePath, s.backupPath, s.errorSavePath}) {
        try {
            s.files->createDirectories(dir);
        } catch (const std::exception& e) {
            engine::logError(e.what());
        }
    }
}

} // namespace

void RecordManager::AddRecorderHandler(IRecorderHandler* recorder) {
    DebugLog("RecordManager Add recorder " + handlerName(recorder));
    state().recorders.push_back(recorder);
}

void RecordManager::BeginTransaction(ETransactionName name) {
    // The text is made only when it is shown: a transaction costs no allocation.
    if (state().config.IsShowDebugLog) DebugLog("RecordManager BeginTransaction " + EnumText(name));
    state().transactions.push_back(name);
}

void RecordManager::EndTransaction(ETransactionName name) {
    State& s = state();
    auto it = std::find(s.transactions.begin(), s.transactions.end(), name);
    if (it == s.transactions.end()) engine::logError("RecordManager EndTransaction " + EnumText(name) + " not found");
    else s.transactions.erase(it);
    if (s.config.IsShowDebugLog) DebugLog("RecordManager EndTransaction " + EnumText(name));

    if (!IsAllowSave()) return;
    // The snapshot: every handler fills a fresh record; a throwing handler leaves the current record alone.
    auto record = std::make_shared<GameRecord>();
    for (IRecorderHandler* h : s.recorders) h->Save(*record);
    record->recordId = s.nextId(std::max(s.current->recordId, s.highestSeenId));
    s.highestSeenId = record->recordId;
    record->version = GetLatestVersion();
    record->dateTime = s.localDateTime();
    record->transactionName = name;
    s.current = std::move(record);
    if (!s.isAsyncSaving) s.startBackgroundWrite();
}

GameRecordVersion RecordManager::GetLatestVersion() { return GameRecordVersion::InitialVersion; }

bool RecordManager::IsAllowSave() {
    State& s = state();
    if (s.recorders.empty() || !s.transactions.empty() || !s.current || s.isWaitForRestartAfterDelete) return false;
    for (IRecorderHandler* h : s.recorders) {
        if (!h->IsAllowSave()) {
            engine::logWarning("IsAllowSave false");
            return false;
        }
    }
    return true;
}

std::shared_ptr<const GameRecord> RecordManager::CurrentRecord() { return state().current; }

void RecordManager::DebugLog(std::string_view message) {
    if (state().config.IsShowDebugLog) engine::logInfo(message);
}

void RecordManager::Load() {
    State& s = state();
    s.current = std::make_shared<const GameRecord>(GetCurrentGameRecord());
    s.highestSeenId = std::max(s.highestSeenId, s.current->recordId);
    {
        // What was loaded is on disk already (or is the empty record of a new game): nothing to write.
        std::lock_guard lock(s.writtenMutex);
        s.lastWritten = s.current;
    }
    for (IRecorderHandler* h : s.recorders) h->Load(*s.current);
}

GameRecord RecordManager::GetCurrentGameRecord() {
    State& s = state();
    initDirectory(s);
    // Ids of every backup present count, readable or not, so no later backup takes an existing name.
    s.highestSeenId = std::max(s.highestSeenId, s.highestLocalId());
    s.mainKeptAt.reset();
    s.unreadableSaveKeptAt.reset();
    if (auto record = s.loadInternal(s.savePath / kSaveFile, true)) return *record;

    std::vector<std::pair<BackupKey, fs::path>> candidates;
    std::vector<fs::path> unnamed;
    try {
        for (const auto& p : s.files->list(s.backupPath, "*.sav")) {
            if (auto key = backupKey(p))
                candidates.emplace_back(*key, p);
            else
                unnamed.push_back(p);
        }
    } catch (const std::exception& e) {
        engine::logError(e.what());
    }
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [id, p] : candidates)
        if (auto record = s.loadInternal(p, false)) return *record;
    // Files without an id come last: the game never writes such a name.
    for (const auto& p : unnamed)
        if (auto record = s.loadInternal(p, false)) return *record;
    s.unreadableSaveKeptAt = s.mainKeptAt;
    return GameRecord{};
}

std::optional<fs::path> RecordManager::UnreadableSaveKeptAt() { return state().unreadableSaveKeptAt; }

bool RecordManager::UseCloudSave(GameRecord record, std::function<void()> onDone) {
    State& s = state();
    if (s.isWaitForRestartAfterDelete) {
        engine::logWarning("RecordManager UseCloudSave after DeleteAllRecord: not adopted");
        return false;
    }
    for (IRecorderHandler* h : s.recorders) {
        if (!h->Validate(record)) {
            engine::logError("RecordManager UseCloudSave " + handlerName(h) + " Validate false");
            return false;
        }
    }
    initDirectory(s);
    // Ids continue above everything seen here, so the adopted record sorts newest and takes no existing name.
    std::int32_t highest = std::max({s.highestSeenId, s.highestLocalId(), s.current ? s.current->recordId : 0});
    if (record.recordId <= highest) record.recordId = s.nextId(highest);
    s.highestSeenId = record.recordId;
    auto adopted = std::make_shared<const GameRecord>(std::move(record));
    s.current = adopted;

    s.writer.submit([&s, adopted] {
        fs::path main = s.savePath / kSaveFile;
        // Keep the record being replaced: its own backup is written unless one of its id exists already.
        try {
            if (s.files->exists(main)) {
                auto bytes = s.files->readAtMost(main, kMaxSaveFileBytes);
                if (auto old = DeserializeGameRecord(bytes)) {
                    fs::path keep = s.backupPath / backupName(old->recordId);
                    if (!s.files->exists(keep)) s.files->writeAtomic(keep, bytes);
                }
            }
        } catch (const std::exception& e) {
            engine::logError(std::string("RecordManager UseCloudSave could not keep the old save: ") + e.what());
        }
        s.files->writeAtomic(main, SerializeGameRecord(*adopted));
        std::lock_guard lock(s.writtenMutex);
        s.lastWritten = adopted;
    });
    s.writer.waitIdle();

    engine::Engine::post([&s, onDone = std::move(onDone)]() mutable {
        if (!s.isAsyncSaving) s.startBackgroundWrite();
        engine::Engine::post([onDone = std::move(onDone)] {
            if (onDone) onDone();
        });
    });
    return true;
}

void RecordManager::DeleteAllRecord() {
    State& s = state();
    s.isWaitForRestartAfterDelete = true;
    s.ensurePaths();
    // Queued behind any write in progress, so that write cannot recreate a file afterwards.
    s.writer.submit([&s] {
        for (const auto& p : {s.savePath / kSaveFile, s.savePath / "temp", s.backupPath / "temp"}) {
            try {
                s.files->remove(p);
            } catch (const std::exception& e) {
                engine::logError(e.what());
            }
        }
        for (const auto& p : s.files->list(s.backupPath, "*.sav")) {
            try {
                s.files->remove(p);
            } catch (const std::exception& e) {
                engine::logError(e.what());
            }
        }
    });
    s.writer.waitIdle();
}

void RecordManager::WaitForPendingWrites() { state().flush(); }

bool RecordManager::IsAsyncSaving() { return state().isAsyncSaving; }

void RecordManager::SetConfig(const RecordConfig& config) { state().config = config; }
const RecordConfig& RecordManager::Config() { return state().config; }
void RecordManager::SetFileSystem(std::shared_ptr<engine::FileSystem> files) { state().files = std::move(files); }
void RecordManager::SetGameClock(std::function<double()> now) { state().gameNow = std::move(now); }
void RecordManager::SetStorageFullListener(std::function<void()> listener) {
    state().onStorageFull = std::move(listener);
}

fs::path RecordManager::SavePath() {
    state().ensurePaths();
    return state().savePath;
}
fs::path RecordManager::BackupPath() {
    state().ensurePaths();
    return state().backupPath;
}
fs::path RecordManager::ErrorSavePath() {
    state().ensurePaths();
    return state().errorSavePath;
}

RecordTransaction::RecordTransaction(ETransactionName name) : _name(name), _uncaught(std::uncaught_exceptions()) {
    RecordManager::BeginTransaction(name);
}

RecordTransaction::~RecordTransaction() noexcept(false) {
    if (!_open) return;
    if (std::uncaught_exceptions() > _uncaught) {
        try {
            Dispose();
        } catch (const std::exception& e) {
            engine::logError(e.what());
        }
        return;
    }
    Dispose();
}

void RecordTransaction::Dispose() {
    if (!_open) return;
    _open = false;
    RecordManager::EndTransaction(_name);
}

} // namespace Nerith::Framework::RecordHelper
