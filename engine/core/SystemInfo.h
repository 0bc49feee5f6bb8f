#pragma once
// Facts about the device for the debug console: OS, language, memory, processors, device, graphics. What Linux
// does not tell reads "n/a". The graphics device is the render back end's, set by the window when it opens.
#include <array>
#include <cstdint>
#include <string>

namespace engine {

struct GraphicsDevice {
    std::string name = "n/a", type = "n/a", version = "n/a", vendor = "n/a", id = "n/a", vendorId = "n/a",
                memoryMB = "n/a";
};

struct SystemInfo {
    std::string operatingSystem = "n/a";
    std::string systemLanguage = "n/a";
    std::string systemMemoryMB = "n/a";
    std::string processMemoryMB = "n/a";
    std::string processorType = "n/a";
    int processorCount = 0;
    GraphicsDevice graphics;
    std::string deviceModel = "n/a";
    std::string deviceName = "n/a";
    std::string deviceType = "Desktop";
    std::string deviceUniqueIdentifier = "n/a";
    std::string engineVersion = "0.1";
};

SystemInfo systemInfo();
void setGraphicsDevice(GraphicsDevice device);

// The allocator's view of the heap, as the console's memory group shows it.
struct HeapStats {
    std::uint64_t reserved = 0;  // obtained from the system (arena and mapped blocks)
    std::uint64_t allocated = 0; // in use by the program
    std::uint64_t unused = 0;    // reserved, free for reuse
    std::uint64_t arena = 0, arenaUsed = 0; // the main heap alone
};
HeapStats heapStats();

// Free blocks by size class: bySize[p] counts free blocks of 2^p bytes up to 2^(p+1) (larger ones in the last
// class); the return value is their total.
std::uint64_t freeBlockStats(std::array<std::uint64_t, 24> &bySize);

// The system language from the locale environment ("en_US.UTF-8" reads "en_US"); "n/a" when none is set.
std::string languageFromLocale(const char *lcAll, const char *lcMessages, const char *lang);

} // namespace engine
