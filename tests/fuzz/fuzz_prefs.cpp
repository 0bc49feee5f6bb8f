// The preferences reader on any prefs.json, and the writer on whatever it accepts. An input is the file's
// bytes, optionally followed by a zero byte and a few values to set. One engine reads the file and sets the
// values, then saves; a second engine on the same folder must read every key back with the same type and
// value, without setting the file aside.
#include "tests/fuzz/FuzzSupport.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
namespace prefs = engine::prefs;

namespace {

constexpr std::string_view kFolderPrefix = "hh-fuzz-prefs-";

// On tmpfs where there is one: every input writes the file, and a disk's flushes would set the pace.
fs::path base() { return fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path(); }

fs::path folder() {
    static const fs::path dir = base() / (std::string(kFolderPrefix) + std::to_string(getpid()));
    return dir;
}

// Folders of runs that stopped on a finding (an abort skips the clean-up at exit).
void removeStaleFolders() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(base(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kFolderPrefix, 0) != 0) continue;
        const long pid = std::strtol(name.c_str() + kFolderPrefix.size(), nullptr, 10);
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), ec);
    }
}

std::unique_ptr<engine::Engine> makeEngine() {
    engine::EngineConfig c;
    c.clock = std::make_shared<engine::FakeClock>();
    c.persistentDataPath = folder();
    return std::make_unique<engine::Engine>(c);
}

// A key's value as the store shows it: a get of the value's own type ignores its default.
struct Seen {
    bool has = false;
    char type = '-';
    int i = 0;
    std::uint32_t fbits = 0;
    std::string s;
    bool operator==(const Seen&) const = default;
};

// Printable ASCII as it is, every other byte as \xNN.
std::string shown(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        char buf[8];
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') out += static_cast<char>(c);
        else std::snprintf(buf, sizeof buf, "\\x%02X", c), out += buf;
    }
    return out + "\"";
}

Seen look(const std::string& key) {
    Seen v;
    v.has = prefs::hasKey(key);
    if (prefs::getInt(key, 0) == prefs::getInt(key, 1)) {
        v.type = 'i';
        v.i = prefs::getInt(key);
    } else if (std::bit_cast<std::uint32_t>(prefs::getFloat(key, 0.f)) == std::bit_cast<std::uint32_t>(prefs::getFloat(key, 1.f))) {
        v.type = 'f';
        v.fbits = std::bit_cast<std::uint32_t>(prefs::getFloat(key));
    } else if (prefs::getString(key, "a") == prefs::getString(key, "b")) {
        v.type = 's';
        v.s = prefs::getString(key);
    }
    return v;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setStderrLevel(engine::LogLevel::Exception);
    removeStaleFolders();
    (void)folder();   // made before the clean-up is registered, so it is destroyed after the clean-up ran
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(folder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* zero = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const std::size_t fileSize = zero ? static_cast<std::size_t>(zero - data) : size;

    fs::remove_all(folder());
    fs::create_directories(folder());
    {
        std::ofstream out(folder() / "prefs.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(fileSize));
    }

    // The keys to look at: whatever the file names, read leniently here, plus every key set below.
    std::set<std::string> keys;
    auto doc = nlohmann::json::parse(data, data + fileSize, nullptr, false);
    if (doc.is_object() && doc.contains("entries") && doc["entries"].is_object())
        for (auto& [k, v] : doc["entries"].items()) keys.insert(k);

    std::map<std::string, Seen> first;
    std::string sets;   // what was set, shown when the property breaks
    {
        auto e = makeEngine();
        for (const auto& k : keys) (void)look(k);   // the file is read on the first get
        if (zero) {
            FuzzedDataProvider in(zero + 1, size - fileSize - 1);
            for (int n = 0; n < 4 && in.remaining_bytes() > 0; ++n) {
                std::string key = in.ConsumeRandomLengthString(24);
                sets += "  " + shown(key) + ": ";
                switch (in.ConsumeIntegralInRange(0, 3)) {
                case 0: {
                    int v = in.ConsumeIntegral<int>();
                    sets += "int " + std::to_string(v);
                    prefs::setInt(key, v);
                    break;
                }
                case 1: {
                    float v = std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
                    sets += "float " + std::to_string(v);
                    prefs::setFloat(key, v);
                    break;
                }
                case 2: {
                    std::string v = in.ConsumeRandomLengthString(64);
                    sets += "text " + shown(v);
                    prefs::setString(key, v);
                    break;
                }
                default: sets += "deleted"; prefs::deleteKey(key); break;
                }
                sets += "\n";
                keys.insert(key);
            }
        }
        // A change that leaves every value as it is, so the store writes the file whatever was set.
        prefs::setInt("\x01probe", 1);
        prefs::deleteKey("\x01probe");
        prefs::save();
        for (const auto& k : keys) first[k] = look(k);
    }

    fs::remove(folder() / "prefs.json.bad");   // the input's own, when it was unreadable
    auto e = makeEngine();
    for (const auto& k : keys) {
        if (look(k) != first[k]) {
            std::fprintf(stderr, "key %s does not read back as written; set:\n%s", shown(k).c_str(), sets.c_str());
            hh::fuzz::fail("a written preference reads back otherwise");
        }
    }
    hh::fuzz::check(!fs::exists(folder() / "prefs.json.bad"), "the store set aside a file it wrote itself");
    return 0;
}
