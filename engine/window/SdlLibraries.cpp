// SDL2, SDL2_image and SDL2_ttf are opened when the window or the audio first calls them, not linked: a
// headless run (every test, every scripted run) would otherwise map them and the few dozen libraries they pull
// in (X11, Wayland, PulseAudio, ...) before its first frame. Each entry point below has SDL's own signature,
// as its headers declare it, and forwards to the library's function, looked up once (the window's tests
// reach SDL through these too).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <dlfcn.h>

#include <mutex>
#include <stdexcept>
#include <string>

namespace {

// Defines functions under SDL's own C names, so the window and audio code call SDL as usual while
// the real code is found at run time. Each wrapper hands its library and its name to one lookup
// function, which opens the library if needed and returns the symbol's address; the wrapper keeps
// that address and passes its arguments on. The table of open handles is the state the wrappers
// share, and a mutex guards it. No setup call is needed, but a missing library or symbol surfaces
// as an exception from whichever wrapper is called first.
enum SdlLib { SdlCore, SdlImage, SdlTtf, LibCount };
// Indexed by SdlLib, so the names must stand in the enumerators' order. A new library needs an
// enumerator before LibCount and its name here: an entry left out would be null, and dlopen takes
// null to mean the program itself instead of failing.
constexpr const char* kFiles[LibCount] = {"libSDL2-2.0.so.0", "libSDL2_image-2.0.so.0", "libSDL2_ttf-2.0.so.0"};

// Returns the address of `name` in `lib`, never null: both failures throw. For TTF_Init, `lib` is
// 2; handles[2] starts null, so the ttf library is opened and the handle stored before the symbol
// is looked up. A later first call of TTF_Quit finds handles[2] set and goes straight to dlsym.
void* sdlEntry(SdlLib lib, const char* name) {
    static std::mutex mutex;
    // Handles are kept until the process ends and never closed. The wrappers hold raw function
    // addresses into these libraries, which would dangle if a library were unmapped.
    static void* handles[LibCount] = {};
    // The static inside a wrapper only serialises callers of that same wrapper. Two different
    // wrappers, say one on an audio thread and one on the window's, can arrive here together, so
    // the check and the store of a handle need this lock.
    std::lock_guard lock(mutex);
    if (!handles[lib]) {
        // RTLD_NOW binds the library's undefined symbols at once, so an unusable installation
        // fails here with a message rather than in the middle of a later call. RTLD_LOCAL keeps
        // its symbols out of the global scope; dlsym still finds them through the handle.
        // SDL2_image and SDL2_ttf depend on SDL2 themselves, and the loader maps a library once,
        // so they share one SDL state with SdlCore.
        handles[lib] = dlopen(kFiles[lib], RTLD_NOW | RTLD_LOCAL);
        // The slot stays null after a failure, so the next call tries to open the library again.
        if (!handles[lib]) {
            // dlerror clears its message when read and may return null, so it is read once into a
            // variable and tested before it joins the string.
            const char* why = dlerror();
            throw std::runtime_error(std::string("window: ") + kFiles[lib] + " could not be opened: " +
                                     (why ? why : "unknown error"));
        }
    }
    void* f = dlsym(handles[lib], name);
    // A library older than the headers can lack a function. Only the call that needs it throws;
    // wrappers whose symbols exist keep working.
    if (!f) throw std::runtime_error(std::string("window: ") + kFiles[lib] + " has no " + name);
    return f;
}

} // namespace

