/*
 * Gathers device facts from uname, /proc, /sys and the locale variables, and heap figures from
 * glibc's malloc statistics. systemInfo() reads everything afresh on each call, except the
 * graphics device, which is the last one given to setGraphicsDevice(). A text that cannot be read
 * stays "n/a".
 */
#include "engine/core/SystemInfo.h"

#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace engine {
namespace {
// Guards s_graphics, so systemInfo() cannot copy the strings while another thread replaces them.
std::mutex s_mutex;
GraphicsDevice s_graphics;

// The first number after key in a /proc file of "key: value kB" lines, in MB.
std::string procMB(const char *file, const std::string &key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Searching back from position 0 matches only at the line's start. "MemTotal: 16384000 kB"
        // then reads 16384000 and gives "16000".
        if (line.rfind(key, 0) != 0)
            continue;
        std::istringstream fields(line.substr(key.size()));
        long long kb = 0;
        if (fields >> kb)
            return std::to_string(kb / 1024);
    }
    return "n/a";
}

std::string firstLine(const char *file) {
    std::ifstream in(file);
    std::string line;
    if (std::getline(in, line) && !line.empty())
        return line;
    return "n/a";
}

std::string cpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("model name", 0) == 0) {
            auto colon = line.find(':');
            // Skips the colon and the space after it. The bound keeps substr from throwing when
            // the line ends at the colon.
            if (colon != std::string::npos && colon + 2 <= line.size())
                return line.substr(colon + 2);
        }
    return "n/a";
}
} // namespace

void setGraphicsDevice(GraphicsDevice device) {
    std::lock_guard lock(s_mutex);
    s_graphics = std::move(device);
}

std::string languageFromLocale(const char *lcAll, const char *lcMessages, const char *lang) {
    // The first variable that names a language wins, so the argument order is the precedence.
    for (const char *v : {lcAll, lcMessages, lang}) {
        if (!v || !*v)
            continue;
        std::string s(v);
        // Cuts the encoding and modifier: "de_DE@euro" gives "de_DE", and "C.UTF-8" becomes "C",
        // which is passed over.
        s = s.substr(0, s.find_first_of(".@"));
        if (s == "C" || s == "POSIX")
            continue; // no language chosen
        return s;
    }
    return "n/a";
}

HeapStats heapStats() {
    const struct mallinfo2 m = mallinfo2();
    HeapStats h;
    // Mapped blocks lie outside the arena and are wholly in use, so they count in both sums.
    h.reserved = m.arena + m.hblkhd;
    h.allocated = m.uordblks + m.hblkhd;
    h.unused = m.fordblks;
    h.arena = m.arena;
    h.arenaUsed = m.uordblks;
    return h;
}

std::uint64_t freeBlockStats(std::array<std::uint64_t, 24> &bySize) {
    bySize.fill(0);
    char *text = nullptr;
    std::size_t length = 0;
    FILE *out = open_memstream(&text, &length);
    if (!out)
        return 0;
    malloc_info(0, out);
    // The stream's text and length are settled only once it is closed; the buffer is then ours to
    // free.
    std::fclose(out);
    std::uint64_t total = 0;
    // Each free-list line reads <size from="A" to="B" total="T" count="C"/> (or <unsorted .../>).
    for (const char *at = text; at && (at = std::strstr(at, " from=\"")) != nullptr; ++at) {
        const unsigned long long from = std::strtoull(at + 7, nullptr, 10);
        const char *count = std::strstr(at, " count=\"");
        // A count found beyond this element's ">" belongs to a later element and must not be used.
        const char *close = std::strchr(at, '>');
        if (!count || (close && count > close))
            continue;
        const unsigned long long n = std::strtoull(count + 8, nullptr, 10);
        int p = 0;
        // Finds the power of two at or below the size: 100 gives p = 6, as 64 <= 100 < 128. Class
        // 23 takes everything from 8 MiB up.
        while (p < 23 && (1ULL << (p + 1)) <= from)
            ++p;
        bySize[static_cast<std::size_t>(p)] += n;
        total += n;
    }
    std::free(text);
    return total;
}

SystemInfo systemInfo() {
    SystemInfo info;
    utsname u{};
    if (uname(&u) == 0) {
        info.operatingSystem = std::string(u.sysname) + " " + u.release + " " + u.machine;
        info.deviceName = u.nodename;
    }
    info.systemMemoryMB = procMB("/proc/meminfo", "MemTotal:");
    info.processMemoryMB = procMB("/proc/self/status", "VmRSS:");
    info.systemLanguage = languageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    info.processorType = cpuModel();
    info.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    info.deviceModel = firstLine("/sys/devices/virtual/dmi/id/product_name");
    info.deviceUniqueIdentifier = firstLine("/etc/machine-id");
    // Locked only for the copy, after the slower file reads are done.
    std::lock_guard lock(s_mutex);
    info.graphics = s_graphics;
    return info;
}

} // namespace engine
