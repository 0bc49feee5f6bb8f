#include "engine/prefs/Prefs.h"

#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <variant>

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;
using Json = nlohmann::json;

// Length of the valid UTF-8 sequence at s[i], or 0 (overlong forms, surrogates and values past U+10FFFF are
// invalid, as the JSON writer and reader see them).
std::size_t utf8SequenceAt(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF;   // range of the second byte
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else return 0;
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = utf8SequenceAt(s, i);
        if (!n) return false;
        i += n;
    }
    return true;
}

// Each byte that starts no valid sequence becomes U+FFFD.
std::string mendUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (std::size_t n = utf8SequenceAt(s, i)) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

// Keys are mended the same way on every call, so a get finds what a set with the same bytes stored.
template <class F> decltype(auto) withKey(std::string_view key, F&& f) {
    if (validUtf8(key)) return f(key);
    const std::string mended = mendUtf8(key);
    return f(std::string_view(mended));
}

// One entry of the file, or why it does not fit its type.
std::optional<Value> readEntry(const Json& e, std::string& why) {
    if (!e.is_object()) {
        why = "not an entry";
        return std::nullopt;
    }
    auto t = e.find("t"), v = e.find("v");
    if (t == e.end() || !t->is_string() || v == e.end()) {
        why = "no type or no value";
        return std::nullopt;
    }
    const auto& type = t->get_ref<const std::string&>();
    if (type == "i") {
        constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        if (v->is_number_unsigned() && v->get<std::uint64_t>() <= static_cast<std::uint64_t>(hi))
            return static_cast<int>(v->get<std::uint64_t>());
        if (v->is_number_integer() && !v->is_number_unsigned() && v->get<std::int64_t>() >= lo &&
            v->get<std::int64_t>() <= hi)
            return static_cast<int>(v->get<std::int64_t>());
        why = "not an int";
    } else if (type == "f") {
        if (v->is_number()) {
            const double d = v->get<double>();
            if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
        }
        why = "not a finite float";
    } else if (type == "s") {
        if (v->is_string()) return v->get<std::string>();
        why = "not a text";
    } else {
        why = "unknown value type";
    }
    return std::nullopt;
}

class Store {
public:
    Store() {
        Engine& e = Engine::current();
        if (!e.config().persistentDataPath.empty()) file_ = e.config().persistentDataPath / "prefs.json";
        frameHook_ = e.addSystem(FramePoint::TasksPostLateUpdate, "prefs", [this] { saveFromFrame(); });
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
            std::string text = serialize().dump(-1, ' ', false, Json::error_handler_t::replace);
            // Never write what the next start would refuse to read.
            if (text.size() > kMaxFileBytes)
                throw std::runtime_error(std::to_string(text.size()) + " bytes, more than a preferences file holds");
            fs_->createDirectories(file_.parent_path());
            fs_->writeAtomic(file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                             "prefs.json.tmp");
            dirty_ = false;
            failureLogged_ = false;
            retryDelayNs_ = 0;
        } catch (const std::exception& ex) {
            // Stays dirty so a later frame tries again, after a pause that grows while the failures last
            // (a full disk would otherwise cost a synced write every frame); one line per run of failures.
            if (!failureLogged_) log(LogLevel::Error, std::string("preferences not saved: ") + ex.what());
            failureLogged_ = true;
            retryDelayNs_ = std::clamp<std::int64_t>(retryDelayNs_ * 2, kFirstRetryNs, kLongestRetryNs);
            retryAtNs_ = now() + retryDelayNs_;
        }
    }

