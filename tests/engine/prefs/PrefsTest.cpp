#include "engine/prefs/Prefs.h"

#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <random>

namespace fs = std::filesystem;
using namespace engine;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("hh_prefs_" + std::to_string(std::random_device{}()));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

std::unique_ptr<Engine> makeEngine(const fs::path& dir) {
    EngineConfig c;
    c.clock = std::make_shared<FakeClock>();
    c.persistentDataPath = dir;
    return std::make_unique<Engine>(c);
}

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes the temporary file and then "crashes" before the rename, as a power cut would.
class CrashBeforeRename final : public FileSystem {
public:
    std::shared_ptr<FileSystem> real = posixFileSystem();
    bool crash = false;
    std::vector<std::uint8_t> readAll(const fs::path& f) override { return real->readAll(f); }
    void writeAll(const fs::path& f, std::span<const std::uint8_t> b) override { real->writeAll(f, b); }
    void writeAtomic(const fs::path& f, std::span<const std::uint8_t> b, std::string_view temp) override {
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
        EXPECT_EQ(doc["entries"]["level"], (nlohmann::json{{"t", "i"}, {"v", 12}}));
    }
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
        prefs::save();
        crashing->crash = true;
        LogCapture log;
        prefs::setInt("coins", 999);
        prefs::save();
        EXPECT_TRUE(log.contains(LogLevel::Error, "preferences not saved"));
        EXPECT_EQ(prefs::getInt("coins"), 999) << "the change stays visible in memory";
        EXPECT_EQ(nlohmann::json::parse(readText(file))["entries"]["coins"]["v"], 100);
    }   // the engine's last save on the way out crashes as well
    auto e = makeEngine(dir.path);
    EXPECT_EQ(prefs::getInt("coins"), 100);
}

TEST(Prefs, UnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    for (const char* content : {"{\"version\":1,\"entries\":{\"a\":", "[1,2]", "{\"version\":2,\"entries\":{}}",
                                "{\"version\":1,\"entries\":{\"a\":{\"t\":\"x\",\"v\":1}}}"}) {
        SCOPED_TRACE(content);
        TempDir dir;
        const fs::path file = dir.path / "prefs.json";
        std::ofstream(file) << content;
        LogCapture log;
        auto e = makeEngine(dir.path);
        EXPECT_FALSE(prefs::hasKey("a"));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "prefs.json.bad"));
        EXPECT_EQ(readText(dir.path / "prefs.json.bad"), content);
        EXPECT_FALSE(fs::exists(file));
        prefs::setInt("a", 3);
        prefs::save();
        EXPECT_EQ(nlohmann::json::parse(readText(file))["entries"]["a"]["v"], 3);
    }
}
