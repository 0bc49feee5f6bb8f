#include "engine/window/XEventWatch.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <poll.h>

namespace engine::window {

XEventWatch::XEventWatch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return;
    display_ = info.info.x11.display;
    fd_ = ConnectionNumber(info.info.x11.display);
}

bool XEventWatch::mayHaveEvents() const {
    if (fd_ < 0) return true;
    // Only this thread talks to the display, so its queue length reads as it is.
    if (QLength(static_cast<Display*>(display_)) > 0) return true;
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, 0) != 0;
}

} // namespace engine::window