private:
    static constexpr std::int64_t kFirstRetryNs = 1'000'000'000, kLongestRetryNs = 60'000'000'000;

    static std::int64_t now() { return Engine::current().clock().monotonicNs(); }

    void saveFromFrame() {
        if (!dirty_ || (retryDelayNs_ && now() < retryAtNs_)) return;
        save();
    }

    Json serialize() const {
        Json entries = Json::object();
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
            bytes = fs_->readAtMost(file_, kMaxFileBytes);
        } catch (const FileSystemError& ex) {
            if (ex.error() == FileError::NotFound) return;
            setAside(ex.what());
            return;
        }
        // Text that came from outside may hold bytes that are no UTF-8; the JSON reader would refuse the whole
        // file for one of them. Mending first cannot change the structure, which is ASCII.
        std::string text(bytes.begin(), bytes.end());
        bool mended = !validUtf8(text);
        if (mended) text = mendUtf8(text);
        // The store's own files are three levels deep; deeper values are dropped as they are read, so a
        // crafted file cannot build a deep tree.
        auto shallow = [](int depth, Json::parse_event_t event, Json&) {
            using E = Json::parse_event_t;
            return depth < 3 || (event != E::object_start && event != E::array_start);
        };
        Json doc = Json::parse(text, shallow, false);
        const char* notPrefs = nullptr;
        if (doc.is_discarded()) notPrefs = "not JSON";
        else if (!doc.is_object()) notPrefs = "not a preferences file";
        else if (auto v = doc.find("version"); v == doc.end() || !v->is_number_integer() || *v != 1)
            notPrefs = "not a preferences file of version 1";
        else if (auto en = doc.find("entries"); en == doc.end() || !en->is_object())
            notPrefs = "no entries";
        if (notPrefs) {
            setAside(notPrefs);
            return;
        }
        int dropped = 0;
        for (auto& [key, e] : doc["entries"].items()) {
            std::string why;
            if (auto v = readEntry(e, why)) {
                entries_.insert_or_assign(key, std::move(*v));
            } else {
                log(LogLevel::Warning, "preferences: entry '" + key + "' dropped (" + why + ")");
                ++dropped;
            }
        }
        if (dropped || mended) {
            // The rest is kept; the file as it was is copied for support and rewritten clean this frame.
            keepCopy(bytes);
            dirty_ = true;
        }
    }

    // Support copies: prefs.json.bad, then prefs.json.bad.1, … each numbered above the newest, so no copy
    // replaces another; the newest few are kept (a file damaged at every start must not fill the device).
    static constexpr std::size_t kKeptCopies = 5;
    std::vector<std::pair<long long, fs::path>> asideCopies() {
        const std::string base = file_.filename().string() + ".bad";
        std::vector<std::pair<long long, fs::path>> out;
        for (const auto& p : fs_->list(file_.parent_path(), base + "*")) {
            std::string n = p.filename().string();
            if (n == base) {
                out.emplace_back(0, p);
                continue;
            }
            std::string digits = n.substr(base.size());
            if (digits.size() < 2 || digits.size() > 19 || digits[0] != '.' ||
                !std::all_of(digits.begin() + 1, digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                continue;
            out.emplace_back(std::stoll(digits.substr(1)), p);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path freeAsideName() {
        auto copies = asideCopies();
        fs::path bad = file_;
        bad += ".bad";
        if (!copies.empty()) bad += "." + std::to_string(copies.back().first + 1);
        return bad;
    }
    void pruneAsideCopies() {
        try {
            auto copies = asideCopies();
            for (std::size_t i = 0; i + kKeptCopies < copies.size(); ++i) fs_->remove(copies[i].second);
        } catch (const std::exception& ex) {
            log(LogLevel::Warning, std::string("could not remove older preferences copies: ") + ex.what());
        }
    }

    // A file we cannot read is kept for inspection and the store starts empty, rather than being
    // overwritten by the next save.
    void setAside(const std::string& why) {
        try {
            fs::path bad = freeAsideName();
            log(LogLevel::Warning, "preferences file unreadable (" + why + "); moved to " + bad.string());
            fs_->replace(file_, bad);
            pruneAsideCopies();
        } catch (const std::exception& ex) {
            log(LogLevel::Warning, std::string("could not set the preferences file aside: ") + ex.what());
        }
    }

    void keepCopy(const std::vector<std::uint8_t>& bytes) {
        try {
            fs::path bad = freeAsideName();
            log(LogLevel::Warning, "preferences file partly unreadable; a copy is kept as " + bad.string());
            fs_->writeAll(bad, bytes);
            pruneAsideCopies();
        } catch (const std::exception& ex) {
            log(LogLevel::Warning, std::string("could not keep a copy of the preferences file: ") + ex.what());
        }
    }

    std::shared_ptr<FileSystem> fs_ = posixFileSystem();
    fs::path file_;
    std::map<std::string, Value, std::less<>> entries_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool failureLogged_ = false;
    std::int64_t retryDelayNs_ = 0, retryAtNs_ = 0;
    StepHandle frameHook_, pauseHook_, quitHook_;
};

Store& store() { return Engine::current().service<Store>(); }

template <class T> T get(std::string_view key, T def) {
    auto& m = store().entries();
    return withKey(key, [&](std::string_view k) -> T {
        auto it = m.find(k);
        if (it == m.end()) return def;
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return def;
    });
}

void set(std::string_view key, Value v) {
    auto& s = store();
    auto& m = s.entries();
    withKey(key, [&](std::string_view k) {
        auto it = m.find(k);
        if (it != m.end() && it->second == v) return;
        m.insert_or_assign(std::string(k), std::move(v));
        s.changed();
    });
}

} // namespace

int getInt(std::string_view key, int def) { return get<int>(key, def); }
float getFloat(std::string_view key, float def) { return get<float>(key, def); }
std::string getString(std::string_view key, std::string def) { return get<std::string>(key, std::move(def)); }
bool hasKey(std::string_view key) {
    auto& m = store().entries();
    return withKey(key, [&](std::string_view k) { return m.find(k) != m.end(); });
}

void setInt(std::string_view key, int value) { set(key, value); }

void setFloat(std::string_view key, float value) {
    // The file could not hold it: written as null, it would be lost at the next start.
    if (!std::isfinite(value)) {
        log(LogLevel::Warning, "preferences: float for '" + mendUtf8(key) + "' is not finite; not stored");
        return;
    }
    set(key, value);
}

void setString(std::string_view key, std::string value) {
    if (!validUtf8(value)) value = mendUtf8(value);
    set(key, std::move(value));
}

void deleteKey(std::string_view key) {
    auto& s = store();
    auto& m = s.entries();
    withKey(key, [&](std::string_view k) {
        auto it = m.find(k);
        if (it == m.end()) return;
        m.erase(it);
        s.changed();
    });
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
