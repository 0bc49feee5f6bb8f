#pragma once
// Facts about the device for the debug console: OS, memory, processors, device. What Linux does not tell
// reads "n/a". The graphics device is the render back end's, set by the window when it opens.
#include <string>

namespace engine {

struct SystemInfo {
    std::string operatingSystem = "n/a";
    std::string systemMemoryMB = "n/a";
    std::string processMemoryMB = "n/a";
    std::string processorType = "n/a";
    int processorCount = 0;
    std::string graphicsDeviceName = "n/a";
    std::string deviceModel = "n/a";
    std::string deviceName = "n/a";
    std::string deviceUniqueIdentifier = "n/a";
    std::string engineVersion = "0.1";
};

SystemInfo systemInfo();
// The render back end's name ("sdl", "gl ..."), kept for systemInfo().
void setGraphicsDeviceName(std::string name);

} // namespace engine
