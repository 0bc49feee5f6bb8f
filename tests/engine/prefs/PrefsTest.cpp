/*
 * Exercises the preference store through real files in a temporary directory, with a new engine on
 * the same directory acting as a restart. Values set in memory reach prefs.json at the end of a
 * frame, on a pause, on an explicit save or when the engine goes away. At start the file is read
 * back, and damaged content is set aside under a .bad name while whatever can be used is kept. A
 * file system that fails on demand and a hand-driven clock let the tests check lost writes and
 * retries without real crashes or waiting.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <limits>
#include <optional>
#include <random>

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Gives a test its own directory and removes it with all its contents at scope exit. Declare it
// before the engine: locals are destroyed in reverse order, so the engine's closing save still
// finds the directory in place.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("hh_prefs_" + std::to_string(std::random_device{}()));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// The directory decides which preferences the engine sees, so two engines made one after the other
// on the same path share a file. Pass a clock when the test has to advance time itself.
std::unique_ptr<Engine> makeEngine(const fs::path& dir, std::shared_ptr<FakeClock> clock = nullptr) {
    EngineConfig c;
    c.clock = clock ? clock : std::make_shared<FakeClock>();
    c.persistentDataPath = dir;
    return std::make_unique<Engine>(c);
}

// A file that cannot be opened reads as empty text, because the stream iterators meet at once.
// Binary mode keeps the bytes exact for comparison with what was written.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The unnamed stream closes at the end of the statement, so the text has left its buffer before an
// engine opens the file.
void writeText(const fs::path& p, std::string_view text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Writes the temporary file and then "crashes" before the rename, as a power cut would.
class CrashBeforeRename final : public FileSystem {
public:
    std::shared_ptr<FileSystem> real = posixFileSystem();
    bool crash = false;
    // Counts attempts, failed ones included, which is what the retry test measures.
    int writes = 0;
    std::vector<std::uint8_t> readAll(const fs::path& f) override { return real->readAll(f); }
    void writeAll(const fs::path& f, std::span<const std::uint8_t> b) override { real->writeAll(f, b); }
    // With crash set, the new bytes land in the temporary file beside the target and the throw
    // comes before any rename, so the target keeps its former content. The caller sees an ordinary
    // I/O error.
    void writeAtomic(const fs::path& f, std::span<const std::uint8_t> b, std::string_view temp) override {
        ++writes;
        if (!crash) return real->writeAtomic(f, b, temp);
        PosixFileSystem::writeAndSync(f.parent_path() / std::string(temp), b);
        throw FileSystemError(FileError::Io, "simulated crash before rename");
    }
    void replace(const fs::path& a, const fs::path& b) override { real->replace(a, b); }
    bool remove(const fs::path& f) override { return real->remove(f); }
    bool exists(const fs::path& f) override { return real->exists(f); }
    std::vector<fs::path> list(const fs::path& d, std::string_view g) override { return real->list(d, g); }
    void createDirectories(const fs::path& d) override { real->createDirectories(d); }
};

} // namespace

TEST(Prefs, ValueHasOneTypeAndGetsOfAnotherTypeReturnTheDefault) {
    TempDir dir;
    auto e = makeEngine(dir.path);
    prefs::setInt("n", 7);
    prefs::setFloat("f", 2.5f);
    prefs::setString("s", "文本");
    // The fallbacks -1, -1.f and "def" differ from all stored values, so a fallback cannot pass
    // for a hit. Reading "f" as an int must give -1, not 2.5 cut down to 2.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    } cases[] = {
        {"n", 7, -1.f, "def"},
        {"f", -1, 2.5f, "def"},
        {"s", -1, -1.f, "文本"},
        {"missing", -1, -1.f, "def"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(prefs::getInt(c.key, -1), c.asInt);
        EXPECT_EQ(prefs::getFloat(c.key, -1.f), c.asFloat);
        EXPECT_EQ(prefs::getString(c.key, "def"), c.asString);
    }
    // A set of another type replaces the value and its type.
    prefs::setString("n", "now text");
    EXPECT_EQ(prefs::getInt("n", -1), -1);
    EXPECT_EQ(prefs::getString("n"), "now text");
    prefs::deleteKey("n");
    EXPECT_FALSE(prefs::hasKey("n"));
    EXPECT_TRUE(prefs::hasKey("f"));
    prefs::deleteAll();
    EXPECT_FALSE(prefs::hasKey("f"));
}

TEST(Prefs, ValuesSurviveARestartAndAreWrittenAtTheEndOfAFrameWithChanges) {
    TempDir dir;
    const fs::path file = dir.path / "prefs.json";
    {
        auto e = makeEngine(dir.path);
        e->step();
        prefs::setInt("level", 12);
        prefs::setFloat("volume", 0.25f);
        prefs::setString("lang", "zh-Hans");
        EXPECT_FALSE(fs::exists(file)) << "nothing is written before the frame ends";
        e->step();
        ASSERT_TRUE(fs::exists(file));
        auto doc = nlohmann::json::parse(readText(file));
        EXPECT_EQ(doc["version"], 1);
        // An entry stores its type tag beside its value, which is how the type survives a restart.
        EXPECT_EQ(doc["entries"]["level"], (nlohmann::json{{"t", "i"}, {"v", 12}}));
    }
    // The first engine ended with the block above, so these values can only come from the file.
    auto e = makeEngine(dir.path);
    EXPECT_EQ(prefs::getInt("level"), 12);
    EXPECT_EQ(prefs::getFloat("volume"), 0.25f);
    EXPECT_EQ(prefs::getString("lang"), "zh-Hans");
}

TEST(Prefs, WrittenOnPauseAndOnQuit) {
    TempDir dir;
    const fs::path file = dir.path / "prefs.json";
    auto e = makeEngine(dir.path);
    e->step();
    prefs::setInt("a", 1);
    e->notifyPause(true);
    // The pause reaches the store at the start of the next frame, before that frame's end-of-frame write.
    e->addSystem(FramePoint::Dispatcher, "probe", [&] { EXPECT_TRUE(fs::exists(file)); });
    e->step();
    prefs::setInt("a", 2);
    e->requestQuit();
    e->step();
    EXPECT_EQ(nlohmann::json::parse(readText(file))["entries"]["a"]["v"], 2);
}

TEST(Prefs, CrashDuringAWriteLeavesThePreviousFileIntact) {
    TempDir dir;
    const fs::path file = dir.path / "prefs.json";
    auto crashing = std::make_shared<CrashBeforeRename>();
    {
        auto e = makeEngine(dir.path);
        prefs::setFileSystem(crashing);
        prefs::setInt("coins", 100);
        // Puts a good file with 100 on disk first, so the failing save below has something to
        // damage.
        prefs::save();
        crashing->crash = true;
        LogCapture log;
        prefs::setInt("coins", 999);
        prefs::save();
        EXPECT_TRUE(log.contains(LogLevel::Error, "preferences not saved"));
        EXPECT_EQ(prefs::getInt("coins"), 999) << "the change stays visible in memory";
        EXPECT_EQ(nlohmann::json::parse(readText(file))["entries"]["coins"]["v"], 100);
    }   // the engine's last save on the way out crashes as well
    // The restart must read 100 from the real file and not take the 999 left in the temporary
    // file.
    auto e = makeEngine(dir.path);
    EXPECT_EQ(prefs::getInt("coins"), 100);
}

TEST(Prefs, UnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    // The cases are cut-off JSON, a root that is not an object, another version, versions too
    // large or of the wrong type, and entries that are not an object. 18446744073709551617 is 2^64
    // + 1: wrapped to 64 bits it would become 1 and pass as the supported version.
    for (const char* content :
         {"{\"version\":1,\"entries\":{\"a\":", "[1,2]", "{\"version\":2,\"entries\":{}}",
          "{\"version\":1e300,\"entries\":{}}",
          "{\"version\":99999999999999999999999,\"entries\":{}}", "{\"version\":18446744073709551617,\"entries\":{}}",
          "{\"version\":\"1\",\"entries\":{}}", "{\"version\":1,\"entries\":[]}"}) {
        SCOPED_TRACE(content);
        TempDir dir;
        const fs::path file = dir.path / "prefs.json";
        std::ofstream(file) << content;
        LogCapture log;
        auto e = makeEngine(dir.path);
        EXPECT_FALSE(prefs::hasKey("a"));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "prefs.json.bad"));
        EXPECT_EQ(readText(dir.path / "prefs.json.bad"), content);
        // The damaged file is moved, not copied, so the save below creates a fresh prefs.json.
        EXPECT_FALSE(fs::exists(file));
        prefs::setInt("a", 3);
        prefs::save();
        EXPECT_EQ(nlohmann::json::parse(readText(file))["entries"]["a"]["v"], 3);
    }
}

TEST(Prefs, ValuesTheFileCannotHoldAreRefusedOrMendedWhenSet) {
    TempDir dir;
    // A stray byte, an overlong form, a surrogate, a value past U+10FFFF and a cut-short sequence.
    const std::string badText = "id-\xFF\xC0\xAF-\xED\xA0\x80-\xF4\x90\x80\x80-end\xE6\x96";
    // One U+FFFD replaces each bad byte, not each bad sequence: 3 for FF C0 AF, 3 for the
    // surrogate, 4 for the value past the range and 2 for the cut-short end.
    const std::string mended = "id-\uFFFD\uFFFD\uFFFD-\uFFFD\uFFFD\uFFFD-\uFFFD\uFFFD\uFFFD\uFFFD-end\uFFFD\uFFFD";
    {
        auto e = makeEngine(dir.path);
        LogCapture log;
        prefs::setFloat("volume", 0.5f);
        for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()})
            prefs::setFloat("volume", bad);
        prefs::setFloat("fresh", std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(prefs::getFloat("volume"), 0.5f) << "a refused value leaves the earlier one";
        EXPECT_FALSE(prefs::hasKey("fresh"));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "not finite"));
        // The largest finite float must be accepted and come back exactly; only NaN and the
        // infinities are refused.
        prefs::setFloat("top", std::numeric_limits<float>::max());
        prefs::setString("signin", badText);
        prefs::setInt("user-\xFF", 4);
        EXPECT_EQ(prefs::getString("signin"), mended);
        EXPECT_EQ(prefs::getInt("user-\xFF"), 4) << "the same bytes find the mended key";
        EXPECT_EQ(prefs::getInt("user-\uFFFD"), 4);
        prefs::save();
        EXPECT_FALSE(log.contains(LogLevel::Error, "not saved"));
    }
    // Capturing starts before the engine does, so a warning logged while loading would break the
    // empty-log check at the end.
    LogCapture log;
    auto e = makeEngine(dir.path);
    EXPECT_EQ(prefs::getFloat("volume"), 0.5f);
    EXPECT_EQ(prefs::getFloat("top"), std::numeric_limits<float>::max());
    EXPECT_EQ(prefs::getString("signin"), mended);
    EXPECT_EQ(prefs::getInt("user-\xFF"), 4);
    EXPECT_FALSE(fs::exists(dir.path / "prefs.json.bad")) << "what the store wrote it reads back whole";
    EXPECT_TRUE(log.lines().empty());
}

TEST(Prefs, OneBadEntryCostsOnlyItself) {
    // The integer cases sit just outside the limits: 2147483648 is one above the largest 32-bit
    // int, -2147483649 one below the smallest, and 18446744073709551616 is 2^64. The value 1e300
    // is a valid double but far beyond a float's range of about 3.4e38.
    struct Case {
        const char* what;
        std::string entry;                   // the value of key "odd"
        std::optional<std::string> oddKept;  // what getString("odd") gives when the entry is mended, not dropped
    } cases[] = {
        {"float past float range", R"({"t":"f","v":1e300})", {}},
        {"float written as null", R"({"t":"f","v":null})", {}},
        {"int past int range", R"({"t":"i","v":2147483648})", {}},
        {"int below int range", R"({"t":"i","v":-2147483649})", {}},
        {"int past 64 bits", R"({"t":"i","v":18446744073709551616})", {}},
        {"huge int", R"({"t":"i","v":1e300})", {}},
        {"int with decimals", R"({"t":"i","v":1.5})", {}},
        {"text of another type", R"({"t":"s","v":12})", {}},
        {"unknown type", R"({"t":"x","v":1})", {}},
        {"no value", R"({"t":"i"})", {}},
        {"not an entry", R"([1,2])", {}},
        {"deeply nested value", R"({"t":"s","v":[[[[[[[[[[[["x"]]]]]]]]]]]]})", {}},
        {"text that is no UTF-8", "{\"t\":\"s\",\"v\":\"ab\xFF\xFE\"}", "ab\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir.path / "prefs.json";
        // The odd entry stands between two good ones, so a loader that stopped at it, or threw
        // everything away, would lose "after" or "before".
        const std::string content = R"({"version":1,"entries":{"before":{"t":"i","v":1},"odd":)" + c.entry +
                                    R"(,"after":{"t":"s","v":"journal"}}})";
        writeText(file, content);
        LogCapture log;
        auto e = makeEngine(dir.path);
        EXPECT_EQ(prefs::getInt("before"), 1);
        EXPECT_EQ(prefs::getString("after"), "journal");
        EXPECT_EQ(prefs::hasKey("odd"), c.oddKept.has_value());
        if (c.oddKept) EXPECT_EQ(prefs::getString("odd"), *c.oddKept);
        else EXPECT_TRUE(log.contains(LogLevel::Warning, "'odd' dropped"));
        EXPECT_EQ(readText(dir.path / "prefs.json.bad"), content) << "the file as it was is kept for support";
        // Nothing has been set since the start, so this write shows that dropping or mending an
        // entry at load counts as a change to be saved.
        e->step();
        auto doc = nlohmann::json::parse(readText(file));
        EXPECT_EQ(doc["entries"].size(), c.oddKept ? 3u : 2u) << "rewritten clean at the end of the frame";
        EXPECT_EQ(doc["entries"]["after"]["v"], "journal");
    }
}

TEST(Prefs, ASecondDamagedFileNeverReplacesTheEarlierCopy) {
    TempDir dir;
    const fs::path file = dir.path / "prefs.json";
    const char* contents[] = {"first damage", "second damage", "third damage"};
    // Each pass starts and ends one engine. The first copy takes prefs.json.bad, and later ones
    // take .bad.1 and .bad.2 because the earlier names are in use.
    for (const char* content : contents) {
        writeText(file, content);
        auto e = makeEngine(dir.path);
        EXPECT_FALSE(prefs::hasKey("a"));
    }
    EXPECT_EQ(readText(dir.path / "prefs.json.bad"), contents[0]);
    EXPECT_EQ(readText(dir.path / "prefs.json.bad.1"), contents[1]);
    EXPECT_EQ(readText(dir.path / "prefs.json.bad.2"), contents[2]);
}

TEST(SupportFiles, PreferencesDamagedAtEveryStartKeepOnlyTheNewestFiveCopies) {
    TempDir dir;
    const fs::path file = dir.path / "prefs.json";
    // This name matches the listing pattern below but has no number, so it must neither be pruned
    // nor use up one of the five places.
    writeText(dir.path / "prefs.json.bad.old", "not a copy of ours");
    // Start 0 leaves .bad and start n leaves .bad.n, so nine starts end with 4 to 8. Numbers must
    // go on rising after old copies are pruned: reusing the freed .bad name would make a new copy
    // look like the oldest.
    for (int start = 0; start < 9; ++start) {
        writeText(file, "damage " + std::to_string(start));
        auto e = makeEngine(dir.path);
        EXPECT_FALSE(prefs::hasKey("a"));
    }
    std::vector<std::string> kept;
    for (const auto& p : posixFileSystem()->list(dir.path, "prefs.json.bad*")) kept.push_back(p.filename().string());
    EXPECT_EQ(kept, (std::vector<std::string>{"prefs.json.bad.4", "prefs.json.bad.5", "prefs.json.bad.6",
                                              "prefs.json.bad.7", "prefs.json.bad.8", "prefs.json.bad.old"}));
    EXPECT_EQ(readText(dir.path / "prefs.json.bad.8"), "damage 8");
}

TEST(Prefs, AFileAboveTheCapIsSetAsideUnreadAndTheStoreNeverWritesOne) {
    TempDir dir;
    const fs::path file = dir.path / "prefs.json";
    // Valid preferences padded past the cap: read whole, they would load.
    std::string content = R"({"version":1,"entries":{"a":{"t":"i","v":1}}})";
    content.resize(prefs::kMaxFileBytes + 1, ' ');
    writeText(file, content);
    {
        LogCapture log;
        auto e = makeEngine(dir.path);
        EXPECT_FALSE(prefs::hasKey("a"));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "larger than"));
        EXPECT_EQ(fs::file_size(dir.path / "prefs.json.bad"), prefs::kMaxFileBytes + 1);

        prefs::setInt("a", 2);
        prefs::save();
        // The text alone is as long as the cap, so the JSON around it pushes the file over and the
        // save is refused, leaving the file that holds 2.
        prefs::setString("huge", std::string(prefs::kMaxFileBytes, 'x'));
        prefs::save();
        EXPECT_TRUE(log.contains(LogLevel::Error, "preferences not saved"));
        // Without this entry the contents fit again, so the engine's closing save is not refused
        // for size.
        prefs::deleteKey("huge");
    }
    auto e = makeEngine(dir.path);
    EXPECT_EQ(prefs::getInt("a"), 2) << "the last file that fits stays";
}

TEST(Prefs, AFailingWriteIsRetriedWithGrowingPausesAndLoggedOnce) {
    TempDir dir;
    auto clock = std::make_shared<FakeClock>();
    auto failing = std::make_shared<CrashBeforeRename>();
    failing->crash = true;
    auto e = makeEngine(dir.path, clock);
    prefs::setFileSystem(failing);
    LogCapture log;
    prefs::setInt("a", 1);
    // Plays time as 60 frames a second of 16667 microseconds each, so 10 seconds are 600 steps.
    // The clock moves before each step, so the frame already sees the new time when it decides
    // whether a retry is due.
    auto runSeconds = [&](int seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            clock->advance(std::chrono::microseconds(16667));
            e->step();
        }
    };
    runSeconds(10);
    // At least 2 attempts show that the write is retried at all; one per frame would be about 600.
    EXPECT_GE(failing->writes, 2);
    EXPECT_LE(failing->writes, 5) << "a failing write is not repeated every frame";
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    const int afterTen = failing->writes;
    runSeconds(300);
    // With pauses of up to a minute, 300 seconds hold about 5 attempts; the 2 extra leave room for
    // shorter pauses at the start and for the edges, so the limit is 7.
    EXPECT_LE(failing->writes - afterTen, 300 / 60 + 2) << "the pause grows to a minute at most";
    failing->crash = false;
    // 61 seconds outlast the longest pause, so a retry must fall due after the file system
    // recovers, with no new set or save to prompt it.
    runSeconds(61);
    EXPECT_EQ(nlohmann::json::parse(readText(dir.path / "prefs.json"))["entries"]["a"]["v"], 1);
    // Still 1: the whole run of failures shares a single error line, and the recovery adds none.
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}
