#include "engine/core/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace engine {
namespace {
std::mutex s_mutex;
std::string s_graphics = "n/a";

// The first number after key in a /proc file of "key: value kB" lines, in MB.
std::string procMB(const char *file, const std::string &key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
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
            if (colon != std::string::npos && colon + 2 <= line.size())
                return line.substr(colon + 2);
        }
    return "n/a";
}
} // namespace

void setGraphicsDeviceName(std::string name) {
    std::lock_guard lock(s_mutex);
    s_graphics = std::move(name);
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
    info.processorType = cpuModel();
    info.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    info.deviceModel = firstLine("/sys/devices/virtual/dmi/id/product_name");
    info.deviceUniqueIdentifier = firstLine("/etc/machine-id");
    std::lock_guard lock(s_mutex);
    info.graphicsDeviceName = s_graphics;
    return info;
}

} // namespace engine
