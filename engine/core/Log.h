#pragma once
// Logging: any thread, UTF-8 text kept exactly as given (rich-text colour tags included).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Assert, Exception };

const char* logLevelName(LogLevel level);

using LogListener = std::function<void(LogLevel, std::string_view msg, std::string_view stack)>;
using ListenerId = std::uint64_t;

void log(LogLevel level, std::string_view utf8);
inline void logInfo(std::string_view utf8) { log(LogLevel::Info, utf8); }
inline void logWarning(std::string_view utf8) { log(LogLevel::Warning, utf8); }
inline void logError(std::string_view utf8) { log(LogLevel::Error, utf8); }

// Listeners run on the thread that logs, outside the log lock: they may log (a line logged from inside a
// listener reaches the listeners once more, no deeper) and may remove themselves. Once removeLogListener
// returns, the listener is not called again.
ListenerId addLogListener(LogListener listener);
void removeLogListener(ListenerId id);

// Lines at or above this level also go to stderr (default Warning; HH_LOG=info shows everything).
void setStderrLevel(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// Keeps every line logged while it lives; tests read it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> texts(LogLevel level) const;
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    int count(LogLevel level) const;
    void clear();

private:
    struct State;
    State* state_;
    ListenerId id_;
};

} // namespace engine
