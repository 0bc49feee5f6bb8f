#pragma once
// The debug console's GUI drawn over the game's canvases (debug builds only): the last pass of the debug
// widgets, triangles through SDL's renderer with the font atlas as one texture. The default build draws nothing.
struct SDL_Renderer;
struct SDL_Texture;

namespace engine::window {

class DebugOverlay {
public:
    ~DebugOverlay();
    // Loads the CJK font the console's texts need, before its first pass.
    static void prepare();
    // True while the last pass drew something: the window then draws every frame.
    bool active() const;
    void draw(SDL_Renderer* renderer);
    // Frees the font texture; before the renderer goes.
    void release();

private:
    SDL_Texture* font_ = nullptr;
};

} // namespace engine::window