// `params` is pasted twice, as the wrapper's parameter list and in the pointer type F, while
// `args` repeats just the names in the same order; the parentheses keep their commas inside one
// macro argument. A function without parameters passes (void) and (). `return f args` also
// compiles for void functions. If sdlEntry throws, the static stays uninitialised and the next
// call looks the symbol up again. Variadic functions cannot be forwarded this way.
#define HH_SDL(lib, ret, name, params, args)                                                                    \
    extern "C" ret name params {                                                                               \
        using F = ret(*) params;                                                                               \
        static const F f = reinterpret_cast<F>(sdlEntry(lib, #name));                                             \
        return f args;                                                                                         \
    }

// This entry becomes `int SDL_InitSubSystem(Uint32 flags)`, which looks up "SDL_InitSubSystem"
// through handles[0] and returns f(flags). An SDL function called elsewhere needs its own entry
// here, or the link fails. TTF_GetError and IMG_GetError need none, since the headers define them
// as macros for SDL_GetError.
HH_SDL(SdlCore, int, SDL_InitSubSystem, (Uint32 flags), (flags))
HH_SDL(SdlCore, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
HH_SDL(SdlCore, Uint32, SDL_WasInit, (Uint32 flags), (flags))
HH_SDL(SdlCore, const char*, SDL_GetError, (void), ())
HH_SDL(SdlCore, SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
HH_SDL(SdlCore, int, SDL_PollEvent, (SDL_Event * event), (event))
HH_SDL(SdlCore, SDL_bool, SDL_HasEvents, (Uint32 minType, Uint32 maxType), (minType, maxType))
HH_SDL(SdlCore, SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
       (title, x, y, w, h, flags))
HH_SDL(SdlCore, void, SDL_DestroyWindow, (SDL_Window * window), (window))
HH_SDL(SdlCore, Uint32, SDL_GetWindowID, (SDL_Window * window), (window))
HH_SDL(SdlCore, SDL_Window*, SDL_GetWindowFromID, (Uint32 id), (id))
HH_SDL(SdlCore, void, SDL_SetWindowTitle, (SDL_Window * window, const char* title), (window, title))
HH_SDL(SdlCore, void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
// SDL_syswm.h brings in Xlib's headers; the C name is all the link needs.
HH_SDL(SdlCore, SDL_bool, SDL_GetWindowWMInfo, (SDL_Window * window, struct SDL_SysWMinfo* info), (window, info))
HH_SDL(SdlCore, int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))
HH_SDL(SdlCore, SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags),
       (window, index, flags))
HH_SDL(SdlCore, int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo* info), (renderer, info))
HH_SDL(SdlCore, SDL_Renderer*, SDL_CreateSoftwareRenderer, (SDL_Surface * surface), (surface))
HH_SDL(SdlCore, void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
HH_SDL(SdlCore, int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h), (renderer, w, h))
HH_SDL(SdlCore, int, SDL_RenderSetLogicalSize, (SDL_Renderer * renderer, int w, int h), (renderer, w, h))
HH_SDL(SdlCore, void, SDL_RenderGetScale, (SDL_Renderer * renderer, float* scaleX, float* scaleY), (renderer, scaleX, scaleY))
HH_SDL(SdlCore, int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))
HH_SDL(SdlCore, void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
HH_SDL(SdlCore, int, SDL_RenderSetClipRect, (SDL_Renderer * renderer, const SDL_Rect* rect), (renderer, rect))
HH_SDL(SdlCore, int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * renderer, SDL_BlendMode blendMode),
       (renderer, blendMode))
HH_SDL(SdlCore, int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
       (renderer, r, g, b, a))
HH_SDL(SdlCore, int, SDL_RenderFillRectF, (SDL_Renderer * renderer, const SDL_FRect* rect), (renderer, rect))
HH_SDL(SdlCore, int, SDL_RenderCopyF,
       (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_FRect* dstrect),
       (renderer, texture, srcrect, dstrect))
HH_SDL(SdlCore, int, SDL_RenderCopyExF,
       (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_FRect* dstrect,
        const double angle, const SDL_FPoint* center, const SDL_RendererFlip flip),
       (renderer, texture, srcrect, dstrect, angle, center, flip))
HH_SDL(SdlCore, int, SDL_RenderCopy,
       (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect),
       (renderer, texture, srcrect, dstrect))
HH_SDL(SdlCore, int, SDL_RenderGeometry,
       (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int num_vertices,
        const int* indices, int num_indices),
       (renderer, texture, vertices, num_vertices, indices, num_indices))
HH_SDL(SdlCore, int, SDL_RenderReadPixels,
       (SDL_Renderer * renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch),
       (renderer, rect, format, pixels, pitch))
HH_SDL(SdlCore, SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
       (renderer, format, access, w, h))
HH_SDL(SdlCore, SDL_Texture*, SDL_CreateTextureFromSurface, (SDL_Renderer * renderer, SDL_Surface* surface),
       (renderer, surface))
HH_SDL(SdlCore, void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
HH_SDL(SdlCore, int, SDL_QueryTexture, (SDL_Texture * texture, Uint32* format, int* access, int* w, int* h),
       (texture, format, access, w, h))
HH_SDL(SdlCore, int, SDL_UpdateTexture, (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),
       (texture, rect, pixels, pitch))
HH_SDL(SdlCore, int, SDL_LockTexture, (SDL_Texture * texture, const SDL_Rect* rect, void** pixels, int* pitch),
       (texture, rect, pixels, pitch))
HH_SDL(SdlCore, void, SDL_UnlockTexture, (SDL_Texture * texture), (texture))
HH_SDL(SdlCore, int, SDL_SetTextureAlphaMod, (SDL_Texture * texture, Uint8 alpha), (texture, alpha))
HH_SDL(SdlCore, int, SDL_SetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode blendMode), (texture, blendMode))
HH_SDL(SdlCore, int, SDL_SetTextureColorMod, (SDL_Texture * texture, Uint8 r, Uint8 g, Uint8 b), (texture, r, g, b))
HH_SDL(SdlCore, SDL_Surface*, SDL_CreateRGBSurfaceWithFormat,
       (Uint32 flags, int width, int height, int depth, Uint32 format), (flags, width, height, depth, format))
HH_SDL(SdlCore, SDL_Surface*, SDL_ConvertSurfaceFormat, (SDL_Surface * src, Uint32 pixel_format, Uint32 flags),
       (src, pixel_format, flags))
HH_SDL(SdlCore, void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
HH_SDL(SdlCore, Uint32, SDL_MapRGBA, (const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
       (format, r, g, b, a))
HH_SDL(SdlCore, int, SDL_FillRect, (SDL_Surface * dst, const SDL_Rect* rect, Uint32 color), (dst, rect, color))
HH_SDL(SdlCore, int, SDL_PushEvent, (SDL_Event * event), (event))
HH_SDL(SdlCore, SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size))
HH_SDL(SdlCore, SDL_AudioDeviceID, SDL_OpenAudioDevice,
       (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
        int allowed_changes),
       (device, iscapture, desired, obtained, allowed_changes))
HH_SDL(SdlCore, void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
HH_SDL(SdlCore, void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
HH_SDL(SdlCore, void, SDL_LockAudioDevice, (SDL_AudioDeviceID dev), (dev))
HH_SDL(SdlCore, void, SDL_UnlockAudioDevice, (SDL_AudioDeviceID dev), (dev))
HH_SDL(SdlCore, SDL_AudioSpec*, SDL_LoadWAV_RW,
       (SDL_RWops * src, int freesrc, SDL_AudioSpec* format, Uint8** audio_buf, Uint32* audio_len),
       (src, freesrc, format, audio_buf, audio_len))
HH_SDL(SdlCore, void, SDL_FreeWAV, (Uint8 * audio_buf), (audio_buf))
HH_SDL(SdlCore, int, SDL_BuildAudioCVT,
       (SDL_AudioCVT * cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate, SDL_AudioFormat dst_format,
        Uint8 dst_channels, int dst_rate),
       (cvt, src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate))
HH_SDL(SdlCore, int, SDL_ConvertAudio, (SDL_AudioCVT * cvt), (cvt))

HH_SDL(SdlImage, int, IMG_Init, (int flags), (flags))
HH_SDL(SdlImage, void, IMG_Quit, (void), ())
HH_SDL(SdlImage, SDL_Surface*, IMG_Load, (const char* file), (file))
HH_SDL(SdlImage, SDL_Surface*, IMG_Load_RW, (SDL_RWops * src, int freesrc), (src, freesrc))
HH_SDL(SdlImage, int, IMG_SavePNG, (SDL_Surface * surface, const char* file), (surface, file))

HH_SDL(SdlTtf, int, TTF_Init, (void), ())
HH_SDL(SdlTtf, void, TTF_Quit, (void), ())
HH_SDL(SdlTtf, TTF_Font*, TTF_OpenFontIndex, (const char* file, int ptsize, long index), (file, ptsize, index))
HH_SDL(SdlTtf, void, TTF_CloseFont, (TTF_Font * font), (font))
HH_SDL(SdlTtf, void, TTF_SetFontHinting, (TTF_Font * font, int hinting), (font, hinting))
HH_SDL(SdlTtf, void, TTF_SetFontStyle, (TTF_Font * font, int style), (font, style))
HH_SDL(SdlTtf, SDL_Surface*, TTF_RenderGlyph32_Blended, (TTF_Font * font, Uint32 ch, SDL_Color fg), (font, ch, fg))
