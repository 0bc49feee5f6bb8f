#pragma once
// The Window render back end over SDL2: draws the frame's draw groups through OpenGL (GlScene) when it can (the
// cameras with a target texture first, into that texture), then each frame's canvas draw lists with SDL's renderer
// (sprites from their textures' PNG bytes, a flat colour per sprite where it has no image, raw images of render
// textures from what GL drew into them or their own colour without GL, nine-slices,
// fills, clipping, alpha, text through SDL2_ttf with a glyph cache), and drives input from the window:
// the left mouse button is touch 0, the wheel scrolls, Escape is the back key, closing the window asks to
// quit, resizing changes the screen size. Offscreen (no window at all) draws into memory the same way,
// for screenshots of headless runs.
#include "engine/core/SystemInfo.h"
#include "engine/math/MathData.h"
#include "engine/render/Render.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine::window {

struct WindowConfig {
    bool offscreen = false;   // draw into memory: no video device needed
    // The window's size in pixels; 0: the screen size scaled to fit the desktop, at most half of it.
    int width = 0, height = 0;
    bool vsync = false;
    // Draw the scene's draw groups with OpenGL 3.3 under the UI; without such a context (or false) the UI is
    // drawn alone.
    bool gl = true;
    std::string title = "Hearthold";
};

class Window : public render::Presenter {
public:
    // Throws std::runtime_error when SDL cannot make the window or its renderer.
    explicit Window(WindowConfig config = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Draws the frame unless it is the one the window already shows.
    void present(const render::RecordedFrame& frame) override;
    // "gl <version> <renderer>" with the scene drawn, else "sdl".
    std::string name() const override;
    // The device the window draws with, for the system facts.
    GraphicsDevice graphicsDevice() const;
    // Frames drawn so far (an unchanged frame is not drawn again).
    int framesDrawn() const;
    // The last presented frame as a PNG of the window's size; false, with a warning, when it cannot.
    bool screenshot(const std::filesystem::path& file);
    // The window's size in pixels.
    vec2 pixelSize() const;
    std::uint32_t windowId() const;
    // Window events since the last call: mouse, keys, quit, resize. Called at every input poll.
    void pumpEvents();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Opens a window (or an offscreen target) and makes it the current engine's render back end and input
// driver. The input driver still takes scripted taps and keys (it is a TestInputDriver too).
std::shared_ptr<Window> open(WindowConfig config = {});

// A flat colour for a sprite without an image: the same for the same address on every run.
Color placeholderColor(std::string_view spriteAddress);

} // namespace engine::window
