#pragma once
// The device screen: its pixel size and density. Headless runs keep a portrait phone by default;
// tests and the window driver set it.
#include <string>

namespace engine {

struct Screen {
    int width = 1080;
    int height = 1920;
    float dpi = 440;
    bool fullScreen = true;
    int refreshRate = 60;

    void setResolution(int w, int h, bool full) {
        width = w;
        height = h;
        fullScreen = full;
    }
    std::string resolutionText() const {
        return std::to_string(width) + " x " + std::to_string(height) + " @ " + std::to_string(refreshRate) + "Hz";
    }
};

// The screen of the current engine.
Screen& screen();

} // namespace engine
