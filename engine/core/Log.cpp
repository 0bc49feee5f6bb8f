#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <strings.h>
#include <utility>

namespace engine {
namespace {

// One listener. Calls run outside the registry lock, under the entry's own (recursive) lock, so that
// removal can wait for a call in flight on another thread while a listener may still log or remove itself.
struct Entry {
    ListenerId id;
    LogListener fn;
    std::recursive_mutex calling;
    bool removed = false;   // under `calling`
};

// A line logged from inside a listener waits on its thread until the line being delivered has reached
// every listener, then goes out once; lines logged while it goes out reach stderr only. So no lock is
// taken twice, and a listener that logs what it hears stops after one round.
thread_local bool t_delivering = false;
thread_local bool t_deliveringLate = false;
thread_local std::vector<std::pair<LogLevel, std::string>> t_late;

struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<Entry>> listeners;
    ListenerId next = 1;
    LogLevel stderrLevel = LogLevel::Warning;
    Registry() {
        if (const char* env = std::getenv("HH_LOG"); env && strcasecmp(env, "info") == 0) stderrLevel = LogLevel::Info;
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Assert: return "assert";
    case LogLevel::Exception: return "exception";
    }
    return "?";
}

namespace {
void deliver(const std::vector<std::shared_ptr<Entry>>& targets, LogLevel level, std::string_view utf8) {
    for (auto& e : targets) {
        std::lock_guard call(e->calling);
        if (e->removed) continue;
        try {
            e->fn(level, utf8, {});
        } catch (...) {
            std::fprintf(stderr, "[error] a log listener threw\n");
        }
    }
}

} // namespace

void log(LogLevel level, std::string_view utf8) {
    auto& r = registry();
    // Kept for the thread: a line that repeats every frame copies the listeners into room it already has.
    thread_local std::vector<std::shared_ptr<Entry>> targets;
    {
        std::lock_guard lock(r.mutex);
        if (level >= r.stderrLevel) {
            std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(utf8.size()), utf8.data());
        }
        if (t_deliveringLate) return;
        if (t_delivering) {
            t_late.emplace_back(level, std::string(utf8));
            return;
        }
        targets = r.listeners;
    }
    t_delivering = true;
    deliver(targets, level, utf8);
    targets.clear();
    auto late = std::move(t_late);
    t_late.clear();
    t_deliveringLate = true;
    for (auto& [l, text] : late) {
        {
            std::lock_guard lock(r.mutex);
            targets = r.listeners;
        }
        deliver(targets, l, text);
        targets.clear();
    }
    t_deliveringLate = false;
    t_delivering = false;
}

ListenerId addLogListener(LogListener listener) {
    auto& r = registry();
    auto e = std::make_shared<Entry>();
    e->fn = std::move(listener);
    std::lock_guard lock(r.mutex);
    e->id = r.next++;
    r.listeners.push_back(e);
    return e->id;
}

void removeLogListener(ListenerId id) {
    auto& r = registry();
    std::shared_ptr<Entry> gone;
    {
        std::lock_guard lock(r.mutex);
        auto it = std::find_if(r.listeners.begin(), r.listeners.end(), [id](const auto& e) { return e->id == id; });
        if (it == r.listeners.end()) return;
        gone = *it;
        r.listeners.erase(it);
    }
    // Waits for a call in flight on another thread; once this returns the listener is never called again.
    std::lock_guard call(gone->calling);
    gone->removed = true;
}

void setStderrLevel(LogLevel level) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.stderrLevel = level;
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : state_(new State) {
    id_ = addLogListener([s = state_](LogLevel level, std::string_view msg, std::string_view) {
        std::lock_guard lock(s->mutex);
        s->lines.push_back({level, std::string(msg)});
    });
}

LogCapture::~LogCapture() {
    removeLogListener(id_);
    delete state_;
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::string> out;
    for (auto& l : state_->lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::contains(std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    for (auto& l : state_->lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    for (auto& l : state_->lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::count(LogLevel level) const {
    std::lock_guard lock(state_->mutex);
    int n = 0;
    for (auto& l : state_->lines) n += l.level == level;
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

} // namespace engine
