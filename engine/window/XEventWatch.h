#pragma once
// Whether the X connection under an SDL window may hold an event, asked without reading it: SDL's own pump
// reads the socket four times and does its chores whether or not anything came.
struct SDL_Window;

namespace engine::window {

class XEventWatch {
public:
    // Watches nothing when the window is not on X.
    explicit XEventWatch(SDL_Window* window = nullptr);
    bool watching() const { return fd_ >= 0; }
    // An event already read into Xlib's queue, or bytes waiting on the socket (an error counts too: SDL
    // finds out what it is).
    bool mayHaveEvents() const;

private:
    void* display_ = nullptr;
    int fd_ = -1;
};

} // namespace engine::window
