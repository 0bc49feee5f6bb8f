#include "engine/prefs/Prefs.h"

#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <map>
#include <variant>

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

class Store {
public:
    Store() {
        Engine& e = Engine::current();
        if (!e.config().persistentDataPath.empty()) file_ = e.config().persistentDataPath / "prefs.json";
        frameHook_ = e.addSystem(FramePoint::TasksPostLateUpdate, "prefs", [this] { save(); });
        pauseHook_ = e.addPauseListener([this](bool paused) {
            if (paused) save();
        });
        quitHook_ = e.addQuitListener([this] { save(); });
    }
    ~Store() {
        // The engine going away without a quit (a test, an embedding app) still keeps what was set.
        try {
            save();
        } catch (...) {
        }
    }

    void setFileSystem(std::shared_ptr<FileSystem> f) { fs_ = std::move(f); }
    const fs::path& file() const { return file_; }

    std::map<std::string, Value, std::less<>>& entries() {
        load();
        return entries_;
    }
    void changed() { dirty_ = true; }

    void save() {
        if (!dirty_ || file_.empty()) return;
        try {
            fs_->createDirectories(file_.parent_path());
            std::string text = serialize().dump();
            fs_->writeAtomic(file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                             "prefs.json.tmp");
            dirty_ = false;
            failureLogged_ = false;
        } catch (const std::exception& ex) {
            // Stays dirty so a later frame tries again; one line per run of failures, not one per frame.
            if (!failureLogged_) log(LogLevel::Error, std::string("preferences not saved: ") + ex.what());
            failureLogged_ = true;
        }
    }

private:
    nlohmann::json serialize() const {
        nlohmann::json entries = nlohmann::json::object();
        for (auto& [key, v] : entries_) {
            if (auto* i = std::get_if<int>(&v)) entries[key] = {{"t", "i"}, {"v", *i}};
            else if (auto* f = std::get_if<float>(&v)) entries[key] = {{"t", "f"}, {"v", *f}};
            else entries[key] = {{"t", "s"}, {"v", std::get<std::string>(v)}};
        }
        return {{"version", 1}, {"entries", std::move(entries)}};
    }

    void load() {
        if (loaded_) return;
        loaded_ = true;
        if (file_.empty()) return;
        std::vector<std::uint8_t> bytes;
        try {
            bytes = fs_->readAll(file_);
        } catch (const FileSystemError& ex) {
            if (ex.error() == FileError::NotFound) return;
            setAside(ex.what());
            return;
        }
        try {
            auto doc = nlohmann::json::parse(bytes.begin(), bytes.end());
            if (!doc.is_object() || doc.value("version", 0) != 1 || !doc.contains("entries") ||
                !doc["entries"].is_object())
                throw std::runtime_error("not a preferences file");
            std::map<std::string, Value, std::less<>> read;
            for (auto& [key, e] : doc["entries"].items()) {
                const std::string t = e.at("t").get<std::string>();
                const auto& v = e.at("v");
                if (t == "i") read[key] = v.get<int>();
                else if (t == "f") read[key] = v.get<float>();
                else if (t == "s") read[key] = v.get<std::string>();
                else throw std::runtime_error("unknown value type '" + t + "' of key '" + key + "'");
            }
            entries_ = std::move(read);
        } catch (const std::exception& ex) {
            setAside(ex.what());
        }
    }

    // A file we cannot read is kept for inspection and the store starts empty, rather than being
    // overwritten by the next save.
    void setAside(const std::string& why) {
        fs::path bad = file_;
        bad += ".bad";
        log(LogLevel::Warning, "preferences file unreadable (" + why + "); moved to " + bad.string());
        try {
            fs_->replace(file_, bad);
        } catch (const std::exception& ex) {
            log(LogLevel::Warning, std::string("could not set the preferences file aside: ") + ex.what());
        }
    }

    std::shared_ptr<FileSystem> fs_ = posixFileSystem();
    fs::path file_;
    std::map<std::string, Value, std::less<>> entries_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool failureLogged_ = false;
    StepHandle frameHook_, pauseHook_, quitHook_;
};

Store& store() { return Engine::current().service<Store>(); }

template <class T> T get(std::string_view key, T def) {
    auto& m = store().entries();
    auto it = m.find(key);
    if (it == m.end()) return def;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

void set(std::string_view key, Value v) {
    auto& s = store();
    auto& m = s.entries();
    auto it = m.find(key);
    if (it != m.end() && it->second == v) return;
    m.insert_or_assign(std::string(key), std::move(v));
    s.changed();
}

} // namespace

int getInt(std::string_view key, int def) { return get<int>(key, def); }
float getFloat(std::string_view key, float def) { return get<float>(key, def); }
std::string getString(std::string_view key, std::string def) { return get<std::string>(key, std::move(def)); }
bool hasKey(std::string_view key) {
    auto& m = store().entries();
    return m.find(key) != m.end();
}

void setInt(std::string_view key, int value) { set(key, value); }
void setFloat(std::string_view key, float value) { set(key, value); }
void setString(std::string_view key, std::string value) { set(key, std::move(value)); }

void deleteKey(std::string_view key) {
    auto& s = store();
    auto& m = s.entries();
    auto it = m.find(key);
    if (it == m.end()) return;
    m.erase(it);
    s.changed();
}

void deleteAll() {
    auto& s = store();
    auto& m = s.entries();
    if (m.empty()) return;
    m.clear();
    s.changed();
}

void save() { store().save(); }
std::filesystem::path filePath() { return store().file(); }
void setFileSystem(std::shared_ptr<FileSystem> fs) { store().setFileSystem(std::move(fs)); }

} // namespace engine::prefs
