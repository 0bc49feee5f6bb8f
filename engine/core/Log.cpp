#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <strings.h>
#include <utility>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::pair<ListenerId, LogListener>> listeners;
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

void log(LogLevel level, std::string_view utf8) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (level >= r.stderrLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(utf8.size()), utf8.data());
    }
    for (auto& [id, fn] : r.listeners) fn(level, utf8, {});
}

ListenerId addLogListener(LogListener listener) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    ListenerId id = r.next++;
    r.listeners.emplace_back(id, std::move(listener));
    return id;
}

void removeLogListener(ListenerId id) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.listeners, [id](const auto& p) { return p.first == id; });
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
